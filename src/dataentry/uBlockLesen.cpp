#include "uBlockLesen.h"

#include "uDatenFormatierung.h"
#include "uMatrixTools.h"
#include "uZellAuszug.h"

#include <algorithm>

namespace nodalis {

namespace {

constexpr std::size_t meldeSchritt = 1 << 14;  // lines between two progress calls

bool istLeer(std::string_view zeile) {
  return zeile.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view ohneBlanks(std::string_view text) {
  const std::size_t anfang = text.find_first_not_of(' ');
  if (anfang == std::string_view::npos) return {};
  return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

bool istZahl(std::string_view text) {
  double wert = 0.0;
  return !text.empty() && zelleInZahl(std::string(text), wert);
}

std::vector<std::string_view> zeilenTeilen(std::string_view text) {
  std::vector<std::string_view> zeilen;
  std::size_t anfang = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    zeilen.push_back(text.substr(anfang, i - anfang));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    anfang = i + 1;
  }
  if (anfang < text.size()) zeilen.push_back(text.substr(anfang));
  while (!zeilen.empty() && istLeer(zeilen.back())) zeilen.pop_back();
  const auto erste = std::find_if_not(zeilen.begin(), zeilen.end(), istLeer);
  zeilen.erase(zeilen.begin(), erste);
  return zeilen;
}

// Splits at runs of blanks, blanks at both ends ignored.
template <typename F>
void anBlanksTeilen(std::string_view zeile, F&& zelle) {
  std::size_t i = 0;
  while (i < zeile.size()) {
    while (i < zeile.size() && zeile[i] == ' ') ++i;
    if (i == zeile.size()) break;
    const std::size_t ende = std::min(zeile.find(' ', i), zeile.size());
    zelle(zeile.substr(i, ende - i));
    i = ende;
  }
}

// "," separates columns unless every cell that holds one (cells split at
// blanks) reads as a number with a decimal comma: "1.5,2.25" and "x,y" are
// columns, "1,5" is a number.
bool kommaTrennt(const std::vector<std::string_view>& zeilen) {
  bool trennt = false;
  for (const std::string_view zeile : zeilen) {
    if (zeile.find(',') == std::string_view::npos) continue;
    anBlanksTeilen(zeile, [&](std::string_view zelle) {
      trennt = trennt || (zelle.find(',') != std::string_view::npos && !istZahl(zelle));
    });
    if (trennt) return true;
  }
  return false;
}

char trennerWaehlen(const std::vector<std::string_view>& zeilen) {
  const auto enthaelt = [&](char c) {
    return std::any_of(zeilen.begin(), zeilen.end(),
                       [c](std::string_view z) { return z.find(c) != std::string_view::npos; });
  };
  if (enthaelt('\t')) return '\t';
  if (enthaelt(';')) return ';';
  if (enthaelt(',') && kommaTrennt(zeilen)) return ',';
  const bool blanks = std::any_of(zeilen.begin(), zeilen.end(), [](std::string_view z) {
    const std::string_view kern = ohneBlanks(z);
    return kern.find(' ') != std::string_view::npos;
  });
  return blanks ? ' ' : '\0';
}

std::string_view ohneAnfuehrung(std::string_view zelle) {
  zelle = ohneBlanks(zelle);
  if (zelle.size() >= 2 && zelle.front() == '"' && zelle.back() == '"')
    zelle = zelle.substr(1, zelle.size() - 2);
  return zelle;
}

void zeileTeilen(std::string_view zeile, char trenner, std::vector<std::string>& zellen) {
  zellen.clear();
  if (trenner == ' ') {
    anBlanksTeilen(zeile, [&](std::string_view zelle) { zellen.emplace_back(zelle); });
  } else if (trenner == '\0') {
    zellen.emplace_back(ohneBlanks(zeile));
  } else {
    std::size_t anfang = 0;
    while (true) {
      const std::size_t ende = std::min(zeile.find(trenner, anfang), zeile.size());
      const std::string_view zelle = zeile.substr(anfang, ende - anfang);
      zellen.emplace_back(trenner == '\t' ? zelle : ohneAnfuehrung(zelle));
      if (ende == zeile.size()) break;
      anfang = ende + 1;
    }
  }
  while (!zellen.empty() && zellen.back().empty()) zellen.pop_back();
}

}  // namespace

bool blockLesen(std::string_view text, int breite, tBlock& block, const tZeilenFortschritt& weiter) {
  block = tBlock{};
  const std::vector<std::string_view> zeilen = zeilenTeilen(text);
  block.trenner = trennerWaehlen(zeilen);
  const std::size_t maxBreite = static_cast<std::size_t>(std::max(breite, 0));

  // All cells in one run, then padded where rows are shorter than the widest.
  std::vector<std::string> alle;
  std::vector<int> breiten;
  breiten.reserve(zeilen.size());
  std::vector<std::string> zellen;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    if (weiter && i % meldeSchritt == 0 &&
        !weiter(static_cast<std::size_t>(zeilen[i].data() - text.data()), text.size()))
      return false;
    zeileTeilen(zeilen[i], block.trenner, zellen);
    if (zellen.size() > maxBreite) zellen.resize(maxBreite);
    if (i == 0 && zeilen.size() > 1 && std::none_of(zellen.begin(), zellen.end(),
                               [](const std::string& z) { return istZahl(z); })) {
      block.kopfUebersprungen = true;
      continue;
    }
    bool unlesbar = false;
    for (std::string& zelle : zellen) {
      unlesbar = unlesbar || (!zelle.empty() && !istZahl(zelle));
      alle.push_back(std::move(zelle));
    }
    if (unlesbar && block.unlesbareZeilen++ == 0)
      block.ersteUnlesbare = static_cast<int>(breiten.size());
    breiten.push_back(static_cast<int>(zellen.size()));
    block.spalten = std::max(block.spalten, breiten.back());
  }

