#pragma once
// Lines of the memo that share a block. A long report keeps many lines in
// one block (LINE SEPARATOR between them): the memo's storage then grows
// with the characters, not with the lines. The memo lays out only the
// blocks it shows, and counts a block it has not laid out as one line; so
// the writer tells it the lines of each block, and this keeps the counts
// right when the memo drops its layout (a change of width) and when the
// user edits such a block. The count of a block is kept in its user state.

#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>

class QPlainTextEdit;

namespace nodalis {

class tMemoBloecke : public QObject {
 public:
  explicit tMemoBloecke(QPlainTextEdit* memo);

  // The block has this many lines (separators + 1); the memo counts them
  // until it lays the block out.
  static void zeilenSetzen(QTextBlock block, int zeilen);
  // Lines of the block from its text.
  static int zeilenZaehlen(const QTextBlock& block);

  // While the writer appends, it sets the counts itself.
  void schreiberAktiv(bool aktiv) { schreiber = aktiv; }
  // Sets the counts again now if a change of width is waiting for it, so
  // that a scroll that follows counts the right lines.
  void ausstehendeZaehlung();

  // The memo for a QPlainTextEdit; created on first use.
  static tMemoBloecke* fuer(QPlainTextEdit* memo);

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void zaehlungWiederherstellen();
  void textGeaendert(int von, int entfernt, int dazu);

  QPlainTextEdit* memo;
  QObject* flaeche;            // the memo's viewport
  QPointer<QScrollBar> leiste;  // its vertical scroll bar
  int breite = -1;
  bool schreiber = false;
  bool wiederherstellenGeplant = false;
  // The line at the top before the memo dropped its layout.
  int obenZeile = 0;
};

}  // namespace nodalis
