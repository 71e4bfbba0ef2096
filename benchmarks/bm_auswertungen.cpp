// The evaluation blocks: the text alone per kind and size, and the menu
// command on the real main window (text plus memo) where it runs at once on
// the event loop, so that the time it blocks the loop can be read off.

#include "uAuswertungen.h"
#include "uAuswertungenGUI.h"
#include "uInterpolGUI.h"
#include "uInterpolTools.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"

#include <QAction>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace nodalis;

namespace {

// Nodes 0 … n-1; y = sin(x/7) for splines, 1 for Newton (its coefficients
// stay finite at any n).
tModellStand stand(int modell, std::size_t n) {
  tModellStand s;
  s.modell = modell;
  for (std::size_t i = 0; i < n; ++i) {
    s.x.push_back(static_cast<double>(i));
    s.y.push_back(modell == 0 ? 1.0 : std::sin(static_cast<double>(i) / 7));
  }
  if (modell == 0)
    s.newton = newtonKoeff(s.x, s.y);
  else
    s.spline = kubSplineKoeff(s.x, s.y);
  return s;
}

// Arguments: kind (0 table, 1 node check, 2 condition, 3 derivatives and
// integral), model, points.
void BM_auswertungText(benchmark::State& state) {
  const auto art = static_cast<tAuswertung>(state.range(0));
  const tModellStand s = stand(static_cast<int>(state.range(1)), static_cast<std::size_t>(state.range(2)));
  std::size_t zeichen = 0;
  for (auto _ : state) {
    std::string text = auswertungText(art, s, "0,5");
    zeichen = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["Zeichen"] = static_cast<double>(zeichen);
  state.counters["Aufwand"] = auswertungAufwand(art, s);
}
BENCHMARK(BM_auswertungText)
    ->Args({0, 0, 10000})
    ->Args({1, 0, 1000})
    ->Args({1, 1, 100000})
    ->Args({2, 0, 11})
    ->Args({2, 0, 99})
    ->Args({2, 0, 1000})
    ->Args({3, 0, 1000})
    ->Args({3, 1, 100000})
    ->Unit(benchmark::kMillisecond);

// The command through its QAction on a fresh main window, for sizes below
// the limit of auswertungSofortGrenze: this is how long the window is busy.
void BM_auswertungMenue(benchmark::State& state) {
  const auto art = static_cast<tAuswertung>(state.range(0));
  const int modell = static_cast<int>(state.range(1));
  tModellStand s = stand(modell, static_cast<std::size_t>(state.range(2)));
  static const char* namen[] = {"aktDividierteDifferenzen", "aktKnotenprobe", "aktKondition",
                                "aktAbleitungenIntegral"};
  rechenZustandZuruecksetzen();
  nachkommaStellen = 15;
  punkteSetzen(s.x, s.y);
  interpolModell = modell;
  datenVorhanden = true;
  koeffNewton = s.newton;
  koeffSpline = s.spline;
  modell == 0 ? newtonBerechnet() : splineBerechnet();
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm1>();
    auto* aktion = form->findChild<QAction*>(QString::fromLatin1(namen[state.range(0)]));
    state.ResumeTiming();
    aktion->trigger();
    state.PauseTiming();
    if (form->findChild<tAuswertungenSteuerung*>()->laeuft()) state.SkipWithError("lief im Hintergrund");
    form.reset();
    state.ResumeTiming();
  }
  state.counters["Aufwand"] = auswertungAufwand(art, s);
}
BENCHMARK(BM_auswertungMenue)
    ->Args({0, 0, 10000})
    ->Args({1, 0, 1400})
    ->Args({1, 1, 99999})
    ->Args({2, 0, 99})
    ->Args({3, 0, 1100})
    ->Args({3, 1, 99999})
    ->Unit(benchmark::kMillisecond);

// The number text behind the table: 5050 numbers at 15 decimals.
void BM_dividierteDifferenzen(benchmark::State& state) {
  const tModellStand s = stand(0, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto spalten = dividierteDifferenzen(s.x, s.y, s.x.size());
    benchmark::DoNotOptimize(spalten.data());
  }
}
BENCHMARK(BM_dividierteDifferenzen)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
