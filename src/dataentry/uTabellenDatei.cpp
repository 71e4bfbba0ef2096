/*
 * Turns a grid's cells into CSV text. tabellenDateiText writes a heading line, then stops at the
 * row letzteZeileMitText finds. Each cell goes through csvFeld, which quotes it only when
 * mussQuotiert says so. The progress callback is called every meldeSchritt rows and once more at
 * the end.
 */
#include "uTabellenDatei.h"

#include "uDatenFormatierung.h"

namespace nodalis {

namespace {

// Progress is asked at rows 16384, 32768 and so on, so a small table gets only the final call.
constexpr int meldeSchritt = 1 << 14;  // rows between two progress calls

bool mussQuotiert(std::string_view text, char trenner) {
  if (text.empty()) return false;
  if (text.front() == ' ' || text.back() == ' ' || text.front() == '#') return true;
  for (const char c : text)
    if (c == trenner || c == '"' || c == '\t' || c == '\r' || c == '\n') return true;
  return false;
}

// Scans upward from the last row and never reads row 0 or column 0. With no text it returns 0, so
// only the heading line is written.
int letzteZeileMitText(const tZellSpeicher& speicher) {
  for (int zeile = speicher.zeilen() - 1; zeile >= 1; --zeile)
    for (int spalte = 1; spalte < speicher.spalten(); ++spalte)
      if (!speicher.feld(spalte, zeile).empty()) return zeile;
  return 0;
}

}  // namespace

char dateiTrenner(char dezimal) { return dezimal == ',' ? ';' : ','; }

std::string csvFeld(std::string_view text, char trenner) {
  if (!mussQuotiert(text, trenner)) return std::string(text);
  std::string feld;
  feld.reserve(text.size() + 2);
  feld += '"';
  for (const char c : text) {
    // Doubles each quote, so a"b becomes "a""b".
    if (c == '"') feld += '"';
    feld += c;
  }
  feld += '"';
  return feld;
}

bool tabellenDateiText(const tZellSpeicher& speicher, const std::vector<std::string>& namen, std::string& text,
                       const tZeilenFortschritt& weiter) {
  const char trenner = dateiTrenner(dezimalTrenner);
  const int spalten = speicher.spalten();
  text.clear();
  for (int spalte = 1; spalte < spalten; ++spalte) {
    if (spalte > 1) text += trenner;
    const std::size_t k = static_cast<std::size_t>(spalte - 1);
    text += csvFeld(k < namen.size() ? namen[k] : std::string(), trenner);
  }
  text += "\r\n";
  const int letzte = letzteZeileMitText(speicher);
  const auto gesamt = static_cast<std::size_t>(letzte);
  for (int zeile = 1; zeile <= letzte; ++zeile) {
    if (weiter && zeile % meldeSchritt == 0 && !weiter(static_cast<std::size_t>(zeile), gesamt)) return false;
    for (int spalte = 1; spalte < spalten; ++spalte) {
      if (spalte > 1) text += trenner;
      const std::string& zelle = speicher.feld(spalte, zeile);
      // An empty cell adds nothing between its separators.
      if (!zelle.empty()) text += csvFeld(zelleFuerKopie(zelle), trenner);
    }
    text += "\r\n";
  }
  // With no callback this is true; otherwise the final call, gesamt of gesamt, decides the result.
  return !weiter || weiter(gesamt, gesamt);
}

}  // namespace nodalis
