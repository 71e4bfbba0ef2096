#include "uSplineTools.h"

#include "uRechenFehler.h"
#include "uRechenZustand.h"
#include "uZeilenZiel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace nodalis {

namespace {

const char* const wofuer = "den Spline-Koeffizienten";

// The points of the last successful kubSplineKoeff and the decimals in force
// then: O(n) memory. The system text is set up again from them only when it
// is asked for, with the expressions of the solution, so its numbers are the
// ones that were solved.
struct tSplineSystem {
  tDaten x, y;
  int stellen = 0;
};

tSplineSystem letztesSystem;

// Row i of the system is the condition at the inner node x(i+1):
// h(i)·b(i) + D[i]·b(i+1) + h(i+1)·b(i+2) = R[i],
// R[i] = steigung3(i+1) - steigung3(i) with steigung3(i) = 3·(y(i+1)-y(i))/h(i).
inline double breite(const tDaten& x, std::size_t i) { return x[i + 1] - x[i]; }
inline double diagonale(const tDaten& x, std::size_t i) { return (x[i + 2] - x[i]) * 2; }
inline double steigung3(const tDaten& y, std::size_t i, double h) {
  return ((y[i + 1] - y[i]) * 3) / h;
}

// Interval width h(i) of the set-up; equal or descending x stop the set-up.
double gepruefteBreite(const tDaten& x, std::size_t i) {
  const double h = breite(x, i);
  if (h == 0) pruefeDivisor(h, wofuer);
  if (h < 0) throw tRechenFehler("Kubische Splines: die x-Werte müssen aufsteigend sortiert sein !");
  return h;
}

// Every row i = 0 … n-2 of koeff must exist and hold four numbers.
void pruefeZeilen(const tMatrix& koeff, const tDaten& datX, const char* funktion) {
  const std::size_t zeilen = datX.empty() ? 0 : datX.size() - 1;
  if (koeff.size() < zeilen || (zeilen > 0 && koeff.spalten() < 4))
    throw std::invalid_argument(std::string(funktion) +
                                ": die Koeffizientenmatrix passt nicht zu den x-Werten !");
}

const char* const hoch2 = "\xC2\xB2";  // SUPERSCRIPT TWO in UTF-8
const char* const hoch3 = "\xC2\xB3";  // SUPERSCRIPT THREE in UTF-8

}  // namespace

// O(n): natural cubic spline. Sets up the tridiagonal system for the inner
// b(i), solves it by elimination without pivoting (strictly diagonally
// dominant for ascending nodes) and derives a, c, d per interval.
// Set-up, elimination and forward substitution share one pass, back
// substitution and the coefficients the other; every operation is the one of
// the separate steps with the same operands (U[i] = O[i-1] = h(i)), so the
// numbers are the same. The rows of the result serve as the work arrays: while
// the system is solved, row i+1 holds the eliminated diagonal of system row i
// in column 0 and its right-hand side in column 1.
tMatrix kubSplineKoeff(const tDaten& datX, const tDaten& datY) {
  tMatrix koeff = splineKoeffRechnen(datX, datY);
  splineSystemMerken(datX, datY, nachkommaStellen);
  return koeff;
}

