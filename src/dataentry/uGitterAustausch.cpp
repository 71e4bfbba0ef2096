#include "uGitterAustausch.h"

#include "uAnwendung.h"
#include "uHintergrund.h"
#include "uImportVorschau.h"
#include "uMatrixToolsGUI.h"
#include "uStringGitter.h"
#include "uZahlFormat.h"
#include "uZellAuszug.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringDecoder>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>

namespace nodalis {

namespace {

QString zeilenWort(int anzahl) {
  return anzahl == 1 ? QStringLiteral("1 Zeile") : QStringLiteral("%1 Zeilen").arg(anzahl);
}

QString dateiName(const QString& pfad) { return QFileInfo(pfad).fileName(); }

// A file with nothing but a heading line that names the axes ("x;y", as a
// saved empty table has it): the reader takes such a lone line for data.
bool nurUeberschrift(const tBlock& block) {
  if (block.zeilen != 1) return false;
  bool achse = false;
  for (int spalte = 0; spalte < block.spalten; ++spalte) {
    const std::string& zelle = block.zelle(spalte, 0);
    if (zelle.empty()) continue;
    if (!(block.zellArt(spalte, 0) & tBlock::unlesbar) || achsenName(zelle) == 0) return false;
    achse = true;
  }
  return achse;
}

std::string_view ansicht(const QByteArray& text) {
  return std::string_view(text.constData(), static_cast<std::size_t>(text.size()));
}

// The cells a block writes, in the order of the range they go to: for
// ersetzen every data cell of a grid of zeilen × spalten (those the block
// does not fill empty), else the block's columns of zuordnung from row zeile
// on. The block's texts are moved.
void zellenOrdnen(tBlock& block, const tZuordnung& zuordnung, int zeile, int zeilen, int spalten, bool ersetzen,
                  tZellBereich& bereich, std::vector<std::string>& zellen) {
  const int ziel = zuordnung.zielSpalte;
  const int breite = static_cast<int>(zuordnung.quellen.size());
  bereich = ersetzen ? tZellBereich::rechteck(1, 1, spalten - 1, std::max(zeilen, zeile + block.zeilen) - 1)
                     : tZellBereich::rechteck(ziel, zeile, ziel + breite - 1, zeile + block.zeilen - 1);
  zellen.assign(bereich.anzahlZellen(), std::string());
  const std::size_t bereichBreite = static_cast<std::size_t>(bereich.bisSpalte - bereich.vonSpalte + 1);
  const std::size_t schritt = static_cast<std::size_t>(block.spalten);
  for (int r = 0; r < block.zeilen; ++r) {
    const std::size_t zeilenAnfang = static_cast<std::size_t>(zeile + r - bereich.ersteZeile()) * bereichBreite +
                                     static_cast<std::size_t>(ziel - bereich.vonSpalte);
    for (int k = 0; k < breite; ++k) {
      const int quelle = zuordnung.quellen[static_cast<std::size_t>(k)];
      if (quelle < 0 || quelle >= block.spalten) continue;
      zellen[zeilenAnfang + static_cast<std::size_t>(k)] =
          std::move(block.zellen[static_cast<std::size_t>(r) * schritt + static_cast<std::size_t>(quelle)]);
    }
  }
}

}  // namespace

// The grid's texts a prepared block replaced go into the step of the
// history in a thread: packing two million of them took 50 ms.
struct tGitterAustausch::tTausch {
  QString name;
  tZellBereich bereich;
  std::vector<std::string> texte;  // the grid's texts before, until packed
  tGepackteTexte vorher;
  int alteZeilen = 0;
  bool ersetzen = false;
  std::function<void()> fertig;
  std::atomic<bool> halt{false};
  std::atomic<bool> gepackt{false};
  bool freigegeben = false;  // texte freed; read after the join
  std::thread faden;

