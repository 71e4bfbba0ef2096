/*
 * A spreadsheet-like grid of text cells built on QTableView. The cells live in the tZellSpeicher
 * of tGitterModell. Cell (c, r) maps to model index (r - 1, c - 1); row 0 and column 0 are shown
 * by the two tFesteKoepfe headers, and the corner button shows cell (0, 0). All of these, and
 * every data cell drawn by tGitterDelegat, are painted by zelleMalen. Writes gather the changed
 * cells into one rectangle, and a zero-interval timer reports that rectangle on the next pass of
 * the event loop. Typed input, clearing, undo and redo go through zellVerlauf and emit
 * verlaufGeaendert.
 */
#include "uStringGitter.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace nodalis {

// The data cells (c, r), c, r >= 1, at model index (r - 1, c - 1); the
// headers give row 0 and column 0.
class tGitterModell : public QAbstractTableModel {
 public:
  // The grid is the model's QObject parent, so the model is destroyed with it.
  explicit tGitterModell(TStringGitter* gitter) : QAbstractTableModel(gitter), gitter(gitter) {}

  TStringGitter* gitter;
  tZellSpeicher speicher;

  int rowCount(const QModelIndex& eltern = {}) const override {
    // The store's row 0 is the header, so a store of 11 rows gives 10 model rows. The model is
    // flat: a valid parent has no children.
    return eltern.isValid() ? 0 : speicher.zeilen() - 1;
  }
  int columnCount(const QModelIndex& eltern = {}) const override {
    return eltern.isValid() ? 0 : speicher.spalten() - 1;
  }

  QVariant data(const QModelIndex& index, int rolle) const override {
    // Other roles get an empty QVariant and fall back to the style's defaults.
    if (!index.isValid() || (rolle != Qt::DisplayRole && rolle != Qt::EditRole)) return {};
    return QString::fromStdString(speicher.feld(index.column() + 1, index.row() + 1));
  }

