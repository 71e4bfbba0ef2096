/*
 * Builds the memo's evaluation texts from a tModellStand copy. auswertungText dispatches on
 * tAuswertung to one of four text builders in the anonymous namespace; each starts with titel and
 * lays out its tables with spaltenText. The numerics are the public functions: divided
 * differences, Newton and spline derivatives, node deviations, the Gauss-Legendre or closed-form
 * integral, and the Lebesgue constant. Long loops report to a tMelder set up over an estimated
 * step total, and a stop from the callback leaves as tAbbruch through the text builder.
 * auswertungAufwand gives the matching cost estimate.
 */
#include "uAuswertungen.h"

#include "uInterpolTools.h"
#include "uMatrixTools.h"
#include "uSplineTools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace nodalis {

namespace {

// Hands the share done to the callback; throws tAbbruch when it says stop.
class tMelder {
 public:
  // Holds a reference to the callback, so the tFortschritt must outlive the melder; every melder
  // here is a local of the function that got it.
  tMelder(const tFortschritt& fortschritt, double gesamt) : fortschritt(fortschritt), gesamt(gesamt) {}
  void weiter(double erledigt) const {
    // An empty callback never stops. The share is clamped, so a rough total still hands [0, 1] to
    // the callback.
    if (fortschritt && !fortschritt(std::clamp(erledigt / gesamt, 0.0, 1.0))) throw tAbbruch{};
  }

 private:
  const tFortschritt& fortschritt;
  double gesamt;
};

std::string fmt(double wert, int stellen) { return zahlText(wert, stellen); }

std::string modellName(int modell) {
  // Any modell other than 0 is named splines, matching the modell != 0 test in integral.
  return modell == 0 ? "Newton Interpolationspolynom" : "Kubische Splines";
}

std::string titel(const std::string& was, const tModellStand& stand) {
  return was + " - " + modellName(stand.modell) + ", " + std::to_string(stand.x.size()) + " Punkte:" +
         zeilenEnde;
}

// Columns right-aligned to their widest entry, three blanks apart; a row may
// be shorter than the heading.
std::string spaltenText(const std::vector<std::vector<std::string>>& zeilen) {
  std::vector<std::size_t> breite;
  for (const auto& zeile : zeilen)
    for (std::size_t j = 0; j < zeile.size(); ++j) {
      // Widths are per column index over all rows, so short rows line up with the longer ones.
      if (breite.size() <= j) breite.push_back(0);
      breite[j] = std::max(breite[j], zeile[j].size());
    }
  std::string text;
  for (const auto& zeile : zeilen) {
    for (std::size_t j = 0; j < zeile.size(); ++j) {
      if (j > 0) text += "   ";
      text += rechtsBuendig(zeile[j], static_cast<int>(breite[j]));
    }
    text += zeilenEnde;
  }
  return text;
}

// Mantissa · 2^exponent, kept apart so that long products neither overflow
// nor underflow.
struct tGrossProdukt {
  double mantisse = 1;
  long exponent = 0;
  // Counts the factors taken in since the last normieren.
  int seitNormiert = 0;

