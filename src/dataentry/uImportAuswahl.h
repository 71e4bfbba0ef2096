#pragma once
// What of a read block goes into the table: the columns for x and y (chosen
// in the import preview or guessed from the column names), the start of a
// long text for the preview, and the summary of a paste.

#include "uBlockLesen.h"

#include <string>
#include <string_view>
#include <vector>

namespace nodalis {

// The reading and the columns the user confirmed in the import preview.
struct tImportWahl {
  tLeseOptionen optionen;
  int xSpalte = 0;  // block column for x; -1: none
  int ySpalte = 1;  // block column for y; -1: none
};

// x and y from the column names (a heading or comment naming "x" and "y"),
// else the first two columns. A block of one column goes to x, or to y when
// zielSpalte (the grid's current column) is 2.
void xyRaten(const tBlock& block, int zielSpalte, int& x, int& y);

// The first part of text for a preview: at most maxBytes, ended after its
// last line break when the text goes on.
std::string_view textAnfang(std::string_view text, std::size_t maxBytes);

// The first zeilen rows of block with all it says about its reading.
tBlock blockAnfang(const tBlock& block, int zeilen);

// Where block columns go: quellen[k] into grid column zielSpalte + k.
struct tZuordnung {
  int zielSpalte = 1;
  std::vector<int> quellen;
};

// Only the columns a grid of spaltenAnzahl columns (column 0 included) has
// from zielSpalte on.
tZuordnung zuschneiden(tZuordnung zuordnung, int spaltenAnzahl);
// Columns x and y (block columns or -1) into grid columns 1 and 2.
tZuordnung xyZuordnung(int x, int y);
// A block without preview at the current column: one column stays there;
// two or more start so that as many as fit land in the columns up to the
// last one (two columns fill x and y wherever the current cell is).
tZuordnung direktZuordnung(const tBlock& block, int aktuelleSpalte, int spaltenAnzahl);

struct tEinfuegeBericht {
  std::string text;
  bool warnen = false;  // names something the user has to see: a modal message, not a passing note
};

// The summary of a paste of block by zuordnung at grid row zielZeile.
// zielNamen[c] names grid column c. bestaetigt: the user confirmed headings,
// grouping and columns in the preview, so those need no warning.
// kopfErwartet: a file opened as a table, whose one heading line is no news.
tEinfuegeBericht einfuegeBericht(const tBlock& block, const tZuordnung& zuordnung, int zielZeile,
                                 const std::vector<std::string>& zielNamen, bool bestaetigt,
                                 bool kopfErwartet = false);

}  // namespace nodalis