  // A typed cell: one step of the history when its text changes.
  bool setData(const QModelIndex& index, const QVariant& wert, int rolle) override {
    if (!index.isValid() || rolle != Qt::EditRole) return false;
    std::string text = wert.toString().toStdString();
    const int spalte = index.column() + 1, zeile = index.row() + 1;
    // A commit that does not change the text records no step, so opening and closing an editor
    // leaves the history as it was.
    if (speicher.feld(spalte, zeile) == text) return true;
    // The step is recorded while the cell still holds its old text, which is what undo restores.
    gitter->eingabeAufnehmen(spalte, zeile);
    speicher.feld(spalte, zeile) = std::move(text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    // Besides the signal for this cell, the whole grid is flagged and the store's change count is
    // advanced.
    gitter->zellenGeaendert();
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
  }

  QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override {
    if (rolle != Qt::DisplayRole) return {};
    return QString::fromStdString(richtung == Qt::Horizontal ? speicher.zelle(abschnitt + 1, 0)
                                                             : speicher.zelle(0, abschnitt + 1));
  }

  void zeilenSetzen(int anzahl, std::vector<std::string> vorrat) {
    // At least one row is kept, so the header row 0 always exists.
    anzahl = std::max(anzahl, 1);
    const int alt = speicher.zeilen();
    if (anzahl > alt) {
      // Model rows alt - 1 to anzahl - 2 are the new ones. Example: alt = 5 (model rows 0–3) and
      // anzahl = 8 give rows 4–6. vorrat is passed on only when rows are added.
      beginInsertRows({}, alt - 1, anzahl - 2);
      speicher.setzeZeilen(anzahl, std::move(vorrat));
      endInsertRows();
    } else if (anzahl < alt) {
      // Example: alt = 5 and anzahl = 3 remove model rows 2–3. The store is changed between begin
      // and end, as Qt requires.
      beginRemoveRows({}, anzahl - 1, alt - 2);
      speicher.setzeZeilen(anzahl);
      endRemoveRows();
    }
  }

  void spaltenSetzen(int anzahl) {
    anzahl = std::max(anzahl, 1);
    const int alt = speicher.spalten();
    if (anzahl > alt) {
      beginInsertColumns({}, alt - 1, anzahl - 2);
      speicher.setzeSpalten(anzahl);
      endInsertColumns();
    } else if (anzahl < alt) {
      beginRemoveColumns({}, anzahl - 1, alt - 2);
      speicher.setzeSpalten(anzahl);
      endRemoveColumns();
    }
  }

  void melden(int vonZeile, int bisZeile, int vonSpalte, int bisSpalte, bool kopf) {
    // An empty rectangle (-1 after a reset, or reversed after clamping) sends no dataChanged. The
    // header may still be reported.
    if (vonZeile >= 0 && bisZeile < rowCount() && vonSpalte >= 0 && bisSpalte < columnCount() &&
        vonZeile <= bisZeile && vonSpalte <= bisSpalte)
      emit dataChanged(index(vonZeile, vonSpalte), index(bisZeile, bisSpalte),
                       {Qt::DisplayRole, Qt::EditRole});
    if (kopf) {
      if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
      if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
  }
};

class tGitterDelegatZugang {
 public:
  // The delegate reaches the grid's offenerEditor and editorBlockEinfuegen only through these two
  // pass-through calls.
  static void editorMerken(TStringGitter& gitter, QWidget* editor) { gitter.offenerEditor = editor; }
  static bool blockEinfuegen(TStringGitter& gitter, QWidget* editor) { return gitter.editorBlockEinfuegen(editor); }
};

namespace {

// Width of the zone at a fixed header's outer edge in which a drag resizes it.
constexpr int randZone = 4;

bool istEnter(const QKeyEvent* taste) {
  // Return and keypad Enter count, with or without Shift.
  return (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
         !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool istEinfuegen(QKeyEvent* taste) {
  return taste->matches(QKeySequence::Paste) ||
         (taste->key() == Qt::Key_Insert && taste->modifiers() == Qt::ShiftModifier);
}

// Row 0 (horizontal) or column 0 (vertical), painted by the grid itself.
class tFesteKoepfe : public QHeaderView {
 public:
  tFesteKoepfe(Qt::Orientation richtung, TStringGitter* gitter)
      : QHeaderView(richtung, gitter), gitter(gitter) {
    // Header clicks select no rows or columns. Sizes stay interactive so sections can still be
    // dragged, down to 1 pixel.
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(1);
  }

 protected:
  void paintSection(QPainter* maler, const QRect& rechteck, int index) const override {
    const bool waagrecht = orientation() == Qt::Horizontal;
    maler->save();
    // The fixed state paints the section in festFarbe. Section index + 1 is the cell's column
    // (horizontal) or row (vertical).
    gitter->zelleMalen(*maler, waagrecht ? index + 1 : 0, waagrecht ? 0 : index + 1, rechteck,
                       {true, false, false});
    maler->restore();
  }

  // Beyond the last cell the grid shows its cell colour.
  void paintEvent(QPaintEvent* ereignis) override {
    QHeaderView::paintEvent(ereignis);
    // length() - offset() is where the last section ends inside the viewport. Everything after it
    // is filled with zellFarbe.
    const int ende = length() - offset();
    const QRect rest = orientation() == Qt::Horizontal
                           ? QRect(ende, 0, viewport()->width() - ende, viewport()->height())
                           : QRect(0, ende, viewport()->width(), viewport()->height() - ende);
    if (rest.isEmpty()) return;
    QPainter maler(viewport());
    maler.fillRect(rest, gitter->zellFarbe);
  }

 private:
  TStringGitter* gitter;
};

// Data cells: painted by the grid; Enter in the editor commits and moves on.
class tGitterDelegat : public QStyledItemDelegate {
 public:
  explicit tGitterDelegat(TStringGitter* gitter) : QStyledItemDelegate(gitter), gitter(gitter) {}

  void paint(QPainter* maler, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The current cell is never drawn as selected. Its focus rectangle is drawn only while the
    // grid has focus.
    const bool aktuell = index == gitter->currentIndex();
    const TStringGitter::tZellZustand zustand{
        false, (option.state & QStyle::State_Selected) && !aktuell,
        aktuell && gitter->hasFocus()};
    maler->save();
    gitter->zelleMalen(*maler, index.column() + 1, index.row() + 1, option.rect, zustand);
    maler->restore();
  }

  QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(eltern, option, index);
    editor->setFont(gitter->zellSchrift);
    // Recording the editor lets editorUebernehmen commit it before undo or redo.
    tGitterDelegatZugang::editorMerken(*gitter, editor);
    if (auto* zeile = qobject_cast<QLineEdit*>(editor)) zeile->setFrame(false);
    return editor;
  }

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex&) const override {
    const int l = gitter->linienBreite();
    // zelleMalen draws the grid line in the right and bottom strips of width linienBreite(), so
    // the editor is kept off them.
    editor->setGeometry(option.rect.adjusted(0, 0, -l, -l));
  }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    auto* editor = qobject_cast<QWidget*>(objekt);
    if (editor && ereignis->type() == QEvent::KeyPress) {
      auto* taste = static_cast<QKeyEvent*>(ereignis);
      if (istEnter(taste)) {
        emit commitData(editor);
        // NoHint keeps the view from moving the cursor itself, because enterWeiter picks the next
        // cell.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        gitter->enterWeiter();
        return true;
      }
      // If the clipboard holds a single cell, this returns false and the editor pastes the text
      // normally.
      if (istEinfuegen(taste) && tGitterDelegatZugang::blockEinfuegen(*gitter, editor)) return true;
    }
    return QStyledItemDelegate::eventFilter(objekt, ereignis);
  }

 private:
  TStringGitter* gitter;
};

}  // namespace

TStringGitter::TStringGitter(QWidget* eltern) : QTableView(eltern) {
  modell = new tGitterModell(this);
  setModel(modell);
  // A single-shot timer with interval 0 fires on the next pass of the event loop. It is how many
  // writes are merged into one report.
  meldeZeitgeber = new QTimer(this);
  meldeZeitgeber->setSingleShot(true);
  meldeZeitgeber->setInterval(0);
  connect(meldeZeitgeber, &QTimer::timeout, this, [this] { aenderungenMelden(); });
  setHorizontalHeader(new tFesteKoepfe(Qt::Horizontal, this));
  setVerticalHeader(new tFesteKoepfe(Qt::Vertical, this));
  setItemDelegate(new tGitterDelegat(this));
  setShowGrid(false);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  // The corner button is the view's only QAbstractButton child. The filter lets the grid paint it
  // as cell (0, 0).
  ecke = findChild<QAbstractButton*>();
  if (ecke) ecke->installEventFilter(this);
  for (QHeaderView* kopf : {horizontalHeader(), verticalHeader()}) {
    kopf->viewport()->installEventFilter(this);
    // Mouse tracking passes moves without a pressed button to randZiehen, which changes the cursor
    // over the resize zone.
    kopf->viewport()->setMouseTracking(true);
  }
  kopfGroessenSetzen();
}

TStringGitter::~TStringGitter() = default;

QString TStringGitter::zelle(int spalte, int zeile) const {
  return QString::fromStdString(modell->speicher.zelle(spalte, zeile));
}

void TStringGitter::setzeZelle(int spalte, int zeile, const QString& text) {
  // Writes outside the grid are dropped silently. No history step is recorded here.
  if (spalte < 0 || zeile < 0 || spalte >= spaltenAnzahl() || zeile >= zeilenAnzahl()) return;
  modell->speicher.setzeZelle(spalte, zeile, text.toStdString());
  geaendert(spalte, zeile);
}

void TStringGitter::nummerieren(int abZeile) {
  modell->speicher.nummerieren(abZeile);
  // Only column 0 changes here, so only the header is flagged.
  kopfGeaendert = true;
  meldeZeitgeber->start();
}

const tZellSpeicher& TStringGitter::speicher() const { return modell->speicher; }

tZellSpeicher& TStringGitter::speicher() { return modell->speicher; }

std::uint64_t TStringGitter::aenderungsStand() const { return modell->speicher.aenderungsStand(); }

void TStringGitter::zellenGeaendert() {
  modell->speicher.aenderungMelden();
  // The rectangle is widened to the whole model, whatever was gathered before.
  geaendertVonZeile = 0;
  geaendertBisZeile = modell->rowCount() - 1;
  geaendertVonSpalte = 0;
  geaendertBisSpalte = modell->columnCount() - 1;
  kopfGeaendert = true;
  meldeZeitgeber->start();
}

// Changes are told to the view once per pass of the event loop, as one
// rectangle, so that writing many cells costs no repaint request per cell.
void TStringGitter::geaendert(int spalte, int zeile) {
  // Header cells only flag the header. The corner, cell (0, 0), is repainted at once because it
  // lies outside both headers.
  if (spalte == 0 || zeile == 0) {
    kopfGeaendert = true;
    if (spalte == 0 && zeile == 0 && ecke) ecke->update();
  } else if (geaendertVonZeile < 0) {
    // Model coordinates are used. Example: writes to (3, 5) and then (1, 2) give rows 1–4 and
    // columns 0–2.
    geaendertVonZeile = geaendertBisZeile = zeile - 1;
    geaendertVonSpalte = geaendertBisSpalte = spalte - 1;
  } else {
    geaendertVonZeile = std::min(geaendertVonZeile, zeile - 1);
    geaendertBisZeile = std::max(geaendertBisZeile, zeile - 1);
    geaendertVonSpalte = std::min(geaendertVonSpalte, spalte - 1);
    geaendertBisSpalte = std::max(geaendertBisSpalte, spalte - 1);
  }
  // The timer is not restarted while it is running, so a burst of writes is reported once.
  if (!meldeZeitgeber->isActive()) meldeZeitgeber->start();
}

void TStringGitter::aenderungenMelden() {
  const int vonZeile = geaendertVonZeile, bisZeile = geaendertBisZeile;
  const int vonSpalte = geaendertVonSpalte, bisSpalte = geaendertBisSpalte;
  const bool kopf = kopfGeaendert;
  // The state is reset before reporting, so writes made while the signals are handled start a new
  // rectangle.
  geaendertVonZeile = geaendertBisZeile = geaendertVonSpalte = geaendertBisSpalte = -1;
  kopfGeaendert = false;
  // The bounds are clamped to the current model size, since rows or columns may have been removed
  // after the cells were gathered.
  modell->melden(vonZeile, std::min(bisZeile, modell->rowCount() - 1), vonSpalte,
                 std::min(bisSpalte, modell->columnCount() - 1), kopf);
  if (kopf && ecke) ecke->update();
}

int TStringGitter::zeilenAnzahl() const { return modell->speicher.zeilen(); }

void TStringGitter::setzeZeilenAnzahl(int anzahl) { setzeZeilenAnzahl(anzahl, {}); }

void TStringGitter::setzeZeilenAnzahl(int anzahl, std::vector<std::string> vorrat) {
  modell->zeilenSetzen(anzahl, std::move(vorrat));
  // After a resize, a grid that had no current cell gets the first data cell, if there is one.
  aktuelleZelleSichern();
}

int TStringGitter::spaltenAnzahl() const { return modell->speicher.spalten(); }

void TStringGitter::setzeSpaltenAnzahl(int anzahl) {
  modell->spaltenSetzen(anzahl);
  aktuelleZelleSichern();
}

// An invalid current index has column -1, so 0 here means there is no current cell. The same holds
// for aktuelleZeile.
int TStringGitter::aktuelleSpalte() const { return currentIndex().column() + 1; }

int TStringGitter::aktuelleZeile() const { return currentIndex().row() + 1; }

// Only data cells can become current; header cells and cells outside the grid are ignored.
void TStringGitter::setzeAktuelleZelle(int spalte, int zeile) {
  if (spalte >= 1 && zeile >= 1 && spalte < spaltenAnzahl() && zeile < zeilenAnzahl())
    setCurrentIndex(modell->index(zeile - 1, spalte - 1));
}

int TStringGitter::ersteSichtbareZeile() const { return rowAt(0) + 1; }

int TStringGitter::ersteSichtbareSpalte() const { return columnAt(0) + 1; }

void TStringGitter::setzeErsteSichtbareZeile(int zeile) {
  if (zeile < 1 || zeile >= zeilenAnzahl()) return;
  // Geometries are brought up to date first so that the scroll bar range and the section positions
  // match the current sizes.
  updateGeometries();
  verticalScrollBar()->setValue(verticalHeader()->sectionPosition(zeile - 1));
}

void TStringGitter::setzeErsteSichtbareSpalte(int spalte) {
  if (spalte < 1 || spalte >= spaltenAnzahl()) return;
  updateGeometries();
  horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(spalte - 1));
}

