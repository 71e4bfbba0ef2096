// Sorting of the points and the tick spacing ladder.

#include "uBerechnung.h"
#include "uRechenFehler.h"
#include "uRechenZustand.h"
#include "uTestHilfe.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace nodalis;

namespace {

// The exchange sort as the compute command describes it, as the oracle.
void austauschSortieren(tDaten& x, tDaten& y) {
  // Checks the point sorting against a reference exchange sort, bit for bit, and the tick spacing
  // ladder. It also checks the axis ranges built on that ladder, the choice of spline piece for a
  // position, the refusal of ranges that are not finite, and the search for the first point that
  // is not finite. The shared point state (datX, datY, punkteStand) is reset before every test.
  const std::size_t n = x.size();
  // The comparison is strict, so equal x never swap and keep their table order; any comparison
  // with NaN is false, so a NaN is never swapped with a neighbour.
  for (std::size_t i = 1; i < n; ++i)
    for (std::size_t j = n - 1; j >= i; --j)
      if (x[j - 1] > x[j]) {
        std::swap(x[j - 1], x[j]);
        std::swap(y[j - 1], y[j]);
      }
}

bool gleicheBits(const tDaten& a, const tDaten& b) {
  // Comparing bits tells -0.0 from 0.0 and matches a NaN with itself, which == does not. Empty
  // vectors skip memcmp because their data() may be null.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace

class TestBerechnung : public QObject {
  Q_OBJECT

 private slots:
  void init() { rechenZustandZuruecksetzen(); }

  void beispielSortiert() {
    punkteSetzen({3, 1, 2}, {9, 1, 4});
    datenSortieren();
    QCOMPARE(datX, (tDaten{1, 2, 3}));
    QCOMPARE(datY, (tDaten{1, 4, 9}));
  }

  void gleicheXBehaltenTabellenfolge() {
    punkteSetzen({2, 1, 2, 1}, {10, 20, 30, 40});
    datenSortieren();
    QCOMPARE(datX, (tDaten{1, 1, 2, 2}));
    // Equal x keep their table order: y 20 before 40, and 10 before 30.
    QCOMPARE(datY, (tDaten{20, 40, 10, 30}));
  }

  // Random tables with repeated x, infinities and not-a-number entries give
  // exactly the order of the exchange sort.
  void wieAustauschSortieren_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("sonderwerte");
    QTest::newRow("leer") << 0 << false;
    QTest::newRow("ein Punkt") << 1 << false;
    QTest::newRow("wenige") << 7 << false;
    QTest::newRow("viele") << 300 << false;
    QTest::newRow("mit Inf und Nan") << 300 << true;
  }

  void wieAustauschSortieren() {
    QFETCH(int, n);
    QFETCH(bool, sonderwerte);
    // The seed depends only on the row, so each row replays the same table.
    std::mt19937 zufall(static_cast<unsigned>(n) * 7919u + sonderwerte);
    std::uniform_int_distribution<int> wahl(0, 19);
    tDaten x, y;
    for (int k = 0; k < n; ++k) {
      const int w = wahl(zufall);
      // w from 0 to 19 gives v from -8 to 11, so 300 points repeat x often; w = 3 gives -0.0 and w
      // = 8 gives 0.0 in every row.
      double v = w - 8.0;
      if (sonderwerte && w == 0) v = std::numeric_limits<double>::quiet_NaN();
      if (sonderwerte && w == 1) v = std::numeric_limits<double>::infinity();
      if (sonderwerte && w == 2) v = -std::numeric_limits<double>::infinity();
      if (w == 3) v = -0.0;
      x.push_back(v);
      // y is the original index, so ySoll records the permutation made by the sort.
      y.push_back(k);
    }
    tDaten xSoll = x, ySoll = y;
    austauschSortieren(xSoll, ySoll);
    punkteSetzen(x, y);
    datenSortieren();
    QVERIFY(gleicheBits(datX, xSoll));
    QCOMPARE(datY, ySoll);
  }

  void sortierenMeldetGeaendertePunkte() {
    punkteSetzen({1, 2, 3}, {1, 4, 9});
    const auto vorher = punkteStand;
    datenSortieren();
    // An already sorted table leaves punkteStand unchanged; only a reordering changes it.
    QCOMPARE(punkteStand, vorher);
    punkteSetzen({2, 1}, {1, 1});
    const auto unsortiert = punkteStand;
    datenSortieren();
    QVERIFY(punkteStand != unsortiert);
  }

  void leiter_data() {
    QTest::addColumn<double>("roh");
    QTest::addColumn<double>("abstand");
    // The rows pin the edges of each step: 0,1 to below 0,4 gives 0,5; 0,4 to below 1 gives 1; 1
    // to below 2 gives 1,5; 2 to below 3 gives 2; 3 to below 5 gives 5; 5 to below 10 gives 10; 10
    // to below 20 gives 20. Values outside, including 0, come back unchanged.
    QTest::newRow("unter der Leiter") << 0.075 << 0.075;
    QTest::newRow("0,1") << 0.1 << 0.5;
    QTest::newRow("0,15") << 0.15 << 0.5;
    QTest::newRow("0,4") << 0.4 << 1.0;
    QTest::newRow("0,675") << 0.675 << 1.0;
    QTest::newRow("1 gibt 1,5") << 1.0 << 1.5;
    QTest::newRow("1,2 gibt 1,5") << 1.2 << 1.5;
    QTest::newRow("2 gibt 2") << 2.0 << 2.0;
    QTest::newRow("2,4 gibt 2") << 2.4 << 2.0;
    QTest::newRow("3") << 3.0 << 5.0;
    QTest::newRow("7,5") << 7.5 << 10.0;
    QTest::newRow("10") << 10.0 << 20.0;
    QTest::newRow("19,9") << 19.9 << 20.0;
    QTest::newRow("ueber der Leiter") << 22.5 << 22.5;
    QTest::newRow("null") << 0.0 << 0.0;
    QTest::newRow("5 gibt 10") << 5.0 << 10.0;
    QTest::newRow("4,99 gibt 5") << 4.99 << 5.0;
    QTest::newRow("0,0999 bleibt") << 0.0999 << 0.0999;
    QTest::newRow("0,399 gibt 0,5") << 0.399 << 0.5;
  }

  void leiter() {
    QFETCH(double, roh);
    QFETCH(double, abstand);
    QCOMPARE(skalenLeiter(roh), abstand);
  }

  void bereich_data() {
    QTest::addColumn<QVector<double>>("werte");
    QTest::addColumn<double>("anfang");
    QTest::addColumn<double>("ende");
    QTest::addColumn<double>("abstand");
    // The range is widened by a tenth of the span on each side, and the spacing is the widened
    // span divided by 16, then passed through the ladder: 0 to 9 gives -0,9 to 9,9 and 10,8 / 16 =
    // 0,675, which becomes 1; 0 to 300 gives 360 / 16 = 22,5, which lies above the ladder and
    // stays.
    QTest::newRow("Start-x") << QVector<double>{0, 6, 8, 9} << -0.9 << 9.9 << 1.0;
    QTest::newRow("Start-y") << QVector<double>{-3, 0, 3, 9} << -4.2 << 10.2 << 1.0;
    QTest::newRow("0 bis 10") << QVector<double>{10, 0, 5} << -1.0 << 11.0 << 1.0;
    QTest::newRow("0 bis 100") << QVector<double>{0, 100} << -10.0 << 110.0 << 10.0;
    QTest::newRow("0 bis 2") << QVector<double>{0, 2} << -0.2 << 2.2 << 0.5;
    QTest::newRow("0 bis 16") << QVector<double>{0, 16} << -1.6 << 17.6 << 1.5;
    QTest::newRow("0 bis 32") << QVector<double>{0, 32} << -3.2 << 35.2 << 2.0;
    QTest::newRow("0 bis 40") << QVector<double>{0, 40} << -4.0 << 44.0 << 5.0;
    QTest::newRow("0 bis 1") << QVector<double>{0, 1} << -0.1 << 1.1 << 0.075;
    QTest::newRow("0 bis 300") << QVector<double>{300, 0} << -30.0 << 330.0 << 22.5;
    // Equal values would leave an empty range: a tenth of |v| on either
    // side, ±1 around 0; the spacing from the ladder as for any range.
    QTest::newRow("ein Wert") << QVector<double>{5} << 4.5 << 5.5 << 0.0625;
    QTest::newRow("gleiche Werte") << QVector<double>{5, 5, 5} << 4.5 << 5.5 << 0.0625;
    QTest::newRow("gleiche negative Werte") << QVector<double>{-20, -20} << -22.0 << -18.0 << 0.5;
    QTest::newRow("gleiche Nullen") << QVector<double>{0, 0, 0} << -1.0 << 1.0 << 0.5;
    // A tenth of the smallest positive double rounds to zero and would leave an empty range, so it
    // is treated like zero.
    QTest::newRow("kleinste Zahl") << QVector<double>{5e-324} << -1.0 << 1.0 << 0.5;
  }

  void bereich() {
    QFETCH(QVector<double>, werte);
    QFETCH(double, anfang);
    QFETCH(double, ende);
    QFETCH(double, abstand);
    // The count passed is the whole vector here; bereichNurUeberAnzahl passes fewer.
    const tAchsenBereich b = achsenBereich(tDaten(werte.begin(), werte.end()), werte.size());
    QCOMPARE_NAHE(b.anfang, anfang, 1e-14);
    QCOMPARE_NAHE(b.ende, ende, 1e-14);
    QCOMPARE_NAHE(b.abstand, abstand, 1e-14);
  }

  void stueckWahl_data() {
    QTest::addColumn<double>("x0");
    QTest::addColumn<int>("stueck");
    QTest::newRow("links vom ersten Knoten") << -5.0 << 0;
    QTest::newRow("im ersten Intervall") << 0.5 << 0;
    QTest::newRow("am zweiten Knoten") << 1.0 << 0;
    QTest::newRow("knapp rechts vom zweiten Knoten") << std::nextafter(1.0, 2.0) << 1;
    QTest::newRow("am dritten Knoten") << 2.0 << 1;
    QTest::newRow("am letzten Knoten") << 4.0 << 2;
    QTest::newRow("rechts vom letzten Knoten") << 9.0 << 2;
  }

  void stueckWahl() {
    QFETCH(double, x0);
    QFETCH(int, stueck);
    // Nodes 0, 1, 2, 4 give pieces 0 to 2. A node belongs to the piece on its left, the first
    // piece reaches on to the left and the last on to the right.
    QCOMPARE(stueckFuerStelle(x0, {0, 1, 2, 4}, 4), stueck);
  }

  // Ranges with an end or spacing that is not finite are refused.
  void bereicheNichtEndlich_data() {
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");
    // Each end is finite, but the span 2e308 overflows to infinity.
    QTest::newRow("Spanne läuft über") << -1e308 << 1e308;
    QTest::newRow("unendlich") << 0.0 << inf;
    QTest::newRow("keine Zahl") << std::numeric_limits<double>::quiet_NaN() << 1.0;
  }

  void bereicheNichtEndlich() {
    QFETCH(double, x1);
    QFETCH(double, x2);
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, grafikBereicheRechnen({x1, x2}, {0, 1}, 2));
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, grafikBereicheRechnen({0, 1}, {x1, x2}, 2));
    // After the refusals a valid call still works: 0 to 10 starts at -1, and 0 to 100 gets spacing
    // 10.
    const tGrafikBereiche b = grafikBereicheRechnen({0, 10}, {0, 100}, 2);
    QCOMPARE(b.x.anfang, -1.0);
    QCOMPARE(b.y.abstand, 10.0);
  }

  // The first point whose x or y is not finite, for the compute command's
  // refusal that names its table row.
  void nichtEndlicherPunkt_data() {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<QVector<double>>("x");
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<long>("punkt");
    // Returns the index as long, or -1 when there is none; ±1e308 are finite and pass.
    QTest::newRow("alle endlich") << QVector<double>{0, 1, 2} << QVector<double>{1e308, -1e308, 0} << 3 << -1L;
    QTest::newRow("Inf in y") << QVector<double>{0, 1, 2} << QVector<double>{0, inf, 0} << 3 << 1L;
    QTest::newRow("-Inf in x") << QVector<double>{0, 1, -inf} << QVector<double>{0, 1, 2} << 3 << 2L;
    // x and y are checked at each index together, so the NaN at index 0 wins over the infinity at
    // index 1.
    QTest::newRow("Nan vor Inf") << QVector<double>{nan, 1, 2} << QVector<double>{0, inf, 0} << 3 << 0L;
    // The NaN at index 2 lies beyond the count of 2 and is not seen.
    QTest::newRow("hinter der Anzahl") << QVector<double>{0, 1, 2} << QVector<double>{0, 1, nan} << 2 << -1L;
  }

  void nichtEndlicherPunkt() {
    QFETCH(QVector<double>, x);
    QFETCH(QVector<double>, y);
    QFETCH(int, anzahl);
    QFETCH(long, punkt);
    QCOMPARE(ersterNichtEndlicherPunkt(tDaten(x.begin(), x.end()), tDaten(y.begin(), y.end()),
                                       static_cast<std::size_t>(anzahl)),
             punkt);
  }

  void bereichNurUeberAnzahl() {
    // Only the first two values are used: 0 to 10 ends at 11, and 1000 is ignored.
    const tAchsenBereich b = achsenBereich({0, 10, 1000}, 2);
    QCOMPARE(b.ende, 11.0);
  }
};

NODALIS_TEST_MAIN(TestBerechnung)
#include "tst_berechnung.moc"
