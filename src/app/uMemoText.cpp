#include "uMemoText.h"

#include <algorithm>
#include <cstring>

namespace nodalis {

std::size_t tMemoText::zeichen() const {
  std::size_t summe = 0;
  for (const tMemoStueck& s : stuecke) summe += s.text.size();
  return summe;
}

std::size_t tMemoText::zeilen() const {
  std::size_t summe = 0;
  for (const tMemoStueck& s : stuecke)
    for (std::uint32_t z : s.zeilen) summe += z;
  return summe;
}

void tMemoText::anhaengen(tMemoText&& hinten) {
  for (tMemoStueck& s : hinten.stuecke) stuecke.push_back(std::move(s));
  hinten.stuecke.clear();
}

int zeilenJeBlockFuer(std::size_t zeilen) { return zeilen > packenAb ? zeilenJeBlockLang : 1; }

tMemoTextZiel::tMemoTextZiel(int zeilenJeBlock, std::size_t stueckZeichen)
    : jeBlock(zeilenJeBlock < 1 ? 1 : zeilenJeBlock), stueckGroesse(stueckZeichen) {}

void tMemoTextZiel::stueckBeginnen() {
  fertig.stuecke.push_back(std::move(stueck));
  stueck = tMemoStueck{};
}

// UTF-8 to UTF-16 as the line is appended.
void tMemoTextZiel::zeile(std::string_view text) {
  if (offen && stueck.zeilen.back() < static_cast<std::uint32_t>(jeBlock)) {
    stueck.text += zeilenTrenner;
    ++stueck.zeilen.back();
  } else {
    if (!stueck.zeilen.empty() && stueck.text.size() >= stueckGroesse) {
      // A long text: the next piece takes its room at once, a little more
      // than stueckGroesse, as it ends at the first block boundary after it.
      stueckBeginnen();
      stueck.text.reserve(stueckGroesse + stueckGroesse / 8);
    }
    if (!stueck.zeilen.empty()) stueck.text += blockTrenner;
    stueck.zeilen.push_back(1);
    offen = true;
  }
  // Converted into a small buffer and appended from there (growing the
  // string first would fill it with zeros only to overwrite them). Runs of
  // ASCII, most of a report, are widened in a loop the compiler vectorizes.
  std::u16string& ziel = stueck.text;
  constexpr std::size_t pufferGroesse = 256;
  char16_t puffer[pufferGroesse];
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  const auto* ende = b + text.size();
  while (b < ende) {
    const auto* lauf = b;
    for (std::uint64_t acht = 0; ende - lauf >= 8; lauf += 8) {
      std::memcpy(&acht, lauf, 8);
      if (acht & 0x8080808080808080ULL) break;
    }
    while (lauf < ende && *lauf < 0x80) ++lauf;
    while (b < lauf) {
      const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(lauf - b), pufferGroesse);
      for (std::size_t k = 0; k < n; ++k) puffer[k] = b[k];
      ziel.append(puffer, n);
      b += n;
    }
    if (b == ende) break;
    // A sequence of 2 to 4 bytes; a byte that starts none, or a broken
    // sequence, becomes U+FFFD, as in a conversion by the toolkit.
    const unsigned char c = *b;
    const int folge = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
    std::uint32_t punkt = c & (0x3F >> folge);
    bool gut = folge > 0 && ende - b > folge;
    for (int k = 1; gut && k <= folge; ++k) {
      gut = (b[k] & 0xC0) == 0x80;
      punkt = (punkt << 6) | (b[k] & 0x3F);
    }
    if (!gut) {
      ziel += u'\uFFFD';
      ++b;
    } else if (punkt >= 0x10000) {
      punkt -= 0x10000;
      ziel += static_cast<char16_t>(0xD800 + (punkt >> 10));
      ziel += static_cast<char16_t>(0xDC00 + (punkt & 0x3FF));
      b += folge + 1;
    } else {
      ziel += static_cast<char16_t>(punkt);
      b += folge + 1;
    }
  }
}

tMemoText tMemoTextZiel::nehmen() {
  if (!stueck.zeilen.empty()) stueckBeginnen();
  offen = false;
  tMemoText text = std::move(fertig);
  fertig = tMemoText{};
  return text;
}

std::string memoKlartext(const tMemoText& text) {
  std::string klartext;
  bool erstes = true;
  for (const tMemoStueck& s : text.stuecke) {
    if (!erstes) klartext += '\n';
    erstes = false;
    for (std::size_t i = 0; i < s.text.size(); ++i) {
      std::uint32_t c = s.text[i];
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.text.size() && s.text[i + 1] >= 0xDC00 && s.text[i + 1] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (s.text[++i] - 0xDC00);
      if (c == zeilenTrenner || c == blockTrenner) {
        klartext += '\n';
      } else if (c < 0x80) {
        klartext += static_cast<char>(c);
      } else if (c < 0x800) {
        klartext += static_cast<char>(0xC0 | (c >> 6));
        klartext += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        klartext += static_cast<char>(0xE0 | (c >> 12));
        klartext += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        klartext += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        klartext += static_cast<char>(0xF0 | (c >> 18));
        klartext += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        klartext += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        klartext += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
  }
  return klartext;
}

}  // namespace nodalis
