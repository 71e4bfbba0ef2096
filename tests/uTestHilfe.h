#pragma once
// Shared test helpers: application start, message box watchdog, tolerances.

#include "uAnwendung.h"
#include "uDatenFormatierung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace nodalis::test {

// Answers every modal message box with OK and records its text, so that a
// test reads the message it expects and sees the ones it does not. A
// question without OK (save the changed table before the program ends?)
// gets the button antwort, where it has one.
class tMeldungsWaechter : public QObject {
 public:
  QStringList meldungen;
  QMessageBox::StandardButton antwort = QMessageBox::Discard;

  tMeldungsWaechter() {
    zeitgeber.setInterval(10);
    QObject::connect(&zeitgeber, &QTimer::timeout, this, [this] { pruefe(); });
    zeitgeber.start();
  }

  // Text of all recorded messages, then forgotten.
  QStringList abholen() {
    QStringList texte = meldungen;
    meldungen.clear();
    return texte;
  }

 private:
  void pruefe() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box == beantwortet) return;
    beantwortet = box;
    meldungen << box->text();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (!ok) ok = box->button(antwort);
    if (ok)
      ok->click();
    else
      box->done(0);
  }

  QTimer zeitgeber;
  QPointer<QMessageBox> beantwortet;
};

// Runs the event loop one pass at a time until memo holds more than bloecke
// blocks (at most a minute): a writer that puts one block in per turn is
// then caught between two of them, however fast the machine.
inline void bisMehrBloecke(QPlainTextEdit* memo, int bloecke) {
  QElapsedTimer frist;
  frist.start();
  while (memo->blockCount() <= bloecke && frist.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// |ist - soll| <= toleranz · max(1, |soll|)
inline bool nahe(double ist, double soll, double toleranz = 1e-12) {
  return std::fabs(ist - soll) <= toleranz * std::fmax(1.0, std::fabs(soll));
}

}  // namespace nodalis::test

#define QCOMPARE_NAHE(ist, soll, toleranz)                                              \
  do {                                                                                \
    const double ist_ = (ist), soll_ = (soll);                                        \
    if (!nodalis::test::nahe(ist_, soll_, (toleranz))) {                              \
      char text_[160];                                                                \
      std::snprintf(text_, sizeof text_, "%s = %.17g, erwartet %.17g", #ist, ist_, soll_); \
      QFAIL(text_);                                                                   \
    }                                                                                 \
  } while (false)

// main() with the real application object on the offscreen platform.
#define NODALIS_TEST_MAIN(Klasse)                                    \
  int main(int argc, char** argv) {                                  \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))              \
      qputenv("QT_QPA_PLATFORM", "offscreen");                       \
    nodalis::TAnwendung anwendung(argc, argv);                       \
    Klasse tests;                                                    \
    return QTest::qExec(&tests, argc, argv);                         \
  }
