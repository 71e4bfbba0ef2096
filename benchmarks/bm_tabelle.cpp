// The data grid at bulk sizes: filling n rows cell by cell, one click of the
// add-rows button on a grid of n rows, the table reader over n rows, pasting
// n rows (reading and writing into the grid), the longest stop of the event
// loop while a paste runs, the five buttons, painting a scrolled grid, the
// resident memory with a million filled rows, do, undo and redo of steps of
// a million rows, and the resident memory over cycles of paste, copy and
// Delete of a million rows.

#include "uBlockLesen.h"
#include "uDatenFormatierung.h"
#include "uGitterAustausch.h"
#include "uInterpolTabelleGUI.h"
#include "uMatrixToolsGUI.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QString>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace nodalis;

namespace {

// A fresh table window with n data rows, numbered, cells empty.
std::unique_ptr<TFormDatenTabelle> fenster(int n) {
  rechenZustandZuruecksetzen();
  dezimalTrenner = ',';
  gruppenTrenner = std::string(1, '.');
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

// n rows as a spreadsheet copies them: a heading, decimal commas, tabs, CR LF.
QString einfuegeText(int n) {
  QString text = QStringLiteral("x\ty\r\n");
  for (int i = 1; i <= n; ++i)
    text += QString::number(i * 0.5).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('\t') +
            QString::number(i * 0.25 - 7).replace(QLatin1Char('.'), QLatin1Char(',')) +
            QStringLiteral("\r\n");
  return text;
}

// Resident memory of the process in MB (Linux).
double rssMb() {
  std::ifstream status("/proc/self/status");
  std::string wort;
  while (status >> wort)
    if (wort == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
  return 0;
}

// CPU time of this thread in ms: on a machine that other processes keep
// busy, the wall time of a step is longer than the step itself.
double cpuMs() {
  timespec zeit{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &zeit);
  return static_cast<double>(zeit.tv_sec) * 1e3 + static_cast<double>(zeit.tv_nsec) / 1e6;
}

// Answers every message box, as a user would, so that the event loop goes on.
struct tMeldungsAntwort {
  QTimer zeitgeber;
  tMeldungsAntwort() {
    zeitgeber.setInterval(5);
    QObject::connect(&zeitgeber, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
    });
    zeitgeber.start();
  }
};

void BM_GitterFuellen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = fenster(n);
    state.ResumeTiming();
    fuellen(*form->strGrdTabelle(), n);
    state.PauseTiming();
    if (n == 1000000) state.counters["rss_mb"] = rssMb();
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

// The copy of the cells the compute command takes on the event loop before
// it reads them in its worker (17-digit y texts, as typed or pasted data).
void BM_ZellenKopieren(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto form = fenster(n);
  TStringGitter& gitter = *form->strGrdTabelle();
  for (int zeile = 1; zeile <= n; ++zeile) {
    gitter.setzeZelle(1, zeile, QString::number(zeile - 1));
    gitter.setzeZelle(2, zeile, QString::number(std::sin((zeile - 1) / 10.0), 'g', 17));
  }
  for (auto _ : state) {
    auto kopie = std::make_unique<tZellSpeicher>(gitter.speicher());
    benchmark::DoNotOptimize(kopie.get());
    state.PauseTiming();
    kopie.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZellenKopieren)->Arg(100000)->Unit(benchmark::kMillisecond);

// A paste of n rows from text to grid: reading the block and writing it in.
void BM_Einfuegen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = einfuegeText(n).toStdString();
  for (auto _ : state) {
    state.PauseTiming();
    auto form = fenster(15);
    state.ResumeTiming();
    tBlock block;
    blockLesen(text, 2, block);
    const QString meldungText = form->austausch()->blockEinsetzen(block, 1, 1);
    benchmark::DoNotOptimize(meldungText);
    state.PauseTiming();
    if (n == 1000000) state.counters["rss_mb"] = rssMb();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Einfuegen)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same paste as the user starts it: the event loop runs while the worker
// reads; a 1 ms heartbeat timer records the longest gap between its ticks
// (wall time, and the CPU time of the thread in the longest gap). Into a
// table of 15 empty rows, or (ueberVolle) over a table of n filled rows,
// whose old texts the paste's step keeps.
void einfuegenSperre(benchmark::State& state, bool ueberVolle) {
  const int n = static_cast<int>(state.range(0));
  const QString text = einfuegeText(n);
  double laengste = 0, laengsteCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = fenster(ueberVolle ? n : 15);
    if (ueberVolle) {
      tZellSpeicher& speicher = form->strGrdTabelle()->speicher();
      for (int zeile = 1; zeile <= n; ++zeile) {
        speicher.feld(1, zeile) = std::to_string(zeile) + ",125";
        speicher.feld(2, zeile) = std::to_string(zeile % 977) + ",0625";
      }
      form->strGrdTabelle()->zellenGeaendert();
    }
    state.ResumeTiming();
    tMeldungsAntwort antwort;
    QElapsedTimer uhr;
    qint64 letzter = 0;
    qint64 sperre = 0;
    double letzteCpu = cpuMs(), sperreCpu = 0;
    QTimer herzschlag;
    herzschlag.setInterval(1);
    QObject::connect(&herzschlag, &QTimer::timeout, [&] {
      const qint64 jetzt = uhr.nsecsElapsed();
      const double cpu = cpuMs();
      sperre = std::max(sperre, jetzt - letzter);
      sperreCpu = std::max(sperreCpu, cpu - letzteCpu);
      letzter = jetzt;
      letzteCpu = cpu;
    });
    QEventLoop schleife;
    QObject::connect(form->austausch(), &tGitterAustausch::fertig, &schleife, &QEventLoop::quit);
    uhr.start();
    herzschlag.start();
    QTimer::singleShot(0, [&] {
      form->austausch()->einfuegen(text, 1, 1);
      if (!form->austausch()->beschaeftigt()) schleife.quit();
    });
    schleife.exec();
    // the click's own time counts as a stop of the loop
    sperre = std::max(sperre, uhr.nsecsElapsed() - letzter);
    sperreCpu = std::max(sperreCpu, cpuMs() - letzteCpu);
    laengste = std::max(laengste, static_cast<double>(sperre) / 1e6);
    laengsteCpu = std::max(laengsteCpu, sperreCpu);
    benchmark::DoNotOptimize(form->strGrdTabelle()->zeilenAnzahl());
  }
  state.counters["laengste_sperre_ms"] = laengste;
  state.counters["laengste_sperre_cpu"] = laengsteCpu;
}
void BM_EinfuegenSperre(benchmark::State& state) { einfuegenSperre(state, false); }
void BM_EinfuegenUeberTabelleSperre(benchmark::State& state) { einfuegenSperre(state, true); }
BENCHMARK(BM_EinfuegenUeberTabelleSperre)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EinfuegenSperre)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each button on a table of n filled rows; the clipboard button as its work
// without the closing message box.
void BM_Knopf(benchmark::State& state, const char* name) {
  const int n = static_cast<int>(state.range(0));
  auto form = fenster(n);
  TStringGitter& gitter = *form->strGrdTabelle();
  auto* knopf = form->findChild<QToolButton*>(QString::fromLatin1(name));
  gitter.setzeAktuelleZelle(1, n / 2);
  for (auto _ : state) {
    state.PauseTiming();
    fuellen(gitter, n);
    state.ResumeTiming();
    if (QByteArray(name) == "SpeedButtonInsClipB") {
      tabelleLesen(gitter);
      benchmark::DoNotOptimize(tabellenText(datX, datY, "x", "y"));
    } else {
      knopf->click();
    }
  }
}
// The grid is filled again before every click, so a few clicks suffice.
BENCHMARK_CAPTURE(BM_Knopf, ZePlus, "SpeedButtonZePlus")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Knopf, ZeileLoeschen, "SpeedButtonTabellenZeileLoeschen")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Knopf, SpalteLoeschen, "SpeedButtonTabellenSpalteLoeschen")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Knopf, TabLoeschen, "SpeedButtonTabLoeschen")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
// The clipboard command's work in one piece (table reader and table text).
BENCHMARK_CAPTURE(BM_Knopf, InsClipB, "SpeedButtonInsClipB")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Ctrl+C on all n filled rows.
void BM_Kopieren(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto form = fenster(n);
  TStringGitter& gitter = *form->strGrdTabelle();
  fuellen(gitter, n);
  gitter.selectAll();
  for (auto _ : state) {
    form->austausch()->kopieren();
    // A large block is copied in a worker: its end is part of the copy.
    while (form->austausch()->beschaeftigt()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}
BENCHMARK(BM_Kopieren)->Arg(100000)->Unit(benchmark::kMillisecond);

// CPU time of the calling thread in ns: its part of a gap between two
// heartbeats is work of the event loop, the rest of the gap is time the
// thread waited for a processor (on a machine shared with other work).
qint64 fadenCpuNs() {
  timespec zeit{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &zeit);
  return static_cast<qint64>(zeit.tv_sec) * 1000000000 + zeit.tv_nsec;
}

// Ctrl+C on all n filled rows as the user presses it: until the clipboard
// holds the text, with the longest gap of a 1 ms heartbeat (wall time, and
// the event loop's own CPU time in it).
void BM_KopierenSperre(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto form = fenster(n);
  TStringGitter& gitter = *form->strGrdTabelle();
  fuellen(gitter, n);
  gitter.selectAll();
  double laengste = 0, laengsteCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QGuiApplication::clipboard()->clear();
    state.ResumeTiming();
    QElapsedTimer uhr;
    qint64 letzter = 0, letzterCpu = fadenCpuNs();
    qint64 sperre = 0, sperreCpu = 0;
    QEventLoop schleife;
    QTimer herzschlag;
    herzschlag.setInterval(1);
    bool gestartet = false;
    QObject::connect(&herzschlag, &QTimer::timeout, [&] {
      const qint64 jetzt = uhr.nsecsElapsed(), jetztCpu = fadenCpuNs();
      sperre = std::max(sperre, jetzt - letzter);
      sperreCpu = std::max(sperreCpu, jetztCpu - letzterCpu);
      letzter = jetzt;
      letzterCpu = jetztCpu;
      if (gestartet && !form->austausch()->beschaeftigt()) schleife.quit();
    });
    uhr.start();
    herzschlag.start();
    QTimer::singleShot(0, [&] {
      form->austausch()->kopieren();
      gestartet = true;
    });
    schleife.exec();
    laengste = std::max(laengste, static_cast<double>(sperre) / 1e6);
    laengsteCpu = std::max(laengsteCpu, static_cast<double>(sperreCpu) / 1e6);
    state.PauseTiming();
    state.counters["zeichen"] = static_cast<double>(QGuiApplication::clipboard()->text().size());
    state.ResumeTiming();
  }
  state.counters["laengste_sperre_ms"] = laengste;
  state.counters["laengste_sperre_cpu_ms"] = laengsteCpu;
}
BENCHMARK(BM_KopierenSperre)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The clipboard button on n filled rows as the user clicks it, with the
// longest gap of a 1 ms heartbeat until the work and its message are done.
void BM_KnopfInsClipBSperre(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto form = fenster(n);
  fuellen(*form->strGrdTabelle(), n);
  auto* knopf = form->findChild<QToolButton*>(QStringLiteral("SpeedButtonInsClipB"));
  double laengste = 0;
  for (auto _ : state) {
    tMeldungsAntwort antwort;
    QElapsedTimer uhr;
    qint64 letzter = 0;
    qint64 sperre = 0;
    QEventLoop schleife;
    QTimer herzschlag;
    herzschlag.setInterval(1);
    bool gestartet = false;
    QObject::connect(&herzschlag, &QTimer::timeout, [&] {
      const qint64 jetzt = uhr.nsecsElapsed();
      sperre = std::max(sperre, jetzt - letzter);
      letzter = jetzt;
      if (gestartet && !form->clipboardLaeuft() && !QApplication::activeModalWidget()) schleife.quit();
    });
    uhr.start();
    herzschlag.start();
    QTimer::singleShot(0, [&] {
      knopf->click();
      gestartet = true;
    });
    schleife.exec();
    laengste = std::max(laengste, static_cast<double>(sperre) / 1e6);
  }
  state.counters["laengste_sperre_ms"] = laengste;
}
BENCHMARK(BM_KnopfInsClipBSperre)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Painting the grid scrolled into the middle of n filled rows.
void BM_GitterMalen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto form = fenster(n);
  TStringGitter& gitter = *form->strGrdTabelle();
  fuellen(gitter, n);
  form->show();
  QCoreApplication::processEvents();
  int schritt = 0;
  for (auto _ : state) {
    gitter.verticalScrollBar()->setValue(gitter.verticalScrollBar()->maximum() / 2 + 37 * (schritt++ % 50));
    benchmark::DoNotOptimize(gitter.grab());
  }
}
BENCHMARK(BM_GitterMalen)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(50);


