#include "uInterpolGrafGUI.h"

#include "ui_uInterpolGrafGUI.h"
#include "uAnwendung.h"
#include "uFensterAussehen.h"
#include "uInterpolTools.h"
#include "uKoSysTools.h"
#include "uMatrixTools.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace nodalis {

TFormKoSys* FormKoSys = nullptr;

// ---------------------------------------------------------------------------
// Image control.

TBildAnzeige::TBildAnzeige(QWidget* eltern) : QWidget(eltern) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& TBildAnzeige::bild() {
  if (bitmap.isNull()) {
    bitmap = QImage(size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
  }
  return bitmap;
}

void TBildAnzeige::paintEvent(QPaintEvent*) {
  QPainter maler(this);
  maler.fillRect(rect(), palette().window());
  if (!bitmap.isNull()) maler.drawImage(0, 0, bitmap);
}

// ---------------------------------------------------------------------------
// The window.

namespace {

constexpr std::array<int, 5> rasterWerte{0, 1, 2, 5, 10};

int rasterIndex(int wert) {
  const auto it = std::find(rasterWerte.begin(), rasterWerte.end(), wert);
  return it == rasterWerte.end() ? -1 : static_cast<int>(it - rasterWerte.begin());
}

QString paarText(double a, double b) {
  return QString::fromStdString(allgemeinText(a) + " " + allgemeinText(b));
}

// A clipboard with a small curve chart on its sheet.
QPixmap clipboardBild() {
  return knopfBild(24, 24, [](QPainter& p) {
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(176, 128, 64));
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 20), 2, 2);
    p.setPen(QPen(Qt::gray, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 6.5, 13, 14));
    p.setBrush(QColor(192, 192, 192));
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawRoundedRect(QRectF(8.5, 0.5, 7, 4), 1, 1);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(7, 18.5), QPointF(17.5, 18.5));
    p.drawLine(QPointF(7.5, 8), QPointF(7.5, 19));
    p.setPen(QPen(Qt::blue, 1.5));
    QPainterPath kurve(QPointF(8, 17));
    kurve.cubicTo(QPointF(11, 6), QPointF(13, 20), QPointF(17, 9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(kurve);
  });
}

}  // namespace

TFormKoSys::TFormKoSys(QWidget* eltern) : QWidget(eltern), ui(std::make_unique<Ui::TFormKoSys>()) {
  ui->setupUi(this);
  setAttribute(Qt::WA_QuitOnClose, false);
  aussehenEinrichten();
  ui->EditXvonbis->beimVerlassen = [this] { EditXvonbisExit(); };
  ui->EditYvonbis->beimVerlassen = [this] { EditYvonbisExit(); };
  ui->EditSkalen->beimVerlassen = [this] { EditSkalenExit(); };
  ui->EditAchsen->beimVerlassen = [this] { EditAchsenExit(); };
  connect(ui->ComboBoxRaster, &QComboBox::currentIndexChanged, this, [this] { ComboBoxRasterChange(); });
  connect(ui->SpeedButtonInsClipboard, &QToolButton::clicked, this,
          [this] { SpeedButtonInsClipboardClick(); });
  FormCreate();
}

TFormKoSys::~TFormKoSys() {
  if (zeichenFlaeche == &ui->Image1->bild()) setzeZeichenFlaeche(nullptr);
}

void TFormKoSys::aussehenEinrichten() {
  move(674, 413);
  setFixedSize(518, 573);
  hintergrund(this, farbeAusWert(0xF0FBFF));
  beschriftungenAnpassen(this);
  speedButtonEinrichten(ui->SpeedButtonInsClipboard, clipboardBild());
  ui->SpeedButtonInsClipboard->setAutoFillBackground(true);  // not transparent
}

TBildAnzeige* TFormKoSys::Image1() const { return ui->Image1; }

