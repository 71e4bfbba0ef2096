// The evaluation blocks without a window: divided differences against the
// closed form for 1/x, derivatives and integrals of known polynomials and
// splines, the node check, the Lebesgue constant against a direct Lagrange
// sum, and the texts.

#include "uAuswertungen.h"
#include "uInterpolTools.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"
#include "uTestHilfe.h"

#include <QRegularExpression>

#include <cmath>
#include <numbers>
#include <random>

using namespace nodalis;

namespace {

// This builds the state of the Newton model, model 0. It holds the points and their Newton
// coefficients.
tModellStand newtonModell(const tDaten& x, const tDaten& y) {
  tModellStand stand;
  stand.modell = 0;
  stand.x = x;
  stand.y = y;
  stand.newton = newtonKoeff(x, y);
  return stand;
}

// This builds the state of the cubic spline model, model 1. It holds the points and their spline
// coefficients.
tModellStand splineModell(const tDaten& x, const tDaten& y) {
  tModellStand stand;
  stand.modell = 1;
  stand.x = x;
  stand.y = y;
  stand.spline = kubSplineKoeff(x, y);
  return stand;
}

// These are the nodes 0, 1, …, n-1 at spacing 1.
tDaten gleichabstaendig(int n) {
  tDaten x(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = i;
  return x;
}

// max sum |L_i(t)| straight from the Lagrange products, in long double, on
// the grid of k points per interval.
long double lebesgueDirekt(const tDaten& x, int k) {
  // The result starts at 1, so it is never below 1. At the nodes the sum is exactly 1.
  long double groesste = 1;
  // Per interval only the k-1 inner points are sampled, with j from 1 to k-1 and the nodes left
  // out. With k = 50 this gives 49 points per interval, the same count the test expects in
  // l.proben.
  for (std::size_t s = 0; s + 1 < x.size(); ++s)
    for (int j = 1; j < k; ++j) {
      // The point is computed in long double, so that the reference sum is more exact than the
      // double code it checks.
      const long double t = x[s] + (static_cast<long double>(x[s + 1]) - x[s]) * j / k;
      long double summe = 0;
      for (std::size_t i = 0; i < x.size(); ++i) {
        long double l = 1;
        for (std::size_t m = 0; m < x.size(); ++m)
          if (m != i) l *= (t - x[m]) / (static_cast<long double>(x[i]) - x[m]);
        summe += std::fabs(l);
      }
      groesste = std::max(groesste, summe);
    }
  return groesste;
}

// A line of the block that begins with anfang, without its line end.
QString zeile(const std::string& text, const QString& anfang) {
  // The block texts separate their lines with CRLF. A text that ends with CRLF therefore splits
  // into a last element that is empty.
  const QStringList zeilen = QString::fromStdString(text).split(QStringLiteral("\r\n"));
  for (const QString& z : zeilen)
    if (z.startsWith(anfang)) return z;
  return {};
}

}  // namespace

// Each private slot is one test. A slot named with the suffix _data supplies the rows, and its
// partner runs once per row.
class TestAuswertungen : public QObject {
  Q_OBJECT

 private slots:
  // This runs before each test, so that no test sees settings left by another. The comma separator
  // is the one the expected texts such as "3,9773" use.
  void init() {
    rechenZustandZuruecksetzen();
    dezimalTrenner = ',';
  }

  // f = 1/x: f[x0, …, xk] = (-1)^k / (x0 · … · xk).
  void dividierteDifferenzenVonEinsDurchX() {
    // Unequal node gaps check that each difference divides by its own span.
    const tDaten x{1, 2, 4, 5, 8, 10};
    tDaten y;
    for (double v : x) y.push_back(1 / v);
    // The result has one column per order k. Column k holds the n - k differences f[x(i), …,
    // x(i+k)].
    const auto spalten = dividierteDifferenzen(x, y, x.size());
    QCOMPARE(spalten.size(), x.size());
    for (std::size_t k = 0; k < spalten.size(); ++k) {
      QCOMPARE(spalten[k].size(), x.size() - k);
      for (std::size_t i = 0; i + k < x.size(); ++i) {
        double produkt = 1;
        for (std::size_t j = i; j <= i + k; ++j) produkt *= x[j];
        // For example, f[1, 2] = (1/2 - 1) / (2 - 1) = -1/2 = -1 / (1 · 2).
        QCOMPARE_NAHE(spalten[k][i], (k % 2 ? -1.0 : 1.0) / produkt, 1e-13);
      }
    }
    const tKoeff c = newtonKoeff(x, y);
    // The top entry of each column must equal the Newton coefficient of the same order exactly.
    for (std::size_t k = 0; k < c.size(); ++k) QCOMPARE(spalten[k][0], c[k]);
  }

