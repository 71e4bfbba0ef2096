#include "uGitterAustausch.h"

#include "uAnwendung.h"
#include "uHintergrund.h"
#include "uMatrixToolsGUI.h"
#include "uStringGitter.h"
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
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <thread>

namespace nodalis {

namespace {

QString zeilenWort(int anzahl) {
  return anzahl == 1 ? QStringLiteral("1 Zeile") : QStringLiteral("%1 Zeilen").arg(anzahl);
}

QString dateiName(const QString& pfad) { return QFileInfo(pfad).fileName(); }

}  // namespace

tGitterAustausch::tGitterAustausch(TStringGitter* gitter) : QObject(gitter), gitter(gitter) {
  setObjectName(QStringLiteral("gitterAustausch"));
  hintergrund = new tHintergrund(gitter->window(), QStringLiteral("Daten werden gelesen …"), this);
  aktionenEinrichten();
  gitter->viewport()->setAcceptDrops(true);
  gitter->viewport()->installEventFilter(this);
  flaeche = gitter->viewport();
}

tGitterAustausch::~tGitterAustausch() = default;

bool tGitterAustausch::beschaeftigt() const { return hintergrund->laeuft(); }

void tGitterAustausch::abbrechen() { hintergrund->abbrechen(); }

void tGitterAustausch::aktionenEinrichten() {
  const auto aktion = [this](const char* name, const QString& text, QList<QKeySequence> tasten,
                             auto wirkung) {
    auto* a = new QAction(text, gitter);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(tasten);
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, this, wirkung);
    gitter->addAction(a);
  };
  aktion("aktKopieren", QStringLiteral("Kopieren"), {QKeySequence::Copy}, [this] { kopieren(); });
  QList<QKeySequence> einfuegenTasten = QKeySequence::keyBindings(QKeySequence::Paste);
  const QKeySequence umschaltEinfg(Qt::SHIFT | Qt::Key_Insert);
  if (!einfuegenTasten.contains(umschaltEinfg)) einfuegenTasten << umschaltEinfg;
  aktion("aktEinfuegen", QStringLiteral("Einfügen"), einfuegenTasten,
         [this] { einfuegenAusClipboard(); });
  aktion("aktRueckgaengig", QStringLiteral("Rückgängig"), {QKeySequence::Undo},
         [this] { rueckgaengig(); });
  gitter->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void tGitterAustausch::einfuegenAusClipboard() {
  gitter->editorUebernehmen();
  einfuegen(QGuiApplication::clipboard()->text(), gitter->aktuelleSpalte(), gitter->aktuelleZeile());
}

// The target must be a data cell: row 0 and column 0 take no block.
bool tGitterAustausch::zielGueltig(int spalte, int zeile) const {
  return spalte >= 1 && zeile >= 1 && spalte < gitter->spaltenAnzahl() && zeile < gitter->zeilenAnzahl();
}

void tGitterAustausch::einfuegen(const QString& text, int spalte, int zeile) {
  if (beschaeftigt() || !zielGueltig(spalte, zeile)) return;
  gitter->editorUebernehmen();
  const int breite = gitter->spaltenAnzahl() - spalte;
  // The text becomes UTF-8 where it is read, in the worker for large texts.
  auto lesen = [text, breite](const tZeilenFortschritt& weiter) {
    tErgebnis ergebnis;
    const QByteArray utf8 = text.toUtf8();
    ergebnis.abgebrochen = !blockLesen(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), breite,
        ergebnis.block, weiter);
    return ergebnis;
  };
  starten(std::move(lesen), text.size(), spalte, zeile);
}

void tGitterAustausch::dateiEinfuegen(const QString& pfad, int spalte, int zeile) {
  if (beschaeftigt() || !zielGueltig(spalte, zeile)) return;
  gitter->editorUebernehmen();
  const QFileInfo info(pfad);
  if (!info.isFile() || !info.isReadable()) {
    meldung(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(dateiName(pfad)));
    emit fertig();
    return;
  }
  if (info.size() > maxDateiGroesse) {
    meldung(QStringLiteral("Die Datei „%1“ ist größer als 200 MB und wird nicht gelesen.")
                .arg(dateiName(pfad)));
    emit fertig();
    return;
  }
  const int breite = gitter->spaltenAnzahl() - spalte;
  auto lesen = [pfad, breite](const tZeilenFortschritt& weiter) { return dateiLesen(pfad, breite, weiter); };
  starten(std::move(lesen), info.size(), spalte, zeile);
}

// Runs in the worker thread for large files. Text is UTF-8 (a byte order
// mark is dropped) or, where it is no valid UTF-8, Latin-1; a file with a
// null byte is no text.
tGitterAustausch::tErgebnis tGitterAustausch::dateiLesen(const QString& pfad, int breite,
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
  bytes = text.toUtf8();
  ergebnis.abgebrochen =
      !blockLesen(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), breite,
                  ergebnis.block, weiter);
  return ergebnis;
}