void TFormKoSys::FormCreate() {
  TBildAnzeige* bild = ui->Image1;
  setzeZeichenFlaeche(&bild->bild(), [bild] { bild->update(); });
  loescheFlaeche();
}

void TFormKoSys::changeEvent(QEvent* ereignis) {
  QWidget::changeEvent(ereignis);
  if (ereignis->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (aktivierungUebergehen) {
    aktivierungUebergehen = false;
    return;
  }
  FormActivate();
}

void TFormKoSys::FormActivate() {
  ui->EditXvonbis->setText(paarText(xa, xe));
  ui->EditYvonbis->setText(paarText(ya, ye));
  ui->EditSkalen->setText(paarText(xSk, ySk));
  ui->EditAchsen->setText(QString::fromStdString(xAchsenName + " " + yAchsenName));
  const int index = rasterIndex(raster);
  if (index >= 0) {
    const QSignalBlocker stumm(ui->ComboBoxRaster);
    ui->ComboBoxRaster->setCurrentIndex(index);
  }
}

void TFormKoSys::fehlerPosMelden(int fehler) {
  // When this window is active, the message box takes the activation away
  // and gives it back; that return must leave the typed text alone.
  aktivierungUebergehen = isActiveWindow();
  meldung(QStringLiteral("Fehler an pos ") + QString::number(fehler));
  if (isActiveWindow()) aktivierungUebergehen = false;
}

void TFormKoSys::zahlenPaarUebernehmen(QLineEdit* edit, double& a, double& b) {
  double wertA = 0, wertB = 0;
  int fehler = 0;
  leseZahlenPaar(edit->text().toStdString(), wertA, wertB, fehler);
  if (fehler != 0) {
    fehlerPosMelden(fehler);
    return;
  }
  a = wertA;
  b = wertB;
  zeichneGrafik();
}

void TFormKoSys::EditXvonbisExit() { zahlenPaarUebernehmen(ui->EditXvonbis, xa, xe); }

void TFormKoSys::EditYvonbisExit() { zahlenPaarUebernehmen(ui->EditYvonbis, ya, ye); }

void TFormKoSys::EditSkalenExit() { zahlenPaarUebernehmen(ui->EditSkalen, xSk, ySk); }

void TFormKoSys::EditAchsenExit() {
  std::string links, rechts;
  int fehler = 0;
  teileText(ui->EditAchsen->text().toStdString(), links, rechts, fehler);
  if (fehler != 0) {
    fehlerPosMelden(fehler);
    return;
  }
  xAchsenName = links;
  yAchsenName = rechts;
  zeichneGrafik();
}

void TFormKoSys::ComboBoxRasterChange() {
  const int index = ui->ComboBoxRaster->currentIndex();
  if (index >= 0 && index < static_cast<int>(rasterWerte.size()))
    raster = rasterWerte[static_cast<std::size_t>(index)];
  zeichneGrafik();
}

void TFormKoSys::SpeedButtonInsClipboardClick() {
  TBildAnzeige* bild = ui->Image1;
  bildInsClipboard(bild->bild(), 0, 0, bild->width(), bild->height());
  meldung(QStringLiteral("Grafik im Clipboard !"));
}

// ---------------------------------------------------------------------------
// Plotting.

namespace {

// Columns walked beyond either edge of the surface. A curve coming from
// further out enters with a line that starts at this edge instead of where
// its row last changed; over the 513 visible columns the two lines part by
// less than rows · 513 / 8705 pixels, under half a pixel for a row change of
// up to 8 rows.
constexpr int kurvenRand = 8192;

void kurvenZeichnen() {
  if (interpolModell == 0) {
    zeichneKurve(0, xa, xe, 0xFF0000);
    return;
  }
  const int stuecke = std::min(static_cast<int>(koeffSpline.size()),
                               std::min(anzPunkte, static_cast<int>(datX.size())) - 1);
  for (int i = 0; i < stuecke; ++i)
    zeichneKurve(i, datX[static_cast<std::size_t>(i)], datX[static_cast<std::size_t>(i) + 1],
                 farbTabelle[static_cast<std::size_t>(i) % farbTabelle.size()]);
}

}  // namespace

void zeichneGrafik() {
  tZeichenSitzung sitzung;
  loescheFlaeche();
  zeichneKoSys();
  if (koeffAktuell()) kurvenZeichnen();
  zeichneDatenPunkte();
}

void zeichneKurve(int stueck, double von, double bis, std::uint32_t farbe) {
  const int rechterRand = flaechenBreite() - 1 + kurvenRand;
  int px = xPixel(von);
  const int pxEnde = std::min(xPixel(bis), rechterRand);
  double startX = von;
  if (px < -kurvenRand) {
    px = -kurvenRand;
    startX = xWert(px);
  }
  int pxAlt = px;
  double yAlt = interpolWert(startX, stueck);
  int pyAlt = yPixel(yAlt);
  int py = pyAlt;
  const double spanne = ye - ya;
  zeichenZustand.stiftBreite = kurvenBreite;
  zeichenZustand.stiftFarbe = farbeAusWert(farbe);

  tZeichenSitzung sitzung;
  while (px < pxEnde) {
    ++px;
    const double y = interpolWert(xWert(px), stueck);
    py = yPixel(y);
    if (py != pyAlt) {
      if (std::fabs(y - yAlt) < spanne) zeichneLinie(pxAlt, pyAlt, px, py);
      pxAlt = px;
      pyAlt = py;
      yAlt = y;
    }
  }
  zeichneLinie(pxAlt, pyAlt, px, py);
}

void zeichneDatenPunkte() {
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(anzPunkte, 0)), datX.size(), datY.size()});
  tZeichenSitzung sitzung;
  for (std::size_t k = 0; k < n; ++k) zeichnePunkt(xPixel(datX[k]), yPixel(datY[k]), 4, 255, 255, 1, 0, 0);
}