  void dividierteDifferenzenText() {
    nachkommaStellen = 5;
    // The first-order differences are 2 and 4, and the second-order difference is (4 - 2) / (2 -
    // 0) = 1. These values match the table below.
    tModellStand stand = newtonModell({0, 1, 2}, {1, 3, 7});
    const std::string text = auswertungText(tAuswertung::dividierteDifferenzen, stand, "");
    const std::string soll =
        "Dividierte Differenzen - Newton Interpolationspolynom, 3 Punkte:\r\n"
        "Zeile i, Ordnung k: f[x(i), ..., x(i+k)]; die erste Zeile sind die Koeffizienten der Newtonform.\r\n"
        "x(i)   Ordnung 0   Ordnung 1   Ordnung 2\r\n"
        "   0           1           2           1\r\n"
        "   1           3           4\r\n"
        "   2           7\r\n";
    QCOMPARE(QString::fromStdString(text), QString::fromStdString(soll));
  }

  void dividierteDifferenzenGekuerzt() {
    // With 150 nodes, the table is cut to the first 100 points, so the orders shown run from 0 to
    // 99.
    const tDaten x = gleichabstaendig(150);
    tDaten y(x.size(), 1.0);
    tModellStand stand = newtonModell(x, y);
    const std::string text = auswertungText(tAuswertung::dividierteDifferenzen, stand, "");
    QVERIFY(text.find("Ordnung 99") != std::string::npos);
    QVERIFY(text.find("Ordnung 100") == std::string::npos);
    QVERIFY(!zeile(text, QStringLiteral("(gekürzt: gezeigt ist die Tabelle der ersten 100 von 150 Punkten"))
                 .isEmpty());
    const QStringList zeilen = QString::fromStdString(text).split(QStringLiteral("\r\n"));
    // The count is 105: 2 + 1 + 100 + 1 + 1, where the last element is the empty string after the
    // final CRLF.
    QCOMPARE(zeilen.size(), 2 + 1 + 100 + 1 + 1);  // title, note, heading, rows, cut note, end
  }

  // The rows put x0 inside the nodes, on a node, and outside on each side, where the polynomial is
  // extrapolated.
  void newtonAbleitungen_data() {
    QTest::addColumn<double>("x0");
    QTest::newRow("im Innern") << 0.75;
    QTest::newRow("an einem Knoten") << 1.0;
    QTest::newRow("links ausserhalb") << -3.0;
    QTest::newRow("rechts ausserhalb") << 7.5;
  }

  // f = x³ - 2x + 1 is its own interpolation polynomial through four points.
  void newtonAbleitungen() {
    QFETCH(double, x0);
    // Four distinct nodes fix a cubic uniquely, so the interpolant is f itself, and its
    // derivatives are known exactly.
    const tDaten x{-1, 0, 1, 2.5};
    tDaten y;
    for (double v : x) y.push_back(v * v * v - 2 * v + 1);
    const tAbleitungen w = nodalis::newtonAbleitungen(newtonKoeff(x, y), x, x0);
    QCOMPARE_NAHE(w.p, x0 * x0 * x0 - 2 * x0 + 1, 1e-13);
    QCOMPARE_NAHE(w.d1, 3 * x0 * x0 - 2, 1e-13);
    QCOMPARE_NAHE(w.d2, 6 * x0, 1e-13);
  }

