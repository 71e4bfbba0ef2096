// The compute click through the real main window, as the user feels it: the
// time until the report is in the memo and the longest stretch in which the
// event loop dispatched nothing (a heartbeat timer every 5 ms keeps the gaps).

#include "uAnwendung.h"
#include "uInterpolGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uStringGitter.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

using namespace nodalis;

namespace {

void fensterBereit() {
  if (Form1 != nullptr) return;
  fensterErzeugen();
  Form1->show();  // a memo that is not shown lays out nothing
}

// n smooth points x = i, y = sin(i/10) into the table (rows 1 … n).
void tabelleFuellen(int n) {
  TStringGitter* g = FormDatenTabelle->strGrdTabelle();
  g->setzeZeilenAnzahl(n + 1);
  for (int i = 0; i < n; ++i) {
    g->setzeZelle(1, i + 1, QString::number(i));
    g->setzeZelle(2, i + 1, QString::number(std::sin(i / 10.0), 'g', 17));
  }
}

template <typename T>
T* kind(const char* name) {
  return Form1->findChild<T*>(QString::fromLatin1(name));
}

bool berechnungFertig() { return !Form1->berechnungLaeuft(); }

// Clicks the compute button inside the event loop and runs the loop until the
// command has ended; message boxes are answered. Returns the longest gap in ms.
double klickMessen() {
  QElapsedTimer uhr;
  qint64 letzter = 0, groessteLuecke = 0;
  QTimer herzschlag;
  herzschlag.setInterval(5);
  QObject::connect(&herzschlag, &QTimer::timeout, [&] {
    const qint64 jetzt = uhr.elapsed();
    groessteLuecke = std::max(groessteLuecke, jetzt - letzter);
    letzter = jetzt;
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
  });
  QEventLoop schleife;
  bool geklickt = false;
  QTimer pruefer;
  pruefer.setInterval(5);
  // The loop runs a few beats past the end, so that the memo's first paint
  // (posted when the text is in) is part of what is measured.
  int fertigeTakte = 0;
  QObject::connect(&pruefer, &QTimer::timeout, [&] {
    if (geklickt && berechnungFertig() && QApplication::activeModalWidget() == nullptr) {
      if (++fertigeTakte >= 3) schleife.quit();
    } else {
      fertigeTakte = 0;
    }
  });
  uhr.start();
  herzschlag.start();
  pruefer.start();
  QTimer::singleShot(0, [&] {
    kind<QToolButton>("spBtnBerechne")->click();
    geklickt = true;
  });
  schleife.exec();
  const qint64 jetzt = uhr.elapsed();
  return static_cast<double>(std::max(groessteLuecke, jetzt - letzter));
}

void berechnungMessen(benchmark::State& state, int modell, bool matrix) {
  fensterBereit();
  const int n = static_cast<int>(state.range(0));
  tabelleFuellen(n);
  kind<QRadioButton>(modell == 0 ? "rdGrpInterpolationsmodellItem0" : "rdGrpInterpolationsmodellItem1")->setChecked(true);
  kind<QCheckBox>("chkZeigeMatrix")->setChecked(matrix);
  double groessteLuecke = 0, zeichnen = 0;
  for (auto _ : state) {
    groessteLuecke = std::max(groessteLuecke, klickMessen());
    state.PauseTiming();
    // What every scroll step or expose costs afterwards: one paint of the memo.
    auto* memo = kind<QPlainTextEdit>("MemoErgebnisse");
    QElapsedTimer uhr;
    uhr.start();
    memo->viewport()->repaint();
    zeichnen = std::max(zeichnen, static_cast<double>(uhr.elapsed()));
    memo->clear();
    state.ResumeTiming();
  }
  state.counters["Blockade_ms"] = groessteLuecke;
  state.counters["Zeichnen_ms"] = zeichnen;
}

void BM_klickNewton(benchmark::State& state) { berechnungMessen(state, 0, false); }
void BM_klickSpline(benchmark::State& state) { berechnungMessen(state, 1, false); }
void BM_klickSplineMatrix(benchmark::State& state) { berechnungMessen(state, 1, true); }

BENCHMARK(BM_klickNewton)->Arg(1000)->Arg(3500)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_klickSpline)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_klickSplineMatrix)->Arg(252)->Arg(1000)->Arg(2002)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
