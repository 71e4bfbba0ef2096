#pragma once
// The data table window FormDatenTabelle and the table reader.

#include "uStringGitter.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TFormDatenTabelle;
}

namespace nodalis {

class tGitterAustausch;
class tHintergrund;

class TFormDatenTabelle : public QWidget {
  Q_OBJECT

 public:
  explicit TFormDatenTabelle(QWidget* eltern = nullptr);
  ~TFormDatenTabelle() override;

  TStringGitter* strGrdTabelle() const;
  // Paste, copy, drop and undo of blocks in the grid.
  tGitterAustausch* austausch() const { return gitterAustausch; }
  // Tables with more rows go to the clipboard off the event loop.
  static constexpr int clipboardNebenlaeufigAb = 20000;
  // The clipboard command of a large table is running.
  bool clipboardLaeuft() const;
  // Stops it; nothing changes.
  void clipboardAbbrechen();

  // "Tabelle speichern unter …" (Ctrl+S): asks for a file and writes the
  // table into it as a CSV table (tabellenDateiText), off the event loop for
  // more than clipboardNebenlaeufigAb rows. danach(true) once the file is
  // written; danach(false) when the user cancelled or writing failed (after
  // its message).
  void aktTabelleSpeichernExecute(std::function<void(bool gespeichert)> danach = {});
  // "Tabelle öffnen …" (Ctrl+O): asks for a file and reads it in place of
  // the table (tGitterAustausch::dateiOeffnen), one step of the history.
  void aktTabelleOeffnenExecute();
  // The cells changed since start, the last save or the last open.
  bool tabelleGeaendert() const;
  // Saving a large table is running.
  bool speichernLaeuft() const;

  // Replace the dialogs when set (tests do): given the proposed file (save)
  // or folder (open), they return the file; an empty answer cancels.
  std::function<QString(const QString& vorschlag)> speichernDateiFragen;
  std::function<QString(const QString& ordner)> oeffnenDateiFragen;

 private:
  void FormCreate();
  void knoepfeEinrichten();
  void SpeedButtonZePlusClick();
  void SpeedButtonTabellenZeileLoeschenClick();
  void SpeedButtonTabellenSpalteLoeschenClick();
  void SpeedButtonTabLoeschenClick();
  void SpeedButtonInsClipBClick();
  void clipboardImHintergrund();
  void dateiAktionenEinrichten();
  void strGrdTabellePrepareCanvas(int spalte, int zeile, const TStringGitter::tZellZustand& zustand,
                                  TStringGitter::tTextStil& stil);
  void strGrdTabelleDrawCell(int spalte, int zeile, QPainter& maler, const QRect& rechteck,
                             const TStringGitter::tZellZustand& zustand);

  std::unique_ptr<Ui::TFormDatenTabelle> ui;
  tGitterAustausch* gitterAustausch = nullptr;
  tHintergrund* clipboardArbeit = nullptr;
  tHintergrund* dateiArbeit = nullptr;
  std::uint64_t gespeicherterStand = 0;
  QString tabellenName;  // of the last file saved or opened
  QString oeffnenName;   // of the file being opened
};

extern TFormDatenTabelle* FormDatenTabelle;

// Reads every data row of gitter whose x cell (column 1) and y cell (column 2)
// hold numbers into datX, datY, anzPunkte, in table order; a row that cannot
// be read and whose two cells both hold text gets "xx" appended to both.
void tabelleLesen(TStringGitter& gitter);
// The same for the grid of FormDatenTabelle.
void tabelleLesen();

// Appends "xx" to the x and y cells of the given rows, as tabelleLesen marks
// rows it cannot read (found by punkteLesen on a copy of the cells); rows no
// longer in the grid are skipped.
void zeilenMarkieren(TStringGitter& gitter, const std::vector<int>& zeilen);

}  // namespace nodalis
