/*
 * Turns a parsed block into column mappings for the grid and into the summary shown after a paste.
 * xyRaten, xyZuordnung, direktZuordnung and zuschneiden decide which block columns go to which
 * grid columns. textAnfang and blockAnfang cut a text or a block down to its first lines, for
 * example for the preview. einfuegeBericht builds the message from the block's reading details
 * (heading rows, comment rows, digit grouping, unreadable cells, cut rows). It scans only the
 * mapped source columns, through zeilenMit and zeilenMitRest, and sets warnen whenever something
 * needs the user's attention.
 */
#include "uImportAuswahl.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace nodalis {

namespace {

std::string zeilenWort(int anzahl) {
  return anzahl == 1 ? std::string("1 Zeile") : std::to_string(anzahl) + " Zeilen";
}

std::string zellenWort(int anzahl) {
  return anzahl == 1 ? std::string("1 Zelle") : std::to_string(anzahl) + " Zellen";
}

// A cell's text in a message: quoted, long ones cut.
std::string zitat(const std::string& text) {
  constexpr std::size_t laengste = 24;
  // find_first_of gives npos when there is no line break, so min then keeps the whole text.
  std::string kern = text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
  if (kern.size() > laengste) {
    // Example: a two-byte character at bytes 23 and 24 has its continuation byte at 24, so ende
    // steps back to 23 and the whole character goes before the ellipsis.
    std::size_t ende = laengste;
    while (ende > 0 && (static_cast<unsigned char>(kern[ende]) & 0xC0) == 0x80) --ende;  // not inside a UTF-8 character
    kern = kern.substr(0, ende) + "…";
  }
  return "„" + kern + "“";
}

// A line more for the summary (appended piece by piece: GCC 12 warns
// falsely about "\n" + std::string).
void zeileAnhaengen(std::string& text, std::initializer_list<std::string_view> teile) {
  text += '\n';
  for (const std::string_view teil : teile) text += teil;
}

std::string aufzaehlen(const std::vector<std::string>& teile) {
  std::string text;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    // " und " goes only before the last item and ", " before the others: {a, b, c} gives "a, b und
    // c", and a single item stands alone.
    if (i > 0) text += i + 1 == teile.size() ? " und " : ", ";
    text += teile[i];
  }
  return text;
}

struct tFund {
  int anzahl = 0;        // rows (or cells)
  int ersteZeile = -1;   // block row
  std::string ersteZelle;
};

// Rows with a cell of the given mark in the pasted columns.
tFund zeilenMit(const tBlock& block, const std::vector<int>& quellen, std::uint8_t merkmal, bool zellenZaehlen) {
  // With zellenZaehlen, anzahl counts every marked cell; otherwise it counts every row with at
  // least one. ersteZeile and ersteZelle keep the first hit in row order, taken in the order of
  // quellen within that row. Source indices outside the block are skipped.
  tFund fund;
  for (int zeile = 0; zeile < block.zeilen; ++zeile) {
    bool getroffen = false;
    for (const int spalte : quellen) {
      if (spalte < 0 || spalte >= block.spalten || !(block.zellArt(spalte, zeile) & merkmal)) continue;
      if (fund.ersteZeile < 0) {
        fund.ersteZeile = zeile;
        fund.ersteZelle = block.zelle(spalte, zeile);
      }
      getroffen = true;
      if (zellenZaehlen) ++fund.anzahl;
    }
    if (getroffen && !zellenZaehlen) ++fund.anzahl;
  }
  return fund;
}

// Rows whose cells in a column that is not pasted hold text.
int zeilenMitRest(const tBlock& block, const std::vector<int>& quellen) {
  // genommen marks the block columns the mapping takes; mapped indices outside the block mark
  // nothing.
  std::vector<bool> genommen(static_cast<std::size_t>(block.spalten), false);
  for (const int spalte : quellen)
    if (spalte >= 0 && spalte < block.spalten) genommen[static_cast<std::size_t>(spalte)] = true;
  // When every column is taken, nothing is left over and the scan is skipped.
  if (std::all_of(genommen.begin(), genommen.end(), [](bool b) { return b; })) return 0;
  int anzahl = 0;
  // The break counts a row once, at its first non-empty cell in a column that is not taken.
  for (int zeile = 0; zeile < block.zeilen; ++zeile)
    for (int spalte = 0; spalte < block.spalten; ++spalte)
      if (!genommen[static_cast<std::size_t>(spalte)] && !block.zelle(spalte, zeile).empty()) {
        ++anzahl;
        break;
      }
  return anzahl;
}

}  // namespace

