/*
 * Checks a Newton polynomial against its own nodes: the allowed miss is 1e-6 of the largest |y|,
 * and each node is evaluated through newtonWert.
 */
#include "uKnotenProbe.h"

#include "uInterpolTools.h"

#include <algorithm>
#include <cmath>

namespace nodalis {

double knotenToleranz(const tDaten& datY) {
  double groesste = 0;
  for (double y : datY) groesste = std::max(groesste, std::fabs(y));
  return 1e-6 * groesste;
}

bool newtonTrifftKnoten(const std::vector<double>& koeff, const tDaten& datX, const tDaten& datY,
                        const tFortschritt& fortschritt) {
  const double toleranz = knotenToleranz(datY);
  const std::size_t n = std::min(datX.size(), datY.size());
  for (std::size_t i = 0; i < n; ++i) {
    fortschrittMelden(fortschritt, i, n, 64);
    const double abweichung = std::fabs(newtonWert(koeff, datX[i], datX) - datY[i]);
    // Written negated so that a NaN deviation, which fails every comparison, also counts as a
    // miss.
    if (!(abweichung <= toleranz)) return false;
  }
  return true;
}

}  // namespace nodalis