  void splineAbleitungen_data() {
    QTest::addColumn<double>("x0");
    QTest::addColumn<int>("stueck");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("s1");
    QTest::addColumn<double>("s2");
    // pieces t³ - t on [0, 1] and -t³ + 3t² + 2t on [1, 2], t = x - x(i)
    QTest::newRow("Stueck 0") << 0.5 << 0 << -0.375 << -0.25 << 3.0;
    QTest::newRow("Knoten 1 gehoert zu Stueck 0") << 1.0 << 0 << 0.0 << 2.0 << 6.0;
    QTest::newRow("Stueck 1") << 1.5 << 1 << 1.625 << 4.25 << 3.0;
    // Points outside use the cubic of the outer piece. At x = -1, t = -1, which gives 0, 2 and -6.
    // At x = 3, piece 1 has t = 2, which gives -8 + 12 + 4 = 8.
    QTest::newRow("links vom ersten Knoten") << -1.0 << 0 << 0.0 << 2.0 << -6.0;
    QTest::newRow("rechts vom letzten Knoten") << 3.0 << 1 << 8.0 << 2.0 << -6.0;
  }

  void splineAbleitungen() {
    QFETCH(double, x0);
    QFETCH(int, stueck);
    QFETCH(double, s);
    QFETCH(double, s1);
    QFETCH(double, s2);
    const tModellStand stand = splineModell({0, 1, 2}, {0, 0, 4});
    // A node shared by two pieces belongs to the left one. Points outside go to the first or the
    // last piece.
    QCOMPARE(splineStueck(stand.x, x0), stueck);
    const tAbleitungen w = nodalis::splineAbleitungen(stand.spline, stueck, stand.x, x0);
    QCOMPARE_NAHE(w.p, s, 1e-14);
    QCOMPARE_NAHE(w.d1, s1, 1e-14);
    QCOMPARE_NAHE(w.d2, s2, 1e-14);
  }

  // The natural spline of the example; and Simpson's rule, exact for every
  // cubic piece, on a spline through random points.
  void splineIntegral() {
    const tModellStand beispiel = splineModell({0.1, 0.4, 2.2, 3}, {0.2, 1.2, 1, 2});
    // The integral is printed with 4 decimal places and a comma separator.
    QCOMPARE(QString::fromStdString(zahlText(integral(beispiel), 4)), QStringLiteral("3,9773"));

    // The piece t³ - t gives -1/4 over [0, 1], and the piece -t³ + 3t² + 2t gives -1/4 + 1 + 1 =
    // 1,75, so the total is 1,5.
    QCOMPARE_NAHE(integral(splineModell({0, 1, 2}, {0, 0, 4})), 1.5, 1e-15);

    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> luecke(0.1, 2.0), wert(-10, 10);
    tDaten x{0}, y{wert(zufall)};
    // These are 40 nodes with gaps from 0,1 to 2 and values from -10 to 10.
    for (int i = 1; i < 40; ++i) {
      x.push_back(x.back() + luecke(zufall));
      y.push_back(wert(zufall));
    }
    const tModellStand stand = splineModell(x, y);
    double simpson = 0;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
      // Every sample in the interval uses piece i, including the right end b, where splineStueck
      // would pick the same piece.
      const int s = static_cast<int>(i);
      const double a = x[i], b = x[i + 1];
      simpson += (b - a) / 6 *
                 (splineWert(stand.spline, s, a, x) + 4 * splineWert(stand.spline, s, (a + b) / 2, x) +
                  splineWert(stand.spline, s, b, x));
    }
    // Simpson's rule is exact for cubics, so only rounding separates the two sums.
    QCOMPARE_NAHE(integral(stand), simpson, 1e-12);
  }

  void newtonIntegral_data() {
    QTest::addColumn<int>("grad");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::newRow("Gerade") << 1 << -1.0 << 3.0;
    QTest::newRow("x hoch 2, zwei Gauss-Knoten") << 2 << 0.0 << 2.0;
    QTest::newRow("x hoch 7") << 7 << -0.5 << 1.5;
    QTest::newRow("x hoch 12, ungleiche Knoten") << 12 << 0.25 << 1.75;
  }

