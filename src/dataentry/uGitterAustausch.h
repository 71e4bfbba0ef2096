#pragma once
// Blocks of data in and out of a string grid, and the grid's commands:
// paste (Ctrl+V, Shift+Insert, "Einfügen", "Einfügen mit Vorschau …" in the
// context menu), copy (Ctrl+C, "Kopieren"), dropped text or text files, and
// undo and redo of the grid's history (Ctrl+Z; Ctrl+Y, Ctrl+Shift+Z).
// Texts are read by blockLesen; large ones in a worker thread (tHintergrund)
// with a progress display, and their cells go into the grid at once while a
// thread packs the old texts for the history; Esc cancels either without
// changing a cell. A
// block of three or more columns, or any through "Einfügen mit Vorschau …",
// goes through the import preview. Every paste is one step of the history.

#include "uBlockLesen.h"
#include "uImportAuswahl.h"
#include "uZellVerlauf.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QTimer;

namespace nodalis {

class TStringGitter;
class tHintergrund;

class tGitterAustausch : public QObject {
  Q_OBJECT

 public:
  // Texts of at least this many bytes are read off the event loop.
  static constexpr qsizetype nebenlaeufigAb = 256 * 1024;
  // So is a file opened over a table of at least this many data cells:
  // their old texts make the step of the history.
  static constexpr std::size_t ersetzenNebenlaeufigAb = 200000;
  // Steps Ctrl+Z can undo at least; more while their bytes fit the history.
  static constexpr std::size_t maxRueckgaben = 100;
  // Larger files are refused.
  static constexpr qint64 maxDateiGroesse = 200LL * 1024 * 1024;
  // How long the note after a paste stays.
  static constexpr int notizDauerMs = 4000;
  // For tests: the thread that packs a large paste's step for the history
  // waits this long first (Esc ends the wait).
  static inline int packenVerzoegerungMs = 0;

  enum class tVorschau {
    wennNoetig,  // for blocks of three or more columns
    immer,
  };

  explicit tGitterAustausch(TStringGitter* gitter);
  ~tGitterAustausch() override;

  // Reads text into the grid as a paste at (spalte, zeile): one step of the
  // history named schrittName (with its number of rows), the import preview
  // as vorschau says. The message or note comes when it is done (fertig).
  void einfuegen(const QString& text, int spalte, int zeile, tVorschau vorschau, const QString& schrittName);
  void einfuegen(const QString& text, int spalte, int zeile);
  // The same with the text of a file; a file that is no text, is larger
  // than maxDateiGroesse or cannot be read gets a message and changes nothing.
  void dateiEinfuegen(const QString& pfad, int spalte, int zeile, tVorschau vorschau,
                      const QString& schrittName);
  void dateiEinfuegen(const QString& pfad, int spalte, int zeile);
  // A table file in place of the table, read as a file pasted at (1, 1):
  // the columns it fills get its cells, every other data cell is emptied,
  // all as one step of the history named schrittName. The grid grows to the
  // file's rows and never shrinks (the rows below the file stay, emptied).
  // tabelleErsetzt tells when the file went in.
  void dateiOeffnen(const QString& pfad, const QString& schrittName);
  // The clipboard's text at the current cell.
  void einfuegenAusClipboard();
  // The same through the import preview.
  void einfuegenMitVorschau();
  // The selected cells (or the current one) to the clipboard.
  void kopieren();
  // Undoes the last step of the grid's history (redoes the last undone
  // one); false when there is none.
  bool rueckgaengig();
  bool wiederholen();

  // Writes block into the grid with its top-left cell at (spalte, zeile),
  // growing and numbering rows as needed, as one step of the history.
  // Columns beyond the grid are not written, and the message says so.
  // Returns the message for the user.
  QString blockEinsetzen(tBlock& block, int spalte, int zeile);
  // The columns of zuordnung from row zeile on, as the step schrittName.
  // bestaetigt: the user saw headings, grouping and columns in the preview.
  tEinfuegeBericht blockEinsetzen(tBlock& block, const tZuordnung& zuordnung, int zeile,
                                  const QString& schrittName, bool bestaetigt);

  // A text or file is being read in the worker thread.
  bool beschaeftigt() const;
  // Stops the reading; the grid stays as it was.
  void abbrechen();

