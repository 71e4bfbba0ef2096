// The data table window: start content, the five commands, the table reader
// with its "xx" markers, Enter in the grid, the cell painting, and the edit
// reader with its message and focus.

#include "uInterpolTabelleGUI.h"
#include "uMatrixToolsGUI.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"
#include "uTestHilfe.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace nodalis;

namespace {

// Grid of the current FormDatenTabelle; init makes a new window before every slot, so the grid is
// fetched anew on each call.
TStringGitter* gitter() { return FormDatenTabelle->strGrdTabelle(); }

// Looks the button up by object name and yields null when none has that name, which fensterAufbau
// checks before using it.
QToolButton* knopf(const char* name) {
  return FormDatenTabelle->findChild<QToolButton*>(QString::fromLatin1(name));
}

// The column goes to x and the row to y, the same (spalte, zeile) order that setzeAktuelleZelle
// and the expected QPoints use.
QPoint aktuelleZelle() { return QPoint(gitter()->aktuelleSpalte(), gitter()->aktuelleZeile()); }

// Cell (spalte, zeile) in grid coordinates, grid lines included.
QRect zellRechteck(int spalte, int zeile) {
  TStringGitter* g = gitter();
  QHeaderView* oben = g->horizontalHeader();
  QHeaderView* links = g->verticalHeader();
  const int x = spalte == 0 ? links->x() : oben->x() + oben->sectionViewportPosition(spalte - 1);
  const int breite = spalte == 0 ? links->width() : oben->sectionSize(spalte - 1);
  const int y = zeile == 0 ? oben->y() : links->y() + links->sectionViewportPosition(zeile - 1);
  const int hoehe = zeile == 0 ? oben->height() : links->sectionSize(zeile - 1);
  return QRect(x, y, breite, hoehe);
}

// Bounding box of the pixels in bereich that differ from the background.
QRect textUmriss(const QImage& bild, const QRect& bereich, QRgb hintergrund) {
  QRect umriss;
  for (int y = bereich.top(); y <= bereich.bottom(); ++y)
    for (int x = bereich.left(); x <= bereich.right(); ++x)
      if (bild.pixel(x, y) != hintergrund) umriss |= QRect(x, y, 1, 1);
  return umriss;
}

// A cell editor is open in the grid.
bool editorOffen() {
  for (const QLineEdit* editor : gitter()->viewport()->findChildren<QLineEdit*>())
    if (editor->isVisible()) return true;
  return false;
}

// Shows and activates the window and focuses the grid, so QTest key clicks reach the grid.
void zeigen() {
  FormDatenTabelle->show();
  FormDatenTabelle->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(FormDatenTabelle));
  gitter()->setFocus();
}

}  // namespace

class TestTabelle : public QObject {
  Q_OBJECT

 private slots:
  // Before each slot: a fresh computation state, comma decimal and dot grouping fixed whatever the
  // host locale, and a new window with the start table.
  void init() {
    rechenZustandZuruecksetzen();
    dezimalTrenner = ',';
    gruppenTrenner = std::string(1, '.');
    FormDatenTabelle = new TFormDatenTabelle();
  }

  void cleanup() {
    delete FormDatenTabelle;
    FormDatenTabelle = nullptr;
  }