  // f = x^grad through grad + 1 points: the integral is (b^(g+1) - a^(g+1)) / (g+1).
  void newtonIntegral() {
    QFETCH(int, grad);
    QFETCH(double, a);
    QFETCH(double, b);
    tDaten x, y;
    for (int i = 0; i <= grad; ++i) {
      // The nodes are a + (b - a) · i/grad. For a degree above 8, t is squared. For grad 12, the
      // second node therefore lies at 0,25 + 1,5 / 144.
      const double t = static_cast<double>(i) / grad;
      x.push_back(a + (b - a) * t * (grad > 8 ? t : 1.0));  // crowded at a for the last row
      y.push_back(std::pow(x.back(), grad));
    }
    // This is the antiderivative x^(g+1) / (g+1) taken between a and b.
    const double soll = (std::pow(b, grad + 1) - std::pow(a, grad + 1)) / (grad + 1);
    QCOMPARE_NAHE(integral(newtonModell(x, y)), soll, 1e-11);
  }

  void newtonIntegralDreiPunkte() {
    // p = x² + x + 1 on [0, 2]: 8/3 + 2 + 2 = 20/3
    QCOMPARE_NAHE(integral(newtonModell({0, 1, 2}, {1, 3, 7})), 20.0 / 3.0, 1e-14);
  }

  // The value is the model number, 0 for Newton and 1 for splines, as in the two helpers above.
  void knotenprobe_data() {
    QTest::addColumn<int>("modell");
    QTest::newRow("Newton") << 0;
    QTest::newRow("Splines") << 1;
  }

  // Near zero at every node for the coefficients of the points; a changed y
  // shows up as exactly that change at its node.
  void knotenprobe() {
    QFETCH(int, modell);
    std::mt19937 zufall(815);
    std::uniform_real_distribution<double> wert(-3, 3);
    tDaten x, y;
    for (int i = 0; i < 12; ++i) {
      // The gaps are 0,5 + 0,1 · (sin(i+1) - sin i), which is at least 0,3, so the nodes rise
      // strictly.
      x.push_back(i * 0.5 + 0.1 * std::sin(i));
      y.push_back(wert(zufall));
    }
    tModellStand stand = modell == 0 ? newtonModell(x, y) : splineModell(x, y);
    // There is one deviation per node, and each is p(x(i)) - y(i).
    const tDaten vorher = knotenAbweichungen(stand);
    QCOMPARE(vorher.size(), x.size());
    for (double d : vorher) QVERIFY2(std::fabs(d) < 1e-9, qPrintable(QString::number(d)));
    // Only y changes, and the coefficients are not rebuilt. The curve still passes through the old
    // value, so the deviation at node 5 becomes old - new = -0,25.
    stand.y[5] += 0.25;
    const tDaten nachher = knotenAbweichungen(stand);
    QCOMPARE_NAHE(nachher[5], -0.25, 1e-9);

    const std::string text = auswertungText(tAuswertung::knotenprobe, stand, "");
    // The text gives the largest deviation as a magnitude, along with its index.
    QVERIFY(!zeile(text, QStringLiteral("größte Abweichung |p(x(i)) - y(i)| = 0,25 bei i = 5, x = ")).isEmpty());
  }

  void lebesgueKleineFaelle_data() {
    QTest::addColumn<QVector<double>>("knoten");
    QTest::addColumn<double>("wert");
    // With two nodes the Lagrange basis is linear, and both parts are non-negative between the
    // nodes, so their sum is 1 throughout.
    QTest::newRow("zwei Knoten: 1") << QVector<double>{0, 3} << 1.0;
    // -1, 0, 1: 1 + x - x² on [0, 1], largest 1,25 at 0,5
    QTest::newRow("drei gleichabstaendige: 1,25") << QVector<double>{-1, 0, 1} << 1.25;
  }

  void lebesgueKleineFaelle() {
    QFETCH(QVector<double>, knoten);
    QFETCH(double, wert);
    // The constant is returned as a decimal logarithm, so that its value is compared as
    // 10^log10Wert.
    const tLebesgue l = lebesgueKonstante(tDaten(knoten.begin(), knoten.end()));
    QCOMPARE_NAHE(std::pow(10.0, l.log10Wert), wert, 1e-13);
  }

