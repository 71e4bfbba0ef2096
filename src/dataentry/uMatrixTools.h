#pragma once
// Typed text as numbers: the key filter of number edits, the number reader,
// the number and fraction readers with error positions and the cell reader.
//
// Texts are UTF-8. Error positions are 1-based and count characters as the
// user sees them: a well-formed UTF-8 sequence is one character, any byte
// that starts none is one character of its own. Every reader copes with any
// bytes (control characters, invalid UTF-8, very long texts).

#include "uDatenFormatierung.h"

#include <string>

namespace nodalis {

// Bound of the near-zero test: 2^-61 = 4.336808689942018E-19.
inline constexpr double epsNull = 0x1p-61;

// The 21 characters a number edit lets through: backspace (8), carriage
// return (13), escape (27), "#", "$", ",", "-", ".", "/", "0" to "9", "E", "e".
bool zahlZeichen(char c);

// "," and "." become dezimalTrenner; every other character stays.
char zeichenNormieren(char c);

// Key filter of a number edit: the typed character is normalised and
// becomes the null character (dropped) when it is not a zahlZeichen.
void zahlTastenFilter(char& taste);

// |x| < epsNull; false for not-a-number.
bool fastNull(double x);

// The plain number reader: optional leading blanks, one sign, then "Inf" or
// "Nan" in any case, or digits with an optional "." and digits and an
// optional exponent "E"/"e" with optional sign and digits ("1E+" reads 1).
// Only "." is a decimal point. Of more than 19 significant digits the first
// 19 count (rounded half to even); too large gives ±infinity, too small 0.
// A text of more than 255 characters fails at position 256.
// Always writes both: wert := the value (0 on failure), fehlerPos := the
// 1-based position of the first wrong character or the position just after
// the end when the text ends too early (0 on success). True on success.
bool zahlLesen(const std::string& text, double& wert, int& fehlerPos);

// A number with "," or "." as decimal point. An empty text fails without
// writing wert or fehlerPos; otherwise both are written as by zahlLesen.
bool textInZahl(const std::string& text, double& wert, int& fehlerPos);

// A number or a fraction a/b ("6/" reads 6). wert is written only on success.
// fehlerPos is 0 on success and the position in the whole text on failure,
// except when an empty part fails (empty text, empty numerator): then it is
// left as the caller set it. A denominator below epsNull fails at its first
// character.
bool bruchInZahl(const std::string& text, double& wert, int& fehlerPos);

// A table cell: "," and "." both read as decimal point (at most one of them),
// blanks and control characters at both ends are ignored, a digit-group
// separator of the locale makes the text no number. wert is written only on
// success.
bool zelleInZahl(const std::string& text, double& wert);

}  // namespace nodalis
