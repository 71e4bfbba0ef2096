/*
 * Connects the number readers to Qt widgets and helps the data grid. A key and input-method filter
 * passes typed text through zahlTastenFilter before a line edit sees it. editInZahl reads an
 * edit's text as a fraction and reports the error position. A group of helpers renumbers, empties
 * and scrolls a TStringGitter.
 */
#include "uMatrixToolsGUI.h"

#include "uAnwendung.h"
#include "uMatrixTools.h"
#include "uStringGitter.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace nodalis {

namespace {

// The typed text after the key filter; characters outside ASCII are dropped.
QString gefiltert(const QString& text) {
  QString ergebnis;
  for (const QChar zeichen : text) {
    // zahlTastenFilter works on single bytes, so any character outside ASCII is dropped here and
    // never sent to it.
    if (zeichen.unicode() >= 128) continue;
    char taste = static_cast<char>(zeichen.unicode());
    zahlTastenFilter(taste);
    if (taste != '\0') ergebnis += QLatin1Char(taste);
  }
  return ergebnis;
}

// Typed text, as opposed to keys that edit, move or run a shortcut.
bool getippt(const QKeyEvent* taste) {
  const QString text = taste->text();
  // A key that produces no text, a control character, or a press with Ctrl or Meta held is not
  // typed text. Such keys always reach the edit unchanged.
  return !text.isEmpty() && text.at(0).isPrint() &&
         !(taste->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

bool tasteFiltern(QObject* objekt, QKeyEvent* taste) {
  if (!getippt(taste)) return false;
  const QString neu = gefiltert(taste->text());
  // Text the filter does not change passes on as it is. Only changed text is swallowed and
  // replaced.
  if (neu == taste->text()) return false;
  if (!neu.isEmpty()) {
    // For one character the key code is its upper-case code, which follows Qt's convention for
    // letter keys. The replacement event comes back through this filter, but its text is already
    // filtered, so it passes without being sent again.
    const int code = neu.size() == 1 ? static_cast<int>(neu.at(0).toUpper().unicode())
                                     : static_cast<int>(Qt::Key_unknown);
    QKeyEvent ersatz(QEvent::KeyPress, code, taste->modifiers(), neu, taste->isAutoRepeat());
    QCoreApplication::sendEvent(objekt, &ersatz);
  }
  return true;
}

// The column widens (never narrows) to its widest number, the last row's.
void nummernBreite(TStringGitter& gitter, int spalte) {
  // The last row has the largest number and so the widest text.
  const QString laengste = QString::number(gitter.zeilenAnzahl() - 1);
  const int noetig = QFontMetrics(gitter.zellSchrift).horizontalAdvance(laengste) + 1;
  if (gitter.spaltenBreite(spalte) < noetig) gitter.setzeSpaltenBreite(spalte, noetig);
}

}  // namespace

bool tZahlTastenFilter::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::KeyPress)
    return tasteFiltern(objekt, static_cast<QKeyEvent*>(ereignis));
  if (ereignis->type() == QEvent::InputMethod) {
    auto* eingabe = static_cast<QInputMethodEvent*>(ereignis);
    // Text committed by an input method is rewritten in place. The event then goes on to the edit,
    // since the base filter does not stop it.
    const QString neu = gefiltert(eingabe->commitString());
    if (neu != eingabe->commitString())
      eingabe->setCommitString(neu, eingabe->replacementStart(), eingabe->replacementLength());
  }
  return QObject::eventFilter(objekt, ereignis);
}

void editInZahl(QLineEdit* edit, double& wert) {
  // Starting at 1 means an empty text or an empty numerator, which leave the position unset, is
  // reported at position 1.
  int position = 1;
  const bool gelesen = bruchInZahl(edit->text().toStdString(), wert, position);
  // The text is written back with commas even when reading failed.
  edit->setText(edit->text().replace(QLatin1Char('.'), QLatin1Char(',')));
  if (!gelesen) {
    meldung(QStringLiteral("Fehler an Position ") + QString::number(position));
    edit->activateWindow();
    edit->setFocus();
  }
}

void zeilenNummern(TStringGitter& gitter, int spalte, int abZeile) {
  if (spalte == 0)
    gitter.nummerieren(abZeile);
  else
    for (int zeile = abZeile; zeile < gitter.zeilenAnzahl(); ++zeile)
      gitter.setzeZelle(spalte, zeile, QString::number(zeile));
  nummernBreite(gitter, spalte);
}

void gitterAnfang(TStringGitter& gitter) {
  gitter.setzeErsteSichtbareZeile(gitter.aktuelleZeile());
  gitter.setzeErsteSichtbareSpalte(gitter.aktuelleSpalte());
}

void gitterLoeschen(TStringGitter& gitter) {
  tZellSpeicher& speicher = gitter.speicher();
  // Writes go straight into the store without recording a step, and zellenGeaendert then reports
  // the whole grid once.
  for (int zeile = 1; zeile < speicher.zeilen(); ++zeile)
    for (int spalte = 1; spalte < speicher.spalten(); ++spalte) speicher.feld(spalte, zeile).clear();
  gitter.zellenGeaendert();
  gitterAnfang(gitter);
}

void zeileLoeschen(TStringGitter& gitter, int zeile) {
  for (int spalte = 0; spalte < gitter.spaltenAnzahl(); ++spalte)
    gitter.setzeZelle(spalte, zeile, QString());
  // setzeZelle ignores a row outside the grid, so an out-of-range zeile changes nothing.
  gitter.setzeZelle(0, zeile, QString::number(zeile));
}

void spalteLoeschen(TStringGitter& gitter, int spalte) {
  if (spalte < 0 || spalte >= gitter.spaltenAnzahl()) return;
  // The heading is read before the column is emptied and written again afterwards with setzeZelle.
  const QString kopf = gitter.zelle(spalte, 0);
  tZellSpeicher& speicher = gitter.speicher();
  if (spalte == 0)
    for (int zeile = 1; zeile < speicher.zeilen(); ++zeile) speicher.setzeZelle(0, zeile, {});
  else
    for (int zeile = 1; zeile < speicher.zeilen(); ++zeile) speicher.feld(spalte, zeile).clear();
  gitter.zellenGeaendert();
  gitter.setzeZelle(spalte, 0, kopf);
}

}  // namespace nodalis
