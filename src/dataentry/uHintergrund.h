#pragma once
// The one runner of long work off the event loop. A job has up to three steps:
//  1. arbeit, in a worker thread, on copies of everything it reads (the
//     caller copies its data in; the runner adds the number format: the
//     worker reads the decimals and separators of the moment starten was
//     called, never the values the windows hold meanwhile);
//  2. a Nachlauf, when given, on the event loop (for example a long text
//     written into the memo piece by piece);
//  3. danach, on the event loop, once the progress display is gone and input
//     is free again, so that its messages are the only window in front.
// From the call of starten until danach, input to every window but dialogs
// is blocked, a busy cursor and the progress display (shown at once) say
// why, and Esc or the display's button cancels: the worker is told to stop,
// the Nachlauf takes back what it wrote, and danach learns of it. One job at
// a time in the whole program. Quitting stops the job and waits for its
// worker first (alleBeenden); so does destroying its runner.

#include "uBlockLesen.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

class QProgressBar;
class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

namespace nodalis {

// A job that read the table, or writes into it, finds it changed since its
// start (its aenderungsStand moved on): its result is dropped, not applied to
// a table it was not read from.
inline constexpr const char* tabelleGeaendertText =
    "Die Tabelle wurde geändert, während im Hintergrund gearbeitet wurde - das Ergebnis wurde verworfen. "
    "Bitte noch einmal starten !";

class tHintergrund : public QObject {
  Q_OBJECT

 public:
  // The event-loop step of a job, after its worker has ended.
  struct tNachlauf {
    // Starts it; it calls fertig once done (at once, when there is nothing to do).
    std::function<void(std::function<void()> fertig)> starten;
    // Share done, 0 … 1, for the progress display.
    std::function<double()> anteil;
    // Esc: stops it and takes back what it did; fertig is not called then.
    std::function<void()> abbrechen;
    // Share of the progress bar that belongs to the worker.
    double arbeitsAnteil = 0.8;
  };

  // fenster: the window the progress display belongs to; text: its line,
  // " (Esc bricht ab)" is added.
  tHintergrund(QWidget* fenster, QString text, QObject* eltern);
  ~tHintergrund() override;  // stops the job and waits for its worker; danach is not called

  // For the next job: the display's line, its objectName and its title.
  void setzeText(QString text);
  void setzeAnzeige(QString name, QString titel);

  // arbeit runs in the worker and reports through its tZeilenFortschritt (a
  // total of 0 means unknown), which returns false once it should stop; then
  // danach runs on the event loop. False, and nothing happens, while any job
  // of any runner is running.
  bool starten(std::function<void(const tZeilenFortschritt&)> arbeit,
               std::function<void(bool abgebrochen)> danach);
  bool starten(std::function<void(const tZeilenFortschritt&)> arbeit, tNachlauf nachlauf,
               std::function<void(bool abgebrochen)> danach);

  bool laeuft() const { return phase != tPhase::ruht; }
  // Esc: cancels the job (it ends when its worker has seen it).
  void abbrechen();

  // The progress display of the running job (nullptr when none runs).
  QProgressDialog* anzeige() const;

  // A job of any runner is running.
  static bool irgendeinerLaeuft() { return aktiver != nullptr; }
  // Stops the running job, waits for its worker and takes back its Nachlauf;
  // danach is not called. For quitting.
  static void alleBeenden();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  enum class tPhase { ruht, arbeit, nachlauf };

  void anzeigeZeigen();
  void anzeigeAuffrischen();
  void arbeitBeendet();
  void beenden();
  void abschliessen(bool abgebrochen, bool danachRufen);

  static inline tHintergrund* aktiver = nullptr;

  QWidget* fenster;
  QString text;
  QString anzeigeName = QStringLiteral("fortschritt");
  QString titel = QStringLiteral("Nodalis");
  tPhase phase = tPhase::ruht;
  std::uint64_t laufNummer = 0;
  std::function<void(bool)> danach;
  tNachlauf nachlauf;
  bool mitNachlauf = false;
  QString arbeitsFehler;  // an exception that left arbeit
  std::atomic<std::size_t> gelesen{0};
  std::atomic<std::size_t> gesamt{0};
  std::atomic<bool> halt{false};
  // Set by the worker as its last step: what it wrote is visible to the event
  // loop once this reads true (also to a race checker that cannot see into
  // the thread library's own locks).
  std::atomic<bool> arbeitFertig{false};
  QThread* faden = nullptr;
  QPointer<QProgressDialog> dialog;
  QProgressBar* balken = nullptr;
  QTimer* takt = nullptr;
};

}  // namespace nodalis