  void fensterAufbau() {
    QCOMPARE(FormDatenTabelle->objectName(), QStringLiteral("FormDatenTabelle"));
    QCOMPARE(FormDatenTabelle->windowTitle(), QStringLiteral("Interpolation Daten"));
    QCOMPARE(FormDatenTabelle->size(), QSize(310, 350));
    QCOMPARE(FormDatenTabelle->pos(), QPoint(350, 150));
    QCOMPARE(FormDatenTabelle->palette().color(QPalette::Window), QColor(174, 235, 238));
    QVERIFY(!FormDatenTabelle->isVisible());

    // Each button's object name, its left x position and the first line of its tool tip.
    const struct {
      const char* name;
      int links;
      const char* hinweis;
    } knoepfe[] = {{"SpeedButtonZePlus", 16, "3 Zeilen hinzufügen"},
                   {"SpeedButtonTabellenZeileLoeschen", 64, "alle Inhalte der Zeile löschen"},
                   {"SpeedButtonTabellenSpalteLoeschen", 112, "alle Inhalte der Spalte löschen"},
                   {"SpeedButtonTabLoeschen", 160, "Tabelle löschen"},
                   {"SpeedButtonInsClipB", 240, "Tabelle ins Clipboard"}};
    for (const auto& k : knoepfe) {
      QToolButton* b = knopf(k.name);
      QVERIFY2(b, k.name);
      QCOMPARE(b->geometry(), QRect(k.links, 8, 30, 30));
      // The second line names the button's keys.
      QCOMPARE(b->toolTip().section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(k.hinweis));
      // NoFocus keeps a button click from taking focus away from the grid.
      QCOMPARE(b->focusPolicy(), Qt::NoFocus);
      QVERIFY(!b->icon().isNull());
    }

    TStringGitter* g = gitter();
    QCOMPARE(g->objectName(), QStringLiteral("strGrdTabelle"));
    QCOMPARE(g->geometry(), QRect(5, 45, 300, 300));
    QVERIFY(g->focusPolicy() & Qt::TabFocus);
    // Column 0 holds the row numbers and columns 1 and 2 hold x and y; row 0 is the heading, which
    // leaves 15 data rows.
    QCOMPARE(g->spaltenAnzahl(), 3);
    QCOMPARE(g->zeilenAnzahl(), 16);
    QCOMPARE(g->spaltenBreite(0), 20);
    QCOMPARE(g->spaltenBreite(1), 110);
    QCOMPARE(g->spaltenBreite(2), 110);
    QCOMPARE(g->zeilenHoehe(0), 30);
    for (int zeile = 1; zeile < g->zeilenAnzahl(); ++zeile) QCOMPARE(g->zeilenHoehe(zeile), 18);
    QCOMPARE(g->linienBreite(), 2);
    QCOMPARE(g->zellFarbe, QColor(255, 255, 255));
    QCOMPARE(g->festFarbe, QColor(255, 251, 240));
    QCOMPARE(g->kopfSchrift.family(), QStringLiteral("Liberation Serif"));
    QVERIFY(g->kopfSchrift.bold());
    QCOMPARE(g->kopfSchrift.pixelSize(), 15);
    QCOMPARE(g->kopfSchriftFarbe, QColor(128, 0, 0));
    QCOMPARE(g->zellSchrift.family(), QStringLiteral("Courier New"));
    QVERIFY(g->zellSchrift.bold() && g->zellSchrift.fixedPitch());
    QCOMPARE(g->zellSchrift.pixelSize(), 15);
    QCOMPARE(g->zellSchriftFarbe, QColor(0, 0, 255));
    QCOMPARE(g->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(g->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
    QCOMPARE(g->selectionMode(), QAbstractItemView::ContiguousSelection);
    QVERIFY(g->tabKeyNavigation());
  }

  void startInhalt() {
    TStringGitter* g = gitter();
    // Headings are compared with their leading blanks; rows 1 to 4 hold the four start points and
    // the other data rows are empty.
    QCOMPARE(g->zelle(0, 0), QStringLiteral(" nr"));
    QCOMPARE(g->zelle(1, 0), QStringLiteral("      datX"));
    QCOMPARE(g->zelle(2, 0), QStringLiteral("      datY"));
    const QStringList x{"0", "6", "8", "9"};
    const QStringList y{"-3", "0", "3", "9"};
    for (int zeile = 1; zeile < g->zeilenAnzahl(); ++zeile) {
      QCOMPARE(g->zelle(0, zeile), QString::number(zeile));
      QCOMPARE(g->zelle(1, zeile), zeile <= x.size() ? x[zeile - 1] : QString());
      QCOMPARE(g->zelle(2, zeile), zeile <= y.size() ? y[zeile - 1] : QString());
    }
    QCOMPARE(aktuelleZelle(), QPoint(1, 1));
    QCOMPARE(g->ersteSichtbareZeile(), 1);
  }

  // Row 0 and column 0 never become the current cell, so they cannot be edited.
  void festeZellenSindNichtAuswaehlbar() {
    // setzeAktuelleZelle leaves the current cell unchanged for column 0, for row 0 and for row 16,
    // one past the last row index 15.
    gitter()->setzeAktuelleZelle(2, 3);
    gitter()->setzeAktuelleZelle(0, 5);
    QCOMPARE(aktuelleZelle(), QPoint(2, 3));
    gitter()->setzeAktuelleZelle(1, 0);
    QCOMPARE(aktuelleZelle(), QPoint(2, 3));
    gitter()->setzeAktuelleZelle(1, 16);
    QCOMPARE(aktuelleZelle(), QPoint(2, 3));
  }

  void tabelleLesenStartpunkte() {
    tabelleLesen();
    QCOMPARE(anzPunkte, 4);
    QCOMPARE(datX, (tDaten{0, 6, 8, 9}));
    QCOMPARE(datY, (tDaten{-3, 0, 3, 9}));
  }

  // The clipboard command also reads the table. Each line ends in CRLF, with x right-aligned to
  // the widest x and y right-aligned to the widest y plus three blanks: the widest y is "-3", so
  // row 2 becomes "6", four blanks, "0".
  void clipboardMitStarttabelle() {
    test::tMeldungsWaechter waechter;
    knopf("SpeedButtonInsClipB")->click();
    QCOMPARE(waechter.abholen(), QStringList{"Tabelle im Clipboard !"});
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("x    y\r\n0   -3\r\n6    0\r\n8    3\r\n9    9\r\n"));
    QCOMPARE(anzPunkte, 4);
  }

  // After clearing, only the heading line remains and the read leaves no points.
  void clipboardMitLeererTabelle() {
    test::tMeldungsWaechter waechter;
    knopf("SpeedButtonTabLoeschen")->click();
    knopf("SpeedButtonInsClipB")->click();
    QCOMPARE(waechter.abholen(), QStringList{"Tabelle im Clipboard !"});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("x    y\r\n"));
    QCOMPARE(anzPunkte, 0);
    QVERIFY(datX.empty() && datY.empty());
  }

