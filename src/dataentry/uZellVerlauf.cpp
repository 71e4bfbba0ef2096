/*
 * Records cell changes as steps whose texts can be swapped back and forth with the store.
 * stueckweise walks a range in order and hands out runs of data cells that lie side by side in the
 * store, or counts of cells outside it; tGepackteTexte packs what such a walk meets into one
 * string with a length per cell, trimmed after the last cell with text. Undo and redo both call
 * tauschen, so one step serves either direction. tZellVerlauf keeps summe, the bytes of both
 * deques, in step with each move and then calls begrenzen.
 */
#include "uZellVerlauf.h"

#include <algorithm>

namespace nodalis {

namespace {

// Empty, with the heap memory of a long text given back.
void freiMachen(std::string& text) {
  // A default string's capacity is its inline buffer; a text with more capacity owns heap memory,
  // which the swap with a new string gives back, while a shorter one only needs clearing.
  static const std::size_t kurz = std::string().capacity();
  if (text.capacity() > kurz)
    std::string().swap(text);
  else
    text.clear();
}

// The first anzahl cells of bereich in order, in pieces: f(felder, n) for n
// cells that lie side by side in the store (rows of all data columns run
// on into each other), or f(nullptr, n) for n cells outside the store.
template <typename Speicher, typename F>
void stueckweise(Speicher& speicher, const tZellBereich& bereich, std::size_t anzahl, F&& f) {
  using tFelder = decltype(&speicher.feld(1, 1));
  // A null pointer of the same type as &feld, const or not, marks cells outside the store.
  const tFelder aussen = nullptr;
  const int breite = bereich.bisSpalte - bereich.vonSpalte + 1;
  if (breite <= 0 || anzahl == 0) return;
  const int innenVon = std::max(bereich.vonSpalte, 1);
  const int innenBis = std::min(bereich.bisSpalte, speicher.spalten() - 1);
  const std::size_t mitte = static_cast<std::size_t>(std::max(innenBis - innenVon + 1, 0));
  // Each row of the range splits into vorne columns left of the data columns, mitte inside and
  // hinten right; columns 0…5 with spalten() = 4 give 1, 3 and 2. Without a data column in range
  // the whole width counts as vorne.
  const std::size_t vorne =
      mitte > 0 ? static_cast<std::size_t>(innenVon - bereich.vonSpalte) : static_cast<std::size_t>(breite);
  const std::size_t hinten = static_cast<std::size_t>(breite) - vorne - mitte;
  // Only when the range covers exactly all data columns do consecutive stored rows follow on in
  // the store, so a run of rows can be one piece.
  const bool ganzeZeilen = vorne == 0 && hinten == 0 && mitte == static_cast<std::size_t>(speicher.spalten() - 1);
  const auto teil = [&](tFelder felder, std::size_t n) {
    // Capping at the cells still wanted and counting them down makes the walk end after exactly
    // anzahl cells, whatever piece it is in.
    n = std::min(n, anzahl);
    if (n == 0) return;
    f(felder, n);
    anzahl -= n;
  };
  const auto zeilen = [](int von, int bis) { return static_cast<std::size_t>(std::max(bis - von + 1, 0)); };
  for (const tZellBereich::tStueck& stueck : bereich.stuecke) {
    if (ganzeZeilen) {
      // the rows inside the store lie one after the other
      const int von = std::max(stueck.von, 1), bis = std::min(stueck.bis, speicher.zeilen() - 1);
      // Rows up to 0 come first as outside cells, then the stored rows in one piece, then rows
      // from zeilen() on; run 0…3 with 10 rows and 3 data columns gives 3 outside cells, then 9
      // from row 1.
      teil(aussen, mitte * zeilen(stueck.von, std::min(stueck.bis, 0)));
      if (von <= bis) teil(&speicher.feld(1, von), mitte * zeilen(von, bis));
      teil(aussen, mitte * zeilen(std::max(stueck.von, speicher.zeilen()), stueck.bis));
    } else {
      for (int zeile = stueck.von; zeile <= stueck.bis && anzahl > 0; ++zeile) {
        const bool zeileInnen = zeile >= 1 && zeile < speicher.zeilen();
        teil(aussen, vorne);
        // A row outside the store makes its middle cells outside too.
        teil(zeileInnen && mitte > 0 ? &speicher.feld(innenVon, zeile) : aussen, mitte);
        teil(aussen, hinten);
      }
    }
    if (anzahl == 0) return;
  }
}

}  // namespace

tZellBereich tZellBereich::rechteck(int vonSpalte, int vonZeile, int bisSpalte, int bisZeile) {
  tZellBereich bereich;
  bereich.vonSpalte = vonSpalte;
  bereich.bisSpalte = bisSpalte;
  if (vonZeile <= bisZeile) bereich.stuecke.push_back({vonZeile, bisZeile});
  return bereich;
}

tZellBereich tZellBereich::zeilen(int vonSpalte, int bisSpalte, const std::vector<int>& zeilen) {
  tZellBereich bereich;
  bereich.vonSpalte = vonSpalte;
  bereich.bisSpalte = bisSpalte;
  for (const int zeile : zeilen) {
    // A row at or below the last run's end is skipped, one right after it extends the run, any
    // other starts one; 3, 4, 4, 7 give 3…4 and 7…7.
    if (!bereich.stuecke.empty() && zeile <= bereich.stuecke.back().bis) continue;
    if (!bereich.stuecke.empty() && zeile == bereich.stuecke.back().bis + 1)
      bereich.stuecke.back().bis = zeile;
    else
      bereich.stuecke.push_back({zeile, zeile});
  }
  // A step's byte count uses the runs' capacity, so spare room is returned.
  bereich.stuecke.shrink_to_fit();
  return bereich;
}

std::size_t tZellBereich::anzahlZellen() const {
  if (bisSpalte < vonSpalte) return 0;
  std::size_t zeilenZahl = 0;
  for (const tStueck& stueck : stuecke) zeilenZahl += static_cast<std::size_t>(stueck.bis - stueck.von + 1);
  return zeilenZahl * static_cast<std::size_t>(bisSpalte - vonSpalte + 1);
}

// ---- tGepackteTexte --------------------------------------------------------

namespace {

// The bytes of the store's texts in bereich, and how many cells lead up to
// the last one with text.
struct tUmfang {
  std::size_t bytes = 0;
  std::size_t zellen = 0;
};

tUmfang umfang(const tZellSpeicher& speicher, const tZellBereich& bereich) {
  tUmfang u;
  std::size_t i = 0;
  // i counts every cell walked, outside ones too, so zellen is a position in the range's order;
  // only stored cells add bytes or move zellen.
  stueckweise(speicher, bereich, bereich.anzahlZellen(), [&](const std::string* felder, std::size_t n) {
    if (felder)
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t laenge = felder[k].size();
        if (laenge == 0) continue;
        u.bytes += laenge;
        u.zellen = i + k + 1;
      }
    i += n;
  });
  return u;
}

}  // namespace

