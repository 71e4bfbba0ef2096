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

// Qt's own texts (the file dialog, the standard context menus, key names
// such as "Strg+S") in German when the first user interface language of
// sprache is German, from Qt's translations (qtbase_de.qm); otherwise Qt's
// built-in English. True when the German texts are in use. The application
// object calls it with the system's locale.
bool qtTexteLaden(const QLocale& sprache);

// Large blocks of memory (above 256 KB) always come from the system and go
// back to it when freed (glibc): the tables of a million rows that pastes,
// copies and undo steps allocate and free would otherwise leave the
// process larger after every cycle. The application object calls it.
void speicherRueckgabeEinstellen();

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

// Modal message box with one OK button, over the active window.
void meldung(const QString& text);
// The same over fenster (the window the message is about).
void meldung(const QString& text, QWidget* fenster);

// The default error report: modal message box with the error text.
void fehlerMelden(const QString& text);

}  // namespace nodalis