  // Rows 3 and 4 are cleared, so rows 1 and 2 are the only points. "1.5" is read like "1,5" and
  // written back with a comma, and "10,25" makes x 5 wide, so "1,5" gets two leading blanks.
  void clipboardInTabellenReihenfolgeMitStellen() {
    test::tMeldungsWaechter waechter;
    gitter()->setzeZelle(1, 1, QStringLiteral("10,25"));
    gitter()->setzeZelle(2, 1, QStringLiteral("2"));
    gitter()->setzeZelle(1, 2, QStringLiteral("1.5"));
    gitter()->setzeZelle(2, 2, QStringLiteral("-0,125"));
    zeileLoeschen(*gitter(), 3);
    zeileLoeschen(*gitter(), 4);
    knopf("SpeedButtonInsClipB")->click();
    QCOMPARE(waechter.abholen(), QStringList{"Tabelle im Clipboard !"});
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("  x      y\r\n10,25        2\r\n  1,5   -0,125\r\n"));
  }

  void zeilenHinzufuegen() {
    // Each click appends three empty rows, numbered on and 18 pixels high, and keeps existing
    // content: 16 rows become 19, then 22.
    knopf("SpeedButtonZePlus")->click();
    TStringGitter* g = gitter();
    QCOMPARE(g->zeilenAnzahl(), 19);
    for (int zeile = 1; zeile < 19; ++zeile) QCOMPARE(g->zelle(0, zeile), QString::number(zeile));
    for (int zeile = 16; zeile < 19; ++zeile) {
      QCOMPARE(g->zelle(1, zeile), QString());
      QCOMPARE(g->zelle(2, zeile), QString());
      QCOMPARE(g->zeilenHoehe(zeile), 18);
    }
    QCOMPARE(g->zelle(2, 4), QStringLiteral("9"));
    knopf("SpeedButtonZePlus")->click();
    QCOMPARE(g->zeilenAnzahl(), 22);
    QCOMPARE(g->zelle(0, 21), QStringLiteral("21"));
  }

  void zeileLeeren() {
    TStringGitter* g = gitter();
    // Column 0 is overwritten with something other than the number, to show that clearing the row
    // rewrites the number.
    g->setzeZelle(0, 3, QStringLiteral("zz"));
    g->setzeAktuelleZelle(2, 3);
    knopf("SpeedButtonTabellenZeileLoeschen")->click();
    QCOMPARE(g->zelle(0, 3), QStringLiteral("3"));
    QCOMPARE(g->zelle(1, 3), QString());
    QCOMPARE(g->zelle(2, 3), QString());
    QCOMPARE(g->zelle(1, 2), QStringLiteral("6"));
    QCOMPARE(g->zelle(1, 4), QStringLiteral("9"));
    QCOMPARE(datX.size(), 0u);  // the points of the computation state stay
  }

  void spalteLeeren() {
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(2, 4);
    // Clears the current column below the heading; the other columns and the row numbers stay.
    knopf("SpeedButtonTabellenSpalteLoeschen")->click();
    QCOMPARE(g->zelle(2, 0), QStringLiteral("      datY"));
    for (int zeile = 1; zeile < g->zeilenAnzahl(); ++zeile) QCOMPARE(g->zelle(2, zeile), QString());
    QCOMPARE(g->zelle(1, 4), QStringLiteral("9"));
    QCOMPARE(g->zelle(0, 4), QStringLiteral("4"));
  }

  void tabelleLeeren() {
    TStringGitter* g = gitter();
    knopf("SpeedButtonZePlus")->click();
    g->setzeZelle(2, 18, QStringLiteral("5"));
    // Clearing keeps the row count gained, here 19, and restores headings and numbers while every
    // data cell, added ones included, is emptied.
    knopf("SpeedButtonTabLoeschen")->click();
    QCOMPARE(g->zeilenAnzahl(), 19);
    QCOMPARE(g->zelle(0, 0), QStringLiteral(" nr"));
    QCOMPARE(g->zelle(1, 0), QStringLiteral("      datX"));
    QCOMPARE(g->zelle(2, 0), QStringLiteral("      datY"));
    for (int zeile = 1; zeile < g->zeilenAnzahl(); ++zeile) {
      QCOMPARE(g->zelle(0, zeile), QString::number(zeile));
      QCOMPARE(g->zelle(1, zeile), QString());
      QCOMPARE(g->zelle(2, zeile), QString());
    }
  }

  // gitterAnfang puts the current cell at the top as far as the grid scrolls;
  // emptying the table scrolls back to the current cell.
  void gitterAnfangScrollt() {
    zeigen();
    TStringGitter* g = gitter();
    for (int i = 0; i < 3; ++i) knopf("SpeedButtonZePlus")->click();
    QCOMPARE(g->zeilenAnzahl(), 25);
    g->setzeAktuelleZelle(1, 5);
    gitterAnfang(*g);
    // With 25 rows there is room to put row 5 at the top; its header section 4 then sits at
    // viewport position 0.
    QCOMPARE(g->ersteSichtbareZeile(), 5);
    QCOMPARE(g->verticalHeader()->sectionViewportPosition(4), 0);
    g->setzeAktuelleZelle(2, 24);
    // Row 24 is too near the end to reach the top, so the scroll bar stops at its maximum and a
    // lower row comes first.
    gitterAnfang(*g);
    QVERIFY(g->verticalScrollBar()->maximum() > 0);
    QCOMPARE(g->verticalScrollBar()->value(), g->verticalScrollBar()->maximum());
    QVERIFY(g->ersteSichtbareZeile() < 24);
    g->setzeAktuelleZelle(1, 1);
    knopf("SpeedButtonTabLoeschen")->click();
    QCOMPARE(g->ersteSichtbareZeile(), 1);
    QCOMPARE(g->verticalScrollBar()->value(), 0);
  }

  // A row whose cells are both filled but not both numbers gets "xx" appended to each. A second
  // read finds the marked text still invalid and appends again. Rows with one empty cell are
  // skipped unmarked, and rows 1 to 4 still give four points.
  void xxMarkierungZweimal() {
    TStringGitter* g = gitter();
    g->setzeZelle(1, 5, QStringLiteral("abc"));
    g->setzeZelle(2, 5, QStringLiteral("5"));
    g->setzeZelle(1, 6, QStringLiteral("5"));  // y cell empty: passed over, no mark
    g->setzeZelle(2, 7, QStringLiteral("x"));  // x cell empty: passed over, no mark
    tabelleLesen();
    QCOMPARE(g->zelle(1, 5), QStringLiteral("abcxx"));
    QCOMPARE(g->zelle(2, 5), QStringLiteral("5xx"));
    QCOMPARE(anzPunkte, 4);
    tabelleLesen();
    QCOMPARE(g->zelle(1, 5), QStringLiteral("abcxxxx"));
    QCOMPARE(g->zelle(2, 5), QStringLiteral("5xxxx"));
    QCOMPARE(g->zelle(1, 6), QStringLiteral("5"));
    QCOMPARE(g->zelle(2, 6), QString());
    QCOMPARE(g->zelle(1, 7), QString());
    QCOMPARE(g->zelle(2, 7), QStringLiteral("x"));
    QCOMPARE(anzPunkte, 4);
    QCOMPARE(datX.size(), 4u);
    QCOMPARE(datY.size(), 4u);
  }

  // Both cells must be numbers; a good x beside a bad y marks both.
  void xxBeiFalschemY() {
    TStringGitter* g = gitter();
    // "1,2,3" has two separators and is no number, so row 2 drops out and the other points keep
    // their table order: x 0, 8, 9.
    g->setzeZelle(2, 2, QStringLiteral("1,2,3"));
    tabelleLesen();
    QCOMPARE(g->zelle(1, 2), QStringLiteral("6xx"));
    QCOMPARE(g->zelle(2, 2), QStringLiteral("1,2,3xx"));
    QCOMPARE(datX, (tDaten{0, 8, 9}));
    QCOMPARE(datY, (tDaten{-3, 3, 9}));
  }

  // The reader skips empty rows: rows 2, 5 and 15 become points 1 to 3 in that order. Blanks
  // around " 1,5 " are accepted here, unlike in editInZahl, where a trailing blank fails.
  void leereZeilenLassenKeineLuecke() {
    TStringGitter* g = gitter();
    gitterLoeschen(*g);
    g->setzeZelle(1, 2, QStringLiteral(" 1,5 "));
    g->setzeZelle(2, 2, QStringLiteral("2"));
    g->setzeZelle(1, 5, QStringLiteral("-1"));
    g->setzeZelle(2, 5, QStringLiteral("1.5"));
    g->setzeZelle(1, 15, QStringLiteral("7"));  // the last row counts too
    g->setzeZelle(2, 15, QStringLiteral("8"));
    tabelleLesen();
    QCOMPARE(anzPunkte, 3);
    QCOMPARE(datX, (tDaten{1.5, -1, 7}));
    QCOMPARE(datY, (tDaten{2, 1.5, 8}));
  }

  // The reader goes through punkteSetzen: re-reading the same table keeps
  // the coefficients valid, a changed cell makes them stale.
  void tabelleLesenMeldetGeaenderteePunkte() {
    tabelleLesen();
    // Four ones are marked as computed Newton coefficients; koeffAktuell stays true as long as a
    // read yields the same points.
    koeffNewton = tKoeff(4, 1.0);
    newtonBerechnet();
    QVERIFY(koeffAktuell());
    tabelleLesen();
    QVERIFY(koeffAktuell());
    // Changing y in row 4 from 9 to 10 changes a point, so the next read makes the coefficients
    // stale.
    gitter()->setzeZelle(2, 4, QStringLiteral("10"));
    tabelleLesen();
    QVERIFY(!koeffAktuell());
  }

  // Return moves from x to y in the same row, Enter moves from y to x of the next row, and Tab
  // moves right as well.
  void enterGehtNachRechtsUndInDieNaechsteZeile() {
    zeigen();
    TStringGitter* g = gitter();
    QCOMPARE(aktuelleZelle(), QPoint(1, 1));
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(aktuelleZelle(), QPoint(2, 1));
    QTest::keyClick(g, Qt::Key_Enter);
    QCOMPARE(aktuelleZelle(), QPoint(1, 2));
    QTest::keyClick(g, Qt::Key_Tab);
    QCOMPARE(aktuelleZelle(), QPoint(2, 2));
    // The last row has no next row, so Return from y goes back to x of row 15.
    g->setzeAktuelleZelle(2, 15);
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(aktuelleZelle(), QPoint(1, 15));
  }

  // Tab in the last cell stays there (and Shift+Tab in the first), also
  // from an open editor, so the digits typed next do not overwrite row 1.
  void tabAmEnde_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("taste");
    QTest::addColumn<bool>("editieren");
    QTest::newRow("Tab in der letzten Zelle") << QPoint(2, 15) << int(Qt::Key_Tab) << false;
    QTest::newRow("Tab beim Editieren der letzten Zelle") << QPoint(2, 15) << int(Qt::Key_Tab) << true;
    QTest::newRow("Umschalt+Tab in der ersten Zelle") << QPoint(1, 1) << int(Qt::Key_Backtab) << false;
    QTest::newRow("Umschalt+Tab beim Editieren der ersten Zelle") << QPoint(1, 1) << int(Qt::Key_Backtab) << true;
  }

  // When editing, the digit opens an editor holding "4" and the Tab goes to that editor; it must
  // commit "4" and keep the current cell in place.
  void tabAmEnde() {
    QFETCH(QPoint, start);
    QFETCH(int, taste);
    QFETCH(bool, editieren);
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(start.x(), start.y());
    // Backtab is sent with Shift held, as a keyboard produces it.
    const Qt::KeyboardModifiers umschalt = taste == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    if (editieren) {
      QTest::keyClick(g, Qt::Key_4);
      QVERIFY(editorOffen());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(taste), umschalt);
      QCOMPARE(g->zelle(start.x(), start.y()), QStringLiteral("4"));
    } else {
      QTest::keyClick(g, Qt::Key(taste), umschalt);
    }
    QCOMPARE(aktuelleZelle(), start);
    QVERIFY(!editorOffen());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
    // Typing 7 and then Return must edit the start cell, while the other end cell keeps its start
    // content: "0" in (1, 1), empty in (2, 15).
    QTest::keyClick(g, Qt::Key_7);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g->zelle(start.x(), start.y()), QStringLiteral("7"));
    if (start != QPoint(1, 1)) QCOMPARE(g->zelle(1, 1), QStringLiteral("0"));
    if (start != QPoint(2, 15)) QCOMPARE(g->zelle(2, 15), QString());
  }

  void enterBeimEditieren() {
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(2, 2);
    // A digit typed in the grid opens the editor with that digit, so the clicks give "1" plus
    // "2,5" = "12,5". Return commits it and moves from y to x of the next row, with focus back on
    // the grid.
    QTest::keyClick(g, Qt::Key_1);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && g->isAncestorOf(editor));
    QTest::keyClicks(editor, "2,5");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(g->zelle(2, 2), QStringLiteral("12,5"));
    QCOMPARE(aktuelleZelle(), QPoint(1, 3));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
    QTest::keyClick(g, Qt::Key_7);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // Keypad Enter in the editor commits "7" and moves from x to y.
    QTest::keyClick(editor, Qt::Key_Enter);
    QCOMPARE(g->zelle(1, 3), QStringLiteral("7"));
    QCOMPARE(aktuelleZelle(), QPoint(2, 3));
  }

  // Numbers stand right-aligned at the top of their cells; headings keep the
  // grid's own painting, left-aligned and vertically centred.
  void zellenMalerei() {
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(2, 4);
    // A 60-pixel row lets top and centre alignment be told apart; the current cell (2, 4) lies
    // away from the cells inspected.
    g->setzeZeilenHoehe(2, 60);
    // Lets the height change and the repaint take effect before grab renders the grid.
    QCoreApplication::processEvents();
    // RGB32 makes pixel() comparable with the qRgb backgrounds passed to textUmriss.
    const QImage bild = g->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int linie = g->linienBreite();

    const QRect x2 = zellRechteck(1, 2);  // "6" in a 60 pixel high row
    // The last linie pixels at a cell's right and bottom are grid line, so innen is the painted
    // area.
    const QRect innen = x2.adjusted(0, 0, -linie, -linie);
    QCOMPARE(QColor(bild.pixel(x2.right(), x2.center().y())), g->linienFarbe);
    QCOMPARE(QColor(bild.pixel(innen.left() + 2, innen.bottom() - 2)), QColor(Qt::white));
    const QRect text = textUmriss(bild, innen, qRgb(255, 255, 255));
    QVERIFY(!text.isEmpty());
    // Right-aligned means the text ends within 3 pixels of the right edge and begins right of the
    // centre; top means it starts within 7 pixels of the top and ends above the centre.
    QVERIFY2(text.right() >= innen.right() - 3, "rechtsbuendig");
    QVERIFY2(text.left() > innen.center().x(), "rechtsbuendig");
    QVERIFY2(text.top() <= innen.top() + 7, "oben");
    QVERIFY2(text.bottom() < innen.center().y(), "oben");
    QColor tinte = QColor(bild.pixel(text.center()));
    // Any strongly blue pixel is enough, since glyph edges mix with the white background.
    bool blau = false;
    for (int y = text.top(); y <= text.bottom(); ++y)
      for (int x = text.left(); x <= text.right(); ++x) {
        tinte = QColor(bild.pixel(x, y));
        blau = blau || (tinte.blue() > 200 && tinte.red() < 60 && tinte.green() < 60);
      }
    QVERIFY2(blau, "blaue Schrift");

    const QRect nummer = zellRechteck(0, 2).adjusted(0, 0, -linie, -linie);
    // Column 0 is painted in festFarbe, and its number is right-aligned at the top like the data.
    QCOMPARE(QColor(bild.pixel(nummer.left(), nummer.bottom())), QColor(255, 251, 240));
    const QRect ziffer = textUmriss(bild, nummer, qRgb(255, 251, 240));
    QVERIFY(!ziffer.isEmpty());
    QVERIFY2(ziffer.right() >= nummer.right() - 3, "Nummer rechtsbuendig");
    QVERIFY2(ziffer.bottom() < nummer.center().y(), "Nummer oben");

    const QRect kopf = zellRechteck(1, 0).adjusted(0, 0, -linie, -linie);
    // Headings share the fixed colour. The six blanks before datX push the text more than 10
    // pixels in; the text must stay clear of the right edge and sit within 4 pixels of the
    // vertical centre.
    const QRect titel = textUmriss(bild, kopf, qRgb(255, 251, 240));
    QVERIFY(!titel.isEmpty());
    QVERIFY2(titel.left() > kopf.left() + 10, "sechs Blanks vor datX");
    QVERIFY2(titel.right() < kopf.right() - 20, "Titel linksbuendig");
    QVERIFY2(qAbs(titel.center().y() - kopf.center().y()) <= 4, "Titel mittig");

    const QRect leer = zellRechteck(1, 10).adjusted(0, 0, -linie, -linie);
    // An empty data cell has no pixel other than white.
    QVERIFY(textUmriss(bild, leer, qRgb(255, 255, 255)).isEmpty());
  }

  // Every command and the table reader first take over the text of a cell
  // editor that is still open ("12" typed, no Enter).
  void offenerEditorZuerstUebernommen_data() {
    // The columns are the button to click (empty means a direct tabelleLesen call), the expected
    // text of (1, 6) afterwards, and the point count (0 means not checked). The clearing commands
    // empty (1, 6), since it lies in the current row, column and table; the clipboard command and
    // the reader take "12" with y 5 as a fifth point.
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("zelleDanach");
    QTest::addColumn<int>("punkte");
    QTest::newRow("3 Zeilen hinzufuegen") << "SpeedButtonZePlus" << "12" << 0;
    QTest::newRow("Zeile loeschen") << "SpeedButtonTabellenZeileLoeschen" << "" << 0;
    QTest::newRow("Spalte loeschen") << "SpeedButtonTabellenSpalteLoeschen" << "" << 0;
    QTest::newRow("Tabelle loeschen") << "SpeedButtonTabLoeschen" << "" << 0;
    QTest::newRow("ins Clipboard") << "SpeedButtonInsClipB" << "12" << 5;
    QTest::newRow("tabelleLesen") << "" << "12" << 5;
  }

  void offenerEditorZuerstUebernommen() {
    QFETCH(QString, befehl);
    QFETCH(QString, zelleDanach);
    QFETCH(int, punkte);
    zeigen();
    TStringGitter* g = gitter();
    // Row 6 gets y 5, then "1" and "2" are typed into an editor for x without committing.
    g->setzeZelle(2, 6, QStringLiteral("5"));
    g->setzeAktuelleZelle(1, 6);
    QTest::keyClick(g, Qt::Key_1);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && g->isAncestorOf(editor));
    QTest::keyClicks(editor, "2");

    test::tMeldungsWaechter waechter;
    if (befehl.isEmpty())
      tabelleLesen();
    else
      knopf(befehl.toLatin1().constData())->click();
    QVERIFY(!editorOffen());
    QCOMPARE(g->zelle(1, 6), zelleDanach);
    // Enter afterwards writes nothing back.
    QWidget* ziel = QApplication::focusWidget();
    // No widget may have focus after the command; the grid then receives the key.
    QTest::keyClick(ziel ? ziel : g, Qt::Key_Return);
    QCOMPARE(g->zelle(1, 6), zelleDanach);
    if (punkte > 0) {
      QCOMPARE(anzPunkte, punkte);
      // The fifth point is the one from row 6, after the four start points.
      QCOMPARE(datX.back(), 12.0);
    }
    if (befehl == QLatin1String("SpeedButtonInsClipB")) {
      QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("\r\n12    5\r\n")));
      QCOMPARE(waechter.abholen(), QStringList{"Tabelle im Clipboard !"});
    }
  }

  // Row 0 and column 0 are resized by dragging their borders like the others.
  void festeZeileUndSpalteVerstellbar() {
    zeigen();
    TStringGitter* g = gitter();
    QWidget* oben = g->horizontalHeader()->viewport();
    QWidget* links = g->verticalHeader()->viewport();
    // Press, move with the left button held and release are sent straight to the header viewport,
    // so no real pointer is needed.
    const auto ziehen = [](QWidget* w, QPoint von, QPoint nach) {
      QMouseEvent druck(QEvent::MouseButtonPress, von, w->mapToGlobal(von), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(w, &druck);
      QMouseEvent zug(QEvent::MouseMove, nach, w->mapToGlobal(nach), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(w, &zug);
      QMouseEvent los(QEvent::MouseButtonRelease, nach, w->mapToGlobal(nach), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w, &los);
    };
    // Dragging the header's bottom border down 12 pixels makes row 0 30 + 12 = 42 high; moving the
    // vertical header's right border by 25 makes column 0 20 + 25 = 45 wide, with other sizes
    // unchanged.
    const int unten = oben->height() - 1;
    ziehen(oben, QPoint(50, unten), QPoint(50, unten + 12));
    QCOMPARE(g->zeilenHoehe(0), 42);
    const int rechts = links->width() - 1;
    ziehen(links, QPoint(rechts, 30), QPoint(rechts + 25, 30));
    QCOMPARE(g->spaltenBreite(0), 45);
    QCOMPARE(g->spaltenBreite(1), 110);
    QCOMPARE(g->zeilenHoehe(1), 18);
  }

  void entfernenLeertGewaehlteZellen_data() {
    QTest::addColumn<int>("taste");
    QTest::newRow("Entf") << int(Qt::Key_Delete);
    QTest::newRow("Rueckschritt") << int(Qt::Key_Backspace);
  }

  void entfernenLeertGewaehlteZellen() {
    QFETCH(int, taste);
    zeigen();
    TStringGitter* g = gitter();
    // Model indices (1, 0) to (2, 1) are grid rows 2 to 3 and columns 1 to 2, one less in each
    // direction than the grid, as the checks below confirm.
    g->setzeAktuelleZelle(1, 2);
    g->selectionModel()->select(
        QItemSelection(g->model()->index(1, 0), g->model()->index(2, 1)),
        QItemSelectionModel::ClearAndSelect);
    // Either key clears the selected block without opening an editor; the neighbouring cells and
    // the row numbers stay.
    QTest::keyClick(g, Qt::Key(taste));
    QVERIFY(!editorOffen());
    for (int zeile = 2; zeile <= 3; ++zeile)
      for (int spalte = 1; spalte <= 2; ++spalte) QCOMPARE(g->zelle(spalte, zeile), QString());
    QCOMPARE(g->zelle(1, 1), QStringLiteral("0"));
    QCOMPARE(g->zelle(2, 4), QStringLiteral("9"));
    QCOMPARE(g->zelle(0, 2), QStringLiteral("2"));
  }

  // Row numbers stay readable: column 0 widens to its widest number.
  void nummernSpalteWaechst() {
    zeigen();
    TStringGitter* g = gitter();
    while (g->zeilenAnzahl() < 190) knopf("SpeedButtonZePlus")->click();
    const QFontMetrics masse(g->zellSchrift);
    const QString letzte = QString::number(g->zeilenAnzahl() - 1);
    QVERIFY2(g->spaltenBreite(0) >= masse.horizontalAdvance(letzte),
             qPrintable(QString::number(g->spaltenBreite(0))));
    // a wider column set by the user stays
    g->setzeSpaltenBreite(0, 80);
    knopf("SpeedButtonZePlus")->click();
    QCOMPARE(g->spaltenBreite(0), 80);
  }

  // After "Tabelle löschen" the grid shows its first row, wherever the current cell was.
  void tabelleLoeschenZeigtErsteZeile() {
    zeigen();
    TStringGitter* g = gitter();
    // Twenty clicks give 76 rows, and the view is scrolled so that row 60 is near the top before
    // clearing.
    for (int i = 0; i < 20; ++i) knopf("SpeedButtonZePlus")->click();
    g->setzeAktuelleZelle(2, 60);
    gitterAnfang(*g);
    QVERIFY(g->ersteSichtbareZeile() > 1);
    knopf("SpeedButtonTabLoeschen")->click();
    QCOMPARE(g->ersteSichtbareZeile(), 1);
    QCOMPARE(g->verticalScrollBar()->value(), 0);
    QCOMPARE(aktuelleZelle(), QPoint(1, 1));
  }

  // The heading font names a family that is installed (fonts-liberation),
  // so no generic alias decides which face the headings get.
  void kopfSchriftVorhanden() {
    const QFont& kopf = gitter()->kopfSchrift;
    // QFontInfo reports the face actually matched, so equal family names mean the requested family
    // was found.
    QCOMPARE(QFontInfo(kopf).family(), kopf.family());
    QVERIFY(!QFontInfo(kopf).fixedPitch());
  }

  // A large table goes to the clipboard off the event loop; markers, points
  // and clipboard change when the work has ended, and Esc leaves them as
  // they were.
  void clipboardGrosserTabelle_data() {
    QTest::addColumn<bool>("abbrechen");
    QTest::newRow("fertig") << false;
    QTest::newRow("Esc") << true;
  }

  void clipboardGrosserTabelle() {
    QFETCH(bool, abbrechen);
    zeigen();
    TStringGitter* g = gitter();
    // n is 1000 above clipboardNebenlaeufigAb; the storage is filled directly and zellenGeaendert
    // is called once afterwards.
    const int n = TFormDatenTabelle::clipboardNebenlaeufigAb + 1000;
    g->setzeZeilenAnzahl(n + 1);
    zeilenNummern(*g, 0, 1);
    for (int zeile = 1; zeile <= n; ++zeile) {
      g->speicher().feld(1, zeile) = std::to_string(zeile);
      g->speicher().feld(2, zeile) = std::to_string(-zeile);
    }
    // "abc" in row 7 makes that row invalid, so n - 1 points and "xx" marks on both of its cells
    // are expected.
    g->speicher().feld(1, 7) = "abc";
    g->zellenGeaendert();
    // A known clipboard text shows whether Esc left the clipboard untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    const tDaten xVorher = datX;

    test::tMeldungsWaechter waechter;
    knopf("SpeedButtonInsClipB")->click();
    // The work is still running right after the click, so Esc can reach it; QTRY then spins the
    // event loop for up to 30 s until the work ends.
    QVERIFY(FormDatenTabelle->clipboardLaeuft());
    if (abbrechen) QTest::keyClick(g, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!FormDatenTabelle->clipboardLaeuft(), 30000);
    if (abbrechen) {
      QVERIFY(waechter.abholen().isEmpty());
      QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
      QCOMPARE(datX, xVorher);
      QCOMPARE(g->zelle(1, 7), QStringLiteral("abc"));
      return;
    }
    QCOMPARE(waechter.abholen(), QStringList{"Tabelle im Clipboard !"});
    QCOMPARE(anzPunkte, n - 1);
    QCOMPARE(g->zelle(1, 7), QStringLiteral("abcxx"));
    QCOMPARE(g->zelle(2, 7), QStringLiteral("-7xx"));
    const QString text = QGuiApplication::clipboard()->text();
    // The heading plus n - 1 data lines give n CRLFs. The last row, n and -n, holds the widest x
    // and y, so it reads n, three blanks, -n.
    QCOMPARE(text.count(QStringLiteral("\r\n")), n);
    QVERIFY(text.endsWith(QStringLiteral("%1   -%1\r\n").arg(n)));
  }

  void schliessenVersteckt() {
    zeigen();
    gitter()->setzeZelle(1, 7, QStringLiteral("42"));
    // close hides the window; the grid and its content remain.
    QVERIFY(FormDatenTabelle->close());
    QVERIFY(!FormDatenTabelle->isVisible());
    QCOMPARE(gitter()->zelle(1, 7), QStringLiteral("42"));
  }

  void editInZahl_data() {
    // The columns are decimal separator, input, expected value (9.0 means left unchanged), text
    // afterwards and message. The position in the message is the 1-based index of the offending
    // character: the dollar in "12$" is 3, the blank in "7 " is 2, and the zero denominator in
    // "1,5/0" is 5.
    QTest::addColumn<char>("dezimal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("textDanach");
    QTest::addColumn<QString>("meldung");
    // A dot is rewritten as a comma even when dezimalTrenner is '.', and a fraction is evaluated,
    // 3/4 = 0.75, with its text kept.
    QTest::newRow("punkt wird komma") << ',' << "1.5" << 1.5 << "1,5" << "";
    QTest::newRow("punkt-locale schreibt komma") << '.' << "2.5" << 2.5 << "2,5" << "";
    QTest::newRow("bruch") << ',' << "3/4" << 0.75 << "3/4" << "";
    QTest::newRow("dollar") << ',' << "12$" << 9.0 << "12$" << "Fehler an Position 3";
    QTest::newRow("blank am ende") << ',' << "7 " << 9.0 << "7 " << "Fehler an Position 2";
    QTest::newRow("nenner null normiert") << ',' << "1.5/0" << 9.0 << "1,5/0" << "Fehler an Position 5";
    QTest::newRow("leer") << ',' << "" << 9.0 << "" << "Fehler an Position 1";
    QTest::newRow("leerer zaehler") << ',' << "/2" << 9.0 << "/2" << "Fehler an Position 1";
    QTest::newRow("umlaut") << ',' << QString::fromUtf8("\u00e41") << 9.0 << QString::fromUtf8("\u00e41")
                            << "Fehler an Position 1";
  }

  void editInZahl() {
    QFETCH(char, dezimal);
    QFETCH(QString, text);
    QFETCH(double, wert);
    QFETCH(QString, textDanach);
    QFETCH(QString, meldung);
    dezimalTrenner = dezimal;
    // Focus starts on the button; success must leave it there, while a failure moves it to the
    // edit.
    QWidget fenster;
    auto* edit = new QLineEdit(&fenster);
    auto* anderes = new QPushButton(QStringLiteral("weiter"), &fenster);
    anderes->move(0, 40);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    anderes->setFocus();
    edit->setText(text);

    test::tMeldungsWaechter waechter;
    // 9.0 is the value that failing inputs must leave untouched.
    double variable = 9.0;
    nodalis::editInZahl(edit, variable);
    QCOMPARE(variable, wert);
    QCOMPARE(edit->text(), textDanach);
    const QStringList erwartet = meldung.isEmpty() ? QStringList() : QStringList{meldung};
    QCOMPARE(waechter.abholen(), erwartet);
    QWidget* fokus = meldung.isEmpty() ? static_cast<QWidget*>(anderes) : static_cast<QWidget*>(edit);
    QCOMPARE(fenster.focusWidget(), fokus);
    // Waits until the window is active again before comparing the application-wide focus widget.
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    QCOMPARE(QApplication::focusWidget(), fokus);
  }
};

NODALIS_TEST_MAIN(TestTabelle)
#include "tst_tabelle.moc"