// A paste as the user starts it, waiting on the event loop until it is done.
void einfuegenUndWarten(TFormDatenTabelle& form, const QString& text) {
  QEventLoop schleife;
  QObject::connect(form.austausch(), &tGitterAustausch::fertig, &schleife, &QEventLoop::quit);
  QTimer::singleShot(0, [&] {
    form.austausch()->einfuegen(text, 1, 1);
    if (!form.austausch()->beschaeftigt()) schleife.quit();
  });
  schleife.exec();
}

void entfernenTaste(TStringGitter& gitter) {
  QKeyEvent taste(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(&gitter, &taste);
}

double msSeit(const QElapsedTimer& uhr) { return static_cast<double>(uhr.nsecsElapsed()) / 1e6; }

// Steps of n rows, each timed on its own (all run on the event loop), after
// a paste of n rows as the user starts it (its stop of the event loop is
// BM_EinfuegenSperre): its undo and redo; Delete of all n rows, its undo and
// redo; "Tabelle löschen" and its undo. The longest of the runs, wall time
// (_ms) and CPU time of the thread (_cpu).
void BM_VerlaufSchritte(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const QString text = einfuegeText(n);
  std::map<std::string, double> laengste;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = fenster(15);
    tMeldungsAntwort antwort;
    TStringGitter& gitter = *form->strGrdTabelle();
    QAction* rueck = gitter.findChild<QAction*>(QStringLiteral("aktRueckgaengig"));
    QAction* wieder = gitter.findChild<QAction*>(QStringLiteral("aktWiederholen"));
    auto* tabLoeschen = form->findChild<QToolButton*>(QStringLiteral("SpeedButtonTabLoeschen"));
    const auto messen = [&](const std::string& name, const std::function<void()>& tun) {
      QElapsedTimer uhr;
      const double cpu = cpuMs();
      uhr.start();
      tun();
      laengste[name + "_ms"] = std::max(laengste[name + "_ms"], msSeit(uhr));
      laengste[name + "_cpu"] = std::max(laengste[name + "_cpu"], cpuMs() - cpu);
    };
    einfuegenUndWarten(*form, text);
    state.ResumeTiming();
    messen("einfuegen_rueck", [&] { rueck->trigger(); });
    messen("einfuegen_wieder", [&] { wieder->trigger(); });
    gitter.selectAll();
    messen("entfernen", [&] { entfernenTaste(gitter); });
    messen("entfernen_rueck", [&] { rueck->trigger(); });
    messen("entfernen_wieder", [&] { wieder->trigger(); });
    rueck->trigger();
    messen("tab_loeschen", [&] { tabLoeschen->click(); });
    messen("tab_loeschen_rueck", [&] { rueck->trigger(); });
    state.PauseTiming();
    state.counters["verlauf_mb"] = static_cast<double>(gitter.verlauf().bytes()) / (1024.0 * 1024.0);
    form.reset();
    state.ResumeTiming();
  }
  for (const auto& [name, ms] : laengste) state.counters[name] = ms;
}
BENCHMARK(BM_VerlaufSchritte)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Resident memory after each of six cycles of paste (as the user starts
// it), Ctrl+C of all rows and Delete of all rows, a million rows each (with
// the memory setting of the program, see bm_main.cpp). Second argument: 1 with
// the history (each cycle adds the Delete step's texts), 2 with the history
// bounded at 64 MB (it stops growing there), 0 with the history emptied
// after every cycle (what stays is the table itself).
void BM_SpeicherZyklen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int verlauf = static_cast<int>(state.range(1));
  const QString text = einfuegeText(n);
  for (auto _ : state) {
    auto form = fenster(15);
    tMeldungsAntwort antwort;
    TStringGitter& gitter = *form->strGrdTabelle();
    if (verlauf == 2) gitter.verlauf().setzeGrenze(std::size_t{64} * 1024 * 1024);
    state.counters["rss_0"] = rssMb();
    for (int zyklus = 1; zyklus <= 6; ++zyklus) {
      einfuegenUndWarten(*form, text);
      gitter.selectAll();
      form->austausch()->kopieren();
      entfernenTaste(gitter);
      if (verlauf == 0) gitter.verlauf().allesVergessen();
      QCoreApplication::processEvents();
      state.counters["rss_" + std::to_string(zyklus)] = rssMb();
    }
    state.counters["verlauf_mb"] = static_cast<double>(gitter.verlauf().bytes()) / (1024.0 * 1024.0);
  }
}
BENCHMARK(BM_SpeicherZyklen)->Args({1000000, 1})->Args({1000000, 2})->Args({1000000, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