  void lebesgueGleichabstaendig_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("11 Punkte") << 11 << "29,9";
    QTest::newRow("21 Punkte") << 21 << "1,1E4";
    QTest::newRow("6 Punkte") << 6 << "3,11";
  }

  void lebesgueGleichabstaendig() {
    QFETCH(int, n);
    QFETCH(QString, text);
    const tDaten x = gleichabstaendig(n);
    const tLebesgue l = lebesgueKonstante(x);
    // There are 49 samples per interval, the same grid that lebesgueDirekt(x, 50) uses.
    QCOMPARE(l.proben, static_cast<std::size_t>(49 * (n - 1)));
    const double direkt = static_cast<double>(lebesgueDirekt(x, 50));
    QCOMPARE_NAHE(std::pow(10.0, l.log10Wert), direkt, 1e-10);
    // The value is shown with three significant digits. For 21 nodes this gives about 10986, which
    // is shown as 1,1E4.
    QCOMPARE(QString::fromStdString(signifikantTextLog10(l.log10Wert)), text);
  }

  // Chebyshev nodes grow like (2/pi) ln n: small; 1200 equidistant nodes
  // reach about 2^n / (e n ln n) far beyond the range of double.
  void lebesgueGrosseWerte() {
    tDaten tscheb;
    // Taking i from 20 down to 0 makes the cosines, and so the 21 nodes, ascending.
    for (int i = 20; i >= 0; --i) tscheb.push_back(std::cos((2 * i + 1) * std::numbers::pi / 42));
    const double klein = std::pow(10.0, lebesgueKonstante(tscheb).log10Wert);
    // The upper bound is 1 + (2/π) · ln 21, which is about 2,94.
    QVERIFY2(klein > 2 && klein < 1 + 2 / std::numbers::pi * std::log(21.0), qPrintable(QString::number(klein)));

    const int n = 1200;
    const double log10Gross = lebesgueKonstante(gleichabstaendig(n)).log10Wert;
    // This is log10 of 2^n / (e n ln n). For n = 1200 it comes to about (831,8 - 1 - 9,05) / 2,303
    // ≈ 357, far above the limit of double near 1,8E308. The logarithm must therefore stay finite.
    const double naeherung = (n * std::log(2.0) - 1 - std::log(n * std::log(double(n)))) / std::log(10.0);
    QVERIFY2(std::isfinite(log10Gross) && std::fabs(log10Gross - naeherung) < 1,
             qPrintable(QString::number(log10Gross) + " / " + QString::number(naeherung)));
    const QString text = QString::fromStdString(signifikantTextLog10(log10Gross));
    // The text has one to three significant digits and an exponent from 350 to 359.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("^[1-9](,[0-9]{1,2})?E35[0-9]$"))), qPrintable(text));
  }

  void konditionText() {
    // Five equidistant nodes give L = 2,21, which lies below the threshold of 1E3.
    tModellStand gut = newtonModell(gleichabstaendig(5), tDaten(5, 1.0));
    const std::string text = auswertungText(tAuswertung::kondition, gut, "");
    QVERIFY(!zeile(text, QStringLiteral("Lebesgue-Konstante der Knoten: L = 2,21 ")).isEmpty());
    QVERIFY(!zeile(text, QStringLiteral("L liegt unter 1E3")).isEmpty());

    // Twenty-one nodes give about 1,1E4. That lies above 1E3, so the text must carry the warning.
    tModellStand schlecht = newtonModell(gleichabstaendig(21), tDaten(21, 1.0));
    const std::string warnung = auswertungText(tAuswertung::kondition, schlecht, "");
    QVERIFY(!zeile(warnung, QStringLiteral("Lebesgue-Konstante der Knoten: L = 1,1E4 ")).isEmpty());
    QVERIFY(!zeile(warnung, QStringLiteral("L liegt über 1E3: das Interpolationspolynom ist hier numerisch "
                                           "unzuverlässig - besser Kubische Splines verwenden."))
                 .isEmpty());
  }

  void ableitungenText_data() {
    QTest::addColumn<QString>("x0");
    QTest::addColumn<QString>("ersteZeile");
    // The x0 field is parsed as text. A fraction such as "3/2" must read as 1,5. A value outside
    // the node range is marked as extrapolated. An empty field and a bad input each yield a
    // one-line refusal, with the error position given for bad input.
    QTest::newRow("im Innern") << "1,5" << "x0 = 1,5";
    QTest::newRow("Bruch") << "3/2" << "x0 = 1,5";
    QTest::newRow("ausserhalb") << "3" << "x0 = 3   (außerhalb [0 ; 2]: extrapoliert)";
    QTest::newRow("leer") << "" << "Stelle x0: das Feld ist leer - keine Ableitungen.";
    QTest::newRow("keine Zahl") << "1x" << "Stelle x0: \"1x\" ist keine Zahl (Fehler an Position 2) - keine Ableitungen.";
  }

  void ableitungenText() {
    QFETCH(QString, x0);
    QFETCH(QString, ersteZeile);
    const tModellStand stand = newtonModell({0, 1, 2}, {1, 3, 7});
    const std::string text = auswertungText(tAuswertung::ableitungenIntegral, stand, x0.toStdString());
    const QStringList zeilen = QString::fromStdString(text).split(QStringLiteral("\r\n"));
    QCOMPARE(zeilen.at(0), QStringLiteral("Ableitungen und Integral - Newton Interpolationspolynom, 3 Punkte:"));
    QCOMPARE(zeilen.at(1), ersteZeile);
    // The integral is 20/3 over [0 ; 2], shown as 6,66667.
    QCOMPARE(zeile(text, QStringLiteral("Integral")), QStringLiteral("Integral von p über [0 ; 2] = 6,66667"));
    // The block ends with exactly one line break.
    QVERIFY(text.ends_with("\r\n") && !text.ends_with("\r\n\r\n"));
    if (x0 == QStringLiteral("3")) {
      // For p = x² + x + 1 at x0 = 3, the values are p = 13, p' = 2 · 3 + 1 = 7, and p'' = 2.
      QCOMPARE(zeile(text, QStringLiteral("p(x0)")), QStringLiteral("p(x0)   = 13"));
      QCOMPARE(zeile(text, QStringLiteral("p'(x0)")), QStringLiteral("p'(x0)  = 7"));
      QCOMPARE(zeile(text, QStringLiteral("p''(x0)")), QStringLiteral("p''(x0) = 2"));
    }
  }

  void signifikantText_data() {
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("text");
    // The rows show three significant digits with trailing zeros dropped, and exponent form for
    // very small values and from 1E4 up. For example, 9999,7 rounds up to 1E4.
    QTest::newRow("null") << 0.0 << "0";
    QTest::newRow("drei Ziffern") << 29.898 << "29,9";
    QTest::newRow("eins") << 1.0 << "1";
    QTest::newRow("klein") << 2.220446049250313e-16 << "2,22E-16";
    QTest::newRow("negativ klein") << -1.1e-17 << "-1,1E-17";
    QTest::newRow("gross") << 10986.5 << "1,1E4";
    QTest::newRow("Uebertrag") << 9999.7 << "1E4";
  }

  void signifikantText() {
    QFETCH(double, wert);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(nodalis::signifikantText(wert)), text);
  }

  // The callback stops the work: nothing comes back.
  void abbruch() {
    const tModellStand stand = newtonModell(gleichabstaendig(400), tDaten(400, 1.0));
    int aufrufe = 0;
    // A share outside [0, 1] returns true and is not counted. The first two counted calls return
    // true, and the third returns false, which asks for the stop.
    const tFortschritt stopp = [&aufrufe](double anteil) {
      if (anteil < 0 || anteil > 1) return true;
      return ++aufrufe < 3;
    };
    // The stop must come as a tAbbruch exception, so no text is returned.
    QVERIFY_THROWS_EXCEPTION(tAbbruch, auswertungText(tAuswertung::kondition, stand, "", stopp));
    // The work must stop at the first false and make no further counted call.
    QCOMPARE(aufrufe, 3);
    // The count is reset, so the second evaluation also stops at its own third call.
    aufrufe = 0;
    QVERIFY_THROWS_EXCEPTION(tAbbruch, auswertungText(tAuswertung::ableitungenIntegral, stand, "", stopp));
  }
};

NODALIS_TEST_MAIN(TestAuswertungen)
#include "tst_auswertungen.moc"
