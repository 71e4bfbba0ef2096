// The data grid at bulk sizes: filling n rows cell by cell, one click of the
// add-rows button on a grid of n rows, and the table reader over n rows.

#include "uInterpolTabelleGUI.h"
#include "uMatrixToolsGUI.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <memory>

using namespace nodalis;

namespace {

// A fresh table window with n data rows, numbered, cells empty.
std::unique_ptr<TFormDatenTabelle> fenster(int n) {
  rechenZustandZuruecksetzen();
  dezimalTrenner = ',';
  auto form = std::make_unique<TFormDatenTabelle>();
  TStringGitter& gitter = *form->strGrdTabelle();
  gitter.setzeZeilenAnzahl(n + 1);
  zeilenNummern(gitter, 0, 1);
  return form;
}

void fuellen(TStringGitter& gitter, int n) {
  for (int zeile = 1; zeile <= n; ++zeile) {
    gitter.setzeZelle(1, zeile, QString::number(zeile * 0.5));
    gitter.setzeZelle(2, zeile, QString::number(zeile * 0.25 - 7));
  }
}

void BM_GitterFuellen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = fenster(n);
    state.ResumeTiming();
    fuellen(*form->strGrdTabelle(), n);
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GitterFuellen)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One click of "3 Zeilen hinzufügen": three rows more, then the numbering.
void BM_ZeilenNummern(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto form = fenster(n);
  TStringGitter& gitter = *form->strGrdTabelle();
  for (auto _ : state) {
    gitter.setzeZeilenAnzahl(gitter.zeilenAnzahl() + 3);
    zeilenNummern(gitter, 0, 1);
  }
}
BENCHMARK(BM_ZeilenNummern)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TabelleLesen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto form = fenster(n);
  fuellen(*form->strGrdTabelle(), n);
  for (auto _ : state) tabelleLesen(*form->strGrdTabelle());
  state.counters["punkte"] = anzPunkte;
}
BENCHMARK(BM_TabelleLesen)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
