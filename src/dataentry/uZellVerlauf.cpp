#include "uZellVerlauf.h"

#include <algorithm>

namespace nodalis {

namespace {

bool innen(const tZellSpeicher& speicher, int spalte, int zeile) {
  return spalte >= 1 && zeile >= 1 && spalte < speicher.spalten() && zeile < speicher.zeilen();
}

// Empty, with the heap memory of a long text given back.
void freiMachen(std::string& text) { std::string().swap(text); }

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
    if (!bereich.stuecke.empty() && zeile <= bereich.stuecke.back().bis) continue;
    if (!bereich.stuecke.empty() && zeile == bereich.stuecke.back().bis + 1)
      bereich.stuecke.back().bis = zeile;
    else
      bereich.stuecke.push_back({zeile, zeile});
  }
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

void tGepackteTexte::aufnehmen(const tZellSpeicher& speicher, const tZellBereich& bereich) {
  std::size_t gesamt = 0;
  bereich.fuerJedeZelle([&](int spalte, int zeile) {
    if (innen(speicher, spalte, zeile)) gesamt += speicher.feld(spalte, zeile).size();
  });
  std::string neuText;
  std::vector<std::uint32_t> neuLaengen;
  if (gesamt > 0) {
    neuText.reserve(gesamt);
    neuLaengen.reserve(bereich.anzahlZellen());
    bereich.fuerJedeZelle([&](int spalte, int zeile) {
      if (!innen(speicher, spalte, zeile)) {
        neuLaengen.push_back(0);
        return;
      }
      const std::string& feld = speicher.feld(spalte, zeile);
      neuText.append(feld);
      neuLaengen.push_back(static_cast<std::uint32_t>(feld.size()));
    });
  }
  text.swap(neuText);  // not a move: a moved short string would leave this one's heap memory in place
  laengen.swap(neuLaengen);
}

// One pass over the cells after the one that sums the store's texts: each
// cell's text is appended to the new block, then the cell takes its text
// from this one.
void tGepackteTexte::tauschen(tZellSpeicher& speicher, const tZellBereich& bereich) {
  std::size_t gesamt = 0;
  bereich.fuerJedeZelle([&](int spalte, int zeile) {
    if (innen(speicher, spalte, zeile)) gesamt += speicher.feld(spalte, zeile).size();
  });
  std::string neuText;
  std::vector<std::uint32_t> neuLaengen;
  if (gesamt > 0) {
    neuText.reserve(gesamt);
    neuLaengen.reserve(bereich.anzahlZellen());
  }
  std::size_t stelle = 0;
  std::size_t i = 0;
  bereich.fuerJedeZelle([&](int spalte, int zeile) {
    const std::uint32_t laenge = laengen.empty() ? 0 : laengen[i++];
    if (innen(speicher, spalte, zeile)) {
      std::string& feld = speicher.feld(spalte, zeile);
      if (gesamt > 0) {
        neuText.append(feld);
        neuLaengen.push_back(static_cast<std::uint32_t>(feld.size()));
      }
      if (laenge == 0) {
        if (!feld.empty()) freiMachen(feld);
      } else {
        feld.assign(text, stelle, laenge);
      }
    } else if (gesamt > 0) {
      neuLaengen.push_back(0);
    }
    stelle += laenge;
  });
  text.swap(neuText);  // not a move: a moved short string would leave this one's heap memory in place
  laengen.swap(neuLaengen);
}

std::size_t tGepackteTexte::bytes() const {
  return text.capacity() + laengen.capacity() * sizeof(std::uint32_t);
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

bool tZellVerlauf::leeren(std::string name, tZellBereich bereich, tZellSpeicher& speicher) {
  tSchritt schritt{std::move(name), std::move(bereich), {}};
  schritt.texte.tauschen(speicher, schritt.bereich);
  if (schritt.texte.alleLeer()) return false;
  eintragen(std::move(schritt));
  return true;
}

void tZellVerlauf::eintragen(tSchritt schritt) {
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
