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
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

#include <malloc.h>
#include <sys/resource.h>

using namespace nodalis;

namespace {

void fensterBereit() {
  if (Form1 != nullptr) return;
  fensterErzeugen();
  Form1->show();  // a memo that is not shown lays out nothing
}

// n smooth points x = anfang + schritt · i, y = sin(i/10) into the table
// (rows 1 … n).
void tabelleFuellen(int n, double anfang = 0, double schritt = 1) {
  TStringGitter* g = FormDatenTabelle->strGrdTabelle();
  g->setzeZeilenAnzahl(n + 1);
  for (int i = 0; i < n; ++i) {
    g->setzeZelle(1, i + 1, QString::number(anfang + schritt * i, 'g', 17));
    g->setzeZelle(2, i + 1, QString::number(std::sin(i / 10.0), 'g', 17));
  }
}

// A value from /proc/self/status in MB ("VmRSS:", "VmHWM:").
double speicherMb(const char* feld) {
  std::ifstream status("/proc/self/status");
  std::string wort;
  while (status >> wort)
    if (wort == feld) {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
  return 0;
}

// Memory freed by earlier cases goes back to the system, and the peak
// starts again from what the process holds now.
void spitzeZuruecksetzen() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// CPU time of the whole process (all threads) in ms.
double prozessCpuMs() {
  rusage nutzung{};
  getrusage(RUSAGE_SELF, &nutzung);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(nutzung.ru_utime) + ms(nutzung.ru_stime);
}

// CPU time of the calling thread in ns: its part of a gap between two
// heartbeats is the event loop's own work; the rest of the gap is time the
// thread waited for a processor (on a machine shared with other work).
qint64 fadenCpuNs() {
  timespec zeit{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &zeit);
  return static_cast<qint64>(zeit.tv_sec) * 1000000000 + zeit.tv_nsec;
}

template <typename T>
T* kind(const char* name) {
  return Form1->findChild<T*>(QString::fromLatin1(name));
}

bool berechnungFertig() { return !Form1->berechnungLaeuft(); }

struct tLuecke {
  double wand = 0;  // ms of wall time
  double cpu = 0;   // ms of the event loop's own CPU time
};

// Runs starten inside the event loop and runs the loop until fertig() holds
// and no modal window is open; message boxes are answered. Returns the
// longest gap.
tLuecke messen(const std::function<void()>& starten, const std::function<bool()>& fertig) {
  QElapsedTimer uhr;
  qint64 letzter = 0, groessteLuecke = 0;
  qint64 letzterCpu = fadenCpuNs(), groessteCpu = 0;
  QTimer herzschlag;
  herzschlag.setInterval(5);
  QObject::connect(&herzschlag, &QTimer::timeout, [&] {
    const qint64 jetzt = uhr.elapsed(), jetztCpu = fadenCpuNs();
    groessteLuecke = std::max(groessteLuecke, jetzt - letzter);
    groessteCpu = std::max(groessteCpu, jetztCpu - letzterCpu);
    letzter = jetzt;
    letzterCpu = jetztCpu;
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
    if (geklickt && fertig() && QApplication::activeModalWidget() == nullptr) {
      if (++fertigeTakte >= 3) schleife.quit();
    } else {
      fertigeTakte = 0;
    }
  });
  uhr.start();
  herzschlag.start();
  pruefer.start();
  QTimer::singleShot(0, [&] {
    starten();
    geklickt = true;
  });
  schleife.exec();
  const qint64 jetzt = uhr.elapsed();
  return {static_cast<double>(std::max(groessteLuecke, jetzt - letzter)),
          static_cast<double>(std::max(groessteCpu, fadenCpuNs() - letzterCpu)) / 1e6};
}

// Clicks the compute button and measures until the command has ended.
tLuecke klickMessen() {
  return messen([] { kind<QToolButton>("spBtnBerechne")->click(); }, berechnungFertig);
}

void berechnungMessen(benchmark::State& state, int modell, bool matrix, double anfang = 0, double schritt = 1) {
  fensterBereit();
  const int n = static_cast<int>(state.range(0));
  tabelleFuellen(n, anfang, schritt);
  kind<QRadioButton>(modell == 0 ? "rdGrpInterpolationsmodellItem0" : "rdGrpInterpolationsmodellItem1")->setChecked(true);
  kind<QCheckBox>("chkZeigeMatrix")->setChecked(matrix);
  double groessteLuecke = 0, groessteCpu = 0, zeichnen = 0, rollen = 0, breite = 0, spitze = 0, danach = 0,
         vorher = 0, prozessCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    spitzeZuruecksetzen();
    vorher = speicherMb("VmRSS:");
    state.ResumeTiming();
    const double cpuVorher = prozessCpuMs();
    const tLuecke luecke = klickMessen();
    prozessCpu = std::max(prozessCpu, prozessCpuMs() - cpuVorher);
    groessteLuecke = std::max(groessteLuecke, luecke.wand);
    groessteCpu = std::max(groessteCpu, luecke.cpu);
    state.PauseTiming();
    spitze = std::max(spitze, speicherMb("VmHWM:"));
    danach = speicherMb("VmRSS:");
    // What every scroll step or expose costs afterwards: one paint of the
    // memo; a jump into the middle of the report with its paint; a change
    // of the memo's width (the memo lays its text out anew) with its paint.
    auto* memo = kind<QPlainTextEdit>("MemoErgebnisse");
    QElapsedTimer uhr;
    uhr.start();
    memo->viewport()->repaint();
    zeichnen = std::max(zeichnen, static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    uhr.start();
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum() / 2);
    memo->viewport()->repaint();
    rollen = std::max(rollen, static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    uhr.start();
    memo->resize(memo->width() - 1, memo->height());
    QCoreApplication::processEvents();
    memo->viewport()->repaint();
    breite = std::max(breite, static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    memo->resize(memo->width() + 1, memo->height());
    memo->clear();
    state.ResumeTiming();
  }
  state.counters["Blockade_ms"] = groessteLuecke;
  state.counters["Blockade_CPU_ms"] = groessteCpu;
  state.counters["Prozess_CPU_ms"] = prozessCpu;
  state.counters["Zeichnen_ms"] = zeichnen;
  state.counters["Rollen_ms"] = rollen;
  state.counters["Breite_ms"] = breite;
  state.counters["RSS_vorher_MB"] = vorher;
  state.counters["Spitze_MB"] = spitze;
  state.counters["RSS_danach_MB"] = danach;
}

void BM_klickNewton(benchmark::State& state) { berechnungMessen(state, 0, false); }
void BM_klickSpline(benchmark::State& state) { berechnungMessen(state, 1, false); }
void BM_klickSplineMatrix(benchmark::State& state) { berechnungMessen(state, 1, true); }

// Newton on points that overflow: the divided differences of x = i/1000
// from order 238 on, the power form of x = 10^6 + i in its first pass.
void BM_klickNewtonUeberlauf(benchmark::State& state) {
  const bool tausendstel = state.range(1) == 1;
  berechnungMessen(state, 0, false, tausendstel ? 0 : 1e6, tausendstel ? 0.001 : 1);
  state.SetLabel(tausendstel ? "x = i/1000" : "x = 10^6 + i");
}

// "Bericht speichern …" of the report of an n-point spline, the file name
// given: the longest stop of the event loop from the click until the file
// is written.
void BM_BerichtSpeichernSperre(benchmark::State& state) {
  fensterBereit();
  const int n = static_cast<int>(state.range(0));
  tabelleFuellen(n);
  kind<QRadioButton>("rdGrpInterpolationsmodellItem1")->setChecked(true);
  kind<QCheckBox>("chkZeigeMatrix")->setChecked(false);
  kind<QPlainTextEdit>("MemoErgebnisse")->clear();
  klickMessen();
  QTemporaryDir ordner;
  const QString pfad = ordner.filePath(QStringLiteral("bericht.txt"));
  Form1->berichtDateiFragen = [&](const QString&) { return pfad; };
  double groessteLuecke = 0, groessteCpu = 0;
  for (auto _ : state) {
    const tLuecke luecke = messen([] { Form1->aktBerichtSpeichernExecute(); }, [&] { return QFileInfo::exists(pfad); });
    groessteLuecke = std::max(groessteLuecke, luecke.wand);
    groessteCpu = std::max(groessteCpu, luecke.cpu);
    state.PauseTiming();
    state.counters["Datei_MB"] = static_cast<double>(QFileInfo(pfad).size()) / (1024.0 * 1024.0);
    QFile::remove(pfad);
    state.ResumeTiming();
  }
  Form1->berichtDateiFragen = nullptr;
  kind<QPlainTextEdit>("MemoErgebnisse")->clear();
  state.counters["Blockade_ms"] = groessteLuecke;
  state.counters["Blockade_CPU_ms"] = groessteCpu;
}

BENCHMARK(BM_klickNewton)->Arg(1000)->Arg(3500)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_klickNewtonUeberlauf)->Args({100000, 0})->Args({100000, 1})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_klickSpline)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_klickSpline)->Name("BM_klickSpline1e6")->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BerichtSpeichernSperre)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_klickSplineMatrix)->Arg(252)->Arg(1000)->Arg(2002)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