  void packen() {
    for (int ms = 0; ms < packenVerzoegerungMs && !halt.load(); ++ms)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    vorher.aufnehmen(texte);
    if (!halt.load()) {
      std::vector<std::string>().swap(texte);
      freigegeben = true;
    }
    gepackt.store(true);
  }
  ~tTausch() {
    halt = true;
    if (faden.joinable()) faden.join();
  }
};

tGitterAustausch::tGitterAustausch(TStringGitter* gitter) : QObject(gitter), gitter(gitter) {
  setObjectName(QStringLiteral("gitterAustausch"));
  hintergrund = new tHintergrund(gitter->window(), QStringLiteral("Daten werden gelesen …"), this);
  aktionenEinrichten();
  tauschTakt = new QTimer(this);
  tauschTakt->setInterval(2);
  connect(tauschTakt, &QTimer::timeout, this, &tGitterAustausch::tauschPruefen);
  notizZeitgeber = new QTimer(this);
  notizZeitgeber->setSingleShot(true);
  connect(notizZeitgeber, &QTimer::timeout, this, &tGitterAustausch::notizVersuchen);
  gitter->viewport()->setAcceptDrops(true);
  gitter->viewport()->installEventFilter(this);
  flaeche = gitter->viewport();
  connect(gitter, &TStringGitter::verlaufGeaendert, this, &tGitterAustausch::aktionenAktualisieren);
  connect(gitter, &TStringGitter::blockEinfuegenVerlangt, this, [this](int spalte, int zeile) {
    einfuegen(QGuiApplication::clipboard()->text(), spalte, zeile);
  });
}

// The runner goes first, while this object is whole: its Nachlauf may
// still be packing. The grid is being destroyed, so nothing is taken back.
tGitterAustausch::~tGitterAustausch() {
  tausch.reset();
  delete hintergrund;
  hintergrund = nullptr;
}

bool tGitterAustausch::beschaeftigt() const { return hintergrund->laeuft(); }

void tGitterAustausch::abbrechen() { hintergrund->abbrechen(); }

// The grid's context menu is its list of actions, in this order; further
// commands are added to the grid with addAction.
void tGitterAustausch::aktionenEinrichten() {
  const auto aktion = [this](const char* name, const QString& text, QList<QKeySequence> tasten,
                             auto wirkung) {
    auto* a = new QAction(text, gitter);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(tasten);
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, this, wirkung);
    gitter->addAction(a);
    return a;
  };
  const auto mit = [](QList<QKeySequence> tasten, std::initializer_list<QKeySequence> weitere) {
    for (const QKeySequence& taste : weitere)
      if (!tasten.contains(taste)) tasten << taste;
    return tasten;
  };
  aktRueckgaengig = aktion("aktRueckgaengig", QStringLiteral("Rückgängig"), {QKeySequence::Undo},
                           [this] { rueckgaengig(); });
  aktWiederholen = aktion("aktWiederholen", QStringLiteral("Wiederholen"),
                          mit(QKeySequence::keyBindings(QKeySequence::Redo),
                              {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}),
                          [this] { wiederholen(); });
  auto* trenner = new QAction(gitter);
  trenner->setSeparator(true);
  gitter->addAction(trenner);
  aktion("aktKopieren", QStringLiteral("Kopieren"), {QKeySequence::Copy}, [this] { kopieren(); });
  aktion("aktEinfuegen", QStringLiteral("Einfügen"),
         mit(QKeySequence::keyBindings(QKeySequence::Paste), {QKeySequence(Qt::SHIFT | Qt::Key_Insert)}),
         [this] { einfuegenAusClipboard(); });
  aktion("aktEinfuegenMitVorschau", QStringLiteral("Einfügen mit Vorschau …"), {},
         [this] { einfuegenMitVorschau(); });
  gitter->setContextMenuPolicy(Qt::ActionsContextMenu);
  aktionenAktualisieren();
}

// "Rückgängig: <step>" and "Wiederholen: <step>" name the step they take.
void tGitterAustausch::aktionenAktualisieren() {
  const auto setzen = [](QAction* aktion, const QString& wort, const std::string& schritt) {
    aktion->setText(schritt.empty() ? wort : wort + QStringLiteral(": ") + QString::fromStdString(schritt));
    aktion->setEnabled(!schritt.empty());
  };
  setzen(aktRueckgaengig, QStringLiteral("Rückgängig"), gitter->verlauf().rueckgaengigName());
  setzen(aktWiederholen, QStringLiteral("Wiederholen"), gitter->verlauf().wiederholenName());
}

void tGitterAustausch::einfuegenAusClipboard() {
  gitter->editorUebernehmen();
  einfuegen(QGuiApplication::clipboard()->text(), gitter->aktuelleSpalte(), gitter->aktuelleZeile());
}

void tGitterAustausch::einfuegenMitVorschau() {
  gitter->editorUebernehmen();
  einfuegen(QGuiApplication::clipboard()->text(), gitter->aktuelleSpalte(), gitter->aktuelleZeile(),
            tVorschau::immer, QStringLiteral("Einfügen"));
}

// The target must be a data cell: row 0 and column 0 take no block.
bool tGitterAustausch::zielGueltig(int spalte, int zeile) const {
  return spalte >= 1 && zeile >= 1 && spalte < gitter->spaltenAnzahl() && zeile < gitter->zeilenAnzahl();
}