int TStringGitter::spaltenBreite(int spalte) const {
  if (spalte == 0) return breiteSpalte0;
  // Section sizes include the grid line and widths exclude it. Example: linien = 1 and a section
  // of 65 give 64.
  return horizontalHeader()->sectionSize(spalte - 1) - linien;
}

void TStringGitter::setzeSpaltenBreite(int spalte, int breite) {
  if (spalte == 0) {
    // The width of column 0 is kept in breiteSpalte0 and applied as the fixed width of the
    // vertical header.
    breiteSpalte0 = breite;
    kopfGroessenSetzen();
  } else if (spalte < spaltenAnzahl()) {
    horizontalHeader()->resizeSection(spalte - 1, breite + linien);
  }
}

int TStringGitter::zeilenHoehe(int zeile) const {
  if (zeile == 0) return hoeheZeile0;
  return verticalHeader()->sectionSize(zeile - 1) - linien;
}

void TStringGitter::setzeZeilenHoehe(int zeile, int hoehe) {
  if (zeile == 0) {
    hoeheZeile0 = hoehe;
    kopfGroessenSetzen();
  } else if (zeile < zeilenAnzahl()) {
    verticalHeader()->resizeSection(zeile - 1, hoehe + linien);
  }
}

// The header gives every section the new default size.
void TStringGitter::setzeStandardSpaltenBreite(int breite) {
  horizontalHeader()->setDefaultSectionSize(breite + linien);
}

