#include "uInterpolTools.h"

#include "uRechenFehler.h"
#include "uRechenZustand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace nodalis {

namespace {

const char* const newtonWofuer = "den Newton-Koeffizienten";

// True when no divisor x[j] - x[j-k] of the divided differences can be 0 or
// infinite: the x values are pairwise different and their span is finite
// (the largest difference is that of the largest and the smallest x).
bool teilerSicher(const tDaten& x) {
  if (x.size() < 2) return true;
  tDaten sortiert;
  const tDaten* folge = &x;
  if (!std::is_sorted(x.begin(), x.end())) {
    sortiert = x;
    std::sort(sortiert.begin(), sortiert.end());
    folge = &sortiert;
  }
  if (std::adjacent_find(folge->begin(), folge->end()) != folge->end()) return false;
  return std::isfinite(folge->back() - folge->front());
}

// Every step checks its divisor, as the numbers come: the first zero or
// infinite divisor in the order of the passes ends the computation with its
// own message, also when a value has overflowed before it.
tKoeff newtonKoeffGeprueft(tKoeff c, const tDaten& datX, const tFortschritt& fortschritt) {
  const std::size_t n = c.size();
  for (std::size_t k = 1; k < n; ++k) {
    fortschrittMelden(fortschritt, k, n, 16);
    for (std::size_t j = n - 1; j >= k; --j) {
      const double h = datX[j] - datX[j - k];
      pruefeDivisor(h, newtonWofuer);
      // An infinite span would turn the quotient quietly into 0.
      if (!std::isfinite(h)) wirfUeberlauf(newtonWofuer);
      c[j] = (c[j] - c[j - 1]) / h;
    }
  }
  pruefeEndlich(c, newtonWofuer);
  return c;
}

// Signs of the zeros c[von - 1 … n-1] after the remaining passes von … n-1,
// for ascending x: (c[j] - c[j-1]) / h with h > 0 is -0 exactly when c[j] is
// -0 and c[j-1] is +0. One pass leaves no two -0 side by side; from then on
// no pass changes a sign, so the passes stop at the first that changes none.
void nullFolgeVollenden(tKoeff& c, std::size_t von) {
  const std::size_t n = c.size();
  for (std::size_t k = von; k < n; ++k) {
    bool geaendert = false;
    for (std::size_t j = n - 1; j >= k; --j)
      if (std::signbit(c[j]) && std::signbit(c[j - 1])) {  // -0 - (-0) is +0
        c[j] = 0.0;
        geaendert = true;
      }
    if (!geaendert) break;
  }
}

}  // namespace

// O(n²): divided differences in place; descending j keeps c[j-1] of order k-1.
// When no divisor can be 0 or infinite (checked once beforehand), the steps
// run without checks, and each pass is checked as a whole: a value that is
// not finite stays so to the end (Inf - a and (Inf - a) / h stay Inf or NaN),
// so the first pass that makes one already decides the outcome. A pass that
// leaves only zeros behind leaves zeros to the end; their signs are followed
// bit by bit. Both stop a large run early with the numbers of the full one.
tKoeff newtonKoeff(const tDaten& datX, const tDaten& datY, const tFortschritt& fortschritt) {
  const std::size_t n = datX.size();
  if (datY.size() < n) throw tRechenFehler("Newton-Koeffizienten: zu wenige y-Werte !");
  tKoeff c(datY.begin(), datY.begin() + static_cast<long>(n));
  pruefeDaten(datX, newtonWofuer);
  pruefeDaten(c, newtonWofuer);
  if (!teilerSicher(datX)) return newtonKoeffGeprueft(std::move(c), datX, fortschritt);
  const bool aufsteigend = std::is_sorted(datX.begin(), datX.end());
  double* __restrict ck = c.data();
  const double* __restrict xk = datX.data();
  for (std::size_t k = 1; k < n; ++k) {
    fortschrittMelden(fortschritt, k, n, 16);
    bool endlich = true, nullen = true;
    for (std::size_t j = n - 1; j >= k; --j) {
      const double wert = (ck[j] - ck[j - 1]) / (xk[j] - xk[j - k]);
      ck[j] = wert;
      endlich = endlich & (std::fabs(wert) <= std::numeric_limits<double>::max());
      nullen = nullen & (wert == 0);
    }
    if (!endlich) wirfUeberlauf(newtonWofuer);
    if (nullen && aufsteigend) {
      if (k + 1 < n) nullFolgeVollenden(c, k + 1);
      break;
    }
  }
  return c;
}

double newtonWert(const tKoeff& koeff, double x, const tDaten& datX) {
  if (koeff.empty()) return 0.0;
  const std::size_t m = koeff.size() - 1;
  double p = koeff[m];
  for (std::size_t i = m; i-- > 0;) p = (x - datX[i]) * p + koeff[i];
  return p;
}

