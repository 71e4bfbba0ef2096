#include "uZellAuszug.h"

#include "uDatenFormatierung.h"
#include "uMatrixTools.h"
#include "uZahlFormat.h"

#include <algorithm>
#include <charconv>
#include <future>

namespace nodalis {

tZellAuszug::tZellAuszug(const tZellSpeicher& speicher, int vonSpalteNeu, int vonZeileNeu, int bisSpalte,
                         int bisZeile)
    : anzahlSpalten(std::max(bisSpalte - vonSpalteNeu + 1, 0)), anzahlZeilen(std::max(bisZeile - vonZeileNeu + 1, 0)),
      vonSpalte(vonSpalteNeu), vonZeile(vonZeileNeu) {
  const std::size_t zellen = static_cast<std::size_t>(anzahlSpalten) * static_cast<std::size_t>(anzahlZeilen);
  // Data cells inside the grid are read in place; any other cell through zelle().
  const int datenBisSpalte = std::min(bisSpalte, speicher.spalten() - 1);
  const int datenBisZeile = std::min(bisZeile, speicher.zeilen() - 1);
  const bool nurDaten = vonSpalte >= 1 && vonZeile >= 1 && datenBisSpalte == bisSpalte && datenBisZeile == bisZeile;
  const auto zelleBei = [&](int spalte, int zeile) -> std::string {
    return nurDaten ? std::string() : speicher.zelle(spalte, zeile);
  };
  // The length first, so that the buffer is taken once and each byte written once.
  std::size_t laenge = 0;
  for (int zeile = vonZeile; zeile <= bisZeile; ++zeile)
    for (int spalte = vonSpalte; spalte <= bisSpalte; ++spalte)
      laenge += nurDaten ? speicher.feld(spalte, zeile).size() : zelleBei(spalte, zeile).size();
  zeichen.reserve(laenge);
  enden.reserve(zellen);
  for (int zeile = vonZeile; zeile <= bisZeile; ++zeile)
    for (int spalte = vonSpalte; spalte <= bisSpalte; ++spalte) {
      if (nurDaten)
        zeichen += speicher.feld(spalte, zeile);
      else
        zeichen += zelleBei(spalte, zeile);
      enden.push_back(zeichen.size());
    }
}

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool schlichteZahl(std::string_view text, double* wert) {
  if (text.empty() || text.size() > 64) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  const std::size_t ganzAnfang = i;
  while (i < text.size() && ziffer(text[i])) ++i;
  if (i == ganzAnfang) return false;
  std::size_t trenner = std::string_view::npos;
  if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
    trenner = i;
    const std::size_t bruchAnfang = ++i;
    while (i < text.size() && ziffer(text[i])) ++i;
    if (i == bruchAnfang) return false;
  }
  if (i != text.size()) return false;
  // After "," and "." became the decimal separator the text holds only
  // digits, "-" and that separator: a group separator made of these alone
  // could be found in it, and would make the text no number.
  const std::string_view gruppe(gruppenTrenner);
  if (!gruppe.empty() && gruppe != std::string_view(&dezimalTrenner, 1) &&
      gruppe.find_first_not_of(std::string("0123456789-") + dezimalTrenner) == std::string_view::npos)
    return false;
  if (!wert) return true;
  // Up to 19 significant digits the reading rounds the exact decimal once,
  // as from_chars does.
  std::size_t signifikant = 0;
  bool begonnen = false;
  for (std::size_t k = ganzAnfang; k < text.size(); ++k) {
    if (!ziffer(text[k])) continue;
    begonnen = begonnen || text[k] != '0';
    signifikant += begonnen;
  }
  if (signifikant > 19) return false;
  char puffer[72];
  text.copy(puffer, text.size());
  if (trenner != std::string_view::npos) puffer[trenner] = '.';
  double zahl = 0.0;
  if (std::from_chars(puffer, puffer + text.size(), zahl).ec != std::errc()) return false;
  *wert = zahl;
  return true;
}

namespace {

struct tGelesen {
  std::vector<double> x, y;
  std::vector<int> markiert, zeilen;
};

// Rows von … bis - 1 of the block.
bool zeilenLesen(const tZellAuszug& auszug, int von, int bis, tGelesen& ziel,
                 const std::function<bool(std::size_t, std::size_t)>& weiter) {
  std::string textX, textY;  // kept: zelleInZahl takes a string, this saves one allocation per cell
  const auto zeilen = static_cast<std::size_t>(bis - von);
  for (int zeile = von; zeile < bis; ++zeile) {
    if (weiter && (zeile - von) % 16384 == 0 && !weiter(static_cast<std::size_t>(zeile - von), zeilen))
      return false;
    textX.assign(auszug.zelle(0, zeile));
    textY.assign(auszug.zelle(1, zeile));
    double wertX = 0.0;
    double wertY = 0.0;
    const auto lesen = [](const std::string& text, double& wert) {
      return schlichteZahl(text, &wert) || zelleInZahl(text, wert);
    };
    if (lesen(textX, wertX) && lesen(textY, wertY)) {
      ziel.x.push_back(wertX);
      ziel.y.push_back(wertY);
      ziel.zeilen.push_back(auszug.ersteZeile() + zeile);
    } else if (!textX.empty() && !textY.empty()) {
      ziel.markiert.push_back(auszug.ersteZeile() + zeile);
    }
  }
  return true;
}

// From this many rows on, the two halves are read side by side.
constexpr int nebenherAb = 100000;

}  // namespace

bool punkteLesen(const tZellAuszug& auszug, std::vector<double>& x, std::vector<double>& y,
                 std::vector<int>* markiert, const std::function<bool(std::size_t, std::size_t)>& weiter,
                 std::vector<int>* zeilen) {
  x.clear();
  y.clear();
  if (zeilen) zeilen->clear();
  if (auszug.spalten() < 2) return true;
  const int anzahl = auszug.zeilen();
  const int mitte = anzahl >= nebenherAb ? anzahl / 2 : anzahl;
  tGelesen vorne, hinten;
  auto zweite = std::async(mitte < anzahl ? std::launch::async : std::launch::deferred,
                           mitZahlFormat([&] { return zeilenLesen(auszug, mitte, anzahl, hinten, weiter); }));
  const bool ganz = zeilenLesen(auszug, 0, mitte, vorne, weiter);
  if (!zweite.get() || !ganz) return false;
  x = std::move(vorne.x);
  y = std::move(vorne.y);
  x.insert(x.end(), hinten.x.begin(), hinten.x.end());
  y.insert(y.end(), hinten.y.begin(), hinten.y.end());
  if (markiert) {
    markiert->insert(markiert->end(), vorne.markiert.begin(), vorne.markiert.end());
    markiert->insert(markiert->end(), hinten.markiert.begin(), hinten.markiert.end());
  }
  if (zeilen) {
    *zeilen = std::move(vorne.zeilen);
    zeilen->insert(zeilen->end(), hinten.zeilen.begin(), hinten.zeilen.end());
  }
  return true;
}

}  // namespace nodalis
