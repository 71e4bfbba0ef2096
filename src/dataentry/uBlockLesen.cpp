#include "uBlockLesen.h"

#include "uDatenFormatierung.h"
#include "uMatrixTools.h"
#include "uZellAuszug.h"

#include <algorithm>
#include <cmath>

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

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// ---- numbers ----------------------------------------------------------------

bool endlicheZahl(const std::string& text) {
  double wert = 0.0;
  return !text.empty() && zelleInZahl(text, wert) && std::isfinite(wert);
}

// [sign] 1 to 3 digits, then groups of the grouping sign and three digits,
// then optionally the decimal sign with digits and an exponent; blanks
// around. gruppen: the number of grouping signs.
bool gruppenMuster(std::string_view text, char gruppe, char dezimal, int& gruppen, bool& mitDezimal) {
  text = ohneBlanks(text);
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t ziffern = 0;
  while (i < n && istZiffer(text[i])) ++i, ++ziffern;
  if (ziffern < 1 || ziffern > 3) return false;
  gruppen = 0;
  while (i < n && text[i] == gruppe) {
    if (i + 3 >= n) return false;
    if (!istZiffer(text[i + 1]) || !istZiffer(text[i + 2]) || !istZiffer(text[i + 3])) return false;
    i += 4;
    ++gruppen;
    if (i < n && istZiffer(text[i])) return false;
  }
  if (gruppen == 0) return false;
  mitDezimal = false;
  if (i < n && text[i] == dezimal) {
    mitDezimal = true;
    ++i;
    while (i < n && istZiffer(text[i])) ++i;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t exponent = 0;
    while (i < n && istZiffer(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

// The text shows this grouping beyond doubt: with the decimal sign, or with
// more than one grouping sign. "1.234" alone could be 1,234.
bool zeigtGruppierung(std::string_view text, char gruppe, char dezimal) {
  int gruppen = 0;
  bool mitDezimal = false;
  return gruppenMuster(text, gruppe, dezimal, gruppen, mitDezimal) && (mitDezimal || gruppen >= 2);
}

bool passtZurGruppierung(std::string_view text, char gruppe, char dezimal) {
  int gruppen = 0;
  bool mitDezimal = false;
  return gruppenMuster(text, gruppe, dezimal, gruppen, mitDezimal);
}

// A number as typed, or one with a digit grouping of either kind.
bool zahlArtig(std::string_view text) {
  if (text.empty()) return false;
  double wert = 0.0;
  return zelleInZahl(std::string(text), wert) || passtZurGruppierung(text, '.', ',') ||
         passtZurGruppierung(text, ',', '.');
}

// ---- lines ------------------------------------------------------------------

struct tSatz {
  std::string_view text;
  bool kommentar = false;
};

bool feldTrenner(char c) { return c == '\t' || c == ';' || c == ',' || c == ' '; }

// Splits text into lines; a line break inside a quoted field (a double quote
// at the start of a line or after a tab, ";", "," or blank opens one) belongs
// to the field. A quote that is never closed is a plain character.
// Comment lines end at their line break whatever quotes they hold.
std::vector<tSatz> saetzeTeilen(std::string_view text) {
  std::vector<tSatz> saetze;
  const std::size_t n = text.size();
  std::vector<std::size_t> woertlich;  // positions of quotes that are never closed
  std::size_t i = 0;
  while (i < n) {
    std::size_t k = i;
    while (k < n && (text[k] == ' ' || text[k] == '\t')) ++k;
    const bool kommentar = k < n && text[k] == '#';
    bool offen = false;
    std::size_t oeffnung = 0;
    bool feldAnfang = true;
    std::size_t j = i;
    for (; j < n; ++j) {
      const char c = text[j];
      if (offen) {
        if (c == '"') {
          if (j + 1 < n && text[j + 1] == '"')
            ++j;
          else
            offen = false;
        }
        continue;
      }
      if (c == '\r' || c == '\n') break;
      if (c == '"' && feldAnfang && !kommentar &&
          !std::binary_search(woertlich.begin(), woertlich.end(), j)) {
        offen = true;
        oeffnung = j;
        continue;
      }
      feldAnfang = feldTrenner(c);
    }
    if (offen) {
      woertlich.insert(std::upper_bound(woertlich.begin(), woertlich.end(), oeffnung), oeffnung);
      continue;  // the same line again, with that quote plain
    }
    saetze.push_back({text.substr(i, j - i), kommentar});
    if (j < n && text[j] == '\r' && j + 1 < n && text[j + 1] == '\n') ++j;
    i = j + 1;
  }
  return saetze;
}

// ---- separators -------------------------------------------------------------

constexpr int hatTab = 1, hatSemikolon = 2, hatKomma = 4, hatBlank = 8;

// Which separators a line holds outside quoted fields (blanks only between
// other characters).
int trennerMaske(std::string_view satz) {
  const std::size_t anfang = satz.find_first_not_of(' ');
  if (anfang == std::string_view::npos) return 0;
  satz = satz.substr(anfang, satz.find_last_not_of(' ') - anfang + 1);
  int maske = 0;
  bool offen = false;
  bool feldAnfang = true;
  for (std::size_t j = 0; j < satz.size(); ++j) {
    const char c = satz[j];
    if (offen) {
      if (c == '"') {
        if (j + 1 < satz.size() && satz[j + 1] == '"')
          ++j;
        else
          offen = false;
      }
      continue;
    }
    if (c == '"' && feldAnfang && satz.find('"', j + 1) != std::string_view::npos) {
      offen = true;
      continue;
    }
    if (c == '\t') maske |= hatTab;
    if (c == ';') maske |= hatSemikolon;
    if (c == ',') maske |= hatKomma;
    if (c == ' ') maske |= hatBlank;
    feldAnfang = feldTrenner(c);
  }
  return maske;
}

// A quoted field starting at text[i] == '"': its content up to the closing
// quote, two quotes as one. i moves behind the closing quote; false (i
// unchanged) when it is never closed.
bool anfuehrungLesen(std::string_view text, std::size_t& i, std::string& inhalt) {
  inhalt.clear();
  for (std::size_t j = i + 1; j < text.size(); ++j) {
    if (text[j] != '"') {
      inhalt += text[j];
    } else if (j + 1 < text.size() && text[j + 1] == '"') {
      inhalt += '"';
      ++j;
    } else {
      i = j + 1;
      return true;
    }
  }
  return false;
}

// Splits at runs of blanks, blanks at both ends ignored; quoted fields whole.
void anBlanksTeilen(std::string_view zeile, std::vector<std::string>& zellen) {
  std::size_t i = 0;
  std::string inhalt;
  while (i < zeile.size()) {
    while (i < zeile.size() && zeile[i] == ' ') ++i;
    if (i == zeile.size()) break;
    std::string zelle;
    if (zeile[i] == '"' && anfuehrungLesen(zeile, i, inhalt)) zelle = inhalt;
    const std::size_t ende = std::min(zeile.find(' ', i), zeile.size());
    zelle.append(zeile.substr(i, ende - i));
    zellen.push_back(std::move(zelle));
    i = ende;
  }
}

// "," separates columns unless every cell that holds one (cells split at
// blanks) reads as a number with a decimal comma or shows a digit grouping:
// "1.5,2.25" and "x,y" are columns, "1,5" and "1,234.5" are numbers.
bool kommaTrennt(const std::vector<tSatz>& saetze, const std::vector<int>& masken) {
  std::vector<std::string> zellen;
  for (std::size_t i = 0; i < saetze.size(); ++i) {
    if (!(masken[i] & hatKomma)) continue;
    zellen.clear();
    anBlanksTeilen(saetze[i].text, zellen);
    for (const std::string& zelle : zellen)
      if (zelle.find(',') != std::string::npos && !zahlArtig(zelle)) return true;
  }
  return false;
}

char trennerWaehlen(const std::vector<tSatz>& saetze) {
  std::vector<int> masken(saetze.size());
  int alle = 0;
  for (std::size_t i = 0; i < saetze.size(); ++i) alle |= masken[i] = saetze[i].kommentar ? 0 : trennerMaske(saetze[i].text);
  if (alle & hatTab) return '\t';
  if (alle & hatSemikolon) return ';';
  if ((alle & hatKomma) && kommaTrennt(saetze, masken)) return ',';
  return (alle & hatBlank) ? ' ' : '\0';
}

// ---- cells ------------------------------------------------------------------

// One line into its cells at trenner ('\t', ';', ',', ' ' or '\0' for one
// cell); empty cells at the end dropped.
void zeileTeilen(std::string_view zeile, char trenner, std::vector<std::string>& zellen) {
  zellen.clear();
  if (trenner == ' ') {
    anBlanksTeilen(zeile, zellen);
  } else {
    std::string inhalt;
    std::size_t i = 0;
    while (true) {
      std::size_t k = i;
      if (trenner != '\t')
        while (k < zeile.size() && zeile[k] == ' ') ++k;
      std::string zelle;
      bool zitiert = false;
      if (k < zeile.size() && zeile[k] == '"' && anfuehrungLesen(zeile, k, inhalt)) {
        zitiert = true;
        zelle = std::move(inhalt);
        i = k;
      }
      const std::size_t ende = trenner == '\0' ? zeile.size() : std::min(zeile.find(trenner, i), zeile.size());
      const std::string_view rest = zeile.substr(i, ende - i);
      if (trenner == '\t' && !zitiert)
        zelle.append(rest);
      else
        zelle.append(zitiert ? (istLeer(rest) ? std::string_view() : rest) : ohneBlanks(rest));
      zellen.push_back(std::move(zelle));
      if (ende == zeile.size()) break;
      i = ende + 1;
    }
  }
  while (!zellen.empty() && zellen.back().empty()) zellen.pop_back();
}

bool hatZahl(const std::vector<std::string>& zellen) {
  return std::any_of(zellen.begin(), zellen.end(), [](const std::string& z) { return zahlArtig(z); });
}

// ---- headings ---------------------------------------------------------------

std::string kleinOhneBlanks(std::string_view text) {
  std::string ergebnis(ohneBlanks(text));
  for (char& c : ergebnis)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ergebnis;
}

bool nenntAchse(const std::vector<std::string>& namen) {
  return std::any_of(namen.begin(), namen.end(), [](const std::string& n) { return achsenName(n) != 0; });
}

// A comment line as column names: after "#", split like the data, or at
// blanks when that gives one cell only.
std::vector<std::string> kommentarNamen(std::string_view satz, char trenner) {
  std::string_view kern = satz.substr(satz.find('#') + 1);
  std::vector<std::string> namen;
  zeileTeilen(kern, trenner, namen);
  if (namen.size() <= 1) {
    namen.clear();
    anBlanksTeilen(kern, namen);
  }
  for (std::string& name : namen) name = std::string(ohneBlanks(name));
  return namen;
}

// ---- decimal sign and grouping ----------------------------------------------

// Counts per column the cells that show the German ("1.234,5") and the
// English ("1,234.5") grouping.
void gruppenZaehlen(const tBlock& block, std::vector<int>& deutsch, std::vector<int>& englisch) {
  deutsch.assign(static_cast<std::size_t>(block.spalten), 0);
  englisch.assign(static_cast<std::size_t>(block.spalten), 0);
  for (int zeile = 0; zeile < block.zeilen; ++zeile)
    for (int spalte = 0; spalte < block.spalten; ++spalte) {
      const std::string& zelle = block.zelle(spalte, zeile);
      if (zelle.size() < 5) continue;
      if (zeigtGruppierung(zelle, '.', ',')) ++deutsch[static_cast<std::size_t>(spalte)];
      if (zeigtGruppierung(zelle, ',', '.')) ++englisch[static_cast<std::size_t>(spalte)];
    }
}

char dezimalRaten(const tBlock& block, int deutsch, int englisch) {
  if (deutsch != englisch) return deutsch > englisch ? ',' : '.';
  // Without a grouping the sign changes no cell; the first cells tell it.
  bool komma = false, punkt = false;
  const std::size_t ende = std::min<std::size_t>(block.zellen.size(), 1 << 16);
  for (std::size_t i = 0; i < ende; ++i) {
    const std::string& zelle = block.zellen[i];
    if (zelle.empty()) continue;
    const bool k = zelle.find(',') != std::string::npos, p = zelle.find('.') != std::string::npos;
    if (!k && !p) continue;
    double wert = 0.0;
    if (!zelleInZahl(zelle, wert)) continue;
    komma = komma || k;
    punkt = punkt || p;
    if (komma && punkt) break;
  }
  if (komma != punkt) return komma ? ',' : '.';
  return dezimalTrenner == ',' ? ',' : '.';
}

void gruppierungWaehlen(tBlock& block, const tLeseOptionen& optionen) {
  std::vector<int> deutsch, englisch;
  const bool raten = optionen.dezimal == 0 || optionen.gruppierung == tGruppierung::raten;
  if (raten) gruppenZaehlen(block, deutsch, englisch);
  block.dezimal = optionen.dezimal;
  if (block.dezimal == 0) {
    int d = 0, e = 0;
    for (std::size_t i = 0; i < deutsch.size(); ++i) d += deutsch[i], e += englisch[i];
    block.dezimal = dezimalRaten(block, d, e);
  }
  const std::size_t spalten = static_cast<std::size_t>(block.spalten);
  block.gruppiert.assign(spalten, false);
  for (std::size_t spalte = 0; spalte < spalten; ++spalte) {
    switch (optionen.gruppierung) {
      case tGruppierung::raten:
        block.gruppiert[spalte] = (block.dezimal == ',' ? deutsch : englisch)[spalte] > 0;
        break;
      case tGruppierung::keine:
        break;
      case tGruppierung::jeSpalte:
        block.gruppiert[spalte] = spalte < optionen.gruppiert.size() && optionen.gruppiert[spalte];
        break;
      case tGruppierung::alle:
        block.gruppiert[spalte] = true;
        break;
    }
  }
}

// Grouping signs out of the grouped columns' cells that fit the pattern,
// then the marks of every cell and the unreadable rows.
bool zellenPruefen(tBlock& block, std::size_t textGroesse, const tZeilenFortschritt& weiter) {
  const char gruppe = block.gruppenZeichen();
  const char dezimal = block.dezimal;
  block.art.assign(block.zellen.size(), 0);
  block.gruppierteZellen.assign(static_cast<std::size_t>(block.spalten), 0);
  std::size_t i = 0;
  for (int zeile = 0; zeile < block.zeilen; ++zeile) {
    if (weiter && zeile % static_cast<int>(meldeSchritt) == 0 && !weiter(textGroesse, textGroesse)) return false;
    bool unlesbar = false;
    for (int spalte = 0; spalte < block.spalten; ++spalte, ++i) {
      std::string& zelle = block.zellen[i];
      if (zelle.empty()) continue;
      if (block.gruppiert[static_cast<std::size_t>(spalte)] && zelle.find(gruppe) != std::string::npos) {
        if (passtZurGruppierung(zelle, gruppe, dezimal)) {
          zelle.erase(std::remove(zelle.begin(), zelle.end(), gruppe), zelle.end());
          ++block.gruppierteZellen[static_cast<std::size_t>(spalte)];
        } else {
          block.art[i] |= tBlock::gruppeFalsch;
        }
      }
      if (!endlicheZahl(zelle)) {
        block.art[i] |= tBlock::unlesbar;
        unlesbar = true;
      }
    }
    if (unlesbar && block.unlesbareZeilen++ == 0) block.ersteUnlesbare = zeile;
  }
  return true;
}

// Cells of rows of different widths into one zeilen × spalten block.
void auffuellen(tBlock& block, std::vector<std::string> alle, const std::vector<int>& breiten) {
  block.zeilen = static_cast<int>(breiten.size());
  const std::size_t spalten = static_cast<std::size_t>(block.spalten);
  if (alle.size() == breiten.size() * spalten) {
    block.zellen = std::move(alle);
    return;
  }
  block.zellen.clear();
  block.zellen.resize(breiten.size() * spalten);
  std::size_t quelle = 0;
  for (std::size_t zeile = 0; zeile < breiten.size(); ++zeile)
    for (int spalte = 0; spalte < breiten[zeile]; ++spalte)
      block.zellen[zeile * spalten + static_cast<std::size_t>(spalte)] = std::move(alle[quelle++]);
}

}  // namespace

char achsenName(const std::string& name) {
  std::string kern = kleinOhneBlanks(name);
  kern = kern.substr(0, std::min(kern.find_first_of(" [(/_{"), kern.size()));
  if (kern == "x" || kern == "datx") return 'x';
  if (kern == "y" || kern == "daty") return 'y';
  return 0;
}

bool blockLesen(std::string_view text, const tLeseOptionen& optionen, tBlock& block,
                const tZeilenFortschritt& weiter) {
  block = tBlock{};
  std::vector<tSatz> saetze = saetzeTeilen(text);
  if (weiter && !weiter(0, text.size())) return false;

  // Comments go, and with them empty lines before and after the data.
  std::vector<std::string_view> kommentareDavor;  // before the first line of data or heading
  std::vector<tSatz> inhalt;
  inhalt.reserve(saetze.size());
  for (const tSatz& satz : saetze) {
    if (satz.kommentar) {
      ++block.kommentarZeilen;
      if (inhalt.empty()) kommentareDavor.push_back(satz.text);
    } else if (!inhalt.empty() || !istLeer(satz.text)) {
      inhalt.push_back(satz);
    }
  }
  while (!inhalt.empty() && istLeer(inhalt.back().text)) inhalt.pop_back();
  saetze.clear();
  saetze.shrink_to_fit();

  block.trenner = optionen.trenner == tLeseOptionen::raten ? trennerWaehlen(inhalt)
                                                           : static_cast<char>(optionen.trenner);
  std::vector<std::string> zellen;

  // Headings: the lines before the first one with a number.
  int kopfZeilen = optionen.kopfZeilen;
  if (kopfZeilen == tLeseOptionen::raten) {
    kopfZeilen = 0;
    bool zahlGefunden = false;
    for (const tSatz& satz : inhalt) {
      if (istLeer(satz.text)) continue;
      zeileTeilen(satz.text, block.trenner, zellen);
      if (hatZahl(zellen)) {
        zahlGefunden = true;
        break;
      }
      ++kopfZeilen;
    }
    if (!zahlGefunden) kopfZeilen = inhalt.size() > 1 ? 1 : 0;
  }

  const std::size_t maxBreite = static_cast<std::size_t>(std::max(optionen.breite, 0));
  std::vector<std::string> alle;
  std::vector<int> breiten;
  breiten.reserve(inhalt.size());
  std::vector<std::vector<std::string>> kopfNamen;
  bool imKopf = kopfZeilen > 0;
  for (std::size_t i = 0; i < inhalt.size(); ++i) {
    if (weiter && i % meldeSchritt == 0 &&
        !weiter(static_cast<std::size_t>(inhalt[i].text.data() - text.data()), text.size()))
      return false;
    if (imKopf) {
      if (istLeer(inhalt[i].text)) continue;
      if (block.kopfZeilen < kopfZeilen) {
        zeileTeilen(inhalt[i].text, block.trenner, zellen);
        for (std::string& name : zellen) name = std::string(ohneBlanks(name));
        kopfNamen.push_back(zellen);
        ++block.kopfZeilen;
        continue;
      }
      imKopf = false;
    }
    zeileTeilen(inhalt[i].text, block.trenner, zellen);
    if (zellen.size() > maxBreite) {
      zellen.resize(maxBreite);
      ++block.gekuerzteZeilen;
    }
    for (std::string& zelle : zellen) alle.push_back(std::move(zelle));
    breiten.push_back(static_cast<int>(zellen.size()));
    block.spalten = std::max(block.spalten, breiten.back());
  }
  block.kopfUebersprungen = block.kopfZeilen > 0;
  auffuellen(block, std::move(alle), breiten);

  // Column names: the last heading line that names x or y, else the last
  // heading line, else a comment line just before the data that does.
  for (auto namen = kopfNamen.rbegin(); namen != kopfNamen.rend(); ++namen)
    if (nenntAchse(*namen)) {
      block.kopf = *namen;
      break;
    }
  if (block.kopf.empty() && !kopfNamen.empty()) block.kopf = kopfNamen.back();
  if (block.kopf.empty())
    for (auto kommentar = kommentareDavor.rbegin(); kommentar != kommentareDavor.rend(); ++kommentar) {
      std::vector<std::string> namen = kommentarNamen(*kommentar, block.trenner);
      if (nenntAchse(namen)) {
        block.kopf = std::move(namen);
        break;
      }
    }

  gruppierungWaehlen(block, optionen);
  if (!zellenPruefen(block, text.size(), weiter)) return false;
  if (weiter && !weiter(text.size(), text.size())) return false;
  return true;
}

bool blockLesen(std::string_view text, int breite, tBlock& block, const tZeilenFortschritt& weiter) {
  tLeseOptionen optionen;
  optionen.breite = breite;
  return blockLesen(text, optionen, block, weiter);
}

tLeseOptionen gelesenMit(const tBlock& block, int breite) {
  tLeseOptionen optionen;
  optionen.trenner = static_cast<unsigned char>(block.trenner);
  optionen.dezimal = block.dezimal;
  optionen.gruppierung = tGruppierung::jeSpalte;
  optionen.gruppiert = block.gruppiert;
  optionen.kopfZeilen = block.kopfZeilen;
  optionen.breite = breite;
  return optionen;
}

void punkteLesen(const tZellSpeicher& speicher, std::vector<double>& x, std::vector<double>& y,
                 std::vector<int>& unlesbar, std::vector<int>* zeilen) {
  x.clear();
  y.clear();
  if (zeilen) zeilen->clear();
  if (speicher.spalten() < 3) return;
  for (int zeile = 1; zeile < speicher.zeilen(); ++zeile) {
    const std::string& textX = speicher.feld(1, zeile);
    const std::string& textY = speicher.feld(2, zeile);
    double wertX = 0.0;
    double wertY = 0.0;
    if (zelleInZahl(textX, wertX) && zelleInZahl(textY, wertY)) {
      x.push_back(wertX);
      y.push_back(wertY);
      if (zeilen) zeilen->push_back(zeile);
    } else if (!textX.empty() && !textY.empty()) {
      unlesbar.push_back(zeile);
    }
  }
}

bool punkteLesen(tZellSpeicher& speicher, std::vector<double>& x, std::vector<double>& y,
                 std::vector<int>* markiert, std::vector<int>* zeilen) {
  std::vector<int> unlesbar;
  punkteLesen(static_cast<const tZellSpeicher&>(speicher), x, y, unlesbar, zeilen);
  for (const int zeile : unlesbar) {
    speicher.feld(1, zeile) += "xx";
    speicher.feld(2, zeile) += "xx";
  }
  if (markiert) markiert->insert(markiert->end(), unlesbar.begin(), unlesbar.end());
  return !unlesbar.empty();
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
