#pragma once
// Zoom and pan of the graph ranges, and the checks that a range must pass
// before it becomes the graph state. Pure arithmetic on values.

#include <string>

namespace nodalis {

// The visible ranges and tick spacings of the graph.
struct tAnsicht {
  double xa = -8.0, xe = 8.0;
  double ya = -8.0, ye = 8.0;
  double xSk = 1.0, ySk = 1.0;
};

// Why the range from a to e cannot become the graph state: an end that is
// infinite or not-a-number, or a width e - a that overflows when the mapping
// multiplies it by the 512 pixel steps of the surface (above about 3,5E305).
// Empty when the range is accepted. achse is "x" or "y".
std::string bereichsFehler(double a, double e, const std::string& achse);

// Gestures also stop where neighbouring pixel columns would no longer get
// different values (about 2000 ulp of the larger end over 512 columns).
bool bereichAufloesbar(double a, double e);

// Tick spacing that follows a range of the given width: one sixteenth of it
// on the compute command's ladder where the ladder has a row for it
// (0,1 ≤ v < 20), otherwise rounded up to 1, 2 or 5 times a power of ten.
double abstandFuerBreite(double breite);

// Zoom factor of one wheel notch or one + / - key.
inline constexpr double zoomFaktor = 1.25;

// Which axes a zoom changes.
enum class tZoomAchsen { beide, nurX, nurY };

// The ranges scaled by faktor (< 1 zooms in) about the world point (wx, wy),
// which keeps its place in the picture; the spacings of the changed axes
// follow the new widths. Returns the old view unchanged where a new range
// would be refused, or when zooming in where it could not be resolved; also
// where either range of the result is empty or refused (a gesture never
// leads to a redraw that fails).
tAnsicht ansichtZoomen(const tAnsicht& alt, double faktor, double wx, double wy, tZoomAchsen achsen);

// The ranges moved by dx, dy world units (spacings unchanged), or the old
// view where a range of the result would be refused or is empty.
tAnsicht ansichtVerschieben(const tAnsicht& alt, double dx, double dy);

// World distance of a pixel distance along a range drawn over spalten pixels
// (513 for the graph surface).
double pixelZuWelt(double pixel, double a, double e, int spalten);

}  // namespace nodalis