// ---------------------------------------------------------------------------
// Reading the edits.

namespace {

bool leerOderSteuer(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string kommaZuPunkt(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

}  // namespace

void leseZahlenPaar(const std::string& text, double& a, double& b, int& fehler) {
  const std::size_t p = text.find(' ');
  if (p == std::string::npos) {
    fehler = 1;
    return;
  }
  double wert = 0;
  int pos = 0;
  if (!zahlLesen(kommaZuPunkt(text.substr(0, p)), wert, pos)) {
    fehler = pos;
    return;
  }
  a = wert;

  std::size_t anfang = p + 1, ende = text.size();
  while (anfang < ende && leerOderSteuer(text[anfang])) ++anfang;
  while (ende > anfang && leerOderSteuer(text[ende - 1])) --ende;
  if (!zahlLesen(kommaZuPunkt(text.substr(anfang, ende - anfang)), wert, pos)) {
    // Everything before the second number is ASCII (the first one was read),
    // so its bytes are its characters.
    fehler = static_cast<int>(anfang) + pos;
    return;
  }
  b = wert;
  fehler = 0;
}

void teileText(const std::string& text, std::string& links, std::string& rechts, int& fehler) {
  const std::size_t p = text.find(' ');
  if (p == std::string::npos) {
    fehler = 1;
    return;
  }
  links = text.substr(0, p);
  rechts = text.substr(p + 1);
  fehler = 0;
}

double interpolWert(double x, int i) {
  if (!koeffAktuell())
    throw std::logic_error(
        "Die Koeffizienten gehören nicht zu den aktuellen Daten und zum gewählten Modell - "
        "bitte neu berechnen !");
  if (interpolModell == 0) return newtonWert(koeffNewton, x, datX);
  if (i < 0 || static_cast<std::size_t>(i) >= koeffSpline.size())
    throw std::out_of_range("Splinestück " + std::to_string(i) + " gibt es nicht !");
  return splineWert(koeffSpline, i, x, datX);
}

}  // namespace nodalis