void tGitterAustausch::einfuegen(const QString& text, int spalte, int zeile) {
  einfuegen(text, spalte, zeile, tVorschau::wennNoetig, QStringLiteral("Einfügen"));
}

void tGitterAustausch::einfuegen(const QString& text, int spalte, int zeile, tVorschau vorschau,
                                 const QString& schrittName) {
  if (beschaeftigt() || !zielGueltig(spalte, zeile)) return;
  gitter->editorUebernehmen();
  auftrag = tAuftrag{vorschau, schrittName, {}, false, {}, zielBeschreiben(spalte, zeile)};
  // The text becomes UTF-8 where it is read, in the worker for large texts.
  auto lesen = [text, auftrag = auftrag](const tZeilenFortschritt& weiter) {
    tErgebnis ergebnis;
    ergebnis.text = text.toUtf8();
    ergebnis.abgebrochen = !blockLesen(ansicht(ergebnis.text), tLeseOptionen{}, ergebnis.block, weiter);
    vorbereiten(ergebnis, auftrag);
    return ergebnis;
  };
  starten(std::move(lesen), text.size(), spalte, zeile);
}

void tGitterAustausch::dateiEinfuegen(const QString& pfad, int spalte, int zeile) {
  dateiEinfuegen(pfad, spalte, zeile, tVorschau::wennNoetig,
                 QStringLiteral("Datei „%1“ einfügen").arg(dateiName(pfad)));
}

void tGitterAustausch::dateiEinfuegen(const QString& pfad, int spalte, int zeile, tVorschau vorschau,
                                      const QString& schrittName) {
  dateiLesenStarten(pfad, spalte, zeile, vorschau, schrittName, {});
}

void tGitterAustausch::dateiOeffnen(const QString& pfad, const QString& schrittName) {
  dateiLesenStarten(pfad, 1, 1, tVorschau::wennNoetig, schrittName, {}, true);
}

void tGitterAustausch::dateiLesenStarten(const QString& pfad, int spalte, int zeile, tVorschau vorschau,
                                         const QString& schrittName, const QString& zusatz, bool ersetzen) {
  if (beschaeftigt() || !zielGueltig(spalte, zeile)) return;
  gitter->editorUebernehmen();
  auftrag = tAuftrag{vorschau, schrittName, zusatz, false, {}, zielBeschreiben(spalte, zeile), ersetzen};
  const QFileInfo info(pfad);
  if (!info.isFile() || !info.isReadable()) {
    melden(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(dateiName(pfad)));
    emit fertig();
    return;
  }
  if (info.size() > maxDateiGroesse) {
    melden(QStringLiteral("Die Datei „%1“ ist größer als 200 MB und wird nicht gelesen.").arg(dateiName(pfad)));
    emit fertig();
    return;
  }
  auto lesen = [pfad, auftrag = auftrag](const tZeilenFortschritt& weiter) {
    tErgebnis ergebnis = dateiLesen(pfad, tLeseOptionen{}, weiter);
    vorbereiten(ergebnis, auftrag);
    return ergebnis;
  };
  starten(std::move(lesen), info.size(), spalte, zeile);
}

// Runs in the worker thread for large files. Text is UTF-8 (a byte order
// mark is dropped) or, where it is no valid UTF-8, Latin-1; a file with a
// null byte is no text.
tGitterAustausch::tErgebnis tGitterAustausch::dateiLesen(const QString& pfad, const tLeseOptionen& optionen,
                                                         const tZeilenFortschritt& weiter) {
  tErgebnis ergebnis;
  QFile datei(pfad);
  if (!datei.open(QIODevice::ReadOnly)) {
    ergebnis.fehler = QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(dateiName(pfad));
    return ergebnis;
  }
  QByteArray bytes = datei.readAll();
  if (datei.error() != QFileDevice::NoError) {
    ergebnis.fehler = QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(dateiName(pfad));
    return ergebnis;
  }
  if (bytes.contains('\0')) {
    ergebnis.fehler = QStringLiteral("Die Datei „%1“ ist keine Textdatei; es wurde nichts eingefügt.")
                          .arg(dateiName(pfad));
    return ergebnis;
  }
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  ergebnis.text = text.toUtf8();
  ergebnis.abgebrochen = !blockLesen(ansicht(ergebnis.text), optionen, ergebnis.block, weiter);
  return ergebnis;
}

// A large text, or a file in place of a large table, goes through the
// runner: read in its worker, put into the grid by its Nachlauf.
bool tGitterAustausch::imHintergrund(qsizetype umfang) const {
  return umfang >= nebenlaeufigAb ||
         (auftrag.ersetzen && tZellSpeicher::datenZellen(gitter->zeilenAnzahl(), gitter->spaltenAnzahl()) >=
                                  ersetzenNebenlaeufigAb);
}

