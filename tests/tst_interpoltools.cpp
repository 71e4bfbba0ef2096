// Newton interpolation: coefficients, evaluation, expansion, text.

#include "uInterpolTools.h"
#include "uRechenFehler.h"
#include "uRechenZustand.h"
#include "uTestHilfe.h"

#include <limits>
#include <random>

using namespace nodalis;

using Werte = QVector<double>;

namespace {

tDaten daten(const Werte& w) { return tDaten(w.begin(), w.end()); }

}  // namespace

class TestInterpolTools : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    rechenZustandZuruecksetzen();
    dezimalTrenner = ',';
  }

  void beispiele_data() {
    QTest::addColumn<Werte>("xs");
    QTest::addColumn<Werte>("ys");
    QTest::addColumn<Werte>("koeff");
    QTest::addColumn<Werte>("potenz");
    QTest::addColumn<QString>("newtonForm");
    QTest::addColumn<QString>("potenzForm");
    QTest::newRow("Parabel") << Werte{0, 1, 2} << Werte{1, 3, 7} << Werte{1, 2, 1} << Werte{1, 1, 1}
                             << "1 + 2x + 1x(x-1)" << "1 + 1x + 1x^2";
    QTest::newRow("c0 null, negativer Knoten") << Werte{-1, 0, 1} << Werte{0, 1, 4} << Werte{0, 1, 1}
                                               << Werte{1, 2, 1} << "1(x+1) + 1(x+1)x" << "1 + 2x + 1x^2";
    QTest::newRow("absteigende Knoten") << Werte{1, -2} << Werte{2, 5} << Werte{2, -1} << Werte{3, -1}
                                        << "2 - 1(x-1)" << "3 - 1x";
    QTest::newRow("erster Term negativ") << Werte{0, 1} << Werte{0, -2} << Werte{0, -2} << Werte{0, -2}
                                         << " - 2x" << " - 2x";
    QTest::newRow("ein Punkt") << Werte{3} << Werte{-4} << Werte{-4} << Werte{-4} << "-4" << "-4";
    QTest::newRow("ein Punkt null") << Werte{3} << Werte{0} << Werte{0} << Werte{0} << "" << "";
    QTest::newRow("alle y null") << Werte{0, 1, 2} << Werte{0, 0, 0} << Werte{0, 0, 0} << Werte{0, 0, 0}
                                 << "" << "";
    QTest::newRow("Knoten mit Dezimalen") << Werte{2.5, 4} << Werte{1, 4} << Werte{1, 2} << Werte{-4, 2}
                                          << "1 + 2(x-2,5)" << "-4 + 2x";
  }

  void beispiele() {
    QFETCH(Werte, xs);
    QFETCH(Werte, ys);
    QFETCH(Werte, koeff);
    QFETCH(Werte, potenz);
    QFETCH(QString, newtonForm);
    QFETCH(QString, potenzForm);
    const tDaten x = daten(xs);
    const tKoeff c = newtonKoeff(x, daten(ys));
    QCOMPARE(c, daten(koeff));
    const tKoeff b = newtonPotenzKoeff(c, x);
    QCOMPARE(b, daten(potenz));
    QCOMPARE(QString::fromStdString(polynomText(c, x, true)), newtonForm);
    QCOMPARE(QString::fromStdString(polynomText(b, x, false)), potenzForm);
  }

  void wertInnenUndAussen() {
    const tDaten x{0, 1, 2};
    const tKoeff c = newtonKoeff(x, {1, 3, 7});
    QCOMPARE(newtonWert(c, 3, x), 13.0);
    QCOMPARE(newtonWert(c, -10, x), 91.0);
  }

  void kleinerKoeffizientWirdGeschrieben() {
    // The zero test looks at the value, not at its text.
    QCOMPARE(polynomText({1, 0.000001}, {0, 1}, true), std::string("1 + 0x"));
  }

  void faktorText_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("produkt");
    QTest::addColumn<QString>("text");
    QTest::newRow("Produkt bis k=2") << 2 << true << "x(x-1)(x+2,5)";
    QTest::newRow("Produkt k=0") << 0 << true << "x";
    QTest::newRow("Potenz k=0") << 0 << false << "x";
    QTest::newRow("Potenz k=1") << 1 << false << "x^2";
    QTest::newRow("Potenz k=11") << 11 << false << "x^12";
  }

  void faktorText() {
    QFETCH(int, k);
    QFETCH(bool, produkt);
    QFETCH(QString, text);
    tDaten x{0, 1, -2.5};
    x.resize(12, 7.0);
    QCOMPARE(QString::fromStdString(nodalis::faktorText(x, k, produkt)), text);
  }

  // Independent checks: the polynomial meets every point, and the expanded
  // form agrees with the Newton form between and beyond the nodes.
  void eigenschaften() {
    std::mt19937 zufall(20190501);
    std::uniform_real_distribution<double> wert(-5, 5);
    tDaten x, y;
    for (int i = 0; i < 9; ++i) {
      x.push_back(i * 0.75 - 3 + wert(zufall) * 0.05);
      y.push_back(wert(zufall));
    }
    const tKoeff c = newtonKoeff(x, y);
    const tKoeff b = newtonPotenzKoeff(c, x);
    for (std::size_t i = 0; i < x.size(); ++i) QCOMPARE_NAHE(newtonWert(c, x[i], x), y[i], 1e-9);
    for (double t = -4; t <= 4; t += 0.37) {
      double horner = 0;
      for (std::size_t i = b.size(); i-- > 0;) horner = horner * t + b[i];
      QCOMPARE_NAHE(horner, newtonWert(c, t, x), 1e-8);
    }
  }

  void potenzKoeffAendertArgumentNicht() {
    const tDaten x{0, 1, 2};
    const tKoeff c{1, 2, 1};
    const tKoeff kopie = c;
    newtonPotenzKoeff(c, x);
    QCOMPARE(c, kopie);
  }

  void gleicheXWerfen_data() {
    QTest::addColumn<Werte>("xs");
    QTest::newRow("benachbart") << Werte{0, 1, 1};
    QTest::newRow("entfernt") << Werte{2, 0, 5, 2};
  }

  void gleicheXWerfen() {
    QFETCH(Werte, xs);
    const tDaten y(static_cast<std::size_t>(xs.size()), 1.0);
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, newtonKoeff(daten(xs), y));
    try {
      newtonKoeff(daten(xs), y);
    } catch (const tRechenFehler& fehler) {
      QVERIFY(QString::fromUtf8(fehler.what()).contains(QStringLiteral("denselben x-Wert")));
    }
  }

  void nichtEndlicheWerteWerfen_data() {
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<Werte>("xs");
    QTest::addColumn<Werte>("ys");
    QTest::newRow("y unendlich") << Werte{0, 1, 2} << Werte{1, inf, 2};
    QTest::newRow("y keine Zahl") << Werte{0, 1} << Werte{std::numeric_limits<double>::quiet_NaN(), 1};
    QTest::newRow("x unendlich") << Werte{0, inf} << Werte{1, 2};
    QTest::newRow("Ueberlauf") << Werte{0, 1e-300} << Werte{-1e300, 1e300};
  }

  void nichtEndlicheWerteWerfen() {
    QFETCH(Werte, xs);
    QFETCH(Werte, ys);
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, newtonKoeff(daten(xs), daten(ys)));
  }

  void ausmultiplizierenUeberlauf() {
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, newtonPotenzKoeff({0, 0, 1e300}, {1e300, 1e300}));
  }
};

NODALIS_TEST_MAIN(TestInterpolTools)
#include "tst_interpoltools.moc"
