#pragma once
// The computation state shared by all windows: one instance per process.

#include "uDatenFormatierung.h"

#include <array>
#include <cstdint>

namespace nodalis {

using tKoeff = std::vector<double>;

extern tDaten datX;              // x values of the points
extern tDaten datY;              // y values, entry k belongs to datX[k]
extern int anzPunkte;            // 4 at start (the sample points of the table)
extern int interpolModell;       // 0 Newton polynomial, 1 cubic splines
extern bool datenVorhanden;      // the last compute command found a point
// Decimals of every number written as text; one per thread like the
// separators (uZahlFormat): the windows share the user-interface thread's.
extern thread_local int nachkommaStellen;
extern tKoeff koeffNewton;       // divided differences of the last Newton computation
extern tKoeff koeffNewtonPotenz; // the same polynomial in powers of x
extern tMatrix koeffSpline;      // rows [a, b, c, d] of the last spline computation
extern double stelleX0;          // x0 last read from the x0 edit
extern std::array<std::uint32_t, 10> farbTabelle;  // $00BBGGRR, all black at start

// Moves on with every change of datX/datY that goes through punkteSetzen or
// punkteGeaendert.
extern std::uint64_t punkteStand;

// The points each model's coefficients were computed from (after sorting).
// Validity compares them with datX/datY, so that a read of the unsorted table
// followed by the sort finds the coefficients of the same points valid again.
extern tDaten newtonPunkteX, newtonPunkteY;
extern tDaten splinePunkteX, splinePunkteY;

// datX, datY := x, y and anzPunkte := their length; punkteStand moves on only
// when the points differ from those held.
void punkteSetzen(tDaten x, tDaten y);
// datX/datY were changed in place (sorted, for example).
void punkteGeaendert();
// The Newton report stored coefficients for the current points.
void newtonBerechnet();
// The spline report stored coefficients for the current points.
void splineBerechnet();
// Moves on whenever coefficients are stored (newtonBerechnet, splineBerechnet)
// or the state is reset.
std::uint64_t koeffizientenStand();
// True while the coefficients of the model in interpolModell were computed
// from exactly the points now in datX/datY (bitwise), so that they may be
// evaluated. O(n).
bool koeffAktuell();

// The curve colours of the main window's creation handler.
void farbTabelleFuellen();

// Restores every start value (the colour table becomes all black again).
void rechenZustandZuruecksetzen();

}  // namespace nodalis