void tGitterAustausch::starten(std::function<tErgebnis(const tZeilenFortschritt&)> lesen,
                               qsizetype umfang, int spalte, int zeile) {
  if (!imHintergrund(umfang)) {
    if (anwenden(lesen({}), spalte, zeile)) emit fertig();
    return;
  }
  auto ergebnis = std::make_shared<tErgebnis>();
  const std::uint64_t stand = gitter->aenderungsStand();
  tHintergrund::tNachlauf einsetzen;
  einsetzen.starten = [this, ergebnis, stand](std::function<void()> fertig) {
    if (direktEinsetzbar(*ergebnis, stand))
      tauschBeginnen(*ergebnis, std::move(fertig));
    else
      fertig();  // a message, the preview or nothing: after the job
  };
  einsetzen.anteil = [this] { return tausch && tausch->gepackt.load() ? 1.0 : 0.5; };
  einsetzen.abbrechen = [this] { tauschZuruecknehmen(); };
  einsetzen.arbeitsAnteil = 0.9;
  const bool gestartet = hintergrund->starten(
      [ergebnis, lesen = std::move(lesen)](const tZeilenFortschritt& weiter) { *ergebnis = lesen(weiter); },
      std::move(einsetzen),
      [this, ergebnis, spalte, zeile, stand](bool abgebrochen) {
        if (abgebrochen) ergebnis->abgebrochen = true;
        if (!abgebrochen && ergebnis->eingesetzt) {
          berichten(ergebnis->bericht);
          emit fertig();
        } else if (!abgebrochen && gitter->aenderungsStand() != stand) {
          melden(QString::fromUtf8(tabelleGeaendertText));
          emit fertig();
        } else if (anwenden(std::move(*ergebnis), spalte, zeile)) {
          emit fertig();
        }
      });
  if (!gestartet) emit fertig();  // another job runs: the paste is not done
}

// The worker made the cells for the grid as the job found it, and the grid
// is still so.
bool tGitterAustausch::direktEinsetzbar(const tErgebnis& ergebnis, std::uint64_t stand) const {
  return !ergebnis.abgebrochen && ergebnis.fehler.isEmpty() && ergebnis.vorbereitet &&
         gitter->aenderungsStand() == stand && gitter->zeilenAnzahl() == auftrag.ziel.zeilen &&
         gitter->spaltenAnzahl() == auftrag.ziel.spalten;
}

// The cells go in at once (an exchange of texts); the step follows when
// the thread has packed the grid's old texts.
void tGitterAustausch::tauschBeginnen(tErgebnis& ergebnis, std::function<void()> fertig) {
  tausch = std::make_unique<tTausch>();
  tTausch& t = *tausch;
  t.name = schrittText(auftrag.schrittName, ergebnis.block.zeilen);
  t.bereich = std::move(ergebnis.bereich);
  t.texte = std::move(ergebnis.zellen);
  t.ersetzen = auftrag.ersetzen;
  t.fertig = std::move(fertig);
  t.alteZeilen = zellenEinsetzen(t.bereich, t.texte, std::move(ergebnis.zeilenVorrat));
  ergebnis.eingesetzt = true;
  t.faden = std::thread([&t] { t.packen(); });
  tauschTakt->start();
}

void tGitterAustausch::tauschPruefen() {
  if (!tausch || !tausch->gepackt.load()) return;
  tauschTakt->stop();
  tausch->faden.join();
  std::unique_ptr<tTausch> t = std::move(tausch);
  gitter->schrittEintragen(t->name, std::move(t->bereich), std::move(t->vorher));
  if (t->ersetzen) emit tabelleErsetzt();
  const std::function<void()> fertig = std::move(t->fertig);
  t.reset();
  fertig();
}

// Esc while the step is packed: the grid's old texts and rows come back.
void tGitterAustausch::tauschZuruecknehmen() {
  if (!tausch) return;
  tauschTakt->stop();
  std::unique_ptr<tTausch> t = std::move(tausch);
  t->halt = true;
  t->faden.join();
  if (t->freigegeben)
    t->vorher.tauschen(gitter->speicher(), t->bereich);
  else
    zellenTauschen(gitter->speicher(), t->bereich, t->texte);
  if (gitter->zeilenAnzahl() > t->alteZeilen) gitter->setzeZeilenAnzahl(t->alteZeilen);
  gitter->zellenGeaendert();
}

