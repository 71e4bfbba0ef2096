/*
 * Turns typed text into doubles. zahlLesen is the core reader: it checks the character count,
 * reads a sign and the parts of the number, and hands the digits to dezimalWert, which rounds them
 * and converts them with std::from_chars. textInZahl, bruchInZahl and zelleInZahl prepare the text
 * (decimal comma, fraction bar, cell trimming) and then call it. Error positions come from
 * zeichenPosition, so they count UTF-8 characters rather than bytes. The key filter functions only
 * classify and normalise single characters.
 */
#include "uMatrixTools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace nodalis {

namespace {

constexpr std::size_t maxZeichen = 255;
constexpr std::size_t maxZiffern = 19;
// Exponents beyond this give infinity or 0 anyway; capping keeps the sums small.
constexpr long long exponentGrenze = 1'000'000'000;

bool ziffer(char c) { return c >= '0' && c <= '9'; }

// Only s is lowered to lower case, so wort must already be written in lower case.
bool istGleichOhneFall(std::string_view s, std::string_view wort) {
  return s.size() == wort.size() &&
         std::equal(s.begin(), s.end(), wort.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

// Byte length of the character at s[i]: a well-formed UTF-8 sequence, else 1.
std::size_t zeichenLaenge(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // Lead bytes 0xC2–0xDF start two-byte sequences, 0xE0–0xEF three and 0xF0–0xF4 four. Any other
  // byte, including a stray continuation byte, counts as one character.
  const std::size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                      : b >= 0xF0 && b <= 0xF4 ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    const auto f = static_cast<unsigned char>(s[i + k]);
    if (f < 0x80 || f > 0xBF) return 1;
  }
  return n;
}

// 1-based position of the character that starts at byte index bis.
int zeichenPosition(std::string_view s, std::size_t bis) {
  int pos = 1;
  for (std::size_t i = 0; i < bis; i += zeichenLaenge(s, i)) ++pos;
  return pos;
}

bool mehrAlsMaxZeichen(std::string_view s) {
  // A byte count of at most 255 already proves there are at most 255 characters, so short texts
  // skip the walk.
  if (s.size() <= maxZeichen) return false;
  std::size_t anzahl = 0;
  // Stops as soon as the 256th character is seen rather than counting to the end.
  for (std::size_t i = 0; i < s.size(); i += zeichenLaenge(s, i))
    if (++anzahl > maxZeichen) return true;
  return false;
}

// Keeps the first maxZiffern of the significant digits, rounding half to even
// by the digits after them; returns how many digits were dropped.
std::size_t aufMaxZiffernRunden(std::string& ziffern) {
  if (ziffern.size() <= maxZiffern) return 0;
  const std::size_t weg = ziffern.size() - maxZiffern;
  const char erste = ziffern[maxZiffern];
  // Example with 20 digits "12345678901234567895": erste is '5', nothing follows it, and the kept
  // digit '9' is odd, so the kept digits are rounded up and 1 is returned.
  const bool restNull = ziffern.find_first_not_of('0', maxZiffern + 1) == std::string::npos;
  const bool ungerade = (ziffern[maxZiffern - 1] - '0') % 2 == 1;
  const bool auf = erste > '5' || (erste == '5' && (!restNull || ungerade));
  ziffern.resize(maxZiffern);
  if (auf) ziffernAufrunden(ziffern);
  return weg;
}

// ganz.bruch × 10^exponent as a Double. The decimal-to-binary step is
// std::from_chars (correctly rounded) on the at most 19 significant digits.
double dezimalWert(std::string_view ganz, std::string_view bruch, long long exponent) {
  std::string ziffern;
  ziffern.reserve(ganz.size() + bruch.size());
  ziffern.append(ganz).append(bruch);
  // Leading zeros are dropped first so that only significant digits count towards the 19. A text
  // made only of zeros, or with no digits at all, gives 0.
  const std::size_t erste = ziffern.find_first_not_of('0');
  if (erste == std::string::npos) return 0.0;
  ziffern.erase(0, erste);
  // Each fraction digit moves the decimal point one place. Example: "12.50" with exponent 1 gives
  // "1250" and e = -1. Stripping the trailing zero then gives "125" and e = 0, which is 125.
  long long e = exponent - static_cast<long long>(bruch.size());
  e += static_cast<long long>(aufMaxZiffernRunden(ziffern));
  while (ziffern.back() == '0') {
    ziffern.pop_back();
    ++e;
  }
  const double unendlich = std::numeric_limits<double>::infinity();
  // This is the power of ten of the leading digit. Beyond ±400 the result lies outside the double
  // range, so the text is never built.
  const long long groessenOrdnung = e + static_cast<long long>(ziffern.size()) - 1;
  if (groessenOrdnung > 400) return unendlich;
  if (groessenOrdnung < -400) return 0.0;
  const std::string zahl = ziffern + 'e' + std::to_string(e);
  double wert = 0.0;
  const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
  (void)ende;
  // Out of range is decided by magnitude alone: overflow gives infinity and underflow gives 0, and
  // the sign is added by the caller.
  if (fehler == std::errc::result_out_of_range) return groessenOrdnung > 0 ? unendlich : 0.0;
  return wert;
}

}  // namespace

bool zahlZeichen(char c) {
  switch (c) {
    case 8: case 13: case 27: case '#': case '$': case ',': case '-': case '.': case '/':
    case 'E': case 'e':
      return true;
    default:
      return ziffer(c);
  }
}

// zahlTastenFilter relies on this step: both separators become dezimalTrenner before zahlZeichen
// checks them.
char zeichenNormieren(char c) { return c == ',' || c == '.' ? dezimalTrenner : c; }

void zahlTastenFilter(char& taste) {
  taste = zeichenNormieren(taste);
  if (!zahlZeichen(taste)) taste = '\0';
}

bool fastNull(double x) { return std::fabs(x) < epsNull; }

bool zahlLesen(const std::string& text, double& wert, int& fehlerPos) {
  const std::string_view s(text);
  const std::size_t n = s.size();
  wert = 0.0;
  const auto fehler = [&](std::size_t bei) {
    fehlerPos = zeichenPosition(s, bei);
    return false;
  };
  if (mehrAlsMaxZeichen(s)) {
    // The position just past the limit, 256, is reported no matter where the text actually goes
    // wrong.
    fehlerPos = static_cast<int>(maxZeichen) + 1;
    return false;
  }

  std::size_t i = 0;
  while (i < n && s[i] == ' ') ++i;
  bool negativ = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negativ = s[i++] == '-';
  // A text that is empty, all blanks or only a sign fails just after its end.
  if (i == n) return fehler(n);

  const char c = s[i];
  if (!ziffer(c) && c != '.' && c != 'E' && c != 'e') {
    const std::string_view wort = s.substr(i);
    if (istGleichOhneFall(wort, "inf"))
      wert = negativ ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    else if (istGleichOhneFall(wort, "nan"))
      wert = std::numeric_limits<double>::quiet_NaN();
    else
      return fehler(i);
    // "inf" and "nan" must make up the whole rest of the text, so "info" fails at its first
    // letter.
    fehlerPos = 0;
    return true;
  }

  const std::size_t ganzAnfang = i;
  while (i < n && ziffer(s[i])) ++i;
  const std::string_view ganz = s.substr(ganzAnfang, i - ganzAnfang);
  std::string_view bruch;
  if (i < n && s[i] == '.') {
    const std::size_t bruchAnfang = ++i;
    while (i < n && ziffer(s[i])) ++i;
    bruch = s.substr(bruchAnfang, i - bruchAnfang);
  }

  long long exponent = 0;
  if (i < n) {
    // Trailing blanks and any other characters fail here at their own position. Example: "12a"
    // fails at position 3.
    if (s[i] != 'E' && s[i] != 'e') return fehler(i);
    if (++i == n) return fehler(n);
    bool exponentNegativ = false;
    // After a sign with nothing following it, the loop does not run and the exponent stays 0, so
    // "1E+" reads 1.
    if (s[i] == '+' || s[i] == '-') exponentNegativ = s[i++] == '-';
    for (; i < n; ++i) {
      if (!ziffer(s[i])) return fehler(i);
      exponent = std::min(exponent * 10 + (s[i] - '0'), exponentGrenze);
    }
    if (exponentNegativ) exponent = -exponent;
  }

  const double betrag = dezimalWert(ganz, bruch, exponent);
  wert = negativ ? -betrag : betrag;
  fehlerPos = 0;
  return true;
}

bool textInZahl(const std::string& text, double& wert, int& fehlerPos) {
  if (text.empty()) return false;
  std::string punkt = text;
  // Every comma is replaced, so "1,2,3" becomes "1.2.3" and fails at position 4, the second point.
  std::replace(punkt.begin(), punkt.end(), ',', '.');
  return zahlLesen(punkt, wert, fehlerPos);
}

bool bruchInZahl(const std::string& text, double& wert, int& fehlerPos) {
  const std::size_t strich = text.find('/');
  double a = 0.0;
  if (strich == std::string::npos) {
    if (!textInZahl(text, a, fehlerPos)) return false;
    wert = a / 1.0;
    return true;
  }
  // p is the 1-based position of the first "/". Positions within the denominator are shifted by p
  // so they count in the whole text. Example: "3/2x" fails at 2 within "2x", which gives 4.
  const int p = zeichenPosition(text, strich);
  const std::string nenner = text.substr(strich + 1);
  if (!textInZahl(text.substr(0, strich), a, fehlerPos)) return false;
  double b = 0.0;
  if (!textInZahl(nenner, b, fehlerPos)) {
    // An empty denominator such as "6/" counts as 1. Any other failure of the denominator is
    // reported.
    if (!nenner.empty()) {
      fehlerPos += p;
      return false;
    }
    b = 1.0;
  }
  if (fastNull(b)) {
    // After a successful read fehlerPos is 0, so p + 1 points at the first character of the
    // denominator.
    fehlerPos += p + 1;
    return false;
  }
  wert = a / b;
  return true;
}

bool zelleInZahl(const std::string& text, double& wert) {
  if (text.empty()) return false;
  std::string zelle = text;
  for (char& c : zelle)
    if (c == ',' || c == '.') c = dezimalTrenner;
  const std::string dezimal(1, dezimalTrenner);
  if (!gruppenTrenner.empty() && gruppenTrenner != dezimal &&
      zelle.find(gruppenTrenner) != std::string::npos)
    return false;
  const std::size_t trenner = zelle.find(dezimalTrenner);
  // Only the first separator becomes "."; a second one is left for zahlLesen to reject.
  if (trenner != std::string::npos) zelle[trenner] = '.';

  // Bytes of 32 and below are cut from both ends. UTF-8 bytes are 128 or more, so they are kept.
  const auto steuerOderLeer = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  const auto anfang = std::find_if_not(zelle.begin(), zelle.end(), steuerOderLeer);
  const auto ende = std::find_if_not(zelle.rbegin(), zelle.rend(), steuerOderLeer).base();
  const std::string kern = anfang < ende ? std::string(anfang, ende) : std::string();

  double zahl = 0.0;
  int fehlerPos = 0;
  if (!zahlLesen(kern, zahl, fehlerPos)) return false;
  wert = zahl;
  return true;
}

}  // namespace nodalis
