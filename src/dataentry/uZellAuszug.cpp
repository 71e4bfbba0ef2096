#include "uZellAuszug.h"

#include "uMatrixTools.h"

#include <algorithm>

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

bool punkteLesen(const tZellAuszug& auszug, std::vector<double>& x, std::vector<double>& y,
                 std::vector<int>* markiert, const std::function<bool(std::size_t, std::size_t)>& weiter) {
  x.clear();
  y.clear();
  if (auszug.spalten() < 2) return true;
  const auto zeilen = static_cast<std::size_t>(auszug.zeilen());
  std::string textX, textY;  // kept: zelleInZahl takes a string, this saves one allocation per cell
  for (int zeile = 0; zeile < auszug.zeilen(); ++zeile) {
    if (weiter && zeile % 16384 == 0 && !weiter(static_cast<std::size_t>(zeile), zeilen)) return false;
    textX.assign(auszug.zelle(0, zeile));
    textY.assign(auszug.zelle(1, zeile));
    double wertX = 0.0;
    double wertY = 0.0;
    if (zelleInZahl(textX, wertX) && zelleInZahl(textY, wertY)) {
      x.push_back(wertX);
      y.push_back(wertY);
    } else if (!textX.empty() && !textY.empty() && markiert) {
      markiert->push_back(auszug.ersteZeile() + zeile);
    }
  }
  return true;
}

}  // namespace nodalis
