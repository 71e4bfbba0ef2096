#include "uInterpolGUI.h"

#include "ui_uInterpolGUI.h"
#include "uFensterAussehen.h"
#include "uInterpolTools.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"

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
  FormCreate();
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
  if (ui->chkZeigeMatrix->isChecked()) memoAnhaengen(splineMatrixText());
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

  speedButtonEinrichten(ui->spBtnZeigeTabelle, tabellenBild());
  speedButtonEinrichten(ui->spBtnBerechne, okBild());
  speedButtonEinrichten(ui->spBtnZeigeGrafik, grafikBild());
}

}  // namespace nodalis