  block.zeilen = static_cast<int>(breiten.size());
  const std::size_t spalten = static_cast<std::size_t>(block.spalten);
  if (alle.size() == breiten.size() * spalten) {
    block.zellen = std::move(alle);
  } else {
    block.zellen.resize(breiten.size() * spalten);
    std::size_t quelle = 0;
    for (std::size_t zeile = 0; zeile < breiten.size(); ++zeile)
      for (int spalte = 0; spalte < breiten[zeile]; ++spalte)
        block.zellen[zeile * spalten + static_cast<std::size_t>(spalte)] = std::move(alle[quelle++]);
  }
  if (weiter && !weiter(text.size(), text.size())) return false;
  return true;
}

bool punkteLesen(tZellSpeicher& speicher, std::vector<double>& x, std::vector<double>& y,
                 std::vector<int>* markiert) {
  x.clear();
  y.clear();
  bool gefunden = false;
  if (speicher.spalten() < 3) return false;
  for (int zeile = 1; zeile < speicher.zeilen(); ++zeile) {
    std::string& textX = speicher.feld(1, zeile);
    std::string& textY = speicher.feld(2, zeile);
    double wertX = 0.0;
    double wertY = 0.0;
    if (zelleInZahl(textX, wertX) && zelleInZahl(textY, wertY)) {
      x.push_back(wertX);
      y.push_back(wertY);
    } else if (!textX.empty() && !textY.empty()) {
      textX += "xx";
      textY += "xx";
      gefunden = true;
      if (markiert) markiert->push_back(zeile);
    }
  }
  return gefunden;
}

namespace {

// zelleFuerKopie, appended to ziel. Only a text whose first "," or "." is not
// the locale's separator needs to be read: otherwise the copy is the text
// itself whether it reads as a number or not.
void zelleAnhaengen(std::string& ziel, std::string_view text, std::string& puffer) {
  const std::size_t stelle = text.find_first_of(",.");
  if (stelle == std::string_view::npos || text[stelle] == dezimalTrenner) {
    ziel += text;
    return;
  }
  puffer.assign(text);
  double wert = 0.0;
  if (schlichteZahl(text) || zelleInZahl(puffer, wert)) puffer[stelle] = dezimalTrenner;
  ziel += puffer;
}

}  // namespace

std::string zelleFuerKopie(const std::string& text) {
  std::string kopie, puffer;
  zelleAnhaengen(kopie, text, puffer);
  return kopie;
}

std::string blockText(const tZellSpeicher& speicher, int vonSpalte, int vonZeile, int bisSpalte,
                      int bisZeile) {
  std::string text;
  blockText(tZellAuszug(speicher, vonSpalte, vonZeile, bisSpalte, bisZeile), text);
  return text;
}

bool blockText(const tZellAuszug& auszug, std::string& text, const tZeilenFortschritt& weiter) {
  return blockText(auszug, 0, auszug.zeilen(), text, weiter);
}

bool blockText(const tZellAuszug& auszug, int vonZeile, int bisZeile, std::string& text,
               const tZeilenFortschritt& weiter) {
  text.clear();
  std::string puffer;
  const auto zeilen = static_cast<std::size_t>(bisZeile - vonZeile);
  for (int zeile = vonZeile; zeile < bisZeile; ++zeile) {
    if (weiter && (zeile - vonZeile) % 16384 == 0 &&
        !weiter(static_cast<std::size_t>(zeile - vonZeile), zeilen))
      return false;
    for (int spalte = 0; spalte < auszug.spalten(); ++spalte) {
      if (spalte > 0) text += '\t';
      zelleAnhaengen(text, auszug.zelle(spalte, zeile), puffer);
    }
    text += "\r\n";
  }
  return true;
}

}  // namespace nodalis
