// The grid's one undo history through the table window: paste, added rows,
// a typed cell and Delete, after which Ctrl+Z restores only the deleted
// cells; each emptying button undone and redone; the "xx" markers as a step;
// the context menu naming the step; a typed cell left unchanged is no step;
// a paste of a million rows undone within the history's memory bound.

#include "uGitterAustausch.h"
#include "uInterpolTabelleGUI.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"
#include "uTestHilfe.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

using namespace nodalis;

namespace {

TStringGitter* gitter() { return FormDatenTabelle->strGrdTabelle(); }
tGitterAustausch* austausch() { return FormDatenTabelle->austausch(); }

QToolButton* knopf(const QString& name) { return FormDatenTabelle->findChild<QToolButton*>(name); }

QAction* aktion(const char* name) { return gitter()->findChild<QAction*>(QString::fromLatin1(name)); }

void zeigen() {
  FormDatenTabelle->show();
  FormDatenTabelle->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(FormDatenTabelle));
  gitter()->setFocus();
}

// Rows von … bis of columns 1 and 2, cells joined by "|", rows by "/".
QString zellen(int von, int bis) {
  QStringList zeilen;
  for (int zeile = von; zeile <= bis; ++zeile)
    zeilen << gitter()->zelle(1, zeile) + QLatin1Char('|') + gitter()->zelle(2, zeile);
  return zeilen.join(QLatin1Char('/'));
}

QString alleZellen() { return zellen(1, gitter()->zeilenAnzahl() - 1); }

void rueckgaengigTaste() { QTest::keyClick(gitter(), Qt::Key_Z, Qt::ControlModifier); }
void wiederholenTaste() { QTest::keyClick(gitter(), Qt::Key_Y, Qt::ControlModifier); }

void auswaehlen(int vonSpalte, int vonZeile, int bisSpalte, int bisZeile) {
  TStringGitter* g = gitter();
  g->setzeAktuelleZelle(vonSpalte, vonZeile);
  g->selectionModel()->select(QItemSelection(g->model()->index(vonZeile - 1, vonSpalte - 1),
                                             g->model()->index(bisZeile - 1, bisSpalte - 1)),
                              QItemSelectionModel::ClearAndSelect);
}