void TStringGitter::setzeStandardZeilenHoehe(int hoehe) {
  verticalHeader()->setDefaultSectionSize(hoehe + linien);
}

void TStringGitter::setzeLinienBreite(int breite) {
  const int alt = linien;
  // A negative width becomes 0.
  linien = std::max(breite, 0);
  for (QHeaderView* kopf : {horizontalHeader(), verticalHeader()}) {
    std::vector<int> groessen(static_cast<std::size_t>(kopf->count()));
    for (int i = 0; i < kopf->count(); ++i) groessen[static_cast<std::size_t>(i)] = kopf->sectionSize(i);
    // Default and current sizes are shifted by the difference, so the content size stays the same.
    // Example: alt = 1, linien = 3, a section of 65 becomes 67 and keeps its 64.
    kopf->setDefaultSectionSize(kopf->defaultSectionSize() - alt + linien);
    for (int i = 0; i < kopf->count(); ++i)
      kopf->resizeSection(i, groessen[static_cast<std::size_t>(i)] - alt + linien);
  }
  kopfGroessenSetzen();
}

void TStringGitter::zelleMalen(QPainter& maler, int spalte, int zeile, const QRect& rechteck,
                               const tZellZustand& zustand) const {
  const QRect innen = rechteck.adjusted(0, 0, -linien, -linien);
  // The whole rectangle is filled with the line colour first. What stays visible after innen is
  // painted, a strip of width linien at the right and bottom, forms the grid line.
  maler.fillRect(rechteck, linienFarbe);
  if (innen.isEmpty()) return;

  // Fixed cells win over selected ones, and selected over plain ones. Row 0 always uses the header
  // text colour.
  const QColor hinter = zustand.fest       ? festFarbe
                        : zustand.gewaehlt ? palette().color(QPalette::Highlight)
                                           : zellFarbe;
  const QColor vorder = zeile == 0         ? kopfSchriftFarbe
                        : zustand.gewaehlt ? palette().color(QPalette::HighlightedText)
                                           : zellSchriftFarbe;
  maler.setFont(zeile == 0 ? kopfSchrift : zellSchrift);
  maler.setPen(vorder);
  maler.setBrush(hinter);
  tTextStil stil;
  // vorZeichnen may change stil after the default colours and font are set, and before anything is
  // drawn.
  if (vorZeichnen) vorZeichnen(spalte, zeile, zustand, stil);

  maler.fillRect(innen, hinter);
  QString text = zelle(spalte, zeile);
  // "\r\n" is replaced before "\n", so a Windows line end becomes one blank and not two.
  if (stil.einzeilig) text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
  int flags = static_cast<int>(stil.ausrichtung);
  if (stil.umbruch) flags |= Qt::TextWordWrap;
  maler.save();
  if (stil.abschneiden) maler.setClipRect(innen);
  // The text sits 2 pixels in from the left and right edges of the inner rectangle.
  maler.drawText(innen.adjusted(2, 0, -2, 0), flags, text);
  maler.restore();

  if (nachZeichnen) {
    maler.save();
    maler.setClipRect(innen);
    nachZeichnen(spalte, zeile, maler, innen, zustand);
    maler.restore();
  }
  if (zustand.fokus) {
    maler.setPen(QPen(vorder, 1, Qt::DotLine));
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(innen.adjusted(0, 0, -1, -1));
  }
}