  void mal(double faktor) {
    int e = 0;
    // frexp gives a factor in [0,5; 1) and its power of two. Each factor can at most halve the
    // mantissa, so after 32 factors it is still at least 2^-32 before normieren brings it back to
    // [0,5; 1).
    mantisse *= std::frexp(faktor, &e);
    exponent += e;
    if (++seitNormiert == 32) normieren();
  }
  void normieren() {
    int e = 0;
    mantisse = std::frexp(mantisse, &e);
    exponent += e;
    seitNormiert = 0;
  }
  // ln(mantisse · 2^exponent): mantisse 0,5 with exponent 3 gives ln 0,5 + 3 ln 2 = ln 4.
  double ln() const { return std::log(mantisse) + static_cast<double>(exponent) * std::numbers::ln2; }
};

// Gauss-Legendre nodes and weights on [-1, 1] (Newton's method on P_m from
// the usual cosine guesses); exact for polynomials of degree 2m - 1. O(m²).
void gaussLegendre(std::size_t m, tDaten& knoten, tDaten& gewichte, const tMelder& melder) {
  knoten.assign(m, 0.0);
  gewichte.assign(m, 0.0);
  // The nodes are symmetric, so only the first half is computed and mirrored. For odd m the last i
  // writes the middle slot twice: with m = 3, i = 1 sets it to -z, then to z, with z near 0.
  const std::size_t haelfte = (m + 1) / 2;
  for (std::size_t i = 0; i < haelfte; ++i) {
    double z = std::cos(std::numbers::pi * (static_cast<double>(i) + 0.75) / (static_cast<double>(m) + 0.5));
    double ableitung = 1;
    for (int schritt = 0; schritt < 100; ++schritt) {
      double p1 = 1, p2 = 0;
      // Three-term recurrence j·P_j = (2j-1)·z·P_{j-1} - (j-1)·P_{j-2}; afterwards p1 is P_m(z)
      // and p2 is P_{m-1}(z).
      for (std::size_t j = 1; j <= m; ++j) {
        const double p3 = p2;
        p2 = p1;
        const auto jd = static_cast<double>(j);
        p1 = ((2 * jd - 1) * z * p2 - (jd - 1) * p3) / jd;
      }
      // P_m'(z) = m·(z·P_m - P_{m-1}) / (z² - 1).
      ableitung = static_cast<double>(m) * (z * p1 - p2) / (z * z - 1);
      const double alt = z;
      z = alt - p1 / ableitung;
      // Stops after at most 100 steps; the derivative of the last step also gives the weight.
      if (std::fabs(z - alt) <= 1e-16) break;
    }
    knoten[i] = -z;
    knoten[m - 1 - i] = z;
    gewichte[i] = gewichte[m - 1 - i] = 2 / ((1 - z * z) * ableitung * ableitung);
    // i·m counts the recurrence steps done, on the 2m² scale that integral gives the melder.
    if (i % 64 == 0) melder.weiter(static_cast<double>(i) * static_cast<double>(m));
  }
}

bool x0Lesen(const std::string& text, double& x0, std::string& hinweis) {
  int fehlerPos = 1;
  if (bruchInZahl(text, x0, fehlerPos)) return true;
  // Only blanks count as empty; anything else unreadable gets its text and the position reported.
  if (text.find_first_not_of(' ') == std::string::npos)
    hinweis = "Stelle x0: das Feld ist leer - keine Ableitungen.";
  else
    hinweis = "Stelle x0: \"" + text + "\" ist keine Zahl (Fehler an Position " + std::to_string(fehlerPos) +
              ") - keine Ableitungen.";
  return false;
}

std::string dividierteDifferenzenText(const tModellStand& stand) {
  const std::size_t n = stand.x.size();
  // Only the first tabellenGrenze points enter the O(knoten²) table.
  const std::size_t knoten = std::min(n, tabellenGrenze);
  const auto spalten = dividierteDifferenzen(stand.x, stand.y, knoten);
  std::vector<std::vector<std::string>> zeilen(knoten + 1);
  zeilen[0].push_back("x(i)");
  for (std::size_t k = 0; k < knoten; ++k) zeilen[0].push_back("Ordnung " + std::to_string(k));
  for (std::size_t i = 0; i < knoten; ++i) {
    auto& zeile = zeilen[i + 1];
    zeile.push_back(fmt(stand.x[i], stand.stellen));
    // Row i has knoten - i differences, so the rows form a triangle.
    for (std::size_t k = 0; k + i < knoten; ++k) zeile.push_back(fmt(spalten[k][i], stand.stellen));
  }
  std::string text = titel("Dividierte Differenzen", stand);
  text += "Zeile i, Ordnung k: f[x(i), ..., x(i+k)]; die erste Zeile sind die Koeffizienten der Newtonform.";
  text += zeilenEnde;
  text += spaltenText(zeilen);
  if (knoten < n) {
    // Orders 0 … n-1 hold n, n-1, …, 1 entries, n(n+1)/2 in all: 150 points would give 11325.
    const double alle = static_cast<double>(n) * static_cast<double>(n + 1) / 2;
    text += "(gekürzt: gezeigt ist die Tabelle der ersten " + std::to_string(knoten) + " von " +
            std::to_string(n) + " Punkten; die volle Tabelle hätte " + signifikantText(alle) + " Zahlen)" +
            zeilenEnde;
  }
  return text;
}

std::string knotenprobeText(const tModellStand& stand, const tFortschritt& fortschritt) {
  const tDaten abweichung = knotenAbweichungen(stand, fortschritt);
  const std::size_t n = abweichung.size();
  const std::size_t gezeigt = std::min(n, probeZeilenGrenze);
  std::vector<std::vector<std::string>> zeilen;
  zeilen.push_back({"i", "x(i)", "y(i)", "p(x(i)) - y(i)"});
  std::size_t groesste = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // The negated test keeps the first index on ties. Any comparison with a NaN is false, so a NaN
    // moves groesste to i.
    if (!(std::fabs(abweichung[i]) <= std::fabs(abweichung[groesste]))) groesste = i;
    if (i < gezeigt)
      zeilen.push_back({std::to_string(i), fmt(stand.x[i], stand.stellen), fmt(stand.y[i], stand.stellen),
                        signifikantText(abweichung[i])});
  }
  std::string text = titel("Knotenprobe", stand) + spaltenText(zeilen);
  // Only the first probeZeilenGrenze nodes get rows; the maximum scans them all.
  if (gezeigt < n)
    text += "(weitere " + std::to_string(n - gezeigt) + " Knoten nicht aufgeführt)" + zeilenEnde;
  text += "größte Abweichung |p(x(i)) - y(i)| = " + signifikantText(std::fabs(abweichung[groesste])) +
          " bei i = " + std::to_string(groesste) + ", x = " + fmt(stand.x[groesste], stand.stellen) + zeilenEnde;
  return text;
}