void tGitterAustausch::starten(std::function<tErgebnis(const tZeilenFortschritt&)> lesen,
                               qsizetype umfang, int spalte, int zeile) {
  if (umfang < nebenlaeufigAb) {
    anwenden(lesen({}), spalte, zeile);
    emit fertig();
    return;
  }
  auto ergebnis = std::make_shared<tErgebnis>();
  hintergrund->starten(
      [ergebnis, lesen = std::move(lesen)](const tZeilenFortschritt& weiter) { *ergebnis = lesen(weiter); },
      [this, ergebnis, spalte, zeile](bool abgebrochen) {
        if (abgebrochen) ergebnis->abgebrochen = true;
        anwenden(std::move(*ergebnis), spalte, zeile);
        emit fertig();
      });
}

void tGitterAustausch::anwenden(tErgebnis ergebnis, int spalte, int zeile) {
  if (ergebnis.abgebrochen) return;
  if (!ergebnis.fehler.isEmpty()) {
    meldung(ergebnis.fehler);
    return;
  }
  meldung(blockEinsetzen(ergebnis.block, spalte, zeile));
}

QString tGitterAustausch::blockEinsetzen(tBlock& block, int spalte, int zeile) {
  if (block.zeilen == 0 || block.spalten == 0)
    return QStringLiteral("Keine Daten zum Einfügen: der Text enthält keine Zeile mit Werten.");
  if (!zielGueltig(spalte, zeile)) return {};
  // A block read for a wider target keeps only the columns the grid has.
  const int breite = std::min(block.spalten, gitter->spaltenAnzahl() - spalte);
  const std::size_t schritt = static_cast<std::size_t>(block.spalten);
  tZellSpeicher& speicher = gitter->speicher();
  tRueckgabe rueck{spalte, zeile, breite, block.zeilen, speicher.zeilen(), {}};
  const int vorhanden = std::clamp(speicher.zeilen() - zeile, 0, block.zeilen);
  rueck.alteZellen.reserve(static_cast<std::size_t>(vorhanden) * static_cast<std::size_t>(breite));
  for (int r = 0; r < vorhanden; ++r)
    for (int c = 0; c < breite; ++c) rueck.alteZellen.push_back(speicher.feld(spalte + c, zeile + r));

  if (zeile + block.zeilen > speicher.zeilen()) {
    gitter->setzeZeilenAnzahl(zeile + block.zeilen);
    zeilenNummern(*gitter, 0, 1);
  }
  for (int r = 0; r < block.zeilen; ++r)
    for (int c = 0; c < breite; ++c)
      speicher.feld(spalte + c, zeile + r) =
          std::move(block.zellen[static_cast<std::size_t>(r) * schritt + static_cast<std::size_t>(c)]);
  gitter->zellenGeaendert();
  if (rueckgaben.size() == maxRueckgaben) rueckgaben.erase(rueckgaben.begin());
  rueckgaben.push_back(std::move(rueck));

  QString text = zeilenWort(block.zeilen) + QStringLiteral(" eingefügt");
  if (block.kopfUebersprungen) text += QStringLiteral(" (erste Zeile als Überschrift übergangen)");
  text += QLatin1Char('.');
  if (block.unlesbareZeilen > 0)
    text += QStringLiteral("\n%1 mit nicht lesbaren Zellen, die erste ist Zeile %2.")
                .arg(zeilenWort(block.unlesbareZeilen))
                .arg(zeile + block.ersteUnlesbare);
  return text;
}

bool tGitterAustausch::rueckgaengig() {
  if (rueckgaben.empty() || beschaeftigt()) return false;
  gitter->editorUebernehmen();
  tRueckgabe rueck = std::move(rueckgaben.back());
  rueckgaben.pop_back();
  tZellSpeicher& speicher = gitter->speicher();
  std::size_t i = 0;
  for (int r = 0; r < rueck.zeilen && rueck.zeile + r < rueck.alteZeilenAnzahl; ++r)
    for (int c = 0; c < rueck.spalten; ++c)
      speicher.feld(rueck.spalte + c, rueck.zeile + r) = std::move(rueck.alteZellen[i++]);
  if (speicher.zeilen() > rueck.alteZeilenAnzahl) gitter->setzeZeilenAnzahl(rueck.alteZeilenAnzahl);
  gitter->zellenGeaendert();
  return true;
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
    std::thread zweiter([&] { zweiteGanz = blockText(*auszug, mitte, zeilen, zweite, beide); });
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
// the current cell.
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
        const QUrl adresse = daten->urls().value(0);
        if (!adresse.isLocalFile()) {
          meldung(QStringLiteral("Nur Dateien auf diesem Rechner können eingefügt werden."));
          emit fertig();
        } else {
          dateiEinfuegen(adresse.toLocalFile(), spalte, zeile);
        }
      } else {
        einfuegen(daten->text(), spalte, zeile);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace nodalis
