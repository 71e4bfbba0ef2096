// The compute command of the main window reads a cell whose editor is still
// open: the typed text counts as if Enter had been pressed.

#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"
#include "uTestHilfe.h"

#include <QLineEdit>
#include <QToolButton>

#include <limits>

using namespace nodalis;

class TestTabelleBerechnen : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fensterErzeugen(); }

  // Deletes the three windows that the test cases used, so that no window outlives the test run.
  void cleanupTestCase() {
    delete FormKoSys;
    delete FormDatenTabelle;
    delete Form1;
  }

  // Read on the event loop, and in the worker as a large table is.
  void berechnenUebernimmtOffenenEditor_data() {
    QTest::addColumn<int>("ab");
    // With the largest int, no table reaches the threshold, so the table is read on the event
    // loop; with 0, every table is over it, so the worker reads it.
    QTest::newRow("auf der Ereignisschleife") << std::numeric_limits<int>::max();
    QTest::newRow("im Hintergrund") << 0;
  }

  void berechnenUebernimmtOffenenEditor() {
    QFETCH(int, ab);
    // The threshold is static and shared, so its old value is kept here and put back once the
    // computation has ended.
    const int abVorher = TForm1::tabelleNebenlaeufigAb;
    TForm1::tabelleNebenlaeufigAb = ab;
    rechenZustandZuruecksetzen();
    // German separators, so that the typed "12" and the "5" read as whole numbers.
    dezimalTrenner = ',';
    gruppenTrenner = std::string(1, '.');
    Form1->show();
    FormDatenTabelle->show();
    FormDatenTabelle->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FormDatenTabelle));
    TStringGitter* g = FormDatenTabelle->strGrdTabelle();
    g->setFocus();
    g->setzeZelle(2, 5, QStringLiteral("5"));
    // Row 5 gets y = 5 directly, and the current cell becomes its x cell; the key click then opens
    // the line editor there with "1".
    g->setzeAktuelleZelle(1, 5);
    QTest::keyClick(g, Qt::Key_1);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && g->isAncestorOf(editor));
    // The editor now shows "12", but nothing has committed it to the grid yet.
    QTest::keyClicks(editor, "2");

    test::tMeldungsWaechter waechter;
    Form1->findChild<QToolButton*>(QStringLiteral("spBtnBerechne"))->click();
    // The computation may run off the event loop, so the test waits until it reports that it has
    // finished.
    QTRY_VERIFY_WITH_TIMEOUT(!Form1->berechnungLaeuft(), 60000);
    TForm1::tabelleNebenlaeufigAb = abVorher;
    // Four points come from the reset state, and the fifth is x = 12 from the open editor with y =
    // 5; the cell keeping "12" shows that the editor's text was committed.
    QCOMPARE(anzPunkte, 5);
    QCOMPARE(datX, (tDaten{0, 6, 8, 9, 12}));
    QCOMPARE(datY, (tDaten{-3, 0, 3, 9, 5}));
    QCOMPARE(g->zelle(1, 5), QStringLiteral("12"));
    QVERIFY2(waechter.meldungen.isEmpty(), qPrintable(waechter.meldungen.join(" | ")));
  }
};

NODALIS_TEST_MAIN(TestTabelleBerechnen)
#include "tst_tabelleberechnen.moc"
