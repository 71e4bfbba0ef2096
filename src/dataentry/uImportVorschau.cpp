/*
 * A modal dialog that shows how a pasted or dropped text will be read and lets the user choose the
 * x and y columns and the reading options. The constructor keeps a view of the text's start and
 * the first vorschauZeilen rows of the block already read, builds the widgets, then zeigen fills
 * every control, the table and the summary from block and aktuell. A change of separator, decimal
 * sign, grouping or heading lines goes into aktuell.optionen and through neuLesen, which reads the
 * kept start again and runs zeigen once more. A column choice only refills the table and the
 * summary. importVorschau runs the dialog and hands the choice back on OK; the text must outlive
 * the dialog, since anfang views into it.
 */
#include "uImportVorschau.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nodalis {

namespace {

// Columns the table shows at most.
constexpr int maxSpalten = 50;

// Cell backgrounds, used only in the columns chosen for x or y: the first for cells that cannot be
// read, the second for cells whose digit grouping does not fit.
const QColor unlesbarFarbe(255, 215, 215);
const QColor gruppeFalschFarbe(255, 240, 190);

// Any code other than the four listed, 0 included, reads as "no separator, one column", matching
// the 0 entry added in aufbauen.
QString trennerText(int trenner) {
  switch (trenner) {
    case '\t': return QStringLiteral("Tabulator");
    case ';': return QStringLiteral("Semikolon „;“");
    case ',': return QStringLiteral("Komma „,“");
    case ' ': return QStringLiteral("Leerzeichen");
    default: return QStringLiteral("keines (eine Spalte)");
  }
}

// Numbers columns from 1 and adds the heading when the block has a non-empty one, e.g. column 0
// with heading "t" gives "Spalte 1: t"; kopf may hold fewer entries than there are columns.
QString spaltenName(const tBlock& block, int spalte) {
  QString name = QStringLiteral("Spalte %1").arg(spalte + 1);
  if (spalte < static_cast<int>(block.kopf.size()) && !block.kopf[static_cast<std::size_t>(spalte)].empty())
    name += QStringLiteral(": ") + QString::fromStdString(block.kopf[static_cast<std::size_t>(spalte)]);
  return name;
}

// Also counts from 1: {0, 2} gives "1, 3".
QString spaltenListe(const std::vector<int>& spalten) {
  QStringList namen;
  for (const int spalte : spalten) namen << QString::number(spalte + 1);
  return namen.join(QStringLiteral(", "));
}

// When no entry carries wert, the current entry stays as it was.
void waehlen(QComboBox* auswahl, const QVariant& wert) {
  const int index = auswahl->findData(wert);
  if (index >= 0) auswahl->setCurrentIndex(index);
}

}  // namespace

// block keeps only the preview rows, while gesamtZeilen keeps the row count of the whole reading
// for the summary.
TImportVorschau::TImportVorschau(std::string_view text, const tBlock& gelesen, const tImportWahl& wahl,
                                 int zielSpalte, QWidget* eltern)
    : QDialog(eltern),
      anfang(textAnfang(text, vorschauBytes)),
      block(blockAnfang(gelesen, vorschauZeilen)),
      aktuell(wahl),
      zielSpalte(zielSpalte),
      gesamtZeilen(gelesen.zeilen) {
  setObjectName(QStringLiteral("dlgImportVorschau"));
  setWindowTitle(QStringLiteral("Einfügen mit Vorschau"));
  setModal(true);
  // aufbauen must come first, since zeigen writes into the widgets it creates.
  aufbauen();
  zeigen();
  resize(620, 500);
}

