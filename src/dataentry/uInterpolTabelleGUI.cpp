#include "uInterpolTabelleGUI.h"

#include "ui_uInterpolTabelleGUI.h"
#include "uAnwendung.h"
#include "uBlockLesen.h"
#include "uDateiOrdner.h"
#include "uGitterAustausch.h"
#include "uHintergrund.h"
#include "uFensterAussehen.h"
#include "uMatrixTools.h"
#include "uMatrixToolsGUI.h"
#include "uRechenZustand.h"
#include "uTabellenDatei.h"
#include "uTastenkuerzel.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace nodalis {

TFormDatenTabelle* FormDatenTabelle = nullptr;

namespace {

const QColor blau = farbeAusWert(0xFF0000);
const QColor rot = farbeAusWert(0x0000FF);

QPixmap zeilenPlusBild() {
  return knopfBild(24, 24, [](QPainter& p) {
    p.setFont(schrift(QStringLiteral("Arial"), 13, true));
    p.setPen(blau);
    p.drawText(QRect(0, 3, 17, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ze"));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(17, 12, 23, 12);
    p.drawLine(20, 9, 20, 15);
  });
}

// Three bars, the middle one red: waagrecht for a row, else for a column.
QPixmap balkenBild(bool waagrecht) {
  return knopfBild(24, 24, [waagrecht](QPainter& p) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
      p.setBrush(i == 1 ? rot : QColor(Qt::darkGray));
      const QRect balken = waagrecht ? QRect(3, 4 + 6 * i, 18, 4) : QRect(4 + 6 * i, 3, 4, 18);
      p.drawRect(balken);
    }
  });
}

QPixmap kreuzBild() {
  return knopfBild(24, 24, [](QPainter& p) {
    p.setPen(QPen(rot, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(5, 5, 19, 19);
    p.drawLine(19, 5, 5, 19);
  });
}

QPixmap blaetterBild() {
  return knopfBild(24, 24, [](QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    for (const QPoint ecke : {QPoint(3, 2), QPoint(9, 8)}) {
      const QRect blatt(ecke, QSize(11, 13));
      p.setBrush(Qt::white);
      p.drawRect(blatt);
      for (int y = blatt.top() + 3; y < blatt.bottom() - 1; y += 3)
        p.drawLine(blatt.left() + 2, y, blatt.right() - 2, y);
    }
  });
}

}  // namespace

TFormDatenTabelle::TFormDatenTabelle(QWidget* eltern)
    : QWidget(eltern), ui(std::make_unique<Ui::TFormDatenTabelle>()) {
  ui->setupUi(this);
  setAttribute(Qt::WA_QuitOnClose, false);
  move(350, 150);
  hintergrund(this, farbeAusWert(0xEEEBAE));
  knoepfeEinrichten();
  FormCreate();
  mitFensterWachsen(this, ui->strGrdTabelle);
  befehlsTastenEinrichten(this);
  tabellenTastenEinrichten(this);
  gitterAustausch = new tGitterAustausch(ui->strGrdTabelle);
  clipboardArbeit = new tHintergrund(this, QStringLiteral("Tabelle wird ins Clipboard geschrieben …"), this);
  dateiArbeit = new tHintergrund(this, QStringLiteral("Tabelle wird gespeichert …"), this);
  dateiAktionenEinrichten();
  // The sample points are no change of the user's.
  gespeicherterStand = ui->strGrdTabelle->aenderungsStand();
}

TFormDatenTabelle::~TFormDatenTabelle() = default;

TStringGitter* TFormDatenTabelle::strGrdTabelle() const { return ui->strGrdTabelle; }

void TFormDatenTabelle::knoepfeEinrichten() {
  speedButtonEinrichten(ui->SpeedButtonZePlus, zeilenPlusBild());
  speedButtonEinrichten(ui->SpeedButtonTabellenZeileLoeschen, balkenBild(true));
  speedButtonEinrichten(ui->SpeedButtonTabellenSpalteLoeschen, balkenBild(false));
  speedButtonEinrichten(ui->SpeedButtonTabLoeschen, kreuzBild());
  speedButtonEinrichten(ui->SpeedButtonInsClipB, blaetterBild());
  connect(ui->SpeedButtonZePlus, &QToolButton::clicked, this, [this] { SpeedButtonZePlusClick(); });
  connect(ui->SpeedButtonTabellenZeileLoeschen, &QToolButton::clicked, this,
          [this] { SpeedButtonTabellenZeileLoeschenClick(); });
  connect(ui->SpeedButtonTabellenSpalteLoeschen, &QToolButton::clicked, this,
          [this] { SpeedButtonTabellenSpalteLoeschenClick(); });
  connect(ui->SpeedButtonTabLoeschen, &QToolButton::clicked, this, [this] { SpeedButtonTabLoeschenClick(); });
  connect(ui->SpeedButtonInsClipB, &QToolButton::clicked, this, [this] { SpeedButtonInsClipBClick(); });
}

void TFormDatenTabelle::FormCreate() {
  TStringGitter& gitter = *ui->strGrdTabelle;
  gitter.setzeSpaltenAnzahl(3);
  gitter.setzeZeilenAnzahl(16);
  gitter.zellFarbe = Qt::white;
  gitter.festFarbe = farbeAusWert(0xF0FBFF);
  gitter.setzeLinienBreite(2);
  gitter.setzeStandardZeilenHoehe(18);
  gitter.setzeSpaltenBreite(0, 20);
  gitter.setzeStandardSpaltenBreite(110);
  gitter.setzeZeilenHoehe(0, 30);
  gitter.setGeometry(5, 45, 300, 300);

  gitter.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  gitter.setSelectionMode(QAbstractItemView::ContiguousSelection);
  gitter.setTabKeyNavigation(true);
  gitter.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  gitter.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  gitter.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  gitter.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gitter.viewport()->setCursor(Qt::ArrowCursor);
  gitter.setFocusPolicy(Qt::StrongFocus);

  // 11 points at 96 pixels per inch.
  // A serif family that fonts-liberation installs; the generic "Serif" may
  // resolve to a monospaced face where no other serif family exists.
  QFont kopf = schrift(QStringLiteral("Liberation Serif"), 15, true);
  kopf.setStyleHint(QFont::Serif);
  gitter.kopfSchrift = kopf;
  gitter.kopfSchriftFarbe = farbeAusWert(0x000080);
  QFont zellen = schrift(QStringLiteral("Courier New"), 15, true);
  zellen.setFixedPitch(true);
  zellen.setStyleHint(QFont::Monospace);
  gitter.zellSchrift = zellen;
  gitter.zellSchriftFarbe = blau;
  gitter.vorZeichnen = [this](int spalte, int zeile, const TStringGitter::tZellZustand& zustand,
                              TStringGitter::tTextStil& stil) {
    strGrdTabellePrepareCanvas(spalte, zeile, zustand, stil);
  };
  gitter.nachZeichnen = [this](int spalte, int zeile, QPainter& maler, const QRect& rechteck,
                               const TStringGitter::tZellZustand& zustand) {
    strGrdTabelleDrawCell(spalte, zeile, maler, rechteck, zustand);
  };

  gitterLoeschen(gitter);
  gitter.setzeZelle(0, 0, QStringLiteral(" nr"));
  gitter.setzeZelle(1, 0, QStringLiteral("      datX"));
  gitter.setzeZelle(2, 0, QStringLiteral("      datY"));
  const char* beispiel[4][2] = {{"0", "-3"}, {"6", "0"}, {"8", "3"}, {"9", "9"}};
  for (int zeile = 1; zeile <= 4; ++zeile)
    for (int spalte = 1; spalte <= 2; ++spalte)
      gitter.setzeZelle(spalte, zeile, QString::fromLatin1(beispiel[zeile - 1][spalte - 1]));
  zeilenNummern(gitter, 0, 1);
  gitter.setzeAktuelleZelle(1, 1);
  gitterAnfang(gitter);
}

void TFormDatenTabelle::SpeedButtonZePlusClick() {
  TStringGitter& gitter = *ui->strGrdTabelle;
  gitter.editorUebernehmen();
  gitter.setzeZeilenAnzahl(gitter.zeilenAnzahl() + 3);
  zeilenNummern(gitter, 0, 1);
}

// The three emptying buttons act at once; each is one step of the grid's
// history, so that Ctrl+Z brings the cells back.
void TFormDatenTabelle::SpeedButtonTabellenZeileLoeschenClick() {
  TStringGitter& gitter = *ui->strGrdTabelle;
  gitter.editorUebernehmen();
  const int zeile = gitter.aktuelleZeile();
  gitter.zellenLeeren(QStringLiteral("Inhalte der Zeile %1 löschen").arg(zeile),
                      tZellBereich::rechteck(1, zeile, gitter.spaltenAnzahl() - 1, zeile));
  zeileLoeschen(gitter, zeile);
}

void TFormDatenTabelle::SpeedButtonTabellenSpalteLoeschenClick() {
  TStringGitter& gitter = *ui->strGrdTabelle;
  gitter.editorUebernehmen();
  const int spalte = gitter.aktuelleSpalte();
  gitter.zellenLeeren(QStringLiteral("Inhalte der Spalte %1 löschen").arg(gitter.zelle(spalte, 0).trimmed()),
                      tZellBereich::rechteck(spalte, 1, spalte, gitter.zeilenAnzahl() - 1));
  spalteLoeschen(gitter, spalte);
}

// The emptied table starts again at its first cell, shown at the top.
void TFormDatenTabelle::SpeedButtonTabLoeschenClick() {
  TStringGitter& gitter = *ui->strGrdTabelle;
  gitter.editorUebernehmen();
  gitter.zellenLeeren(QStringLiteral("Tabelle löschen"),
                      tZellBereich::rechteck(1, 1, gitter.spaltenAnzahl() - 1, gitter.zeilenAnzahl() - 1));
  gitter.setzeAktuelleZelle(1, 1);
  gitterLoeschen(gitter);
}

void TFormDatenTabelle::SpeedButtonInsClipBClick() {
  ui->strGrdTabelle->editorUebernehmen();
  TStringGitter& gitter = *ui->strGrdTabelle;
  if (gitter.zeilenAnzahl() > clipboardNebenlaeufigAb) {
    clipboardImHintergrund();
    return;
  }
  tabelleLesen(gitter);
  const std::string text = tabellenText(datX, datY, "x", "y");
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  ansichtenAuffrischen();
  meldung(QStringLiteral("Tabelle im Clipboard !"));
}

// The same for a large table: a copy of the cells is read and written as
// text in the worker, with the decimals and separators of the click (the
// runner gives the worker its own copy of them); markers, points and
// clipboard change only when it has ended, and only while the table is the
// one it read, so that Esc leaves everything as it was.
void TFormDatenTabelle::clipboardImHintergrund() {
  TStringGitter& gitter = *ui->strGrdTabelle;
  if (clipboardArbeit->laeuft()) return;
  struct tLauf {
    tZellSpeicher zellen;
    tDaten x, y;
    std::vector<int> markiert;
    std::string text;
  };
  auto lauf = std::make_shared<tLauf>();
  lauf->zellen = gitter.speicher();
  const std::uint64_t stand = gitter.aenderungsStand();
  clipboardArbeit->starten(
      [lauf](const tZeilenFortschritt& weiter) {
        weiter(0, 0);
        punkteLesen(std::as_const(lauf->zellen), lauf->x, lauf->y, lauf->markiert);
        lauf->zellen = tZellSpeicher();
        if (!weiter(0, 0)) return;
        lauf->text = tabellenText(lauf->x, lauf->y, "x", "y");
      },
      [this, lauf, stand](bool abgebrochen) {
        if (abgebrochen) return;
        if (ui->strGrdTabelle->aenderungsStand() != stand) {
          meldung(QString::fromUtf8(tabelleGeaendertText));
          return;
        }
        zeilenMarkieren(*ui->strGrdTabelle, lauf->markiert);
        punkteSetzen(std::move(lauf->x), std::move(lauf->y));
        QGuiApplication::clipboard()->setText(QString::fromStdString(lauf->text));
        ansichtenAuffrischen();
        meldung(QStringLiteral("Tabelle im Clipboard !"));
      });
}

bool TFormDatenTabelle::clipboardLaeuft() const { return clipboardArbeit->laeuft(); }

// ---------------------------------------------------------------------------
// The table as a file.

// At the end of the grid's context menu; the keys work wherever the window is
// active (the grid is its only control that takes the focus), and neither the
// grid nor its cell editor uses them.
void TFormDatenTabelle::dateiAktionenEinrichten() {
  TStringGitter* gitter = ui->strGrdTabelle;
  auto* trenner = new QAction(gitter);
  trenner->setSeparator(true);
  gitter->addAction(trenner);
  const auto aktion = [this, gitter](const char* name, const QString& text, QKeySequence::StandardKey taste) {
    auto* a = new QAction(text, gitter);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(taste);
    a->setShortcutContext(Qt::WindowShortcut);
    gitter->addAction(a);
    return a;
  };
  connect(aktion("aktTabelleSpeichern", QStringLiteral("Tabelle speichern unter …"), QKeySequence::Save),
          &QAction::triggered, this, [this] { aktTabelleSpeichernExecute(); });
  connect(aktion("aktTabelleOeffnen", QStringLiteral("Tabelle öffnen …"), QKeySequence::Open), &QAction::triggered,
          this, [this] { aktTabelleOeffnenExecute(); });
  connect(gitterAustausch, &tGitterAustausch::tabelleErsetzt, this, [this] {
    gespeicherterStand = ui->strGrdTabelle->aenderungsStand();
    tabellenName = oeffnenName;
  });
}

bool TFormDatenTabelle::tabelleGeaendert() const {
  return ui->strGrdTabelle->aenderungsStand() != gespeicherterStand;
}

bool TFormDatenTabelle::speichernLaeuft() const { return dateiArbeit->laeuft(); }

// The text is made and written from a copy of the cells, in the worker for
// a large table; the table counts as saved at the stand it was copied at.
// The copy on the event loop is the packed form the undo history keeps
// (one block of text and a length per cell): a copy of the store itself, a
// string object per cell, stops the loop about twice as long at 10^6 rows;
// the worker unpacks it into a store of its own.
void TFormDatenTabelle::aktTabelleSpeichernExecute(std::function<void(bool gespeichert)> danach) {
  const auto ende = [danach](bool gespeichert) {
    if (danach) danach(gespeichert);
  };
  TStringGitter& gitter = *ui->strGrdTabelle;
  gitter.editorUebernehmen();
  if (tHintergrund::irgendeinerLaeuft()) return ende(false);
  const QString vorschlag =
      dateiImOrdner(tabellenName.isEmpty() ? QStringLiteral("tabelle.csv") : tabellenName);
  const QString pfad = speichernDateiFragen
                           ? speichernDateiFragen(vorschlag)
                           : speichernDialog(this, QStringLiteral("Tabelle speichern unter"), vorschlag,
                                             QStringLiteral("CSV-Tabelle (*.csv);;Alle Dateien (*)"),
                                             QStringLiteral(".csv"));
  if (pfad.isEmpty()) return ende(false);
  dateiOrdnerMerken(pfad);

  struct tLauf {
    tGepackteTexte texte;
    tZellBereich bereich;
    int zeilen = 0, spalten = 0;
    bool abgebrochen = false;
    QString fehler;
  };
  auto lauf = std::make_shared<tLauf>();
  lauf->zeilen = gitter.zeilenAnzahl();
  lauf->spalten = gitter.spaltenAnzahl();
  lauf->bereich = tZellBereich::rechteck(1, 1, lauf->spalten - 1, lauf->zeilen - 1);
  lauf->texte.aufnehmen(gitter.speicher(), lauf->bereich);
  const std::uint64_t stand = gitter.aenderungsStand();
  const auto arbeit = [lauf, pfad](const tZeilenFortschritt& weiter) {
    tZellSpeicher zellen;
    zellen.setzeSpalten(lauf->spalten);
    zellen.setzeZeilen(lauf->zeilen);
    lauf->texte.tauschen(zellen, lauf->bereich);
    lauf->texte = tGepackteTexte();
    std::string text;
    const bool fertig = tabellenDateiText(zellen, {"x", "y"}, text, weiter);
    if (!fertig || (weiter && !weiter(1, 1))) {
      lauf->abgebrochen = true;
      return;
    }
    lauf->fehler = dateiSchreiben(pfad, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  };
  const auto abschluss = [this, lauf, pfad, stand, ende](bool abgebrochen) {
    if (abgebrochen || lauf->abgebrochen) return ende(false);
    if (!lauf->fehler.isEmpty()) {
      meldung(QStringLiteral("Die Tabelle wurde nicht gespeichert:\n%1\n%2")
                  .arg(QDir::toNativeSeparators(pfad), lauf->fehler),
              this);
      return ende(false);
    }
    gespeicherterStand = stand;
    tabellenName = QFileInfo(pfad).fileName();
    ende(true);
  };
  if (gitter.zeilenAnzahl() <= clipboardNebenlaeufigAb) {
    arbeit({});
    abschluss(false);
    return;
  }
  if (!dateiArbeit->starten(arbeit, abschluss)) ende(false);
}

void TFormDatenTabelle::aktTabelleOeffnenExecute() {
  ui->strGrdTabelle->editorUebernehmen();
  if (tHintergrund::irgendeinerLaeuft()) return;
  const QString ordner = dateiOrdner();
  const QString pfad =
      oeffnenDateiFragen ? oeffnenDateiFragen(ordner)
                         : oeffnenDialog(this, QStringLiteral("Tabelle öffnen"), ordner,
                                         QStringLiteral("Tabellen (*.csv *.txt *.tsv *.dat);;Alle Dateien (*)"));
  if (pfad.isEmpty()) return;
  dateiOrdnerMerken(pfad);
  oeffnenName = QFileInfo(pfad).fileName();
  gitterAustausch->dateiOeffnen(pfad, QStringLiteral("Öffnen von „%1“").arg(oeffnenName));
}

void TFormDatenTabelle::clipboardAbbrechen() { clipboardArbeit->abbrechen(); }

// The headings wrap at word boundaries in the grid's own painting.
void TFormDatenTabelle::strGrdTabellePrepareCanvas(int, int, const TStringGitter::tZellZustand&,
                                                   TStringGitter::tTextStil& stil) {
  stil.einzeilig = false;
  stil.umbruch = true;
}

// Numbers stand right-aligned at the top of their cells, without margin.
void TFormDatenTabelle::strGrdTabelleDrawCell(int spalte, int zeile, QPainter& maler,
                                              const QRect& rechteck,
                                              const TStringGitter::tZellZustand&) {
  if (zeile == 0) return;
  QString text = ui->strGrdTabelle->zelle(spalte, zeile);
  if (text.isEmpty()) return;
  maler.fillRect(rechteck, maler.brush());
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  maler.drawText(rechteck, Qt::AlignRight | Qt::AlignTop, text);
}

// The markers are a step of the grid's history of their own, so that no
// change of the table is without a way back.
void zeilenMarkieren(TStringGitter& gitter, const std::vector<int>& zeilen) {
  tZellSpeicher& speicher = gitter.speicher();
  std::vector<int> gueltig;
  for (const int zeile : zeilen)
    if (zeile >= 1 && zeile < speicher.zeilen()) gueltig.push_back(zeile);
  if (gueltig.empty() || speicher.spalten() < 3) return;
  std::sort(gueltig.begin(), gueltig.end());
  gueltig.erase(std::unique(gueltig.begin(), gueltig.end()), gueltig.end());
  gitter.schrittAufnehmen(QStringLiteral("Markierung „xx“ nicht lesbarer Zeilen"), tZellBereich::zeilen(1, 2, gueltig));
  for (const int zeile : gueltig) {
    speicher.feld(1, zeile) += "xx";
    speicher.feld(2, zeile) += "xx";
  }
  gitter.zellenGeaendert();
}

void tabelleLesen(TStringGitter& gitter) {
  gitter.editorUebernehmen();
  tDaten x;
  tDaten y;
  std::vector<int> unlesbar;
  punkteLesen(std::as_const(gitter.speicher()), x, y, unlesbar);
  zeilenMarkieren(gitter, unlesbar);
  punkteSetzen(std::move(x), std::move(y));
}

void tabelleLesen() {
  if (!FormDatenTabelle) throw std::logic_error("Das Fenster der Datentabelle fehlt.");
  tabelleLesen(*FormDatenTabelle->strGrdTabelle());
}

}  // namespace nodalis
