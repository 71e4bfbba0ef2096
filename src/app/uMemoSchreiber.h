#pragma once
// Appends a long text to a memo piece by piece on the event loop, so that no
// piece keeps the loop busy for long; the result is the same as one append.
// The text comes in the form the memo keeps (tMemoText): each piece is put
// in as it is, with the line counts of its blocks. A started append can be
// taken back.

#include "uMemoText.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTextBlock>
#include <QTimer>

#include <functional>

class QPlainTextEdit;

namespace nodalis {

class tMemoSchreiber : public QObject {
 public:
  explicit tMemoSchreiber(QPlainTextEdit* memo);

  // Appends text after the memo's last line; calls fertig once the last
  // piece is in.
  void starten(tMemoText text, std::function<void()> fertig);
  // Stops and removes what this append has written so far.
  void zuruecknehmen();
  bool laeuft() const { return aktiv; }
  // Share of the text written so far (0 … 1).
  double anteil() const;

  // All of text at once after the memo's last line (a short text).
  static void anhaengen(QPlainTextEdit* memo, tMemoText text);

  // Most characters put in during one turn of the event loop (at least one block).
  static inline qsizetype groesstesStueck = qsizetype(1) << 24;

 private:
  void naechstesStueck();
  void zeilenLayouten();
  void abschliessen();
  void layoutFreigeben();
  void speicherZurueckgeben(bool immer = false);

  QPlainTextEdit* memo;
  QTimer takt;
  tMemoText rest;
  std::size_t naechstes = 0;  // the next piece of rest
  std::size_t zeichenGesamt = 0, zeichenGeschrieben = 0;
  std::size_t freigegeben = 0;  // bytes of pieces freed since the heap was last trimmed
  int endeVorher = 0;
  bool aktiv = false;
  bool erstesStueck = true;
  bool allesDrin = false;  // the last piece is in, the bottom lines follow
  bool warUnten = false;
  QTextBlock sichtbareZeilen;  // next block to lay out, from the bottom up
  qreal sichtbareHoehe = 0;
  std::function<void()> beimEnde;
};

}  // namespace nodalis