tGitterAustausch::tZiel tGitterAustausch::zielBeschreiben(int spalte, int zeile) const {
  tZiel ziel{spalte, zeile, gitter->zeilenAnzahl(), gitter->spaltenAnzahl(), {}};
  for (int c = 0; c < ziel.spalten; ++c) ziel.namen.push_back(gitter->zelle(c, 0).trimmed().toStdString());
  return ziel;
}

// Runs where the block was read (in the worker for large texts): when the
// block goes into the grid without a preview, or as the preview confirmed,
// its columns, its summary and the empty cells of the rows it adds are made
// here.
void tGitterAustausch::vorbereiten(tErgebnis& ergebnis, const tAuftrag& auftrag) {
  tBlock& block = ergebnis.block;
  if (ergebnis.abgebrochen || !ergebnis.fehler.isEmpty() || block.zeilen == 0 || block.spalten == 0) return;
  if (auftrag.ersetzen && nurUeberschrift(block)) return;
  const tZiel& ziel = auftrag.ziel;
  tZuordnung zuordnung;
  if (auftrag.bestaetigt)
    zuordnung = xyZuordnung(auftrag.wahl.xSpalte, auftrag.wahl.ySpalte);
  else if (auftrag.vorschau == tVorschau::wennNoetig && block.spalten < 3)
    zuordnung = direktZuordnung(block, ziel.spalte, ziel.spalten);
  else
    return;  // the preview comes first
  zuordnung = zuschneiden(std::move(zuordnung), ziel.spalten);
  if (zuordnung.quellen.empty() || zuordnung.zielSpalte < 1 || ziel.zeile < 1 || ziel.zeile >= ziel.zeilen) return;
  ergebnis.bericht = einfuegeBericht(block, zuordnung, ziel.zeile, ziel.namen, auftrag.bestaetigt, auftrag.ersetzen);
  const int neueZeilen = ziel.zeile + block.zeilen;
  if (neueZeilen > ziel.zeilen) ergebnis.zeilenVorrat.resize(tZellSpeicher::datenZellen(neueZeilen, ziel.spalten));
  zellenOrdnen(block, zuordnung, ziel.zeile, ziel.zeilen, ziel.spalten, auftrag.ersetzen, ergebnis.bereich,
               ergebnis.zellen);
  // The rest of the block and the text are freed here, not on the event loop.
  std::vector<std::string>().swap(block.zellen);
  std::vector<std::uint8_t>().swap(block.art);
  ergebnis.text = QByteArray();
  ergebnis.vorbereitet = true;
}

// True when the paste has ended; false when it goes on (read again after
// the preview).
bool tGitterAustausch::anwenden(tErgebnis ergebnis, int spalte, int zeile) {
  if (ergebnis.abgebrochen) return true;
  if (!ergebnis.fehler.isEmpty()) {
    melden(ergebnis.fehler);
    return true;
  }
  tBlock& block = ergebnis.block;
  if (auftrag.ersetzen && nurUeberschrift(block)) {
    gitter->zellenLeeren(QStringLiteral("%1 (leere Tabelle)").arg(auftrag.schrittName),
                         tZellBereich::rechteck(1, 1, gitter->spaltenAnzahl() - 1, gitter->zeilenAnzahl() - 1));
    emit tabelleErsetzt();
    return true;
  }
  if (block.zeilen == 0 || block.spalten == 0) {
    melden(QStringLiteral("Keine Daten zum Einfügen: der Text enthält keine Zeile mit Werten."));
    return true;
  }
  // What was made ahead fits the grid as the reading found it; the block's
  // texts are in it.
  if (ergebnis.vorbereitet) {
    if (gitter->zeilenAnzahl() != auftrag.ziel.zeilen || gitter->spaltenAnzahl() != auftrag.ziel.spalten) {
      melden(QString::fromUtf8(tabelleGeaendertText));
      return true;
    }
    schreiben(std::move(ergebnis.bereich), std::move(ergebnis.zellen), schrittText(auftrag.schrittName, block.zeilen),
              std::move(ergebnis.zeilenVorrat), auftrag.ersetzen);
    berichten(ergebnis.bericht);
    return true;
  }
  if (auftrag.bestaetigt) {
    berichten(einsetzen(block, xyZuordnung(auftrag.wahl.xSpalte, auftrag.wahl.ySpalte), zeile, auftrag.schrittName,
                        true, auftrag.ersetzen));
    return true;
  }
  if (auftrag.vorschau == tVorschau::immer || block.spalten >= 3) return vorschauZeigen(ergebnis, spalte, zeile);
  berichten(einsetzen(block, direktZuordnung(block, spalte, gitter->spaltenAnzahl()), zeile, auftrag.schrittName,
                      false, auftrag.ersetzen));
  return true;
}

