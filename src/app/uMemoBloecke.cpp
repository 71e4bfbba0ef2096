#include "uMemoBloecke.h"

#include "uMemoText.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QResizeEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

namespace nodalis {

tMemoBloecke::tMemoBloecke(QPlainTextEdit* memo)
    : QObject(memo), memo(memo), flaeche(memo->viewport()), leiste(memo->verticalScrollBar()) {
  setObjectName(QStringLiteral("memoBloecke"));
  flaeche->installEventFilter(this);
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
// Only the pointers kept at the start are used here: the memo's viewport
// also sends events while the memo is being destroyed.
bool tMemoBloecke::eventFilter(QObject* objekt, QEvent* ereignis) {
  const bool breiteGeaendert = ereignis->type() == QEvent::Resize && objekt == flaeche &&
                               static_cast<QResizeEvent*>(ereignis)->size().width() != breite;
  const bool schriftGeaendert = ereignis->type() == QEvent::FontChange && objekt == memo;
  if ((breiteGeaendert || schriftGeaendert) && !wiederherstellenGeplant && leiste) {
    if (breiteGeaendert) breite = static_cast<QResizeEvent*>(ereignis)->size().width();
    obenZeile = leiste->value();  // the line at the top, counted right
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
  if (leiste) leiste->setValue(obenZeile);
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
