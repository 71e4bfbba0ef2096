#include "uAnwendung.h"

#include "uDatenFormatierung.h"
#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"

#include <QIcon>
#include <QMessageBox>

#include <exception>

namespace nodalis {

namespace {

QIcon anwendungsSymbol() {
  QIcon symbol;
  for (int groesse : {256, 128, 64, 48, 32, 16})
    symbol.addFile(QStringLiteral(":/MAINICON/%1.png").arg(groesse), QSize(groesse, groesse));
  return symbol;
}

}  // namespace

TAnwendung::TAnwendung(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Nodalis"));
  setWindowIcon(anwendungsSymbol());
  // Lets the desktop match the windows to the installed menu entry.
  setDesktopFileName(QStringLiteral("nodalis"));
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

void regionaleEinstellungenLesen() { regionaleEinstellungenAus(QLocale::system()); }

void regionaleEinstellungenAus(const QLocale& gebiet) {
  const QString trenner = gebiet.decimalPoint();
  const bool einAsciiZeichen = trenner.size() == 1 && trenner.at(0).unicode() < 128;
  dezimalTrenner = einAsciiZeichen ? static_cast<char>(trenner.at(0).unicode()) : '.';
  gruppenTrenner = gebiet.groupSeparator().toStdString();
}

void fensterErzeugen() {
  Form1 = new TForm1();
  FormDatenTabelle = new TFormDatenTabelle();
  FormKoSys = new TFormKoSys();
}

void meldung(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Nodalis"), text, QMessageBox::Ok);
  box.exec();
}

void fehlerMelden(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), text, QMessageBox::Ok);
  box.exec();
}

}  // namespace nodalis
