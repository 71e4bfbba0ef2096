#include "uInterpolTools.h"

#include "uRechenFehler.h"
#include "uRechenZustand.h"

namespace nodalis {

// O(n²): divided differences in place; descending j keeps c[j-1] of order k-1.
tKoeff newtonKoeff(const tDaten& datX, const tDaten& datY) {
  const std::size_t n = datX.size();
  if (datY.size() < n) throw tRechenFehler("Newton-Koeffizienten: zu wenige y-Werte !");
  tKoeff c(datY.begin(), datY.begin() + static_cast<long>(n));
  pruefeDaten(datX, "den Newton-Koeffizienten");
  pruefeDaten(c, "den Newton-Koeffizienten");
  for (std::size_t k = 1; k < n; ++k)
    for (std::size_t j = n - 1; j >= k; --j) {
      const double h = datX[j] - datX[j - k];
      pruefeDivisor(h, "den Newton-Koeffizienten");
      c[j] = (c[j] - c[j - 1]) / h;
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
tKoeff newtonPotenzKoeff(tKoeff koeff, const tDaten& datX) {
  if (koeff.empty()) return {};
  const std::size_t m = koeff.size() - 1;
  tKoeff b(m + 1);
  b[m] = koeff[m];
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = m; j-- > i;) {
      koeff[j] = koeff[j] + (-koeff[j + 1]) * datX[j - i];
      b[i] = koeff[j];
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

std::string polynomText(const tKoeff& koeff, const tDaten& datX, bool produktForm) {
  std::string s;
  bool ersterTerm = true;
  if (!koeff.empty() && koeff[0] != 0) {
    s += zahlText(koeff[0], nachkommaStellen);
    ersterTerm = false;
  }
  for (std::size_t i = 0; i + 1 < datX.size(); ++i) {
    const double c = koeff[i + 1];
    if (c == 0) continue;
    const std::string f = faktorText(datX, static_cast<int>(i), produktForm);
    if (c < 0)
      s += " - " + zahlText(-c, nachkommaStellen) + f;
    else if (ersterTerm)
      s += zahlText(c, nachkommaStellen) + f;
    else
      s += " + " + zahlText(c, nachkommaStellen) + f;
    ersterTerm = false;
  }
  return s;
}

}  // namespace nodalis
