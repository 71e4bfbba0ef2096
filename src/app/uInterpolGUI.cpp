#include "uInterpolGUI.h"

#include "ui_uInterpolGUI.h"
#include "uAnwendung.h"
#include "uAuswertungenGUI.h"
#include "uBerichtDatei.h"
#include "uBerechnung.h"
#include "uDateiOrdner.h"
#include "uFensterAussehen.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uInterpolTools.h"
#include "uKoSysTools.h"
#include "uMatrixToolsGUI.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"
#include "uTastenkuerzel.h"
#include "uBerichtRechnung.h"
#include "uKnotenProbe.h"
#include "uMemoSchreiber.h"
#include "uRechenFehler.h"
#include "uBlockLesen.h"
#include "uHintergrund.h"
#include "uMatrixTools.h"
#include "uStringGitter.h"
#include "uZellAuszug.h"
#include "uZellSpeicher.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace nodalis {

TForm1* Form1 = nullptr;

namespace {

const QColor creme(255, 251, 240);

QPixmap tabellenBild() {
  return knopfBild(28, 28, [](QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 24, 24);
    p.fillRect(3, 3, 23, 7, QColor(255, 251, 240));
    p.drawLine(2, 10, 26, 10);
    p.drawLine(14, 2, 14, 26);
    for (int y = 16; y < 26; y += 6) p.drawLine(2, y, 26, y);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(8);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(QColor(128, 0, 0));
    p.drawText(QRect(2, 2, 12, 8), Qt::AlignCenter, QStringLiteral("x"));
    p.drawText(QRect(14, 2, 12, 8), Qt::AlignCenter, QStringLiteral("y"));
  });
}

QPixmap okBild() {
  return knopfBild(46, 30, [](QPainter& p) {
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(18);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(QColor(0, 0, 160));
    p.drawText(QRect(0, 2, 28, 26), Qt::AlignCenter, QStringLiteral("Ok"));
    p.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({QPoint(29, 15), QPoint(34, 22), QPoint(43, 6)}));
  });
}

QPixmap grafikBild() {
  return knopfBild(28, 28, [](QPainter& p) {
    p.setPen(QPen(Qt::blue, 2));
    QPainterPath kurve(QPointF(2, 24));
    kurve.cubicTo(QPointF(10, -4), QPointF(16, 30), QPointF(26, 4));
    p.drawPath(kurve);
    p.setPen(Qt::red);
    p.setBrush(Qt::red);
    p.drawEllipse(QPointF(7.5, 13), 3, 3);
    p.drawEllipse(QPointF(20.5, 15), 3, 3);
  });
}

}  // namespace

TForm1::TForm1(QWidget* eltern) : QWidget(eltern), ui(std::make_unique<Ui::TForm1>()) {
  ui->setupUi(this);
  aussehenEinrichten();
  ereignisseVerbinden();
  FormCreate();
  auswertungenEinrichten(this);
  rechner = new tHintergrund(this, QStringLiteral("Berechnung läuft … "), this);
  rechner->setzeAnzeige(QStringLiteral("dlgBerechnung"), QStringLiteral("Nodalis"));
  befehlsTastenEinrichten(this);
}

// A run still going is stopped and awaited while the memo it writes into
// still exists: its thread must not outlive the window.
TForm1::~TForm1() { delete rechner; }

void TForm1::closeEvent(QCloseEvent* ereignis) {
  if (beendenFrageOffen) {
    ereignis->ignore();
    return;
  }
  tHintergrund::alleBeenden();
  if (!tabelleVorDemBeenden()) {
    ereignis->ignore();
    return;
  }
  QWidget::closeEvent(ereignis);
}

// Saving a large table runs off the event loop: the window closes once it
// has been written, and stays when the dialog was cancelled or writing failed.
bool TForm1::tabelleVorDemBeenden() {
  if (!FormDatenTabelle || !FormDatenTabelle->tabelleGeaendert()) return true;
  switch (beendenFragen()) {
    case tBeendenAntwort::verwerfen:
      return true;
    case tBeendenAntwort::abbrechen:
      return false;
    case tBeendenAntwort::speichern:
      break;
  }
  auto imAufruf = std::make_shared<bool>(true);
  auto sofort = std::make_shared<bool>(false);
  FormDatenTabelle->aktTabelleSpeichernExecute([this, imAufruf, sofort](bool gespeichert) {
    if (!gespeichert) return;
    if (*imAufruf)
      *sofort = true;
    else
      QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
  });
  *imAufruf = false;
  return *sofort;
}

