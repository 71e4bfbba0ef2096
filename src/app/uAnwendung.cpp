#include "uAnwendung.h"

#include "uDatenFormatierung.h"
#include "uHintergrund.h"
#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"

#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTranslator>

#include <exception>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nodalis {

namespace {

QIcon anwendungsSymbol() {
  QIcon symbol;
  for (int groesse : {256, 128, 64, 48, 32, 16})
    symbol.addFile(QStringLiteral(":/MAINICON/%1.png").arg(groesse), QSize(groesse, groesse));
  return symbol;
}

}  // namespace

// glibc raises its threshold for taking blocks from the system each time
// such a block is freed (up to 32 MB), and keeps smaller blocks in its heap,
// which does not shrink while anything above them is in use. A fixed
// threshold turns that off.
void speicherRueckgabeEinstellen() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

TAnwendung::TAnwendung(int& argc, char** argv) : QApplication(argc, argv) {
  speicherRueckgabeEinstellen();
  setApplicationName(QStringLiteral("Nodalis"));
  // No worker may outlive the event loop: the state it was started from is
  // destroyed after it.
  connect(this, &QCoreApplication::aboutToQuit, this, [] { tHintergrund::alleBeenden(); });
  setWindowIcon(anwendungsSymbol());
  // Lets the desktop match the windows to the installed menu entry.
  setDesktopFileName(QStringLiteral("nodalis"));
  qtTexteLaden(QLocale::system());
}

bool TAnwendung::notify(QObject* empfaenger, QEvent* ereignis) {
  try {
    return QApplication::notify(empfaenger, ereignis);
  } catch (const std::exception& fehler) {
    fehlerMelden(QString::fromUtf8(fehler.what()));
  } catch (...) {
    fehlerMelden(QStringLiteral("Unbekannter Fehler !"));
  }
  return false;
}

bool qtTexteLaden(const QLocale& sprache) {
  // Belongs to the application object and goes with it.
  static QPointer<QTranslator> qtTexte;
  if (qtTexte) {
    QCoreApplication::removeTranslator(qtTexte);
    delete qtTexte;
  }
  const QStringList sprachen = sprache.uiLanguages();
  if (sprachen.isEmpty() || QLocale(sprachen.first()).language() != QLocale::German) return false;
  auto texte = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (!texte->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  qtTexte = texte.release();
  return QCoreApplication::installTranslator(qtTexte);
}

void regionaleEinstellungenLesen() { regionaleEinstellungenAus(QLocale::system()); }

void regionaleEinstellungenAus(const QLocale& gebiet) {
  const QString trenner = gebiet.decimalPoint();
  const bool einAsciiZeichen = trenner.size() == 1 && trenner.at(0).unicode() < 128;
  dezimalTrenner = einAsciiZeichen ? static_cast<char>(trenner.at(0).unicode()) : '.';
  gruppenTrenner = gebiet.groupSeparator().toStdString();
}

void ansichtenAuffrischen() {
  if (Form1) Form1->px0Auffrischen();
  if (FormKoSys && FormKoSys->isVisible()) FormKoSys->zustandZeigen();
}

void fensterErzeugen() {
  Form1 = new TForm1();
  FormDatenTabelle = new TFormDatenTabelle();
  FormKoSys = new TFormKoSys();
}

namespace {

// Over the window the user works in; a text that fits on one line within the
// screen is not wrapped, so that no lone "!" ends up on a line of its own.
class tMeldungsBox : public QMessageBox {
 public:
  tMeldungsBox(Icon symbol, const QString& titel, const QString& text, QWidget* fenster = QApplication::activeWindow())
      : QMessageBox(symbol, titel, text, QMessageBox::Ok, fenster) {}

 protected:
  void showEvent(QShowEvent* ereignis) override {
    QMessageBox::showEvent(ereignis);
    auto* beschriftung = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!beschriftung || !beschriftung->wordWrap() || !screen()) return;
    const int breite = beschriftung->fontMetrics().horizontalAdvance(text()) + 2;
    const int frei = screen()->availableGeometry().width() * 9 / 10 - (width() - beschriftung->width());
    if (breite > frei) return;
    beschriftung->setWordWrap(false);
    beschriftung->setMinimumWidth(breite);
    adjustSize();
  }
};

}  // namespace

void meldung(const QString& text) {
  tMeldungsBox box(QMessageBox::NoIcon, QStringLiteral("Nodalis"), text);
  box.exec();
}

void meldung(const QString& text, QWidget* fenster) {
  tMeldungsBox box(QMessageBox::NoIcon, QStringLiteral("Nodalis"), text,
                   fenster ? fenster->window() : QApplication::activeWindow());
  box.exec();
}

void fehlerMelden(const QString& text) {
  tMeldungsBox box(QMessageBox::Critical, QStringLiteral("Fehler"), text);
  box.exec();
}

}  // namespace nodalis
