#pragma once
// A grid's cells as the text of a table file (CSV), as spreadsheets of the
// locale read it: the cells as Ctrl+C gives them (a number with the
// locale's decimal separator, other text unchanged), separated by ";" where
// the decimal separator is a comma and by "," otherwise, lines ending in
// CR LF, a heading line first. Read back by blockLesen, each cell comes
// back as it was.

#include "uBlockLesen.h"
#include "uZellSpeicher.h"

#include <string>
#include <string_view>
#include <vector>

namespace nodalis {

// ';' for a decimal comma, else ','.
char dateiTrenner(char dezimal);

// The cell as one field: quoted, with its quotes doubled, when it holds the
// separator, a quote, a tab or a line break, begins or ends with a blank or
// begins with "#" (which would make its line a comment); else as it is.
std::string csvFeld(std::string_view text, char trenner);

// The heading line of namen, then the data rows 1 … the last one with text
// (empty rows between them as empty lines of separators) of columns 1 …
// spalten - 1 of speicher, each cell through zelleFuerKopie and csvFeld.
// The separator is dateiTrenner(dezimalTrenner). False when weiter asked to
// stop (text then undefined).
bool tabellenDateiText(const tZellSpeicher& speicher, const std::vector<std::string>& namen, std::string& text,
                       const tZeilenFortschritt& weiter = {});

}  // namespace nodalis