std::string konditionText(const tModellStand& stand, const tFortschritt& fortschritt) {
  const tLebesgue l = lebesgueKonstante(stand.x, fortschritt);
  std::string text = titel("Kondition", stand);
  text += "Lebesgue-Konstante der Knoten: L = " + signifikantTextLog10(l.log10Wert) + " (größte Summe |L_i(x)| bei x = " +
          fmt(l.stelle, stand.stellen) + ", " + std::to_string(l.proben) + " Abtaststellen)" + zeilenEnde;
  text += "Das Polynom kann Fehler der y-Werte (Messen, Runden) bis zum L-fachen verstärken." + std::string(zeilenEnde);
  text += "Bei gleichabständigen Knoten wächst L wie 2^n: etwa 30 bei 11 Punkten, 1,1E4 bei 21 Punkten." +
          std::string(zeilenEnde);
  // Compared in logarithms, so a constant beyond the double range still compares.
  if (l.log10Wert > std::log10(konditionGrenze))
    text += "L liegt über 1E3: das Interpolationspolynom ist hier numerisch unzuverlässig - "
            "besser Kubische Splines verwenden." + std::string(zeilenEnde);
  else
    text += "L liegt unter 1E3: die Knoten sind für das Interpolationspolynom gut konditioniert." +
            std::string(zeilenEnde);
  return text;
}

std::string ableitungenIntegralText(const tModellStand& stand, const std::string& x0Text,
                                    const tFortschritt& fortschritt) {
  const int s = stand.stellen;
  const double a = stand.x.front(), b = stand.x.back();
  std::string text = titel("Ableitungen und Integral", stand);
  double x0 = 0;
  std::string hinweis;
  if (x0Lesen(x0Text, x0, hinweis)) {
    // For splines, splineStueck picks the piece, and outside the nodes the end pieces are
    // extended.
    const tAbleitungen w = stand.modell == 0
                               ? newtonAbleitungen(stand.newton, stand.x, x0)
                               : splineAbleitungen(stand.spline, splineStueck(stand.x, x0), stand.x, x0);
    text += "x0 = " + fmt(x0, s);
    // Negated, so an x0 that is NaN is marked as extrapolated as well.
    if (!(x0 >= a && x0 <= b))
      text += "   (außerhalb [" + fmt(a, s) + " ; " + fmt(b, s) + "]: extrapoliert)";
    text += zeilenEnde;
    text += "p(x0)   = " + fmt(w.p, s) + zeilenEnde;
    text += "p'(x0)  = " + fmt(w.d1, s) + zeilenEnde;
    text += "p''(x0) = " + fmt(w.d2, s) + zeilenEnde;
  } else {
    text += hinweis + zeilenEnde;
  }
  // The integral is reported whether or not x0 could be read.
  text += "Integral von p über [" + fmt(a, s) + " ; " + fmt(b, s) + "] = " + fmt(integral(stand, fortschritt), s) +
          zeilenEnde;
  return text;
}

}  // namespace

