#pragma once
// The Qt side of the number readers and the string grid helpers: the edit
// reader, the key filter of number edits and the helpers of the data grid.

#include <QObject>

class QLineEdit;

namespace nodalis {

class TStringGitter;

// Key filter of a number edit. Install it on a QLineEdit (it may serve
// several): every typed character goes through zahlTastenFilter, so "," and
// "." enter as the locale's decimal separator and any character that is no
// zahlZeichen is dropped. Cursor keys, Delete, Backspace, Enter, Esc and
// shortcuts (copy, paste, cut, select all, undo, redo) pass unchanged; pasted
// text is not filtered. Typical use:
//   auto* filter = new tZahlTastenFilter(edit);
//   edit->installEventFilter(filter);
class tZahlTastenFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

// Reads the edit's text with bruchInZahl into wert and writes the text back
// with every "." replaced by ",". On failure wert keeps its value, the
// message "Fehler an Position " with the position is shown and the focus goes
// back into the edit. An empty text or an empty numerator fails at 1.
void editInZahl(QLineEdit* edit, double& wert);

// cell (spalte, r) := r for r = abZeile … last row; the column widens to
// its widest number when it is narrower.
void zeilenNummern(TStringGitter& gitter, int spalte, int abZeile);
// Scrolls so that the current cell becomes the top-left visible cell.
void gitterAnfang(TStringGitter& gitter);
// Empties every cell outside row 0 and column 0, then gitterAnfang.
void gitterLoeschen(TStringGitter& gitter);
// Empties row zeile, then writes its number into column 0.
void zeileLoeschen(TStringGitter& gitter, int zeile);
// Empties column spalte and restores its heading in row 0.
void spalteLoeschen(TStringGitter& gitter, int spalte);

}  // namespace nodalis