void tGepackteTexte::aufnehmen(const tZellSpeicher& speicher, const tZellBereich& bereich) {
  const tUmfang u = umfang(speicher, bereich);
  std::string neuText;
  std::vector<std::uint32_t> neuLaengen;
  neuText.reserve(u.bytes);
  neuLaengen.reserve(u.zellen);
  // Walking only u.zellen cells leaves out the empty tail, so a range with no text yields an empty
  // laengen and alleLeer holds.
  stueckweise(speicher, bereich, u.zellen, [&](const std::string* felder, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
      if (!felder) {
        neuLaengen.push_back(0);
        continue;
      }
      neuText.append(felder[k]);
      neuLaengen.push_back(static_cast<std::uint32_t>(felder[k].size()));
    }
  });
  text.swap(neuText);  // not a move: a moved short string would leave this one's heap memory in place
  laengen.swap(neuLaengen);
}

void tGepackteTexte::aufnehmen(const std::vector<std::string>& texte) {
  std::size_t bytes = 0, zellen = 0;
  for (std::size_t i = 0; i < texte.size(); ++i)
    if (!texte[i].empty()) {
      bytes += texte[i].size();
      zellen = i + 1;
    }
  std::string neuText;
  std::vector<std::uint32_t> neuLaengen;
  neuText.reserve(bytes);
  neuLaengen.reserve(zellen);
  for (std::size_t i = 0; i < zellen; ++i) {
    neuText.append(texte[i]);
    neuLaengen.push_back(static_cast<std::uint32_t>(texte[i].size()));
  }
  text.swap(neuText);
  laengen.swap(neuLaengen);
}

