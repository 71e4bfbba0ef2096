// Number text, right alignment, points table and matrix text.

#include "uDatenFormatierung.h"
#include "uRechenZustand.h"
#include "uTestHilfe.h"

#include <limits>

using namespace nodalis;

class TestDatenFormatierung : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    rechenZustandZuruecksetzen();
    dezimalTrenner = ',';
  }

  void zahlText_data() {
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("stellen");
    QTest::addColumn<QString>("text");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("pi auf 5") << 3.14159265 << 5 << "3,14159";
    QTest::newRow("nachfolgende Nullen fallen") << 2.5 << 5 << "2,5";
    QTest::newRow("ganze Zahl ohne Trenner") << 100.0 << 5 << "100";
    QTest::newRow("negativ") << -2.25 << 5 << "-2,25";
    QTest::newRow("fuenf rundet in die letzte Stelle") << 0.000005 << 5 << "0,00001";
    QTest::newRow("negativ gerundet zu null") << -0.000001 << 5 << "0";
    QTest::newRow("0 Stellen rundet auf") << 2.5 << 0 << "3";
    QTest::newRow("0 Stellen negativ") << -2.5 << 0 << "-3";
    QTest::newRow("0 Stellen negativ zu null") << -0.4 << 0 << "0";
    QTest::newRow("1.005 wegen 4 mit Neunen") << 1.005 << 2 << "1,01";
    QTest::newRow("2.675 wegen 4 mit Neunen") << 2.675 << 2 << "2,68";
    QTest::newRow("4 ohne Neunen wird abgeschnitten") << 1.23441 << 3 << "1,234";
    QTest::newRow("4 mit Neunen im Ziffernstring") << 1.2345 << 3 << "1,235";
    QTest::newRow("15 Stellen ohne Ziffern nach der 17.") << 1234.5678 << 15 << "1234,5678";
    QTest::newRow("0.1 mit 15 Stellen") << 0.1 << 15 << "0,1";
    QTest::newRow("1/3 mit 15 Stellen") << 1.0 / 3.0 << 15 << "0,333333333333333";
    QTest::newRow("Uebertrag in neue Stelle") << 99.9996 << 3 << "100";
    QTest::newRow("null") << 0.0 << 5 << "0";
    QTest::newRow("minus null") << -0.0 << 5 << "0";
    QTest::newRow("kleiner als halbe Stelle") << 0.000004 << 5 << "0";
    QTest::newRow("grosse Zahl unter 1E18") << 123456789012345678.0 << 2 << "123456789012345680";
    QTest::newRow("1E18 in Exponentform") << 1e18 << 5 << "1E18";
    QTest::newRow("Exponentform 15 Ziffern") << -1.234567890123456789e20 << 5 << "-1,23456789012346E20";
    QTest::newRow("Exponentform ohne Nullen") << 2.5e300 << 0 << "2,5E300";
    QTest::newRow("unendlich") << inf << 5 << "Inf";
    QTest::newRow("minus unendlich") << -inf << 5 << "-Inf";
    QTest::newRow("keine Zahl") << std::numeric_limits<double>::quiet_NaN() << 5 << "Nan";
    QTest::newRow("negative Stellen wie 0") << 2.5 << -1 << "3";
    QTest::newRow("viele Stellen") << 0.125 << 1000 << "0,125";
    QTest::newRow("kleinste Zahl") << 5e-324 << 15 << "0";
  }

  void zahlText() {
    QFETCH(double, wert);
    QFETCH(int, stellen);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(nodalis::zahlText(wert, stellen)), text);
  }

  void zahlTextMitPunkt() {
    dezimalTrenner = '.';
    QCOMPARE(nodalis::zahlText(-1.5, 5), std::string("-1.5"));
  }

  void rechtsBuendig_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("breite");
    QTest::addColumn<QString>("ergebnis");
    QTest::newRow("aufgefuellt") << "ab" << 5 << "   ab";
    QTest::newRow("zu lang bleibt") << "abc" << 2 << "abc";
    QTest::newRow("leer") << "" << 3 << "   ";
    QTest::newRow("breite null") << "x" << 0 << "x";
    QTest::newRow("breite negativ") << "x" << -4 << "x";
  }

  void rechtsBuendig() {
    QFETCH(QString, text);
    QFETCH(int, breite);
    QFETCH(QString, ergebnis);
    QCOMPARE(QString::fromStdString(nodalis::rechtsBuendig(text.toStdString(), breite)), ergebnis);
  }

  void tabellenText_data() {
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<int>("stellen");
    QTest::addColumn<QString>("text");
    QTest::newRow("Startpunkte") << QVector<double>{0, 6, 8, 9} << QVector<double>{-3, 0, 3, 9} << 5
                                 << "x    y\r\n0   -3\r\n6    0\r\n8    3\r\n9    9\r\n";
    QTest::newRow("Dezimalstellen") << QVector<double>{1.5, 10.25} << QVector<double>{-0.125, 2} << 5
                                    << "  x      y\r\n  1,5   -0,125\r\n10,25        2\r\n";
    QTest::newRow("leere Spalten") << QVector<double>{} << QVector<double>{} << 5 << "x    y\r\n";
    QTest::newRow("einstellige Zahlen") << QVector<double>{1} << QVector<double>{2} << 5
                                        << "x    y\r\n1   2\r\n";
    QTest::newRow("Breite folgt den Stellen") << QVector<double>{1.5} << QVector<double>{2} << 0
                                              << "x    y\r\n2   2\r\n";
  }

  void tabellenText() {
    QFETCH(QVector<double>, xs);
    QFETCH(QVector<double>, ys);
    QFETCH(int, stellen);
    QFETCH(QString, text);
    nachkommaStellen = stellen;
    const std::string ergebnis = nodalis::tabellenText(tDaten(xs.begin(), xs.end()),
                                                       tDaten(ys.begin(), ys.end()), "x", "y");
    QCOMPARE(QString::fromStdString(ergebnis), text);
  }

  void matrixZeilenGleichLang() {
    tMatrix m(2, tDaten{1, 2, 3});
    QCOMPARE(m.size(), std::size_t(2));
    m[1][2] = 7;
    QCOMPARE(m, (tMatrix{{1, 2, 3}, {1, 2, 7}}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (tMatrix{{1, 2}, {3}}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, m.push_back({1, 2}));
    m.clear();
    m.push_back({4, 5});
    QCOMPARE(m, (tMatrix{{4, 5}}));
  }

  void matrixText() {
    const tMatrix m{{1, 2.5}, {3, 4}};
    QCOMPARE(nodalis::matrixText(m, "T"), std::string("T\r\n1\t2,5\t\r\n3\t4\t\r\n"));
    nachkommaStellen = 0;
    QCOMPARE(nodalis::matrixText(m, "T"), std::string("T\r\n1\t3\t\r\n3\t4\t\r\n"));
  }
};

NODALIS_TEST_MAIN(TestDatenFormatierung)
#include "tst_datenformatierung.moc"