void tippen(int spalte, int zeile, const char* text) {
  TStringGitter* g = gitter();
  g->setzeAktuelleZelle(spalte, zeile);
  QTest::keyClick(g, text[0]);  // opens the editor
  QTest::keyClicks(QApplication::focusWidget(), text + 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

}  // namespace

class TestRueckgaengig : public QObject {
  Q_OBJECT

 private slots:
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

  // paste → add rows → type → Delete; Ctrl+Z takes back exactly one step
  // at a time (the added rows are no step and stay), Ctrl+Y redoes them.
  void ablauf() {
    zeigen();
    TStringGitter* g = gitter();
    test::tMeldungsWaechter waechter;
    g->setzeAktuelleZelle(1, 14);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n5\t6\n"));
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(g->zeilenAnzahl(), 17);
    knopf(QStringLiteral("SpeedButtonZePlus"))->click();
    QCOMPARE(g->zeilenAnzahl(), 20);
    tippen(2, 18, "42");
    auswaehlen(1, 14, 2, 15);
    QTest::keyClick(g, Qt::Key_Delete);
    const QString nachDemLoeschen = alleZellen();
    QCOMPARE(zellen(13, 19), QStringLiteral("|/|/|/5|6/|/|42/|"));

    const QStringList zustaende{
        "|/1|2/3|4/5|6/|/|42/|",  // Delete undone: only the deleted cells come back
        "|/1|2/3|4/5|6/|/|/|",    // the typed cell
        "|/|/|/|/|/|/|",          // the paste; its rows stay
    };
    for (const QString& zustand : zustaende) {
      rueckgaengigTaste();
      QCOMPARE(zellen(13, 19), zustand);
      QCOMPARE(g->zeilenAnzahl(), 20);
    }
    QCOMPARE(zellen(1, 4), QStringLiteral("0|-3/6|0/8|3/9|9"));
    QVERIFY(!aktion("aktRueckgaengig")->isEnabled());
    rueckgaengigTaste();  // nothing left: nothing changes
    QCOMPARE(zellen(13, 19), zustaende.last());

    for (int i = 0; i < 3; ++i) wiederholenTaste();
    QCOMPARE(alleZellen(), nachDemLoeschen);
    QVERIFY(waechter.abholen().isEmpty());
  }

  // Each emptying button acts at once, without a question, and is one step:
  // Ctrl+Z brings back what it emptied, Ctrl+Y empties it again.
  void knoepfe_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("zelle");
    QTest::addColumn<QString>("schritt");
    QTest::newRow("alle Inhalte der Zeile löschen") << "SpeedButtonTabellenZeileLoeschen" << QPoint(1, 2)
                                                    << "Inhalte der Zeile 2 löschen";
    QTest::newRow("alle Inhalte der Spalte löschen") << "SpeedButtonTabellenSpalteLoeschen" << QPoint(2, 3)
                                                     << "Inhalte der Spalte datY löschen";
    QTest::newRow("Tabelle löschen") << "SpeedButtonTabLoeschen" << QPoint(1, 3) << "Tabelle löschen";
  }

  void knoepfe() {
    QFETCH(QString, name);
    QFETCH(QPoint, zelle);
    QFETCH(QString, schritt);
    zeigen();
    TStringGitter* g = gitter();
    g->setzeZelle(1, 15, QStringLiteral("1.234.567,5E-3 langer Text über sechzehn Zeichen"));
    const QString vorher = alleZellen();
    g->setzeAktuelleZelle(zelle.x(), zelle.y());
    test::tMeldungsWaechter waechter;
    knopf(name)->click();
    QVERIFY(waechter.abholen().isEmpty());
    const QString nachher = alleZellen();
    QVERIFY(nachher != vorher);
    QCOMPARE(aktion("aktRueckgaengig")->text(), QStringLiteral("Rückgängig: ") + schritt);
    rueckgaengigTaste();
    QCOMPARE(alleZellen(), vorher);
    QCOMPARE(g->zelle(1, 0), QStringLiteral("      datX"));
    QCOMPARE(g->zelle(0, 2), QStringLiteral("2"));
    QCOMPARE(aktion("aktWiederholen")->text(), QStringLiteral("Wiederholen: ") + schritt);
    wiederholenTaste();
    QCOMPARE(alleZellen(), nachher);
  }

  // The table reader's "xx" markers are a step of their own.
  void markierungen() {
    zeigen();
    TStringGitter* g = gitter();
    g->setzeZelle(1, 6, QStringLiteral("abc"));
    g->setzeZelle(2, 6, QStringLiteral("5"));
    g->setzeZelle(1, 8, QStringLiteral("1/2"));
    g->setzeZelle(2, 8, QStringLiteral("3"));
    tabelleLesen();
    QCOMPARE(zellen(6, 8), QStringLiteral("abcxx|5xx/|/1/2xx|3xx"));
    QCOMPARE(aktion("aktRueckgaengig")->text(), QStringLiteral("Rückgängig: Markierung „xx“ nicht lesbarer Zeilen"));
    rueckgaengigTaste();
    QCOMPARE(zellen(6, 8), QStringLiteral("abc|5/|/1/2|3"));
    tabelleLesen();
    tabelleLesen();
    QCOMPARE(zellen(6, 6), QStringLiteral("abcxxxx|5xxxx"));
    rueckgaengigTaste();
    QCOMPARE(zellen(6, 6), QStringLiteral("abcxx|5xx"));
  }

  // The context menu names the step undo and redo would take.
  void kontextMenueNenntSchritt() {
    zeigen();
    tippen(1, 3, "7");
    const auto menueTexte = []() -> QStringList {
      QStringList texte;
      QTimer::singleShot(50, [&] {
        if (auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          for (const QAction* a : menue->actions())
            if (!a->isSeparator()) texte << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (aus)"));
          menue->close();
        }
      });
      QWidget* flaeche = gitter()->viewport();
      QContextMenuEvent klick(QContextMenuEvent::Mouse, QPoint(40, 10), flaeche->mapToGlobal(QPoint(40, 10)));
      QApplication::sendEvent(flaeche, &klick);
      if (!QTest::qWaitFor([&] { return !texte.isEmpty(); })) return {};
      return texte.mid(0, 2);
    };
    QCOMPARE(menueTexte(), (QStringList{"Rückgängig: Eingabe in Zeile 3", "Wiederholen (aus)"}));
    aktion("aktRueckgaengig")->trigger();
    QCOMPARE(gitter()->zelle(1, 3), QStringLiteral("8"));
    QCOMPARE(menueTexte(), (QStringList{"Rückgängig (aus)", "Wiederholen: Eingabe in Zeile 3"}));
    aktion("aktWiederholen")->trigger();
    QCOMPARE(gitter()->zelle(1, 3), QStringLiteral("7"));
  }

  // An editor opened and left without a change records nothing; Ctrl+Shift+Z
  // redoes like Ctrl+Y.
  void eingabeOhneAenderungKeinSchritt() {
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(2, 2);
    QTest::keyClick(g, Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!g->verlauf().kannRueckgaengig());
    tippen(2, 2, "5");
    rueckgaengigTaste();
    QCOMPARE(g->zelle(2, 2), QStringLiteral("0"));
    QTest::keyClick(g, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(g->zelle(2, 2), QStringLiteral("5"));
  }

  // A million pasted rows: the paste and its undo stay within the history's
  // bound; the rows stay; redo brings the cells back.
  void millionZeilen() {
    zeigen();
    const int n = 1000000;
    std::string text;
    text.reserve(static_cast<std::size_t>(n) * 16);
    for (int i = 1; i <= n; ++i) text += std::to_string(i) + '\t' + std::to_string(-i) + ",5\n";
    test::tMeldungsWaechter waechter;
    QSignalSpy fertig(austausch(), &tGitterAustausch::fertig);
    austausch()->einfuegen(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), 1, 1);
    QVERIFY(fertig.wait(300000));
    QVERIFY(waechter.abholen().isEmpty());
    TStringGitter* g = gitter();
    QCOMPARE(g->zeilenAnzahl(), n + 1);
    const tZellVerlauf& verlauf = g->verlauf();
    QCOMPARE(verlauf.grenze(), tZellVerlauf::standardGrenze);
    // the old cells: four sample rows among two million cells, 4 bytes each
    QVERIFY(verlauf.bytes() < std::size_t{9} * 1024 * 1024);

    // (the offscreen platform activates no window after the progress display)
    QCOMPARE(aktion("aktRueckgaengig")->text(), QStringLiteral("Rückgängig: Einfügen (1000000 Zeilen)"));
    aktion("aktRueckgaengig")->trigger();
    QCOMPARE(g->zeilenAnzahl(), n + 1);
    QCOMPARE(zellen(1, 5), QStringLiteral("0|-3/6|0/8|3/9|9/|"));
    QCOMPARE(zellen(n, n), QStringLiteral("|"));
    QVERIFY(verlauf.bytes() <= verlauf.grenze());
    QVERIFY(verlauf.bytes() < std::size_t{40} * 1024 * 1024);  // packed: 8 MB of lengths, 17 MB of text

    aktion("aktWiederholen")->trigger();
    QCOMPARE(zellen(n, n), QStringLiteral("1000000|-1000000,5"));
    QCOMPARE(zellen(1, 1), QStringLiteral("1|-1,5"));
    QVERIFY(verlauf.bytes() <= verlauf.grenze());
  }
};

NODALIS_TEST_MAIN(TestRueckgaengig)
#include "tst_rueckgaengig.moc"
