#include "uDatenFormatierung.h"

#include "uRechenZustand.h"
#include "uZeilenZiel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace nodalis {

tMatrix::tMatrix(std::size_t zeilen, const tDaten& zeile) : tMatrix(zeilen, zeile.size()) {
  for (std::size_t i = 0; i < zeilen; ++i) std::copy(zeile.begin(), zeile.end(), (*this)[i].begin());
}

tMatrix::tMatrix(std::initializer_list<std::initializer_list<double>> zeilen) {
  for (const auto& zeile : zeilen) push_back(zeile);
}

void tMatrix::push_back(tKonstZeile zeile) {
  if (anzahlZeilen == 0)
    anzahlSpalten = zeile.size();
  else if (zeile.size() != anzahlSpalten)
    throw std::invalid_argument("tMatrix: alle Zeilen müssen gleich lang sein !");
  werte.insert(werte.end(), zeile.begin(), zeile.end());
  ++anzahlZeilen;
}

void tMatrix::clear() {
  anzahlZeilen = 0;
  anzahlSpalten = 0;
  werte.clear();
}

tZiffernFolge ziffernFolge(double betrag, int signifikant) {
  char puffer[64];
  const auto [ende, fehler] =
      signifikant > 0 ? std::to_chars(puffer, puffer + sizeof puffer, betrag,
                                      std::chars_format::scientific, signifikant - 1)
                      : std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific);
  (void)fehler;
  const std::string text(puffer, ende);  // d.ddd…e±XX
  const auto e = text.find('e');
  tZiffernFolge folge;
  for (std::size_t k = 0; k < e; ++k)
    if (text[k] != '.') folge.ziffern += text[k];
  folge.exponent = std::atoi(text.c_str() + e + 1);
  while (folge.ziffern.size() > 1 && folge.ziffern.back() == '0') folge.ziffern.pop_back();
  return folge;
}

void ziffernAufrunden(std::string& ziffern) {
  std::size_t k = ziffern.size();
  while (k > 0 && ziffern[k - 1] == '9') ziffern[--k] = '0';
  if (k == 0)
    ziffern.insert(ziffern.begin(), '1');
  else
    ++ziffern[k - 1];
}

thread_local char dezimalTrenner = '.';
thread_local std::string gruppenTrenner = ",";

namespace {

std::string exponentForm(double wert) {
  const tZiffernFolge folge = ziffernFolge(std::fabs(wert), 15);
  std::string text = wert < 0 ? "-" : "";
  text += folge.ziffern[0];
  if (folge.ziffern.size() > 1) {
    text += dezimalTrenner;
    text += folge.ziffern.substr(1);
  }
  return text + "E" + std::to_string(folge.exponent);
}

// The 17 significant digits of a finite betrag > 0, correctly rounded (ties to
// even), trailing zeros removed: betrag ≈ d0.d1…d16 · 10^exponent.
struct tSiebzehnZiffern {
  char ziffern[17];
  int laenge = 0;
  int exponent = 0;
};

__extension__ typedef unsigned __int128 tU128;

// 10^0 … 10^22, exact; 10^22 · 2^53 still fits in 128 bits.
constexpr int zehnerGrenze = 22;
constexpr auto zehnerPotenzen = [] {
  std::array<tU128, zehnerGrenze + 1> p{};
  p[0] = 1;
  for (int s = 1; s <= zehnerGrenze; ++s) p[s] = p[s - 1] * 10;
  return p;
}();

constexpr std::uint64_t zehnHoch16 = 10000000000000000ULL;
constexpr std::uint64_t zehnHoch17 = 100000000000000000ULL;

// floor(m · 2^q · 10^s), whether the exact product rounds up to the next
// integer (half to even) and whether it has a fractional rest at all. False
// where the product leaves 128 bits.
bool skaliert(std::uint64_t m, int q, int s, std::uint64_t& ganz, bool& auf, bool& rest) {
  if (s > zehnerGrenze || s < -zehnerGrenze) return false;
  if (q >= 0) {
    if (q > 10) return false;  // betrag < 1E18 < 2^60 keeps q small
    const tU128 v = static_cast<tU128>(m) << q;
    if (s >= 0) {
      const tU128 p = v * zehnerPotenzen[static_cast<std::size_t>(s)];
      ganz = static_cast<std::uint64_t>(p);
      auf = rest = false;
      return p >> 64 == 0;
    }
    const tU128 teiler = zehnerPotenzen[static_cast<std::size_t>(-s)];
    const tU128 quotient = v / teiler, r = v - quotient * teiler;
    ganz = static_cast<std::uint64_t>(quotient);
    auf = 2 * r > teiler || (2 * r == teiler && (ganz & 1));
    rest = r != 0;
    return true;
  }
  if (s < 0) return false;
  const int schieben = -q;
  if (schieben > 126) return false;
  const tU128 p = static_cast<tU128>(m) * zehnerPotenzen[static_cast<std::size_t>(s)];
  const tU128 quotient = p >> schieben;
  if (quotient >> 64 != 0) return false;
  const tU128 r = p - (quotient << schieben), halb = static_cast<tU128>(1) << (schieben - 1);
  ganz = static_cast<std::uint64_t>(quotient);
  auf = r > halb || (r == halb && (ganz & 1));
  rest = r != 0;
  return true;
}

// Exact 17-digit rounding in 128-bit integers for 1E-6 <= betrag < 1E18,
// without the general path of to_chars; false outside, where to_chars takes over.
bool siebzehnZiffernGenau(double betrag, tSiebzehnZiffern& f) {
  const auto bits = std::bit_cast<std::uint64_t>(betrag);
  const int biasExponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int q = -1074;
  if (biasExponent != 0) {
    m |= std::uint64_t{1} << 52;
    q = biasExponent - 1075;
  }
  if (m == 0) return false;
  const int b = 63 - std::countl_zero(m) + q;  // floor(log2 betrag)
  int e = (b * 78913) >> 18;                   // floor(b · log10 2): e or e - 1 of betrag
  std::uint64_t n = 0;
  bool auf = false, rest = false;
  if (!skaliert(m, q, 16 - e, n, auf, rest)) return false;
  if (n >= zehnHoch17) {
    // One place less: floor drops the last digit; it rounds up above 5, and
    // at 5 with a rest below it or an odd digit before it.
    ++e;
    const auto letzte = n % 10;
    n /= 10;
    auf = letzte > 5 || (letzte == 5 && (rest || (n & 1)));
  }
  if (n < zehnHoch16 || n >= zehnHoch17) return false;
  if (auf && ++n == zehnHoch17) {
    n = zehnHoch16;
    ++e;
  }
  std::to_chars(f.ziffern, f.ziffern + 17, n);  // exactly 17 digits
  f.laenge = 17;
  while (f.laenge > 1 && f.ziffern[f.laenge - 1] == '0') --f.laenge;
  f.exponent = e;
  return true;
}

void siebzehnZiffern(double betrag, tSiebzehnZiffern& f) {
  if (siebzehnZiffernGenau(betrag, f)) return;
  char puffer[64];  // d.dddddddddddddddde±XXX
  const auto ende =
      std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific, 16).ptr;
  f.ziffern[0] = puffer[0];
  std::memcpy(f.ziffern + 1, puffer + 2, 16);
  f.laenge = 17;
  while (f.laenge > 1 && f.ziffern[f.laenge - 1] == '0') --f.laenge;
  const char* p = puffer + 19;  // after 'e'
  const bool negativ = *p == '-';
  int exponent = 0;
  for (++p; p < ende; ++p) exponent = exponent * 10 + (*p - '0');
  f.exponent = negativ ? -exponent : exponent;
}