// The preview shows the block as it was read; OK pastes the columns chosen
// there, read again when the reading was changed; Cancel changes nothing.
// What OK pastes goes through the worker again (for a large block), which
// makes ready what the event loop then only moves.
bool tGitterAustausch::vorschauZeigen(tErgebnis& ergebnis, int spalte, int zeile) {
  tImportWahl wahl;  // read with nothing chosen: everything guessed
  xyRaten(ergebnis.block, spalte, wahl.xSpalte, wahl.ySpalte);
  if (!importVorschau(gitter->window(), ansicht(ergebnis.text), ergebnis.block, spalte, wahl)) return true;
  auftrag.bestaetigt = true;
  auftrag.wahl = wahl;
  const qsizetype umfang = ergebnis.text.size();
  std::function<tErgebnis(const tZeilenFortschritt&)> lesen;
  if (wahl.optionen == tLeseOptionen{}) {
    auto block = std::make_shared<tBlock>(std::move(ergebnis.block));
    lesen = [block, auftrag = auftrag](const tZeilenFortschritt&) {
      tErgebnis neu;
      neu.block = std::move(*block);
      vorbereiten(neu, auftrag);
      return neu;
    };
  } else {
    lesen = [text = std::move(ergebnis.text), auftrag = auftrag](const tZeilenFortschritt& weiter) {
      tErgebnis neu;
      neu.abgebrochen = !blockLesen(ansicht(text), auftrag.wahl.optionen, neu.block, weiter);
      vorbereiten(neu, auftrag);
      return neu;
    };
  }
  starten(std::move(lesen), umfang, spalte, zeile);
  return false;
}

QString tGitterAustausch::blockEinsetzen(tBlock& block, int spalte, int zeile) {
  tZuordnung zuordnung;
  zuordnung.zielSpalte = spalte;
  for (int quelle = 0; quelle < block.spalten; ++quelle) zuordnung.quellen.push_back(quelle);
  return QString::fromStdString(blockEinsetzen(block, zuordnung, zeile, QStringLiteral("Einfügen"), false).text);
}

tEinfuegeBericht tGitterAustausch::blockEinsetzen(tBlock& block, const tZuordnung& zuordnung, int zeile,
                                                  const QString& schrittName, bool bestaetigt) {
  return einsetzen(block, zuordnung, zeile, schrittName, bestaetigt, false);
}

tEinfuegeBericht tGitterAustausch::einsetzen(tBlock& block, const tZuordnung& zuordnung, int zeile,
                                             const QString& schrittName, bool bestaetigt, bool ersetzen) {
  tEinfuegeBericht bericht;
  if (block.zeilen == 0 || block.spalten == 0) {
    bericht.text = "Keine Daten zum Einfügen: der Text enthält keine Zeile mit Werten.";
    bericht.warnen = true;
    return bericht;
  }
  if (!zielGueltig(zuordnung.zielSpalte, zeile)) return bericht;
  const tZuordnung genutzt = zuschneiden(zuordnung, gitter->spaltenAnzahl());
  if (genutzt.quellen.empty()) return bericht;
  const tZiel ziel = zielBeschreiben(genutzt.zielSpalte, zeile);
  bericht = einfuegeBericht(block, genutzt, zeile, ziel.namen, bestaetigt, ersetzen);
  tZellBereich bereich;
  std::vector<std::string> zellen;
  zellenOrdnen(block, genutzt, zeile, ziel.zeilen, ziel.spalten, ersetzen, bereich, zellen);
  schreiben(std::move(bereich), std::move(zellen), schrittText(schrittName, block.zeilen), {}, ersetzen);
  return bericht;
}

QString tGitterAustausch::schrittText(const QString& schrittName, int zeilen) const {
  return QStringLiteral("%1 (%2)").arg(schrittName, zeilenWort(zeilen));
}

// Cells ordered by zellenOrdnen into the grid as one step: rows added as
// needed (into zeilenVorrat when it was made), the cells of bereich
// exchanged with zellen, whose old texts then make the step.
void tGitterAustausch::schreiben(tZellBereich bereich, std::vector<std::string> zellen, const QString& name,
                                 std::vector<std::string> zeilenVorrat, bool ersetzen) {
  zellenEinsetzen(bereich, zellen, std::move(zeilenVorrat));
  tGepackteTexte vorher;
  vorher.aufnehmen(zellen);
  gitter->schrittEintragen(name, std::move(bereich), std::move(vorher));
  if (ersetzen) emit tabelleErsetzt();
}

