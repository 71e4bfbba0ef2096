#include "uSplineTools.h"

#include "uRechenFehler.h"
#include "uRechenZustand.h"

#include <cmath>
#include <stdexcept>

namespace nodalis {

namespace {

const char* const wofuer = "den Spline-Koeffizienten";
const char* const matrixTitel = "Matrix kubSpline zur Berechnung der b(i):";

// The system of the last successful kubSplineKoeff as it was set up, before
// the elimination: diagonal D, upper diagonal O (the lower diagonal is O moved
// down one row, U[i+1] = O[i]), right-hand side R, and the decimals in force
// then. O(n) memory; the m·(m+1) text is written only when it is asked for.
struct tSplineSystem {
  tKoeff D, O, R;
  int stellen = 0;
};

tSplineSystem letztesSystem;

// Every row i = 0 … n-2 of koeff must exist and hold four numbers.
void pruefeZeilen(const tMatrix& koeff, const tDaten& datX, const char* funktion) {
  const std::size_t zeilen = datX.empty() ? 0 : datX.size() - 1;
  bool passt = koeff.size() >= zeilen;
  for (std::size_t i = 0; passt && i < zeilen; ++i) passt = koeff[i].size() >= 4;
  if (!passt)
    throw std::invalid_argument(std::string(funktion) +
                                ": die Koeffizientenmatrix passt nicht zu den x-Werten !");
}

// Throws the overflow message of pruefeEndlich; called once a check failed.
void wirfNichtEndlich(const char* was) { pruefeEndlich({std::nan("")}, was); }

std::string fmt(double wert) { return zahlText(wert, nachkommaStellen); }

// What follows the coefficient's variable text: the exponent mark for plain x,
// otherwise the node and the closing parenthesis, "-1)³" or "+2)³".
std::string termEnde(bool plainX, double t, const char* exponent) {
  if (plainX) return exponent;
  return (t < 0 ? "+" + fmt(-t) : "-" + fmt(t)) + ")" + exponent;
}

// " - 3(x-1)²", " + 2x", or nothing for a coefficient of 0.
void termAnhaengen(std::string& zeile, double k, const std::string& variable, bool plainX,
                   double t, const char* exponent) {
  if (k < 0)
    zeile += " - " + fmt(-k) + variable;
  else if (k > 0)
    zeile += " + " + fmt(k) + variable;
  if (k != 0) zeile += termEnde(plainX, t, exponent);
}

const char* const hoch2 = "\xC2\xB2";  // SUPERSCRIPT TWO in UTF-8
const char* const hoch3 = "\xC2\xB3";  // SUPERSCRIPT THREE in UTF-8

}  // namespace

// O(n): natural cubic spline. Sets up the tridiagonal system for the inner
// b(i), solves it by elimination without pivoting (strictly diagonally
// dominant for ascending nodes) and derives a, c, d per interval. Elimination
// and forward substitution share one loop; every operation is the one of the
// two separate loops, with the same operands, so the numbers are the same.
tMatrix kubSplineKoeff(const tDaten& datX, const tDaten& datY) {
  const std::size_t n = datX.size();
  if (n < 3) throw tRechenFehler("Mindestens 3 Punkte erforderlich !");
  if (datY.size() < n) throw tRechenFehler("Kubische Splines: zu wenige y-Werte !");
  pruefeDaten(datX, wofuer);
  pruefeDaten(datY, wofuer);

  const auto breite = [&datX](std::size_t i) {
    const double h = datX[i + 1] - datX[i];
    if (h == 0) pruefeDivisor(h, wofuer);
    if (h < 0)
      throw tRechenFehler("Kubische Splines: die x-Werte müssen aufsteigend sortiert sein !");
    return h;
  };

  const std::size_t m = n - 2;
  tKoeff D(m), O(m), R(m);
  bool endlich = true;
  double steigungLinks = ((datY[1] - datY[0]) * 3) / breite(0);
  for (std::size_t i = 0; i < m; ++i) {
    const double hRechts = breite(i + 1);
    const double steigungRechts = ((datY[i + 2] - datY[i + 1]) * 3) / hRechts;
    D[i] = (datX[i + 2] - datX[i]) * 2;
    if (i + 1 < m) O[i] = hRechts;
    R[i] = steigungRechts - steigungLinks;
    steigungLinks = steigungRechts;
    endlich &= std::isfinite(D[i]) & std::isfinite(hRechts) & std::isfinite(R[i]);
  }
  if (!endlich) wirfNichtEndlich(wofuer);

  // Elimination (U[i] = O[i-1]) and forward substitution.
  tKoeff Dw(m), b(n, 0.0);
  double* r = b.data() + 1;  // r[i] becomes b(i+1)
  Dw[0] = D[0];
  r[0] = R[0];
  for (std::size_t i = 1; i < m; ++i) {
    const double u = O[i - 1] / Dw[i - 1];
    Dw[i] = D[i] - u * O[i - 1];
    r[i] = R[i] - u * r[i - 1];
  }
  // Back substitution.
  r[m - 1] = r[m - 1] / Dw[m - 1];
  for (std::size_t i = m - 1; i-- > 0;) r[i] = (r[i] - O[i] * r[i + 1]) / Dw[i];

  tMatrix koeff;
  koeff.reserve(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double h = datX[i + 1] - datX[i];
    const double a = ((b[i + 1] - b[i]) / 3) / h;
    const double c = (datY[i + 1] - datY[i]) / h - (h * (2 * b[i] + b[i + 1])) / 3;
    endlich &= std::isfinite(a) & std::isfinite(b[i]) & std::isfinite(c);
    koeff.push_back({a, b[i], c, datY[i]});
  }
  if (!endlich) wirfNichtEndlich(wofuer);

  letztesSystem = {std::move(D), std::move(O), std::move(R), nachkommaStellen};
  return koeff;
}

// Nested form of piece i; no interval search, the caller names the piece.
double splineWert(const tMatrix& koeff, int i, double x, const tDaten& datX) {
  const auto& zeile = koeff[static_cast<std::size_t>(i)];
  const double t = x - datX[static_cast<std::size_t>(i)];
  double p = zeile[0];
  for (int j = 1; j <= 3; ++j) p = t * p + zeile[static_cast<std::size_t>(j)];
  return p;
}

tMatrix splinePotenzKoeff(const tMatrix& koeff, const tDaten& datX) {
  pruefeZeilen(koeff, datX, "splinePotenzKoeff");
  const std::size_t zeilen = datX.empty() ? 0 : datX.size() - 1;
  tMatrix potenz;
  potenz.reserve(zeilen);
  bool endlich = true;
  for (std::size_t i = 0; i < zeilen; ++i) {
    const double t = datX[i];
    const double a = koeff[i][0], b = koeff[i][1], c = koeff[i][2], d = koeff[i][3];
    const double k2 = b - (3 * a) * t;
    const double k1 = ((3 * a) * t) * t + c - (2 * b) * t;
    const double k0 = ((b * t) * t + (d - ((a * t) * t) * t)) - c * t;
    endlich &= std::isfinite(k2) & std::isfinite(k1) & std::isfinite(k0);
    potenz.push_back({a, k2, k1, k0});
  }
  if (!endlich) wirfNichtEndlich("der Ausmultiplikation der Splines");
  return potenz;
}

std::string splineText(const tMatrix& koeff, const tDaten& datX, bool potenzForm) {
  pruefeZeilen(koeff, datX, "splineText");
  std::string text;
  for (std::size_t i = 0; i + 1 < datX.size(); ++i) {
    const double t = datX[i];
    const double k3 = koeff[i][0], k2 = koeff[i][1], k1 = koeff[i][2], k0 = koeff[i][3];
    const bool plainX = t == 0 || potenzForm;
    const std::string variable = plainX ? "x" : "(x";

    std::string zeile = "p" + std::to_string(i) + " = ";
    // The cubic term has no blanks around its sign.
    if (k3 < 0)
      zeile += "-" + fmt(-k3) + variable;
    else if (k3 > 0)
      zeile += fmt(k3) + variable;
    if (k3 != 0) zeile += termEnde(plainX, t, hoch3);
    termAnhaengen(zeile, k2, variable, plainX, t, hoch2);
    termAnhaengen(zeile, k1, variable, plainX, t, "");
    if (k0 < 0)
      zeile += " - " + fmt(-k0);
    else if (k0 > 0)
      zeile += " + " + fmt(k0);
    zeile += "   in [" + fmt(datX[i]) + " ; " + fmt(datX[i + 1]) + "]" + zeilenEnde;
    text += zeile;
  }
  return text;
}

// The dense augmented matrix row by row as matrixText writes it: every
// element followed by a tab, the right-hand side in column m.
std::string splineMatrixText() {
  const tSplineSystem& s = letztesSystem;
  const std::size_t m = s.D.size();
  if (m == 0) return {};
  const auto element = [&s](double wert) { return zahlText(wert, s.stellen) + '\t'; };
  const std::string null = element(0.0);
  std::string nullen;
  for (std::size_t j = 0; j < m; ++j) nullen += null;
  const auto nullenAnhaengen = [&](std::string& text, std::size_t anzahl) {
    text.append(nullen, 0, anzahl * null.size());
  };

  std::string text = std::string(matrixTitel) + zeilenEnde;
  text.reserve(text.size() + m * (nullen.size() + 64));
  for (std::size_t i = 0; i < m; ++i) {
    // Columns 0 … m-1: U[i] = O[i-1] left of the diagonal, O[i] right of it.
    const std::size_t erste = i == 0 ? 0 : i - 1;
    nullenAnhaengen(text, erste);
    if (i > 0) text += element(s.O[i - 1]);
    text += element(s.D[i]);
    if (i + 1 < m) text += element(s.O[i]);
    const std::size_t letzte = i + 1 < m ? i + 2 : m;
    nullenAnhaengen(text, m - letzte);
    text += element(s.R[i]);
    text += zeilenEnde;
  }
  return text;
}

void splineSystemZuruecksetzen() { letztesSystem = {}; }

}  // namespace nodalis
