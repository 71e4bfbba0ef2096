#pragma once
// Blocks of data in and out of a string grid: paste (Ctrl+V, Shift+Insert,
// "Einfügen" in the context menu), copy (Ctrl+C, "Kopieren"), dropped text
// or text files, and Ctrl+Z for the last pastes. Texts are read by
// blockLesen; large ones in a worker thread (tHintergrund) with a progress
// display, which Esc cancels without changing a cell.

#include "uBlockLesen.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace nodalis {

class TStringGitter;
class tHintergrund;

class tGitterAustausch : public QObject {
  Q_OBJECT

 public:
  // Texts of at least this many bytes are read off the event loop.
  static constexpr qsizetype nebenlaeufigAb = 256 * 1024;
  // Pastes that Ctrl+Z can undo, the latest ones.
  static constexpr std::size_t maxRueckgaben = 20;
  // Larger files are refused.
  static constexpr qint64 maxDateiGroesse = 200LL * 1024 * 1024;

  explicit tGitterAustausch(TStringGitter* gitter);
  ~tGitterAustausch() override;

  // Reads text into the grid with its top-left cell at (spalte, zeile).
  void einfuegen(const QString& text, int spalte, int zeile);
  // The same with the text of a file; a file that is no text, is larger
  // than maxDateiGroesse or cannot be read gets a message and changes nothing.
  void dateiEinfuegen(const QString& pfad, int spalte, int zeile);
  // The clipboard's text at the current cell.
  void einfuegenAusClipboard();
  // The selected cells (or the current one) to the clipboard.
  void kopieren();
  // Undoes the last paste; false when there is none.
  bool rueckgaengig();

  // Writes block into the grid with its top-left cell at (spalte, zeile),
  // growing and numbering rows as needed, and remembers the old cells for
  // rueckgaengig. Returns the message for the user.
  QString blockEinsetzen(tBlock& block, int spalte, int zeile);

  // A text or file is being read in the worker thread.
  bool beschaeftigt() const;
  // Stops the reading; the grid stays as it was.
  void abbrechen();

 signals:
  // A paste or drop has ended: applied, cancelled or refused.
  void fertig();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  struct tErgebnis {
    tBlock block;
    QString fehler;  // message instead of a block
    bool abgebrochen = false;
  };
  struct tRueckgabe {
    int spalte = 0, zeile = 0, spalten = 0, zeilen = 0;
    int alteZeilenAnzahl = 0;
    std::vector<std::string> alteZellen;  // the block's rows that existed before
  };

  void aktionenEinrichten();
  bool zielGueltig(int spalte, int zeile) const;
  void starten(std::function<tErgebnis(const tZeilenFortschritt&)> lesen, qsizetype umfang, int spalte,
               int zeile);
  void anwenden(tErgebnis ergebnis, int spalte, int zeile);
  bool ablegen(QEvent* ereignis);
  static tErgebnis dateiLesen(const QString& pfad, int breite, const tZeilenFortschritt& weiter);

  TStringGitter* gitter;
  QObject* flaeche = nullptr;  // the grid's viewport, which takes the drops
  std::vector<tRueckgabe> rueckgaben;
  tHintergrund* hintergrund = nullptr;
};

}  // namespace nodalis