// The first dropped digit is 4; it still rounds up when at least three digits
// follow, the last-but-one of them 8 or 9 and all before it 9 (2.675 -> 2,68).
bool vierRundetAuf(const char* folgende, int m) {
  if (m < 3) return false;
  if (folgende[m - 2] != '8' && folgende[m - 2] != '9') return false;
  return std::all_of(folgende, folgende + (m - 2), [](char z) { return z == '9'; });
}

}  // namespace

namespace {

// The text of a finite wert with 0 < |wert| < 1E18 in ziel (room for
// zahlPufferGroesse characters); returns its length. One pass over a stack
// buffer: at most 18 integer digits and, below 1E-6, up to 340 decimals.
constexpr std::size_t zahlPufferGroesse = 400;

std::size_t zahlTextSchreiben(double wert, int stellen, char* ziel) {
  stellen = std::max(stellen, 0);

  tSiebzehnZiffern f;
  siebzehnZiffern(std::fabs(wert), f);
  const int laenge = f.laenge;
  const int e = f.exponent;

  const int ganzStellen = std::max(e + 1, 1);
  const int letzteStelleDerFolge = laenge - 1 - e;  // decimal place of the last digit
  const int behalten = std::min(stellen, std::max(letzteStelleDerFolge, 0));

  // Kept digits from 10^(ganzStellen-1) down to 10^-behalten; index i holds
  // digit f.ziffern[i + versatz] where that exists, else 0.
  char puffer[zahlPufferGroesse];
  char* z = puffer + 1;  // puffer[0] takes a carry into a new place
  int anzahl = ganzStellen + behalten;
  const int versatz = e - ganzStellen + 1;
  std::memset(z, '0', static_cast<std::size_t>(anzahl));
  const int von = std::max(0, -versatz), bis = std::min(anzahl, laenge - versatz);
  if (bis > von) std::memcpy(z + von, f.ziffern + von + versatz, static_cast<std::size_t>(bis - von));

  if (stellen < letzteStelleDerFolge) {
    const int k = e + stellen + 1;  // index of the first dropped digit
    if (k >= 0) {
      const int erste = f.ziffern[k] - '0';
      if (erste >= 5 || (erste == 4 && vierRundetAuf(f.ziffern + k + 1, laenge - k - 1))) {
        int j = anzahl;
        while (j > 0 && z[j - 1] == '9') z[--j] = '0';
        if (j == 0) {
          *--z = '1';
          ++anzahl;
        } else {
          ++z[j - 1];
        }
      }
    }
  }

  const int anzahlGanz = anzahl - behalten;
  int ganzAnfang = 0;
  while (ganzAnfang < anzahlGanz - 1 && z[ganzAnfang] == '0') ++ganzAnfang;
  int bruchEnde = anzahl;
  while (bruchEnde > anzahlGanz && z[bruchEnde - 1] == '0') --bruchEnde;
  const int ganzLaenge = anzahlGanz - ganzAnfang, bruchLaenge = bruchEnde - anzahlGanz;
  const bool nurNullen = bruchLaenge == 0 && ganzLaenge == 1 && z[ganzAnfang] == '0';
  const bool minus = wert < 0 && !nurNullen;

  char* schreiben = ziel;
  if (minus) *schreiben++ = '-';
  std::memcpy(schreiben, z + ganzAnfang, static_cast<std::size_t>(ganzLaenge));
  schreiben += ganzLaenge;
  if (bruchLaenge > 0) {
    *schreiben++ = dezimalTrenner;
    std::memcpy(schreiben, z + anzahlGanz, static_cast<std::size_t>(bruchLaenge));
    schreiben += bruchLaenge;
  }
  return static_cast<std::size_t>(schreiben - ziel);
}

bool gewoehnlicheZahl(double wert) { return std::isfinite(wert) && std::fabs(wert) < 1e18 && wert != 0; }

}  // namespace

