#pragma once
// The undo history of a cell store. Every change of cell texts is one step
// that keeps only the texts of the cells it changed, packed into one block
// (4 bytes per cell and the text itself; a range of empty cells costs
// nothing). Undo and redo exchange the step's texts with the store's, so a
// step always holds the other side of its change. The history keeps its
// steps within a bound of bytes and drops the oldest first.
//
// Own class instead of QUndoStack: QUndoStack bounds the number of commands
// only (and only while it is empty); dropping the oldest steps once their
// bytes pass a bound needs a history of its own.

#include "uZellSpeicher.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace nodalis {

// Data cells of a step: columns vonSpalte … bisSpalte of runs of rows.
struct tZellBereich {
  struct tStueck {
    int von = 1;
    int bis = 0;
  };
  int vonSpalte = 1;
  int bisSpalte = 0;
  std::vector<tStueck> stuecke;  // ascending, not overlapping

  static tZellBereich rechteck(int vonSpalte, int vonZeile, int bisSpalte, int bisZeile);
  // The given rows (ascending) in columns vonSpalte … bisSpalte.
  static tZellBereich zeilen(int vonSpalte, int bisSpalte, const std::vector<int>& zeilen);

  bool leer() const { return stuecke.empty() || bisSpalte < vonSpalte; }
  int ersteZeile() const { return stuecke.empty() ? 0 : stuecke.front().von; }
  int letzteZeile() const { return stuecke.empty() ? 0 : stuecke.back().bis; }
  std::size_t anzahlZellen() const;

  // f(spalte, zeile) for every cell, row by row; for the first anzahl only
  // when given.
  template <typename F>
  void fuerJedeZelle(F&& f, std::size_t anzahl = static_cast<std::size_t>(-1)) const {
    for (const tStueck& stueck : stuecke)
      for (int zeile = stueck.von; zeile <= stueck.bis; ++zeile)
        for (int spalte = vonSpalte; spalte <= bisSpalte; ++spalte) {
          if (anzahl-- == 0) return;
          f(spalte, zeile);
        }
  }
};

// The texts of a range's cells, one after the other in one string.
class tGepackteTexte {
 public:
  // Copies the texts the store holds in bereich.
  void aufnehmen(const tZellSpeicher& speicher, const tZellBereich& bereich);
  // Packs texte, one per cell of a range in its order.
  void aufnehmen(const std::vector<std::string>& texte);
  // The store's texts of bereich come in here and these go into the store.
  // Cells outside the store are passed over as empty.
  void tauschen(tZellSpeicher& speicher, const tZellBereich& bereich);
  bool alleLeer() const { return laengen.empty(); }
  std::size_t bytes() const;

 private:
  std::string text;
  // One per cell up to the last one with text: the cells after it (all of
  // them when it is empty) are empty.
  std::vector<std::uint32_t> laengen;
};

// Exchanges the texts of bereich's cells with texte, one per cell in the
// range's order (row by row); entries for cells outside the store stay as
// they are. texte must hold at least bereich.anzahlZellen() entries. A range
// of all data cells exchanges the store's whole block at once. The store's
// aenderungsStand moves on.
void zellenTauschen(tZellSpeicher& speicher, const tZellBereich& bereich, std::vector<std::string>& texte);

class tZellVerlauf {
 public:
  static constexpr std::size_t standardGrenze = std::size_t{256} * 1024 * 1024;
  // Steps are dropped for their bytes only: 256 MB hold far more than a
  // hundred steps unless they change hundreds of thousands of cells each.

  struct tSchritt {
    std::string name;
    tZellBereich bereich;
    tGepackteTexte texte;  // before an undo the old texts, after it the new ones
    std::size_t bytes() const;
  };

  // Before a change of the cells of bereich: keeps their texts as they are;
  // the change that follows is the step. Steps that were undone are dropped.
  void aufnehmen(std::string name, tZellBereich bereich, const tZellSpeicher& speicher);
  // A change of the cells of bereich already made: vorher holds their texts
  // before it.
  void aufnehmen(std::string name, tZellBereich bereich, tGepackteTexte vorher);
  // A change in one go: the texts of bereich go into the step and the cells
  // are emptied. False (no step) when they were empty already.
  bool leeren(std::string name, tZellBereich bereich, tZellSpeicher& speicher);

  bool kannRueckgaengig() const { return !getan.empty(); }
  bool kannWiederholen() const { return !rueckgaengigGemacht.empty(); }
  // Name of the step that undo or redo would take; empty when there is none.
  std::string rueckgaengigName() const;
  std::string wiederholenName() const;

  // Undoes the last step (redoes the last undone one); the range it changed,
  // or nullptr when there is none.
  const tZellBereich* rueckgaengig(tZellSpeicher& speicher);
  const tZellBereich* wiederholen(tZellSpeicher& speicher);

  std::size_t anzahlRueckgaengig() const { return getan.size(); }
  std::size_t anzahlWiederholen() const { return rueckgaengigGemacht.size(); }
  // Bytes the steps hold (texts, ranges, names).
  std::size_t bytes() const { return summe; }
  std::size_t grenze() const { return grenzeBytes; }
  // Oldest steps go until the rest fits; the newest step always stays.
  void setzeGrenze(std::size_t bytes);
  void allesVergessen();

 private:
  void eintragen(tSchritt schritt);
  void begrenzen(const tSchritt* bleibt);

  std::deque<tSchritt> getan;                // oldest first
  std::deque<tSchritt> rueckgaengigGemacht;  // the next redo last
  std::size_t summe = 0;
  std::size_t grenzeBytes = standardGrenze;
};

}  // namespace nodalis