// One pass over the cells after the one that measures the store's texts:
// each cell's text is appended to the new block, then the cell takes its
// text from this one. Cells after the last text of both sides stay as they
// are (empty).
void tGepackteTexte::tauschen(tZellSpeicher& speicher, const tZellBereich& bereich) {
  const tUmfang u = umfang(speicher, bereich);
  std::string neuText;
  std::vector<std::uint32_t> neuLaengen;
  neuText.reserve(u.bytes);
  neuLaengen.reserve(u.zellen);
  std::size_t stelle = 0;
  std::size_t i = 0;
  // The walk reaches the last text of either side, so store cells with text are taken and every
  // cell this step fills is written.
  stueckweise(speicher, bereich, std::max(u.zellen, laengen.size()), [&](std::string* felder, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k, ++i) {
      // Cells beyond this step's lengths are empty in it and get emptied.
      const std::uint32_t laenge = i < laengen.size() ? laengen[i] : 0;
      if (felder) {
        std::string& feld = felder[k];
        // Store texts are collected only up to the store's last text, keeping the new block
        // trimmed too.
        if (i < u.zellen) {
          neuText.append(feld);
          neuLaengen.push_back(static_cast<std::uint32_t>(feld.size()));
        }
        if (laenge == 0) {
          // An emptied cell also gives back its heap memory; a cell already empty is left
          // untouched.
          if (!feld.empty()) freiMachen(feld);
        } else {
          feld.assign(text, stelle, laenge);
        }
      } else if (i < u.zellen) {
        neuLaengen.push_back(0);
      }
      // stelle moves on for outside cells as well, so their text in the block is passed over and
      // the next cell still reads its own.
      stelle += laenge;
    }
  });
  text.swap(neuText);
  laengen.swap(neuLaengen);
}

std::size_t tGepackteTexte::bytes() const {
  // Counts capacity, the memory held, not the length in use.
  return text.capacity() + laengen.capacity() * sizeof(std::uint32_t);
}

void zellenTauschen(tZellSpeicher& speicher, const tZellBereich& bereich, std::vector<std::string>& texte) {
  const std::size_t anzahl = std::min(bereich.anzahlZellen(), texte.size());
  // The whole data block in one run with texte exactly its size goes through datenTauschen as a
  // single vector swap.
  const bool alles = bereich.vonSpalte == 1 && bereich.bisSpalte == speicher.spalten() - 1 &&
                     bereich.stuecke.size() == 1 && bereich.ersteZeile() == 1 &&
                     bereich.letzteZeile() == speicher.zeilen() - 1 &&
                     texte.size() == tZellSpeicher::datenZellen(speicher.zeilen(), speicher.spalten());
  if (alles && speicher.datenTauschen(texte)) return;
  std::size_t i = 0;
  stueckweise(speicher, bereich, anzahl, [&](std::string* felder, std::size_t n) {
    // Entries of outside cells are passed over by i += n and keep their texts.
    if (felder)
      for (std::size_t k = 0; k < n; ++k) felder[k].swap(texte[i + k]);
    i += n;
  });  speicher.aenderungMelden();
}

// ---- tZellVerlauf ----------------------------------------------------------

std::size_t tZellVerlauf::tSchritt::bytes() const {
  return sizeof(tSchritt) + name.capacity() + bereich.stuecke.capacity() * sizeof(tZellBereich::tStueck) +
         texte.bytes();
}

