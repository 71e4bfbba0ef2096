#pragma once
// Long work off the event loop: a function runs in a worker thread while a
// progress display (after 300 ms) and a busy cursor show that it runs; Esc
// or the display's button asks it to stop. Afterwards a second function runs
// on the event loop and learns whether the work was cancelled.

#include "uBlockLesen.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

namespace nodalis {

class tHintergrund : public QObject {
  Q_OBJECT

 public:
  // fenster: the window the progress display belongs to; it blocks input
  // to all windows while it is shown.
  tHintergrund(QWidget* fenster, QString text, QObject* eltern);
  ~tHintergrund() override;  // stops the work and waits for it

  // arbeit runs in the worker and reports through its tZeilenFortschritt (a total
  // of 0 means unknown), which returns false once it should stop; danach
  // runs on the event loop when it has ended. One work at a time.
  void starten(std::function<void(const tZeilenFortschritt&)> arbeit,
               std::function<void(bool abgebrochen)> danach);
  bool laeuft() const { return faden != nullptr; }
  void abbrechen() { halt = true; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void beendet();

  QWidget* fenster;
  QString text;
  std::function<void(bool)> danach;
  std::atomic<std::size_t> gelesen{0};
  std::atomic<std::size_t> gesamt{0};
  std::atomic<bool> halt{false};
  QThread* faden = nullptr;
  QProgressDialog* anzeige = nullptr;
  QTimer* takt = nullptr;
};

}  // namespace nodalis
