// The "Auswertungen" submenu of the results memo through the real windows:
// refusals, the blocks in the memo, work behind the progress dialog and its
// cancellation with Esc, and the extrapolation hint on EditWertpx0.

#include "uAuswertungenGUI.h"
#include "uInterpolGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"
#include "uTestHilfe.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QToolButton>

using namespace nodalis;

namespace {

// Exercises the "Auswertungen" submenu of the results memo through Qt Test, driving the main
// window Form1 and the data table FormDatenTabelle by clicks, key presses and action triggers. The
// helpers find widgets by object name and stop the run with qFatal if one is missing. berechnen
// fills the grid and runs the compute command, and the tests then read the memo, the value field
// and its tooltip. Each test starts from the state that init resets. cleanup fails a test that
// leaves a message unread in the watcher or leaves the background work running.
template <typename T>
T* kind(QObject* eltern, const char* name) {
  T* objekt = eltern->findChild<T*>(QString::fromLatin1(name));
  if (!objekt) qFatal("%s fehlt", name);
  return objekt;
}

// Each accessor looks its widget up again on every call, so a renamed object name stops the whole
// run through kind's qFatal rather than failing one check.
QPlainTextEdit* memo() { return kind<QPlainTextEdit>(Form1, "MemoErgebnisse"); }
QLineEdit* editX0() { return kind<QLineEdit>(Form1, "EditStellex0"); }
QLineEdit* editWert() { return kind<QLineEdit>(Form1, "EditWertpx0"); }
tAuswertungenSteuerung* steuerung() { return kind<tAuswertungenSteuerung>(Form1, "auswertungenSteuerung"); }

// Triggers the action directly, as choosing it from the menu would, without opening any menu.
void ausloesen(const char* aktion) { kind<QAction>(Form1, aktion)->trigger(); }

// Index 0 clicks Item0 and any other index clicks Item1; the blocks in these tests show 0 as
// Newton and 1 as the splines.
void modell(int index) {
  QTest::mouseClick(kind<QRadioButton>(Form1, index == 0 ? "rdGrpInterpolationsmodellItem0"
                                                          : "rdGrpInterpolationsmodellItem1"),
                    Qt::LeftButton);
}

// Writes the points into the grid (decimal comma) and presses the compute button.
void berechnen(const tDaten& x, const tDaten& y) {
  // Clears the table first so that rows from an earlier test cannot join the new points.
  QTest::mouseClick(kind<QToolButton>(FormDatenTabelle, "SpeedButtonTabLoeschen"), Qt::LeftButton);
  TStringGitter* gitter = FormDatenTabelle->strGrdTabelle();
  // Row 0 is skipped (data start at row 1), so n points need n + 1 rows; the grid is only
  // enlarged, never shrunk.
  if (gitter->zeilenAnzahl() < static_cast<int>(x.size()) + 1) gitter->setzeZeilenAnzahl(static_cast<int>(x.size()) + 1);
  for (std::size_t i = 0; i < x.size(); ++i) {
    // QString::number writes a dot, which is turned into the comma set as dezimalTrenner in init,
    // e.g. 0.1 becomes "0,1"; column 1 holds x and column 2 holds y.
    gitter->setzeZelle(1, static_cast<int>(i) + 1, QString::number(x[i]).replace('.', ','));
    gitter->setzeZelle(2, static_cast<int>(i) + 1, QString::number(y[i]).replace('.', ','));
  }
  QTest::mouseClick(kind<QToolButton>(Form1, "spBtnBerechne"), Qt::LeftButton);
  // Larger tables are computed off the event loop.
  QTRY_VERIFY_WITH_TIMEOUT(!Form1->berechnungLaeuft(), 120000);
  // Also fails when the computation ended without current coefficients, for example after a
  // refusal.
  QVERIFY(koeffAktuell());
}

// Types x0 as a user would and leaves the field with Tab; the tests then read EditWertpx0, so the
// evaluation follows from leaving the field. The window must be active for the focus change to
// take effect.
void x0Auswerten(const QString& text) {
  Form1->show();
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  editX0()->setFocus(Qt::MouseFocusReason);
  // Selecting first makes the typed text replace the old x0 instead of being appended to it.
  editX0()->selectAll();
  QTest::keyClicks(editX0(), text);
  QTest::keyClick(editX0(), Qt::Key_Tab);
  QCoreApplication::processEvents();
}

// Equally spaced x values 0, 1, …, n-1, e.g. bis(3) = {0, 1, 2}.
tDaten bis(int n) {
  tDaten x(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = i;
  return x;
}

// Returns null once the dialog is hidden or closed, which lets QTRY_VERIFY wait for it to
// disappear.
QProgressDialog* fortschrittsDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->objectName() == "dlgAuswertungFortschritt" && d->isVisible())
      return d;
  return nullptr;
}

}  // namespace

