/*
 * Saves the memo's text to a file. A short text is converted and written at once; a long one goes
 * through a tHintergrund job whose Nachlauf is driven by a timer. Each tick of that timer either
 * turns another slice of blocks into a UTF-8 piece or, once the writer thread exists, checks
 * whether it has finished. All of this state lives in one tLauf, and destroying it raises halt and
 * joins the thread, which is how both Esc and teardown stop the writing.
 */
#include "uBerichtDatei.h"

#include "uDateiOrdner.h"
#include "uHintergrund.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace nodalis {

namespace {

// The characters QTextDocument::toPlainText turns into others.
void alsKlartext(QString& text) {
  for (QChar& zeichen : text) {
    switch (zeichen.unicode()) {
      case 0xfdd0:  // beginning and end of a frame
      case 0xfdd1:
      case QChar::ParagraphSeparator:
      case QChar::LineSeparator:
        zeichen = QLatin1Char('\n');
        break;
      case QChar::Nbsp:
        zeichen = QLatin1Char(' ');
        break;
      default:
        break;
    }
  }
}

}  // namespace

struct tBerichtDatei::tLauf {
  QString pfad;
  QTextBlock block;  // the next block to take
  int genommen = 0;
  int bloecke = 0;
  std::vector<QByteArray> teile;  // UTF-8, one per slice
  std::function<void()> fertig;   // the Nachlauf's
  std::shared_ptr<QString> ergebnis;  // the reason of a failure, for danach
  QString fehler;
  std::atomic<bool> halt{false};
  std::atomic<bool> geschrieben{false};
  std::thread faden;

  // Runs on the GUI thread: halt asks the write to stop, and the join keeps the thread from
  // touching this object after it is gone.
  ~tLauf() {
    halt = true;
    if (faden.joinable()) faden.join();
  }
};

tBerichtDatei::tBerichtDatei(QPlainTextEdit* memo, QObject* eltern) : QObject(eltern), memo(memo) {
  hintergrund = new tHintergrund(memo->window(), QStringLiteral("Bericht wird gespeichert …"), this);
  takt = new QTimer(this);
  takt->setInterval(0);
  connect(takt, &QTimer::timeout, this, [this] {
    // The same timer serves two phases: without a thread it feeds slices, and after scheibe has
    // started the thread it only checks for the thread's end.
    if (lauf && lauf->faden.joinable())
      schreibenPruefen();
    else
      scheibe();
  });
}

// The runner goes first, while this object is whole.
tBerichtDatei::~tBerichtDatei() {
  lauf.reset();
  delete hintergrund;
  hintergrund = nullptr;
}

bool tBerichtDatei::laeuft() const { return hintergrund->laeuft(); }

bool tBerichtDatei::speichern(const QString& pfad, std::function<void(const QString&)> fertig) {
  if (tHintergrund::irgendeinerLaeuft()) return false;
  // Fewer than 1 048 576 characters are written synchronously, and fertig is called before
  // speichern returns.
  if (memo->document()->characterCount() < nebenlaeufigAb) {
    fertig(dateiSchreiben(pfad, memo->toPlainText().toUtf8()));
    return true;
  }
  auto ergebnis = std::make_shared<QString>();
  tHintergrund::tNachlauf schreiben;
  schreiben.starten = [this, pfad, ergebnis](std::function<void()> fertigN) {
    lauf = std::make_unique<tLauf>();
    lauf->pfad = pfad;
    lauf->block = memo->document()->begin();
    lauf->bloecke = memo->document()->blockCount();
    lauf->fertig = std::move(fertigN);
    lauf->ergebnis = ergebnis;
    takt->start();
  };
  schreiben.anteil = [this] {
    if (!lauf) return 0.0;
    if (lauf->faden.joinable()) return 0.9;
    // Taking blocks fills 0.9 of the bar, and writing holds it at 0.9: 500 of 1000 blocks shows
    // 0.45.
    return 0.9 * lauf->genommen / std::max(lauf->bloecke, 1);
  };
  schreiben.abbrechen = [this] { zuruecknehmen(); };
  schreiben.arbeitsAnteil = 0;  // all of it is the Nachlauf's
  return hintergrund->starten([](const tZeilenFortschritt&) {}, std::move(schreiben),
                              [ergebnis, fertig = std::move(fertig)](bool abgebrochen) {
                                if (!abgebrochen) fertig(*ergebnis);
                              });
}

// Blocks for scheibeMs, joined as toPlainText joins them, into one UTF-8
// piece; after the last block the thread writes the pieces.
void tBerichtDatei::scheibe() {
  if (!lauf) return;
  QElapsedTimer uhr;
  uhr.start();
  QString text;
  do {
    // A separator goes before every block but the first, as toPlainText joins them; alsKlartext
    // turns it into a line feed. A slice takes at least one block even with scheibeMs at 0.
    if (lauf->genommen > 0) text += QChar::ParagraphSeparator;
    text += lauf->block.text();
    lauf->block = lauf->block.next();
    ++lauf->genommen;
  } while (lauf->block.isValid() && uhr.elapsed() < scheibeMs);
  alsKlartext(text);
  lauf->teile.push_back(text.toUtf8());
  // Blocks remain, so the next timer tick goes on from lauf->block.
  if (lauf->block.isValid()) return;
  tLauf& l = *lauf;
  // The thread holds a reference to tLauf; the join in its destructor keeps that reference valid
  // for as long as the thread runs.
  l.faden = std::thread([&l] {
    l.fehler = dateiSchreiben(l.pfad, l.teile, l.halt);
    // Swapping with an empty vector releases the pieces' memory in the thread, before geschrieben
    // is set.
    std::vector<QByteArray>().swap(l.teile);
    l.geschrieben.store(true);
  });
  // While the thread writes, the timer checks every 2 ms instead of on every turn.
  takt->setInterval(2);
}

void tBerichtDatei::schreibenPruefen() {
  // geschrieben is stored after fehler is set, so once it reads true the error text is complete.
  if (!lauf || !lauf->geschrieben.load()) return;
  takt->stop();
  takt->setInterval(0);
  lauf->faden.join();
  *lauf->ergebnis = lauf->fehler;
  // fertig is moved out first because it is stored in tLauf, which the reset destroys.
  const std::function<void()> fertig = std::move(lauf->fertig);
  lauf.reset();
  fertig();
}

// Esc: the thread stops and the temporary file goes.
void tBerichtDatei::zuruecknehmen() {
  // Resetting lauf raises halt and joins the thread; the interval goes back to 0 for the next
  // save.
  takt->stop();
  takt->setInterval(0);
  lauf.reset();
}

}  // namespace nodalis
