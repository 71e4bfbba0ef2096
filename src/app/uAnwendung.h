#pragma once
// The application object and start-up.

#include <QApplication>
#include <QLocale>
#include <QString>

namespace nodalis {

class TAnwendung : public QApplication {
 public:
  TAnwendung(int& argc, char** argv);
  // An exception that escapes an event handler ends that handler only:
  // its text is shown in a modal message box and the program goes on.
  bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

// dezimalTrenner and gruppenTrenner from the system's regional settings.
void regionaleEinstellungenLesen();
// The same from the given locale; a decimal separator that is not one ASCII
// character becomes ".", the group separator is kept as UTF-8.
void regionaleEinstellungenAus(const QLocale& gebiet);

// Creates Form1, FormDatenTabelle and FormKoSys hidden, in this order.
void fensterErzeugen();

// After a command changed the points, coefficients, model or graph ranges
// (a compute command applied its result, the model was switched, the table
// was read): p(x0) follows without a message (evaluated, or emptied when it
// cannot be), and a graph window on screen shows the new state.
void ansichtenAuffrischen();

// Modal message box with one OK button.
void meldung(const QString& text);

// The default error report: modal message box with the error text.
void fehlerMelden(const QString& text);

}  // namespace nodalis