std::vector<tDaten> dividierteDifferenzen(const tDaten& x, const tDaten& y, std::size_t knoten) {
  std::vector<tDaten> spalten;
  if (knoten == 0) return spalten;
  spalten.reserve(knoten);
  spalten.emplace_back(y.begin(), y.begin() + static_cast<long>(knoten));
  for (std::size_t k = 1; k < knoten; ++k) {
    const tDaten& vorige = spalten[k - 1];
    tDaten spalte(knoten - k);
    // f[x(i) … x(i+k)] from the column before. For x 0, 1, 2 and y 0, 1, 4, column 1 is (1, 3) and
    // column 2 is (3 - 1)/(2 - 0) = 1.
    for (std::size_t i = 0; i + k < knoten; ++i) spalte[i] = (vorige[i + 1] - vorige[i]) / (x[i + k] - x[i]);
    spalten.push_back(std::move(spalte));
  }
  return spalten;
}

tAbleitungen newtonAbleitungen(const tKoeff& koeff, const tDaten& x, double stelle) {
  tAbleitungen w;
  // koeff must be non-empty. Horner with the derivative steps: d2 is updated before d1 and d1
  // before p, because each uses the old value of the next. With koeff 0, 1, 1 and x 0, 1 (p = x²)
  // at 3: p = 1; at i = 1: d1 = 1, p = 3; at i = 0: d2 = 2, d1 = 6, p = 9.
  const std::size_t m = koeff.size() - 1;
  w.p = koeff[m];
  for (std::size_t i = m; i-- > 0;) {
    const double t = stelle - x[i];
    w.d2 = w.d2 * t + 2 * w.d1;
    w.d1 = w.d1 * t + w.p;
    w.p = w.p * t + koeff[i];
  }
  return w;
}

int splineStueck(const tDaten& x, double stelle) {
  const auto letztes = static_cast<long>(x.size()) - 2;
  // lower_bound from x(1) finds the first right node not below stelle. For x 0, 1, 2: stelle 1
  // gives piece 0, 1,5 gives 1, 5 gives 2 capped to 1, and -3 gives 0.
  const auto it = std::lower_bound(x.begin() + 1, x.end(), stelle);
  return static_cast<int>(std::min(static_cast<long>(it - x.begin()) - 1, letztes));
}

tAbleitungen splineAbleitungen(const tMatrix& koeff, int i, const tDaten& x, double stelle) {
  const auto zeile = koeff[static_cast<std::size_t>(i)];
  const double a = zeile[0], b = zeile[1], c = zeile[2], d = zeile[3];
  const double t = stelle - x[static_cast<std::size_t>(i)];
  // s = a·t³ + b·t² + c·t + d with t = stelle - x(i), and its two derivatives in nested form.
  return {((a * t + b) * t + c) * t + d, (3 * a * t + 2 * b) * t + c, 6 * a * t + 2 * b};
}

tDaten knotenAbweichungen(const tModellStand& stand, const tFortschritt& fortschritt) {
  const std::size_t n = stand.x.size();
  const tMelder melder(fortschritt, static_cast<double>(n));
  tDaten abweichung(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double xi = stand.x[i];
    const double p = stand.modell == 0 ? newtonWert(stand.newton, xi, stand.x)
                                       : splineWert(stand.spline, splineStueck(stand.x, xi), xi, stand.x);
    abweichung[i] = p - stand.y[i];
    // Progress only for Newton, whose evaluation is O(n) per node.
    if (stand.modell == 0 && i % 256 == 0) melder.weiter(static_cast<double>(i));
  }
  return abweichung;
}