std::string zahlText(double wert, int stellen) {
  if (std::isnan(wert)) return "Nan";
  if (std::isinf(wert)) return wert < 0 ? "-Inf" : "Inf";
  if (std::fabs(wert) >= 1e18) return exponentForm(wert);
  if (wert == 0) return "0";
  char text[zahlPufferGroesse];
  return std::string(text, zahlTextSchreiben(wert, stellen, text));
}

void zahlTextAnhaengen(std::string& ziel, double wert, int stellen) {
  if (!gewoehnlicheZahl(wert)) {
    ziel += zahlText(wert, stellen);
    return;
  }
  char text[zahlPufferGroesse];
  ziel.append(text, zahlTextSchreiben(wert, stellen, text));
}

std::string rechtsBuendig(const std::string& text, int feldBreite) {
  const int fehlend = feldBreite - static_cast<int>(text.size());
  if (fehlend <= 0) return text;
  return std::string(static_cast<std::size_t>(fehlend), ' ') + text;
}

std::string tabellenText(const tDaten& spalteX, const tDaten& spalteY,
                         const std::string& titelX, const std::string& titelY) {
  tTextZiel ziel;
  tabellenTextSchreiben(spalteX, spalteY, titelX, titelY, nachkommaStellen, ziel);
  return std::move(ziel.text);
}

// The numbers are formatted once into one buffer (their widths are needed
// before the first line), each line is then put together from it.
void tabellenTextSchreiben(const tDaten& spalteX, const tDaten& spalteY, const std::string& titelX,
                           const std::string& titelY, int stellen, tZeilenZiel& ziel,
                           const tFortschritt& fortschritt) {
  const std::size_t n = spalteX.size();
  std::string texte;
  std::vector<std::size_t> enden;  // x and y of each row, one after the other
  enden.reserve(2 * n);
  texte.reserve(n * 16);
  std::size_t w1 = 1, w2 = 1;
  for (std::size_t i = 0; i < n; ++i) {
    fortschrittMelden(fortschritt, i, 2 * n, 16384);
    std::size_t anfang = texte.size();
    zahlTextAnhaengen(texte, spalteX[i], stellen);
    w1 = std::max(w1, texte.size() - anfang);
    enden.push_back(texte.size());
    anfang = texte.size();
    zahlTextAnhaengen(texte, spalteY.at(i), stellen);
    w2 = std::max(w2, texte.size() - anfang);
    enden.push_back(texte.size());
  }
  const int b1 = static_cast<int>(w1), b2 = static_cast<int>(w2);
  ziel.zeile(rechtsBuendig(titelX, b1 / 2 + 1) + "   " + rechtsBuendig(" ", b1 / 2 - 1) +
             rechtsBuendig(titelY, b2 / 2));
  std::string zeile;
  std::size_t anfang = 0;
  for (std::size_t i = 0; i < n; ++i) {
    fortschrittMelden(fortschritt, n + i, 2 * n, 16384);
    const std::string_view x(texte.data() + anfang, enden[2 * i] - anfang);
    const std::string_view y(texte.data() + enden[2 * i], enden[2 * i + 1] - enden[2 * i]);
    anfang = enden[2 * i + 1];
    zeile.assign(w1 - x.size(), ' ');
    zeile += x;
    zeile += "   ";
    zeile.append(w2 - y.size(), ' ');
    zeile += y;
    ziel.zeile(zeile);
  }
}

std::string matrixText(const tMatrix& matrix, const std::string& titel) {
  std::string text = titel + zeilenEnde;
  for (const auto zeile : matrix) {
    for (double wert : zeile) {
      text += zahlText(wert, nachkommaStellen);
      text += '\t';
    }
    text += zeilenEnde;
  }
  return text;
}

}  // namespace nodalis
