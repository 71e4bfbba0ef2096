#include "uKoordinatenText.h"

#include "uDatenFormatierung.h"
#include "uSkalenText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace nodalis {

int pixelDekade(double breite) {
  int k = static_cast<int>(std::floor(std::log10(breite)));
  // log10 of a width next to a power of ten may land in the decade beside it.
  if (std::pow(10.0, k) > breite)
    --k;
  else if (std::pow(10.0, k + 1) <= breite)
    ++k;
  return k;
}

std::string koordinatenText(double wert, double pixelBreite) {
  const double breite = std::fabs(pixelBreite);
  if (!std::isfinite(wert) || wert == 0 || !std::isfinite(breite) || breite == 0) return allgemeinText(wert);
  const int k = pixelDekade(breite);
  const tZiffernFolge z = ziffernFolge(std::fabs(wert), 0);
  // Digits of the weights 10^exponent … 10^k.
  const int behalten = z.exponent - k + 1;
  if (behalten >= static_cast<int>(z.ziffern.size())) return allgemeinText(wert);
  std::string ziffern;
  if (behalten <= 0) {
    // Below half the decade's unit the value rounds to 0, else to one unit.
    if (behalten < 0 || z.ziffern[0] < '5') return "0";
    ziffern = "1";
  } else {
    ziffern = z.ziffern.substr(0, static_cast<std::size_t>(behalten));
    if (z.ziffern[static_cast<std::size_t>(behalten)] >= '5') ziffernAufrunden(ziffern);
  }
  // ziffern · 10^k, read back as the double nearest to it.
  const std::string text = ziffern + "e" + std::to_string(k);
  double gerundet = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), gerundet).ec != std::errc{}) return allgemeinText(wert);  // rounded up beyond the largest double
  return allgemeinText(wert < 0 ? -gerundet : gerundet);
}

}  // namespace nodalis
