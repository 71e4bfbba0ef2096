#include "uInterpolGUI.h"

#include "ui_uInterpolGUI.h"
#include "uAnwendung.h"
#include "uAuswertungenGUI.h"
#include "uBerechnung.h"
#include "uFensterAussehen.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uInterpolTools.h"
#include "uKoSysTools.h"
#include "uMatrixToolsGUI.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"
#include "uBerichtRechnung.h"
#include "uKnotenProbe.h"
#include "uMemoSchreiber.h"
#include "uRechenFehler.h"
#include "uBlockLesen.h"
#include "uStringGitter.h"
#include "uZellAuszug.h"
#include "uZellSpeicher.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <cmath>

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
}

// A run still going is stopped and awaited: its thread must not outlive the window.
TForm1::~TForm1() {
  if (!rechner) return;
  if (abbruch) abbruch->store(true);
  rechner->wait();
  delete rechner;
  if (fortschrittsAnzeige) QApplication::restoreOverrideCursor();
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

void TForm1::rdGrpInterpolationsmodellSelectionChanged() {
  interpolModell = modellGruppe->checkedId();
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

// The table is read here; sorting, graph ranges, points table and report are
// computed into one result, which is then applied in one go, so that a
// cancelled or failed run leaves the points and coefficients as they were.
void TForm1::spBtnBerechneClick() {
  if (berechnungLaeuft()) return;
  if (FormDatenTabelle) {
    TStringGitter& gitter = *FormDatenTabelle->strGrdTabelle();
    gitter.editorUebernehmen();
    if (gitter.zeilenAnzahl() > tabelleNebenlaeufigAb) {
      tabelleImHintergrund(gitter);
      return;
    }
  }
  const tDaten altX = datX, altY = datY;
  const int altAnzahl = anzPunkte;
  const auto altStand = punkteStand;
  tabelleLesen();
  if (anzPunkte <= 0) {
    datenVorhanden = false;
    meldung(QStringLiteral("keine Daten in der Tabelle !"));
    return;
  }
  tBerechnungsAuftrag auftrag;
  auftrag.x = std::move(datX);
  auftrag.y = std::move(datY);
  auftrag.modell = interpolModell;
  auftrag.stellen = nachkommaStellen;
  auftrag.matrix = ui->chkZeigeMatrix->isChecked();
  auftrag.matrixGrenze = matrixAusgabeGrenze;
  datX = altX;
  datY = altY;
  anzPunkte = altAnzahl;
  punkteStand = altStand;

  if (berechnungsAufwand(auftrag.x.size(), auftrag.modell, auftrag.matrix, auftrag.matrixGrenze) >
      synchronGrenze) {
    berechnungImHintergrund(std::move(auftrag));
    return;
  }
  tBerechnungsErgebnis ergebnis = berechnungAusfuehren(auftrag);
  if (!ergebnis.memoText.empty()) tMemoSchreiber::anhaengen(ui->MemoErgebnisse, std::move(ergebnis.memoText));
  ergebnisUebernehmen(ergebnis);
}

// A large table is read in the worker from a copy of its cells, so that
// the "xx" markers, like the points, change only when the run is applied.
void TForm1::tabelleImHintergrund(TStringGitter& gitter) {
  tBerechnungsAuftrag auftrag;
  auftrag.modell = interpolModell;
  auftrag.stellen = nachkommaStellen;
  auftrag.matrix = ui->chkZeigeMatrix->isChecked();
  auftrag.matrixGrenze = matrixAusgabeGrenze;
  const tZellSpeicher& zellen = gitter.speicher();
  berechnungImHintergrund(std::move(auftrag), std::make_shared<tZellAuszug>(zellen, 1, 1, 2, zellen.zeilen() - 1));
}

bool TForm1::berechnungLaeuft() const {
  return rechner != nullptr || (memoSchreiber != nullptr && memoSchreiber->laeuft());
}

void TForm1::berechnungImHintergrund(tBerechnungsAuftrag auftrag, std::shared_ptr<tZellAuszug> zellen) {
  abbruch = std::make_shared<std::atomic<bool>>(false);
  promille = std::make_shared<std::atomic<int>>(0);
  ergebnisImBau.reset();
  rechenFehler.clear();
  zuMarkieren.clear();
  keineDatenGelesen = false;
  auto ergebnis = std::make_shared<tBerechnungsErgebnis>();
  auto stopp = abbruch;
  auto stand = promille;
  auto fehlerText = std::make_shared<std::string>();
  auto markiert = std::make_shared<std::vector<int>>();
  auto leer = std::make_shared<bool>(false);
  rechner = QThread::create([auftrag = std::move(auftrag), zellen = std::move(zellen), ergebnis, stopp,
                             stand, fehlerText, markiert, leer]() mutable {
    const tFortschritt fortschritt = [stopp, stand](double anteil) {
      stand->store(static_cast<int>(anteil * 1000));
      return !stopp->load();
    };
    try {
      if (zellen) {
        punkteLesen(*zellen, auftrag.x, auftrag.y, markiert.get(),
                    [stopp](std::size_t, std::size_t) { return !stopp->load(); });
        zellen.reset();  // the copied cells are freed here, not on the event loop
        if (stopp->load()) return;
        if (auftrag.x.empty()) {
          *leer = true;
          return;
        }
      }
      *ergebnis = berechnungAusfuehren(auftrag, fortschritt);
    } catch (const tAbbruch&) {
      stopp->store(true);
    } catch (const std::exception& fehler) {
      *fehlerText = fehler.what();
    }
  });
  connect(rechner, &QThread::finished, this, [this, ergebnis, fehlerText, markiert, leer] {
    rechenFehler = *fehlerText;
    ergebnisImBau = ergebnis;
    zuMarkieren = std::move(*markiert);
    keineDatenGelesen = *leer;
    hintergrundFertig();
  });

  fortschrittsAnzeige = new QProgressDialog(QStringLiteral("Berechnung läuft …  (Esc bricht ab)"),
                                            QStringLiteral("Abbrechen"), 0, 1000, this);
  fortschrittsAnzeige->setObjectName(QStringLiteral("dlgBerechnung"));
  fortschrittsAnzeige->setWindowTitle(QStringLiteral("Nodalis"));
  fortschrittsAnzeige->setWindowModality(Qt::ApplicationModal);
  fortschrittsAnzeige->setMinimumDuration(0);
  fortschrittsAnzeige->setAutoClose(false);
  fortschrittsAnzeige->setAutoReset(false);
  // The button gives canceled, Esc rejects the dialog.
  connect(fortschrittsAnzeige, &QProgressDialog::canceled, this, [this] { berechnungAbbrechen(); });
  connect(fortschrittsAnzeige, &QDialog::rejected, this, [this] { berechnungAbbrechen(); });
  fortschrittsTakt = new QTimer(this);
  fortschrittsTakt->setInterval(50);
  connect(fortschrittsTakt, &QTimer::timeout, this, [this] { fortschrittZeigen(); });
  QApplication::setOverrideCursor(Qt::BusyCursor);
  fortschrittsTakt->start();
  fortschrittsAnzeige->show();
  rechner->start();
}

void TForm1::fortschrittZeigen() {
  if (!fortschrittsAnzeige) return;
  // Computing takes the first 80 %, writing into the memo the rest.
  const double anteil = memoSchreiber && memoSchreiber->laeuft() ? 0.8 + 0.2 * memoSchreiber->anteil()
                                                                 : 0.8 * (promille ? promille->load() : 0) / 1000.0;
  fortschrittsAnzeige->setValue(static_cast<int>(anteil * 1000));
}

void TForm1::berechnungAbbrechen() {
  if (abbruch) abbruch->store(true);
  if (memoSchreiber && memoSchreiber->laeuft()) {
    memoSchreiber->zuruecknehmen();
    zuMarkieren.clear();
    laufBeenden();
  }
}

void TForm1::hintergrundFertig() {
  rechner->deleteLater();
  rechner = nullptr;
  if (abbruch && abbruch->load()) {
    zuMarkieren.clear();
    laufBeenden();
    return;
  }
  if (keineDatenGelesen) {
    laufBeenden();
    markierungenUebernehmen();
    punkteSetzen({}, {});
    datenVorhanden = false;
    meldung(QStringLiteral("keine Daten in der Tabelle !"));
    return;
  }
  if (!rechenFehler.empty()) {
    laufBeenden();
    markierungenUebernehmen();
    fehlerMelden(QString::fromStdString(rechenFehler));
    return;
  }
  ergebnisSchreiben(ergebnisImBau);
}

// The text goes into the memo piece by piece; the state follows once the
// last piece is in, so that Esc before that takes the text back and changes
// nothing else.
void TForm1::ergebnisSchreiben(std::shared_ptr<tBerechnungsErgebnis> ergebnis) {
  if (!memoSchreiber) memoSchreiber = new tMemoSchreiber(ui->MemoErgebnisse);
  if (ergebnis->memoText.empty()) {
    laufBeenden();
    ergebnisUebernehmen(*ergebnis);
    return;
  }
  memoSchreiber->starten(std::move(ergebnis->memoText), [this, ergebnis] {
    laufBeenden();
    ergebnisUebernehmen(*ergebnis);
  });
}

void TForm1::laufBeenden() {
  if (fortschrittsTakt) {
    fortschrittsTakt->stop();
    fortschrittsTakt->deleteLater();
    fortschrittsTakt = nullptr;
  }
  if (fortschrittsAnzeige) {
    fortschrittsAnzeige->hide();
    fortschrittsAnzeige->deleteLater();
    fortschrittsAnzeige = nullptr;
    QApplication::restoreOverrideCursor();
  }
  abbruch.reset();
  promille.reset();
  ergebnisImBau.reset();
}

// Points, graph ranges and coefficients of a finished run (its memo text is
// in), then the messages in the order the command meets them.
void TForm1::markierungenUebernehmen() {
  if (FormDatenTabelle) zeilenMarkieren(*FormDatenTabelle->strGrdTabelle(), zuMarkieren);
  zuMarkieren.clear();
}

void TForm1::ergebnisUebernehmen(const tBerechnungsErgebnis& e) {
  markierungenUebernehmen();
  punkteSetzen(e.x, e.y);
  datenVorhanden = true;
  if (e.bereicheGesetzt) {
    bereicheUebernehmen(e.bereiche);
  }
  if (e.modellGerechnet == 0) {
    koeffNewton = e.koeffNewton;
    koeffNewtonPotenz = e.koeffNewtonPotenz;
    newtonBerechnet();
  } else if (e.modellGerechnet == 1) {
    koeffSpline = e.koeffSpline;
    splineBerechnet();
    splineSystemMerken(datX, datY, nachkommaStellen);
  }
  if (e.fehler)
    fehlerMelden(QString::fromStdString(e.meldung));
  else if (!e.meldung.empty())
    meldung(QString::fromStdString(e.meldung));
  if (e.knotenVerfehlt) meldung(QString::fromUtf8(knotenVerfehltText));
}

int TForm1::stueckFuerX0() const {
  return interpolModell == 0 ? 0 : stueckFuerStelle(stelleX0, datX, anzPunkte);
}

void TForm1::EditStellex0Exit() {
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

void grafikBereicheSetzen() {
  bereicheUebernehmen(grafikBereicheRechnen(datX, datY, static_cast<std::size_t>(anzPunkte)));
}

// The graph state of a compute command, kept as the view Home returns to.
void bereicheUebernehmen(const tGrafikBereiche& b) {
  ansichtSetzen(tAnsicht{b.x.anfang, b.x.ende, b.y.anfang, b.y.ende, b.x.abstand, b.y.abstand});
  berechneteAnsicht = aktuelleAnsicht();
}

}  // namespace nodalis
