// The table as a file at bulk sizes: the file text of n filled rows (the
// worker's part of "Tabelle speichern unter …"), and saving and opening n
// rows as the user starts them, with the longest stop of the event loop
// measured by a 1 ms heartbeat (wall time and the CPU time of the thread in
// the longest gap).

#include "uDatenFormatierung.h"
#include "uGitterAustausch.h"
#include "uHintergrund.h"
#include "uInterpolTabelleGUI.h"
#include "uMatrixToolsGUI.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"
#include "uTabellenDatei.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

using namespace nodalis;

namespace {

std::unique_ptr<TFormDatenTabelle> gefuellt(int n) {
  rechenZustandZuruecksetzen();
  dezimalTrenner = ',';
  gruppenTrenner = std::string(1, '.');
  auto form = std::make_unique<TFormDatenTabelle>();
  TStringGitter& gitter = *form->strGrdTabelle();
  gitter.setzeZeilenAnzahl(n + 1);
  zeilenNummern(gitter, 0, 1);
  tZellSpeicher& speicher = gitter.speicher();
  for (int zeile = 1; zeile <= n; ++zeile) {
    speicher.feld(1, zeile) = std::to_string(zeile) + ",5";
    speicher.feld(2, zeile) = std::to_string(zeile % 977 - 400) + ",25";
  }
  gitter.zellenGeaendert();
  return form;
}

double cpuMs() {
  timespec zeit{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &zeit);
  return static_cast<double>(zeit.tv_sec) * 1e3 + static_cast<double>(zeit.tv_nsec) / 1e6;
}

// Runs starten on the event loop until fertig() is true, and returns the
// longest gap between two heartbeats in ms (wall, CPU).
std::pair<double, double> laengsteSperre(const std::function<void()>& starten, const std::function<bool()>& fertig) {
  QTimer antwort;  // message boxes are answered as a user would
  antwort.setInterval(5);
  QObject::connect(&antwort, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
  });
  antwort.start();
  QElapsedTimer uhr;
  qint64 letzter = 0, sperre = 0;
  double letzteCpu = cpuMs(), sperreCpu = 0;
  bool gestartet = false;
  QEventLoop schleife;
  QTimer herzschlag;
  herzschlag.setInterval(1);
  QObject::connect(&herzschlag, &QTimer::timeout, [&] {
    const qint64 jetzt = uhr.nsecsElapsed();
    const double cpu = cpuMs();
    sperre = std::max(sperre, jetzt - letzter);
    sperreCpu = std::max(sperreCpu, cpu - letzteCpu);
    letzter = jetzt;
    letzteCpu = cpu;
    if (gestartet && fertig()) schleife.quit();
  });
  uhr.start();
  herzschlag.start();
  QTimer::singleShot(0, [&] {
    starten();
    gestartet = true;
  });
  schleife.exec();
  return {static_cast<double>(sperre) / 1e6, sperreCpu};
}

}  // namespace

void BM_TabellenDateiText(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto form = gefuellt(n);
  const tZellSpeicher& speicher = form->strGrdTabelle()->speicher();
  std::string text;
  for (auto _ : state) {
    tabellenDateiText(speicher, {"x", "y"}, text);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_TabellenDateiText)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Tabelle speichern unter …" on n filled rows, the file name given.
void BM_TabelleSpeichernSperre(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto form = gefuellt(n);
  QTemporaryDir ordner;
  const QString pfad = ordner.filePath(QStringLiteral("t.csv"));
  form->speichernDateiFragen = [&](const QString&) { return pfad; };
  double laengste = 0, laengsteCpu = 0;
  for (auto _ : state) {
    bool fertig = false;
    const auto [wand, cpu] = laengsteSperre([&] { form->aktTabelleSpeichernExecute([&](bool) { fertig = true; }); },
                                            [&] { return fertig; });
    laengste = std::max(laengste, wand);
    laengsteCpu = std::max(laengsteCpu, cpu);
  }
  state.counters["laengste_sperre_ms"] = laengste;
  state.counters["laengste_sperre_cpu"] = laengsteCpu;
}
BENCHMARK(BM_TabelleSpeichernSperre)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Tabelle öffnen …" of a file of n rows over a table of n filled rows.
void BM_TabelleOeffnenSperre(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto form = gefuellt(n);
  QTemporaryDir ordner;
  const QString pfad = ordner.filePath(QStringLiteral("t.csv"));
  form->speichernDateiFragen = [&](const QString&) { return pfad; };
  form->oeffnenDateiFragen = [&](const QString&) { return pfad; };
  form->aktTabelleSpeichernExecute();
  QEventLoop warten;
  QTimer::singleShot(0, [&] {
    if (!form->speichernLaeuft()) warten.quit();
  });
  QTimer pruefen;
  QObject::connect(&pruefen, &QTimer::timeout, [&] {
    if (!form->speichernLaeuft()) warten.quit();
  });
  pruefen.start(5);
  warten.exec();
  double laengste = 0, laengsteCpu = 0;
  for (auto _ : state) {
    bool fertig = false;
    QMetaObject::Connection verbindung =
        QObject::connect(form->austausch(), &tGitterAustausch::fertig, [&] { fertig = true; });
    const auto [wand, cpu] = laengsteSperre([&] { form->aktTabelleOeffnenExecute(); }, [&] { return fertig; });
    QObject::disconnect(verbindung);
    laengste = std::max(laengste, wand);
    laengsteCpu = std::max(laengsteCpu, cpu);
  }
  state.counters["laengste_sperre_ms"] = laengste;
  state.counters["laengste_sperre_cpu"] = laengsteCpu;
}
BENCHMARK(BM_TabelleOeffnenSperre)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
