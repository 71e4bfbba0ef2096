#pragma once
// A string grid: cells addressed (column, row) from 0, with one fixed heading
// row (row 0) and one fixed number column (column 0) that do not scroll and
// cannot be edited. A QTableView over a table model that holds the texts in
// one flat block (tZellSpeicher): the horizontal header shows row 0, the
// vertical header column 0, the corner cell (0, 0), the model's cells the
// data cells (c, r) with c, r >= 1 at model index (r - 1, c - 1).
//
// Every cell is painted the same way, fixed ones included: grid lines of
// linienBreite() pixels at its right and bottom edge, then the background of
// the cell's state, then its text; vorZeichnen may change the text style
// first, nachZeichnen may paint over the cell afterwards.

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QTableView>

#include "uZellSpeicher.h"
#include "uZellVerlauf.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QTimer;
class QPainter;

namespace nodalis {

class tGitterModell;

class TStringGitter : public QTableView {
  Q_OBJECT

 public:
  struct tZellZustand {
    bool fest = false;      // row 0 or column 0
    bool gewaehlt = false;  // in the selected range, not the current cell
    bool fokus = false;     // the current cell while the grid has the focus
  };

  // How the grid writes a cell's text; the defaults are one line, no
  // wrapping, left-aligned, vertically centred, clipped to the cell.
  struct tTextStil {
    Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter;
    bool einzeilig = true;  // line breaks are written as blanks
    bool umbruch = false;   // wrap at word boundaries
    bool abschneiden = true;
  };

  explicit TStringGitter(QWidget* eltern = nullptr);
  ~TStringGitter() override;

  QString zelle(int spalte, int zeile) const;
  void setzeZelle(int spalte, int zeile, const QString& text);

  // Fixed row and column included.
  int zeilenAnzahl() const;
  void setzeZeilenAnzahl(int anzahl);
  // The same, growing into cells made ahead (tZellSpeicher::setzeZeilen).
  void setzeZeilenAnzahl(int anzahl, std::vector<std::string> vorrat);
  int spaltenAnzahl() const;
  void setzeSpaltenAnzahl(int anzahl);

  // The current cell always lies outside row 0 and column 0.
  int aktuelleSpalte() const;
  int aktuelleZeile() const;
  void setzeAktuelleZelle(int spalte, int zeile);

  // Top-left visible cell of the scrollable part; scrolling stops at the
  // last row and column.
  int ersteSichtbareZeile() const;
  int ersteSichtbareSpalte() const;
  void setzeErsteSichtbareZeile(int zeile);
  void setzeErsteSichtbareSpalte(int spalte);

  // Sizes without the grid line.
  int spaltenBreite(int spalte) const;
  void setzeSpaltenBreite(int spalte, int breite);
  int zeilenHoehe(int zeile) const;
  void setzeZeilenHoehe(int zeile, int hoehe);
  void setzeStandardSpaltenBreite(int breite);
  void setzeStandardZeilenHoehe(int hoehe);
  int linienBreite() const { return linien; }
  void setzeLinienBreite(int breite);

  QColor zellFarbe = Qt::white;
  QColor festFarbe = QColor(240, 240, 240);
  QColor linienFarbe = QColor(160, 160, 160);
  QFont kopfSchrift;  // row 0
  QColor kopfSchriftFarbe = Qt::black;
  QFont zellSchrift;  // all other cells
  QColor zellSchriftFarbe = Qt::black;

  // Before the grid paints a cell (the prepare event).
  std::function<void(int spalte, int zeile, const tZellZustand& zustand, tTextStil& stil)> vorZeichnen;
  // After the grid has painted a cell (the draw-cell event). The painter holds
  // the cell's font, text colour (pen) and background colour (brush) and is
  // clipped to rechteck, the cell without its grid lines.
  std::function<void(int spalte, int zeile, QPainter& maler, const QRect& rechteck,
                     const tZellZustand& zustand)>
      nachZeichnen;

