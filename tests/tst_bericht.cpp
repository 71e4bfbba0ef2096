// The Newton and the spline report: computation into the state and the text
// blocks appended to MemoErgebnisse, read line by line.

#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uRechenFehler.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"
#include "uTestHilfe.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <memory>

using namespace nodalis;

using Werte = QVector<double>;

namespace {

// The heading a freshly built form shows in MemoErgebnisse: 41 blanks, then the word. It is the
// first of the two start lines that init checks and that neueZeilen skips.
const QString startZeile = QString(41, QLatin1Char(' ')) + QStringLiteral("Ergebnisse:");

// Copies the coefficients into a QVector<double> so that QCOMPARE can set them against a braced
// list of doubles.
Werte werte(const tDaten& d) { return Werte(d.begin(), d.end()); }

}  // namespace

// Each test gets a new TForm1 from init, and cleanup destroys it. The coefficients, the decimal
// separator, the model and the decimals live outside the form, so init resets them before the form
// exists.
class TestBericht : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // This reset has to come first. Without it, coefficients left by the previous test would make
    // checks such as koeffSpline.empty() or koeffAktuell() depend on the order the tests run in.
    rechenZustandZuruecksetzen();
    // Every expected text in this file writes decimals with a comma, for example "-0,25x³".
    dezimalTrenner = ',';
    form = std::make_unique<TForm1>();
    // Both widgets are found by object name and are owned by the form. The two pointers stay valid
    // only until cleanup.
    memo = form->findChild<QPlainTextEdit*>(QStringLiteral("MemoErgebnisse"));
    matrixKasten = form->findChild<QCheckBox*>(QStringLiteral("chkZeigeMatrix"));
    QVERIFY(memo && matrixKasten);
    // Before any report runs, the memo holds exactly these two blocks.
    QCOMPARE(zeilen(), (QStringList{startZeile, QString()}));
  }

  void cleanup() { form.reset(); }

  // Worked example for the points (0,1), (1,3), (2,7). The divided differences are f[0,1] = 2,
  // f[1,2] = 4 and f[0,1,2] = (4-2)/2 = 1. That gives the Newton form 1 + 2x + 1x(x-1), whose
  // expanded form is 1 + x + x². Then p(3) = 1 + 3 + 9 = 13.
  void newtonBlock() {
    punkteSetzen({0, 1, 2}, {1, 3, 7});
    form->newtonAusgabe();
    QCOMPARE(neueZeilen(), (QStringList{"Newtonsches Interpolationspolynom p:", "p(x) = 1 + 2x + 1x(x-1)",
                                        "     = 1 + 1x + 1x^2", ""}));
    QCOMPARE(werte(koeffNewton), (Werte{1, 2, 1}));
    QCOMPARE(werte(koeffNewtonPotenz), (Werte{1, 1, 1}));
    QVERIFY(koeffAktuell());
    QCOMPARE(interpolWert(3, 0), 13.0);
  }

  void newtonAlleYNull() {
    punkteSetzen({0, 1, 2}, {0, 0, 0});
    form->newtonAusgabe();
    // When every coefficient is zero, both lines end right after their prefix and no "0" is
    // written.
    QCOMPARE(neueZeilen(), (QStringList{"Newtonsches Interpolationspolynom p:", "p(x) = ", "     = ", ""}));
  }

  // Worked example for the points (0,0), (1,0), (2,4). There is one interior point, so the system
  // has one row: 4·b = 12, which gives b = 3. That is the (x-1)² coefficient of p1. Its expansion
  // is -x³ + 6x² - 7x + 2. Both pieces have slope 2 at x = 1.
  void splineBlock_data() {
    QTest::addColumn<bool>("mitMatrix");
    QTest::addColumn<QStringList>("erwartet");
    const QStringList bloecke{"Splinepolynome pi:",
                              "p0 = 1x³ - 1x   in [0 ; 1]",
                              "p1 = -1(x-1)³ + 3(x-1)² + 2(x-1)   in [1 ; 2]",
                              "",
                              "p0 = 1x³ - 1x   in [0 ; 1]",
                              "p1 = -1x³ + 6x² - 7x + 2   in [1 ; 2]",
                              ""};
    QTest::newRow("ohne Matrixausgabe") << false << bloecke;
    QTest::newRow("mit Matrixausgabe")
        << true << bloecke + QStringList{"Matrix kubSpline zur Berechnung der b(i):", "4\t12\t", ""};
  }

  void splineBlock() {
    QFETCH(bool, mitMatrix);
    QFETCH(QStringList, erwartet);
    // The box is set before the report runs, because the report reads it at that moment.
    matrixKasten->setChecked(mitMatrix);
    punkteSetzen({0, 1, 2}, {0, 0, 4});
    form->splineAusgabe();
    QCOMPARE(neueZeilen(), erwartet);
    // Each row holds one piece's coefficients from the highest power down. p0 = x³ - x gives {1,
    // 0, -1, 0}. p1 is given in powers of (x-1).
    QCOMPARE(koeffSpline, (tMatrix{{1, 0, -1, 0}, {-1, 3, 2, 0}}));
    // koeffAktuell and interpolWert answer for the model chosen in interpolModell. The value 1
    // selects the spline. At x = 0.5, p0 gives 0.125 - 0.5 = -0.375.
    interpolModell = 1;
    QVERIFY(koeffAktuell());
    QCOMPARE(interpolWert(0.5, 0), -0.375);
  }

  // The box is read when the report runs; a later tick adds nothing, and the
  // next report shows the system of its own computation.
  void matrixKastenNurBeimBericht() {
    punkteSetzen({0, 1, 2}, {0, 0, 4});
    form->splineAusgabe();
    matrixKasten->setChecked(true);
    const QStringList nachErstem = zeilen();
    QVERIFY(!nachErstem.join('\n').contains(QStringLiteral("Matrix")));
    // Four points give two interior rows. With y = 0, 0, 0, 15 the right-hand sides are 0 and 45,
    // next to the diagonal 4 and the off-diagonals 1.
    punkteSetzen({0, 1, 2, 3}, {0, 0, 0, 15});
    form->splineAusgabe();
    const QStringList neu = zeilen().mid(nachErstem.size());
    QCOMPARE(neu.mid(neu.size() - 4),
             (QStringList{"Matrix kubSpline zur Berechnung der b(i):", "4\t1\t0\t", "1\t4\t45\t", ""}));
  }

  // The largest system the memo takes is written whole: its title and one
  // line per row, each with the row's numbers and its right-hand side.
  void groesstesSystemGeschrieben() {
    // n points give n-2 system rows, one per interior point. Adding 2 to the limit therefore makes
    // a system of exactly matrixAusgabeGrenze rows.
    const std::size_t n = TForm1::matrixAusgabeGrenze + 2;
    tDaten x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = static_cast<double>(i);
      y[i] = static_cast<double>(i % 3);
    }
    punkteSetzen(x, y);
    matrixKasten->setChecked(true);
    form->splineAusgabe();
    const QStringList alle = zeilen();
    const qsizetype titel = alle.lastIndexOf(QStringLiteral("Matrix kubSpline zur Berechnung der b(i):"));
    QVERIFY(titel >= 0);
    // This takes the lines between the title and the final empty line.
    const QStringList system = alle.mid(titel + 1, alle.size() - titel - 2);
    QCOMPARE(static_cast<std::size_t>(system.size()), n - 2);
    // A row holds n-2 coefficients plus its right-hand side, and a tab follows each one. That
    // makes n-1 tabs per row. For three points, "4\t12\t" has two.
    for (const QString& zeile : system) QCOMPARE(zeile.count(QLatin1Char('\t')), static_cast<qsizetype>(n - 1));
    QCOMPARE(alle.last(), QString());
  }

  // A system too large for the memo is named, not written: its text would
  // take hundreds of megabytes from a few thousand points on.
  void grossesSystemNurAngezeigt() {
    // One point more than above, so the system is one row over the limit.
    const std::size_t n = TForm1::matrixAusgabeGrenze + 3;
    tDaten x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = static_cast<double>(i);
      y[i] = static_cast<double>(i % 3);
    }
    punkteSetzen(x, y);
    matrixKasten->setChecked(true);
    form->splineAusgabe();
    const QStringList alle = zeilen();
    QCOMPARE(alle.mid(alle.size() - 3),
             (QStringList{"Matrix kubSpline zur Berechnung der b(i):",
                          QStringLiteral("(%1 Zeilen - zu groß für die Ausgabe, angezeigt werden Systeme bis %2 Zeilen)")
                              .arg(n - 2)
                              .arg(TForm1::matrixAusgabeGrenze),
                          ""}));
    // The system is still computed and counted, even though it is not written.
    QCOMPARE(splineSystemZeilen(), n - 2);
  }

  // Equal x: the report throws before its first line, and nothing of the
  // last good computation changes.
  void gleicheXOhneFolgen_data() {
    QTest::addColumn<int>("modell");
    QTest::newRow("Newton") << 0;
    QTest::newRow("Spline") << 1;
  }

  void gleicheXOhneFolgen() {
    QFETCH(int, modell);
    // With the box ticked, splineMatrixText holds a system, so the check after the failure
    // compares real text rather than an empty one.
    matrixKasten->setChecked(true);
    punkteSetzen({0, 1, 2}, {1, 3, 7});
    form->newtonAusgabe();
    form->splineAusgabe();
    const QStringList vorher = zeilen();
    const tKoeff newton = koeffNewton, newtonPotenz = koeffNewtonPotenz;
    const tMatrix spline = koeffSpline;
    const std::string system = splineMatrixText();

    // x = 1 occurs twice.
    punkteSetzen({0, 1, 1, 2}, {1, 3, 4, 7});
    QString meldung;
    try {
      if (modell == 0)
        form->newtonAusgabe();
      else
        form->splineAusgabe();
    } catch (const tRechenFehler& fehler) {
      // If nothing is thrown, meldung stays empty and the QVERIFY2 below fails.
      meldung = QString::fromUtf8(fehler.what());
    }
    QVERIFY2(meldung.contains(QStringLiteral("denselben x-Wert")), qPrintable(meldung));
    QCOMPARE(zeilen(), vorher);
    QCOMPARE(koeffNewton, newton);
    QCOMPARE(koeffNewtonPotenz, newtonPotenz);
    QCOMPARE(koeffSpline, spline);
    QCOMPARE(splineMatrixText(), system);
    // The kept coefficients belong to the old points, so neither model counts as current for the
    // new ones.
    for (int m : {0, 1}) {
      interpolModell = m;
      QVERIFY(!koeffAktuell());
    }
  }

  // Run from an event handler, the error reaches the user through the
  // application's default error report.
  void fehlerImHandlerWirdGemeldet() {
    // x = 2 occurs twice.
    punkteSetzen({0, 2, 2}, {0, 1, 2});
    test::tMeldungsWaechter waechter;
    bool fertig = false;
    // The report runs from the event loop. The second zero timer is queued after this one, so once
    // fertig is true the failing call has already run.
    QTimer::singleShot(0, form.get(), [this] { form->splineAusgabe(); });
    QTimer::singleShot(0, form.get(), [&fertig] { fertig = true; });
    QTRY_VERIFY(fertig);
    // Exactly one message reaches the error report.
    QTRY_COMPARE(waechter.meldungen.size(), 1);
    QVERIFY(waechter.abholen().first().contains(QStringLiteral("denselben x-Wert")));
    QCOMPARE(zeilen(), (QStringList{startZeile, QString()}));
  }

  void zuWenigePunkteFuerSplines() {
    // Two points leave no interior point, so the spline report throws.
    punkteSetzen({0, 1}, {0, 1});
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, form->splineAusgabe());
    QCOMPARE(zeilen(), (QStringList{startZeile, QString()}));
    // The coefficients are still empty as reset by init, so nothing was stored.
    QVERIFY(koeffSpline.empty());
  }

  // Each report replaces only its own model's coefficients.
  void andereKoeffizientenBleiben() {
    punkteSetzen({0, 1, 2}, {1, 3, 7});
    form->newtonAusgabe();
    const tKoeff newton = koeffNewton, newtonPotenz = koeffNewtonPotenz;
    punkteSetzen({0, 1, 2}, {0, 0, 4});
    form->splineAusgabe();
    QCOMPARE(koeffNewton, newton);
    QCOMPARE(koeffNewtonPotenz, newtonPotenz);
    const tMatrix spline = koeffSpline;
    form->newtonAusgabe();
    QCOMPARE(koeffSpline, spline);
  }

  // Decimals apply to later reports only; written lines stay.
  void nachkommaStellenNurFuerSpaetereBerichte() {
    // Worked example for the points (0,0), (1,1), (3,0). The single row is 6·b = -4.5, so b =
    // -0.75 and p0 = -0.25x³ + 1.25x. Index 3 is the first polynomial line: two start lines, then
    // the title, then p0.
    punkteSetzen({0, 1, 3}, {0, 1, 0});
    nachkommaStellen = 5;
    form->splineAusgabe();
    const QStringList erster = zeilen();
    QCOMPARE(erster.at(3), QStringLiteral("p0 = -0,25x³ + 1,25x   in [0 ; 1]"));
    nachkommaStellen = 1;
    form->splineAusgabe();
    const QStringList beide = zeilen();
    QCOMPARE(beide.mid(0, erster.size()), erster);
    // The second report starts at index erster.size(), because each append opens new blocks after
    // the old ones. Its p0 comes one line later, written with one decimal.
    QCOMPARE(beide.at(erster.size() + 1), QStringLiteral("p0 = -0,3x³ + 1,3x   in [0 ; 1]"));
  }

  void memoAnhaengen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("eine Zeile") << "abc" << QStringList{"abc"};
    QTest::newRow("zwei Zeilen") << "a\r\nb" << QStringList{"a", "b"};
    // A trailing line end leaves an empty last line. Empty text still adds one empty block.
    QTest::newRow("Zeilenende laesst leere Zeile") << "a\r\nb\r\n" << QStringList{"a", "b", ""};
    QTest::newRow("nur Zeilenende") << "\r\n" << QStringList{"", ""};
    QTest::newRow("leerer Text") << "" << QStringList{""};
    QTest::newRow("Tabulator bleibt") << "4\t12\t" << QStringList{"4\t12\t"};
    QTest::newRow("Hochzahlen") << "1x³ + 2x²" << QStringList{"1x³ + 2x²"};
  }

  void memoAnhaengen() {
    QFETCH(QString, text);
    QFETCH(QStringList, erwartet);
    // The "\r\n" in the text splits it into separate blocks of the memo.
    form->memoAnhaengen(text.toStdString());
    QCOMPARE(neueZeilen(), erwartet);
    form->memoAnhaengen("weiter");
    QCOMPARE(zeilen().last(), QStringLiteral("weiter"));
    // The count is the two start lines, the lines of the text, and "weiter".
    QCOMPARE(zeilen().size(), 2 + erwartet.size() + 1);
  }

 private:
  // Walks the document's QTextBlocks. Each block is one paragraph, so the list holds the lines as
  // appended, not as wrapped in the widget.
  QStringList zeilen() const {
    QStringList liste;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
      liste << block.text();
    return liste;
  }

  // The lines after the two start lines.
  QStringList neueZeilen() const { return zeilen().mid(2); }

  // The form owns memo and matrixKasten, so resetting it in cleanup leaves both pointers dangling
  // until the next init.
  std::unique_ptr<TForm1> form;
  QPlainTextEdit* memo = nullptr;
  QCheckBox* matrixKasten = nullptr;
};

NODALIS_TEST_MAIN(TestBericht)
#include "tst_bericht.moc"
