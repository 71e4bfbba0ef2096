#include "uSplineTools.h"

namespace nodalis {

// Nested form of piece i; no interval search, the caller names the piece.
double splineWert(const tMatrix& koeff, int i, double x, const tDaten& datX) {
  const auto& zeile = koeff[static_cast<std::size_t>(i)];
  const double t = x - datX[static_cast<std::size_t>(i)];
  double p = zeile[0];
  for (int j = 1; j <= 3; ++j) p = t * p + zeile[static_cast<std::size_t>(j)];
  return p;
}

}  // namespace nodalis
