/*
 * Turns doubles into the graph's texts: fixed-point, exponent form, the tick-label choice between
 * them, and the general form. Each works on the decimal digits and leading exponent that
 * ziffernFolge gives for |v|. It rounds by editing that digit string with ziffernAufrunden, joins
 * the integer part and the fraction with dezimalTrenner through mitBruch, and puts the sign back
 * last. Infinities and NaN end in sonderText.
 */
#include "uSkalenText.h"

#include "uDatenFormatierung.h"

#include <algorithm>
#include <cmath>

namespace nodalis {

namespace {

void nullenAbschneiden(std::string& bruch) {
  while (!bruch.empty() && bruch.back() == '0') bruch.pop_back();
}

std::string sonderText(double v) {
  if (std::isnan(v)) return "Nan";
  return v < 0 ? "-Inf" : "Inf";
}

std::string mitBruch(std::string ganz, const std::string& bruch) {
  if (!bruch.empty()) {
    ganz += dezimalTrenner;
    ganz += bruch;
  }
  return ganz;
}

}  // namespace

// Rounded half away from zero on the shortest decimal digits of v.
std::string festkommaText(double v, int n) {
  if (!std::isfinite(v)) return sonderText(v);
  if (v == 0) return "0";
  // The smallest positive double is about 4,9E-324, so 350 places reach every digit; a negative n
  // counts as 0.
  n = std::clamp(n, 0, 350);
  const tZiffernFolge z = ziffernFolge(std::fabs(v), 0);
  const int laenge = static_cast<int>(z.ziffern.size());
  // Zero outside the digit string: for 12,5 (digits "125", exponent 1) ziffer(1) is '1',
  // ziffer(-1) is '5' and ziffer(-2) is '0'.
  auto ziffer = [&](int stelle) {  // digit of the weight 10^stelle
    const int k = z.exponent - stelle;
    return k >= 0 && k < laenge ? z.ziffern[static_cast<std::size_t>(k)] : '0';
  };
  std::string stellen;  // digits of the weights 10^hoch … 10^-n
  const int hoch = std::max(z.exponent, 0);
  for (int q = hoch; q >= -n; --q) stellen += ziffer(q);
  // Rounds on the first dropped digit: 12,5 with n = 0 gives "12", then "13". A carry can lengthen
  // the string ("99" to "100"), so the integer part is measured after rounding.
  if (ziffer(-n - 1) >= '5') ziffernAufrunden(stellen);

  const std::size_t anzahlGanz = stellen.size() - static_cast<std::size_t>(n);
  std::string ganz = stellen.substr(0, anzahlGanz);
  std::string bruch = stellen.substr(anzahlGanz);
  ganz.erase(0, std::min(ganz.find_first_not_of('0'), ganz.size() - 1));
  nullenAbschneiden(bruch);
  const std::string text = mitBruch(ganz, bruch);
  // A value that rounds to zero, such as -0,001 with n = 2, shows "0" with no sign.
  const bool null = ganz == "0" && bruch.empty();
  return (v < 0 && !null) ? "-" + text : text;
}

std::string exponentText(double v, int d) {
  if (!std::isfinite(v)) return sonderText(v);
  if (v == 0) return "0E0";
  d = std::clamp(d, 0, 20);
  const tZiffernFolge z = ziffernFolge(std::fabs(v), 0);
  std::string mantisse = z.ziffern;
  int exponent = z.exponent;
  const auto behalten = static_cast<std::size_t>(d + 1);
  // 9,996 with d = 2: "9996" is cut to "999", which rounds up to "1000", so the mantissa becomes
  // "1" and the exponent 1, giving "1E1".
  if (mantisse.size() > behalten) {
    const bool auf = mantisse[behalten] >= '5';
    mantisse.resize(behalten);
    if (auf) ziffernAufrunden(mantisse);
    if (mantisse.size() > behalten) {  // 9,996 became 10,00
      mantisse = "1";
      ++exponent;
    }
  }
  std::string bruch = mantisse.substr(1);
  nullenAbschneiden(bruch);
  const std::string text = mitBruch(mantisse.substr(0, 1), bruch) + "E" + std::to_string(exponent);
  return v < 0 ? "-" + text : text;
}

// 0,5 gives "0,5", 250,125 gives "250,13" and 123456 gives "1,23E5"; magnitudes below 1E-17 show
// as "0".
std::string skalenText(double v) {
  const double a = std::fabs(v);
  if (std::isnan(a)) return sonderText(v);
  if (a < 1e-17) return "0";
  if (a < 1e-5) return exponentText(v, 2);
  if (a < 1e-3) return exponentText(v, 1);
  if (a < 10) return festkommaText(v, 4);
  if (a < 1000) return festkommaText(v, 2);
  if (a < 100000) return festkommaText(v, 0);
  return exponentText(v, 2);
}

std::string allgemeinText(double v) {
  if (!std::isfinite(v)) return sonderText(v);
  if (v == 0) return "0";
  const tZiffernFolge folge = ziffernFolge(std::fabs(v), 15);
  std::string ziffern = folge.ziffern;
  const int e = folge.exponent;

  std::string text;
  if (e >= -5 && e < 15) {
    if (e >= 0) {
      // Pads the digits up to the ones place: 1200 has the digits "12" and exponent 3, which gives
      // "1200".
      if (ziffern.size() < static_cast<std::size_t>(e + 1))
        ziffern.append(static_cast<std::size_t>(e + 1) - ziffern.size(), '0');
      text = mitBruch(ziffern.substr(0, static_cast<std::size_t>(e + 1)),
                      ziffern.substr(static_cast<std::size_t>(e + 1)));
    } else {
      // 0,00012 (exponent -4) gets three zeros after the separator, then "12".
      text = mitBruch("0", std::string(static_cast<std::size_t>(-e - 1), '0') + ziffern);
    }
  } else {
    text = mitBruch(ziffern.substr(0, 1), ziffern.substr(1)) + "E" + std::to_string(e);
  }
  return v < 0 ? "-" + text : text;
}

}  // namespace nodalis