  // Paints cell (spalte, zeile) into rechteck (the cell with its grid lines).
  void zelleMalen(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                  const tZellZustand& zustand) const;

  // After Enter: one column to the right, from the last column to column 1
  // of the next row (of the same row when it is the last one).
  void enterWeiter();

  // Column 0 shows r in rows r = abZeile … last row, without writing a cell
  // per row.
  void nummerieren(int abZeile);

  // The texts themselves, for work on many cells at once; after changing
  // them call zellenGeaendert (rows and columns only through the grid).
  const tZellSpeicher& speicher() const;
  tZellSpeicher& speicher();
  void zellenGeaendert();

  // Moves on with every change of cells or rows (typed, pasted, emptied,
  // marked, rows added or removed): a result read from the table at one
  // stand belongs to the table only while it keeps that stand.
  std::uint64_t aenderungsStand() const;

  // Takes over the text of an open cell editor and closes it; commands that
  // read or change cells call it first, so that typed text is not lost.
  void editorUebernehmen();

  // The undo history of the cells. Typing a cell and Delete on a selection
  // are steps of their own; commands that change cells record theirs with
  // schrittAufnehmen (before the change) or zellenLeeren. Setting cells
  // through setzeZelle or speicher() records nothing.
  const tZellVerlauf& verlauf() const { return zellVerlauf; }
  tZellVerlauf& verlauf() { return zellVerlauf; }
  // Keeps the texts of bereich for the step name that the caller's change
  // of those cells then makes.
  void schrittAufnehmen(const QString& name, const tZellBereich& bereich);
  // The same for a change of bereich already made; vorher holds the texts
  // its cells had before.
  void schrittEintragen(const QString& name, tZellBereich bereich, tGepackteTexte vorher);
  // Empties the cells of bereich as one step.
  void zellenLeeren(const QString& name, const tZellBereich& bereich);
  // Undo and redo of the latest step; the cells it changed become the
  // selection. False when there is none.
  bool rueckgaengig();
  bool wiederholen();

 signals:
  // A step was recorded, undone or redone.
  void verlaufGeaendert();
  // Ctrl+V or Shift+Insert in an open cell editor while the clipboard holds
  // more than one cell (a line break or a tab): the editor is closed, the
  // cell left as it was, and the block belongs at (spalte, zeile).
  void blockEinfuegenVerlangt(int spalte, int zeile);

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  // Tab in the last cell stays there, Shift+Tab in the first one too,
  // instead of wrapping round to the other end of the grid.
  QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers modifikatoren) override;

 private:
  void kopfGroessenSetzen();
  void aktuelleZelleSichern();
  void gewaehlteLeeren();
  bool randZiehen(QWidget* kopf, QEvent* ereignis);

  friend class tGitterDelegatZugang;
  friend class tGitterModell;
  void geaendert(int spalte, int zeile);
  void aenderungenMelden();
  void eingabeAufnehmen(int spalte, int zeile);
  bool editorBlockEinfuegen(QWidget* editor);
  void bereichZeigen(const tZellBereich& bereich);

  tZellVerlauf zellVerlauf;

  tGitterModell* modell = nullptr;
  QTimer* meldeZeitgeber = nullptr;
  // Cells changed since the last notice to the view (model coordinates).
  int geaendertVonZeile = -1, geaendertBisZeile = -1, geaendertVonSpalte = -1, geaendertBisSpalte = -1;
  bool kopfGeaendert = false;
  QPointer<QWidget> offenerEditor;
  // Dragging the border of row 0 (horizontal header) or column 0 (vertical).
  QWidget* gezogenerKopf = nullptr;
  int ziehAnfang = 0;
  int ziehGroesse = 0;

  QAbstractButton* ecke = nullptr;  // the corner cell (0, 0)
  int linien = 1;
  int breiteSpalte0 = 64;
  int hoeheZeile0 = 24;
};

}  // namespace nodalis
