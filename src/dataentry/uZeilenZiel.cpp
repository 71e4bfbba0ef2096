/*
 * Passes each line of text, break removed, to ziel; CR, LF and CR LF each end a line.
 */
#include "uZeilenZiel.h"

namespace nodalis {

void zeilenSchreiben(std::string_view text, tZeilenZiel& ziel) {
  std::size_t anfang = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    ziel.zeile(text.substr(anfang, i - anfang));
    // CR LF is one break, so no empty line falls between its two characters.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    anfang = i + 1;
  }
  if (anfang < text.size()) ziel.zeile(text.substr(anfang));
}

}  // namespace nodalis