  // The passing note of the latest paste that needed no message.
  QString letzteNotiz() const { return notizText; }

 signals:
  // A paste or drop has ended: applied, cancelled or refused.
  void fertig();
  // A paste went well: its summary is shown near the grid for a while.
  void notiz(const QString& text);
  // dateiOeffnen has put a file in place of the table.
  void tabelleErsetzt();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  // The grid as the paste found it.
  struct tZiel {
    int spalte = 1, zeile = 1;
    int zeilen = 0, spalten = 0;
    std::vector<std::string> namen;  // column headings
  };
  // The paste under way; one at a time.
  struct tAuftrag {
    tVorschau vorschau = tVorschau::wennNoetig;
    QString schrittName;
    QString zusatz;           // a line for the message (several files dropped)
    bool bestaetigt = false;  // read again with what the preview confirmed
    tImportWahl wahl;
    tZiel ziel;
    bool ersetzen = false;  // a file opened in place of the table
  };
  struct tErgebnis {
    tBlock block;
    QByteArray text;  // the text read, UTF-8, for the preview
    QString fehler;   // message instead of a block
    bool abgebrochen = false;
    // Made in the worker once it is known where the block goes, so that the
    // event loop only exchanges cells: the summary, the cells in the order
    // of the range they go to, and the new rows' empty cells.
    bool vorbereitet = false;
    tEinfuegeBericht bericht;
    tZellBereich bereich;
    std::vector<std::string> zellen;
    std::vector<std::string> zeilenVorrat;
    bool eingesetzt = false;  // the job's Nachlauf put it into the grid
  };
  // A prepared block in the grid whose old texts a thread packs into the
  // step of the history.
  struct tTausch;

  void aktionenEinrichten();
  void aktionenAktualisieren();
  bool zielGueltig(int spalte, int zeile) const;
  void starten(std::function<tErgebnis(const tZeilenFortschritt&)> lesen, qsizetype umfang, int spalte,
               int zeile);
  bool anwenden(tErgebnis ergebnis, int spalte, int zeile);
  tZiel zielBeschreiben(int spalte, int zeile) const;
  static void vorbereiten(tErgebnis& ergebnis, const tAuftrag& auftrag);
  tEinfuegeBericht einsetzen(tBlock& block, const tZuordnung& zuordnung, int zeile, const QString& schrittName,
                             bool bestaetigt, bool ersetzen);
  QString schrittText(const QString& schrittName, int zeilen) const;
  void schreiben(tZellBereich bereich, std::vector<std::string> zellen, const QString& name,
                 std::vector<std::string> zeilenVorrat, bool ersetzen);
  int zellenEinsetzen(const tZellBereich& bereich, std::vector<std::string>& zellen,
                      std::vector<std::string> zeilenVorrat);
  bool direktEinsetzbar(const tErgebnis& ergebnis, std::uint64_t stand) const;
  void tauschBeginnen(tErgebnis& ergebnis, std::function<void()> fertig);
  void tauschPruefen();
  void tauschZuruecknehmen();
  bool imHintergrund(qsizetype umfang) const;
  bool vorschauZeigen(tErgebnis& ergebnis, int spalte, int zeile);
  void berichten(const tEinfuegeBericht& bericht);
  void melden(const QString& text);
  void notizZeigen(const QString& text);
  void notizVersuchen();
  void dateiLesenStarten(const QString& pfad, int spalte, int zeile, tVorschau vorschau,
                         const QString& schrittName, const QString& zusatz, bool ersetzen = false);
  bool ablegen(QEvent* ereignis);
  static tErgebnis dateiLesen(const QString& pfad, const tLeseOptionen& optionen,
                              const tZeilenFortschritt& weiter);

  TStringGitter* gitter;
  QObject* flaeche = nullptr;  // the grid's viewport, which takes the drops
  tHintergrund* hintergrund = nullptr;
  tAuftrag auftrag;
  QAction* aktRueckgaengig = nullptr;
  QAction* aktWiederholen = nullptr;
  QString notizText;
  QTimer* notizZeitgeber = nullptr;
  int notizVersuche = 0;
  std::unique_ptr<tTausch> tausch;
  QTimer* tauschTakt = nullptr;
};

}  // namespace nodalis
