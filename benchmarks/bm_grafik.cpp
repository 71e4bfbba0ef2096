// Full redraws of the graph (zeichneGrafik) on a 513 × 513 surface: the
// start values, a 10,000-piece spline, a 500-point Newton curve, inputs
// that would make the tick, raster and column walks endless or very long,
// the redraws after wheel, drag and key gestures, and the redraw of the
// picture at the size shown when the graph window is resized.

#include "uAnsicht.h"
#include "uBerechnung.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTools.h"
#include "uKoSysTools.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QSvgGenerator>

#include <cmath>
#include <limits>

using namespace nodalis;

namespace {

QImage& flaeche() {
  static QImage bild(513, 513, QImage::Format_RGB32);
  return bild;
}

void anfangen() {
  rechenZustandZuruecksetzen();
  grafZustandZuruecksetzen();
  farbTabelleFuellen();
  dezimalTrenner = ',';
  setzeZeichenFlaeche(&flaeche());
}

// n points of sin across [von, bis].
void sinusPunkte(int n, double von, double bis, tDaten& x, tDaten& y) {
  x.resize(static_cast<std::size_t>(n));
  y.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(i)] = von + (bis - von) * i / (n - 1);
    y[static_cast<std::size_t>(i)] = 5 * std::sin(x[static_cast<std::size_t>(i)]);
  }
}

void splineSetzen(int n, double von, double bis) {
  tDaten x, y;
  sinusPunkte(n, von, bis, x, y);
  punkteSetzen(x, y);
  koeffSpline = kubSplineKoeff(datX, datY);
  splineBerechnet();
  interpolModell = 1;
}

// Chebyshev nodes keep the divided differences of 500 points finite.
void newtonSetzen(int n) {
  tDaten x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = std::cos(M_PI * (2 * i + 1) / (2.0 * n));
    x[static_cast<std::size_t>(i)] = 7.5 * t;
    y[static_cast<std::size_t>(i)] = 5 * std::sin(x[static_cast<std::size_t>(i)]);
  }
  punkteSetzen(x, y);
  koeffNewton = newtonKoeff(datX, datY);
  newtonBerechnet();
  interpolModell = 0;
}

void zeichnen(benchmark::State& state) {
  for (auto _ : state) {
    zeichneGrafik();
    benchmark::DoNotOptimize(flaeche().constBits());
  }
}

void BM_GrafikStartwerte(benchmark::State& state) {
  anfangen();
  zeichnen(state);
}
BENCHMARK(BM_GrafikStartwerte)->Unit(benchmark::kMillisecond);

void BM_GrafikSpline10000(benchmark::State& state) {
  anfangen();
  splineSetzen(10001, -7.5, 7.5);
  zeichnen(state);
}
BENCHMARK(BM_GrafikSpline10000)->Unit(benchmark::kMillisecond);

void BM_GrafikSpline100000(benchmark::State& state) {
  anfangen();
  splineSetzen(100001, -7.5, 7.5);
  zeichnen(state);
}
BENCHMARK(BM_GrafikSpline100000)->Unit(benchmark::kMillisecond);

void BM_GrafikNewton500(benchmark::State& state) {
  anfangen();
  newtonSetzen(500);
  zeichnen(state);
}
BENCHMARK(BM_GrafikNewton500)->Unit(benchmark::kMillisecond);

// Worst cases, each with the 500-point Newton curve or the 10,000-piece spline.
enum tFall {
  abstand1Em300,
  abstandDicht,   // ticks one pixel apart, each with its label
  bereich1E300,
  fernerBereich,  // the walks start a million spacings before the surface
  bereichUeberlauf,
  splineHineingezoomt,
  punkteUnendlich,
};

