/*
 * Performs the compute command's steps that need no window: sorting the points in place, choosing
 * the graph's axis ranges and tick spacing, finding the spline piece for an x0 and screening
 * points for non-finite values. punkteSortieren splits the points at NaN x values and sorts each
 * run through abschnittSortieren. grafikBereicheRechnen builds on achsenBereich and skalenLeiter
 * and turns a non-finite result into a tRechenFehler.
 */
#include "uBerechnung.h"

#include "uRechenFehler.h"
#include "uRechenZustand.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace nodalis {

namespace {

// Stable sort of the positions [von, bis) by x; true when anything moved.
bool abschnittSortieren(tDaten& datX, tDaten& datY, std::size_t von, std::size_t bis) {
  // Points that come sorted (a table typed or read in order) stay as they are.
  if (std::is_sorted(datX.begin() + static_cast<long>(von), datX.begin() + static_cast<long>(bis))) return false;
  // Sorts an index permutation rather than the values, so y follows x; stable_sort keeps equal x
  // in table order. For x = 3, 1, 3 at positions 0 to 2, folge becomes 1, 0, 2.
  std::vector<std::size_t> folge(bis - von);
  std::iota(folge.begin(), folge.end(), von);
  std::stable_sort(folge.begin(), folge.end(),
                   [&datX](std::size_t a, std::size_t b) { return datX[a] < datX[b]; });
  bool bewegt = false;
  tDaten x(folge.size()), y(folge.size());
  for (std::size_t k = 0; k < folge.size(); ++k) {
    x[k] = datX[folge[k]];
    y[k] = datY[folge[k]];
    bewegt = bewegt || folge[k] != von + k;
  }
  std::copy(x.begin(), x.end(), datX.begin() + static_cast<long>(von));
  std::copy(y.begin(), y.end(), datY.begin() + static_cast<long>(von));
  return bewegt;
}

}  // namespace

void datenSortieren() {
  // A negative anzPunkte counts as zero; punkteGeaendert runs only when the order actually
  // changed.
  if (punkteSortieren(datX, datY, static_cast<std::size_t>(std::max(anzPunkte, 0)))) punkteGeaendert();
}

bool punkteSortieren(tDaten& datX, tDaten& datY, std::size_t anzahl) {
  const std::size_t n = std::min({anzahl, datX.size(), datY.size()});
  bool bewegt = false;
  // A not-a-number x compares false both ways, so the exchange sort never moves
  // it nor anything across it: the runs between such entries sort on their own.
  std::size_t anfang = 0;
  // k runs up to n inclusive, so the k == n test closes the last run; runs of a single point are
  // skipped. For x = 2, 1, NaN, 5, 4 the positions 0–1 and 3–4 sort separately, giving 1, 2, NaN,
  // 4, 5.
  for (std::size_t k = 0; k <= n; ++k)
    if (k == n || std::isnan(datX[k])) {
      if (k > anfang + 1) bewegt = abschnittSortieren(datX, datY, anfang, k) || bewegt;
      anfang = k + 1;
    }
  return bewegt;
}

// Rounds a raw spacing up to the ladder 0.5, 1, 1.5, 2, 5, 10, 20; below 0.1 or from 20 on it
// stays as it is. 0.7 becomes 1, and 3.2 becomes 5.
double skalenLeiter(double v) {
  if (v < 0.1) return v;
  if (v < 0.4) return 0.5;
  if (v < 1) return 1;
  if (v < 2) return 1.5;
  if (v < 3) return 2;
  if (v < 5) return 5;
  if (v < 10) return 10;
  if (v < 20) return 20;
  return v;
}

tAchsenBereich achsenBereich(const tDaten& werte, std::size_t anzahl) {
  // at(0) throws on an empty vector; the loop also stops at the vector's end when anzahl exceeds
  // its size.
  double kleinste = werte.at(0), groesste = werte.at(0);
  for (std::size_t k = 1; k < anzahl && k < werte.size(); ++k) {
    if (werte[k] < kleinste) kleinste = werte[k];
    if (werte[k] > groesste) groesste = werte[k];
  }
  const double spanne = groesste - kleinste;
  tAchsenBereich bereich;
  bereich.anfang = kleinste - 0.1 * spanne;
  bereich.ende = groesste + 0.1 * spanne;
  if (spanne == 0) {
    double halb = 0.1 * std::fabs(kleinste);
    // The negated comparison catches a tenth of |v| too small to widen v, including v = 0, and a
    // NaN v as well. All values 50 give 45 to 55 with spacing skalenLeiter(0.625) = 1.
    if (!(kleinste - halb < kleinste + halb)) halb = 1;
    bereich.anfang = kleinste - halb;
    bereich.ende = kleinste + halb;
  }
  // Values from 0 to 100 give the range -10 to 110, a raw spacing of 120 × 0.0625 = 7.5, and a
  // spacing of 10.
  bereich.abstand = skalenLeiter((bereich.ende - bereich.anfang) * 0.0625);
  return bereich;
}

int stueckFuerStelle(double x0, const tDaten& x, int anzahl) {
  // letztes is the index of the last piece. With 4 points, an x0 between x[1] and x[2] returns 1,
  // and any x0 beyond x[2] falls through to piece 2. Fewer than three points give piece 0.
  const int letztes = std::min(anzahl, static_cast<int>(x.size())) - 2;
  for (int i = 0; i < letztes; ++i)
    if (x0 <= x[static_cast<std::size_t>(i) + 1]) return i;
  return std::max(letztes, 0);
}

tGrafikBereiche grafikBereicheRechnen(const tDaten& x, const tDaten& y, std::size_t anzahl) {
  const tGrafikBereiche b{achsenBereich(x, anzahl), achsenBereich(y, anzahl)};
  // Finite points can still give an infinite span (values near ±1e308), so all six results are
  // checked.
  for (double wert : {b.x.anfang, b.x.ende, b.x.abstand, b.y.anfang, b.y.ende, b.y.abstand})
    if (!std::isfinite(wert)) wirfUeberlauf("den Grafikbereichen");
  return b;
}

long ersterNichtEndlicherPunkt(const tDaten& x, const tDaten& y, std::size_t anzahl) {
  const std::size_t n = std::min({anzahl, x.size(), y.size()});
  for (std::size_t k = 0; k < n; ++k)
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) return static_cast<long>(k);
  return -1;
}

std::string nichtEndlichText(int tabellenZeile) {
  return "In Zeile " + std::to_string(tabellenZeile) +
         " der Tabelle steht ein Wert, der keine endliche Zahl ist (Inf oder Nan) - es wurde nichts berechnet !";
}

}  // namespace nodalis
