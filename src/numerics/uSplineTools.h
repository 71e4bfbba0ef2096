#pragma once
// Natural cubic spline: one cubic per interval, rows [a, b, c, d] of
// a·(x-x(i))³ + b·(x-x(i))² + c·(x-x(i)) + d.

#include "uDatenFormatierung.h"

#include <string>
#include <vector>

namespace nodalis {

using tKoeff = std::vector<double>;

tMatrix kubSplineKoeff(const tDaten& datX, const tDaten& datY);
double splineWert(const tMatrix& koeff, int i, double x, const tDaten& datX);
tMatrix splinePotenzKoeff(const tMatrix& koeff, const tDaten& datX);
std::string splineText(const tMatrix& koeff, const tDaten& datX, bool potenzForm);
std::string splineMatrixText();

}  // namespace nodalis
