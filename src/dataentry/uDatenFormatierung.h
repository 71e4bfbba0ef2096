#pragma once
// Numbers and tables as the text the user reads.

#include <string>
#include <vector>

namespace nodalis {

using tDaten = std::vector<double>;
using tMatrix = std::vector<std::vector<double>>;

// Regional settings, set once at start-up from the system locale.
extern char dezimalTrenner;          // start value '.'
extern std::string gruppenTrenner;   // start value ","

// Line break of every multi-line text.
inline constexpr const char* zeilenEnde = "\r\n";

// |wert| < 1E18: pattern "0.##…" with stellen places on the 17-digit string.
// Larger values: exponent form with at most 15 significant digits ("1,5E20").
// Infinity and not-a-number: "Inf", "-Inf", "Nan" (the readers take them back).
// stellen < 0 counts as 0.
std::string zahlText(double wert, int stellen);

std::string rechtsBuendig(const std::string& text, int feldBreite);

// Two right-aligned columns under their headings; numbers with nachkommaStellen.
std::string tabellenText(const tDaten& spalteX, const tDaten& spalteY,
                         const std::string& titelX, const std::string& titelY);

// Title line, then each row with every element followed by a tab.
std::string matrixText(const tMatrix& matrix, const std::string& titel);

}  // namespace nodalis
