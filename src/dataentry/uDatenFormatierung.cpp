#include "uDatenFormatierung.h"

#include "uRechenZustand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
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

char dezimalTrenner = '.';
std::string gruppenTrenner = ",";

namespace {

// The first dropped digit is 4; it still rounds up when at least three digits
// follow, the last-but-one of them 8 or 9 and all before it 9 (2.675 -> 2,68).
bool vierRundetAuf(const std::string& folgende) {
  const std::size_t m = folgende.size();
  if (m < 3) return false;
  if (folgende[m - 2] != '8' && folgende[m - 2] != '9') return false;
  return std::all_of(folgende.begin(), folgende.begin() + static_cast<long>(m - 2),
                     [](char z) { return z == '9'; });
}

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

}  // namespace

std::string zahlText(double wert, int stellen) {
  if (std::isnan(wert)) return "Nan";
  if (std::isinf(wert)) return wert < 0 ? "-Inf" : "Inf";
  if (std::fabs(wert) >= 1e18) return exponentForm(wert);
  if (wert == 0) return "0";
  stellen = std::max(stellen, 0);

  const tZiffernFolge folge = ziffernFolge(std::fabs(wert), 17);
  const int laenge = static_cast<int>(folge.ziffern.size());
  const int e = folge.exponent;
  // Digit of the weight 10^q, 0 outside the digit string.
  auto ziffer = [&](int q) {
    const int k = e - q;
    return (k >= 0 && k < laenge) ? folge.ziffern[k] - '0' : 0;
  };

  const int ganzStellen = std::max(e + 1, 1);
  const int letzteStelleDerFolge = laenge - 1 - e;  // decimal place of the last digit
  const int behalten = std::min(stellen, std::max(letzteStelleDerFolge, 0));

  // Kept digits from 10^(ganzStellen-1) down to 10^-behalten.
  std::string stellenZiffern;
  for (int q = ganzStellen - 1; q >= -behalten; --q) stellenZiffern += char('0' + ziffer(q));

  if (stellen < letzteStelleDerFolge) {
    const int k = e + stellen + 1;  // index of the first dropped digit
    bool aufrunden = false;
    if (k >= 0) {
      const int erste = folge.ziffern[k] - '0';
      aufrunden = erste >= 5 || (erste == 4 && vierRundetAuf(folge.ziffern.substr(k + 1)));
    }
    if (aufrunden) ziffernAufrunden(stellenZiffern);
  }

  const std::size_t anzahlGanz = stellenZiffern.size() - static_cast<std::size_t>(behalten);
  std::string ganz = stellenZiffern.substr(0, anzahlGanz);
  std::string bruch = stellenZiffern.substr(anzahlGanz);
  ganz.erase(0, std::min(ganz.find_first_not_of('0'), ganz.size() - 1));
  while (!bruch.empty() && bruch.back() == '0') bruch.pop_back();

  std::string text = ganz;
  if (!bruch.empty()) {
    text += dezimalTrenner;
    text += bruch;
  }
  const bool nurNullen = (ganz + bruch).find_first_not_of('0') == std::string::npos;
  if (wert < 0 && !nurNullen) text.insert(text.begin(), '-');
  return text;
}

std::string rechtsBuendig(const std::string& text, int feldBreite) {
  const int fehlend = feldBreite - static_cast<int>(text.size());
  if (fehlend <= 0) return text;
  return std::string(static_cast<std::size_t>(fehlend), ' ') + text;
}

namespace {

int groessteBreite(const std::vector<std::string>& texte) {
  std::size_t breite = 1;
  for (const auto& t : texte) breite = std::max(breite, t.size());
  return static_cast<int>(breite);
}

}  // namespace

std::string tabellenText(const tDaten& spalteX, const tDaten& spalteY,
                         const std::string& titelX, const std::string& titelY) {
  const std::size_t n = spalteX.size();
  std::vector<std::string> texteX(n), texteY(n);
  for (std::size_t i = 0; i < n; ++i) {
    texteX[i] = zahlText(spalteX[i], nachkommaStellen);
    texteY[i] = zahlText(spalteY.at(i), nachkommaStellen);
  }
  const int w1 = groessteBreite(texteX);
  const int w2 = groessteBreite(texteY);

  std::string text = rechtsBuendig(titelX, w1 / 2 + 1) + "   " + rechtsBuendig(" ", w1 / 2 - 1) +
                     rechtsBuendig(titelY, w2 / 2) + zeilenEnde;
  for (std::size_t i = 0; i < n; ++i)
    text += rechtsBuendig(texteX[i], w1) + "   " + rechtsBuendig(texteY[i], w2) + zeilenEnde;
  return text;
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