double integral(const tModellStand& stand, const tFortschritt& fortschritt) {
  const std::size_t n = stand.x.size();
  if (stand.modell != 0) {
    double summe = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const auto z = stand.spline[i];
      const double h = stand.x[i + 1] - stand.x[i];
      // The exact integral of the piece: a·h⁴/4 + b·h³/3 + c·h²/2 + d·h, nested.
      summe += (((z[0] * h / 4 + z[1] / 3) * h + z[2] / 2) * h + z[3]) * h;
    }
    return summe;
  }
  // m nodes are exact to degree 2m - 1 = n + 1 for even n and n for odd n, which covers the degree
  // n - 1 polynomial: n = 10 gives m = 6, exact to degree 11.
  const std::size_t m = n / 2 + 1;
  const tMelder melder(fortschritt, 2.0 * static_cast<double>(m) * static_cast<double>(m));
  tDaten knoten, gewichte;
  gaussLegendre(m, knoten, gewichte, melder);
  // t in [-1, 1] maps to mitte + halb·t, which is why the sum is scaled by halb.
  const double mitte = (stand.x.front() + stand.x.back()) / 2, halb = (stand.x.back() - stand.x.front()) / 2;
  double summe = 0;
  for (std::size_t k = 0; k < m; ++k) {
    summe += gewichte[k] * newtonWert(stand.newton, mitte + halb * knoten[k], stand.x);
    if (k % 64 == 0) melder.weiter(static_cast<double>(m) * static_cast<double>(m + k));
  }
  return summe * halb;
}

tLebesgue lebesgueKonstante(const tDaten& x, const tFortschritt& fortschritt) {
  const std::size_t n = x.size();
  tLebesgue ergebnis;
  // Returns log10Wert 0, stelle 0 and proben 0.
  if (n < 2) return ergebnis;  // a single node: L = 1
  // 20000/(n-1) rounded down to even and clamped to 4 … 50: n = 11 gives 50, n = 1001 gives 20, n
  // = 20001 gives 4. Being even, proStueck puts k = proStueck/2 on each midpoint.
  const std::size_t proStueck = std::clamp<std::size_t>((20000 / (n - 1)) & ~std::size_t{1}, 4, 50);
  const double gesamt = static_cast<double>(n) * static_cast<double>(n + proStueck * (n - 1));
  const tMelder melder(fortschritt, gesamt);

  // ln |w_i| with w_i = 1 / prod_{j != i} (x_i - x_j), the barycentric weights.
  tDaten lnGewicht(n);
  for (std::size_t i = 0; i < n; ++i) {
    tGrossProdukt produkt;
    for (std::size_t j = 0; j < n; ++j)
      if (j != i) produkt.mal(std::fabs(x[i] - x[j]));
    lnGewicht[i] = -produkt.ln();
    if (i % 64 == 0) melder.weiter(static_cast<double>(i) * static_cast<double>(n));
  }
  // Scaled by the largest weight, so each exp argument is at most 0 and nothing overflows;
  // lnGroesstes is added back for every sample.
  const double lnGroesstes = *std::max_element(lnGewicht.begin(), lnGewicht.end());
  tDaten gewicht(n);
  for (std::size_t i = 0; i < n; ++i) gewicht[i] = std::exp(lnGewicht[i] - lnGroesstes);

  // sum |L_i(x)| = |prod_j (x - x_j)| · sum_i |w_i| / |x - x_i|: no cancellation.
  double lnMax = 0;  // at a node the sum is 1
  ergebnis.stelle = x[0];
  for (std::size_t stueck = 0; stueck + 1 < n; ++stueck) {
    const double h = x[stueck + 1] - x[stueck];
    for (std::size_t k = 1; k < proStueck; ++k) {
      const double stelle = x[stueck] + h * static_cast<double>(k) / static_cast<double>(proStueck);
      tGrossProdukt produkt;
      double summe = 0;
      for (std::size_t j = 0; j < n; ++j) {
        const double abstand = std::fabs(stelle - x[j]);
        produkt.mal(abstand);
        summe += gewicht[j] / abstand;
      }
      // ln of the product, the scale and the weighted sum, which together give ln of the sum of
      // |L_i|.
      const double lnWert = produkt.ln() + lnGroesstes + std::log(summe);
      ++ergebnis.proben;
      // Strictly greater: ties keep the first place found.
      if (lnWert > lnMax) {
        lnMax = lnWert;
        ergebnis.stelle = stelle;
      }
    }
    if (stueck % 16 == 0)
      melder.weiter(static_cast<double>(n) * static_cast<double>(n + proStueck * stueck));
  }
  ergebnis.log10Wert = lnMax / std::numbers::ln10;
  return ergebnis;
}

