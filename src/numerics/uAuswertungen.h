#pragma once
// How far the interpolant can be trusted: divided-difference table, node
// check, Lebesgue constant, derivatives at x0 and the integral, each as a
// titled text block for the results memo.
//
// The long ones take a progress callback (share done in [0, 1]); when it
// returns false the function throws tAbbruch and nothing is returned.

#include "uDatenFormatierung.h"
#include "uFortschritt.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace nodalis {

using tKoeff = std::vector<double>;
enum class tAuswertung { dividierteDifferenzen, knotenprobe, kondition, ableitungenIntegral };

// A copy of what the evaluations read from the computation state, so that
// they can run on another thread while the window goes on.
struct tModellStand {
  int modell = 0;  // interpolModell: 0 Newton polynomial, 1 cubic splines
  tDaten x, y;     // datX, datY, ascending
  tKoeff newton;   // koeffNewton (modell 0)
  tMatrix spline;  // koeffSpline (modell 1)
  int stellen = 5; // nachkommaStellen
};

// The table lists the first this many points; above, the note says so.
inline constexpr std::size_t tabellenGrenze = 100;
// The node check lists this many nodes; the largest difference is over all.
inline constexpr std::size_t probeZeilenGrenze = 1000;
// Lebesgue constants above this advise splines.
inline constexpr double konditionGrenze = 1e3;

struct tAbleitungen {
  double p = 0, d1 = 0, d2 = 0;
};

// Column k holds f[x(i), …, x(i+k)] for i = 0 … knoten-1-k over the first
// knoten points; column k, row 0 is the Newton coefficient ck. O(knoten²).
std::vector<tDaten> dividierteDifferenzen(const tDaten& x, const tDaten& y, std::size_t knoten);

// p, p', p'' of the Newton form by nested multiplication. O(n).
tAbleitungen newtonAbleitungen(const tKoeff& koeff, const tDaten& x, double stelle);

// The piece the x0 evaluation uses: the first whose right node is not left of
// stelle; the last one right of the last node. O(log n).
int splineStueck(const tDaten& x, double stelle);

// s, s', s'' of piece i at stelle.
tAbleitungen splineAbleitungen(const tMatrix& koeff, int i, const tDaten& x, double stelle);

// p(x(i)) - y(i) at every node. Newton O(n²), splines O(n log n).
tDaten knotenAbweichungen(const tModellStand& stand, const tFortschritt& fortschritt = {});

// Exact integral over [x(0), x(n-1)]: the pieces in closed form, the
// polynomial by Gauss-Legendre with n/2 + 1 nodes. Newton O(n²).
double integral(const tModellStand& stand, const tFortschritt& fortschritt = {});

struct tLebesgue {
  double log10Wert = 0;  // log10 of the largest sum found
  double stelle = 0;     // where it was found
  std::size_t proben = 0;
};

// max over a grid of sum |L_i(x)| (Lagrange basis of the nodes), sampled at
// an even number of points inside every interval (midpoints included); in
// logarithms, so that 10^1000 is no overflow. O(proben · n).
tLebesgue lebesgueKonstante(const tDaten& x, const tFortschritt& fortschritt = {});

// Three significant digits: 29,9 and 1,25; exponent form below 1E-3 and from
// 1E4 on (1,1E4, 2,22E-16), trailing zeros dropped. 0 gives "0".
std::string signifikantText(double wert);
std::string signifikantTextLog10(double log10Wert);

// True for the evaluations that exist only for the Newton polynomial.
bool nurNewton(tAuswertung art);

// Rough count of floating-point steps, to decide whether to run it off the
// event loop.
double auswertungAufwand(tAuswertung art, const tModellStand& stand);

// The block for the memo: title line and lines, each ending with CR LF, so
// that appended to the memo it leaves one empty line like the reports.
// x0Text is the text of the x0 edit, read like the x0 evaluation reads it.
std::string auswertungText(tAuswertung art, const tModellStand& stand, const std::string& x0Text,
                           const tFortschritt& fortschritt = {});

}  // namespace nodalis
