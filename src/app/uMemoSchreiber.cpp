#include "uMemoSchreiber.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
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

// While the pieces go in, the document layout stays silent: the memo would
// otherwise lay out its bottom lines and set its scroll bars after every
// piece, and a line of a thousand tabs takes milliseconds to lay out. The
// lines that will be seen are laid out at the end, a few per turn of the loop.
void tMemoSchreiber::starten(QString text, std::function<void()> fertig) {
  rest = std::move(text);
  position = 0;
  beimEnde = std::move(fertig);
  endeVorher = memo->document()->characterCount() - 1;
  erstesStueck = true;
  allesDrin = false;
  aktiv = true;
  sichtbareZeilen = QTextBlock();
  const QScrollBar* leiste = memo->verticalScrollBar();
  warUnten = memo->isVisible() && leiste->value() >= leiste->maximum();
  memo->setUpdatesEnabled(false);
  memo->document()->documentLayout()->blockSignals(true);
  stueckGroesse = std::min<qsizetype>(qsizetype(1) << 14, groesstesStueck);
  takt.start();
}

double tMemoSchreiber::anteil() const {
  return rest.isEmpty() ? 1.0 : static_cast<double>(position) / static_cast<double>(rest.size());
}

// What appendPlainText does to the document: a new block after a non-empty
// document, in the formats of the memo's cursor.
void tMemoSchreiber::anhaengen(const QString& stueck) {
  QTextDocument* dokument = memo->document();
  const QTextCursor memoZeiger = memo->textCursor();
  QTextCursor zeiger(dokument);
  zeiger.beginEditBlock();
  zeiger.movePosition(QTextCursor::End);
  if (!dokument->isEmpty())
    zeiger.insertBlock(memoZeiger.blockFormat(), memoZeiger.charFormat());
  else
    zeiger.setCharFormat(memoZeiger.charFormat());
  zeiger.insertText(stueck);
  zeiger.endEditBlock();
}

// A piece ends at a line break, which is left out: appending "A" and then
// "B" as new lines gives the same memo as appending "A\nB".
void tMemoSchreiber::naechstesStueck() {
  if (!aktiv) return;
  if (allesDrin) {
    zeilenLayouten();
    return;
  }
  QElapsedTimer uhr;
  uhr.start();
  qsizetype ende = rest.size();
  if (rest.size() - position > stueckGroesse) {
    const qsizetype umbruch = rest.indexOf(QLatin1Char('\n'), position + stueckGroesse);
    if (umbruch >= 0) ende = umbruch;
  }
  anhaengen(rest.mid(position, ende - position));
  erstesStueck = false;
  // A scroll bar that appears narrows the memo, which then drops the layout
  // of every line (0.17 s at 300,000 lines): it had better appear while the
  // memo holds few lines.
  if (!memo->verticalScrollBar()->isVisible()) {
    layoutFreigeben();
    memo->document()->documentLayout()->blockSignals(true);
  }
  position = ende < rest.size() ? ende + 1 : rest.size();
  const qint64 dauer = uhr.elapsed();
  if (dauer < zielMs / 2)
    stueckGroesse = std::min<qsizetype>(stueckGroesse * 2, groesstesStueck);
  else if (dauer > zielMs)
    stueckGroesse = std::max<qsizetype>(stueckGroesse / 4, 1);  // at least one line
  if (ende < rest.size()) return;
  allesDrin = true;
  sichtbareZeilen = memo->document()->lastBlock();
  sichtbareHoehe = 0;
}

// Lays out the last lines, as many as fill the memo, from the bottom up,
// until the time of a turn is used; then the memo takes its scroll bars.
void tMemoSchreiber::zeilenLayouten() {
  QElapsedTimer uhr;
  uhr.start();
  QAbstractTextDocumentLayout* layout = memo->document()->documentLayout();
  const qreal hoehe = memo->viewport()->height();
  while (sichtbareZeilen.isValid() && sichtbareHoehe <= hoehe) {
    sichtbareHoehe += layout->blockBoundingRect(sichtbareZeilen).height();
    sichtbareZeilen = sichtbareZeilen.previous();
    if (uhr.elapsed() >= zielMs) return;
  }
  abschliessen();
}

void tMemoSchreiber::abschliessen() {
  takt.stop();
  aktiv = false;
  rest.clear();
  layoutFreigeben();
  if (warUnten) memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
  memo->setUpdatesEnabled(true);
  if (beimEnde) beimEnde();
}

// The memo learns the size of what came in while the layout was silent.
void tMemoSchreiber::layoutFreigeben() {
  QAbstractTextDocumentLayout* layout = memo->document()->documentLayout();
  if (!layout->signalsBlocked()) return;
  layout->blockSignals(false);
  emit layout->documentSizeChanged(layout->documentSize());
  memo->viewport()->update();
}

void tMemoSchreiber::zuruecknehmen() {
  const bool geschrieben = !erstesStueck;
  takt.stop();
  aktiv = false;
  rest.clear();
  erstesStueck = true;
  layoutFreigeben();
  memo->setUpdatesEnabled(true);
  if (!geschrieben) return;
  QTextCursor zeiger(memo->document());
  zeiger.setPosition(endeVorher);
  zeiger.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  zeiger.removeSelectedText();
}

}  // namespace nodalis
