/*
 * Copies the shared number settings (decimal places, decimal separator, group separator) into a
 * tZahlFormat, and writes one back.
 */
#include "uZahlFormat.h"

#include "uDatenFormatierung.h"
#include "uRechenZustand.h"

namespace nodalis {

tZahlFormat zahlFormat() { return {nachkommaStellen, dezimalTrenner, gruppenTrenner}; }

void zahlFormatSetzen(const tZahlFormat& format) {
  nachkommaStellen = format.stellen;
  dezimalTrenner = format.dezimal;
  gruppenTrenner = format.gruppe;
}

}  // namespace nodalis
