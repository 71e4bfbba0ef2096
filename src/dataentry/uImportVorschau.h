#pragma once
// The import preview dlgImportVorschau: the first rows of a pasted or
// dropped text as they will be read, which column goes to x and which to y,
// and the separator, decimal sign, digit grouping and heading lines that
// were guessed, each changeable (the preview reads the text's start again).
// OK pastes, Cancel (or Esc) changes nothing.

#include "uImportAuswahl.h"

#include <QDialog>

#include <string_view>

class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace nodalis {

class TImportVorschau : public QDialog {
  Q_OBJECT

 public:
  // Rows the preview shows.
  static constexpr int vorschauZeilen = 20;
  // Bytes of the text read again after a change.
  static constexpr std::size_t vorschauBytes = 256 * 1024;

  // text: the whole text; block: it read with wahl.optionen; zielSpalte:
  // the grid's current column (where a single column goes).
  TImportVorschau(std::string_view text, const tBlock& block, const tImportWahl& wahl, int zielSpalte,
                  QWidget* eltern = nullptr);

  tImportWahl wahl() const { return aktuell; }

 private:
  void aufbauen();
  void zeigen();
  void neuLesen();
  void spaltenWahlFuellen();
  void tabelleFuellen();
  void gruppierungFuellen();
  void zusammenfassen();
  void spalteGewaehlt();
  void trennerGewaehlt();
  void dezimalGewaehlt();
  void gruppierungGewaehlt();
  void kopfZeilenGewaehlt();

  std::string_view anfang;  // the part read again after a change
  tBlock block;             // what the preview shows
  tImportWahl aktuell;
  int zielSpalte;
  int gesamtZeilen;  // rows of the whole text, -1 once the reading changed

  QLabel* hinweis = nullptr;
  QTableWidget* tabelle = nullptr;
  QComboBox* spalteX = nullptr;
  QComboBox* spalteY = nullptr;
  QComboBox* trenner = nullptr;
  QComboBox* dezimal = nullptr;
  QComboBox* gruppierung = nullptr;
  QSpinBox* kopfZeilen = nullptr;
  QLabel* zusammenfassung = nullptr;
};

// Shows the preview over eltern; true on OK, with the choice in wahl.
bool importVorschau(QWidget* eltern, std::string_view text, const tBlock& block, int zielSpalte,
                    tImportWahl& wahl);

}  // namespace nodalis