class TestAuswertungenMenue : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fensterErzeugen(); }

  // Index 5 of the decimals box matches the five decimals in 6,66667 in newtonBloecke. abholen
  // discards any message left over from earlier steps so that cleanup starts from an empty list.
  void init() {
    rechenZustandZuruecksetzen();
    dezimalTrenner = ',';
    kind<QComboBox>(Form1, "cmbBoxNachkommaStellen")->setCurrentIndex(5);
    modell(0);
    editX0()->clear();
    editWert()->clear();
    memo()->clear();
    waechter.abholen();
  }

  void cleanup() {
    // Every test must collect each message it provokes with abholen; anything left fails here with
    // the joined texts.
    QVERIFY2(waechter.meldungen.isEmpty(), qPrintable(waechter.meldungen.join(" | ")));
    QVERIFY(!steuerung()->laeuft());
  }

  void menueEnthaeltAuswertungen() {
    // The controller builds the menu for a point, and the caller owns it, so unique_ptr deletes
    // it.
    std::unique_ptr<QMenu> menue(steuerung()->kontextMenue(QPoint(5, 5)));
    QStringList namen;
    for (QAction* a : menue->actions()) namen << a->objectName();
    QVERIFY2(namen.contains(QStringLiteral("edit-copy")), qPrintable(namen.join(',')));
    auto* auswertungen = menue->findChild<QMenu*>(QStringLiteral("menuAuswertungen"));
    QVERIFY(auswertungen);
    QCOMPARE(auswertungen->title(), QStringLiteral("Auswertungen"));
    QStringList unten;
    for (QAction* a : auswertungen->actions()) unten << a->objectName() + '=' + a->text();
    QCOMPARE(unten, (QStringList{"aktDividierteDifferenzen=Dividierte Differenzen", "aktKnotenprobe=Knotenprobe",
                                 "aktKondition=Kondition", "aktAbleitungenIntegral=Ableitungen und Integral"}));
    // A custom policy is what lets the controller supply its own menu in place of the plain text
    // edit's built-in one.
    QCOMPARE(memo()->contextMenuPolicy(), Qt::CustomContextMenu);
  }

  // A right click into the memo opens the standard menu with the submenu;
  // its action, chosen there, appends the block.
  void rechtsklickMenue() {
    berechnen({0, 1, 2}, {1, 3, 7});
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QStringList gesehen;
    // sendEvent does not return while the popup is open, so the timer fires inside the popup's own
    // event loop. There it records the texts, triggers Knotenprobe and closes the menu. If no
    // popup is active, gesehen stays empty and the check below fails.
    QTimer::singleShot(50, this, [&gesehen] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!popup) return;
      for (QAction* a : popup->actions()) gesehen << a->text();
      if (auto* unter = popup->findChild<QMenu*>(QStringLiteral("menuAuswertungen")))
        for (QAction* a : unter->actions())
          if (a->objectName() == QStringLiteral("aktKnotenprobe")) a->trigger();
      popup->close();
    });
    QWidget* flaeche = memo()->viewport();
    // Sent to the viewport, where a real right click into the memo lands.
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(20, 20), flaeche->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(flaeche, &ereignis);
    QVERIFY2(gesehen.contains(QStringLiteral("Auswertungen")), qPrintable(gesehen.join(',')));
    QVERIFY(memo()->toPlainText().contains(QStringLiteral("Knotenprobe - Newton Interpolationspolynom, 3 Punkte:")));
  }

  void verweigert_data() {
    QTest::addColumn<QString>("aktion");
    QTest::newRow("Tabelle") << "aktDividierteDifferenzen";
    QTest::newRow("Knotenprobe") << "aktKnotenprobe";
    QTest::newRow("Kondition") << "aktKondition";
    QTest::newRow("Ableitungen") << "aktAbleitungenIntegral";
  }

  // Before any computation, and for a model chosen but not computed for these points.
  void verweigert() {
    QFETCH(QString, aktion);
    // Keeping the bytes in a named array keeps constData valid for both triggers below.
    const QByteArray name = aktion.toLatin1();
    ausloesen(name.constData());
    // The first refusal comes before anything is computed.
    QCOMPARE(waechter.abholen(), QStringList{QString::fromUtf8(nichtBerechnetText)});
    berechnen({0, 1, 2}, {1, 3, 7});
    const QString vorher = memo()->toPlainText();
    // Switching to the other model after computing leaves no coefficients for the chosen model, so
    // the action is refused again and the memo stays as it was.
    modell(1);
    ausloesen(name.constData());
    QCOMPARE(waechter.abholen(), QStringList{QString::fromUtf8(nichtBerechnetText)});
    QCOMPARE(memo()->toPlainText(), vorher);
  }

  void nurFuerNewton_data() {
    QTest::addColumn<QString>("aktion");
    QTest::addColumn<QString>("titel");
    QTest::newRow("Tabelle") << "aktDividierteDifferenzen" << "Dividierte Differenzen";
    QTest::newRow("Kondition") << "aktKondition" << "Kondition";
  }

  void nurFuerNewton() {
    QFETCH(QString, aktion);
    QFETCH(QString, titel);
    modell(1);
    // Only the table and Kondition are refused for the splines; splineIntegralVierStellen shows
    // that Ableitungen und Integral runs with model 1.
    berechnen({0, 1, 2}, {0, 0, 4});
    const QString vorher = memo()->toPlainText();
    ausloesen(aktion.toLatin1().constData());
    QCOMPARE(waechter.abholen(),
             QStringList{QStringLiteral("\"%1\" gibt es nur für das Newton Interpolationspolynom !").arg(titel)});
    QCOMPARE(memo()->toPlainText(), vorher);
  }

  void newtonBloecke() {
    // The divided differences 1, 2, 1 give p(x) = 1 + 2x + x(x-1) = x² + x + 1, so p(3) = 13,
    // p'(3) = 7, p'' = 2, and the integral over [0 ; 2] is 8/3 + 2 + 2 = 6,66667. The Lebesgue sum
    // at 0,5 is 0,375 + 0,75 + 0,125 = 1,25.
    berechnen({0, 1, 2}, {1, 3, 7});
    const QString vorher = memo()->toPlainText();
    // setText sets x0 without leaving the field, which is enough for the block to read it.
    editX0()->setText(QStringLiteral("3"));
    for (const char* aktion : {"aktDividierteDifferenzen", "aktKnotenprobe", "aktKondition", "aktAbleitungenIntegral"})
      ausloesen(aktion);
    QVERIFY(memo()->toPlainText().startsWith(vorher));
    // Skips one character after the old text so that the list begins with the first block's title.
    // Each block ends with an empty line, and the trailing newline yields the last "".
    const QStringList neu = memo()->toPlainText().mid(vorher.size() + 1).split('\n');
    const QStringList soll{
        "Dividierte Differenzen - Newton Interpolationspolynom, 3 Punkte:",
        "Zeile i, Ordnung k: f[x(i), ..., x(i+k)]; die erste Zeile sind die Koeffizienten der Newtonform.",
        "x(i)   Ordnung 0   Ordnung 1   Ordnung 2",
        "   0           1           2           1",
        "   1           3           4",
        "   2           7",
        "",
        "Knotenprobe - Newton Interpolationspolynom, 3 Punkte:",
        "i   x(i)   y(i)   p(x(i)) - y(i)",
        "0      0      1                0",
        "1      1      3                0",
        "2      2      7                0",
        "größte Abweichung |p(x(i)) - y(i)| = 0 bei i = 0, x = 0",
        "",
        "Kondition - Newton Interpolationspolynom, 3 Punkte:",
        "Lebesgue-Konstante der Knoten: L = 1,25 (größte Summe |L_i(x)| bei x = 0,5, 98 Abtaststellen)",
        "Das Polynom kann Fehler der y-Werte (Messen, Runden) bis zum L-fachen verstärken.",
        "Bei gleichabständigen Knoten wächst L wie 2^n: etwa 30 bei 11 Punkten, 1,1E4 bei 21 Punkten.",
        "L liegt unter 1E3: die Knoten sind für das Interpolationspolynom gut konditioniert.",
        "",
        "Ableitungen und Integral - Newton Interpolationspolynom, 3 Punkte:",
        "x0 = 3   (außerhalb [0 ; 2]: extrapoliert)",
        "p(x0)   = 13",
        "p'(x0)  = 7",
        "p''(x0) = 2",
        "Integral von p über [0 ; 2] = 6,66667",
        ""};
    QCOMPARE(neu, soll);
  }

  void splineIntegralVierStellen() {
    kind<QComboBox>(Form1, "cmbBoxNachkommaStellen")->setCurrentIndex(4);
    modell(1);
    berechnen({0.1, 0.4, 2.2, 3}, {0.2, 1.2, 1, 2});
    // x0 on the first node: p equals y there (0,2), and the natural end gives p'' = 0.
    editX0()->setText(QStringLiteral("0,1"));
    ausloesen("aktAbleitungenIntegral");
    const QString text = memo()->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("\nIntegral von p über [0,1 ; 3] = 3,9773\n")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("\nx0 = 0,1\np(x0)   = 0,2\n")));
    QVERIFY(text.contains(QStringLiteral("\np''(x0) = 0\n")));  // natural end
  }

  // The block's p(x0) is the value the x0 evaluation shows, for both models.
  void wertWieX0Auswertung_data() {
    QTest::addColumn<int>("modellIndex");
    QTest::addColumn<QString>("x0");
    QTest::newRow("Newton innen") << 0 << "1,7";
    QTest::newRow("Newton aussen") << 0 << "-2,25";
    QTest::newRow("Splines innen") << 1 << "1,7";
    QTest::newRow("Splines rechts aussen") << 1 << "4,5";
  }

  void wertWieX0Auswertung() {
    QFETCH(int, modellIndex);
    QFETCH(QString, x0);
    // Index 15 gives the most decimals, so rounding cannot hide a difference between the two
    // texts; they must match character for character.
    kind<QComboBox>(Form1, "cmbBoxNachkommaStellen")->setCurrentIndex(15);
    modell(modellIndex);
    berechnen({0.1, 0.4, 2.2, 3}, {0.2, 1.2, 1, 2});
    x0Auswerten(x0);
    const QString wert = editWert()->text();
    QVERIFY(!wert.isEmpty());
    ausloesen("aktAbleitungenIntegral");
    QVERIFY2(memo()->toPlainText().contains(QStringLiteral("\np(x0)   = ") + wert + '\n'), qPrintable(wert));
  }

  // Work above the limit runs behind the progress dialog, the window stays
  // responsive, the block arrives when it is done.
  void imHintergrund() {
    // 450 points with constant y exceed the limit, so Kondition runs in the background with the
    // progress dialog and a wait cursor.
    berechnen(bis(450), tDaten(450, 1.0));
    const QString vorher = memo()->toPlainText();
    ausloesen("aktKondition");
    QVERIFY(steuerung()->laeuft());
    QVERIFY(fortschrittsDialog());
    QVERIFY(QApplication::overrideCursor());
    QTRY_VERIFY_WITH_TIMEOUT(!steuerung()->laeuft(), 60000);
    QVERIFY(!QApplication::overrideCursor());
    const QString neu = memo()->toPlainText().mid(vorher.size());
    QVERIFY2(neu.contains(QStringLiteral("\nKondition - Newton Interpolationspolynom, 450 Punkte:\n")),
             qPrintable(neu.left(300)));
    QVERIFY(neu.contains(QStringLiteral("besser Kubische Splines verwenden.")));
    // QTRY is needed because the dialog may still be visible briefly after laeuft turns false.
    QTRY_VERIFY(!fortschrittsDialog());
  }

  void escBrichtAb() {
    // 2000 points keep the work running long enough for Esc to reach the dialog while it is still
    // open.
    berechnen(bis(2000), tDaten(2000, 1.0));
    const QString vorher = memo()->toPlainText();
    ausloesen("aktKondition");
    QProgressDialog* dialog = fortschrittsDialog();
    QVERIFY(dialog && steuerung()->laeuft());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!steuerung()->laeuft(), 60000);
    // A cancelled run appends nothing and restores the cursor.
    QCOMPARE(memo()->toPlainText(), vorher);
    QVERIFY(!QApplication::overrideCursor());
  }

  void extrapolationsHinweis_data() {
    QTest::addColumn<QString>("x0");
    QTest::addColumn<bool>("hinweis");
    QTest::newRow("innen") << "1,5" << false;
    // A node at the end of the data counts as inside: the interval [0 ; 2] is closed.
    QTest::newRow("am Rand") << "2" << false;
    QTest::newRow("rechts") << "3" << true;
    QTest::newRow("links") << "-0,5" << true;
  }

  void extrapolationsHinweis() {
    QFETCH(QString, x0);
    QFETCH(bool, hinweis);
    berechnen({0, 1, 2}, {1, 3, 7});
    x0Auswerten(x0);
    QVERIFY(!editWert()->text().isEmpty());
    QCOMPARE(editWert()->toolTip().startsWith(QString::fromUtf8(extrapolationsHinweisAnfang)), hinweis);
    if (hinweis)
      QCOMPARE(editWert()->toolTip(), QStringLiteral("p(x0) ist extrapoliert: x0 = %1 liegt außerhalb der Daten [0 ; 2].").arg(x0));
  }

  // p = x² through 0, 1, 2: x0 = 1 and x0 = -1 both show 1, only the second
  // is extrapolated.
  void hinweisBeiGleichemWert() {
    // The hint depends on where x0 lies, not on the value: leaving the range sets it, and coming
    // back clears it again.
    berechnen({0, 1, 2}, {0, 1, 4});
    x0Auswerten(QStringLiteral("1"));
    QCOMPARE(editWert()->text(), QStringLiteral("1"));
    QVERIFY(editWert()->toolTip().isEmpty());
    x0Auswerten(QStringLiteral("-1"));
    QCOMPARE(editWert()->text(), QStringLiteral("1"));
    QVERIFY(editWert()->toolTip().startsWith(QString::fromUtf8(extrapolationsHinweisAnfang)));
    x0Auswerten(QStringLiteral("1"));
    QVERIFY(editWert()->toolTip().isEmpty());
  }

 private:
  test::tMeldungsWaechter waechter;
};

NODALIS_TEST_MAIN(TestAuswertungenMenue)
#include "tst_auswertungenmenue.moc"