std::string signifikantTextLog10(double log10Wert) {
  if (std::isnan(log10Wert)) return "Nan";
  // Within ±300 the power stays a finite double and goes through signifikantText.
  if (log10Wert < 300 && log10Wert > -300) return signifikantText(std::pow(10.0, log10Wert));
  double exponent = std::floor(log10Wert);
  double mantisse = std::pow(10.0, log10Wert - exponent);
  // A mantissa that would show as 10,00 at two places moves up one decade.
  if (std::round(mantisse * 100) >= 1000) {
    mantisse /= 10;
    exponent += 1;
  }
  std::string text = zahlText(mantisse, 2);
  return text + "E" + std::to_string(static_cast<long long>(exponent));
}

std::string signifikantText(double wert) {
  if (wert == 0) return "0";
  if (!std::isfinite(wert)) return zahlText(wert, 0);
  char puffer[32];
  // Precision 2 in scientific form gives three significant digits: 29,94 becomes "2.99e+01", and
  // atoi reads the "+01" as 1.
  const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 2).ptr;
  const std::string roh(puffer, ende);  // -d.dde±XX, already rounded to three digits
  const auto e = roh.find('e');
  const int exponent = std::atoi(roh.c_str() + e + 1);
  // Exponents -3 … 3 are written fixed with 2 - exponent places (at least 0): 29,94 gets one
  // place, 0,00125 gets five.
  if (exponent >= -3 && exponent < 4) return zahlText(wert, std::max(2 - exponent, 0));
  std::string mantisse = roh.substr(0, e);
  while (mantisse.back() == '0') mantisse.pop_back();
  if (mantisse.back() == '.') mantisse.pop_back();
  for (char& c : mantisse)
    if (c == '.') c = dezimalTrenner;
  return mantisse + "E" + std::to_string(exponent);
}

bool nurNewton(tAuswertung art) {
  return art == tAuswertung::dividierteDifferenzen || art == tAuswertung::kondition;
}

double auswertungAufwand(tAuswertung art, const tModellStand& stand) {
  const auto n = static_cast<double>(stand.x.size());
  switch (art) {
    case tAuswertung::dividierteDifferenzen: {
      const double k = std::min(n, static_cast<double>(tabellenGrenze));
      return 20 * k * k;  // the text dominates
    }
    case tAuswertung::knotenprobe:
      return stand.modell == 0 ? n * n : 20 * n;
    case tAuswertung::kondition: {
      // The same proStueck as in lebesgueKonstante, in floating point; max keeps n = 1 from
      // dividing by zero.
      const double proStueck = std::clamp(std::floor(20000 / std::max(n - 1, 1.0) / 2) * 2, 4.0, 50.0);
      return 4 * n * (n + proStueck * (n - 1));
    }
    case tAuswertung::ableitungenIntegral:
      return stand.modell == 0 ? 1.5 * n * n : 20 * n;
  }
  // Reached only for a value outside the listed cases.
  return 0;
}

std::string auswertungText(tAuswertung art, const tModellStand& stand, const std::string& x0Text,
                           const tFortschritt& fortschritt) {
  switch (art) {
    case tAuswertung::dividierteDifferenzen:
      return dividierteDifferenzenText(stand);
    case tAuswertung::knotenprobe:
      return knotenprobeText(stand, fortschritt);
    case tAuswertung::kondition:
      return konditionText(stand, fortschritt);
    case tAuswertung::ableitungenIntegral:
      return ableitungenIntegralText(stand, x0Text, fortschritt);
  }
  // Reached only for a value outside the listed cases.
  return {};
}

}  // namespace nodalis
