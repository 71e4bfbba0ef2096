#include "uInterpolTools.h"

#include "uRechenFehler.h"
#include "uRechenZustand.h"

#include <cmath>
#include <limits>

namespace nodalis {

// O(n²): divided differences in place; descending j keeps c[j-1] of order k-1.
tKoeff newtonKoeff(const tDaten& datX, const tDaten& datY, const tFortschritt& fortschritt) {
  const std::size_t n = datX.size();
  if (datY.size() < n) throw tRechenFehler("Newton-Koeffizienten: zu wenige y-Werte !");
  tKoeff c(datY.begin(), datY.begin() + static_cast<long>(n));
  pruefeDaten(datX, "den Newton-Koeffizienten");
  pruefeDaten(c, "den Newton-Koeffizienten");
  for (std::size_t k = 1; k < n; ++k) {
    fortschrittMelden(fortschritt, k, n, 16);
    for (std::size_t j = n - 1; j >= k; --j) {
      const double h = datX[j] - datX[j - k];
      pruefeDivisor(h, "den Newton-Koeffizienten");
      // An infinite span would turn the quotient quietly into 0.
      if (!std::isfinite(h)) wirfUeberlauf("den Newton-Koeffizienten");
      c[j] = (c[j] - c[j - 1]) / h;
    }
  }
  pruefeEndlich(c, "den Newton-Koeffizienten");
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
tKoeff newtonPotenzKoeff(tKoeff koeff, const tDaten& datX, const tFortschritt& fortschritt) {
  if (koeff.empty()) return {};
  const std::size_t m = koeff.size() - 1;
  tKoeff b(m + 1);
  b[m] = koeff[m];
  for (std::size_t i = 0; i < m; ++i) {
    fortschrittMelden(fortschritt, i, m, 16);
    for (std::size_t j = m; j-- > i;) {
      koeff[j] = koeff[j] + (-koeff[j + 1]) * datX[j - i];
      b[i] = koeff[j];
    }
  }
  pruefeEndlich(b, "der Ausmultiplikation des Newton-Polynoms");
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
