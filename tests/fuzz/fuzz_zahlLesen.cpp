// The number readers on arbitrary bytes. The first byte chooses the regional
// settings (decimal separator, digit-group separator), the rest is the text.
// Besides the sanitizers' checks, the out-parameters must keep their contract:
// written only where documented, error positions inside the text.

#include "uMatrixTools.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Sentinels that no reader would write, so each check can tell whether an out-parameter was
// touched.
constexpr double unberuehrt = -12345.0;
constexpr int posUnberuehrt = -7;

void pruefe(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

// Equality that also treats two NaN results as equal.
bool gleich(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Bit 0 picks the decimal sign; bits 1 and up pick the group separator, e.g. b = 0x05 gives ','
// and gruppen[2].
void lokaleWaehlen(std::uint8_t b) {
  static const char* const gruppen[] = {"", ".", ",", "\xc2\xa0", "'", " "};
  nodalis::dezimalTrenner = (b & 1) ? ',' : '.';
  nodalis::gruppenTrenner = gruppen[(b >> 1) % 6];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0) return 0;
  lokaleWaehlen(daten[0]);
  const std::string text(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  // An error position may point one behind the last character.
  const int obergrenze = static_cast<int>(text.size()) + 1;

  double direkt = unberuehrt;
  int posDirekt = posUnberuehrt;
  // On failure zahlLesen zeroes the value and reports a position from 1 to 256.
  if (nodalis::zahlLesen(text, direkt, posDirekt))
    pruefe(posDirekt == 0);
  else
    pruefe(direkt == 0.0 && posDirekt >= 1 && posDirekt <= 256 && posDirekt <= obergrenze);

  double zahl = unberuehrt;
  int posZahl = posUnberuehrt;
  const bool zahlOk = nodalis::textInZahl(text, zahl, posZahl);
  // Empty text makes textInZahl fail without writing either out-parameter.
  if (text.empty())
    pruefe(!zahlOk && zahl == unberuehrt && posZahl == posUnberuehrt);
  else if (zahlOk)
    pruefe(posZahl == 0);
  else
    pruefe(zahl == 0.0 && posZahl >= 1 && posZahl <= 256 && posZahl <= obergrenze);
  // For non-empty text without a comma, textInZahl must match zahlLesen in success, value and
  // position.
  if (!text.empty() && text.find(',') == std::string::npos)
    pruefe(zahlOk == (posDirekt == 0) && gleich(zahl, direkt) && posZahl == posDirekt);

  double bruch = unberuehrt;
  int posBruch = posUnberuehrt;
  const bool bruchOk = nodalis::bruchInZahl(text, bruch, posBruch);
  // On failure bruchInZahl leaves the value as it was; the position is either untouched or inside
  // the text.
  if (bruchOk)
    pruefe(posBruch == 0);
  else
    pruefe(bruch == unberuehrt &&
           (posBruch == posUnberuehrt || (posBruch >= 1 && posBruch <= obergrenze)));
  // Without a slash, bruchInZahl must behave like textInZahl.
  if (text.find('/') == std::string::npos && !text.empty())
    pruefe(bruchOk == zahlOk && (!bruchOk || gleich(bruch, zahl)) && (bruchOk || posBruch == posZahl));

  double zelle = unberuehrt;
  if (!nodalis::zelleInZahl(text, zelle)) pruefe(zelle == unberuehrt);
  return 0;
}
