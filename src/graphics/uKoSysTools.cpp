#include "uKoSysTools.h"

#include "uDatenFormatierung.h"
#include "uFensterAussehen.h"
#include "uRechenFehler.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace nodalis {

double xa = -8.0, xe = 8.0;
double ya = -8.0, ye = 8.0;
double xSk = 1.0, ySk = 1.0;
int raster = 5;
std::uint8_t rasterGrau10 = 190, rasterGrau5 = 215, rasterGrau1 = 240;
int xPixelMax = 512, yPixelMax = 512;
bool zeigeXAchse = true, zeigeYAchse = true, zeigeTeilstriche = true, zeigeBeschriftung = true;
std::string xAchsenName = "x", yAchsenName = "y";
std::uint32_t achsenFarbe = 0;
int beschriftungsAbstand = 8;
int pfeilLaenge = 12;
int pfeilHalbeBreite = 3;
int kurvenBreite = 2;
QImage* zeichenFlaeche = nullptr;
tZeichenZustand zeichenZustand;
tAnsicht berechneteAnsicht;

tAnsicht aktuelleAnsicht() { return tAnsicht{xa, xe, ya, ye, xSk, ySk}; }

void ansichtSetzen(const tAnsicht& a) {
  xa = a.xa;
  xe = a.xe;
  ya = a.ya;
  ye = a.ye;
  xSk = a.xSk;
  ySk = a.ySk;
}

void grafZustandZuruecksetzen() {
  xa = -8.0;
  xe = 8.0;
  ya = -8.0;
  ye = 8.0;
  xSk = 1.0;
  ySk = 1.0;
  raster = 5;
  rasterGrau10 = 190;
  rasterGrau5 = 215;
  rasterGrau1 = 240;
  xPixelMax = 512;
  yPixelMax = 512;
  zeigeXAchse = zeigeYAchse = zeigeTeilstriche = zeigeBeschriftung = true;
  xAchsenName = std::string("x");  // assigning a literal trips a false -Wrestrict of GCC 12
  yAchsenName = std::string("y");
  achsenFarbe = 0;
  beschriftungsAbstand = 8;
  pfeilLaenge = 12;
  pfeilHalbeBreite = 3;
  kurvenBreite = 2;
  zeichenZustand = tZeichenZustand{};
  berechneteAnsicht = tAnsicht{};
}

// ---------------------------------------------------------------------------
// The surface: one painter per operation, or the one of an open session.

