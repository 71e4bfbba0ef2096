#include "uHintergrund.h"

#include "uAnwendung.h"
#include "uZahlFormat.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <exception>
#include <new>

namespace nodalis {

namespace {

// What a user does with keyboard, mouse, pen or fingers.
bool istEingabe(QEvent::Type art) {
  switch (art) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
      return true;
    default:
      return false;
  }
}

// Dialogs (the progress display, message boxes) keep their input; every
// other window loses it. Events to a window handle pass: it hands them on to
// its widgets, which are filtered.
bool gesperrt(QObject* objekt) {
  auto* widget = qobject_cast<QWidget*>(objekt);
  if (!widget) return objekt->inherits("QAction") || objekt->inherits("QShortcut");
  return qobject_cast<QDialog*>(widget->window()) == nullptr;
}

}  // namespace

tHintergrund::tHintergrund(QWidget* fenster, QString text, QObject* eltern)
    : QObject(eltern), fenster(fenster), text(std::move(text)) {}

tHintergrund::~tHintergrund() { beenden(); }

QProgressDialog* tHintergrund::anzeige() const { return dialog; }

void tHintergrund::setzeText(QString neu) { text = std::move(neu); }

void tHintergrund::setzeAnzeige(QString name, QString neuerTitel) {
  anzeigeName = std::move(name);
  titel = std::move(neuerTitel);
}

bool tHintergrund::starten(std::function<void(const tZeilenFortschritt&)> arbeit,
                           std::function<void(bool abgebrochen)> danachAufruf) {
  tNachlauf ohne;
  ohne.arbeitsAnteil = 1;
  return starten(std::move(arbeit), std::move(ohne), std::move(danachAufruf));
}

bool tHintergrund::starten(std::function<void(const tZeilenFortschritt&)> arbeit, tNachlauf nachlaufSchritt,
                           std::function<void(bool abgebrochen)> danachAufruf) {
  if (aktiver) return false;
  aktiver = this;
  phase = tPhase::arbeit;
  ++laufNummer;
  danach = std::move(danachAufruf);
  mitNachlauf = static_cast<bool>(nachlaufSchritt.starten);
  nachlauf = std::move(nachlaufSchritt);
  arbeitsFehler.clear();
  halt = false;
  arbeitFertig = false;
  gelesen = 0;
  gesamt = 0;

  // The worker's own copy of the number format, taken now.
  const tZahlFormat format = zahlFormat();
  faden = QThread::create([this, format, arbeit = std::move(arbeit)] {
    zahlFormatSetzen(format);
    const tZeilenFortschritt weiter = [this](std::size_t g, std::size_t n) {
      gelesen = g;
      gesamt = n;
      return !halt.load();
    };
    try {
      arbeit(weiter);
    } catch (const std::bad_alloc&) {
      arbeitsFehler = QStringLiteral("Nicht genug Arbeitsspeicher für diese Arbeit - es wurde nichts geändert !");
    } catch (const std::exception& fehler) {
      arbeitsFehler = QString::fromUtf8(fehler.what());
    } catch (...) {
      arbeitsFehler = QStringLiteral("Unbekannter Fehler !");
    }
    arbeitFertig.store(true, std::memory_order_release);
  });
  faden->setParent(this);
  connect(faden, &QThread::finished, this, &tHintergrund::arbeitBeendet, Qt::QueuedConnection);

  qApp->installEventFilter(this);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  anzeigeZeigen();
  faden->start();
  return true;
}

// Shown at once and never by QProgressDialog's own timer, whose delayed show
// would put it over the job's own messages. The bar is set directly: the
// dialog's setValue runs the event loop while it is modal.
void tHintergrund::anzeigeZeigen() {
  dialog = new QProgressDialog(text + QStringLiteral(" (Esc bricht ab)"), QStringLiteral("Abbrechen"), 0, 1000,
                               fenster);
  dialog->setObjectName(anzeigeName);
  dialog->setWindowTitle(titel);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->setAutoReset(false);
  dialog->setAutoClose(false);
  balken = new QProgressBar(dialog);
  balken->setRange(0, 1000);
  balken->setValue(0);
  dialog->setBar(balken);
  // The button and closing the dialog cancel; the dialog stays until the
  // job has ended.
  disconnect(dialog, &QProgressDialog::canceled, dialog, &QProgressDialog::cancel);
  connect(dialog, &QProgressDialog::canceled, this, &tHintergrund::abbrechen);
  connect(dialog, &QDialog::rejected, this, &tHintergrund::abbrechen);
  dialog->show();

  takt = new QTimer(this);
  takt->setInterval(50);
  connect(takt, &QTimer::timeout, this, &tHintergrund::anzeigeAuffrischen);
  takt->start();
}

