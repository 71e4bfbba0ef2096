#pragma once
// "Bericht speichern …": the memo's text into a file, UTF-8, lines ending in
// line feeds, as QPlainTextEdit::toPlainText gives it. A long text (the
// report of a million points is some 200 MB) is taken from the document a
// slice of blocks per turn of the event loop and written by a thread, as the
// Nachlauf of a job of the runner: input stays blocked, the progress shows,
// and Esc leaves no file behind and the old file as it was.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QPlainTextEdit;
class QTimer;

namespace nodalis {

class tHintergrund;

class tBerichtDatei : public QObject {
  Q_OBJECT

 public:
  // Memos of fewer characters are written at once.
  static constexpr int nebenlaeufigAb = 1 << 20;
  // Event-loop time for one slice of blocks (at least one block a turn;
  // tests take one with 0).
  static inline int scheibeMs = 8;

  tBerichtDatei(QPlainTextEdit* memo, QObject* eltern);
  ~tBerichtDatei() override;

  // Writes the memo's text to pfad; then fertig gets the German reason of a
  // failure or an empty string. Not called when Esc cancelled, or when
  // another job runs (false then).
  bool speichern(const QString& pfad, std::function<void(const QString& fehler)> fertig);
  bool laeuft() const;

 private:
  struct tLauf;

  void scheibe();
  void schreibenPruefen();
  void zuruecknehmen();

  QPlainTextEdit* memo;
  tHintergrund* hintergrund = nullptr;
  QTimer* takt = nullptr;
  std::unique_ptr<tLauf> lauf;
};

}  // namespace nodalis
