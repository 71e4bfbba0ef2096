#pragma once
// Blocks of cells as text: reading a pasted or dropped text into rows of
// cells, and writing grid cells as tab-separated lines for the clipboard.

#include "uZellSpeicher.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nodalis {

struct tBlock {
  int zeilen = 0;
  int spalten = 0;                  // the widest row
  std::vector<std::string> zellen;  // zeilen × spalten, row by row; short rows padded empty
  char trenner = '\0';              // '\t', ';', ',' or ' ' (runs of blanks); '\0' one column
  bool kopfUebersprungen = false;
  int unlesbareZeilen = 0;  // rows with a non-empty cell that zelleInZahl does not read
  int ersteUnlesbare = -1;  // block row of the first of them, from 0

  const std::string& zelle(int spalte, int zeile) const {
    return zellen[static_cast<std::size_t>(zeile) * static_cast<std::size_t>(spalten) +
                  static_cast<std::size_t>(spalte)];
  }
};

// Told how many of the text's bytes are read; returns false to stop.
using tZeilenFortschritt = std::function<bool(std::size_t gelesen, std::size_t gesamt)>;

// Reads text into block. Lines end at CR LF, LF or CR; empty lines before
// and after the data are dropped, empty lines between them are empty rows.
// Columns: tab if any line has one; else ";"; else "," unless every cell
// holding a "," (cells split at blanks) reads as a number with a decimal
// comma; else runs of blanks; else one column. Cells split at ";" or "," lose blanks and one
// pair of double quotes around them; tab-separated cells stay as they are.
// Empty cells at a line's end are dropped; at most breite cells of a line
// are kept. A first line in which no cell reads as a number is a heading
// and is skipped, unless it is the only line. False when weiter asked to stop (block then undefined).
bool blockLesen(std::string_view text, int breite, tBlock& block, const tZeilenFortschritt& weiter = {});

// Reads every data row whose cells (1, r) and (2, r) hold numbers into x and
// y, in table order; a row that cannot be read and whose two cells both hold
// text gets "xx" appended to both. True when a cell got the marker; the
// rows that got it are added to markiert when given.
bool punkteLesen(tZellSpeicher& speicher, std::vector<double>& x, std::vector<double>& y,
                 std::vector<int>* markiert = nullptr);

// A cell as it goes to the clipboard: a text that reads as a number gets the
// locale's decimal separator in place of its "," or "."; other text stays.
std::string zelleFuerKopie(const std::string& text);

// Cells (spalte, zeile) for spalte = vonSpalte … bisSpalte and zeile =
// vonZeile … bisZeile as tab-separated lines, each ending in CR LF.
std::string blockText(const tZellSpeicher& speicher, int vonSpalte, int vonZeile, int bisSpalte,
                      int bisZeile);

class tZellAuszug;

// The same for the cells of auszug into text, asking weiter now and then
// with the rows written; false when it asked to stop (text then incomplete).
bool blockText(const tZellAuszug& auszug, std::string& text, const tZeilenFortschritt& weiter = {});
// Only the rows vonZeile … bisZeile - 1 of auszug (counted from 0); weiter
// is told the rows written of these.
bool blockText(const tZellAuszug& auszug, int vonZeile, int bisZeile, std::string& text,
               const tZeilenFortschritt& weiter = {});

}  // namespace nodalis