void BM_GrafikGrenzfall(benchmark::State& state) {
  anfangen();
  const auto fall = static_cast<tFall>(state.range(0));
  if (fall == splineHineingezoomt || fall == punkteUnendlich)
    splineSetzen(10001, -7.5, 7.5);
  else
    newtonSetzen(500);
  switch (fall) {
    case abstand1Em300: xSk = ySk = 1e-300; break;
    case abstandDicht: xSk = ySk = 1.0 / 32; raster = 1; break;
    case bereich1E300: xa = ya = -1e300; xe = ye = 1e300; break;
    case fernerBereich: xa = 1e6; xe = 1e6 + 16; ya = -1e6 - 16; ye = -1e6; break;
    case bereichUeberlauf: xa = -1e308; xe = 1e308; break;
    case splineHineingezoomt: xa = -1e-3; xe = 1e-3; ya = -1e-2; ye = 1e-2; xSk = ySk = 1e-4; break;
    case punkteUnendlich:
      datX[5] = datY[7] = std::numeric_limits<double>::infinity();
      datY[9] = std::numeric_limits<double>::quiet_NaN();
      break;
  }
  state.SetLabel(std::vector<const char*>{"Abstand 1E-300", "Ticks 1 Pixel", "Bereich 1E300",
                                          "ferner Bereich", "Bereichsbreite Inf",
                                          "Spline hineingezoomt", "Punkte Inf/Nan"}[fall]);
  zeichnen(state);
}
BENCHMARK(BM_GrafikGrenzfall)->DenseRange(abstand1Em300, punkteUnendlich)->Unit(benchmark::kMillisecond);

// A gesture and the redraw after it. Zooms alternate in and out, pans go
// back and forth, so that every iteration starts from the same kind of view.
enum tGeste {
  radNewton500,      // one notch about (128, 384)
  ziehenSpline,      // 37 pixels of drag across the 10,000-piece spline
  radTiefImSpline,   // 60 notches into the spline, then out again
  radShiftFern,      // x-only zoom a million spacings from the origin
  radNewtonScharf,   // one notch, with the second pass at ratio 2
  radVierScharf,     // the same with a 4-point Newton curve
  ziehenSplineScharf,  // the drag across the spline, with the second pass
};

void BM_GrafikGeste(benchmark::State& state) {
  anfangen();
  const auto geste = static_cast<tGeste>(state.range(0));
  if (geste == ziehenSpline || geste == radTiefImSpline || geste == ziehenSplineScharf)
    splineSetzen(10001, -7.5, 7.5);
  else
    newtonSetzen(geste == radVierScharf ? 4 : 500);
  if (geste == radShiftFern) {
    xa = 1e6;
    xe = 1e6 + 16;
  }
  QImage scharf(1026, 1026, QImage::Format_RGB32);
  scharf.setDevicePixelRatio(2);
  const double wx = xWert(128), wy = yWert(384);
  long schritt = 0;
  for (auto _ : state) {
    const tAnsicht a = aktuelleAnsicht();
    switch (geste) {
      case radNewton500:
      case radNewtonScharf:
      case radVierScharf:
        ansichtSetzen(ansichtZoomen(a, schritt % 2 ? zoomFaktor : 1 / zoomFaktor, wx, wy, tZoomAchsen::beide));
        break;
      case ziehenSpline:
      case ziehenSplineScharf: {
        const double d = pixelZuWelt(schritt % 2 ? -37 : 37, a.xa, a.xe, 513);
        ansichtSetzen(ansichtVerschieben(a, d, d / 2));
        break;
      }
      case radTiefImSpline:
        ansichtSetzen(ansichtZoomen(a, schritt % 120 < 60 ? 1 / zoomFaktor : zoomFaktor, 0.1, 0.5,
                                    tZoomAchsen::beide));
        break;
      case radShiftFern:
        ansichtSetzen(ansichtZoomen(a, schritt % 2 ? zoomFaktor : 1 / zoomFaktor, 1e6 + 3, 0, tZoomAchsen::nurX));
        break;
    }
    ++schritt;
    zeichneGrafik();
    if (geste == radNewtonScharf || geste == radVierScharf || geste == ziehenSplineScharf)
      aufAndererFlaeche(scharf, true, grafikZeichnen);
    benchmark::DoNotOptimize(flaeche().constBits());
  }
  state.SetLabel(std::vector<const char*>{"Rad Newton 500", "Ziehen Spline 10000", "Rad tief in Spline 10000",
                                          "Shift-Rad ferner Bereich", "Rad Newton 500 scharf x2", "Rad Newton 4 scharf x2",
                                          "Ziehen Spline 10000 scharf x2"}[geste]);
}
BENCHMARK(BM_GrafikGeste)->DenseRange(radNewton500, ziehenSplineScharf)->Unit(benchmark::kMillisecond);

