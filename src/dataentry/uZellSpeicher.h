#pragma once
// The texts of a string grid in one flat block: cells addressed (column, row)
// from 0, row 0 the headings, column 0 the row numbers. Data cells
// (column >= 1, row >= 1) lie row by row in one array of UTF-8 strings; the
// row numbers of column 0 are not stored but computed for a range of rows,
// so that numbering a million rows costs nothing. Texts written into column 0
// are kept beside the range.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace nodalis {

class tZellSpeicher {
 public:
  // Fixed row and column included; at least one of each.
  int zeilen() const { return zeilenZahl; }
  int spalten() const { return spaltenZahl; }
  void setzeZeilen(int anzahl);
  // Grows to anzahl rows into vorrat, a block of empty cells made ahead
  // (off the event loop, where allocating and touching it costs the time):
  // the cells move into it. Without room for the rows it grows as above.
  void setzeZeilen(int anzahl, std::vector<std::string> vorrat);
  // Exchanges all data cells with texte when it holds one per cell, in
  // the store's order (row by row); false, and nothing changes, otherwise.
  bool datenTauschen(std::vector<std::string>& texte);
  // Cells a grid of zeilen × spalten (fixed ones included) stores.
  static std::size_t datenZellen(int zeilen, int spalten) {
    return static_cast<std::size_t>(std::max(zeilen - 1, 0)) * static_cast<std::size_t>(std::max(spalten - 1, 0));
  }
  void setzeSpalten(int anzahl);

  // Any cell; empty outside the grid.
  std::string zelle(int spalte, int zeile) const;
  void setzeZelle(int spalte, int zeile, std::string text);

  // A data cell (spalte >= 1, zeile >= 1, inside the grid), without a copy.
  const std::string& feld(int spalte, int zeile) const {
    return daten[index(spalte, zeile)];
  }
  std::string& feld(int spalte, int zeile) { return daten[index(spalte, zeile)]; }

  // Column 0 shows r in rows r = abZeile … last row; texts written there
  // before are dropped. Rows added later stay empty until the next call.
  void nummerieren(int abZeile);
  // The last row that shows its number (0: none).
  int letzteNummer() const { return nummernBis - 1; }

  // True when no data cell holds text.
  bool datenLeer() const;

  // Moves on with every change of rows, columns or texts made through this
  // class; whoever writes through feld() calls aenderungMelden. Work that
  // read a copy applies its result only while the stand is still the one it
  // read at.
  std::uint64_t aenderungsStand() const { return stand; }
  void aenderungMelden() { ++stand; }

 private:
  std::size_t index(int spalte, int zeile) const {
    return static_cast<std::size_t>(zeile - 1) * static_cast<std::size_t>(spaltenZahl - 1) +
           static_cast<std::size_t>(spalte - 1);
  }

  int zeilenZahl = 1;
  int spaltenZahl = 1;
  std::vector<std::string> daten;  // (zeilen - 1) × (spalten - 1), row by row
  std::vector<std::string> kopf;   // row 0, column 0 included
  // Column 0: rows in [nummernAb, nummernBis) show their number unless
  // nummernText holds a text for them; other rows show nummernText or nothing.
  int nummernAb = 1;
  int nummernBis = 1;
  std::map<int, std::string> nummernText;
  std::uint64_t stand = 0;
};

}  // namespace nodalis
