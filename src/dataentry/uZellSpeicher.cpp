/*
 * Keeps the grid's texts in three places: data cells in the flat row-by-row daten, headings in
 * kopf, and column 0 as the number range [nummernAb, nummernBis) with nummernText overriding
 * single rows. Every method that changes something calls aenderungMelden before the change, so a
 * worker's copy can tell it is stale.
 */
#include "uZellSpeicher.h"

#include <algorithm>

namespace nodalis {

void tZellSpeicher::setzeZeilen(int anzahl) {
  anzahl = std::max(anzahl, 1);
  aenderungMelden();
  // The column count stays, so resize keeps each remaining cell at its index and only appends or
  // cuts whole rows.
  daten.resize(static_cast<std::size_t>(anzahl - 1) * static_cast<std::size_t>(spaltenZahl - 1));
  zeilenZahl = anzahl;
  // Fewer rows cut the number range and drop the column-0 texts of rows gone; nummernAb follows so
  // the range never turns inverted.
  nummernBis = std::min(nummernBis, zeilenZahl);
  nummernAb = std::min(nummernAb, nummernBis);
  nummernText.erase(nummernText.lower_bound(zeilenZahl), nummernText.end());
}

void tZellSpeicher::setzeZeilen(int anzahl, std::vector<std::string> vorrat) {
  anzahl = std::max(anzahl, 1);
  const std::size_t noetig = datenZellen(anzahl, spaltenZahl);
  // Shrinking, an unchanged count or a vorrat without a cell for each new data cell takes the
  // plain path.
  if (anzahl <= zeilenZahl || vorrat.size() < noetig) {
    setzeZeilen(anzahl);
    return;
  }
  aenderungMelden();
  vorrat.resize(noetig);
  // With the same column count the old cells keep their indices at the front of vorrat; the rest
  // stay its prepared empty strings.
  std::move(daten.begin(), daten.end(), vorrat.begin());
  daten.swap(vorrat);
  zeilenZahl = anzahl;
}

bool tZellSpeicher::datenTauschen(std::vector<std::string>& texte) {
  if (texte.size() != daten.size()) return false;
  aenderungMelden();
  daten.swap(texte);
  return true;
}

void tZellSpeicher::setzeSpalten(int anzahl) {
  anzahl = std::max(anzahl, 1);
  if (anzahl == spaltenZahl) return;
  aenderungMelden();
  // Each cell's index depends on the width, so cells move one by one; 4 → 3 columns gives
  // gemeinsam = 2 and drops data column 3.
  std::vector<std::string> neu(static_cast<std::size_t>(zeilenZahl - 1) *
                               static_cast<std::size_t>(anzahl - 1));
  const int gemeinsam = std::min(anzahl, spaltenZahl) - 1;
  for (int zeile = 1; zeile < zeilenZahl; ++zeile)
    for (int spalte = 1; spalte <= gemeinsam; ++spalte)
      neu[static_cast<std::size_t>(zeile - 1) * static_cast<std::size_t>(anzahl - 1) +
          static_cast<std::size_t>(spalte - 1)] = std::move(feld(spalte, zeile));
  daten = std::move(neu);
  spaltenZahl = anzahl;
  kopf.resize(static_cast<std::size_t>(anzahl));
}

std::string tZellSpeicher::zelle(int spalte, int zeile) const {
  if (spalte < 0 || zeile < 0 || spalte >= spaltenZahl || zeile >= zeilenZahl) return {};
  if (zeile == 0) return static_cast<std::size_t>(spalte) < kopf.size() ? kopf[spalte] : std::string();
  if (spalte > 0) return feld(spalte, zeile);
  const auto text = nummernText.find(zeile);
  if (text != nummernText.end()) return text->second;
  if (zeile >= nummernAb && zeile < nummernBis) return std::to_string(zeile);
  return {};
}

void tZellSpeicher::setzeZelle(int spalte, int zeile, std::string text) {
  if (spalte < 0 || zeile < 0 || spalte >= spaltenZahl || zeile >= zeilenZahl) return;
  aenderungMelden();
  if (zeile == 0) {
    kopf.resize(static_cast<std::size_t>(spaltenZahl));
    kopf[spalte] = std::move(text);
  } else if (spalte > 0) {
    feld(spalte, zeile) = std::move(text);
  } else if (zeile >= nummernAb && zeile < nummernBis && text == std::to_string(zeile)) {
    nummernText.erase(zeile);
  } else if (text.empty() && (zeile < nummernAb || zeile >= nummernBis)) {
    nummernText.erase(zeile);
  } else {
    nummernText[zeile] = std::move(text);
  }
}

void tZellSpeicher::nummerieren(int abZeile) {
  abZeile = std::max(abZeile, 1);
  if (abZeile >= zeilenZahl) return;
  aenderungMelden();
  const bool bereich = nummernBis > nummernAb;
  // E.g. range [1, 5), abZeile 8, 10 rows: rows 5…7 get empty entries, so once the range is [1,
  // 10) they still show nothing, while rows 8 and 9 show their numbers.
  if (bereich && abZeile > nummernBis) {
    // The rows between the old range and abZeile keep what they show.
    for (int zeile = nummernBis; zeile < abZeile; ++zeile) nummernText.try_emplace(zeile);
  } else if (bereich) {
    nummernAb = std::min(nummernAb, abZeile);
  } else {
    nummernAb = abZeile;
  }
  nummernBis = zeilenZahl;
  nummernText.erase(nummernText.lower_bound(abZeile), nummernText.end());
}

bool tZellSpeicher::datenLeer() const {
  return std::all_of(daten.begin(), daten.end(), [](const std::string& t) { return t.empty(); });
}

}  // namespace nodalis