namespace {

std::function<void()> nachZeichnen;  // tells the image control to show the bitmap
QPainter* sitzungsMaler = nullptr;
QPaintDevice* umleitung = nullptr;  // another device the drawing goes to for a while
bool glaetten = false;              // smooth edges on that device

QPaintDevice& flaeche() {
  if (umleitung) return *umleitung;
  if (!zeichenFlaeche) throw std::logic_error("Keine Zeichenfläche gesetzt !");
  return *zeichenFlaeche;
}

// Size in logical pixels: a bitmap for a screen with two device pixels per
// pixel still counts 513 × 513.
// The size of the surface while a session paints on it (its device cannot
// change size then): a redraw of a million spline pieces asks for it a few
// million times, and every answer costs three virtual calls of the device.
std::optional<QSize> sitzungsGroesse;

QSize flaechenGroesse() {
  if (sitzungsGroesse) return *sitzungsGroesse;
  const QPaintDevice& d = flaeche();
  const qreal faktor = d.devicePixelRatioF();
  return QSize(qRound(d.width() / faktor), qRound(d.height() / faktor));
}

QRect flaechenRechteck() { return QRect(QPoint(0, 0), flaechenGroesse()); }

// The surface's default font (Arial 8 pt at 96 dpi), plain or bold; no
// smoothing, so that text pixels are as sharp as the lines.
const QFont& schriftArt(bool fett) {
  static const QFont normal = [] {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
  }();
  static const QFont dick = [] {
    QFont f = normal;
    f.setBold(true);
    return f;
  }();
  return fett ? dick : normal;
}

Qt::PenStyle stiftStilQt(int stil) {
  switch (stil) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// Width 1 is Qt's one-pixel line through the exact pixels; wider pens get
// round ends and joins on the bitmap.
QPen stift() {
  const tZeichenZustand& z = zeichenZustand;
  const int breite = std::max(z.stiftBreite, 1);
  QPen pen(z.stiftFarbe, breite, stiftStilQt(z.stiftStil));
  if (breite > 1) {
    // Round ends cost a scaled painter arcs at every short curve step;
    // smoothed square ends look the same on a curve's overlapping steps.
    pen.setCapStyle(glaetten ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(glaetten ? Qt::BevelJoin : Qt::RoundJoin);
  }
  return pen;
}

QBrush pinsel() {
  return zeichenZustand.pinselVoll ? QBrush(zeichenZustand.pinselFarbe) : QBrush(Qt::NoBrush);
}

// Smoothed lines are centred on their coordinates, unsmoothed ones run right
// of and below them: half a pixel moves the smoothed lines onto the same
// pixels. Fills and text are placed without that half pixel (flaechig).
constexpr double halbesPixel = 0.5;

void malerEinrichten(QPainter& maler) {
  maler.setRenderHint(QPainter::Antialiasing, glaetten);
  maler.setRenderHint(QPainter::TextAntialiasing, glaetten);
  if (glaetten) maler.translate(halbesPixel, halbesPixel);
}

// Runs zeichne with the painter placed for fills and text.
template <class F>
void flaechig(QPainter& maler, F zeichne) {
  if (glaetten) maler.translate(-halbesPixel, -halbesPixel);
  zeichne();
  if (glaetten) maler.translate(halbesPixel, halbesPixel);
}

// A painter on the surface with pen and brush of zeichenZustand.
class tMaler {
 public:
  tMaler() {
    if (sitzungsMaler) {
      maler = sitzungsMaler;
    } else {
      eigener.emplace(&flaeche());
      maler = &*eigener;
      malerEinrichten(*maler);
    }
    maler->setPen(stift());
    maler->setBrush(pinsel());
  }
  ~tMaler() {
    if (!eigener) return;
    eigener->end();
    if (nachZeichnen) nachZeichnen();
  }
  tMaler(const tMaler&) = delete;
  tMaler& operator=(const tMaler&) = delete;
  QPainter* operator->() { return maler; }

 private:
  std::optional<QPainter> eigener;
  QPainter* maler = nullptr;
};

// True when the box from (x1, y1) to (x2, y2), grown by rand, misses the
// surface: such drawing changes no pixel and is left out.
bool ausserhalb(int x1, int y1, int x2, int y2, int rand) {
  const QSize groesse = flaechenGroesse();
  return std::max(x1, x2) < -rand || std::min(x1, x2) > groesse.width() - 1 + rand ||
         std::max(y1, y2) < -rand || std::min(y1, y2) > groesse.height() - 1 + rand;
}

// A line includes both end points; a line from a point to itself draws nothing.
void linie(int x1, int y1, int x2, int y2) {
  if (x1 == x2 && y1 == y2) return;
  if (ausserhalb(x1, y1, x2, y2, zeichenZustand.stiftBreite + 1)) return;
  tMaler maler;
  const tZeichenZustand& z = zeichenZustand;
  if (glaetten && (x1 == x2 || y1 == y2) && z.stiftBreite <= 1 && z.stiftStil == 0) {
    // The pixels of a thin straight line, filled: a scaled painter would
    // stroke it as an outline, many times slower.
    const QRect pixel = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    flaechig(*maler.operator->(), [&] { maler->fillRect(pixel, z.stiftFarbe); });
    return;
  }
  maler->drawLine(x1, y1, x2, y2);
}

void pixel(int x, int y, const QColor& farbe) {
  if (!flaechenRechteck().contains(x, y)) return;
  tMaler maler;
  maler->setPen(QPen(farbe, 1));
  maler->drawPoint(x, y);
}

// Outline and fill of the ellipse whose outline runs along the box's edges.
// A smoothed ellipse drawn once into a small transparent picture per size,
// look and device ratio; the markers of a redraw then only copy it (a scaled
// painter would flatten each ellipse's curves anew: 10,000 markers took
// 0,4 s). The picture's top-left corner lies rand pixels before the box.
const QImage& ellipsenBild(QSize box, int rand, qreal verhaeltnis) {
  using tSchluessel = std::tuple<int, int, QRgb, QRgb, bool, int, int, qreal>;
  static std::map<tSchluessel, QImage> bilder;
  const tZeichenZustand& z = zeichenZustand;
  const tSchluessel schluessel{box.width(), box.height(), z.stiftFarbe.rgba(), z.pinselFarbe.rgba(),
                               z.pinselVoll, z.stiftBreite, z.stiftStil, verhaeltnis};
  const auto gefunden = bilder.find(schluessel);
  if (gefunden != bilder.end()) return gefunden->second;
  if (bilder.size() > 64) bilder.clear();
  const QSize logisch = box + QSize(2 * rand, 2 * rand);
  QImage bild(logisch * verhaeltnis, QImage::Format_ARGB32_Premultiplied);
  bild.setDevicePixelRatio(verhaeltnis);
  bild.fill(Qt::transparent);
  QPainter maler(&bild);
  malerEinrichten(maler);
  maler.translate(rand, rand);
  maler.setPen(stift());
  maler.setBrush(pinsel());
  maler.drawEllipse(QRect(QPoint(0, 0), box).adjusted(0, 0, -1, -1));
  maler.end();
  return bilder.emplace(schluessel, std::move(bild)).first->second;
}

void ellipse(int x1, int y1, int x2, int y2) {
  if (ausserhalb(x1, y1, x2, y2, zeichenZustand.stiftBreite + 1)) return;
  tMaler maler;
  const QRect box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
  if (!glaetten) {
    maler->drawEllipse(box.adjusted(0, 0, -1, -1));
    return;
  }
  const int rand = zeichenZustand.stiftBreite + 2;
  const QImage& bild = ellipsenBild(box.size(), rand, maler->device()->devicePixelRatioF());
  flaechig(*maler.operator->(), [&] { maler->drawImage(box.topLeft() - QPoint(rand, rand), bild); });
}

void polygon(const QPolygon& ecken) {
  const QRect box = ecken.boundingRect();
  if (ausserhalb(box.left(), box.top(), box.right(), box.bottom(), zeichenZustand.stiftBreite + 1))
    return;
  tMaler maler;
  maler->drawPolygon(ecken);
}

QFontMetrics masse() { return QFontMetrics(schriftArt(zeichenZustand.fett)); }

int textBreite(const QString& text) { return masse().horizontalAdvance(text); }

int textHoehe(const QString&) { return masse().height(); }

// Text with its top-left corner at (x, y), in black; a solid brush fills the
// text's box first.
void text(int x, int y, const QString& inhalt) {
  const int w = textBreite(inhalt);
  const int h = textHoehe(inhalt);
  if (ausserhalb(x, y, x + w, y + h, 0)) return;
  tMaler maler;
  const QFont& schrift = schriftArt(zeichenZustand.fett);
  flaechig(*maler.operator->(), [&] {
    if (zeichenZustand.pinselVoll) maler->fillRect(QRect(x, y, w, h), zeichenZustand.pinselFarbe);
    maler->setFont(schrift);
    maler->setPen(Qt::black);
    maler->drawText(QPoint(x, y + masse().ascent()), inhalt);
  });
}

QString qText(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

tZeichenSitzung::tZeichenSitzung() {
  if (sitzungsMaler) return;
  sitzungsMaler = new QPainter(&flaeche());
  malerEinrichten(*sitzungsMaler);
  sitzungsGroesse = flaechenGroesse();
  eigene = true;
}

tZeichenSitzung::~tZeichenSitzung() {
  if (!eigene) return;
  sitzungsGroesse.reset();
  delete sitzungsMaler;
  sitzungsMaler = nullptr;
  if (nachZeichnen) nachZeichnen();
}

void zeichneLinie(int x1, int y1, int x2, int y2) { linie(x1, y1, x2, y2); }

void setzeZeichenFlaeche(QImage* flaecheNeu, std::function<void()> geaendert) {
  zeichenFlaeche = flaecheNeu;
  nachZeichnen = std::move(geaendert);
}

void fuelleFlaeche(std::uint32_t farbe) {
  const QColor f = farbeAusWert(farbe);
  zeichenZustand.stiftFarbe = f;
  zeichenZustand.pinselFarbe = f;
  zeichenZustand.stiftStil = 0;
  zeichenZustand.pinselVoll = true;
  tMaler maler;
  flaechig(*maler.operator->(), [&] { maler->fillRect(flaechenRechteck(), f); });
}

void loescheFlaeche() { fuelleFlaeche(0xFFFFFF); }

int flaechenBreite() { return flaechenGroesse().width(); }

int flaechenHoehe() { return flaechenGroesse().height(); }

namespace {

// Puts back what aufAndererFlaeche changed, also when the drawing throws.
class tUmleitung {
 public:
  tUmleitung(QPaintDevice& geraet, bool glatt)
      : zustand(zeichenZustand), maler(sitzungsMaler), meldung(std::move(nachZeichnen)),
        vorige(umleitung), voriges(glaetten), groesse(sitzungsGroesse) {
    umleitung = &geraet;
    glaetten = glatt;
    sitzungsMaler = nullptr;
    sitzungsGroesse.reset();
    nachZeichnen = nullptr;
  }
  ~tUmleitung() {
    umleitung = vorige;
    glaetten = voriges;
    sitzungsMaler = maler;
    sitzungsGroesse = groesse;
    nachZeichnen = std::move(meldung);
    zeichenZustand = zustand;
  }
  tUmleitung(const tUmleitung&) = delete;
  tUmleitung& operator=(const tUmleitung&) = delete;

 private:
  tZeichenZustand zustand;
  QPainter* maler;
  std::function<void()> meldung;
  QPaintDevice* vorige;
  bool voriges;
  std::optional<QSize> groesse;
};

}  // namespace

void aufAndererFlaeche(QPaintDevice& geraet, bool glatt, const std::function<void()>& zeichne) {
  tUmleitung umleiten(geraet, glatt);
  zeichne();
}

void schreibeHinweis(const std::string& inhalt) {
  const QString t = qText(inhalt);
  const bool fett = zeichenZustand.fett, voll = zeichenZustand.pinselVoll;
  const QColor pinsel = zeichenZustand.pinselFarbe;
  zeichenZustand.fett = false;
  zeichenZustand.pinselVoll = true;
  zeichenZustand.pinselFarbe = Qt::white;
  text(4, flaechenHoehe() - textHoehe(t) - 4, t);
  zeichenZustand.fett = fett;
  zeichenZustand.pinselVoll = voll;
  zeichenZustand.pinselFarbe = pinsel;
}

// ---------------------------------------------------------------------------
// World and pixel coordinates.

namespace {

// Ties to even, as nearbyint rounds; adding and taking away 1.5 · 2^52 rounds
// a value of less than 2^51 in the same way without a call into the library
// (a redraw rounds a few million pixel positions).
int pixelRunden(double p) {
  if (std::isnan(p) || p >= pixelGrenze) return pixelGrenze;
  if (p <= -pixelGrenze) return -pixelGrenze;
  constexpr double runden = 6755399441055744.0;
  return static_cast<int>((p + runden) - runden);
}

double bereichsBreite(double a, double e, const char* fehlerText) {
  const double spanne = e - a;
  if (spanne == 0.0) throw tRechenFehler(fehlerText);
  return spanne;
}

double xSpanne() {
  return bereichsBreite(xa, xe, "Division durch Null: xa und xe sind gleich, der x-Bereich ist leer !");
}

double ySpanne() {
  return bereichsBreite(ya, ye, "Division durch Null: ya und ye sind gleich, der y-Bereich ist leer !");
}

// Unrounded pixel positions.
double xPixelGenau(double x) { return (flaechenBreite() - 1) * ((x - xa) / xSpanne()); }
double yPixelGenau(double y) { return (flaechenHoehe() - 1) * ((ye - y) / ySpanne()); }

}  // namespace

int xPixel(double x) { return pixelRunden(xPixelGenau(x)); }

int yPixel(double y) { return pixelRunden(yPixelGenau(y)); }

double xWert(int px) { return ((xe - xa) * px) / (flaechenBreite() - 1) + xa; }

double yWert(int py) { return ye - ((ye - ya) * py) / (flaechenHoehe() - 1); }

tPixelAbbildung pixelAbbildung() {
  tPixelAbbildung a;
  a.breite1 = flaechenBreite() - 1;
  a.xAnfang = xa;
  a.xSpanne = xSpanne();
  a.hoehe1 = flaechenHoehe() - 1;
  a.yEnde = ye;
  a.ySpanne = ySpanne();
  return a;
}

int tPixelAbbildung::x(double wert) const { return pixelRunden(breite1 * ((wert - xAnfang) / xSpanne)); }

int tPixelAbbildung::y(double wert) const { return pixelRunden(hoehe1 * ((yEnde - wert) / ySpanne)); }

void tPixelAbbildung::lagen(const double* xWerte, const double* yWerte, std::size_t anzahl, QPoint* ziel) const {
  for (std::size_t k = 0; k < anzahl; ++k)
    ziel[k] = QPoint(pixelRunden(breite1 * ((xWerte[k] - xAnfang) / xSpanne)),
                     pixelRunden(hoehe1 * ((yEnde - yWerte[k]) / ySpanne)));
}

// ---------------------------------------------------------------------------
// Ticks and raster.

namespace {

// Pixels around the surface within which a tick or raster line still counts:
// more than half the widest label and any pen width.
constexpr double walkRand = 128.0;
// A walk that starts more steps than this before the surface jumps close to it
// by one multiplication instead of that many additions.
constexpr double sprungAb = 10'000.0;
// Tick passes with less than one pixel between their ticks are left out
// (their labels would merge into a black band); raster passes with less than
// half a pixel between their lines become one line per column.
constexpr double tickMindestAbstand = 1.0;
constexpr double rasterMindestAbstand = 0.5;

// One axis of the walks: its range, the unrounded pixel of a value and the
// value of a pixel. Along y the pixel falls as the value grows.
struct tAchse {
  bool waagrecht;

  double a() const { return waagrecht ? xa : ya; }
  double e() const { return waagrecht ? xe : ye; }
  // Walks need a proper range of finite width.
  bool begehbar() const { return a() < e() && std::isfinite(e() - a()); }
  double pixelJeWert() const {
    return waagrecht ? (flaechenBreite() - 1) / (xe - xa) : (flaechenHoehe() - 1) / (ye - ya);
  }
  double genau(double v) const { return waagrecht ? xPixelGenau(v) : yPixelGenau(v); }
  int pixel(double v) const { return waagrecht ? xPixel(v) : yPixel(v); }
  double wert(int p) const { return waagrecht ? xWert(p) : yWert(p); }
  int letzterPixel() const { return (waagrecht ? flaechenBreite() : flaechenHoehe()) - 1; }
};

// v = start, v + schritt, v + 2·schritt, … by repeated addition while
// weiter(v), zeichne(v) for each v near the surface. Ends when v leaves the
// surface on the far side or stops changing; values far before the surface
// are skipped by one jump.
template <class Weiter, class Zeichne>
void reiheAbschreiten(const tAchse& achse, double v, double schritt, Weiter weiter, Zeichne zeichne) {
  // pixel positions grow along the walk when richtung is +1
  const double richtung = (schritt > 0) == achse.waagrecht ? 1.0 : -1.0;
  const double pixelSchritt = std::fabs(schritt) * achse.pixelJeWert();
  const double vorn = -walkRand, hinten = achse.letzterPixel() + walkRand;
  while (weiter(v)) {
    const double p = achse.genau(v);
    const double davor = richtung > 0 ? vorn - p : p - hinten;  // pixels still to go
    if (richtung > 0 ? p > hinten : p < vorn) break;
    if (davor > 0) {
      const double schritte = std::floor(davor / pixelSchritt);
      if (schritte > sprungAb) {
        const double ziel = v + (schritte - 1) * schritt;
        if (ziel == v) break;
        v = ziel;
        continue;
      }
    } else {
      zeichne(v);
    }
    const double neu = v + schritt;
    if (neu == v) break;
    v = neu;
  }
}

// A raster pass along one axis: lines at v = start, start + schritt, … while
// weiter(v); linie(p) draws the line of pixel p. Denser than half a pixel the
// lines cover every pixel from the first on, as far as the values get.
template <class Weiter, class Linie>
void rasterReihe(const tAchse& achse, double start, double schritt, Weiter weiter, Linie linieBei) {
  if (!(std::fabs(schritt) > 0) || !achse.begehbar()) return;
  if (std::fabs(schritt) * achse.pixelJeWert() >= rasterMindestAbstand) {
    reiheAbschreiten(achse, start, schritt, weiter, [&](double v) { linieBei(achse.pixel(v)); });
    return;
  }
  if (!weiter(start)) return;
  const int richtung = (schritt > 0) == achse.waagrecht ? 1 : -1;
  const int rand = static_cast<int>(walkRand);
  const int erster = achse.pixel(start);
  for (int p = std::clamp(erster, -rand, achse.letzterPixel() + rand);
       p >= -rand && p <= achse.letzterPixel() + rand; p += richtung) {
    if (p != erster) {
      const double v = achse.wert(p);
      if (!weiter(v) || v + schritt == v) break;  // past the end, or the sum stops growing
    }
    linieBei(p);
  }
}

// A tick pass: ticks at v = start, start ± spacing, … while weiter(v).
template <class Weiter, class Tick>
void tickReihe(const tAchse& achse, double start, double schritt, Weiter weiter, Tick tick) {
  if (!(std::fabs(schritt) > 0) || !achse.begehbar()) return;
  if (std::fabs(schritt) * achse.pixelJeWert() < tickMindestAbstand) return;
  reiheAbschreiten(achse, start, schritt, weiter, tick);
}

void xTick(double v) {
  const int px = xPixel(v);
  const int py0 = yPixel(0);
  linie(px, py0 - 3, px, py0 + 3);
  if (zeigeBeschriftung) schreibeSkalenWert(v, px, py0, true);
}

void yTick(double v) {
  const int py = yPixel(v);
  const int px0 = xPixel(0);
  linie(px0 - 3, py, px0 + 3, py);
  if (zeigeBeschriftung) schreibeSkalenWert(v, px0, py, false);
}

}  // namespace

void schreibeSkalenWert(double v, int px, int py, bool waagrecht) {
  zeichenZustand.fett = false;
  zeichenZustand.pinselVoll = false;
  // Labels are far narrower than the surface: one further away cannot show.
  const int weit = flaechenBreite() + flaechenHoehe();
  if (std::abs(px) > weit || std::abs(py) > weit) return;
  const QString t = qText(skalenText(v));
  const int w = textBreite(t);
  const int h = textHoehe(t);
  if (waagrecht)
    text(px - w / 2, py + beschriftungsAbstand - 5, t);
  else
    text(px - w - 8, py - h / 2, t);
}

// Only spacings above zero end their walks: 0, negative or not-a-number draw no ticks.
void zeichneXSkala() {
  if (!(xSk > 0)) return;
  const tAchse achse{true};
  tickReihe(achse, -xSk, -xSk, [](double v) { return v > xa; }, xTick);
  const double ende = xWert(xPixelMax - pfeilLaenge + 1);
  tickReihe(achse, zeigeYAchse ? xSk : 0.0, xSk, [ende](double v) { return v < ende; }, xTick);
}

void zeichneYSkala() {
  if (!(ySk > 0)) return;
  const tAchse achse{false};
  tickReihe(achse, -ySk, -ySk, [](double v) { return v > ya; }, yTick);
  const double ende = yWert(pfeilLaenge);
  tickReihe(achse, zeigeXAchse ? ySk : 0.0, ySk, [ende](double v) { return v < ende; }, yTick);
}

void zeichneRaster(int schritt) {
  const double dx = schritt * (xSk / 10);
  const double dy = schritt * (ySk / 10);
  const int g = schritt == 10 ? rasterGrau10 : schritt == 5 ? rasterGrau5 : rasterGrau1;
  zeichenZustand.stiftFarbe = QColor(g, g, g);

  const auto senkrecht = [](int px) { linie(px, 0, px, yPixelMax); };
  const auto waagrecht = [](int py) { linie(0, py, xPixelMax, py); };
  const tAchse xAchse{true}, yAchse{false};
  // Spacings of 0 or below or not-a-number draw no lines, only the frame.
  const bool xLinien = dx > 0, yLinien = dy > 0;

  if (xLinien) rasterReihe(xAchse, dx, dx, [](double x) { return x <= xe; }, senkrecht);
  linie(xPixelMax, 0, xPixelMax, yPixelMax);
  if (xLinien) rasterReihe(xAchse, 0.0, -dx, [](double x) { return x >= xa; }, senkrecht);
  linie(0, 0, 0, yPixelMax);
  if (yLinien) rasterReihe(yAchse, dy, dy, [](double y) { return y <= ye; }, waagrecht);
  linie(0, 0, xPixelMax, 0);
  if (yLinien) rasterReihe(yAchse, 0.0, -dy, [](double y) { return y >= ya; }, waagrecht);
  linie(0, yPixelMax, xPixelMax, yPixelMax);
}

// ---------------------------------------------------------------------------
// The coordinate system.

namespace {

bool rasterErlaubt(int r) { return r == 0 || r == 1 || r == 2 || r == 5 || r == 10; }

void pinselSchwarz() {
  zeichenZustand.pinselFarbe = Qt::black;
  zeichenZustand.pinselVoll = true;
}

void xAchseZeichnen() {
  const int pxE = xPixel(xe);
  const int py0 = yPixel(0);
  linie(xPixel(xa), py0, pxE - pfeilLaenge, py0);
  pinselSchwarz();
  polygon(QPolygon({QPoint(pxE, py0), QPoint(pxE - pfeilLaenge, py0 + pfeilHalbeBreite),
                    QPoint(pxE - pfeilLaenge, py0 - pfeilHalbeBreite)}));
  zeichenZustand.pinselVoll = false;
  if (zeigeTeilstriche) zeichneXSkala();
  zeichenZustand.fett = true;
  const QString name = qText(xAchsenName);
  text(pxE - textBreite(name) - 2, py0 - 20, name);
  zeichenZustand.fett = false;
}

void yAchseZeichnen() {
  const int px0 = xPixel(0);
  const int pyE = yPixel(ye);
  linie(px0, yPixel(ya), px0, pyE + pfeilLaenge);
  pinselSchwarz();
  polygon(QPolygon({QPoint(px0, pyE), QPoint(px0 - pfeilHalbeBreite, pyE + pfeilLaenge),
                    QPoint(px0 + pfeilHalbeBreite, pyE + pfeilLaenge)}));
  zeichenZustand.pinselVoll = false;
  if (zeigeTeilstriche) zeichneYSkala();
  zeichenZustand.fett = true;
  const QString name = qText(yAchsenName);
  text(px0 + 10, pyE - textHoehe(name) / 2 + 8, name);
  zeichenZustand.fett = false;
}

}  // namespace

// Refuses, drawing nothing, a range that is empty, reversed, not-a-number or
// too wide for a double, and an unknown raster value.
void zeichneKoSys() {
  const bool bereicheGut = xa < xe && ya < ye && std::isfinite(xe - xa) && std::isfinite(ye - ya);
  if (!bereicheGut || !rasterErlaubt(raster)) return;
  tZeichenSitzung sitzung;
  loescheFlaeche();
  if (raster != 0) {
    zeichneRaster(raster);
    if (raster == 1) zeichneRaster(5);
    if (raster != 10) zeichneRaster(10);
  }
  zeichenZustand.stiftFarbe = farbeAusWert(achsenFarbe);
  if (zeigeXAchse) xAchseZeichnen();
  if (zeigeYAchse) yAchseZeichnen();
}

void zeichnePunkt(int px, int py, int radius, std::uint32_t stiftFarbe, std::uint32_t pinselFarbe,
                  int stiftBreite, int stiftStil, int pinselStil) {
  const QColor stiftQ = farbeAusWert(stiftFarbe);
  if (radius == 0) {
    pixel(px, py, stiftQ);
    return;
  }
  if (radius == 1) {
    for (const QPoint& p : {QPoint(px, py), QPoint(px + 1, py), QPoint(px - 1, py),
                            QPoint(px, py + 1), QPoint(px, py - 1)})
      pixel(p.x(), p.y(), stiftQ);
    return;
  }
  zeichenZustand.pinselFarbe = farbeAusWert(pinselFarbe);
  zeichenZustand.pinselVoll = pinselStil == 0;
  zeichenZustand.stiftFarbe = stiftQ;
  zeichenZustand.stiftBreite = stiftBreite;
  zeichenZustand.stiftStil = stiftStil;
  ellipse(px - radius, py - radius, px + radius, py + radius);
  zeichenZustand.pinselVoll = false;
}

// ---------------------------------------------------------------------------
// Many markers of one look.

namespace {

// One bit per position of [links, links + breite) × [oben, oben + hoehe).
class tBitFeld {
 public:
  tBitFeld(int links, int oben, int breite, int hoehe)
      : links(links), oben(oben), breite(breite), hoehe(hoehe), woerter((breite + 63) / 64),
        bits(static_cast<std::size_t>(woerter) * static_cast<std::size_t>(hoehe), 0) {}

  bool innen(int x, int y) const {
    return x >= links && x < links + breite && y >= oben && y < oben + hoehe;
  }
  // True when the position is inside and was not set before.
  bool setzen(int x, int y) {
    if (!innen(x, y)) return false;
    std::uint64_t& wort = bits[index(x, y)];
    const std::uint64_t bit = std::uint64_t{1} << ((x - links) % 64);
    if (wort & bit) return false;
    wort |= bit;
    return true;
  }
  bool gesetzt(int x, int y) const {
    return innen(x, y) && (bits[index(x, y)] >> ((x - links) % 64) & 1);
  }
  std::uint64_t* zeile(int y) { return bits.data() + static_cast<std::size_t>(y - oben) * woerter; }
  const std::uint64_t* zeile(int y) const {
    return bits.data() + static_cast<std::size_t>(y - oben) * woerter;
  }

  const int links, oben, breite, hoehe, woerter;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y - oben) * woerter + static_cast<std::size_t>((x - links) / 64);
  }
  std::vector<std::uint64_t> bits;
};

// ziel bit i |= quelle bit (i - s); quelle has quellWoerter words, ziel zielWoerter.
void oderVerschoben(std::uint64_t* ziel, int zielWoerter, const std::uint64_t* quelle, int quellWoerter, int s) {
  const auto wortVon = [&](int w) { return w >= 0 && w < quellWoerter ? quelle[w] : std::uint64_t{0}; };
  const int ganze = s >= 0 ? s / 64 : -((-s + 63) / 64);
  const int rest = s - ganze * 64;  // 0 … 63
  for (int w = 0; w < zielWoerter; ++w) {
    const std::uint64_t hoch = wortVon(w - ganze);
    const std::uint64_t tief = wortVon(w - ganze - 1);
    ziel[w] |= rest == 0 ? hoch : (hoch << rest) | (tief >> (64 - rest));
  }
}

// ziel bit i &= quelle bit (i - s), bits outside quelle count as 0.
void undVerschoben(std::uint64_t* ziel, int woerter, const std::uint64_t* quelle, int s) {
  const auto wortVon = [&](int w) { return w >= 0 && w < woerter ? quelle[w] : std::uint64_t{0}; };
  const int ganze = s >= 0 ? s / 64 : -((-s + 63) / 64);
  const int rest = s - ganze * 64;
  for (int w = 0; w < woerter; ++w) {
    const std::uint64_t hoch = wortVon(w - ganze);
    const std::uint64_t tief = wortVon(w - ganze - 1);
    ziel[w] &= rest == 0 ? hoch : (hoch << rest) | (tief >> (64 - rest));
  }
}

// The pixels one unsmoothed marker sets around its centre, when they all
// take the one opaque colour farbe: markers of that look then make up
// exactly the union of their pixels, in any order and number.
struct tStempel {
  bool einfarbig = false;
  QRgb farbe = 0;
  std::vector<QPoint> pixel;  // offsets from the centre
};

const tStempel& stempel(int radius) {
  using tSchluessel = std::tuple<int, QRgb, QRgb, bool, int, int>;
  static std::map<tSchluessel, tStempel> stempel;
  const tZeichenZustand& z = zeichenZustand;
  const tSchluessel schluessel{radius, z.stiftFarbe.rgba(), z.pinselFarbe.rgba(), z.pinselVoll, z.stiftBreite,
                               z.stiftStil};
  const auto gefunden = stempel.find(schluessel);
  if (gefunden != stempel.end()) return gefunden->second;
  if (stempel.size() > 64) stempel.clear();
  const int mitte = radius + std::max(z.stiftBreite, 1) + 4;
  QImage bild(2 * mitte + 1, 2 * mitte + 1, QImage::Format_ARGB32_Premultiplied);
  bild.fill(Qt::transparent);
  {
    QPainter maler(&bild);
    maler.setPen(stift());
    maler.setBrush(pinsel());
    const QRect box(QPoint(mitte - radius, mitte - radius), QPoint(mitte + radius, mitte + radius));
    maler.drawEllipse(box.adjusted(0, 0, -1, -1));
  }
  tStempel s;
  s.einfarbig = true;
  bool erste = true;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) {
      const QRgb p = bild.pixel(x, y);
      if (qAlpha(p) == 0) continue;
      const bool rand = x == 0 || y == 0 || x == bild.width() - 1 || y == bild.height() - 1;
      if (erste) s.farbe = p;
      erste = false;
      s.einfarbig = s.einfarbig && qAlpha(p) == 255 && p == s.farbe && !rand;
      s.pixel.emplace_back(x - mitte, y - mitte);
    }
  return stempel.emplace(schluessel, std::move(s)).first->second;
}

// All markers at once on a plain bitmap: the positions dilated by the
// marker's pixels, drawn as one picture whose pixels are opaque or empty.
void stempelnAlsBild(const tBitFeld& lagen, const tStempel& s, QPainter& maler) {
  const QSize groesse = flaechenGroesse();
  const int breite = groesse.width(), hoehe = groesse.height();
  const int woerter = (breite + 63) / 64;
  std::vector<std::uint64_t> deckung(static_cast<std::size_t>(woerter) * static_cast<std::size_t>(hoehe), 0);
  for (const QPoint& d : s.pixel)
    for (int y = 0; y < hoehe; ++y) {
      const int quellZeile = y - d.y();
      if (quellZeile < lagen.oben || quellZeile >= lagen.oben + lagen.hoehe) continue;
      // bit x of the cover comes from the position x - d.x().
      oderVerschoben(deckung.data() + static_cast<std::size_t>(y) * woerter, woerter, lagen.zeile(quellZeile),
                     lagen.woerter, d.x() + lagen.links);
    }
  // Kept between redraws: a new picture of this size costs fresh pages each time.
  static QImage bild;
  if (bild.size() != groesse) bild = QImage(groesse, QImage::Format_ARGB32_Premultiplied);
  bild.fill(Qt::transparent);
  for (int y = 0; y < hoehe; ++y) {
    auto* ziel = reinterpret_cast<QRgb*>(bild.scanLine(y));
    const std::uint64_t* zeile = deckung.data() + static_cast<std::size_t>(y) * woerter;
    for (int w = 0; w < woerter; ++w)
      for (std::uint64_t b = zeile[w]; b != 0; b &= b - 1) {
        const int x = w * 64 + std::countr_zero(b);
        if (x < breite) ziel[x] = s.farbe;
      }
  }
  maler.drawImage(0, 0, bild);
}

// Where smoothed markers may be left out. The markers on a lattice of
// gitter × gitter positions are always drawn; any other marker is wholly
// covered by the solid (opaque) device pixels of the lattice markers within
// reichweite of it. So a marker off the lattice whose whole square of
// positions ± reichweite holds markers adds nothing: each of its pixels ends
// solid, whether it is drawn before or after them (the colour over itself
// stays the colour). Found by drawing one marker; none where it does not hold.
struct tVerdeckung {
  bool moeglich = false;
  int reichweite = 0;
};

constexpr int gitter = 4;

// A marker drawn by ellipse() at the centre of a small picture on hintergrund.
QImage markerBild(int radius, int mitte, qreal verhaeltnis, QImage::Format format, QColor hintergrund) {
  QImage bild(QSize(2 * mitte + 1, 2 * mitte + 1) * verhaeltnis, format);
  bild.setDevicePixelRatio(verhaeltnis);
  bild.fill(hintergrund);
  aufAndererFlaeche(bild, true, [&] { ellipse(mitte - radius, mitte - radius, mitte + radius, mitte + radius); });
  return bild;
}

const tVerdeckung& verdeckung(int radius, int verhaeltnis, QImage::Format format) {
  using tSchluessel = std::tuple<int, QRgb, QRgb, bool, int, int, int, int>;
  static std::map<tSchluessel, tVerdeckung> bekannt;
  const tZeichenZustand& z = zeichenZustand;
  const tSchluessel schluessel{radius, z.stiftFarbe.rgba(), z.pinselFarbe.rgba(), z.pinselVoll, z.stiftBreite,
                               z.stiftStil, verhaeltnis, static_cast<int>(format)};
  const auto gefunden = bekannt.find(schluessel);
  if (gefunden != bekannt.end()) return gefunden->second;
  if (bekannt.size() > 64) bekannt.clear();
  tVerdeckung v;
  const QColor farbe = z.stiftFarbe;
  const int mitte = radius + std::max(z.stiftBreite, 1) + 4;
  if (z.pinselVoll && z.pinselFarbe == farbe && farbe.alpha() == 255 && z.stiftStil == 0) {
    const QImage weiss = markerBild(radius, mitte, verhaeltnis, format, Qt::white);
    const QImage schwarz = markerBild(radius, mitte, verhaeltnis, format, Qt::black);
    const QImage eigen = markerBild(radius, mitte, verhaeltnis, format, farbe);
    const int seite = weiss.width();
    const QRgb voll = farbe.rgb();
    bool haelt = true;
    std::vector<QPoint> beruehrt, deckt;  // device offsets from the centre's device pixel
    for (int y = 0; y < seite; ++y)
      for (int x = 0; x < seite; ++x) {
        const QRgb w = weiss.pixel(x, y) | 0xFF000000, s = schwarz.pixel(x, y) | 0xFF000000;
        haelt = haelt && (eigen.pixel(x, y) | 0xFF000000) == voll;
        const bool rand = x == 0 || y == 0 || x == seite - 1 || y == seite - 1;
        const QPoint versatz(x - mitte * verhaeltnis, y - mitte * verhaeltnis);
        if (w != 0xFFFFFFFF || s != 0xFF000000) {
          beruehrt.push_back(versatz);
          haelt = haelt && !rand;
        }
        if (w == voll && s == voll) deckt.push_back(versatz);
      }
    // The smallest reach that covers every touched pixel from every place off the lattice.
    constexpr int groessteReichweite = 12;
    const int halb = (groessteReichweite + mitte) * verhaeltnis + 1;
    const int seiteFeld = 2 * halb + 1;
    std::vector<char> bedeckt(static_cast<std::size_t>(seiteFeld) * static_cast<std::size_t>(seiteFeld));
    const auto stelle = [&](int x, int y) {
      return static_cast<std::size_t>(y + halb) * static_cast<std::size_t>(seiteFeld) +
             static_cast<std::size_t>(x + halb);
    };
    for (int reichweite = 1; haelt && !v.moeglich && reichweite <= groessteReichweite; ++reichweite) {
      bool alle = true;
      for (int phaseY = 0; alle && phaseY < gitter; ++phaseY)
        for (int phaseX = 0; alle && phaseX < gitter; ++phaseX) {
          if (phaseX == 0 && phaseY == 0) continue;
          // The marker at (phaseX, phaseY); lattice points at multiples of gitter.
          std::fill(bedeckt.begin(), bedeckt.end(), 0);
          for (int qy = -reichweite; qy <= reichweite; ++qy)
            for (int qx = -reichweite; qx <= reichweite; ++qx) {
              if ((phaseX + qx) % gitter != 0 || (phaseY + qy) % gitter != 0) continue;
              for (const QPoint& d : deckt) bedeckt[stelle(qx * verhaeltnis + d.x(), qy * verhaeltnis + d.y())] = 1;
            }
          for (const QPoint& d : beruehrt) alle = alle && bedeckt[stelle(d.x(), d.y())];
        }
      if (alle) {
        v.moeglich = true;
        v.reichweite = reichweite;
      }
    }
  }
  return bekannt.emplace(schluessel, v).first->second;
}

// Positions off the lattice whose square of positions ± reichweite is full.
tBitFeld verdeckteLagen(const tBitFeld& lagen, int reichweite) {
  tBitFeld zeilenVoll = lagen;
  for (int y = lagen.oben; y < lagen.oben + lagen.hoehe; ++y) {
    std::uint64_t* ziel = zeilenVoll.zeile(y);
    for (int s = -reichweite; s <= reichweite; ++s)
      if (s != 0) undVerschoben(ziel, lagen.woerter, lagen.zeile(y), s);
  }
  tBitFeld voll(lagen.links, lagen.oben, lagen.breite, lagen.hoehe);
  for (int y = lagen.oben; y < lagen.oben + lagen.hoehe; ++y) {
    if (y - reichweite < lagen.oben || y + reichweite >= lagen.oben + lagen.hoehe) continue;
    std::uint64_t* ziel = voll.zeile(y);
    std::copy(zeilenVoll.zeile(y), zeilenVoll.zeile(y) + lagen.woerter, ziel);
    for (int d = -reichweite; d <= reichweite; ++d)
      for (int w = 0; w < lagen.woerter; ++w) ziel[w] &= zeilenVoll.zeile(y + d)[w];
  }
  return voll;
}

bool aufGitter(int v) { return ((v % gitter) + gitter) % gitter == 0; }

}  // namespace

void zeichnePunkte(const std::vector<QPoint>& punkte, int radius, std::uint32_t stiftFarbe,
                   std::uint32_t pinselFarbe, int stiftBreite, int stiftStil, int pinselStil) {
  if (punkte.empty()) return;
  tZeichenSitzung sitzung;
  // Markers further out than this touch no pixel of the surface.
  const int rand = std::max(radius, 0) + std::max(stiftBreite, 1) + 2;
  const QSize groesse = flaechenGroesse();
  tBitFeld lagen(-rand, -rand, groesse.width() + 2 * rand, groesse.height() + 2 * rand);
  const QPaintDevice& geraet = flaeche();
  const bool bitmap = geraet.devType() == QInternal::Image;
  const qreal verhaeltnis = geraet.devicePixelRatioF();
  if (radius >= 2 && bitmap && !glaetten && verhaeltnis == 1.0) {
    zeichenZustand.pinselFarbe = farbeAusWert(pinselFarbe);
    zeichenZustand.pinselVoll = pinselStil == 0;
    zeichenZustand.stiftFarbe = farbeAusWert(stiftFarbe);
    zeichenZustand.stiftBreite = stiftBreite;
    zeichenZustand.stiftStil = stiftStil;
    const tStempel& s = stempel(radius);
    if (s.einfarbig) {
      // The order does not matter: the picture is the union of the markers.
      bool welche = false;
      for (const QPoint& p : punkte) welche = lagen.setzen(p.x(), p.y()) || welche;
      if (welche) {
        tMaler maler;
        stempelnAlsBild(lagen, s, *maler.operator->());
      }
      zeichenZustand.pinselVoll = false;
      return;
    }
  }
  // Each position once, where it was drawn last: a marker drawn again lies
  // on top of those between, as the last one does. Kept between redraws
  // (up to 525 × 525 positions: fresh pages each time would cost more than
  // the list).
  static std::vector<QPoint> folge;
  folge.clear();
  for (auto p = punkte.rbegin(); p != punkte.rend(); ++p)
    if (lagen.setzen(p->x(), p->y())) folge.push_back(*p);
  std::reverse(folge.begin(), folge.end());
  if (radius < 2) {
    for (const QPoint& p : folge)
      zeichnePunkt(p.x(), p.y(), radius, stiftFarbe, pinselFarbe, stiftBreite, stiftStil, pinselStil);
    return;
  }
  zeichenZustand.pinselFarbe = farbeAusWert(pinselFarbe);
  zeichenZustand.pinselVoll = pinselStil == 0;
  zeichenZustand.stiftFarbe = farbeAusWert(stiftFarbe);
  zeichenZustand.stiftBreite = stiftBreite;
  zeichenZustand.stiftStil = stiftStil;
  const int ganz = static_cast<int>(std::lround(verhaeltnis));
  std::optional<tBitFeld> verdeckt;
  if (bitmap && glaetten && ganz >= 1 && std::fabs(verhaeltnis - ganz) < 1e-9 && folge.size() > 64) {
    const tVerdeckung& v = verdeckung(radius, ganz, static_cast<const QImage&>(geraet).format());
    if (v.moeglich) verdeckt.emplace(verdeckteLagen(lagen, v.reichweite));
  }
  const auto sichtbar = [&](const QPoint& p) {
    return !(verdeckt && !(aufGitter(p.x()) && aufGitter(p.y())) && verdeckt->gesetzt(p.x(), p.y()));
  };
  if (glaetten && markerRest && markerRest->lagen.empty() && folge.size() > markerRestAb) {
    // What ellipse() would draw for each marker, left for later.
    const int rand = zeichenZustand.stiftBreite + 2;
    markerRest->bild = ellipsenBild(QSize(2 * radius + 1, 2 * radius + 1), rand, flaeche().devicePixelRatioF());
    markerRest->gezeichnet = 0;
    const QPoint versatz(radius + rand, radius + rand);
    for (const QPoint& p : folge)
      if (sichtbar(p) &&
          !ausserhalb(p.x() - radius, p.y() - radius, p.x() + radius, p.y() + radius, zeichenZustand.stiftBreite + 1))
        markerRest->lagen.push_back(p - versatz);
    zeichenZustand.pinselVoll = false;
    return;
  }
  for (const QPoint& p : folge)
    if (sichtbar(p)) ellipse(p.x() - radius, p.y() - radius, p.x() + radius, p.y() + radius);
  zeichenZustand.pinselVoll = false;
}

// The painter as a smoothed drawing has it for fills (malerEinrichten, then
// flaechig): the same transformation, so the same pixels.
bool markerRestZeichnen(QPaintDevice& geraet, tMarkerRest& rest, int ms) {
  if (rest.fertig()) return true;
  QPainter maler(&geraet);
  maler.setRenderHint(QPainter::Antialiasing, true);
  maler.setRenderHint(QPainter::TextAntialiasing, true);
  maler.translate(halbesPixel, halbesPixel);
  maler.translate(-halbesPixel, -halbesPixel);
  QElapsedTimer uhr;
  uhr.start();
  do {
    const std::size_t bis = std::min(rest.lagen.size(), rest.gezeichnet + 1024);
    for (; rest.gezeichnet < bis; ++rest.gezeichnet) maler.drawImage(rest.lagen[rest.gezeichnet], rest.bild);
  } while (!rest.fertig() && uhr.elapsed() < ms);
  return rest.fertig();
}

void bildInsClipboard(const QImage& quelle, int x, int y, int breite, int hoehe) {
  const QImage bild = quelle.copy(x, y, breite, hoehe);
  QGuiApplication::clipboard()->setImage(bild);
}

}  // namespace nodalis