TForm1::tBeendenAntwort TForm1::beendenFragen() {
  QMessageBox frage(QMessageBox::Question, QStringLiteral("Nodalis"),
                    QStringLiteral("Die Tabelle enthält Änderungen, die nicht gespeichert sind.\n"
                                   "Soll sie vor dem Beenden gespeichert werden?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  frage.setObjectName(QStringLiteral("dlgBeenden"));
  frage.button(QMessageBox::Save)->setText(QStringLiteral("Speichern"));
  frage.button(QMessageBox::Discard)->setText(QStringLiteral("Verwerfen"));
  frage.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  frage.setDefaultButton(QMessageBox::Save);
  frage.setEscapeButton(QMessageBox::Cancel);
  beendenFrageOffen = true;
  const int antwort = frage.exec();
  beendenFrageOffen = false;
  if (antwort == QMessageBox::Save) return tBeendenAntwort::speichern;
  if (antwort == QMessageBox::Discard) return tBeendenAntwort::verwerfen;
  return tBeendenAntwort::abbrechen;
}

// The memo's text as it stands, UTF-8, its lines ending in line feeds; a long
// one off the event loop behind the progress display.
void TForm1::aktBerichtSpeichernExecute() {
  const QString vorschlag = dateiImOrdner(berichtName.isEmpty() ? QStringLiteral("bericht.txt") : berichtName);
  const QString pfad = berichtDateiFragen
                           ? berichtDateiFragen(vorschlag)
                           : speichernDialog(this, QStringLiteral("Bericht speichern"), vorschlag,
                                             QStringLiteral("Textdatei (*.txt);;Alle Dateien (*)"),
                                             QStringLiteral(".txt"));
  if (pfad.isEmpty()) return;
  dateiOrdnerMerken(pfad);
  if (!berichtDatei) berichtDatei = new tBerichtDatei(ui->MemoErgebnisse, this);
  berichtDatei->speichern(pfad, [this, pfad](const QString& fehler) {
    if (!fehler.isEmpty()) {
      meldung(QStringLiteral("Der Bericht wurde nicht gespeichert:\n%1\n%2").arg(QDir::toNativeSeparators(pfad), fehler),
              this);
      return;
    }
    berichtName = QFileInfo(pfad).fileName();
  });
}

void TForm1::FormCreate() { farbTabelleFuellen(); }

void TForm1::memoAnhaengen(const std::string& text) {
  QString zeilen = QString::fromStdString(text);
  zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  ui->MemoErgebnisse->appendPlainText(zeilen);
}

void TForm1::newtonAusgabe() {
  tNewtonBericht bericht = newtonBerichtRechnen(datX, datY, nachkommaStellen);
  koeffNewton = std::move(bericht.koeff);
  koeffNewtonPotenz = std::move(bericht.potenz);
  newtonBerechnet();
  memoAnhaengen(bericht.text);
  if (!bericht.trifftKnoten) meldung(QString::fromUtf8(knotenVerfehltText));
}

void TForm1::splineAusgabe() {
  tSplineBericht bericht =
      splineBerichtRechnen(datX, datY, nachkommaStellen, ui->chkZeigeMatrix->isChecked(), matrixAusgabeGrenze);
  koeffSpline = std::move(bericht.koeff);
  splineBerechnet();
  splineSystemMerken(datX, datY, nachkommaStellen);
  memoAnhaengen(bericht.text);
}

void TForm1::aussehenEinrichten() {
  move(577, 265);
  hintergrund(this, creme);
  hintergrund(ui->rdGrpInterpolationsmodell, QColor(251, 242, 215));
  hintergrund(ui->GrpBoxBerechnePolynome, QColor(198, 255, 255));
  hintergrund(ui->GrpBoxBerechneFunktionswert, QColor(228, 254, 214));
  hintergrund(ui->EditWertpx0, QColor(242, 239, 200), QPalette::Base);

  const QFont arial = schrift(QStringLiteral("Arial"), 12, true);
  for (QWidget* gruppe : {static_cast<QWidget*>(ui->rdGrpInterpolationsmodell),
                          static_cast<QWidget*>(ui->GrpBoxDatenEingeben),
                          static_cast<QWidget*>(ui->GrpBoxBerechnePolynome),
                          static_cast<QWidget*>(ui->GrpBoxGrafikZeigen),
                          static_cast<QWidget*>(ui->GrpBoxBerechneFunktionswert)}) {
    gruppe->setFont(arial);
    gruppenInhaltVersetzen(gruppe);
  }
  QFont memoSchrift = schrift(QStringLiteral("Courier New"), 13, true);
  memoSchrift.setFixedPitch(true);
  memoSchrift.setStyleHint(QFont::Monospace);
  ui->MemoErgebnisse->setFont(memoSchrift);
  mitFensterWachsen(this, ui->MemoErgebnisse);

  beschriftungenAnpassen(this);
  speedButtonEinrichten(ui->spBtnZeigeTabelle, tabellenBild());
  speedButtonEinrichten(ui->spBtnBerechne, okBild());
  speedButtonEinrichten(ui->spBtnZeigeGrafik, grafikBild());
}

void TForm1::ereignisseVerbinden() {
  modellGruppe = new QButtonGroup(this);
  modellGruppe->addButton(ui->rdGrpInterpolationsmodellItem0, 0);
  modellGruppe->addButton(ui->rdGrpInterpolationsmodellItem1, 1);
  connect(modellGruppe, &QButtonGroup::idToggled, this, [this](int, bool gewaehlt) {
    if (gewaehlt) rdGrpInterpolationsmodellSelectionChanged();
  });

  auto* stellen = ui->cmbBoxNachkommaStellen;
  connect(stellen, &QComboBox::currentIndexChanged, this, [this] { cmbBoxNachkommaStellenChange(); });
  // A typed text that names an item selects it; any other text leaves the
  // selected item, and with it the decimals, as they were.
  connect(stellen, &QComboBox::editTextChanged, this, [stellen](const QString& text) {
    const int index = stellen->findText(text, Qt::MatchFixedString);
    if (index >= 0 && index != stellen->currentIndex()) stellen->setCurrentIndex(index);
  });
  stellen->installEventFilter(this);
  stellen->lineEdit()->installEventFilter(this);

  connect(ui->spBtnZeigeTabelle, &QToolButton::clicked, this, [this] { spBtnZeigeTabelleClick(); });
  connect(ui->spBtnZeigeGrafik, &QToolButton::clicked, this, [this] { spBtnZeigeGrafikClick(); });
  connect(ui->spBtnBerechne, &QToolButton::clicked, this, [this] { spBtnBerechneClick(); });

  ui->EditStellex0->installEventFilter(new tZahlTastenFilter(ui->EditStellex0));
  ui->EditStellex0->beimVerlassen = [this] { EditStellex0Exit(); };
  // Return evaluates as leaving the edit does; the focus stays.
  connect(ui->EditStellex0, &QLineEdit::returnPressed, this, [this] { EditStellex0Exit(); });

  // Tab leaves the memo along the tab order; Ctrl+Tab writes a tab character.
  ui->MemoErgebnisse->setTabChangesFocus(true);
  ui->MemoErgebnisse->installEventFilter(this);
  ui->EditWertpx0->installEventFilter(this);
}

// When the decimals box is left with a text that names no item, it shows the
// item in force again.
bool TForm1::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Tabbing into the value selects it; the selection then runs backwards, so
  // that the view stays at the number's beginning.
  if (objekt == ui->EditWertpx0 && ereignis->type() == QEvent::FocusIn) {
    QMetaObject::invokeMethod(
        this,
        [wert = ui->EditWertpx0] {
          const auto laenge = static_cast<int>(wert->text().size());
          if (wert->hasSelectedText() && wert->selectedText() == wert->text())
            wert->setSelection(laenge, -laenge);
          else
            wert->setCursorPosition(0);
        },
        Qt::QueuedConnection);
  }
  if (objekt == ui->MemoErgebnisse && ereignis->type() == QEvent::KeyPress) {
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (taste->key() == Qt::Key_Tab && taste->modifiers() == Qt::ControlModifier) {
      ui->MemoErgebnisse->insertPlainText(QStringLiteral("\t"));
      return true;
    }
  }
  auto* stellen = ui->cmbBoxNachkommaStellen;
  if ((objekt == stellen || objekt == stellen->lineEdit()) && ereignis->type() == QEvent::FocusOut &&
      stellen->currentIndex() >= 0 && stellen->currentText() != stellen->itemText(stellen->currentIndex()))
    stellen->setEditText(stellen->itemText(stellen->currentIndex()));
  return QWidget::eventFilter(objekt, ereignis);
}

// The curve and p(x0) on screen follow the model.
void TForm1::rdGrpInterpolationsmodellSelectionChanged() {
  interpolModell = modellGruppe->checkedId();
  ansichtenAuffrischen();
}

void TForm1::cmbBoxNachkommaStellenChange() {
  const int index = ui->cmbBoxNachkommaStellen->currentIndex();
  if (index >= 0) nachkommaStellen = index;
}

void TForm1::spBtnZeigeTabelleClick() {
  if (!FormDatenTabelle->isVisible()) fensterAufBildschirm(FormDatenTabelle);
  FormDatenTabelle->show();
  FormDatenTabelle->raise();
  FormDatenTabelle->activateWindow();
}

void TForm1::spBtnZeigeGrafikClick() {
  if (!datenVorhanden) {
    meldung(QStringLiteral("Noch keine Daten berechnet !"));
    return;
  }
  zeichneGrafik();
  if (!FormKoSys->isVisible()) fensterAufBildschirm(FormKoSys);
  FormKoSys->show();
  FormKoSys->raise();
  FormKoSys->activateWindow();
  if (!koeffAktuell()) meldung(QString::fromUtf8(nichtBerechnetText));
}

// One run of the compute command: the copy of the table it reads, what it
// read, what it computed. The worker fills it; the event loop applies it.
struct tBerechnungsLauf {
  tBerechnungsAuftrag auftrag;
  std::shared_ptr<tZellAuszug> zellen;    // the table's x and y cells as they were at the click
  std::uint64_t tabellenStand = 0;        // its aenderungsStand then
  std::vector<int> markiert;              // rows that get "xx"
  std::vector<int> zeilen;                // the table row of each point
  int nichtEndlichZeile = 0;              // row of the first Inf or Nan, 0 none
  bool keineDaten = false;
  bool gerechnet = false;
  tBerechnungsErgebnis ergebnis;
  bool veraltet = false;                  // the table changed meanwhile: nothing is applied
};

namespace {

// False when weiter stopped the reading.
bool laufLesen(tBerechnungsLauf& lauf, const tZeilenFortschritt& weiter = {}) {
  const bool ganz = punkteLesen(*lauf.zellen, lauf.auftrag.x, lauf.auftrag.y, &lauf.markiert, weiter, &lauf.zeilen);
  lauf.zellen.reset();  // in the worker the copy is freed there, not on the event loop
  if (!ganz) return false;
  lauf.keineDaten = lauf.auftrag.x.empty();
  const long k = ersterNichtEndlicherPunkt(lauf.auftrag.x, lauf.auftrag.y, lauf.auftrag.x.size());
  if (k >= 0) lauf.nichtEndlichZeile = lauf.zeilen[static_cast<std::size_t>(k)];
  return true;
}

bool laufRechenbar(const tBerechnungsLauf& lauf) { return !lauf.keineDaten && lauf.nichtEndlichZeile == 0; }

}  // namespace

// The table is copied at the click and read from the copy; sorting, graph
// ranges, points table and report are computed into one result. Nothing
// changes before that result is applied, in one go: a cancelled run, or one
// refused for an Inf or Nan in the table, leaves every window as it was.
void TForm1::spBtnBerechneClick() {
  if (berechnungLaeuft() || tHintergrund::irgendeinerLaeuft()) return;
  if (!FormDatenTabelle) throw std::logic_error("Das Fenster der Datentabelle fehlt.");
  TStringGitter& gitter = *FormDatenTabelle->strGrdTabelle();
  gitter.editorUebernehmen();
  auto lauf = std::make_shared<tBerechnungsLauf>();
  lauf->auftrag.modell = interpolModell;
  lauf->auftrag.stellen = nachkommaStellen;
  lauf->auftrag.matrix = ui->chkZeigeMatrix->isChecked();
  lauf->auftrag.matrixGrenze = matrixAusgabeGrenze;
  lauf->tabellenStand = gitter.aenderungsStand();
  const tZellSpeicher& zellen = gitter.speicher();
  lauf->zellen = std::make_shared<tZellAuszug>(zellen, 1, 1, 2, zellen.zeilen() - 1);
  if (gitter.zeilenAnzahl() > tabelleNebenlaeufigAb) {
    berechnungImHintergrund(lauf);
    return;
  }
  laufLesen(*lauf);
  if (laufRechenbar(*lauf) && berechnungsAufwand(lauf->auftrag.x.size(), lauf->auftrag.modell, lauf->auftrag.matrix,
                                                 lauf->auftrag.matrixGrenze) > synchronGrenze) {
    berechnungImHintergrund(lauf);
    return;
  }
  if (laufRechenbar(*lauf)) {
    lauf->ergebnis = berechnungAusfuehren(lauf->auftrag);
    lauf->gerechnet = true;
    if (!lauf->ergebnis.memoText.empty())
      tMemoSchreiber::anhaengen(ui->MemoErgebnisse, std::move(lauf->ergebnis.memoText));
  }
  laufAnwenden(*lauf);
}

bool TForm1::berechnungLaeuft() const { return rechner && rechner->laeuft(); }

void TForm1::berechnungAbbrechen() {
  if (rechner) rechner->abbrechen();
}

// The worker reads the copied table when the click did not, and computes;
// the memo text follows on the event loop; then the result is applied.
void TForm1::berechnungImHintergrund(std::shared_ptr<tBerechnungsLauf> lauf) {
  tHintergrund::tNachlauf schreiben;
  schreiben.starten = [this, lauf](std::function<void()> fertig) {
    if (!FormDatenTabelle || FormDatenTabelle->strGrdTabelle()->aenderungsStand() != lauf->tabellenStand) {
      lauf->veraltet = true;
      fertig();
      return;
    }
    if (!lauf->gerechnet) {
      fertig();
      return;
    }
    ergebnisSchreiben(std::move(lauf->ergebnis.memoText), std::move(fertig));
  };
  schreiben.anteil = [this] { return memoSchreiber ? memoSchreiber->anteil() : 0.0; };
  schreiben.abbrechen = [this] {
    if (memoSchreiber && memoSchreiber->laeuft()) memoSchreiber->zuruecknehmen();
  };
  schreiben.arbeitsAnteil = 0.8;  // computing, then writing into the memo

  rechner->starten(
      [lauf](const tZeilenFortschritt& weiter) {
        // Reading only asks whether to stop: the share shown is the computing's.
        if (lauf->zellen && !laufLesen(*lauf, [&weiter](std::size_t, std::size_t) { return weiter(0, 0); })) return;
        if (!laufRechenbar(*lauf)) return;
        const tFortschritt fortschritt = [&weiter](double anteil) {
          return weiter(static_cast<std::size_t>(anteil * 1e6), 1000000);
        };
        try {
          lauf->ergebnis = berechnungAusfuehren(lauf->auftrag, fortschritt);
        } catch (const tAbbruch&) {
          return;
        }
        lauf->gerechnet = true;
      },
      std::move(schreiben),
      [this, lauf](bool abgebrochen) {
        if (!abgebrochen) laufAnwenden(*lauf);
      });
}

// The text goes into the memo piece by piece; the state follows once the
// last piece is in, so that Esc before that takes the text back and changes
// nothing else.
void TForm1::ergebnisSchreiben(tMemoText memoText, std::function<void()> fertig) {
  if (!memoSchreiber) memoSchreiber = new tMemoSchreiber(ui->MemoErgebnisse);
  if (memoText.empty()) {
    fertig();
    return;
  }
  memoSchreiber->starten(std::move(memoText), std::move(fertig));
}

// After the memo text: refused runs change nothing; otherwise the markers,
// then points, graph ranges and coefficients, then p(x0) and the graph, then
// the messages in the order the command meets them.
void TForm1::laufAnwenden(tBerechnungsLauf& lauf) {
  if (lauf.veraltet) {
    meldung(QString::fromUtf8(tabelleGeaendertText));
    return;
  }
  if (lauf.nichtEndlichZeile > 0) {
    meldung(QString::fromStdString(nichtEndlichText(lauf.nichtEndlichZeile)));
    return;
  }
  if (FormDatenTabelle) zeilenMarkieren(*FormDatenTabelle->strGrdTabelle(), lauf.markiert);
  if (lauf.keineDaten) {
    punkteSetzen({}, {});
    datenVorhanden = false;
    ansichtenAuffrischen();
    meldung(QStringLiteral("keine Daten in der Tabelle !"));
    return;
  }
  ergebnisUebernehmen(std::move(lauf.ergebnis));
}

// The points and coefficients are moved, not copied: at a million points a
// copy takes the event loop tens of milliseconds.
void TForm1::ergebnisUebernehmen(tBerechnungsErgebnis&& e) {
  punkteSetzen(std::move(e.x), std::move(e.y));
  datenVorhanden = true;
  if (e.bereicheGesetzt) {
    bereicheUebernehmen(e.bereiche);
  }
  if (e.modellGerechnet == 0) {
    koeffNewton = std::move(e.koeffNewton);
    koeffNewtonPotenz = std::move(e.koeffNewtonPotenz);
    newtonBerechnet();
  } else if (e.modellGerechnet == 1) {
    koeffSpline = std::move(e.koeffSpline);
    splineBerechnet();
    splineSystemMerken(datX, datY, nachkommaStellen);
  }
  ansichtenAuffrischen();
  if (e.fehler)
    fehlerMelden(QString::fromStdString(e.meldung));
  else if (!e.meldung.empty())
    meldung(QString::fromStdString(e.meldung));
  if (e.knotenVerfehlt) meldung(QString::fromUtf8(knotenVerfehltText));
}

int TForm1::stueckFuerX0() const {
  return interpolModell == 0 ? 0 : stueckFuerStelle(stelleX0, datX, anzPunkte);
}

// An empty x0 has no value: the field beside it is emptied, nothing else.
void TForm1::EditStellex0Exit() {
  if (ui->EditStellex0->text().trimmed().isEmpty()) {
    ui->EditWertpx0->clear();
    return;
  }
  editInZahl(ui->EditStellex0, stelleX0);
  if (!datenVorhanden) {
    ui->EditStellex0->setText(QString());
    meldung(QStringLiteral("keine Daten in der Tabelle !"));
    return;
  }
  if (!koeffAktuell()) {
    ui->EditWertpx0->setText(QString());
    meldung(QString::fromUtf8(nichtBerechnetText));
    return;
  }
  const double wert = interpolWert(stelleX0, stueckFuerX0());
  if (!std::isfinite(wert)) {
    ui->EditWertpx0->setText(QString());
    wirfUeberlauf("der Auswertung an der Stelle x0");
  }
  ui->EditWertpx0->setText(QString::fromStdString(zahlText(wert, nachkommaStellen)));
  ui->EditWertpx0->setCursorPosition(0);  // a long number shows its beginning
}

void TForm1::px0Auffrischen() {
  double x0 = 0;
  int fehlerPos = 0;
  ui->EditWertpx0->clear();  // also when the same text follows: its hint is checked again
  if (!datenVorhanden || !koeffAktuell() || !bruchInZahl(ui->EditStellex0->text().toStdString(), x0, fehlerPos))
    return;
  stelleX0 = x0;
  const double wert = interpolWert(stelleX0, stueckFuerX0());
  if (!std::isfinite(wert)) return;
  ui->EditWertpx0->setText(QString::fromStdString(zahlText(wert, nachkommaStellen)));
  ui->EditWertpx0->setCursorPosition(0);
}

void grafikBereicheSetzen() {
  bereicheUebernehmen(grafikBereicheRechnen(datX, datY, static_cast<std::size_t>(anzPunkte)));
}

// The graph state of a compute command, kept as the view Home returns to.
void bereicheUebernehmen(const tGrafikBereiche& b) {
  ansichtSetzen(tAnsicht{b.x.anfang, b.x.ende, b.y.anfang, b.y.ende, b.x.abstand, b.y.abstand});
  berechneteAnsicht = aktuelleAnsicht();
}

}  // namespace nodalis
