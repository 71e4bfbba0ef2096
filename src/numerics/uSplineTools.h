#pragma once
// Natural cubic spline: one cubic per interval, rows [a, b, c, d] of
// a·(x-x(i))³ + b·(x-x(i))² + c·(x-x(i)) + d.

#include "uDatenFormatierung.h"
#include "uFortschritt.h"

#include <string>
#include <vector>

namespace nodalis {

using tKoeff = std::vector<double>;

// n-1 rows [a, b, c, d] for n >= 3 points with strictly ascending x; keeps the
// linear system for splineMatrixText. Throws tRechenFehler, with nothing
// returned or kept, for fewer than 3 points, equal or descending x, Inf/NaN
// data or a result that is not finite.
tMatrix kubSplineKoeff(const tDaten& datX, const tDaten& datY);

// The same without keeping the system: touches no state, so it may run off
// the user-interface thread. splineSystemMerken keeps it afterwards.
tMatrix splineKoeffRechnen(const tDaten& datX, const tDaten& datY);

// Keeps the system of these points for splineMatrixText, with the decimals given.
void splineSystemMerken(const tDaten& datX, const tDaten& datY, int stellen);

// Piece i at x by nested multiplication; no interval search, no range check.
double splineWert(const tMatrix& koeff, int i, double x, const tDaten& datX);

// The pieces multiplied out: rows of the coefficients of x³, x², x, 1.
// Throws tRechenFehler on overflow.
tMatrix splinePotenzKoeff(const tMatrix& koeff, const tDaten& datX);

// One line per piece, "p0 = 1x³ - 1x   in [0 ; 1]", each ending with CR LF.
std::string splineText(const tMatrix& koeff, const tDaten& datX, bool potenzForm);
// The same with the given decimals.
std::string splineText(const tMatrix& koeff, const tDaten& datX, bool potenzForm, int stellen,
                       const tFortschritt& fortschritt = {});

class tZeilenZiel;

// The lines of the pieces von … bis - 1 (all by default) to ziel, without
// line breaks.
void splineTextSchreiben(const tMatrix& koeff, const tDaten& datX, bool potenzForm, int stellen,
                         tZeilenZiel& ziel, const tFortschritt& fortschritt = {}, std::size_t von = 0,
                         std::size_t bis = static_cast<std::size_t>(-1));

inline constexpr const char* splineMatrixTitel = "Matrix kubSpline zur Berechnung der b(i):";

// Text of the system of the last successful kubSplineKoeff with the decimals
// in force when it was set up; empty before the first one.
std::string splineMatrixText();

// The system text of the spline through these points (at least 3), as
// splineMatrixText writes it, with the given decimals.
std::string splineMatrixText(const tDaten& datX, const tDaten& datY, int stellen,
                             const tFortschritt& fortschritt = {});

// Rows of that system (points - 2), 0 before the first one.
std::size_t splineSystemZeilen();

// Forgets the kept system (splineMatrixText becomes empty again).
void splineSystemZuruecksetzen();

}  // namespace nodalis