void TStringGitter::enterWeiter() {
  const int spalte = aktuelleSpalte();
  const int zeile = aktuelleZeile();
  // Moves right; from the last column it goes to column 1 of the next row and stays in the last
  // row at the end. Example with 5 columns: (4, 7) goes to (1, 8).
  if (spalte < 1 || zeile < 1)
    setzeAktuelleZelle(1, 1);
  else if (spalte < spaltenAnzahl() - 1)
    setzeAktuelleZelle(spalte + 1, zeile);
  else
    setzeAktuelleZelle(1, std::min(zeile + 1, zeilenAnzahl() - 1));
}

void TStringGitter::editorUebernehmen() {
  if (!offenerEditor || state() != QAbstractItemView::EditingState) return;
  QWidget* editor = offenerEditor;
  // The field is cleared before committing, so a nested call finds no editor.
  offenerEditor = nullptr;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Walks the selected ranges, not every selected index: a selection of a
// million rows stays cheap. Several ranges become one step over the columns
// and rows they span together.
void TStringGitter::gewaehlteLeeren() {
  QItemSelection auswahl = selectionModel()->selection();
  // With nothing selected, the current cell alone is emptied.
  if (auswahl.isEmpty() && currentIndex().isValid()) auswahl.select(currentIndex(), currentIndex());
  if (auswahl.isEmpty()) return;
  int vonSpalte = spaltenAnzahl(), bisSpalte = 0;
  std::vector<int> zeilen;
  for (const QItemSelectionRange& bereich : auswahl) {
    vonSpalte = std::min(vonSpalte, bereich.left() + 1);
    bisSpalte = std::max(bisSpalte, bereich.right() + 1);
  }
  tZellBereich bereich;
  if (auswahl.size() == 1) {
    bereich = tZellBereich::rechteck(vonSpalte, auswahl.first().top() + 1, bisSpalte, auswahl.first().bottom() + 1);
  } else {
    std::vector<std::pair<int, int>> stuecke;
    for (const QItemSelectionRange& teil : auswahl) stuecke.emplace_back(teil.top() + 1, teil.bottom() + 1);
    std::sort(stuecke.begin(), stuecke.end());
    bereich.vonSpalte = vonSpalte;
    bereich.bisSpalte = bisSpalte;
    // Row pieces are sorted and merged when they overlap or touch. Example: (1,3), (4,6) and (9,9)
    // become (1,6) and (9,9). The columns span from the leftmost to the rightmost range.
    for (const auto& [von, bis] : stuecke)
      if (!bereich.stuecke.empty() && von <= bereich.stuecke.back().bis + 1)
        bereich.stuecke.back().bis = std::max(bereich.stuecke.back().bis, bis);
      else
        bereich.stuecke.push_back({von, bis});
  }
  zellenLeeren(QStringLiteral("Zellen leeren"), bereich);
}

void TStringGitter::eingabeAufnehmen(int spalte, int zeile) {
  schrittAufnehmen(QStringLiteral("Eingabe in Zeile %1").arg(zeile), tZellBereich::rechteck(spalte, zeile, spalte, zeile));
}

void TStringGitter::schrittAufnehmen(const QString& name, const tZellBereich& bereich) {
  zellVerlauf.aufnehmen(name.toStdString(), bereich, modell->speicher);
  emit verlaufGeaendert();
}

void TStringGitter::schrittEintragen(const QString& name, tZellBereich bereich, tGepackteTexte vorher) {
  zellVerlauf.aufnehmen(name.toStdString(), std::move(bereich), std::move(vorher));
  emit verlaufGeaendert();
}

void TStringGitter::zellenLeeren(const QString& name, const tZellBereich& bereich) {
  // When leeren reports that nothing changed, no repaint or history signal is sent.
  if (!zellVerlauf.leeren(name.toStdString(), bereich, modell->speicher)) return;
  zellenGeaendert();
  emit verlaufGeaendert();
}

bool TStringGitter::rueckgaengig() {
  // An open editor is committed first, so its text becomes a step before stepping back.
  editorUebernehmen();
  const tZellBereich* bereich = zellVerlauf.rueckgaengig(modell->speicher);
  if (!bereich) return false;
  zellenGeaendert();
  bereichZeigen(*bereich);
  emit verlaufGeaendert();
  return true;
}

bool TStringGitter::wiederholen() {
  editorUebernehmen();
  const tZellBereich* bereich = zellVerlauf.wiederholen(modell->speicher);
  if (!bereich) return false;
  zellenGeaendert();
  bereichZeigen(*bereich);
  emit verlaufGeaendert();
  return true;
}

// The cells a step changed become the current cell and the selection, and
// come into view.
void TStringGitter::bereichZeigen(const tZellBereich& bereich) {
  if (bereich.leer()) return;
  const int spalte = std::clamp(bereich.vonSpalte, 1, spaltenAnzahl() - 1);
  const int zeile = std::clamp(bereich.ersteZeile(), 1, zeilenAnzahl() - 1);
  if (spalte < 1 || zeile < 1) return;
  setzeAktuelleZelle(spalte, zeile);
  const int bisSpalte = std::clamp(bereich.bisSpalte, spalte, spaltenAnzahl() - 1);
  // With several row pieces only the first row is selected. One piece selects all its rows.
  const int bisZeile = std::clamp(bereich.stuecke.size() == 1 ? bereich.letzteZeile() : zeile, zeile, zeilenAnzahl() - 1);
  selectionModel()->select(QItemSelection(modell->index(zeile - 1, spalte - 1), modell->index(bisZeile - 1, bisSpalte - 1)),
                           QItemSelectionModel::ClearAndSelect);
  scrollTo(currentIndex());
}

// The clipboard holds more than one cell: the editor closes without taking
// its text, and the block is pasted at its cell.
bool TStringGitter::editorBlockEinfuegen(QWidget* editor) {
  const QString text = QGuiApplication::clipboard()->text();
  // A newline, carriage return or tab marks several cells. A plain piece of text is left for the
  // editor to paste.
  if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\t')))
    return false;
  // The cell is read before the editor closes, and the signal receivers paste the block at it.
  const int spalte = aktuelleSpalte(), zeile = aktuelleZeile();
  offenerEditor = nullptr;
  // RevertModelCache closes the editor without writing its text to the model.
  closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  emit blockEinfuegenVerlangt(spalte, zeile);
  return true;
}

QModelIndex TStringGitter::moveCursor(CursorAction aktion, Qt::KeyboardModifiers modifikatoren) {
  const QModelIndex aktuell = currentIndex();
  if (aktuell.isValid()) {
    const bool letzte = aktuell.row() == modell->rowCount() - 1 && aktuell.column() == modell->columnCount() - 1;
    const bool erste = aktuell.row() == 0 && aktuell.column() == 0;
    // Tab at the last cell or Backtab at the first returns no index, so the cursor goes no
    // further.
    if ((aktion == MoveNext && letzte) || (aktion == MovePrevious && erste)) return {};
  }
  return QTableView::moveCursor(aktion, modifikatoren);
}

// Row 0 is the horizontal header, so its lower edge resizes it; column 0 is
// the vertical header, its right edge resizes it.
bool TStringGitter::randZiehen(QWidget* kopf, QEvent* ereignis) {
  const bool zeileNull = kopf == horizontalHeader()->viewport();
  const auto lage = [&](const QMouseEvent* maus) {
    return zeileNull ? maus->position().toPoint().y() : maus->position().toPoint().x();
  };
  const auto imRand = [&](const QMouseEvent* maus) {
    const int ende = zeileNull ? kopf->height() : kopf->width();
    return lage(maus) >= ende - randZone;
  };
  switch (ereignis->type()) {
    case QEvent::MouseButtonPress: {
      auto* maus = static_cast<QMouseEvent*>(ereignis);
      // Only a left-button press within randZone pixels of the header's outer edge starts a drag.
      // Example: a vertical header 40 wide reacts from x = 36.
      if (maus->button() != Qt::LeftButton || !imRand(maus)) return false;
      gezogenerKopf = kopf;
      ziehAnfang = lage(maus);
      ziehGroesse = zeileNull ? zeilenHoehe(0) : spaltenBreite(0);
      return true;
    }
    case QEvent::MouseMove: {
      auto* maus = static_cast<QMouseEvent*>(ereignis);
      if (gezogenerKopf != kopf) {
        if (imRand(maus))
          kopf->setCursor(zeileNull ? Qt::SplitVCursor : Qt::SplitHCursor);
        else
          kopf->unsetCursor();
        return false;
      }
      // The new size is the size at the press plus the mouse movement, at least 1. Example: a
      // width of 40 pressed at x = 38 and moved to 50 gives 52.
      const int groesse = std::max(1, ziehGroesse + lage(maus) - ziehAnfang);
      if (zeileNull)
        setzeZeilenHoehe(0, groesse);
      else
        setzeSpaltenBreite(0, groesse);
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (gezogenerKopf != kopf) return false;
      gezogenerKopf = nullptr;
      return true;
    default:
      return false;
  }
}

void TStringGitter::paintEvent(QPaintEvent* ereignis) {
  {
    // The painter is closed before the base class paints, because a widget allows only one active
    // QPainter at a time. The fill makes the area beyond the last cell show the cell colour.
    QPainter maler(viewport());
    maler.fillRect(ereignis->rect(), zellFarbe);
  }
  QTableView::paintEvent(ereignis);
}

void TStringGitter::keyPressEvent(QKeyEvent* ereignis) {
  // Outside an editor, Enter moves on and Delete or Backspace without modifiers empties the
  // selection. While editing, these keys go to the editor.
  if (istEnter(ereignis) && state() != QAbstractItemView::EditingState) {
    enterWeiter();
    ereignis->accept();
    return;
  }
  if ((ereignis->key() == Qt::Key_Delete || ereignis->key() == Qt::Key_Backspace) &&
      ereignis->modifiers() == Qt::NoModifier && state() != QAbstractItemView::EditingState) {
    gewaehlteLeeren();
    ereignis->accept();
    return;
  }
  QTableView::keyPressEvent(ereignis);
}

bool TStringGitter::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ecke && objekt == ecke && ereignis->type() == QEvent::Paint) {
    QPainter maler(ecke);
    zelleMalen(maler, 0, 0, ecke->rect(), {true, false, false});
    // Returning true stops the button from painting itself over the cell.
    return true;
  }
  if (objekt == horizontalHeader()->viewport() || objekt == verticalHeader()->viewport())
    if (randZiehen(static_cast<QWidget*>(objekt), ereignis)) return true;
  return QTableView::eventFilter(objekt, ereignis);
}

void TStringGitter::kopfGroessenSetzen() {
  // The fixed header sizes include the line width, matching the section sizes of the data cells.
  verticalHeader()->setFixedWidth(breiteSpalte0 + linien);
  horizontalHeader()->setFixedHeight(hoeheZeile0 + linien);
}

void TStringGitter::aktuelleZelleSichern() {
  if (!currentIndex().isValid() && modell->rowCount() > 0 && modell->columnCount() > 0)
    setCurrentIndex(modell->index(0, 0));
}

}  // namespace nodalis
