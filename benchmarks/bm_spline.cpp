// Spline and Newton set-up times, with GSL's natural cubic spline set-up on
// the same points as the yardstick, and the text of the spline report.

#include "uInterpolGUI.h"
#include "uInterpolTools.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_interp.h>

#include <sys/resource.h>

#include <memory>
#include <random>

using namespace nodalis;

namespace {

// Ascending nodes with gaps in [0.5, 1.5) and values in [-5, 5), fixed seed.
void punkte(std::size_t n, tDaten& x, tDaten& y) {
  std::mt19937 zufall(20190501);
  std::uniform_real_distribution<double> luecke(0.5, 1.5), wert(-5.0, 5.0);
  x.resize(n);
  y.resize(n);
  double stelle = 0;
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = stelle;
    y[i] = wert(zufall);
    stelle += luecke(zufall);
  }
}

double hoechsterSpeicherMB() {
  rusage nutzung{};
  getrusage(RUSAGE_SELF, &nutzung);
  return static_cast<double>(nutzung.ru_maxrss) / 1024.0;
}

void BM_kubSplineKoeff(benchmark::State& state) {
  tDaten x, y;
  punkte(static_cast<std::size_t>(state.range(0)), x, y);
  for (auto _ : state) {
    tMatrix koeff = kubSplineKoeff(x, y);
    benchmark::DoNotOptimize(koeff[0].data());
  }
  state.SetComplexityN(state.range(0));
  state.counters["maxRSS_MB"] = hoechsterSpeicherMB();
}
BENCHMARK(BM_kubSplineKoeff)
    ->RangeMultiplier(10)
    ->Range(100, 1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// GSL: gsl_interp_init with gsl_interp_cspline (natural ends); the
// allocation of the interpolation object stays outside the timing.
void BM_gslCspline(benchmark::State& state) {
  tDaten x, y;
  const auto n = static_cast<std::size_t>(state.range(0));
  punkte(n, x, y);
  std::unique_ptr<gsl_interp, decltype(&gsl_interp_free)> spline(
      gsl_interp_alloc(gsl_interp_cspline, n), &gsl_interp_free);
  for (auto _ : state) {
    const int status = gsl_interp_init(spline.get(), x.data(), y.data(), n);
    if (status != GSL_SUCCESS) state.SkipWithError("gsl_interp_init fehlgeschlagen");
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_gslCspline)
    ->RangeMultiplier(10)
    ->Range(100, 1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// O(n²). Quadratic data: the divided differences of order 3 and more are
// exactly 0, so neither overflow nor subnormal numbers distort the figures.
void BM_newtonKoeffUndPotenz(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  tDaten x(n), y(n);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = static_cast<double>(i);
    y[i] = 0.5 * x[i] * x[i] - 3 * x[i] + 1;
  }
  for (auto _ : state) {
    tKoeff c = newtonKoeff(x, y);
    tKoeff b = newtonPotenzKoeff(c, x);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_newtonKoeffUndPotenz)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNSquared);

// The texts of the spline report without the system: local form, power
// form and the expansion between them.
void BM_splineBerichtText(benchmark::State& state) {
  tDaten x, y;
  punkte(static_cast<std::size_t>(state.range(0)), x, y);
  const tMatrix koeff = kubSplineKoeff(x, y);
  std::size_t zeichen = 0;
  for (auto _ : state) {
    std::string text = splineText(koeff, x, false);
    text += splineText(splinePotenzKoeff(koeff, x), x, true);
    zeichen = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["Zeichen"] = static_cast<double>(zeichen);
}
BENCHMARK(BM_splineBerichtText)->Arg(10000)->Unit(benchmark::kMillisecond);

// The whole spline report into a fresh main window's memo.
void BM_splineAusgabe(benchmark::State& state) {
  tDaten x, y;
  punkte(static_cast<std::size_t>(state.range(0)), x, y);
  punkteSetzen(x, y);
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TForm1>();
    state.ResumeTiming();
    form->splineAusgabe();
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_splineAusgabe)->Arg(10000)->Unit(benchmark::kMillisecond);

// The system text, O(n²) characters, written only on request.
void BM_splineMatrixText(benchmark::State& state) {
  tDaten x, y;
  punkte(static_cast<std::size_t>(state.range(0)), x, y);
  kubSplineKoeff(x, y);
  std::size_t zeichen = 0;
  for (auto _ : state) {
    std::string text = splineMatrixText();
    zeichen = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["Zeichen"] = static_cast<double>(zeichen);
}
BENCHMARK(BM_splineMatrixText)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
