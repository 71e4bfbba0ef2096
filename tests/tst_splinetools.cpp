// Natural cubic spline: coefficients, system text, evaluation, power form,
// text, and the evaluation of the current interpolant by interpolWert.

#include "uInterpolGrafGUI.h"
#include "uInterpolTools.h"
#include "uRechenFehler.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"
#include "uTestHilfe.h"

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

using namespace nodalis;

using Werte = QVector<double>;

namespace {

// The heading line that splineMatrixText puts before the system rows; expected texts below are
// built as this title followed by the rows.
const char* const titel = "Matrix kubSpline zur Berechnung der b(i):";

tDaten daten(const Werte& w) { return tDaten(w.begin(), w.end()); }

// Flattens the rows in order so a coefficient matrix can be compared with one Werte column; rows
// {1,0,-1,0} and {-1,3,2,0} give the eight values 1,0,-1,0,-1,3,2,0.
Werte flach(const tMatrix& matrix) {
  Werte werte;
  for (const auto& zeile : matrix) werte += Werte(zeile.begin(), zeile.end());
  return werte;
}

// Lines joined by CR LF, every line ending with one.
QString text(const QStringList& zeilen) {
  QString t;
  for (const QString& zeile : zeilen) t += zeile + QStringLiteral("\r\n");
  return t;
}

// Comparing QStrings instead of std::string makes a failing QCOMPARE print both texts.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The augmented system written out in full from its definition: row i is the
// condition at node x(i+1), column m the right-hand side.
tMatrix dichteMatrix(const tDaten& x, const tDaten& y) {
  // One unknown per interior node, so callers pass at least three points; the end values of b stay
  // zero for the natural spline. Example x{0,1,3}, y{0,1,0}: m=1, a[0][0]=(3-0)*2=6,
  // a[0][1]=3(0-1)/2-3(1-0)/1=-4,5, the row "6\t-4,5\t".
  const std::size_t m = x.size() - 2;
  tMatrix a(m, tDaten(m + 1, 0.0));
  for (std::size_t i = 0; i < m; ++i) {
    a[i][i] = (x[i + 2] - x[i]) * 2;
    // Sub- and superdiagonal are the widths of the two neighbouring intervals, so the system is
    // symmetric and tridiagonal.
    if (i > 0) a[i][i - 1] = x[i + 1] - x[i];
    if (i + 1 < m) a[i][i + 1] = x[i + 2] - x[i + 1];
    a[i][m] = ((y[i + 2] - y[i + 1]) * 3) / (x[i + 2] - x[i + 1]) -
              ((y[i + 1] - y[i]) * 3) / (x[i + 1] - x[i]);
  }
  return a;
}

// Ascending nodes with random gaps and random values, fixed seed.
void zufallsPunkte(std::size_t n, unsigned saat, tDaten& x, tDaten& y) {
  // A fixed seed gives the same points on each run, so failures repeat.
  std::mt19937 zufall(saat);
  std::uniform_real_distribution<double> luecke(0.2, 2.0), wert(-5.0, 5.0);
  // Starting at -3 with gaps of at least 0.2 keeps the nodes strictly ascending, which
  // kubSplineKoeff demands.
  x.assign(1, -3.0);
  y.assign(1, wert(zufall));
  while (x.size() < n) {
    x.push_back(x.back() + luecke(zufall));
    y.push_back(wert(zufall));
  }
}

// First and second derivative of piece i at x, from its row.
double ersteAbleitung(const tMatrix& k, std::size_t i, double x, const tDaten& datX) {
  // A row holds the coefficients of t³, t², t and 1 with t = x - datX[i], so the derivative is
  // 3k0·t² + 2k1·t + k2, written in Horner form.
  const double t = x - datX[i];
  return (3 * k[i][0] * t + 2 * k[i][1]) * t + k[i][2];
}

double zweiteAbleitung(const tMatrix& k, std::size_t i, double x, const tDaten& datX) {
  // At t = 0 this is 2·k[i][1], so a stored zero in the first row makes the natural left end
  // exactly 0.
  return 6 * k[i][0] * (x - datX[i]) + 2 * k[i][1];
}

// The set-up, elimination and substitution step by step with the four work
// arrays, to hold the merged passes of kubSplineKoeff to the same numbers.
tMatrix schrittFuerSchritt(const tDaten& x, const tDaten& y) {
  // D, O, U and R are the diagonal, upper and lower diagonal and right-hand side of the m interior
  // equations.
  const std::size_t n = x.size(), m = n - 2;
  tDaten D(m), O(m), U(m), R(m);
  for (std::size_t i = 0; i < m; ++i) D[i] = (x[i + 2] - x[i]) * 2;
  for (std::size_t i = 0; i + 1 < m; ++i) {
    O[i] = x[i + 2] - x[i + 1];
    // The lower diagonal is the upper one shifted by one row, as the system is symmetric.
    U[i + 1] = O[i];
  }
  for (std::size_t i = 0; i < m; ++i)
    R[i] = ((y[i + 2] - y[i + 1]) * 3) / (x[i + 2] - x[i + 1]) -
           ((y[i + 1] - y[i]) * 3) / (x[i + 1] - x[i]);
  // Forward elimination: U turns into the multiplier and D into the reduced pivot; the right-hand
  // side is eliminated in its own pass below. kubSplineKoeff merges these passes, and the exact
  // QCOMPARE in gleicheZahlenWieSchrittFuerSchritt only holds if it performs the same
  // floating-point operations in the same order.
  for (std::size_t i = 1; i < m; ++i) {
    U[i] = U[i] / D[i - 1];
    D[i] = D[i] - U[i] * O[i - 1];
  }
  for (std::size_t i = 1; i < m; ++i) R[i] = R[i] - U[i] * R[i - 1];
  R[m - 1] = R[m - 1] / D[m - 1];
  // Back substitution from row m-2 down to 0; with m = 1 the loop does not run.
  for (std::size_t i = m - 1; i-- > 0;) R[i] = (R[i] - O[i] * R[i + 1]) / D[i];
  // b[0] and b[n-1] stay 0: the natural ends with zero second derivative.
  tDaten b(n, 0.0);
  for (std::size_t i = 1; i <= m; ++i) b[i] = R[i - 1];
  tMatrix k;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double h = x[i + 1] - x[i];
    // Example x{0,1,2}, y{0,0,4}: D=4, R=12, so b={0,3,0}; piece 0 gets a=(3-0)/3=1 and
    // c=0-(0+3)/3=-1, piece 1 a=-1 and c=4-6/3=2, the rows {1,0,-1,0} and {-1,3,2,0}.
    const double a = ((b[i + 1] - b[i]) / 3) / h;
    const double c = (y[i + 1] - y[i]) / h - (h * (2 * b[i] + b[i + 1])) / 3;
    k.push_back({a, b[i], c, y[i]});
  }
  return k;
}