tMatrix splineKoeffRechnen(const tDaten& datX, const tDaten& datY) {
  const std::size_t n = datX.size();
  if (n < 3) throw tRechenFehler("Mindestens 3 Punkte erforderlich !");
  if (datY.size() < n) throw tRechenFehler("Kubische Splines: zu wenige y-Werte !");
  pruefeDaten(datX, wofuer);
  pruefeDaten(datY, wofuer);

  const std::size_t m = n - 2;
  tMatrix koeff(n - 1, 4);
  koeff[0][3] = datY[0];
  bool endlich = true;
  double hLinks = gepruefteBreite(datX, 0);
  double steigungLinks = steigung3(datY, 0, hLinks);
  double dVorher = 0, rVorher = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const double hRechts = gepruefteBreite(datX, i + 1);
    const double steigungRechts = steigung3(datY, i + 1, hRechts);
    const double D = diagonale(datX, i);
    const double R = steigungRechts - steigungLinks;
    endlich = endlich && std::isfinite(D) && std::isfinite(hRechts) && std::isfinite(R);
    double d = D, r = R;
    if (i > 0) {
      const double u = hLinks / dVorher;
      d = D - u * hLinks;
      r = R - u * rVorher;
    }
    const auto zeile = koeff[i + 1];
    zeile[0] = d;
    zeile[1] = r;
    zeile[3] = datY[i + 1];
    dVorher = d;
    rVorher = r;
    hLinks = hRechts;
    steigungLinks = steigungRechts;
  }
  if (!endlich) wirfUeberlauf(wofuer);

  // Back substitution from b(n-1) = 0, interval j = n-2 down to 0, with
  // b(0) = 0; then a(j), c(j) as soon as b(j) and b(j+1) are known.
  double bRechts = 0;
  for (std::size_t j = m + 1; j-- > 0;) {
    const auto zeile = koeff[j];
    const double h = breite(datX, j);
    double b = 0;
    if (j == m)
      b = zeile[1] / zeile[0];
    else if (j > 0)
      b = (zeile[1] - h * bRechts) / zeile[0];
    const double a = ((bRechts - b) / 3) / h;
    const double c = (datY[j + 1] - datY[j]) / h - (h * (2 * b + bRechts)) / 3;
    endlich = endlich && std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
    zeile[0] = a;
    zeile[1] = b;
    zeile[2] = c;
    bRechts = b;
  }
  if (!endlich) wirfUeberlauf(wofuer);
  return koeff;
}

// Keeps the points in the buffers of the last ones: reserve may throw and
// leaves them unchanged, the copies then cannot fail.
void splineSystemMerken(const tDaten& datX, const tDaten& datY, int stellen) {
  const std::size_t n = datX.size();
  letztesSystem.x.reserve(n);
  letztesSystem.y.reserve(n);
  letztesSystem.x.assign(datX.begin(), datX.end());
  letztesSystem.y.assign(datY.begin(), datY.begin() + static_cast<long>(std::min(n, datY.size())));
  letztesSystem.stellen = stellen;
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
  tMatrix potenz(zeilen, 4);
  bool endlich = true;
  for (std::size_t i = 0; i < zeilen; ++i) {
    const double t = datX[i];
    const double a = koeff[i][0], b = koeff[i][1], c = koeff[i][2], d = koeff[i][3];
    const double k2 = b - (3 * a) * t;
    const double k1 = ((3 * a) * t) * t + c - (2 * b) * t;
    const double k0 = ((b * t) * t + (d - ((a * t) * t) * t)) - c * t;
    endlich = endlich && std::isfinite(k2) && std::isfinite(k1) && std::isfinite(k0);
    const auto zeile = potenz[i];
    zeile[0] = a;
    zeile[1] = k2;
    zeile[2] = k1;
    zeile[3] = k0;
  }
  if (!endlich) wirfUeberlauf("der Ausmultiplikation der Splines");
  return potenz;
}

std::string splineText(const tMatrix& koeff, const tDaten& datX, bool potenzForm) {
  return splineText(koeff, datX, potenzForm, nachkommaStellen);
}

std::string splineText(const tMatrix& koeff, const tDaten& datX, bool potenzForm, int stellen,
                       const tFortschritt& fortschritt) {
  tTextZiel ziel;
  splineTextSchreiben(koeff, datX, potenzForm, stellen, ziel, fortschritt);
  return std::move(ziel.text);
}

namespace {

// Sign, number, variable and end of one term; nothing for a coefficient of 0.
// The end in powers of (x - t) is "-" or "+", then |t| (the node's text
// without its minus sign: the formatter writes -t as t without it) and ")".
void termSchreiben(std::string& zeile, double k, const char* minus, const char* plus, bool plainX,
                   char endeZeichen, std::string_view betragT, const char* exponent, int stellen) {
  if (k < 0) {
    zeile += minus;
    zahlTextAnhaengen(zeile, -k, stellen);
  } else if (k > 0) {
    zeile += plus;
    zahlTextAnhaengen(zeile, k, stellen);
  } else {
    return;
  }
  if (plainX) {
    zeile += 'x';
  } else {
    zeile += "(x";
    zeile += endeZeichen;
    zeile += betragT;
    zeile += ')';
  }
  zeile += exponent;
}

}  // namespace

