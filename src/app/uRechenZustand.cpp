/*
 * Keeps the interpolation state as process-wide globals and uses two counters so that koeffAktuell
 * can tell whether stored coefficients still belong to the points in datX/datY. punkteSetzen and
 * punkteGeaendert move punkteStand. newtonBerechnet and splineBerechnet copy the current points as
 * the coefficients' source and move koeffStand. koeffAktuell compares that copy bitwise with
 * datX/datY and caches the answer in aktuellMerker, keyed by both counters, the model and the
 * point count. rechenZustandZuruecksetzen moves both counters, so no cached answer survives a
 * reset.
 */
#include "uRechenZustand.h"

#include "uSplineTools.h"

#include <cstring>

namespace nodalis {

tDaten datX;
tDaten datY;
int anzPunkte = 4;
int interpolModell = 0;
bool datenVorhanden = false;
thread_local int nachkommaStellen = 5;
tKoeff koeffNewton;
tKoeff koeffNewtonPotenz;
tMatrix koeffSpline;
double stelleX0 = 0.0;
std::array<std::uint32_t, 10> farbTabelle{};

// Starts at 1 while aktuellMerker.punkte starts at 0, so the first validity check never takes the
// cached answer.
std::uint64_t punkteStand = 1;
tDaten newtonPunkteX, newtonPunkteY;
tDaten splinePunkteX, splinePunkteY;
static bool newtonGerechnet = false;
static bool splineGerechnet = false;

// koeffAktuell is asked once per plotted column: its O(n) comparison is kept
// until the points, the stored coefficients or the model change.
static std::uint64_t koeffStand = 0;
struct tAktuellMerker {
  std::uint64_t punkte = 0, koeff = 0;
  int modell = -1;
  std::size_t n = 0;
  bool wert = false;
};
static tAktuellMerker aktuellMerker;

namespace {

// Bitwise, so that equal not-a-number entries count as equal.
bool gleicheBits(const tDaten& a, const tDaten& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace

void punkteSetzen(tDaten x, tDaten y) {
  // Compared before the move, since afterwards datX would always equal x and punkteStand would
  // never move.
  const bool gleich = gleicheBits(x, datX) && gleicheBits(y, datY);
  datX = std::move(x);
  datY = std::move(y);
  anzPunkte = static_cast<int>(datX.size());
  if (!gleich) punkteGeaendert();
}

void punkteGeaendert() { ++punkteStand; }

void newtonBerechnet() {
  ++koeffStand;
  newtonPunkteX = datX;
  newtonPunkteY = datY;
  newtonGerechnet = true;
}

void splineBerechnet() {
  ++koeffStand;
  splinePunkteX = datX;
  splinePunkteY = datY;
  splineGerechnet = true;
}

namespace {

bool punkteGehoerenZu(const tDaten& x, const tDaten& y) {
  const tAktuellMerker& m = aktuellMerker;
  // The point count is part of the key as well, so a change in the size of datX that moved no
  // counter still forces a new comparison.
  if (m.punkte == punkteStand && m.koeff == koeffStand && m.modell == interpolModell && m.n == datX.size())
    return m.wert;
  const bool wert = gleicheBits(datX, x) && gleicheBits(datY, y);
  // Caches both a true and a false result until one of the four keys changes.
  aktuellMerker = {punkteStand, koeffStand, interpolModell, datX.size(), wert};
  return wert;
}

}  // namespace

bool koeffAktuell() {
  const std::size_t n = datX.size();
  if (datY.size() != n || n == 0) return false;
  if (interpolModell == 0)
    return newtonGerechnet && koeffNewton.size() == n && punkteGehoerenZu(newtonPunkteX, newtonPunkteY);
  // A spline through n points has n - 1 pieces, so 4 points need 3 rows in koeffSpline, and a
  // single point never counts as current.
  return splineGerechnet && n >= 2 && koeffSpline.size() == n - 1 &&
         punkteGehoerenZu(splinePunkteX, splinePunkteY);
}

std::uint64_t koeffizientenStand() { return koeffStand; }

void farbTabelleFuellen() {
  farbTabelle = {0xFF0000, 0x0000FF, 0x008000, 0x000080, 0xFFFF00,
                 0x800080, 0xC0C0C0, 0xFF00FF, 0x808000, 0x000000};
}

void rechenZustandZuruecksetzen() {
  datX.clear();
  datY.clear();
  anzPunkte = 4;
  interpolModell = 0;
  datenVorhanden = false;
  nachkommaStellen = 5;
  koeffNewton.clear();
  koeffNewtonPotenz.clear();
  koeffSpline.clear();
  splineSystemZuruecksetzen();
  stelleX0 = 0.0;
  farbTabelle.fill(0);
  ++punkteStand;
  newtonPunkteX.clear();
  newtonPunkteY.clear();
  splinePunkteX.clear();
  splinePunkteY.clear();
  newtonGerechnet = false;
  splineGerechnet = false;
  ++koeffStand;
}

}  // namespace nodalis