void TImportVorschau::aufbauen() {
  auto* spalten = new QVBoxLayout(this);
  hinweis = new QLabel(
      QStringLiteral("So wird der Text gelesen. Wählen Sie, welche Spalte x und welche y ist; "
                     "„Einfügen“ übernimmt sie ab der aktuellen Zeile in die Tabelle."),
      this);
  hinweis->setObjectName(QStringLiteral("lblImportHinweis"));
  hinweis->setWordWrap(true);
  spalten->addWidget(hinweis);

  tabelle = new QTableWidget(this);
  tabelle->setObjectName(QStringLiteral("tblImportVorschau"));
  tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle->setSelectionMode(QAbstractItemView::NoSelection);
  tabelle->setTabKeyNavigation(false);
  spalten->addWidget(tabelle, 1);

  auto* form = new QFormLayout;
  const auto auswahl = [&](const char* name, const QString& beschriftung) {
    auto* feld = new QComboBox(this);
    feld->setObjectName(QString::fromLatin1(name));
    form->addRow(beschriftung, feld);
    return feld;
  };
  spalteX = auswahl("cmbBoxSpalteX", QStringLiteral("Spalte für x:"));
  spalteY = auswahl("cmbBoxSpalteY", QStringLiteral("Spalte für y:"));
  trenner = auswahl("cmbBoxTrenner", QStringLiteral("Trennzeichen:"));
  // Each entry's data is the separator's character code, 0 standing for no separator.
  for (const int t : {int('\t'), int(';'), int(','), int(' '), 0}) trenner->addItem(trennerText(t), t);
  dezimal = auswahl("cmbBoxDezimal", QStringLiteral("Dezimalzeichen:"));
  dezimal->addItem(QStringLiteral("Komma (1,5)"), int(','));
  dezimal->addItem(QStringLiteral("Punkt (1.5)"), int('.'));
  gruppierung = auswahl("cmbBoxGruppierung", QStringLiteral("Zifferngruppierung:"));
  kopfZeilen = new QSpinBox(this);
  kopfZeilen->setObjectName(QStringLiteral("spinKopfZeilen"));
  kopfZeilen->setRange(0, 99);
  form->addRow(QStringLiteral("Überschriftzeilen übergangen:"), kopfZeilen);
  spalten->addLayout(form);

  zusammenfassung = new QLabel(this);
  zusammenfassung->setObjectName(QStringLiteral("lblImportZusammenfassung"));
  zusammenfassung->setWordWrap(true);
  spalten->addWidget(zusammenfassung);

  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  knoepfe->setObjectName(QStringLiteral("btnBoxImport"));
  knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Einfügen"));
  knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
  spalten->addWidget(knoepfe);

  // QComboBox::activated fires only on a choice by the user, not on setCurrentIndex, so filling
  // the boxes in zeigen triggers no reading.
  connect(spalteX, &QComboBox::activated, this, [this] { spalteGewaehlt(); });
  connect(spalteY, &QComboBox::activated, this, [this] { spalteGewaehlt(); });
  connect(trenner, &QComboBox::activated, this, [this] { trennerGewaehlt(); });
  connect(dezimal, &QComboBox::activated, this, [this] { dezimalGewaehlt(); });
  connect(gruppierung, &QComboBox::activated, this, [this] { gruppierungGewaehlt(); });
  // valueChanged, unlike activated, also fires on setValue; zeigen blocks it.
  connect(kopfZeilen, &QSpinBox::valueChanged, this, [this] { kopfZeilenGewaehlt(); });
}

// All controls from the block and the choice; the guessed values show as
// the current entries.
void TImportVorschau::zeigen() {
  // Without the blockers, setValue on kopfZeilen would call kopfZeilenGewaehlt, which reads again
  // and calls zeigen from within zeigen.
  const QSignalBlocker a(trenner), b(dezimal), c(gruppierung), d(kopfZeilen);
  // The detour through unsigned char keeps a separator above 127 from turning negative and missing
  // its entry's data.
  waehlen(trenner, int(static_cast<unsigned char>(block.trenner)));
  waehlen(dezimal, int(block.dezimal));
  kopfZeilen->setValue(block.kopfZeilen);
  gruppierungFuellen();
  spaltenWahlFuellen();
  tabelleFuellen();
  zusammenfassen();
}

