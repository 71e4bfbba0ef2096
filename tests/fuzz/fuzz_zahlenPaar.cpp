// The graph window's edit readers on arbitrary bytes: leseZahlenPaar (the three
// number edits) and teileText (the axis names). The first byte chooses the
// decimal separator that allgemeinText writes, the rest is the text.
// Besides the sanitizers' checks:
//  - fehler is 0 or a position inside the text (one behind its end at most);
//  - b is written only when both numbers were read;
//  - a pair that was read, written back in the general form, reads back to
//    the same numbers up to 15 significant digits;
//  - teileText splits at the first blank and loses no character.

#include "uDatenFormatierung.h"
#include "uInterpolGrafGUI.h"
#include "uKoSysTools.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr double unberuehrt = -12345.0;

void pruefe(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

// Equal up to the 15 significant digits of the general form.
bool nahe(double gelesen, double geschrieben) {
  if (std::isnan(gelesen)) return std::isnan(geschrieben);
  if (std::isinf(gelesen) || std::isinf(geschrieben)) return gelesen == geschrieben;
  return std::fabs(gelesen - geschrieben) <= 1e-14 * std::fabs(gelesen) + 1e-300;
}

void paarPruefen(const std::string& text) {
  double a = unberuehrt, b = unberuehrt;
  int fehler = -7;
  nodalis::leseZahlenPaar(text, a, b, fehler);
  const int obergrenze = static_cast<int>(text.size()) + 1;
  pruefe(fehler >= 0 && fehler <= obergrenze);
  if (fehler != 0) {
    pruefe(b == unberuehrt);
    return;
  }

  const std::string zurueck = nodalis::allgemeinText(a) + " " + nodalis::allgemeinText(b);
  double a2 = unberuehrt, b2 = unberuehrt;
  int fehler2 = -7;
  nodalis::leseZahlenPaar(zurueck, a2, b2, fehler2);
  pruefe(fehler2 == 0 && nahe(a, a2) && nahe(b, b2));
}

void namenPruefen(const std::string& text) {
  std::string links = "unberuehrt", rechts = "unberuehrt";
  int fehler = -7;
  nodalis::teileText(text, links, rechts, fehler);
  if (text.find(' ') == std::string::npos) {
    pruefe(fehler == 1 && links == "unberuehrt" && rechts == "unberuehrt");
  } else {
    pruefe(fehler == 0 && links + " " + rechts == text && links.find(' ') == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0) return 0;
  nodalis::dezimalTrenner = (daten[0] & 1) ? ',' : '.';
  const std::string text(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  paarPruefen(text);
  namenPruefen(text);
  return 0;
}
