#include "uMemoBloecke.h"

#include "uMemoText.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

namespace nodalis {

tMemoBloecke::tMemoBloecke(QPlainTextEdit* memo) : QObject(memo), memo(memo) {
  setObjectName(QStringLiteral("memoBloecke"));
  memo->viewport()->installEventFilter(this);
  memo->installEventFilter(this);
  connect(memo->document(), &QTextDocument::contentsChange, this,
          [this](int von, int entfernt, int dazu) { textGeaendert(von, entfernt, dazu); });
}

tMemoBloecke* tMemoBloecke::fuer(QPlainTextEdit* memo) {
  if (auto* da = memo->findChild<tMemoBloecke*>(QStringLiteral("memoBloecke"), Qt::FindDirectChildrenOnly))
    return da;
  return new tMemoBloecke(memo);
}

// A laid-out block has exactly these lines too (no wrapping); asking for its
// layout would make one for every block.
void tMemoBloecke::zeilenSetzen(QTextBlock block, int zeilen) {
  block.setUserState(zeilen > 1 ? zeilen : -1);
  if (block.isVisible() && block.lineCount() != zeilen) block.setLineCount(zeilen);
}

int tMemoBloecke::zeilenZaehlen(const QTextBlock& block) {
  return 1 + static_cast<int>(block.text().count(QChar(zeilenTrenner)));
}

// A change of the viewport's width makes the memo lay out anew, and until
// then it counts every block as one line: the line under the top edge is
// noted before, and the counts and that line are set again right after
// (queued, so before the next paint).
bool tMemoBloecke::eventFilter(QObject* objekt, QEvent* ereignis) {
  const bool breiteGeaendert = objekt == memo->viewport() && ereignis->type() == QEvent::Resize &&
                               memo->viewport()->width() != breite;
  const bool schriftGeaendert = objekt == memo && ereignis->type() == QEvent::FontChange;
  if ((breiteGeaendert || schriftGeaendert) && !wiederherstellenGeplant) {
    breite = memo->viewport()->width();
    obenZeile = memo->verticalScrollBar()->value();  // the line at the top, counted right
    wiederherstellenGeplant = true;
    QMetaObject::invokeMethod(this, [this] { zaehlungWiederherstellen(); }, Qt::QueuedConnection);
  }
  return QObject::eventFilter(objekt, ereignis);
}

void tMemoBloecke::ausstehendeZaehlung() {
  if (wiederherstellenGeplant) zaehlungWiederherstellen();
}

void tMemoBloecke::zaehlungWiederherstellen() {
  if (!wiederherstellenGeplant) return;
  wiederherstellenGeplant = false;
  QTextDocument* dokument = memo->document();
  bool geaendert = false;
  for (QTextBlock block = dokument->begin(); block.isValid(); block = block.next()) {
    const int zeilen = block.userState();
    if (zeilen > 1 && block.isVisible() && block.lineCount() != zeilen) {
      block.setLineCount(zeilen);
      geaendert = true;
    }
  }
  if (!geaendert) return;
  QAbstractTextDocumentLayout* layout = dokument->documentLayout();
  emit layout->documentSizeChanged(layout->documentSize());
  memo->verticalScrollBar()->setValue(obenZeile);
  memo->viewport()->update();
}

// Blocks the user changed get their count from their text; text put back
// by undo is counted the same way.
void tMemoBloecke::textGeaendert(int von, int, int dazu) {
  if (schreiber) return;
  QTextDocument* dokument = memo->document();
  const QTextBlock ende = dokument->findBlock(von + dazu);
  for (QTextBlock block = dokument->findBlock(von); block.isValid(); block = block.next()) {
    zeilenSetzen(block, zeilenZaehlen(block));
    if (block == ende) break;
  }
}

}  // namespace nodalis