// Moves the expansion centres to 0 one after another; koeff is the caller's copy.
// A value that is not finite stays so through the later passes and reaches
// b (koeff[j] is b[j] after pass j), so each pass is checked as it ends.
tKoeff newtonPotenzKoeff(tKoeff koeff, const tDaten& datX, const tFortschritt& fortschritt) {
  if (koeff.empty()) return {};
  const std::size_t m = koeff.size() - 1;
  tKoeff b(m + 1);
  b[m] = koeff[m];
  if (!std::isfinite(b[m])) wirfUeberlauf("der Ausmultiplikation des Newton-Polynoms");
  for (std::size_t i = 0; i < m; ++i) {
    fortschrittMelden(fortschritt, i, m, 16);
    bool endlich = true;
    for (std::size_t j = m; j-- > i;) {
      koeff[j] = koeff[j] + (-koeff[j + 1]) * datX[j - i];
      endlich = endlich & (std::fabs(koeff[j]) <= std::numeric_limits<double>::max());
    }
    b[i] = koeff[i];
    if (!endlich) wirfUeberlauf("der Ausmultiplikation des Newton-Polynoms");
  }
  return b;
}

std::string faktorText(const tDaten& datX, int k, bool produktForm) {
  if (!produktForm) return k == 0 ? "x" : "x^" + std::to_string(k + 1);
  std::string text;
  for (int i = 0; i <= k; ++i) {
    const double x = datX[static_cast<std::size_t>(i)];
    if (x == 0)
      text += "x";
    else if (x > 0)
      text += "(x-" + zahlText(x, nachkommaStellen) + ")";
    else
      text += "(x+" + zahlText(-x, nachkommaStellen) + ")";
  }
  return text;
}

std::string kuerzungsHinweis(std::size_t gezeigt, std::size_t gesamt) {
  return " \xE2\x80\xA6 [Zeile gek\xC3\xBCrzt: " + std::to_string(gezeigt) + " von " + std::to_string(gesamt) +
         " Zeichen gezeigt]";
}

std::string polynomText(const tKoeff& koeff, const tDaten& datX, bool produktForm) {
  return polynomText(koeff, datX, produktForm, nachkommaStellen, std::numeric_limits<std::size_t>::max());
}

namespace {

// Factor text of one node in the product form: "x", "(x-1)" or "(x+2,5)".
std::string knotenFaktor(double x, int stellen) {
  if (x == 0) return "x";
  if (x > 0) return "(x-" + zahlText(x, stellen) + ")";
  return "(x+" + zahlText(-x, stellen) + ")";
}

}  // namespace

// Writes term after term until maxZeichen are reached; from there on only the
// lengths are summed: the factor text of term i in the product form is that
// of term i-1 and one node more.
std::string polynomText(const tKoeff& koeff, const tDaten& datX, bool produktForm, int stellen,
                        std::size_t maxZeichen, const tFortschritt& fortschritt) {
  std::string s;
  std::size_t gesamt = 0;
  bool voll = false;
  const auto anhaengen = [&](const std::string& teil) {
    gesamt += teil.size();
    if (voll) return;
    s += teil;
    if (s.size() > maxZeichen) {
      s.resize(maxZeichen);
      voll = true;
    }
  };
  bool ersterTerm = true;
  if (!koeff.empty() && koeff[0] != 0) {
    anhaengen(zahlText(koeff[0], stellen));
    ersterTerm = false;
  }
  std::string faktoren;          // product form: factors of nodes 0 … i while writing
  std::size_t faktorLaenge = 0;  // its length, also when no longer written
  const std::size_t terme = datX.empty() ? 0 : datX.size() - 1;
  for (std::size_t i = 0; i < terme; ++i) {
    fortschrittMelden(fortschritt, i, terme, 256);
    if (produktForm) {
      const std::string faktor = knotenFaktor(datX[i], stellen);
      faktorLaenge += faktor.size();
      if (!voll) faktoren += faktor;
    }
    const double c = koeff[i + 1];
    if (c == 0) continue;
    std::string term;
    if (c < 0)
      term = " - " + zahlText(-c, stellen);
    else if (ersterTerm)
      term = zahlText(c, stellen);
    else
      term = " + " + zahlText(c, stellen);
    ersterTerm = false;
    if (!produktForm) {
      anhaengen(term + (i == 0 ? std::string("x") : "x^" + std::to_string(i + 1)));
    } else if (!voll) {
      anhaengen(term + faktoren);
    } else {
      gesamt += term.size() + faktorLaenge;
    }
  }
  if (voll) s += kuerzungsHinweis(maxZeichen, gesamt);
  return s;
}

}  // namespace nodalis
