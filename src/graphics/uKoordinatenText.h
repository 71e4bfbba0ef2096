#pragma once
// World coordinates as the graph's tooltip shows them: no finer than one
// pixel of the picture.

#include <string>

namespace nodalis {

// wert rounded to the decade of one pixel's world width: to a multiple of
// 10^k with 10^k <= |pixelBreite| < 10^(k+1), half away from zero on the
// shortest decimal digits of wert, then written in the general form
// (allgemeinText). Neighbouring pixels, a pixel width apart, never show the
// same text, and no digit finer than a tenth of a pixel is shown. A pixel
// width of zero, Inf or NaN, or a wert of Inf or NaN, leaves wert unrounded.
std::string koordinatenText(double wert, double pixelBreite);

// The k above: the exponent of the decade of breite (> 0, finite).
int pixelDekade(double breite);

}  // namespace nodalis