// Evaluates a power-form row at the absolute x, with no shift by the piece's node.
double horner(std::span<const double> zeile, double x) {
  return ((zeile[0] * x + zeile[1]) * x + zeile[2]) * x + zeile[3];
}

}  // namespace

class TestSplineTools : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before every test function and data row, so changes of nachkommaStellen, of
  // the kept system text or of the points do not carry into the next row, and expected texts can
  // use the comma.
  void init() {
    rechenZustandZuruecksetzen();
    dezimalTrenner = ',';
  }

  // koeff is the local form flattened, potenz the expanded form; system holds the system rows,
  // each value followed by a tab.
  void beispiele_data() {
    QTest::addColumn<Werte>("xs");
    QTest::addColumn<Werte>("ys");
    QTest::addColumn<Werte>("koeff");
    QTest::addColumn<Werte>("potenz");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QStringList>("lokal");
    QTest::addColumn<QStringList>("ausmultipliziert");

    // For p0 the node is 0, so the local form is written with plain x. Expanding p1:
    // -(x-1)³+3(x-1)²+2(x-1) = -x³+6x²-7x+2.
    QTest::newRow("drei Punkte, Knoten 0 als x")
        << Werte{0, 1, 2} << Werte{0, 0, 4} << Werte{1, 0, -1, 0, -1, 3, 2, 0}
        << Werte{1, 0, -1, 0, -1, 6, -7, 2} << QStringList{"4\t12\t"}
        << QStringList{"p0 = 1x³ - 1x   in [0 ; 1]", "p1 = -1(x-1)³ + 3(x-1)² + 2(x-1)   in [1 ; 2]"}
        << QStringList{"p0 = 1x³ - 1x   in [0 ; 1]", "p1 = -1x³ + 6x² - 7x + 2   in [1 ; 2]"};
    QTest::newRow("vier Punkte")
        << Werte{0, 1, 2, 3} << Werte{0, 0, 0, 15}
        << Werte{-1, 0, 1, 0, 5, -3, -2, 0, -4, 12, 7, 0}
        << Werte{-1, 0, 1, 0, 5, -18, 19, -6, -4, 36, -89, 66}
        << QStringList{"4\t1\t0\t", "1\t4\t45\t"}
        << QStringList{"p0 = -1x³ + 1x   in [0 ; 1]", "p1 = 5(x-1)³ - 3(x-1)² - 2(x-1)   in [1 ; 2]",
                       "p2 = -4(x-2)³ + 12(x-2)² + 7(x-2)   in [2 ; 3]"}
        << QStringList{"p0 = -1x³ + 1x   in [0 ; 1]", "p1 = 5x³ - 18x² + 19x - 6   in [1 ; 2]",
                       "p2 = -4x³ + 36x² - 89x + 66   in [2 ; 3]"};
    QTest::newRow("verschobene Knoten -1 bis 2")
        << Werte{-1, 0, 1, 2} << Werte{0, 0, 0, 15}
        << Werte{-1, 0, 1, 0, 5, -3, -2, 0, -4, 12, 7, 0}
        << Werte{-1, -3, -2, 0, 5, -3, -2, 0, -4, 24, -29, 9}
        << QStringList{"4\t1\t0\t", "1\t4\t45\t"}
        << QStringList{"p0 = -1(x+1)³ + 1(x+1)   in [-1 ; 0]", "p1 = 5x³ - 3x² - 2x   in [0 ; 1]",
                       "p2 = -4(x-1)³ + 12(x-1)² + 7(x-1)   in [1 ; 2]"}
        << QStringList{"p0 = -1x³ - 3x² - 2x   in [-1 ; 0]", "p1 = 5x³ - 3x² - 2x   in [0 ; 1]",
                       "p2 = -4x³ + 24x² - 29x + 9   in [1 ; 2]"};
    // Expanding p1: -(x+1)³+3(x+1)²+2(x+1) = -x³+0x²+5x+4, and the zero x² term is left out.
    QTest::newRow("negative Knoten, x² faellt weg")
        << Werte{-2, -1, 0} << Werte{0, 0, 4} << Werte{1, 0, -1, 0, -1, 3, 2, 0}
        << Werte{1, 6, 11, 6, -1, 0, 5, 4} << QStringList{"4\t12\t"}
        << QStringList{"p0 = 1(x+2)³ - 1(x+2)   in [-2 ; -1]",
                       "p1 = -1(x+1)³ + 3(x+1)² + 2(x+1)   in [-1 ; 0]"}
        << QStringList{"p0 = 1x³ + 6x² + 11x + 6   in [-2 ; -1]", "p1 = -1x³ + 5x + 4   in [-1 ; 0]"};
    // Both cubic and quadratic coefficients are zero, so nothing stands between "=" and the first
    // " + ".
    QTest::newRow("kollinear, zwei Blanks nach =")
        << Werte{0, 1, 2} << Werte{1, 3, 5} << Werte{0, 0, 2, 1, 0, 0, 2, 3} << Werte{0, 0, 2, 1, 0, 0, 2, 1}
        << QStringList{"4\t0\t"}
        << QStringList{"p0 =  + 2x + 1   in [0 ; 1]", "p1 =  + 2(x-1) + 3   in [1 ; 2]"}
        << QStringList{"p0 =  + 2x + 1   in [0 ; 1]", "p1 =  + 2x + 1   in [1 ; 2]"};
    QTest::newRow("Knoten mit Dezimalen")
        << Werte{0.5, 1.5, 2.5} << Werte{0, 0, 4} << Werte{1, 0, -1, 0, -1, 3, 2, 0}
        << Werte{1, -1.5, -0.25, 0.375, -1, 7.5, -13.75, 7.125} << QStringList{"4\t12\t"}
        << QStringList{"p0 = 1(x-0,5)³ - 1(x-0,5)   in [0,5 ; 1,5]",
                       "p1 = -1(x-1,5)³ + 3(x-1,5)² + 2(x-1,5)   in [1,5 ; 2,5]"}
        << QStringList{"p0 = 1x³ - 1,5x² - 0,25x + 0,375   in [0,5 ; 1,5]",
                       "p1 = -1x³ + 7,5x² - 13,75x + 7,125   in [1,5 ; 2,5]"};
  }

  // splineMatrixText returns the text kept from the last kubSplineKoeff call, here the one just
  // made.
  void beispiele() {
    QFETCH(Werte, xs);
    QFETCH(Werte, ys);
    QFETCH(Werte, koeff);
    QFETCH(Werte, potenz);
    QFETCH(QStringList, system);
    QFETCH(QStringList, lokal);
    QFETCH(QStringList, ausmultipliziert);
    const tDaten x = daten(xs);
    const tMatrix k = kubSplineKoeff(x, daten(ys));
    QCOMPARE(k.size(), x.size() - 1);
    for (const auto& zeile : k) QCOMPARE(zeile.size(), std::size_t(4));
    QCOMPARE(flach(k), koeff);
    const tMatrix p = splinePotenzKoeff(k, x);
    QCOMPARE(flach(p), potenz);
    QCOMPARE(q(splineMatrixText()), text(QStringList{titel} + system));
    QCOMPARE(q(splineText(k, x, false)), text(lokal));
    QCOMPARE(q(splineText(p, x, true)), text(ausmultipliziert));
  }

  // Piece 0 is x³ - x, so at 0.5 it gives 0.125 - 0.5 = -0.375, at -1 it gives 0 and at 3 it gives
  // 27 - 3 = 24.
  void auswertung() {
    const tDaten x{0, 1, 2};
    const tMatrix k = kubSplineKoeff(x, {0, 0, 4});
    QCOMPARE(splineWert(k, 0, 0.5, x), -0.375);
    QCOMPARE(splineWert(k, 1, 2, x), 4.0);
    // Outside its interval a piece is its cubic continued: x³ - x.
    QCOMPARE(splineWert(k, 0, -1, x), 0.0);
    QCOMPARE(splineWert(k, 0, 3, x), 24.0);
  }

  // The zero tests look at the stored values: a residue is written as a term
  // whose number reads 0 at the chosen decimals.
  void rundungsrestWirdGeschrieben() {
    // The residues are not zero, so their terms are written, and at the default decimals they read
    // as "-0" and "0".
    const tMatrix rest{{-1e-17, 1e-17, 2, 1}};
    QCOMPARE(q(splineText(rest, {0, 1}, true)), text({"p0 = -0x³ + 0x² + 2x + 1   in [0 ; 1]"}));
    QCOMPARE(q(splineText(rest, {3, 4}, false)),
             text({"p0 = -0(x-3)³ + 0(x-3)² + 2(x-3) + 1   in [3 ; 4]"}));
    nachkommaStellen = 17;  // more decimals show the residue itself
    QVERIFY(q(splineText(rest, {0, 1}, true)).contains(QStringLiteral("+ 0,00000000000000001x²")));
  }

  // Collinear points whose decimals are not exact in binary: the solution
  // leaves residues of about 1E-17 that are written as terms reading 0.
  void rundungsrestAusDaten() {
    // The nodes are about -0.4, 0.1 and 0.2, and y = 0.1·x + 0.2 lies on a line.
    tDaten x{0.1 - 0.5, 0.1, 0.2}, y;
    for (double v : x) y.push_back(0.1 * v + 0.2);
    const tMatrix k = kubSplineKoeff(x, y);
    // The cubic coefficient is a tiny residue, not an exact zero, which is why its term appears in
    // the text.
    QVERIFY(k[0][0] != 0 && std::fabs(k[0][0]) < 1e-14);
    QCOMPARE(q(splineText(k, x, false)),
             text({"p0 = 0(x+0,4)³ + 0,1(x+0,4) + 0,16   in [-0,4 ; 0,1]",
                   "p1 = -0(x-0,1)³ + 0(x-0,1)² + 0,1(x-0,1) + 0,21   in [0,1 ; 0,2]"}));
    QCOMPARE(q(splineText(splinePotenzKoeff(k, x), x, true)),
             text({"p0 = 0x³ + 0x² + 0,1x + 0,2   in [-0,4 ; 0,1]",
                   "p1 = -0x³ + 0x² + 0,1x + 0,2   in [0,1 ; 0,2]"}));
  }

  void zahlenMitNachkommaStellen() {
    const tDaten x{0, 1, 2};
    // Here b1 = -1.5, giving piece 0 = -0.5x³ + 1.5x and piece 1 = 0.5(x-1)³ - 1.5(x-1)² + 1; with
    // 0 decimals -0,5 is written -1 and 1,5 is written 2.
    const tMatrix k = kubSplineKoeff(x, {0, 1, 0});
    nachkommaStellen = 3;
    QCOMPARE(q(splineText(k, x, false)),
             text({"p0 = -0,5x³ + 1,5x   in [0 ; 1]", "p1 = 0,5(x-1)³ - 1,5(x-1)² + 1   in [1 ; 2]"}));
    nachkommaStellen = 0;
    QCOMPARE(q(splineText(k, x, false)),
             text({"p0 = -1x³ + 2x   in [0 ; 1]", "p1 = 1(x-1)³ - 2(x-1)² + 1   in [1 ; 2]"}));
  }

  void gleicheZahlenWieSchrittFuerSchritt_data() {
    QTest::addColumn<int>("punkte");
    QTest::newRow("3 Punkte") << 3;
    QTest::newRow("4 Punkte") << 4;
    QTest::newRow("57 Punkte") << 57;
  }

  void gleicheZahlenWieSchrittFuerSchritt() {
    QFETCH(int, punkte);
    tDaten x, y;
    zufallsPunkte(static_cast<std::size_t>(punkte), 1234u + static_cast<unsigned>(punkte), x, y);
    // The tMatrix comparison is exact, with no tolerance.
    QCOMPARE(kubSplineKoeff(x, y), schrittFuerSchritt(x, y));
  }

  // Independent properties of the natural spline through random points.
  void eigenschaften() {
    tDaten x, y;
    zufallsPunkte(15, 20190501, x, y);
    const tMatrix k = kubSplineKoeff(x, y);
    const std::size_t stuecke = x.size() - 1;
    QCOMPARE(k.size(), stuecke);
    for (std::size_t i = 0; i < stuecke; ++i) {
      const int s = static_cast<int>(i);
      // At the left node t = 0, so the stored y[i] comes back exactly; the right end only within a
      // tolerance.
      QCOMPARE(splineWert(k, s, x[i], x), y[i]);
      QCOMPARE_NAHE(splineWert(k, s, x[i + 1], x), y[i + 1], 1e-12);
      if (i + 1 < stuecke) {
        QCOMPARE_NAHE(ersteAbleitung(k, i, x[i + 1], x), ersteAbleitung(k, i + 1, x[i + 1], x), 1e-11);
        QCOMPARE_NAHE(zweiteAbleitung(k, i, x[i + 1], x), zweiteAbleitung(k, i + 1, x[i + 1], x), 1e-11);
      }
    }
    // Natural ends: S'' = 0 at the first and the last node.
    QCOMPARE(zweiteAbleitung(k, 0, x.front(), x), 0.0);
    // The last end is computed as 6a·h + 2b, so it is only close to zero.
    QVERIFY(std::fabs(zweiteAbleitung(k, stuecke - 1, x.back(), x)) < 1e-11);

    // The power form agrees with the local form, inside and beyond the piece.
    const tMatrix p = splinePotenzKoeff(k, x);
    for (std::size_t i = 0; i < stuecke; ++i)
      for (double anteil : {-0.5, 0.0, 0.3, 0.5, 0.9, 1.0, 1.7}) {
        // Fractions -0.5 and 1.7 lie outside the piece, so both forms are compared on the
        // continued cubic as well.
        const double stelle = x[i] + anteil * (x[i + 1] - x[i]);
        QCOMPARE_NAHE(horner(p[i], stelle), splineWert(k, static_cast<int>(i), stelle, x), 1e-9);
      }
  }

  // Mirrored data give the mirrored spline: an independent check of the
  // set-up, which is not symmetric in its loop order.
  void spiegelbild() {
    tDaten x, y;
    zufallsPunkte(9, 4711, x, y);
    tDaten xs, ys;
    // Walking backwards and negating x keeps xs ascending; original piece i becomes piece
    // stuecke-1-i.
    for (std::size_t i = x.size(); i-- > 0;) {
      xs.push_back(-x[i]);
      ys.push_back(y[i]);
    }
    const tMatrix k = kubSplineKoeff(x, y);
    const tMatrix ks = kubSplineKoeff(xs, ys);
    const std::size_t stuecke = x.size() - 1;
    for (std::size_t i = 0; i < stuecke; ++i) {
      const std::size_t j = stuecke - 1 - i;  // the same interval mirrored
      for (double anteil : {0.0, 0.25, 0.6, 1.0}) {
        const double stelle = x[i] + anteil * (x[i + 1] - x[i]);
        QCOMPARE_NAHE(splineWert(ks, static_cast<int>(j), -stelle, xs),
                      splineWert(k, static_cast<int>(i), stelle, x), 1e-12);
      }
    }
  }

  // The text written from the kept diagonals equals matrixText of the dense
  // augmented matrix.
  void systemTextWieDichteMatrix_data() {
    QTest::addColumn<int>("punkte");
    QTest::addColumn<int>("stellen");
    QTest::newRow("eine Zeile") << 3 << 5;
    QTest::newRow("zwei Zeilen") << 4 << 3;
    QTest::newRow("drei Zeilen") << 5 << 0;
    QTest::newRow("acht Zeilen") << 10 << 7;
    QTest::newRow("vierzig Zeilen") << 42 << 15;
  }

  void systemTextWieDichteMatrix() {
    QFETCH(int, punkte);
    QFETCH(int, stellen);
    tDaten x, y;
    zufallsPunkte(static_cast<std::size_t>(punkte), 77u + static_cast<unsigned>(punkte), x, y);
    nachkommaStellen = stellen;
    // Called only for the system text it keeps.
    kubSplineKoeff(x, y);
    QCOMPARE(splineMatrixText(), matrixText(dichteMatrix(x, y), titel));
  }

  // Before any computation the kept text is empty.
  void systemTextBehaeltSeineStellen() {
    QCOMPARE(splineMatrixText(), std::string());
    nachkommaStellen = 2;
    const tDaten x{0, 1, 3}, y{0, 1, 0};
    kubSplineKoeff(x, y);
    const std::string mitZwei = matrixText(dichteMatrix(x, y), titel);
    QCOMPARE(q(mitZwei), text({titel, "6\t-4,5\t"}));
    nachkommaStellen = 7;
    // The text keeps the decimals of the computation; changing nachkommaStellen later does not
    // rewrite it.
    QCOMPARE(splineMatrixText(), mitZwei);
    kubSplineKoeff({0, 1, 2, 3}, {0, 0, 0, 15});
    QCOMPARE(q(splineMatrixText()), text({titel, "4\t1\t0\t", "1\t4\t45\t"}));
    rechenZustandZuruecksetzen();
    // The state reset drops the kept text again.
    QCOMPARE(splineMatrixText(), std::string());
  }

  // A dense system of 200,000 rows would need 320 GB; the set-up keeps O(n).
  void grossesSystemOhneDichteMatrix() {
    tDaten x, y;
    zufallsPunkte(200000, 99, x, y);
    // A dense system would need 199998² doubles, about 320 GB; three pieces checked at their right
    // node show the solution is still right.
    const tMatrix k = kubSplineKoeff(x, y);
    QCOMPARE(k.size(), x.size() - 1);
    for (std::size_t i : {std::size_t(0), std::size_t(12345), x.size() - 2})
      QCOMPARE_NAHE(splineWert(k, static_cast<int>(i), x[i + 1], x), y[i + 1], 1e-9);
  }

  void fehlerOhneFolgen_data() {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<Werte>("xs");
    QTest::addColumn<Werte>("ys");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("gleiche x benachbart") << Werte{0, 1, 1, 2} << Werte{0, 1, 2, 3} << "denselben x-Wert";
    QTest::newRow("gleiche x am Anfang") << Werte{1, 1, 2} << Werte{0, 1, 2} << "denselben x-Wert";
    QTest::newRow("gleiche x am Ende") << Werte{0, 1, 2, 2} << Werte{0, 1, 2, 3} << "denselben x-Wert";
    QTest::newRow("absteigend") << Werte{0, 2, 1} << Werte{0, 1, 2} << "aufsteigend sortiert";
    QTest::newRow("keine Punkte") << Werte{} << Werte{} << "Mindestens 3 Punkte";
    QTest::newRow("ein Punkt") << Werte{1} << Werte{2} << "Mindestens 3 Punkte";
    QTest::newRow("zwei Punkte") << Werte{0, 1} << Werte{0, 1} << "Mindestens 3 Punkte";
    QTest::newRow("zu wenige y") << Werte{0, 1, 2} << Werte{0, 1} << "zu wenige y-Werte";
    QTest::newRow("y keine Zahl") << Werte{0, 1, 2} << Werte{0, nan, 2} << "Inf oder Nan";
    QTest::newRow("x unendlich") << Werte{0, 1, inf} << Werte{0, 1, 2} << "Inf oder Nan";
    // The slope 1e300 / 1e-300 exceeds the double range.
    QTest::newRow("Ueberlauf der Steigung") << Werte{0, 1e-300, 1} << Werte{0, 1e300, 0} << "Überlauf";
    // The width 1e308 - (-1e308) = 2e308 is beyond the largest double.
    QTest::newRow("Ueberlauf der Breite") << Werte{-1e308, 0, 1e308} << Werte{0, 1, 0} << "Überlauf";
  }

  // A failing computation throws before anything is kept: the system text of
  // the last good computation stays.
  void fehlerOhneFolgen() {
    QFETCH(Werte, xs);
    QFETCH(Werte, ys);
    QFETCH(QString, meldung);
    // A good computation first, so a non-empty system text exists that the failing call must leave
    // unchanged.
    kubSplineKoeff({0, 1, 2}, {0, 0, 4});
    const std::string vorher = splineMatrixText();
    QString text;
    try {
      kubSplineKoeff(daten(xs), daten(ys));
    } catch (const tRechenFehler& fehler) {
      text = QString::fromUtf8(fehler.what());
    }
    QVERIFY2(text.contains(meldung), qPrintable(text));
    QCOMPARE(splineMatrixText(), vorher);
  }

  void ausmultiplizierenUeberlauf() {
    // Expanding around the node 1e200 needs its cube, far beyond the double range.
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, splinePotenzKoeff({{1, 0, 0, 0}}, {1e200, 1e201}));
  }

  void unpassendeMatrixWirft() {
    const tMatrix k{{1, 0, -1, 0}};
    // One coefficient row for two intervals, and a row of two entries, do not fit.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, splineText(k, {0, 1, 2}, false));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, splinePotenzKoeff(k, {0, 1, 2}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, splineText({{1, 2}}, {0, 1}, true));
    // Without nodes there are no pieces to write, even though k has a row.
    QCOMPARE(splineText(k, {}, false), std::string());
  }

  // interpolWert evaluates the model in interpolModell, and only while its
  // coefficients belong to the points now in datX/datY.
  void interpolWertNachModell() {
    // splineBerechnet ties the spline coefficients just computed to the current points;
    // interpolWert only accepts them after that.
    punkteSetzen({0, 1, 2}, {0, 0, 4});
    koeffSpline = kubSplineKoeff(datX, datY);
    splineBerechnet();
    interpolModell = 1;
    QCOMPARE(interpolWert(0.5, 0), -0.375);
    QCOMPARE(interpolWert(1.5, 1), splineWert(koeffSpline, 1, 1.5, datX));
    // With three points only pieces 0 and 1 exist.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, interpolWert(1.5, 2));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, interpolWert(1.5, -1));

    // Newton was never computed for these points.
    interpolModell = 0;
    QVERIFY(!koeffAktuell());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, interpolWert(0.5, 0));
    koeffNewton = newtonKoeff(datX, datY);
    newtonBerechnet();
    QCOMPARE(interpolWert(3, 7), newtonWert(koeffNewton, 3, datX));  // i is ignored
    interpolModell = 1;
    QCOMPARE(interpolWert(0.5, 0), -0.375);

    // The same points read again keep the coefficients valid.
    punkteSetzen({0, 1, 2}, {0, 0, 4});
    QCOMPARE(interpolWert(0.5, 0), -0.375);
  }

  void interpolWertVeraltet_data() {
    QTest::addColumn<int>("modell");
    QTest::addColumn<int>("aenderung");
    QTest::newRow("Spline, punkteGeaendert") << 1 << 0;
    QTest::newRow("Spline, andere Punkte") << 1 << 1;
    QTest::newRow("Spline, zu wenige Punkte gelesen") << 1 << 2;
    QTest::newRow("Newton, punkteGeaendert") << 0 << 0;
    QTest::newRow("Newton, andere Punkte") << 0 << 1;
    QTest::newRow("Newton, zu wenige Punkte gelesen") << 0 << 2;
  }

  void interpolWertVeraltet() {
    QFETCH(int, modell);
    QFETCH(int, aenderung);
    punkteSetzen({0, 1, 2}, {0, 0, 4});
    koeffSpline = kubSplineKoeff(datX, datY);
    splineBerechnet();
    koeffNewton = newtonKoeff(datX, datY);
    newtonBerechnet();
    interpolModell = modell;
    QVERIFY(koeffAktuell());
    if (aenderung == 0) {
      // Swapping the first and last y changes the points; punkteGeaendert marks the coefficients
      // as no longer current.
      std::swap(datY[0], datY[2]);
      punkteGeaendert();
    } else if (aenderung == 1) {
      punkteSetzen({0, 1, 3}, {0, 0, 4});
    } else {
      // A single point read replaces the three, so the old coefficients no longer belong to
      // datX/datY.
      punkteSetzen({0}, {0});
    }
    QVERIFY(!koeffAktuell());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, interpolWert(0.5, 0));
  }
};

NODALIS_TEST_MAIN(TestSplineTools)
#include "tst_splinetools.moc"