// x and y are block column indices, or -1 when there are none (an empty block gets neither).
void xyRaten(const tBlock& block, int zielSpalte, int& x, int& y) {
  x = y = -1;
  if (block.spalten <= 0) return;
  // A lone column becomes y when the target is grid column 2, otherwise x.
  if (block.spalten == 1) {
    (zielSpalte == 2 ? y : x) = 0;
    return;
  }
  // Only columns that have a heading are looked at; the first heading named x, and the first named
  // y, win.
  for (int spalte = 0; spalte < block.spalten && spalte < static_cast<int>(block.kopf.size()); ++spalte) {
    const char achse = achsenName(block.kopf[static_cast<std::size_t>(spalte)]);
    if (achse == 'x' && x < 0) x = spalte;
    if (achse == 'y' && y < 0) y = spalte;
  }
  // Without an x heading, x takes column 0, or column 1 when y already holds column 0.
  if (x < 0) x = y == 0 ? 1 : 0;
  // Example: with three columns and x = 2, y becomes 0; with x = 0, y becomes 1.
  if (y < 0) {
    // the column after x, else the first other one
    y = x + 1 < block.spalten ? x + 1 : (x == 0 ? 1 : 0);
  }
}

// A cut inside the limit ends after its last line break, so no partial line is returned. When that
// range has no break, the plain cut at maxBytes is used.
std::string_view textAnfang(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  const std::string_view anfang = text.substr(0, maxBytes);
  const std::size_t umbruch = anfang.find_last_of("\r\n");
  return umbruch == std::string_view::npos ? anfang : anfang.substr(0, umbruch + 1);
}

// zeilen is clamped to 0 … block.zeilen. art is copied only as far as it reaches, and all other
// reading details are carried over unchanged.
tBlock blockAnfang(const tBlock& block, int zeilen) {
  tBlock anfang;
  anfang.zeilen = std::clamp(zeilen, 0, block.zeilen);
  anfang.spalten = block.spalten;
  const std::size_t zellen = static_cast<std::size_t>(anfang.zeilen) * static_cast<std::size_t>(block.spalten);
  anfang.zellen.assign(block.zellen.begin(), block.zellen.begin() + static_cast<std::ptrdiff_t>(zellen));
  anfang.art.assign(block.art.begin(), block.art.begin() + static_cast<std::ptrdiff_t>(std::min(zellen, block.art.size())));
  anfang.trenner = block.trenner;
  anfang.dezimal = block.dezimal;
  anfang.gruppiert = block.gruppiert;
  anfang.gruppierteZellen = block.gruppierteZellen;
  anfang.kopfUebersprungen = block.kopfUebersprungen;
  anfang.kopfZeilen = block.kopfZeilen;
  anfang.kommentarZeilen = block.kommentarZeilen;
  anfang.kopf = block.kopf;
  anfang.gekuerzteZeilen = block.gekuerzteZeilen;
  anfang.unlesbareZeilen = block.unlesbareZeilen;
  anfang.ersteUnlesbare = block.ersteUnlesbare;
  return anfang;
}

tZuordnung zuschneiden(tZuordnung zuordnung, int spaltenAnzahl) {
  // Example: with 5 grid columns and zielSpalte 3, platz is 2, so at most two sources stay.
  const int platz = std::max(spaltenAnzahl - zuordnung.zielSpalte, 0);
  if (static_cast<int>(zuordnung.quellen.size()) > platz) zuordnung.quellen.resize(static_cast<std::size_t>(platz));
  return zuordnung;
}

// x goes to grid column 1 with y after it in column 2. A y alone goes to column 2, and neither
// leaves quellen empty.
tZuordnung xyZuordnung(int x, int y) {
  tZuordnung zuordnung;
  if (x >= 0) {
    zuordnung.zielSpalte = 1;
    zuordnung.quellen.push_back(x);
    if (y >= 0) zuordnung.quellen.push_back(y);
  } else if (y >= 0) {
    zuordnung.zielSpalte = 2;
    zuordnung.quellen.push_back(y);
  }
  return zuordnung;
}

tZuordnung direktZuordnung(const tBlock& block, int aktuelleSpalte, int spaltenAnzahl) {
  tZuordnung zuordnung;
  // Grid column 0 is never a target.
  const int frei = std::max(spaltenAnzahl - 1, 0);  // data columns 1 … spaltenAnzahl - 1
  const int breite = std::min(block.spalten, frei);
  // A single column lands at the current column. A wider block is moved left until it fits, but
  // never below column 1. Example: 6 grid columns, 3 block columns, current column 5: breite is 3,
  // zielSpalte is min(5, 3) = 3, and the block fills columns 3 … 5.
  zuordnung.zielSpalte = block.spalten <= 1 ? aktuelleSpalte : std::max(1, std::min(aktuelleSpalte, spaltenAnzahl - breite));
  for (int spalte = 0; spalte < breite && zuordnung.zielSpalte + spalte < spaltenAnzahl; ++spalte)
    zuordnung.quellen.push_back(spalte);
  return zuordnung;
}

