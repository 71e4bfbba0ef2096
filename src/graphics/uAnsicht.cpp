/*
 * Zooms and pans the graph's x and y ranges as pure arithmetic on values. Each gesture builds a
 * candidate copy of tAnsicht. Every changed axis must pass bereichsFehler, and bereichAufloesbar
 * too when zooming in. The whole result must then pass ansichtBrauchbar, or the old view is
 * returned unchanged. Zooming replaces the tick spacings of the changed axes through
 * abstandFuerBreite, while panning keeps them.
 */
#include "uAnsicht.h"

#include "uBerechnung.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace nodalis {

std::string bereichsFehler(double a, double e, const std::string& achse) {
  const std::string bereich = "Der " + achse + "-Bereich \"" + achse + "a " + achse + "e\" ";
  if (!std::isfinite(a) || !std::isfinite(e))
    return bereich + "braucht zwei endliche Zahlen (kein Inf, kein Nan) !";
  // The pixel-to-world mapping multiplies the width by up to 512 columns.
  if (!std::isfinite((e - a) * 512.0))
    return bereich + "ist zu weit: " + achse + "e - " + achse + "a übersteigt 3,5E305 !";
  return {};
}

bool bereichAufloesbar(double a, double e) {
  const double breite = std::fabs(e - a);
  const double groesse = std::max(std::fabs(a), std::fabs(e));
  // Example: a = 1000, e = 1000.0000001 gives a width of 1e-7 against a bound of about 2048 ·
  // 2.2e-16 · 1000 ≈ 4.5e-10, so the range counts as resolvable.
  return breite >= 512.0 * 4.0 * DBL_EPSILON * groesse && breite >= 1e-300;
}

double abstandFuerBreite(double breite) {
  // Inf, NaN and zero come back unchanged. Example: a width of 500 gives v = 31.25, which is off
  // the ladder, so zehner = 10, m = 3.125, stufe 5, and the spacing is 50.
  const double v = std::fabs(breite) * 0.0625;
  if (!std::isfinite(v) || v == 0) return v;
  if (v >= 0.1 && v < 20) return skalenLeiter(v);
  const double zehner = std::pow(10.0, std::floor(std::log10(v)));
  const double m = v / zehner;
  const double stufe = m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10;
  return stufe * zehner;
}

namespace {

// One axis scaled about w: w keeps its share of the range.
bool achseZoomen(double& a, double& e, double& sk, double faktor, double w) {
  // Both distances from w scale by faktor. With a = -8, e = 8, w = 2 and faktor 0.8 the result is
  // -6 and 6.8, and w still lies 10/16 of the way across.
  const double aNeu = w - (w - a) * faktor;
  const double eNeu = w + (e - w) * faktor;
  if (!bereichsFehler(aNeu, eNeu, "x").empty()) return false;
  // Resolution is checked only when zooming in, so zooming out of a range that is already too
  // narrow stays possible.
  if (faktor < 1 && !bereichAufloesbar(aNeu, eNeu)) return false;
  a = aNeu;
  e = eNeu;
  sk = abstandFuerBreite(eNeu - aNeu);
  return true;
}

bool achseVerschieben(double& a, double& e, double d) {
  const double aNeu = a + d, eNeu = e + d;
  if (!bereichsFehler(aNeu, eNeu, "x").empty()) return false;
  a = aNeu;
  e = eNeu;
  return true;
}

// Both ranges as typed ranges would be accepted, and neither empty (a
// redraw would divide by its zero width).
bool ansichtBrauchbar(const tAnsicht& a) {
  return bereichsFehler(a.xa, a.xe, "x").empty() && bereichsFehler(a.ya, a.ye, "y").empty() &&
         a.xa != a.xe && a.ya != a.ye;
}

}  // namespace

tAnsicht ansichtZoomen(const tAnsicht& alt, double faktor, double wx, double wy, tZoomAchsen achsen) {
  // NaN fails the comparison, so the old view is returned.
  if (!(faktor > 0) || !std::isfinite(faktor)) return alt;
  tAnsicht neu = alt;
  if (achsen != tZoomAchsen::nurY && !achseZoomen(neu.xa, neu.xe, neu.xSk, faktor, wx)) return alt;
  if (achsen != tZoomAchsen::nurX && !achseZoomen(neu.ya, neu.ye, neu.ySk, faktor, wy)) return alt;
  // Both axes are checked again, because an axis that achsen leaves out may itself be unusable.
  return ansichtBrauchbar(neu) ? neu : alt;
}

tAnsicht ansichtVerschieben(const tAnsicht& alt, double dx, double dy) {
  tAnsicht neu = alt;
  if (!achseVerschieben(neu.xa, neu.xe, dx) || !achseVerschieben(neu.ya, neu.ye, dy)) return alt;
  return ansichtBrauchbar(neu) ? neu : alt;
}

double pixelZuWelt(double pixel, double a, double e, int spalten) {
  // The result is a distance, so a is not added. With a = -8, e = 8 and 513 columns, 32 pixels
  // give 16 · 32 / 512 = 1 world unit.
  return (e - a) * pixel / (spalten - 1);
}

}  // namespace nodalis
