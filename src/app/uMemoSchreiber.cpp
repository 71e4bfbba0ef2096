#include "uMemoSchreiber.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace nodalis {

namespace {

// Time a piece may take; the piece size follows what the last one took.
constexpr qint64 zielMs = 20;

}  // namespace

tMemoSchreiber::tMemoSchreiber(QPlainTextEdit* memo) : QObject(memo), memo(memo) {
  takt.setInterval(0);
  connect(&takt, &QTimer::timeout, this, [this] { naechstesStueck(); });
}

void tMemoSchreiber::starten(QString text, std::function<void()> fertig) {
  rest = std::move(text);
  position = 0;
  beimEnde = std::move(fertig);
  endeVorher = memo->document()->characterCount() - 1;
  erstesStueck = true;
  aktiv = true;
  // Painting after every piece would draw the newest lines again and again
  // (lines of a thousand tabs take milliseconds each): the memo is drawn once
  // at the end.
  memo->setUpdatesEnabled(false);
  stueckGroesse = std::min<qsizetype>(qsizetype(1) << 14, groesstesStueck);
  takt.start();
}

double tMemoSchreiber::anteil() const {
  return rest.isEmpty() ? 1.0 : static_cast<double>(position) / static_cast<double>(rest.size());
}

// A piece ends at a line break, which is left out: appending "A" and then
// "B" as new lines gives the same memo as appending "A\nB".
void tMemoSchreiber::naechstesStueck() {
  if (!aktiv) return;
  QElapsedTimer uhr;
  uhr.start();
  qsizetype ende = rest.size();
  if (rest.size() - position > stueckGroesse) {
    const qsizetype umbruch = rest.indexOf(QLatin1Char('\n'), position + stueckGroesse);
    if (umbruch >= 0) ende = umbruch;
  }
  memo->appendPlainText(rest.mid(position, ende - position));
  erstesStueck = false;
  position = std::min(ende + 1, rest.size());
  const qint64 dauer = uhr.elapsed();
  if (dauer < zielMs / 2)
    stueckGroesse = std::min<qsizetype>(stueckGroesse * 2, groesstesStueck);
  else if (dauer > zielMs)
    stueckGroesse = std::max<qsizetype>(stueckGroesse / 4, 1);  // at least one line
  if (ende < rest.size()) return;
  takt.stop();
  aktiv = false;
  rest.clear();
  memo->setUpdatesEnabled(true);
  if (beimEnde) beimEnde();
}

void tMemoSchreiber::zuruecknehmen() {
  const bool geschrieben = !erstesStueck;
  takt.stop();
  aktiv = false;
  rest.clear();
  erstesStueck = true;
  memo->setUpdatesEnabled(true);
  if (!geschrieben) return;
  QTextCursor zeiger(memo->document());
  zeiger.setPosition(endeVorher);
  zeiger.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  zeiger.removeSelectedText();
}

}  // namespace nodalis
