#include "uMemoSchreiber.h"

#include "uMemoBloecke.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <utility>

namespace nodalis {

namespace {

// Time a turn may take.
constexpr qint64 zielMs = 20;

// What appendPlainText does to the document for the first piece: a new
// block after a non-empty document, in the formats of the memo's cursor;
// every further piece begins a block of its own. The blocks get their line
// counts.
void stueckEinfuegen(QPlainTextEdit* memo, std::u16string_view text, const std::uint32_t* zeilen,
                     std::size_t bloecke, bool erstes) {
  QTextDocument* dokument = memo->document();
  const QTextCursor memoZeiger = memo->textCursor();
  QTextCursor zeiger(dokument);
  zeiger.beginEditBlock();
  zeiger.movePosition(QTextCursor::End);
  if (!erstes || !dokument->isEmpty())
    zeiger.insertBlock(memoZeiger.blockFormat(), memoZeiger.charFormat());
  else
    zeiger.setCharFormat(memoZeiger.charFormat());
  const int ersterBlock = zeiger.blockNumber();
  // The document copies the characters; no string of its own is made here.
  zeiger.insertText(QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                         static_cast<qsizetype>(text.size())));
  zeiger.endEditBlock();
  if (std::none_of(zeilen, zeilen + bloecke, [](std::uint32_t z) { return z > 1; })) return;
  QTextBlock block = dokument->findBlockByNumber(ersterBlock);
  for (std::size_t i = 0; i < bloecke && block.isValid(); ++i, block = block.next())
    tMemoBloecke::zeilenSetzen(block, static_cast<int>(zeilen[i]));
}

// The front of stueck up to the first block that ends at or after hoechstens
// characters (at least one block); the rest stays in stueck.
tMemoStueck vorderteil(tMemoStueck& stueck, std::size_t hoechstens) {
  if (stueck.text.size() <= hoechstens) return std::exchange(stueck, tMemoStueck{});
  const std::size_t schnitt = stueck.text.find(blockTrenner, hoechstens);
  if (schnitt == std::u16string::npos) return std::exchange(stueck, tMemoStueck{});
  tMemoStueck vorne;
  vorne.text = stueck.text.substr(0, schnitt);
  const auto bloecke =
      static_cast<std::size_t>(std::count(vorne.text.begin(), vorne.text.end(), blockTrenner)) + 1;
  vorne.zeilen.assign(stueck.zeilen.begin(), stueck.zeilen.begin() + static_cast<long>(bloecke));
  stueck.text.erase(0, schnitt + 1);
  stueck.zeilen.erase(stueck.zeilen.begin(), stueck.zeilen.begin() + static_cast<long>(bloecke));
  return vorne;
}

}  // namespace

tMemoSchreiber::tMemoSchreiber(QPlainTextEdit* memo) : QObject(memo), memo(memo) {
  takt.setInterval(0);
  connect(&takt, &QTimer::timeout, this, [this] { naechstesStueck(); });
  tMemoBloecke::fuer(memo);
}

void tMemoSchreiber::anhaengen(QPlainTextEdit* memo, tMemoText text) {
  tMemoBloecke* bloecke = tMemoBloecke::fuer(memo);
  bloecke->schreiberAktiv(true);
  bool erstes = true;
  for (tMemoStueck& stueck : text.stuecke) {
    stueckEinfuegen(memo, stueck.text, stueck.zeilen.data(), stueck.zeilen.size(), erstes);
    erstes = false;
    stueck = tMemoStueck{};
  }
  bloecke->schreiberAktiv(false);
}

// While the pieces go in, the document layout stays silent: the memo would
// otherwise lay out its bottom lines and set its scroll bars after every
// piece. The lines that will be seen are laid out at the end, a few per
// turn of the loop.
void tMemoSchreiber::starten(tMemoText text, std::function<void()> fertig) {
  rest = std::move(text);
  naechstes = 0;
  zeichenGesamt = rest.zeichen();
  zeichenGeschrieben = 0;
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
  tMemoBloecke::fuer(memo)->schreiberAktiv(true);
  takt.start();
}

double tMemoSchreiber::anteil() const {
  return zeichenGesamt == 0 ? 1.0 : static_cast<double>(zeichenGeschrieben) / static_cast<double>(zeichenGesamt);
}

void tMemoSchreiber::naechstesStueck() {
  if (!aktiv) return;
  if (allesDrin) {
    zeilenLayouten();
    return;
  }
  QElapsedTimer uhr;
  uhr.start();
  auto budget = static_cast<std::size_t>(std::max<qsizetype>(groesstesStueck, 1));
  while (naechstes < rest.stuecke.size()) {
    tMemoStueck& stueck = rest.stuecke[naechstes];
    tMemoStueck vorne = vorderteil(stueck, budget);
    stueckEinfuegen(memo, vorne.text, vorne.zeilen.data(), vorne.zeilen.size(), erstesStueck);
    erstesStueck = false;
    zeichenGeschrieben += vorne.text.size();
    budget -= std::min(budget, vorne.text.size());
    freigegeben += vorne.text.capacity() * sizeof(char16_t);
    if (stueck.zeilen.empty()) {
      stueck = tMemoStueck{};
      ++naechstes;
    }
    // A scroll bar that appears narrows the memo, which then drops the
    // layout of all lines: it had better appear while the memo holds few.
    if (!memo->verticalScrollBar()->isVisible()) {
      layoutFreigeben();
      memo->document()->documentLayout()->blockSignals(true);
    }
    vorne = tMemoStueck{};  // its characters are in the document now
    speicherZurueckgeben();
    if (budget == 0 || uhr.elapsed() >= zielMs) break;
  }
  if (naechstes < rest.stuecke.size()) return;
  allesDrin = true;
  sichtbareZeilen = memo->document()->lastBlock();
  sichtbareHoehe = 0;
}

// Lays out the last blocks, as many as fill the memo, from the bottom up,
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
  rest = tMemoText{};
  speicherZurueckgeben(true);
  tMemoBloecke* bloecke = tMemoBloecke::fuer(memo);
  bloecke->schreiberAktiv(false);
  layoutFreigeben();
  bloecke->ausstehendeZaehlung();
  if (warUnten) memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
  memo->setUpdatesEnabled(true);
  // The callback goes with its call, and with it what it holds (the result).
  const std::function<void()> aufruf = std::exchange(beimEnde, nullptr);
  if (aufruf) aufruf();
}

// The pieces were made in the worker's own heap, which keeps freed memory
// for itself: without this, the pieces would stay resident beside the
// document that holds their characters now (400 MB at a million points).
void tMemoSchreiber::speicherZurueckgeben(bool immer) {
  if (freigegeben == 0 || (!immer && freigegeben < (std::size_t(32) << 20))) return;
  freigegeben = 0;
#ifdef __GLIBC__
  malloc_trim(0);
#endif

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
  rest = tMemoText{};
  erstesStueck = true;
  layoutFreigeben();
  tMemoBloecke::fuer(memo)->ausstehendeZaehlung();
  memo->setUpdatesEnabled(true);
  if (geschrieben) {
    QTextCursor zeiger(memo->document());
    zeiger.setPosition(endeVorher);
    zeiger.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    zeiger.removeSelectedText();
  }
  tMemoBloecke::fuer(memo)->schreiberAktiv(false);
}

}  // namespace nodalis
