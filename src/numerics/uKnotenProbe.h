#pragma once
// Does the Newton polynomial pass through its own points? Divided differences
// that underflow to 0 or cancel away leave a polynomial that misses its later
// nodes by orders of magnitude, without any arithmetic fault.

#include "uDatenFormatierung.h"
#include "uFortschritt.h"

#include <vector>

namespace nodalis {

// Allowed |p(x_i) - y_i|: 1e-6 · max |y_i| (zero for all y = 0). Rounding in
// a sound computation stays near n·ε relative to the data; a miss of a
// millionth of the largest value already changes the default five decimals
// and is far beyond rounding.
double knotenToleranz(const tDaten& datY);

// True when p(x_i) lies within knotenToleranz of y_i at every node i
// (a result that is not finite misses). O(n²).
bool newtonTrifftKnoten(const std::vector<double>& koeff, const tDaten& datX, const tDaten& datY,
                        const tFortschritt& fortschritt = {});

inline constexpr const char* knotenVerfehltText =
    "Das Interpolationspolynom gibt seine Punkte nicht wieder und ist numerisch unbrauchbar !";

}  // namespace nodalis
