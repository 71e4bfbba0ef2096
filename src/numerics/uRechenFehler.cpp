/*
 * Builds the German messages of tRechenFehler and throws them: pruefeDivisor and pruefeDaten check
 * inputs before a computation, while wirfUeberlauf and pruefeEndlich report results that
 * overflowed or became invalid.
 */
#include "uRechenFehler.h"

#include <cmath>

namespace nodalis {

void pruefeDivisor(double divisor, const char* wofuer) {
  // Only an exact zero throws; an infinite or very small divisor passes here and must be checked
  // by the caller.
  if (divisor == 0.0)
    throw tRechenFehler(std::string("Division durch Null bei ") + wofuer +
                        ": zwei Punkte haben denselben x-Wert !");
}

void pruefeDaten(const std::vector<double>& werte, const char* wofuer) {
  for (double w : werte)
    if (!std::isfinite(w))
      throw tRechenFehler(std::string("Ungültige Daten bei ") + wofuer +
                          ": ein Wert ist Inf oder Nan !");
}

void wirfUeberlauf(const char* wofuer) {
  throw tRechenFehler(std::string("Gleitkommafehler bei ") + wofuer +
                      ": Überlauf oder ungültige Operation (Inf oder Nan) !");
}

void pruefeEndlich(const std::vector<double>& werte, const char* wofuer) {
  for (double w : werte)
    if (!std::isfinite(w)) wirfUeberlauf(wofuer);
}

}  // namespace nodalis