// After a compute command on n oscillating points (x = i, y = sin(i/10),
// a natural spline, the view the command sets): one wheel notch about a
// point, one drag step of 37 pixels, or Home, each with its redraw. Notches
// alternate in and out, drags back and forth, so that every redraw starts
// from the same kind of view; Home starts from a view one notch in, whose
// redraw is not timed.
enum tSchwingGeste { schwingRad, schwingZiehen, schwingPos1, schwingRadScharf };

// The state after a compute command on n points x = i, y = sin(i/10): a
// natural spline and the view the command sets.
void schwingendeSpline(int n) {
  tDaten x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(i)] = i;
    y[static_cast<std::size_t>(i)] = std::sin(i / 10.0);
  }
  punkteSetzen(x, y);
  koeffSpline = kubSplineKoeff(datX, datY);
  splineBerechnet();
  interpolModell = 1;
  const tGrafikBereiche b = grafikBereicheRechnen(datX, datY, static_cast<std::size_t>(n));
  ansichtSetzen(tAnsicht{b.x.anfang, b.x.ende, b.y.anfang, b.y.ende, b.x.abstand, b.y.abstand});
}

void BM_GrafikSchwingend(benchmark::State& state) {
  anfangen();
  const int n = static_cast<int>(state.range(0));
  const auto geste = static_cast<tSchwingGeste>(state.range(1));
  schwingendeSpline(n);
  berechneteAnsicht = aktuelleAnsicht();
  zeichneGrafik();
  QImage scharf(1026, 1026, QImage::Format_RGB32);
  scharf.setDevicePixelRatio(2);
  const double wx = xWert(200), wy = yWert(300);
  long schritt = 0;
  for (auto _ : state) {
    const tAnsicht a = aktuelleAnsicht();
    switch (geste) {
      case schwingRad:
      case schwingRadScharf:
        ansichtSetzen(ansichtZoomen(a, schritt % 2 ? zoomFaktor : 1 / zoomFaktor, wx, wy, tZoomAchsen::beide));
        break;
      case schwingZiehen: {
        const double d = pixelZuWelt(schritt % 2 ? -37 : 37, a.xa, a.xe, 513);
        ansichtSetzen(ansichtVerschieben(a, d, d / 2));
        break;
      }
      case schwingPos1:
        state.PauseTiming();
        ansichtSetzen(ansichtZoomen(a, 1 / zoomFaktor, wx, wy, tZoomAchsen::beide));
        zeichneGrafik();
        state.ResumeTiming();
        ansichtSetzen(berechneteAnsicht);
        break;
    }
    ++schritt;
    zeichneGrafik();
    if (geste == schwingRadScharf) aufAndererFlaeche(scharf, true, grafikZeichnen);
    benchmark::DoNotOptimize(flaeche().constBits());
  }
  state.SetLabel(std::vector<const char*>{"Rad", "Ziehen", "Pos1", "Rad scharf x2"}[geste]);
}
BENCHMARK(BM_GrafikSchwingend)
    ->ArgsProduct({{100000, 1000000}, {schwingRad, schwingZiehen, schwingPos1, schwingRadScharf}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The drawing as SVG into memory, as "Grafik speichern …" writes it.
void BM_GrafikSvg(benchmark::State& state) {
  anfangen();
  if (state.range(0) == 0)
    newtonSetzen(500);
  else
    splineSetzen(state.range(0) == 1 ? 10001 : 100001, -7.5, 7.5);
  for (auto _ : state) {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&puffer);
    svg.setSize(QSize(513, 513));
    aufAndererFlaeche(svg, false, grafikZeichnen);
    benchmark::DoNotOptimize(puffer.data().size());
    state.counters["Bytes"] = static_cast<double>(puffer.data().size());
  }
  state.SetLabel(std::vector<const char*>{"Newton 500", "Spline 10000", "Spline 100000"}[state.range(0)]);
}
BENCHMARK(BM_GrafikSvg)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Resizing the graph window: its picture is drawn again at the size shown,
// alternately 1026 and 931 pixels a side (as a window dragged larger), in
// the real window on the offscreen screen, all of it (also what is drawn in
// later turns). The last case draws what a
// maximised window on a screen with two device pixels per pixel shows
// (940 logical pixels a side, 1880 device pixels).
enum tGroesse { fensterNewton500, fensterSpline10000, fensterSpline100000, maximiertScharfSpline100000 };

// The graph window, shown on the offscreen screen, drawing onto its own
// picture (made once for all cases that use it).
TFormKoSys* grafikFenster() {
  static TFormKoSys* fenster = nullptr;
  if (!fenster) {
    fenster = new TFormKoSys();
    fenster->show();
    QApplication::processEvents();
  }
  FormKoSys = fenster;
  setzeZeichenFlaeche(&fenster->Image1()->bild(), [fenster = fenster] { fenster->Image1()->bildGeaendert(); });
  scharfeAnzeigeSetzen(fenster->Image1());
  return fenster;
}

void BM_GrafikGroesse(benchmark::State& state) {
  const auto fall = static_cast<tGroesse>(state.range(0));
  anfangen();
  TFormKoSys* fenster = grafikFenster();
  if (fall == fensterNewton500)
    newtonSetzen(500);
  else
    splineSetzen(fall == fensterSpline10000 ? 10001 : 100001, -7.5, 7.5);
  fenster->resize(518, 573);
  zeichneGrafik();
  QImage maximiert(1880, 1880, QImage::Format_RGB32);
  maximiert.setDevicePixelRatio(1880.0 / 513);
  long schritt = 0;
  for (auto _ : state) {
    if (fall == maximiertScharfSpline100000) {
      maximiert.fill(Qt::white);
      aufAndererFlaeche(maximiert, true, grafikZeichnen);
    } else {
      const int seite = schritt++ % 2 ? 931 : 1026;
      fenster->resize(seite + 5, seite + 60);
      // with many points the sharp picture is drawn in later turns
      while (fenster->Image1()->scharfHatRest()) QApplication::processEvents();
    }
    benchmark::DoNotOptimize(fenster->Image1()->scharfesBild().constBits());
  }
  state.SetLabel(std::vector<const char*>{"Fenster Newton 500", "Fenster Spline 10000", "Fenster Spline 100000",
                                          "maximiert scharf x2, Spline 100000"}[fall]);
  fenster->resize(518, 573);
  setzeZeichenFlaeche(&flaeche());
  scharfeAnzeigeSetzen(nullptr);
}
BENCHMARK(BM_GrafikGroesse)->DenseRange(fensterNewton500, maximiertScharfSpline100000)->Unit(benchmark::kMillisecond);

// Wheel notches in the real graph window shown at 1026 pixels a side (twice
// the bitmap) after a spline through n oscillating points: the redraw of the
// notch (bitmap and sharp picture without the markers it leaves for later)
// and the longest piece of those markers drawn in a later turn; each is a
// stop of the event loop.
void BM_GrafikFensterRad(benchmark::State& state) {
  anfangen();
  const int n = static_cast<int>(state.range(0));
  TFormKoSys* fenster = grafikFenster();
  schwingendeSpline(n);
  fenster->resize(1031, 1086);
  QApplication::processEvents();
  zeichneGrafik();
  const double wx = xWert(200), wy = yWert(300);
  double notch = 0, stueck = 0;
  long schritt = 0;
  for (auto _ : state) {
    const tAnsicht a = aktuelleAnsicht();
    ansichtSetzen(ansichtZoomen(a, schritt++ % 2 ? zoomFaktor : 1 / zoomFaktor, wx, wy, tZoomAchsen::beide));
    QElapsedTimer uhr;
    uhr.start();
    zeichneGrafik();
    notch = std::max(notch, static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    while (fenster->Image1()->scharfHatRest()) {
      uhr.start();
      QApplication::processEvents();
      stueck = std::max(stueck, static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    }
    benchmark::DoNotOptimize(fenster->Image1()->scharfesBild().constBits());
  }
  state.counters["Rad_ms"] = notch;
  state.counters["Stueck_ms"] = stueck;
  fenster->resize(518, 573);
  QApplication::processEvents();
  setzeZeichenFlaeche(&flaeche());
  scharfeAnzeigeSetzen(nullptr);
}
BENCHMARK(BM_GrafikFensterRad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
