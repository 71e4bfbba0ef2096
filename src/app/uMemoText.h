#pragma once
// A report as the memo keeps it, built once in that form: UTF-16, in pieces
// of whole blocks. A block holds one line or, in a long report, zeilenJeBlock
// lines joined by LINE SEPARATOR (U+2028), which the memo lays out as lines
// of one block and gives back as line breaks; blocks are separated by
// PARAGRAPH SEPARATOR (U+2029). The memo's storage then grows with the
// characters, not with the lines (a block costs it about 300 bytes).

#include "uZeilenZiel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nodalis {

inline constexpr char16_t zeilenTrenner = u'\u2028';
inline constexpr char16_t blockTrenner = u'\u2029';

struct tMemoStueck {
  std::u16string text;                // whole blocks, blockTrenner between them
  std::vector<std::uint32_t> zeilen;  // lines of each block
};

// Lines in the memo's order; empty when there is nothing to append.
struct tMemoText {
  std::vector<tMemoStueck> stuecke;

  bool empty() const { return stuecke.empty(); }
  std::size_t zeichen() const;
  std::size_t zeilen() const;
  // Appends the pieces of hinten.
  void anhaengen(tMemoText&& hinten);
};

// Reports with more lines than this keep zeilenJeBlockLang lines in a block.
inline constexpr std::size_t packenAb = 20000;
inline constexpr int zeilenJeBlockLang = 64;
int zeilenJeBlockFuer(std::size_t zeilen);

class tMemoTextZiel : public tZeilenZiel {
 public:
  explicit tMemoTextZiel(int zeilenJeBlock = 1, std::size_t stueckZeichen = std::size_t(1) << 18);
  void zeile(std::string_view text) override;
  // The pieces so far; the target starts anew.
  tMemoText nehmen();

 private:
  void stueckBeginnen();

  int jeBlock;
  std::size_t stueckGroesse;
  tMemoText fertig;
  tMemoStueck stueck;
  bool offen = false;  // stueck holds a block that takes further lines
};

// The text a memo gives back for these lines: lines joined by "\n" (UTF-8).
std::string memoKlartext(const tMemoText& text);

}  // namespace nodalis
