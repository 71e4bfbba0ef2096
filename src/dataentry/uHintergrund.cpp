#include "uHintergrund.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace nodalis {

tHintergrund::tHintergrund(QWidget* fenster, QString text, QObject* eltern)
    : QObject(eltern), fenster(fenster), text(std::move(text)) {}

tHintergrund::~tHintergrund() {
  if (!faden) return;
  halt = true;
  faden->wait();
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
}

void tHintergrund::starten(std::function<void(const tZeilenFortschritt&)> arbeit,
                           std::function<void(bool abgebrochen)> danachAufruf) {
  if (faden) return;
  danach = std::move(danachAufruf);
  halt = false;
  gelesen = 0;
  gesamt = 0;
  faden = QThread::create([this, arbeit = std::move(arbeit)] {
    arbeit([this](std::size_t g, std::size_t n) {
      gelesen = g;
      gesamt = n;
      return !halt.load();
    });
  });
  faden->setParent(this);
  connect(faden, &QThread::finished, this, &tHintergrund::beendet, Qt::QueuedConnection);

  anzeige = new QProgressDialog(text + QStringLiteral(" (Esc bricht ab)"), QStringLiteral("Abbrechen"), 0,
                                1000, fenster);
  anzeige->setObjectName(QStringLiteral("fortschritt"));
  anzeige->setWindowTitle(QStringLiteral("Nodalis"));
  anzeige->setWindowModality(Qt::ApplicationModal);
  anzeige->setMinimumDuration(300);
  anzeige->setAutoReset(false);
  anzeige->setAutoClose(false);
  anzeige->setValue(0);
  connect(anzeige, &QProgressDialog::canceled, this, &tHintergrund::abbrechen);
  takt = new QTimer(this);
  takt->setInterval(50);
  connect(takt, &QTimer::timeout, this, [this] {
    const std::size_t n = gesamt.load();
    if (n == 0) {
      anzeige->setRange(0, 0);  // unknown: a busy bar
      return;
    }
    anzeige->setRange(0, 1000);
    anzeige->setValue(static_cast<int>(1000.0 * static_cast<double>(gelesen.load()) / static_cast<double>(n)));
  });
  takt->start();
  qApp->installEventFilter(this);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  faden->start();
}

void tHintergrund::beendet() {
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
  takt->stop();
  takt->deleteLater();
  takt = nullptr;
  anzeige->hide();
  anzeige->deleteLater();
  anzeige = nullptr;
  faden->wait();
  faden->deleteLater();
  faden = nullptr;
  const auto aufruf = std::move(danach);
  danach = nullptr;
  if (aufruf) aufruf(halt.load());
}

bool tHintergrund::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (faden && ereignis->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Escape) {
    abbrechen();
    return true;
  }
  return QObject::eventFilter(objekt, ereignis);
}

}  // namespace nodalis