tEinfuegeBericht einfuegeBericht(const tBlock& block, const tZuordnung& zuordnung, int zielZeile,
                                 const std::vector<std::string>& zielNamen, bool bestaetigt, bool kopfErwartet) {
  tEinfuegeBericht bericht;
  // The heading of the grid column that the k-th source goes to, or "Spalte n" when that column
  // has no name.
  const auto name = [&](int k) {
    const std::size_t spalte = static_cast<std::size_t>(zuordnung.zielSpalte + k);
    return spalte < zielNamen.size() ? zielNamen[spalte] : "Spalte " + std::to_string(spalte);
  };

  std::vector<std::string> klammer;
  if (block.kopfZeilen == 1) klammer.push_back("erste Zeile als Überschrift übergangen");
  if (block.kopfZeilen > 1)
    klammer.push_back("die ersten " + std::to_string(block.kopfZeilen) + " Zeilen als Überschrift übergangen");
  if (block.kommentarZeilen > 0)
    klammer.push_back(std::to_string(block.kommentarZeilen) +
                      (block.kommentarZeilen == 1 ? " Kommentarzeile" : " Kommentarzeilen") + " übergangen");
  bericht.text = zeilenWort(block.zeilen) + " eingefügt";
  if (!klammer.empty()) bericht.text += " (" + aufzaehlen(klammer) + ")";
  bericht.text += '.';
  // More heading rows than expected (one when kopfErwartet, else none) warn, unless the user
  // confirmed them in the preview.
  bericht.warnen = block.kopfZeilen > (kopfErwartet ? 1 : 0) && !bestaetigt;

  std::vector<std::string> gruppiert;
  int gruppierteZellen = 0;
  for (std::size_t k = 0; k < zuordnung.quellen.size(); ++k) {
    const int spalte = zuordnung.quellen[k];
    if (spalte < 0 || spalte >= static_cast<int>(block.gruppierteZellen.size())) continue;
    const int anzahl = block.gruppierteZellen[static_cast<std::size_t>(spalte)];
    if (anzahl == 0) continue;
    gruppiert.push_back(name(static_cast<int>(k)));
    gruppierteZellen += anzahl;
  }
  if (gruppierteZellen > 0) {
    const std::string gruppe(1, block.gruppenZeichen()), dezimal(1, block.dezimal);
    zeileAnhaengen(bericht.text, {"Zifferngruppierung „", gruppe, "“ (Dezimalzeichen „", dezimal, "“) aus ",
                                  zellenWort(gruppierteZellen), " in ", aufzaehlen(gruppiert), " entfernt."});
    // Removed grouping warns unless it was confirmed; an earlier warning stays either way.
    bericht.warnen = bericht.warnen || !bestaetigt;
  }

  const tFund unlesbar = zeilenMit(block, zuordnung.quellen, tBlock::unlesbar, false);
  if (unlesbar.anzahl > 0) {
    // Rows are reported as grid rows: zielZeile 4 with the first unreadable cell in block row 2
    // reads "Zeile 6".
    zeileAnhaengen(bericht.text, {zeilenWort(unlesbar.anzahl), " mit nicht lesbaren Zellen, die erste ist Zeile ",
                                  std::to_string(zielZeile + unlesbar.ersteZeile), " (", zitat(unlesbar.ersteZelle), ")."});
    bericht.warnen = true;
  }

  const tFund falsch = zeilenMit(block, zuordnung.quellen, tBlock::gruppeFalsch, true);
  if (falsch.anzahl > 0) {
    zeileAnhaengen(bericht.text, {zellenWort(falsch.anzahl),
                                  falsch.anzahl == 1 ? " passt nicht zur Zifferngruppierung ihrer Spalte und bleibt, wie sie ist"
                                                     : " passen nicht zur Zifferngruppierung ihrer Spalte und bleiben, wie sie sind",
                                  ", die erste ist Zeile ",
                                  std::to_string(zielZeile + falsch.ersteZeile), " (", zitat(falsch.ersteZelle), ")."});
    bericht.warnen = true;
  }

  // Without confirmation, rows whose unmapped columns hold text count as cut too. After the
  // preview, only the block's own gekuerzteZeilen count.
  const int gekuerzt = block.gekuerzteZeilen + (bestaetigt ? 0 : zeilenMitRest(block, zuordnung.quellen));
  if (gekuerzt > 0) {
    zeileAnhaengen(bericht.text,
                   {zeilenWort(gekuerzt), " mit mehr Spalten als die Tabelle: diese Zellen wurden nicht eingefügt."});
    bericht.warnen = true;
  }
  return bericht;
}

}  // namespace nodalis