// The rows bereich needs, then its cells exchanged with zellen (which get
// the grid's old texts). Returns the grid's rows before.
int tGitterAustausch::zellenEinsetzen(const tZellBereich& bereich, std::vector<std::string>& zellen,
                                      std::vector<std::string> zeilenVorrat) {
  const int vorher = gitter->zeilenAnzahl();
  if (bereich.letzteZeile() >= vorher) {
    gitter->setzeZeilenAnzahl(bereich.letzteZeile() + 1, std::move(zeilenVorrat));
    zeilenNummern(*gitter, 0, 1);
  }
  zellenTauschen(gitter->speicher(), bereich, zellen);
  gitter->zellenGeaendert();
  return vorher;
}

bool tGitterAustausch::rueckgaengig() {
  if (beschaeftigt()) return false;
  return gitter->rueckgaengig();
}

bool tGitterAustausch::wiederholen() {
  if (beschaeftigt()) return false;
  return gitter->wiederholen();
}

// A paste that went well shows a passing note; one with something to see
// (unreadable cells, skipped headings, a guessed grouping, cells left out,
// several files) a message over the table's window.
void tGitterAustausch::berichten(const tEinfuegeBericht& bericht) {
  if (bericht.text.empty()) return;
  const QString text = QString::fromStdString(bericht.text);
  if (bericht.warnen || !auftrag.zusatz.isEmpty())
    melden(text);
  else
    notizZeigen(text);
}

void tGitterAustausch::melden(const QString& text) {
  meldung(auftrag.zusatz.isEmpty() ? text : text + QLatin1Char('\n') + auftrag.zusatz, gitter->window());
}

// The note goes by itself after notizDauerMs. A tooltip hides as soon as a
// window is activated, so after the preview it waits until the table's
// window is active again (at most a second).
void tGitterAustausch::notizZeigen(const QString& text) {
  notizText = text;
  emit notiz(text);
  notizVersuche = 0;
  notizZeitgeber->start(0);
}

void tGitterAustausch::notizVersuchen() {
  QWidget* fenster = gitter->window();
  const bool bereit = fenster->isActiveWindow() && !QApplication::activeModalWidget();
  if (!bereit && ++notizVersuche < 20) {
    notizZeitgeber->start(50);
    return;
  }
  if (bereit && notizVersuche > 0 && notizVersuche < 100) {
    notizVersuche = 100;  // active again: once more after the window's own focus events
    notizZeitgeber->start(100);
    return;
  }
  QWidget* ziel = gitter->viewport();
  const QRect zelle = gitter->visualRect(gitter->currentIndex());
  const QPoint ort = ziel->rect().contains(zelle.bottomLeft()) ? zelle.bottomLeft() : ziel->rect().center();
  QToolTip::showText(ziel->mapToGlobal(ort), notizText, ziel, QRect(), notizDauerMs);
}

namespace {

// Blocks of more cells are copied off the event loop: their text takes
// about 0.1 µs a cell and more.
constexpr long long kopierenNebenlaeufigAb = 200000;

// The cells of auszug as the clipboard's text, built in the worker, the two
// halves of the rows side by side on two threads and then decoded into one
// string; the clipboard changes only when the work was not cancelled.
std::function<void(const tZeilenFortschritt&)> kopierArbeit(std::shared_ptr<tZellAuszug> auszug,
                                                            std::shared_ptr<QString> ergebnis) {
  return [auszug = std::move(auszug), ergebnis = std::move(ergebnis)](const tZeilenFortschritt& weiter) mutable {
    const int zeilen = auszug->zeilen(), mitte = zeilen / 2;
    std::atomic<std::size_t> geschrieben{0};
    const tZeilenFortschritt beide = [&](std::size_t, std::size_t) {
      geschrieben += 16384;
      return weiter(std::min<std::size_t>(geschrieben.load(), static_cast<std::size_t>(zeilen)),
                    static_cast<std::size_t>(zeilen));
    };
    std::string zweite;
    bool zweiteGanz = false;
    std::thread zweiter(mitZahlFormat([&] { zweiteGanz = blockText(*auszug, mitte, zeilen, zweite, beide); }));
    std::string erste;
    const bool ersteGanz = blockText(*auszug, 0, mitte, erste, beide);
    zweiter.join();
    auszug.reset();  // freed here, not on the event loop
    if (!ersteGanz || !zweiteGanz) return;
    // UTF-8 never needs fewer units than UTF-16: room for both halves at once.
    QString text(static_cast<qsizetype>(erste.size() + zweite.size()), Qt::Uninitialized);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QChar* ende = utf8.appendToBuffer(text.data(), erste);
    ende = utf8.appendToBuffer(ende, zweite);
    text.truncate(ende - text.constData());
    *ergebnis = std::move(text);
  };
}

}  // namespace

