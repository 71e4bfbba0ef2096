#pragma once
// The texts of a block of grid cells in one buffer, taken on the
// user-interface thread, so that a worker can read them while the grid goes
// on changing. One buffer instead of a string per cell: a million rows of
// two cells are taken in a few tens of milliseconds, where a copy of the
// cell store, one allocation per longer cell, took about 80 ms.

#include "uZellSpeicher.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nodalis {

class tZellAuszug {
 public:
  tZellAuszug() = default;
  // Cells (spalte, zeile) for spalte = vonSpalte … bisSpalte and zeile =
  // vonZeile … bisZeile, as speicher.zelle gives them (empty outside the grid).
  tZellAuszug(const tZellSpeicher& speicher, int vonSpalte, int vonZeile, int bisSpalte, int bisZeile);

  int spalten() const { return anzahlSpalten; }
  int zeilen() const { return anzahlZeilen; }
  // The grid's row and column of the block's first cell.
  int ersteZeile() const { return vonZeile; }
  int ersteSpalte() const { return vonSpalte; }

  // Cell (spalte, zeile) counted from 0 within the block.
  std::string_view zelle(int spalte, int zeile) const {
    const std::size_t i = static_cast<std::size_t>(zeile) * static_cast<std::size_t>(anzahlSpalten) +
                          static_cast<std::size_t>(spalte);
    const std::size_t anfang = i == 0 ? 0 : enden[i - 1];
    return std::string_view(zeichen).substr(anfang, enden[i] - anfang);
  }

 private:
  int anzahlSpalten = 0, anzahlZeilen = 0, vonSpalte = 1, vonZeile = 1;
  std::string zeichen;               // the texts one after another
  std::vector<std::uint64_t> enden;  // end of each cell's text in zeichen, row by row
};

// True for a cell text that plainly reads as a number: an optional minus,
// digits and at most one "," or "." with digits on both sides. zelleInZahl
// reads every such text, unless the locale's digit-group separator could
// occur in it; with at most 19 significant digits, wert (when given) gets
// the value zelleInZahl gives, without its way through strings. A cell costs
// it a tenth of the reading. False says nothing: read the text then.
bool schlichteZahl(std::string_view text, double* wert = nullptr);

// Reads every row of the block whose first two cells hold numbers into x and
// y, in table order, by the rule of punkteLesen: a row that cannot be read
// and whose two cells both hold text is one that gets "xx"; its grid row is
// added to markiert when given, and the grid row of each point to zeilen.
// Stops and returns false when weiter, asked now and then with the rows read,
// returns false. A large block is read in two halves side by side (weiter is
// then asked from both threads; both read with the caller's number format).
bool punkteLesen(const tZellAuszug& auszug, std::vector<double>& x, std::vector<double>& y,
                 std::vector<int>* markiert = nullptr,
                 const std::function<bool(std::size_t gelesen, std::size_t gesamt)>& weiter = {},
                 std::vector<int>* zeilen = nullptr);

}  // namespace nodalis