void tHintergrund::anzeigeAuffrischen() {
  if (!dialog || !balken) return;
  double anteil = 0;
  if (phase == tPhase::nachlauf) {
    anteil = nachlauf.arbeitsAnteil + (1 - nachlauf.arbeitsAnteil) * (nachlauf.anteil ? nachlauf.anteil() : 0.0);
  } else {
    const std::size_t n = gesamt.load();
    if (n == 0) {
      balken->setRange(0, 0);  // unknown: a busy bar
      return;
    }
    anteil = nachlauf.arbeitsAnteil * static_cast<double>(gelesen.load()) / static_cast<double>(n);
  }
  balken->setRange(0, 1000);
  balken->setValue(static_cast<int>(1000 * std::min(std::max(anteil, 0.0), 1.0)));
}

void tHintergrund::abbrechen() {
  if (phase == tPhase::arbeit) {
    halt = true;
    if (dialog) {
      dialog->setLabelText(QStringLiteral("Wird abgebrochen …"));
      if (auto* knopf = dialog->findChild<QPushButton*>()) knopf->setEnabled(false);
    }
  } else if (phase == tPhase::nachlauf) {
    halt = true;
    if (nachlauf.abbrechen) nachlauf.abbrechen();
    abschliessen(true, true);
  }
}

void tHintergrund::arbeitBeendet() {
  if (!faden || phase != tPhase::arbeit) return;
  faden->wait();
  faden->deleteLater();
  faden = nullptr;
  // True after wait(); the load orders the worker's writes before what follows.
  (void)arbeitFertig.load(std::memory_order_acquire);
  if (halt.load()) {
    abschliessen(true, true);
    return;
  }
  if (!arbeitsFehler.isEmpty()) {
    const QString fehler = arbeitsFehler;
    abschliessen(true, false);
    fehlerMelden(fehler);
    return;
  }
  if (!mitNachlauf) {
    abschliessen(false, true);
    return;
  }
  phase = tPhase::nachlauf;
  const std::uint64_t nummer = laufNummer;
  QPointer<tHintergrund> selbst(this);
  nachlauf.starten([selbst, nummer] {
    if (selbst && selbst->laufNummer == nummer && selbst->phase == tPhase::nachlauf)
      selbst->abschliessen(false, true);
  });
}

void tHintergrund::beenden() {
  if (phase == tPhase::ruht) return;
  halt = true;
  if (faden) {
    faden->wait();
    delete faden;
    faden = nullptr;
  }
  if (phase == tPhase::nachlauf && nachlauf.abbrechen) nachlauf.abbrechen();
  abschliessen(true, false);
}

void tHintergrund::alleBeenden() {
  if (aktiver) aktiver->beenden();
}

// Input free, cursor and display gone, then danach: its messages are the
// only window in front.
void tHintergrund::abschliessen(bool abgebrochen, bool danachRufen) {
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
  if (takt) {
    takt->stop();
    takt->deleteLater();
    takt = nullptr;
  }
  if (dialog) {
    dialog->disconnect(this);
    disconnect(dialog, nullptr, this, nullptr);
    dialog->hide();
    dialog->deleteLater();
  }
  dialog = nullptr;
  balken = nullptr;
  phase = tPhase::ruht;
  if (aktiver == this) aktiver = nullptr;
  nachlauf = tNachlauf{};
  mitNachlauf = false;
  const auto aufruf = std::move(danach);
  danach = nullptr;
  if (danachRufen && aufruf) aufruf(abgebrochen);
}

// Esc anywhere cancels; every other input to the windows is dropped. A
// ShortcutOverride for Esc is taken, so that no shortcut of any window fires
// and the key press itself comes here.
bool tHintergrund::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (phase == tPhase::ruht || !istEingabe(ereignis->type())) return QObject::eventFilter(objekt, ereignis);
  const QEvent::Type art = ereignis->type();
  if (art == QEvent::KeyPress || art == QEvent::ShortcutOverride || art == QEvent::KeyRelease) {
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (taste->key() == Qt::Key_Escape) {
      if (art == QEvent::ShortcutOverride)
        ereignis->accept();
      else if (art == QEvent::KeyPress)
        abbrechen();
      return true;
    }
  }
  if (art == QEvent::Shortcut) return true;
  return gesperrt(objekt);
}

}  // namespace nodalis
