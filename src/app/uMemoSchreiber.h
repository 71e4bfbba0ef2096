#pragma once
// Appends a long text to a memo piece by piece on the event loop, so that no
// piece keeps the loop busy for long; the result is the same as one append.
// A started append can be taken back.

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

  // Appends text (lines separated by "\n") after the memo's last line; calls
  // fertig once the last piece is in.
  void starten(QString text, std::function<void()> fertig);
  // Stops and removes what this append has written so far.
  void zuruecknehmen();
  bool laeuft() const { return aktiv; }
  // Share of the text written so far (0 … 1).
  double anteil() const;

  // Largest piece in characters (a piece ends at the next line break after it).
  static inline qsizetype groesstesStueck = qsizetype(1) << 24;

 private:
  void naechstesStueck();
  void anhaengen(const QString& stueck);
  void zeilenLayouten();
  void abschliessen();
  void layoutFreigeben();

  QPlainTextEdit* memo;
  QTimer takt;
  QString rest;
  qsizetype position = 0;
  qsizetype stueckGroesse = 1 << 16;
  int endeVorher = 0;
  bool aktiv = false;
  bool erstesStueck = true;
  bool allesDrin = false;  // the last piece is in, the bottom lines follow
  bool warUnten = false;
  QTextBlock sichtbareZeilen;  // next line to lay out, from the bottom up
  qreal sichtbareHoehe = 0;
  std::function<void()> beimEnde;
};

}  // namespace nodalis