void TImportVorschau::gruppierungFuellen() {
  std::vector<int> erkannt;
  for (std::size_t spalte = 0; spalte < block.gruppiert.size(); ++spalte)
    if (block.gruppiert[spalte]) erkannt.push_back(static_cast<int>(spalte));
  // erkannt lists the columns in which grouping was detected, shown from 1 in the "automatisch"
  // entry.
  const QString zeichen = QString(QLatin1Char(block.gruppenZeichen()));
  gruppierung->clear();
  gruppierung->addItem(erkannt.empty() ? QStringLiteral("automatisch (keine erkannt)")
                                       : QStringLiteral("automatisch („%1“ in Spalte %2)").arg(zeichen, spaltenListe(erkannt)),
                       int(tGruppierung::raten));
  gruppierung->addItem(QStringLiteral("keine"), int(tGruppierung::keine));
  gruppierung->addItem(QStringLiteral("„%1“ in allen Spalten").arg(zeichen), int(tGruppierung::alle));
  // jeSpalte has no entry of its own, so it shows as "automatisch".
  const tGruppierung gewaehlt =
      aktuell.optionen.gruppierung == tGruppierung::jeSpalte ? tGruppierung::raten : aktuell.optionen.gruppierung;
  waehlen(gruppierung, int(gewaehlt));
}

void TImportVorschau::spaltenWahlFuellen() {
  // Columns are guessed again when one lies beyond the block, e.g. x = 3 in a block of two
  // columns, or when neither is set, as after a new separator or new heading lines.
  if (aktuell.xSpalte >= block.spalten || aktuell.ySpalte >= block.spalten ||
      (aktuell.xSpalte < 0 && aktuell.ySpalte < 0))
    xyRaten(block, zielSpalte, aktuell.xSpalte, aktuell.ySpalte);
  for (QComboBox* auswahl : {spalteX, spalteY}) {
    const QSignalBlocker sperre(auswahl);
    auswahl->clear();
    for (int spalte = 0; spalte < block.spalten; ++spalte) auswahl->addItem(spaltenName(block, spalte), spalte);
    // The last entry, data -1, leaves x or y out.
    auswahl->addItem(QStringLiteral("– keine –"), -1);
  }
  waehlen(spalteX, aktuell.xSpalte);
  waehlen(spalteY, aktuell.ySpalte);
}

void TImportVorschau::tabelleFuellen() {
  // At most 50 columns and 20 rows are shown; the summary reports columns that were cut.
  const int spalten = std::min(block.spalten, maxSpalten);
  const int zeilen = std::min(block.zeilen, vorschauZeilen);
  tabelle->clear();
  tabelle->setColumnCount(spalten);
  tabelle->setRowCount(zeilen);
  QStringList koepfe;
  for (int spalte = 0; spalte < spalten; ++spalte) {
    QString kopf = spaltenName(block, spalte);
    if (spalte == aktuell.xSpalte) kopf += QStringLiteral("\n→ x");
    if (spalte == aktuell.ySpalte) kopf += QStringLiteral("\n→ y");
    koepfe << kopf;
  }
  tabelle->setHorizontalHeaderLabels(koepfe);
  for (int zeile = 0; zeile < zeilen; ++zeile)
    for (int spalte = 0; spalte < spalten; ++spalte) {
      auto* zelle = new QTableWidgetItem(QString::fromStdString(block.zelle(spalte, zeile)));
      const bool gewaehlt = spalte == aktuell.xSpalte || spalte == aktuell.ySpalte;
      // Only the chosen columns are coloured; a cell that is unreadable shows red even when its
      // grouping is also wrong.
      const std::uint8_t art = gewaehlt ? block.zellArt(spalte, zeile) : std::uint8_t{0};
      if (art & tBlock::unlesbar)
        zelle->setBackground(unlesbarFarbe);
      else if (art & tBlock::gruppeFalsch)
        zelle->setBackground(gruppeFalschFarbe);
      tabelle->setItem(zeile, spalte, zelle);
    }
  tabelle->resizeColumnsToContents();
}

