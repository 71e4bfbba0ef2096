#pragma once
// Keys for the speed buttons, which take no keyboard focus: compute, show
// the table and show the graph work in all three windows; the table
// window's five buttons have keys of their own there. A button's tooltip
// keeps its hint as the first line and names its keys on the second.

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QToolButton;
class QWidget;

namespace nodalis {

// Compute: Ctrl+Return and F5 (the keypad's Ctrl+Enter works too, unnamed).
QList<QKeySequence> berechnenTasten();
// Show the table: Ctrl+T. Show the graph: Ctrl+G.
QList<QKeySequence> tabelleZeigenTasten();
QList<QKeySequence> grafikZeigenTasten();

// The table window's buttons. None of these keys is one the grid or its
// cell editor uses on any platform (Ctrl+Shift+Insert, for example, pastes
// under X11).
QList<QKeySequence> zeilenPlusTasten();       // Ctrl+Shift+N (neue Zeilen)
QList<QKeySequence> zeileLoeschenTasten();    // Ctrl+Shift+R (Reihe)
QList<QKeySequence> spalteLoeschenTasten();   // Ctrl+Shift+K (Kolonne)
QList<QKeySequence> tabelleLoeschenTasten();  // Ctrl+Shift+Delete
QList<QKeySequence> tabelleInsClipboardTasten();  // Ctrl+Shift+C

// A key combination with German key names ("Strg+Eingabe",
// "Strg+Umschalt+Entf"), whatever language Qt's own texts have.
QString tastenText(const QKeySequence& tasten);

// The hint, then on a second line the keys in parentheses:
// "Berechnung starten\n(Strg+Eingabe, F5)".
QString tippMitTasten(const QString& hinweis, const QList<QKeySequence>& tasten);

// The keys of compute, show table and show graph in fenster: they click the
// main window's buttons (fenster's own ones in the main window). The
// buttons found in fenster get the keys in their tooltips.
void befehlsTastenEinrichten(QWidget* fenster);

// The keys of the table window's five buttons in fenster, with tooltips.
void tabellenTastenEinrichten(QWidget* fenster);

// An action of fenster (named aktionsName) on tasten while fenster is the
// active window; it clicks knopf. knopf's tooltip names the keys.
QAction* knopfTasten(QWidget* fenster, QToolButton* knopf, const char* aktionsName,
                     const QList<QKeySequence>& tasten);

}  // namespace nodalis