// Each node is formatted once: as the end of one interval it is the start
// of the next, and inside the terms (x - t) its text stands without sign.
void splineTextSchreiben(const tMatrix& koeff, const tDaten& datX, bool potenzForm, int stellen,
                         tZeilenZiel& ziel, const tFortschritt& fortschritt, std::size_t von,
                         std::size_t bis) {
  pruefeZeilen(koeff, datX, "splineText");
  const std::size_t zeilen = datX.empty() ? 0 : datX.size() - 1;
  bis = std::min(bis, zeilen);
  if (von >= bis) return;
  std::string zeile, anfang, ende;
  zahlTextAnhaengen(anfang, datX[von], stellen);
  char nummer[24];
  for (std::size_t i = von; i < bis; ++i) {
    fortschrittMelden(fortschritt, i - von, bis - von, 1024);
    const double t = datX[i];
    const double k3 = koeff[i][0], k2 = koeff[i][1], k1 = koeff[i][2], k0 = koeff[i][3];
    const bool plainX = t == 0 || potenzForm;
    const std::string_view betragT =
        std::string_view(anfang).substr(!anfang.empty() && anfang.front() == '-' ? 1 : 0);
    const char endeZeichen = t < 0 ? '+' : '-';
    ende.clear();
    zahlTextAnhaengen(ende, datX[i + 1], stellen);
    zeile.assign(1, 'p');
    zeile.append(nummer, std::to_chars(nummer, nummer + sizeof nummer, i).ptr);
    zeile += " = ";
    termSchreiben(zeile, k3, "-", "", plainX, endeZeichen, betragT, hoch3, stellen);
    termSchreiben(zeile, k2, " - ", " + ", plainX, endeZeichen, betragT, hoch2, stellen);
    termSchreiben(zeile, k1, " - ", " + ", plainX, endeZeichen, betragT, "", stellen);
    if (k0 < 0) {
      zeile += " - ";
      zahlTextAnhaengen(zeile, -k0, stellen);
    } else if (k0 > 0) {
      zeile += " + ";
      zahlTextAnhaengen(zeile, k0, stellen);
    }
    zeile += "   in [";
    zeile += anfang;
    zeile += " ; ";
    zeile += ende;
    zeile += ']';
    ziel.zeile(zeile);
    std::swap(anfang, ende);
  }
}

// The dense augmented matrix row by row as matrixText writes it: every
// element followed by a tab, the right-hand side in column m.
std::string splineMatrixText() {
  return splineMatrixText(letztesSystem.x, letztesSystem.y, letztesSystem.stellen);
}

std::string splineMatrixText(const tDaten& x, const tDaten& y, int stellen, const tFortschritt& fortschritt) {
  if (x.size() < 3 || y.size() < x.size()) return {};
  const std::size_t m = x.size() - 2;
  const auto element = [stellen](double wert) { return zahlText(wert, stellen) + '\t'; };
  const std::string null = element(0.0);
  std::string nullen;
  for (std::size_t j = 0; j < m; ++j) nullen += null;
  const auto nullenAnhaengen = [&](std::string& text, std::size_t anzahl) {
    text.append(nullen, 0, anzahl * null.size());
  };

  std::string text = std::string(splineMatrixTitel) + zeilenEnde;
  text.reserve(text.size() + m * (nullen.size() + 64));
  double steigungLinks = steigung3(y, 0, breite(x, 0));
  for (std::size_t i = 0; i < m; ++i) {
    fortschrittMelden(fortschritt, i, m, 64);
    const double hRechts = breite(x, i + 1);
    const double steigungRechts = steigung3(y, i + 1, hRechts);
    // Columns 0 … m-1: U[i] = h(i) left of the diagonal, O[i] = h(i+1) right of it.
    nullenAnhaengen(text, i == 0 ? 0 : i - 1);
    if (i > 0) text += element(breite(x, i));
    text += element(diagonale(x, i));
    if (i + 1 < m) text += element(hRechts);
    nullenAnhaengen(text, m - (i + 1 < m ? i + 2 : m));
    text += element(steigungRechts - steigungLinks);
    text += zeilenEnde;
    steigungLinks = steigungRechts;
  }
  return text;
}

std::size_t splineSystemZeilen() {
  return letztesSystem.x.size() < 3 ? 0 : letztesSystem.x.size() - 2;
}

void splineSystemZuruecksetzen() { letztesSystem = tSplineSystem{}; }

}  // namespace nodalis
