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

#include <QButtonGroup>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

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

TForm1::~TForm1() = default;

void TForm1::FormCreate() { farbTabelleFuellen(); }

void TForm1::memoAnhaengen(const std::string& text) {
  QString zeilen = QString::fromStdString(text);
  zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  ui->MemoErgebnisse->appendPlainText(zeilen);
}

void TForm1::newtonAusgabe() {
  koeffNewton = newtonKoeff(datX, datY);
  newtonBerechnet();
  memoAnhaengen("Newtonsches Interpolationspolynom p:");
  memoAnhaengen("p(x) = " + polynomText(koeffNewton, datX, true));
  koeffNewtonPotenz = newtonPotenzKoeff(koeffNewton, datX);  // takes a copy
  memoAnhaengen("     = " + polynomText(koeffNewtonPotenz, datX, false) + zeilenEnde);
}

void TForm1::splineAusgabe() {
  koeffSpline = kubSplineKoeff(datX, datY);
  splineBerechnet();
  memoAnhaengen("Splinepolynome pi:");
  memoAnhaengen(splineText(koeffSpline, datX, false));
  const tMatrix potenzForm = splinePotenzKoeff(koeffSpline, datX);
  memoAnhaengen(splineText(potenzForm, datX, true));
  if (ui->chkZeigeMatrix->isChecked()) matrixAusgabe();
}

// The system has (points - 2)² + (points - 2) numbers: from a few thousand
// points on its text would take hundreds of megabytes and the memo minutes.
void TForm1::matrixAusgabe() {
  const std::size_t zeilen = splineSystemZeilen();
  if (zeilen <= matrixAusgabeGrenze) {
    memoAnhaengen(splineMatrixText());
    return;
  }
  memoAnhaengen(std::string(splineMatrixTitel) + zeilenEnde + "(" +
                std::to_string(zeilen) + " Zeilen - zu groß für die Ausgabe, angezeigt werden Systeme bis " +
                std::to_string(matrixAusgabeGrenze) + " Zeilen)" + zeilenEnde);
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
}

// When the decimals box is left with a text that names no item, it shows the
// item in force again.
bool TForm1::eventFilter(QObject* objekt, QEvent* ereignis) {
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
  FormKoSys->show();
  FormKoSys->raise();
  FormKoSys->activateWindow();
  if (!koeffAktuell()) meldung(QString::fromUtf8(nichtBerechnetText));
}

void TForm1::datenEinlesen(bool& vorhanden) {
  tabelleLesen();
  vorhanden = anzPunkte > 0;
  if (vorhanden) datenSortieren();
}

void TForm1::spBtnBerechneClick() {
  datenEinlesen(datenVorhanden);
  if (!datenVorhanden) {
    meldung(QStringLiteral("keine Daten in der Tabelle !"));
    return;
  }
  grafikBereicheSetzen();
  memoAnhaengen(tabellenText(datX, datY, "x", "y"));
  if (interpolModell == 0) {
    if (anzPunkte < 2)
      meldung(QStringLiteral("Mindestens 2 Punkte erforderlich !"));
    else
      newtonAusgabe();
  } else {
    if (anzPunkte < 3)
      meldung(QStringLiteral("Mindestens 3 Punkte erforderlich !"));
    else
      splineAusgabe();
  }
}

// Spline piece for x0: the first piece whose right node is not left of x0, so
// that x0 left of the second node uses piece 0 and x0 right of the last node
// the last piece, each continued beyond its interval.
int TForm1::stueckFuerX0() const {
  if (interpolModell == 0) return 0;
  const int letztes = anzPunkte - 2;
  for (int i = 0; i < letztes; ++i)
    if (stelleX0 <= datX[static_cast<std::size_t>(i) + 1]) return i;
  return std::max(letztes, 0);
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
  ui->EditWertpx0->setText(QString::fromStdString(zahlText(wert, nachkommaStellen)));
}

void grafikBereicheSetzen() {
  const auto anzahl = static_cast<std::size_t>(anzPunkte);
  const tAchsenBereich x = achsenBereich(datX, anzahl);
  const tAchsenBereich y = achsenBereich(datY, anzahl);
  xa = x.anfang;
  xe = x.ende;
  xSk = x.abstand;
  ya = y.anfang;
  ye = y.ende;
  ySk = y.abstand;
  berechneteAnsicht = aktuelleAnsicht();
}

}  // namespace nodalis
