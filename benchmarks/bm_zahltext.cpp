// Number text: zahlText beside std::to_chars writing the same decimals
// (std::chars_format::fixed with the precision), in one run. The ratio of
// the two times per number is the figure to watch.

#include "uDatenFormatierung.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace nodalis;

namespace {

// 4096 values, signs mixed, magnitudes log-uniform in [1E-6, 1E6): the range
// of coefficients and data in the reports. Fixed seed.
const std::vector<double>& werte() {
  static const std::vector<double> liste = [] {
    std::mt19937_64 zufall(20261217);
    std::uniform_real_distribution<double> exponent(-6.0, 6.0), vorzeichen(-1.0, 1.0);
    std::vector<double> w(4096);
    for (double& v : w) v = std::copysign(std::pow(10.0, exponent(zufall)), vorzeichen(zufall));
    return w;
  }();
  return liste;
}

void BM_zahlText(benchmark::State& state) {
  const int stellen = static_cast<int>(state.range(0));
  const auto& liste = werte();
  std::size_t k = 0;
  for (auto _ : state) {
    std::string text = zahlText(liste[k], stellen);
    benchmark::DoNotOptimize(text.data());
    k = (k + 1) & (liste.size() - 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_zahlText)->Arg(0)->Arg(5)->Arg(15);

void BM_toCharsFixed(benchmark::State& state) {
  const int stellen = static_cast<int>(state.range(0));
  const auto& liste = werte();
  std::size_t k = 0;
  char puffer[400];
  for (auto _ : state) {
    const auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, liste[k], std::chars_format::fixed, stellen);
    benchmark::DoNotOptimize(ergebnis.ptr);
    benchmark::ClobberMemory();
    k = (k + 1) & (liste.size() - 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_toCharsFixed)->Arg(0)->Arg(5)->Arg(15);

// The same, with the text handed out as a std::string as zahlText does.
void BM_toCharsFixedString(benchmark::State& state) {
  const int stellen = static_cast<int>(state.range(0));
  const auto& liste = werte();
  std::size_t k = 0;
  char puffer[400];
  for (auto _ : state) {
    const auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, liste[k], std::chars_format::fixed, stellen);
    std::string text(puffer, ergebnis.ptr);
    benchmark::DoNotOptimize(text.data());
    k = (k + 1) & (liste.size() - 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_toCharsFixedString)->Arg(0)->Arg(5)->Arg(15);

}  // namespace