void TImportVorschau::zusammenfassen() {
  QStringList teile;
  // gesamtZeilen is -1 once the text's start has been read again, so only the preview's own rows
  // can be named.
  if (gesamtZeilen >= 0)
    teile << QStringLiteral("%1 Zeilen mit Daten; die Vorschau zeigt die ersten %2.")
                 .arg(gesamtZeilen)
                 .arg(std::min(gesamtZeilen, vorschauZeilen));
  else
    teile << QStringLiteral("Die Vorschau zeigt die ersten %1 Zeilen.").arg(std::min(block.zeilen, vorschauZeilen));
  if (block.kommentarZeilen > 0)
    teile << QStringLiteral("%1 Kommentarzeilen (#) übergangen.").arg(block.kommentarZeilen);
  if (block.spalten > maxSpalten)
    teile << QStringLiteral("Gezeigt sind die ersten %1 von %2 Spalten.").arg(maxSpalten).arg(block.spalten);
  int unlesbar = 0;
  // Counts rows, not cells: break stops at the first unreadable x or y cell of a row, and a column
  // of -1 is skipped.
  for (int zeile = 0; zeile < std::min(block.zeilen, vorschauZeilen); ++zeile)
    for (const int spalte : {aktuell.xSpalte, aktuell.ySpalte})
      if (spalte >= 0 && spalte < block.spalten && (block.zellArt(spalte, zeile) & tBlock::unlesbar)) {
        ++unlesbar;
        break;
      }
  if (unlesbar > 0)
    teile << QStringLiteral("In %1 der gezeigten Zeilen sind Zellen für x oder y nicht lesbar (rot).").arg(unlesbar);
  zusammenfassung->setText(teile.join(QLatin1Char(' ')));
  // The button box is found by its object name since no member holds it; Einfügen stays off while
  // neither x nor y is chosen.
  if (auto* knoepfe = findChild<QDialogButtonBox*>(QStringLiteral("btnBoxImport")))
    knoepfe->button(QDialogButtonBox::Ok)->setEnabled(aktuell.xSpalte >= 0 || aktuell.ySpalte >= 0);
}

// The start of the text again with what the user chose; what is not chosen
// is guessed from it.
void TImportVorschau::neuLesen() {
  tBlock neu;
  // Reads only anfang, at most vorschauBytes of the text, with every option the user has set so
  // far; the rest is guessed by blockLesen.
  blockLesen(anfang, aktuell.optionen, neu);
  block = blockAnfang(neu, vorschauZeilen);
  gesamtZeilen = -1;
  zeigen();
}

void TImportVorschau::spalteGewaehlt() {
  aktuell.xSpalte = spalteX->currentData().toInt();
  aktuell.ySpalte = spalteY->currentData().toInt();
  // A column choice leaves the reading as it is, so there is no reading again.
  tabelleFuellen();
  zusammenfassen();
}

void TImportVorschau::trennerGewaehlt() {
  aktuell.optionen.trenner = trenner->currentData().toInt();
  // A new separator changes what a column index means, so both are set to -1, which makes
  // spaltenWahlFuellen guess them.
  aktuell.xSpalte = aktuell.ySpalte = -1;  // other columns: guessed again
  neuLesen();
}

void TImportVorschau::dezimalGewaehlt() {
  aktuell.optionen.dezimal = static_cast<char>(dezimal->currentData().toInt());
  neuLesen();
}

void TImportVorschau::gruppierungGewaehlt() {
  aktuell.optionen.gruppierung = static_cast<tGruppierung>(gruppierung->currentData().toInt());
  // The per-column grouping of the earlier reading is dropped, so the chosen mode decides for
  // every column.
  aktuell.optionen.gruppiert.clear();
  neuLesen();
}

void TImportVorschau::kopfZeilenGewaehlt() {
  // The heading lines give the column names that xyRaten goes by.
  aktuell.optionen.kopfZeilen = kopfZeilen->value();
  aktuell.xSpalte = aktuell.ySpalte = -1;  // the names may have changed
  neuLesen();
}

bool importVorschau(QWidget* eltern, std::string_view text, const tBlock& block, int zielSpalte,
                    tImportWahl& wahl) {
  // exec blocks until the dialog closes; wahl is written only on OK, so Cancel or Esc leaves the
  // caller's choice untouched.
  TImportVorschau dialog(text, block, wahl, zielSpalte, eltern);
  if (dialog.exec() != QDialog::Accepted) return false;
  wahl = dialog.wahl();
  return true;
}

}  // namespace nodalis
