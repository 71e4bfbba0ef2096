// The world coordinates of the graph's tooltip: rounded to the decade of one
// pixel's world width, written in the general form.

#include "uDatenFormatierung.h"
#include "uKoordinatenText.h"
#include "uTestHilfe.h"

#include <charconv>
#include <cmath>
#include <limits>

using namespace nodalis;

class TestKoordinatenText : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test: the expected texts use a comma as decimal separator, and
  // `nachbarnVerschieden` switches to a point so that `std::from_chars` can read its output back.
  void init() { dezimalTrenner = ','; }

  void gerundet_data() {
    QTest::addColumn<double>("wert");
    QTest::addColumn<double>("pixelBreite");
    QTest::addColumn<QString>("text");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double groesster = std::numeric_limits<double>::max();
    // A pixel width of 1/32 lies in decade -2 (see `pixelDekade_data`), so the value is rounded to
    // hundredths: 3.8671875 becomes 3.87.
    QTest::newRow("Pixel 1/32: zwei Stellen") << 3.8671875 << 0.03125 << "3,87";
    QTest::newRow("negativ") << -3.8671875 << 0.03125 << "-3,87";
    QTest::newRow("Hälfte aufgerundet") << 0.125 << 0.03125 << "0,13";
    QTest::newRow("Hälfte negativ vom Nullpunkt weg") << -0.125 << 0.03125 << "-0,13";
    QTest::newRow("Übertrag in die nächste Stelle") << 9.996 << 0.03125 << "10";
    QTest::newRow("gröber als das Pixel: unverändert") << 5e-5 << 1.953125e-7 << "0,00005";
    QTest::newRow("kleine Pixel, Exponentform") << 1.953125e-7 << 1.953125e-7 << "2E-7";
    // A width of 195.3125 lies in decade 2, so rounding goes to hundreds: 123456.7 becomes 123500.
    QTest::newRow("Pixel über 1: auf Hunderter") << 123456.7 << 195.3125 << "123500";
    QTest::newRow("unter einer halben Einheit: 0") << 0.004 << 0.03125 << "0";
    QTest::newRow("halbe Einheit: eine Einheit") << 0.006 << 0.03125 << "0,01";
    QTest::newRow("weit unter der Einheit: 0") << -1e-9 << 0.03125 << "0";
    // Exactly 0.1 is decade -1 and keeps one decimal. The next row, a hair below 0.1, falls to
    // decade -2 and keeps two.
    QTest::newRow("Pixel genau eine Zehnerpotenz") << 0.123 << 0.1 << "0,1";
    QTest::newRow("Pixel knapp unter einer Zehnerpotenz") << 0.123 << 0.0999999 << "0,12";
    // Only the size of the width counts. A width of zero, NaN or infinity gives no decade, and the
    // value is written in full.
    QTest::newRow("Pixelbreite negativ (Bereich umgekehrt)") << 3.8671875 << -0.03125 << "3,87";
    QTest::newRow("Pixelbreite 0: ungerundet") << 3.8671875 << 0.0 << "3,8671875";
    QTest::newRow("Pixelbreite Nan: ungerundet") << 3.8671875 << nan << "3,8671875";
    QTest::newRow("Pixelbreite Inf: ungerundet") << 3.8671875 << inf << "3,8671875";
    QTest::newRow("Wert Inf") << inf << 0.1 << "Inf";
    QTest::newRow("Wert Nan") << nan << 0.1 << "Nan";
    QTest::newRow("Wert 0") << 0.0 << 0.1 << "0";
    // Rounding down at decade 300 stays finite. In the next row, rounding at decade 307 would
    // carry past the largest double, so the value is written unrounded with 15 significant digits.
    QTest::newRow("größter Wert, abgerundet") << groesster << 1e300 << "1,79769313E308";
    QTest::newRow("größter Wert, über das Größte aufgerundet: ungerundet")
        << groesster << 1e307 << "1,79769313486232E308";
  }

  void gerundet() {
    QFETCH(double, wert);
    QFETCH(double, pixelBreite);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(koordinatenText(wert, pixelBreite)), text);
  }

  // `pixelDekade` gives the floor of the decimal exponent of the width. The rows just below 0.1
  // and 1000 must land one decade lower, not on the power itself.
  void pixelDekade_data() {
    QTest::addColumn<double>("breite");
    QTest::addColumn<int>("dekade");
    QTest::newRow("1/32") << 0.03125 << -2;
    QTest::newRow("0,1") << 0.1 << -1;
    QTest::newRow("knapp unter 0,1") << std::nextafter(0.1, 0.0) << -2;
    QTest::newRow("1") << 1.0 << 0;
    QTest::newRow("1000") << 1000.0 << 3;
    QTest::newRow("knapp unter 1000") << std::nextafter(1000.0, 0.0) << 2;
    QTest::newRow("1E-300") << 1e-300 << -300;
    QTest::newRow("kleinste normale") << std::numeric_limits<double>::min() << -308;
  }

  void pixelDekade() {
    QFETCH(double, breite);
    QFETCH(int, dekade);
    QCOMPARE(nodalis::pixelDekade(breite), dekade);
  }

  // Over the 513 columns of several ranges: neighbouring columns show
  // different texts, and each text lies within half a pixel of the exact
  // world coordinate.
  void nachbarnVerschieden_data() {
    QTest::addColumn<double>("xa");
    QTest::addColumn<double>("xe");
    QTest::newRow("-8 8") << -8.0 << 8.0;
    QTest::newRow("-4 12") << -4.0 << 12.0;
    QTest::newRow("0 0,0001") << 0.0 << 1e-4;
    QTest::newRow("-1E6 3E6") << -1e6 << 3e6;
    QTest::newRow("1000 1000,5") << 1000.0 << 1000.5;
    QTest::newRow("umgekehrt 5 -3") << 5.0 << -3.0;
    QTest::newRow("0,1 0,6 (Pixel knapp unter 0,001)") << 0.1 << 0.6;
  }

  void nachbarnVerschieden() {
    QFETCH(double, xa);
    QFETCH(double, xe);
    dezimalTrenner = '.';
    // World width of one column for 512 steps between 513 columns; it is negative for the reversed
    // range.
    const double breite = (xe - xa) / 512;
    std::string vorher;
    for (int px = 0; px <= 512; ++px) {
      // The exact world coordinate of column px, computed the same way for every column.
      const double x = xa + (xe - xa) * px / 512;
      const std::string text = koordinatenText(x, breite);
      // Rounding to the pixel's decade must still tell neighbouring columns apart.
      QVERIFY2(text != vorher, text.c_str());
      double gelesen = 0;
      QVERIFY(std::from_chars(text.data(), text.data() + text.size(), gelesen).ec == std::errc{});
      // The read-back text lies within half a pixel of x; the factor 1 + 1e-9 absorbs the rounding
      // of x and of the width itself.
      QVERIFY2(std::fabs(gelesen - x) <= std::fabs(breite) / 2 * (1 + 1e-9), text.c_str());
      vorher = text;
    }
  }
};

NODALIS_TEST_MAIN(TestKoordinatenText)
#include "tst_koordinatentext.moc"
