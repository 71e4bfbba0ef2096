#pragma once
// Blocks of cells as text: reading a pasted or dropped text into rows of
// cells, and writing grid cells as tab-separated lines for the clipboard.

#include "uZellSpeicher.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace nodalis {

enum class tGruppierung {
  raten,     // in the columns where a cell shows it ("1.234,5", "1,234.5", "1.234.567")
  keine,
  jeSpalte,  // in the columns marked in tLeseOptionen::gruppiert
  alle,
};

// How a text is read; what is left to guess is guessed from the whole text.
struct tLeseOptionen {
  static constexpr int raten = -1;
  int trenner = raten;  // '\t', ';', ',', ' ' (runs of blanks) or 0 (one column)
  char dezimal = 0;     // ',' or '.'; 0: guessed
  tGruppierung gruppierung = tGruppierung::raten;
  std::vector<bool> gruppiert;  // jeSpalte: per column
  int kopfZeilen = raten;       // lines before the data that are headings
  int breite = std::numeric_limits<int>::max();  // cells kept of a line

  bool operator==(const tLeseOptionen&) const = default;
};

struct tBlock {
  // What tells a cell apart in art.
  static constexpr std::uint8_t unlesbar = 1;      // not empty and no finite number
  static constexpr std::uint8_t gruppeFalsch = 2;  // holds the grouping sign outside a grouping pattern

  int zeilen = 0;
  int spalten = 0;                  // the widest row
  std::vector<std::string> zellen;  // zeilen × spalten, row by row; short rows padded empty
  std::vector<std::uint8_t> art;    // one per cell, as zellen
  char trenner = '\0';              // '\t', ';', ',' or ' ' (runs of blanks); '\0' one column
  char dezimal = '\0';              // the decimal sign read or guessed
  std::vector<bool> gruppiert;      // per column: read with digit grouping
  std::vector<int> gruppierteZellen;  // per column: cells whose grouping signs were removed
  bool kopfUebersprungen = false;
  int kopfZeilen = 0;       // heading lines skipped
  int kommentarZeilen = 0;  // lines starting with # skipped
  std::vector<std::string> kopf;  // column names from a heading or the comment line before the data
  int gekuerzteZeilen = 0;  // lines with more cells than tLeseOptionen::breite
  int unlesbareZeilen = 0;  // rows with a cell marked unlesbar
  int ersteUnlesbare = -1;  // block row of the first of them, from 0

  const std::string& zelle(int spalte, int zeile) const {
    return zellen[index(spalte, zeile)];
  }
  std::uint8_t zellArt(int spalte, int zeile) const { return art[index(spalte, zeile)]; }
  // The grouping sign: the other of "," and ".".
  char gruppenZeichen() const { return dezimal == ',' ? '.' : ','; }

 private:
  std::size_t index(int spalte, int zeile) const {
    return static_cast<std::size_t>(zeile) * static_cast<std::size_t>(spalten) + static_cast<std::size_t>(spalte);
  }
};

// Told how many of the text's bytes are read; returns false to stop.
using tZeilenFortschritt = std::function<bool(std::size_t gelesen, std::size_t gesamt)>;

// Reads text into block.
// - Lines end at CR LF, LF or CR, except inside a quoted field. A line whose
//   first character other than blanks is "#" is a comment and is skipped.
//   Empty lines before and after the data are dropped, empty lines between
//   them are empty rows.
// - Columns: tab if any line has one outside quotes; else ";"; else ","
//   unless every cell holding a "," (cells split at blanks) reads as a
//   number with a decimal comma or a digit grouping; else runs of blanks;
//   else one column.
// - A field that starts with a double quote (after blanks, except for tab)
//   ends at the next single one: separators and line breaks inside belong to
//   it, two quotes stand for one. Other cells split at ";" or "," lose their
//   surrounding blanks; tab-separated cells stay as they are. Empty cells at
//   a line's end are dropped; at most breite cells of a line are kept.
// - Headings: the lines before the first line with a number (a cell that
//   reads as one or shows a digit grouping); when no line has a number, a
//   first line followed by others.
// - Digit grouping: a column in which a cell shows the grouping sign in a
//   grouping pattern with the decimal sign ("1.234,5", "1,234.5") or more
//   than once ("1.234.567") is read with that grouping throughout: its cells
//   that fit the pattern lose the grouping signs ("1.270" becomes "1270"),
//   others keep their text and are marked gruppeFalsch.
// - Cells that are not empty and no finite number ("abc", "nan", "1e400")
//   are marked unlesbar.
// False when weiter asked to stop (block then undefined).
bool blockLesen(std::string_view text, const tLeseOptionen& optionen, tBlock& block,
                const tZeilenFortschritt& weiter = {});
bool blockLesen(std::string_view text, int breite, tBlock& block, const tZeilenFortschritt& weiter = {});

// 'x' or 'y' when a column name names that axis ("x", "X [m]", "y(t)",
// "datY"), else 0.
char achsenName(const std::string& name);

// The options under which block was read, nothing left to guess: read again
// with them, the same text gives the same block.
tLeseOptionen gelesenMit(const tBlock& block, int breite = std::numeric_limits<int>::max());

// Reads every data row whose cells (1, r) and (2, r) hold numbers into x and
// y, in table order; a row that cannot be read and whose two cells both hold
// text gets "xx" appended to both. True when a cell got the marker; the
// rows that got it are added to markiert when given, and the table row of
// each point (entry k for x[k]) to zeilen.
bool punkteLesen(tZellSpeicher& speicher, std::vector<double>& x, std::vector<double>& y,
                 std::vector<int>* markiert = nullptr, std::vector<int>* zeilen = nullptr);
// The same without marking: the rows that would get the marker go into
// unlesbar (ascending).
void punkteLesen(const tZellSpeicher& speicher, std::vector<double>& x, std::vector<double>& y,
                 std::vector<int>& unlesbar, std::vector<int>* zeilen = nullptr);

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
