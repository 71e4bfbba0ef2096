// The block reader of pastes and dropped files on arbitrary bytes. The first
// byte chooses the regional settings and what the reader is told (separator,
// decimal sign, grouping, heading lines), the rest is the text. Besides the
// sanitizers' checks: the block is rectangular with one mark per cell, its
// counts fit it, and read again with what was guessed the text gives the
// same block.

#include "uBlockLesen.h"
#include "uDatenFormatierung.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void pruefe(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

nodalis::tLeseOptionen optionenWaehlen(std::uint8_t b) {
  static const int trenner[] = {nodalis::tLeseOptionen::raten, '\t', ';', ',', ' ', 0};
  nodalis::tLeseOptionen optionen;
  if (b & 0x08) optionen.trenner = trenner[(b >> 4) % 6];
  if (b & 0x02) optionen.dezimal = (b & 0x04) ? ',' : '.';
  if (b & 0x80) optionen.gruppierung = (b & 0x40) ? nodalis::tGruppierung::alle : nodalis::tGruppierung::keine;
  if (b & 0x20) optionen.kopfZeilen = b % 3;
  return optionen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0) return 0;
  nodalis::dezimalTrenner = (daten[0] & 1) ? ',' : '.';
  nodalis::gruppenTrenner = (daten[0] & 1) ? "." : ",";
  const nodalis::tLeseOptionen optionen = optionenWaehlen(daten[0]);
  const std::string_view text(reinterpret_cast<const char*>(daten + 1), groesse - 1);

  nodalis::tBlock block;
  pruefe(nodalis::blockLesen(text, optionen, block));
  const std::size_t zellen = static_cast<std::size_t>(block.zeilen) * static_cast<std::size_t>(block.spalten);
  pruefe(block.zeilen >= 0 && block.spalten >= 0 && block.zellen.size() == zellen && block.art.size() == zellen);
  pruefe(block.gruppiert.size() == static_cast<std::size_t>(block.spalten));
  pruefe(block.unlesbareZeilen <= block.zeilen);
  pruefe((block.unlesbareZeilen == 0) == (block.ersteUnlesbare < 0));
  pruefe(block.dezimal == ',' || block.dezimal == '.');

  nodalis::tBlock nochmal;
  pruefe(nodalis::blockLesen(text, nodalis::gelesenMit(block), nochmal));
  pruefe(nochmal.zeilen == block.zeilen && nochmal.spalten == block.spalten && nochmal.zellen == block.zellen &&
         nochmal.art == block.art);
  return 0;
}