void tZellVerlauf::aufnehmen(std::string name, tZellBereich bereich, const tZellSpeicher& speicher) {
  tSchritt schritt{std::move(name), std::move(bereich), {}};
  schritt.texte.aufnehmen(speicher, schritt.bereich);
  eintragen(std::move(schritt));
}

void tZellVerlauf::aufnehmen(std::string name, tZellBereich bereich, tGepackteTexte vorher) {
  eintragen(tSchritt{std::move(name), std::move(bereich), std::move(vorher)});
}

bool tZellVerlauf::leeren(std::string name, tZellBereich bereich, tZellSpeicher& speicher) {
  tSchritt schritt{std::move(name), std::move(bereich), {}};
  // A fresh step has no lengths, so tauschen empties every cell of the range and takes its texts;
  // with none there, laengen stays empty and no step is kept.
  schritt.texte.tauschen(speicher, schritt.bereich);
  if (schritt.texte.alleLeer()) return false;
  eintragen(std::move(schritt));
  return true;
}

void tZellVerlauf::eintragen(tSchritt schritt) {
  // A new step ends the redo branch: its steps and their bytes go.
  for (const tSchritt& alt : rueckgaengigGemacht) summe -= alt.bytes();
  rueckgaengigGemacht.clear();
  summe += schritt.bytes();
  getan.push_back(std::move(schritt));
  begrenzen(&getan.back());
}

std::string tZellVerlauf::rueckgaengigName() const { return getan.empty() ? std::string() : getan.back().name; }

std::string tZellVerlauf::wiederholenName() const {
  return rueckgaengigGemacht.empty() ? std::string() : rueckgaengigGemacht.back().name;
}

const tZellBereich* tZellVerlauf::rueckgaengig(tZellSpeicher& speicher) {
  if (getan.empty()) return nullptr;
  tSchritt schritt = std::move(getan.back());
  getan.pop_back();
  // Swapping changes the step's size, so its bytes come off before and go back on after.
  summe -= schritt.bytes();
  schritt.texte.tauschen(speicher, schritt.bereich);
  summe += schritt.bytes();
  rueckgaengigGemacht.push_back(std::move(schritt));
  begrenzen(&rueckgaengigGemacht.back());
  return &rueckgaengigGemacht.back().bereich;
}

const tZellBereich* tZellVerlauf::wiederholen(tZellSpeicher& speicher) {
  if (rueckgaengigGemacht.empty()) return nullptr;
  tSchritt schritt = std::move(rueckgaengigGemacht.back());
  rueckgaengigGemacht.pop_back();
  summe -= schritt.bytes();
  schritt.texte.tauschen(speicher, schritt.bereich);
  summe += schritt.bytes();
  getan.push_back(std::move(schritt));
  begrenzen(&getan.back());
  return &getan.back().bereich;
}

void tZellVerlauf::setzeGrenze(std::size_t bytes) {
  grenzeBytes = bytes;
  // The newest step is the last done one, else the next redo.
  const tSchritt* neuester = !getan.empty() ? &getan.back()
                             : !rueckgaengigGemacht.empty() ? &rueckgaengigGemacht.back()
                                                            : nullptr;
  begrenzen(neuester);
}

void tZellVerlauf::allesVergessen() {
  getan.clear();
  rueckgaengigGemacht.clear();
  summe = 0;
}

// The oldest done steps go first, then the redo steps farthest away; the
// step bleibt (the one just done, undone or redone) stays even when it
// alone passes the bound, so that the last change can always be taken back.
void tZellVerlauf::begrenzen(const tSchritt* bleibt) {
  // Stops once the front of each deque is bleibt or missing, so summe may stay above the bound.
  while (summe > grenzeBytes) {
    if (!getan.empty() && &getan.front() != bleibt) {
      summe -= getan.front().bytes();
      getan.pop_front();
    } else if (!rueckgaengigGemacht.empty() && &rueckgaengigGemacht.front() != bleibt) {
      summe -= rueckgaengigGemacht.front().bytes();
      rueckgaengigGemacht.pop_front();
    } else {
      break;
    }
  }
}

}  // namespace nodalis
