#pragma once
// Where a multi-line text goes, line by line: into a string with CR LF after
// each line, or straight into the form in which a reader keeps it (the
// memo's blocks). The text functions write each line once, into its target.

#include <string>
#include <string_view>

namespace nodalis {

class tZeilenZiel {
 public:
  virtual ~tZeilenZiel() = default;
  // One line, UTF-8, without a line break.
  virtual void zeile(std::string_view text) = 0;
};

// Each line followed by CR LF, the line break of every text the system builds.
class tTextZiel : public tZeilenZiel {
 public:
  void zeile(std::string_view zeilenText) override {
    text.append(zeilenText);
    text.append("\r\n");
  }
  std::string text;
};

// The lines of text to ziel: a line ends at CR LF, LF or CR; text after the
// last break is a line of its own.
void zeilenSchreiben(std::string_view text, tZeilenZiel& ziel);

}  // namespace nodalis