// The bounding box of the selected ranges (the current cell when none is
// selected), taken from the ranges themselves: listing the indexes of a
// million selected rows took 70-80 ms.
void tGitterAustausch::kopieren() {
  if (beschaeftigt()) return;
  gitter->editorUebernehmen();
  int vonSpalte = gitter->aktuelleSpalte(), bisSpalte = vonSpalte;
  int vonZeile = gitter->aktuelleZeile(), bisZeile = vonZeile;
  const QItemSelection auswahl = gitter->selectionModel()->selection();
  bool gewaehlt = false;
  for (const QItemSelectionRange& bereich : auswahl) {
    if (bereich.isEmpty()) continue;
    if (!gewaehlt) {
      vonSpalte = vonZeile = std::numeric_limits<int>::max();
      bisSpalte = bisZeile = 0;
      gewaehlt = true;
    }
    vonSpalte = std::min(vonSpalte, bereich.left() + 1);
    bisSpalte = std::max(bisSpalte, bereich.right() + 1);
    vonZeile = std::min(vonZeile, bereich.top() + 1);
    bisZeile = std::max(bisZeile, bereich.bottom() + 1);
  }
  if (vonSpalte < 1 || vonZeile < 1) return;
  const long long zellen = static_cast<long long>(bisSpalte - vonSpalte + 1) * (bisZeile - vonZeile + 1);
  if (zellen < kopierenNebenlaeufigAb) {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(blockText(gitter->speicher(), vonSpalte, vonZeile, bisSpalte, bisZeile)));
    return;
  }
  auto auszug = std::make_shared<tZellAuszug>(gitter->speicher(), vonSpalte, vonZeile, bisSpalte, bisZeile);
  auto text = std::make_shared<QString>();
  hintergrund->starten(kopierArbeit(std::move(auszug), text), [text](bool abgebrochen) {
    if (!abgebrochen) QGuiApplication::clipboard()->setText(*text);
  });
}

bool tGitterAustausch::eventFilter(QObject* objekt, QEvent* ereignis) {
  // flaeche, not gitter->viewport(): the viewport also sends events while
  // the grid is being destroyed.
  if (objekt == flaeche) return ablegen(ereignis);
  return QObject::eventFilter(objekt, ereignis);
}

// Dropped text or files go to the top-left cell of an empty table, else to
// the current cell. Of several files the first is read, and the message
// says so.
bool tGitterAustausch::ablegen(QEvent* ereignis) {
  switch (ereignis->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* ziehen = static_cast<QDragMoveEvent*>(ereignis);
      const QMimeData* daten = ziehen->mimeData();
      if (beschaeftigt() || !(daten->hasUrls() || daten->hasText())) return false;
      ziehen->setDropAction(Qt::CopyAction);
      ziehen->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* ablage = static_cast<QDropEvent*>(ereignis);
      const QMimeData* daten = ablage->mimeData();
      if (beschaeftigt() || !(daten->hasUrls() || daten->hasText())) return false;
      ablage->setDropAction(Qt::CopyAction);
      ablage->accept();
      gitter->editorUebernehmen();
      const bool leer = gitter->speicher().datenLeer();
      const int spalte = leer ? 1 : gitter->aktuelleSpalte();
      const int zeile = leer ? 1 : gitter->aktuelleZeile();
      if (daten->hasUrls()) {
        const QList<QUrl> adressen = daten->urls();
        const QUrl adresse = adressen.value(0);
        if (!adresse.isLocalFile()) {
          auftrag = tAuftrag{};
          melden(QStringLiteral("Nur Dateien auf diesem Rechner können eingefügt werden."));
          emit fertig();
        } else {
          const QString pfad = adresse.toLocalFile();
          const QString zusatz =
              adressen.size() > 1
                  ? QStringLiteral("Es wurden %1 Dateien abgelegt; nur die erste, „%2“, wurde gelesen.")
                        .arg(adressen.size())
                        .arg(dateiName(pfad))
                  : QString();
          dateiLesenStarten(pfad, spalte, zeile, tVorschau::wennNoetig,
                            QStringLiteral("Ablegen von „%1“").arg(dateiName(pfad)), zusatz);
        }
      } else {
        einfuegen(daten->text(), spalte, zeile, tVorschau::wennNoetig, QStringLiteral("Ablegen"));
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace nodalis
