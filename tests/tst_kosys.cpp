// The coordinate-system canvas: graph state, mapping, label texts, the
// general number form, and pixels of the coordinate system and markers.

#include "uKoSysTools.h"
#include "uRechenFehler.h"
#include "uTestHilfe.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QPainter>
#include <QGuiApplication>

#include <QBuffer>
#include <QRegularExpression>
#include <QSet>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using namespace nodalis;

namespace {

const double unendlich = std::numeric_limits<double>::infinity();
const double keineZahl = std::numeric_limits<double>::quiet_NaN();

// True when red, green and blue all equal g.
bool istGrau(QRgb p, int g) { return qRed(p) == g && qGreen(p) == g && qBlue(p) == g; }
bool istWeiss(QRgb p) { return istGrau(p, 255); }
bool istSchwarz(QRgb p) { return istGrau(p, 0); }

// Black pixels in the box from (x1, y1) to (x2, y2), both included.
int schwarzeIn(const QImage& bild, int x1, int y1, int x2, int y2) {
  int anzahl = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) anzahl += istSchwarz(bild.pixel(x, y));
  return anzahl;
}

// The surface's font: Arial at 11 pixels, without smoothing.
QFont flaechenSchrift(bool fett) {
  // The same font as the surface, so `textVergleich` reproduces its glyphs. Without smoothing, the
  // glyph pixels come out pure black on white.
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(11);
  f.setStyleStrategy(QFont::NoAntialias);
  f.setBold(fett);
  return f;
}

// The black pixels of the surface around text t, whose top-left corner
// should be at ecke, are those of t written alone at ecke. The top row of
// the text's box is left out (an x tick ends there).
QString textVergleich(const QImage& bild, const QString& t, bool fett, QPoint ecke) {
  // Reference picture of the same size. `drawText` takes the baseline, so the ascent is added to
  // the top edge in `ecke`.
  QImage soll(bild.size(), QImage::Format_RGB32);
  soll.fill(Qt::white);
  QPainter maler(&soll);
  maler.setFont(flaechenSchrift(fett));
  maler.setPen(Qt::black);
  const QFontMetrics fm(flaechenSchrift(fett));
  maler.drawText(QPoint(ecke.x(), ecke.y() + fm.ascent()), t);
  maler.end();
  // A margin of 3 pixels around the text's advance box, so stray ink next to the text is caught as
  // well.
  const int rand = 3;
  int tinte = 0;
  for (int y = ecke.y() + 1; y <= ecke.y() + fm.height() + rand; ++y)
    for (int x = ecke.x() - rand; x <= ecke.x() + fm.horizontalAdvance(t) + rand; ++x) {
      // Points outside the picture are skipped, so boxes at the picture's edge, such as the y name
      // at the top, can still be compared.
      if (!bild.valid(x, y)) continue;
      const bool istTinte = qGray(bild.pixel(x, y)) == 0, sollTinte = qGray(soll.pixel(x, y)) == 0;
      // Counting the reference ink makes an empty reference fail with "keine Tinte" instead of
      // passing trivially.
      tinte += sollTinte;
      // Reports the first differing pixel, scanning row by row.
      if (istTinte != sollTinte) return QStringLiteral("%1: Pixel (%2, %3) weicht ab").arg(t).arg(x).arg(y);
    }
  return tinte > 0 ? QString() : t + QStringLiteral(": keine Tinte");
}

// Markers in a dense band and a full block, repeated out of order, and
// scattered ones partly or wholly off the surface.
std::vector<QPoint> markerLagen() {
  std::vector<QPoint> lagen;
  // The band spans columns 0 to 512 over 30000 markers, so most positions repeat, in order along a
  // sine of amplitude 150 about row 256.
  for (int i = 0; i < 30000; ++i)
    lagen.emplace_back(i * 513 / 30000, 256 + static_cast<int>(std::lround(150 * std::sin(i / 10.0))));
  // A solid 140 × 60 block of adjacent markers.
  for (int y = 380; y < 440; ++y)
    for (int x = 60; x < 200; ++x) lagen.emplace_back(x, y);
  // Full squares just large enough that a marker inside may be left out.
  for (int seite = 3; seite <= 13; ++seite)
    for (int versatz = 0; versatz < 4; ++versatz) {
      // Squares 0 to 43 are laid out in rows of 20, 25 pixels apart. Each square is shifted by
      // versatz, 0 to 3 pixels, so squares of the same side sit at different alignments.
      const int nummer = (seite - 3) * 4 + versatz;
      const QPoint ecke(4 + 25 * (nummer % 20) + versatz, 4 + 25 * (nummer / 20) + versatz);
      for (int y = 0; y < seite; ++y)
        for (int x = 0; x < seite; ++x) lagen.emplace_back(ecke.x() + x, ecke.y() + y);
    }
  std::mt19937 zufall(1219);
  // From -14 to 526, up to 14 pixels past either edge of 0 … 512, so some markers are partly and
  // some wholly off the surface.
  std::uniform_int_distribution<int> lage(-14, 526);
  for (int i = 0; i < 400; ++i) lagen.emplace_back(lage(zufall), lage(zufall));
  // Only the positions after the band are shuffled; the band keeps its order.
  std::shuffle(lagen.begin() + 30000, lagen.end(), zufall);
  const std::vector<QPoint> nochmal(lagen.begin(), lagen.begin() + 5000);
  // The first 5000 positions are appended again in reverse, so repeats also come out of order.
  lagen.insert(lagen.end(), nochmal.rbegin(), nochmal.rend());
  return lagen;
}

// Each position once, where it comes last.
std::vector<QPoint> jedeLageEinmal(const std::vector<QPoint>& lagen) {
  std::vector<QPoint> einmal;
  QSet<QPair<int, int>> gesehen;
  // Walking backwards keeps the last occurrence of each position; the reverse below restores the
  // forward order. Example: A, B, A yields B, A.
  for (auto p = lagen.rbegin(); p != lagen.rend(); ++p)
    if (!gesehen.contains({p->x(), p->y()})) {
      gesehen.insert({p->x(), p->y()});
      einmal.push_back(*p);
    }
  std::reverse(einmal.begin(), einmal.end());
  return einmal;
}

QString grauText(QRgb p) {
  return QStringLiteral("(%1, %2, %3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
}

}  // namespace

// Exercises the graph state, the world-to-pixel mapping, the number texts, and the pixels drawn on
// the 513 × 513 image `bild`.
class TestKoSys : public QObject {
  Q_OBJECT

  QImage bild{513, 513, QImage::Format_RGB32};

  QRgb p(int x, int y) const { return bild.pixel(x, y); }

 private slots:
  // Green is not among the colours the tests check on a drawn picture. A drawing that is refused
  // leaves green, while `zeichneKoSys` paints its background white (see
  // `abgelehnteBereicheLassenDieFlaecheUnberuehrt`). `setzeZeichenFlaeche` directs the drawing
  // calls to `bild`.
  void init() {
    grafZustandZuruecksetzen();
    dezimalTrenner = ',';
    bild.fill(Qt::green);
    setzeZeichenFlaeche(&bild);
  }

  // The state right after `grafZustandZuruecksetzen`, on which the pixel tests below rely.
  void startWerte() {
    QCOMPARE(xa, -8.0);
    QCOMPARE(xe, 8.0);
    QCOMPARE(ya, -8.0);
    QCOMPARE(ye, 8.0);
    QCOMPARE(xSk, 1.0);
    QCOMPARE(ySk, 1.0);
    QCOMPARE(raster, 5);
    QCOMPARE(int(rasterGrau10), 190);
    QCOMPARE(int(rasterGrau5), 215);
    QCOMPARE(int(rasterGrau1), 240);
    QCOMPARE(xPixelMax, 512);
    QCOMPARE(yPixelMax, 512);
    QVERIFY(zeigeXAchse && zeigeYAchse && zeigeTeilstriche && zeigeBeschriftung);
    QCOMPARE(xAchsenName, std::string("x"));
    QCOMPARE(yAchsenName, std::string("y"));
    QCOMPARE(achsenFarbe, 0u);
    QCOMPARE(beschriftungsAbstand, 8);
    QCOMPARE(pfeilLaenge, 12);
    QCOMPARE(pfeilHalbeBreite, 3);
    QCOMPARE(kurvenBreite, 2);
    QCOMPARE(zeichenZustand.stiftBreite, 1);
    QCOMPARE(flaechenBreite(), 513);
    QCOMPARE(flaechenHoehe(), 513);
  }

  void abbildung_data() {
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");
    // With -8 … 8 on 0 … 512, one unit is 32 pixels; the y axis runs downward.
    QTest::newRow("linkes und unteres Ende") << -8.0 << 0 << 512;
    QTest::newRow("rechtes und oberes Ende") << 8.0 << 512 << 0;
    QTest::newRow("Ursprung") << 0.0 << 256 << 256;
    QTest::newRow("Haelfte zur geraden Zahl abwaerts") << 0.015625 << 256 << 256;  // 256,5 and 255,5
    QTest::newRow("Haelfte zur geraden Zahl aufwaerts") << 0.046875 << 258 << 254;  // 257,5 and 254,5
    QTest::newRow("knapp unter der Haelfte") << 0.0156 << 256 << 256;
    QTest::newRow("ausserhalb links") << -16.0 << -256 << 768;
    // Values beyond the 32-bit range, and infinity, clamp to ±`pixelGrenze`. NaN gives
    // +`pixelGrenze` for both x and y.
    QTest::newRow("jenseits von 32 Bit") << 1e300 << pixelGrenze << -pixelGrenze;
    QTest::newRow("jenseits von 32 Bit negativ") << -1e300 << -pixelGrenze << pixelGrenze;
    QTest::newRow("unendlich") << unendlich << pixelGrenze << -pixelGrenze;
    QTest::newRow("keine Zahl") << keineZahl << pixelGrenze << pixelGrenze;
  }

  void abbildung() {
    QFETCH(double, wert);
    QFETCH(int, px);
    QFETCH(int, py);
    QCOMPARE(xPixel(wert), px);
    QCOMPARE(yPixel(wert), py);
  }

  void pixelZuWert() {
    // `xWert` inverts `xPixel`. Row 12 gives 8 - 12/32 = 7.625.
    QCOMPARE(xWert(0), -8.0);
    QCOMPARE(xWert(512), 8.0);
    QCOMPARE(xWert(256), 0.0);
    QCOMPARE(yWert(0), 8.0);
    QCOMPARE(yWert(512), -8.0);
    QCOMPARE(yWert(12), 7.625);
    xa = 0;
    xe = 10;
    // With 10/512 per column, every column must survive the round trip through `xWert` and
    // `xPixel`.
    for (int px = 0; px <= 512; ++px) QCOMPARE(xPixel(xWert(px)), px);
  }

  void gleicheBereichsEndenTeilenDurchNull() {
    // Only the x range collapses: `xPixel` throws, `yPixel` still maps 0 to 256.
    xa = xe = 1;
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, xPixel(0.5));
    QCOMPARE(yPixel(0), 256);
    QCOMPARE(xWert(100), 1.0);  // no division by the range
    ya = ye = -3;
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, yPixel(0));
    try {
      yPixel(0);
    } catch (const tRechenFehler& fehler) {
      QVERIFY(QString::fromUtf8(fehler.what()).contains(QStringLiteral("ya und ye sind gleich")));
    }
  }

  void skalenText_data() {
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("text");
    // The rows fix where the fixed form gives way to the exponent form: -20000 stays fixed while
    // 100000 and 0.00012 switch. 1e-18 prints as 0 while 1e-17 still shows.
    QTest::newRow("0.25") << 0.25 << "0,25";
    QTest::newRow("-0.5") << -0.5 << "-0,5";
    QTest::newRow("3.14159") << 3.14159 << "3,1416";
    QTest::newRow("123.456") << 123.456 << "123,46";
    QTest::newRow("1234.4") << 1234.4 << "1234";
    QTest::newRow("-20000") << -20000.0 << "-20000";
    QTest::newRow("100000") << 100000.0 << "1E5";
    QTest::newRow("123456") << 123456.0 << "1,23E5";
    QTest::newRow("250000") << 250000.0 << "2,5E5";
    QTest::newRow("0.00012") << 0.00012 << "1,2E-4";
    QTest::newRow("0.0002") << 0.0002 << "2E-4";
    QTest::newRow("0.000025") << 0.000025 << "2,5E-5";
    QTest::newRow("1e-18") << 1e-18 << "0";
    QTest::newRow("-1e-18") << -1e-18 << "0";
    QTest::newRow("null") << 0.0 << "0";
    QTest::newRow("1e-17 wissenschaftlich") << 1e-17 << "1E-17";
    QTest::newRow("zwei Stellen unter 1e-5") << -1.23456e-7 << "-1,23E-7";
    QTest::newRow("0.001 fest") << 0.001 << "0,001";
    // 0.1 + 0.2 is slightly above 0.3 as a double; the rounding drops that remainder.
    QTest::newRow("Summenrest verschwindet") << 0.1 + 0.2 << "0,3";
    QTest::newRow("fest rundet auf 10") << 9.99996 << "10";
    QTest::newRow("ohne Stellen rundet auf 100000") << 99999.6 << "100000";
    QTest::newRow("Mantisse rundet auf 10") << 999600.0 << "1E6";
    QTest::newRow("Haelfte weg von null") << -1234.5 << "-1235";
    QTest::newRow("grosse Zahl") << 1e300 << "1E300";
    QTest::newRow("unendlich") << unendlich << "Inf";
    QTest::newRow("minus unendlich") << -unendlich << "-Inf";
    QTest::newRow("keine Zahl") << keineZahl << "Nan";
  }

  void skalenText() {
    QFETCH(double, wert);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(nodalis::skalenText(wert)), text);
  }

  void festUndExponentForm() {
    // Halves round away from zero (2.5 gives 3), trailing zeros vanish (12 at 3 decimals gives
    // "12"), and a negative that rounds to zero prints without its sign.
    QCOMPARE(festkommaText(2.5, 0), std::string("3"));
    QCOMPARE(festkommaText(-0.00001, 4), std::string("0"));
    QCOMPARE(festkommaText(0.5, 0), std::string("1"));
    QCOMPARE(festkommaText(12.0, 3), std::string("12"));
    QCOMPARE(exponentText(-123456, 2), std::string("-1,23E5"));
    // The mantissa 9.996 rounds to 10 at two decimals and is renormalised to 1E1.
    QCOMPARE(exponentText(9.996, 2), std::string("1E1"));
    QCOMPARE(exponentText(1.05e-300, 1), std::string("1,1E-300"));
    dezimalTrenner = '.';
    QCOMPARE(nodalis::skalenText(3.14159), std::string("3.1416"));
    QCOMPARE(nodalis::skalenText(123456), std::string("1.23E5"));
  }

  void allgemeinText_data() {
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("text");
    // The rows show a fixed form from 0.00001 up to fifteen-digit integers, and exponent form for
    // 1e-6 and for 1e15 and above.
    QTest::newRow("-8") << -8.0 << "-8";
    QTest::newRow("12.5") << 12.5 << "12,5";
    QTest::newRow("0.00001") << 0.00001 << "0,00001";
    QTest::newRow("0.000001") << 0.000001 << "1E-6";
    QTest::newRow("1E15") << 1e15 << "1E15";
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0,3";
    QTest::newRow("15 Stellen ganz") << 123456789012345.0 << "123456789012345";
    QTest::newRow("1E14 ausgeschrieben") << 1e14 << "100000000000000";
    QTest::newRow("Mantisse mit Stellen") << 1.5e20 << "1,5E20";
    QTest::newRow("negativ klein") << -2.5e-7 << "-2,5E-7";
    QTest::newRow("ein Drittel") << 1.0 / 3 << "0,333333333333333";
    QTest::newRow("zwei Drittel gerundet") << 2.0 / 3 << "0,666666666666667";
    // At 15 significant digits this rounds up to 1e15, which then takes the exponent form.
    QTest::newRow("Rundung ueber 1E15") << 999999999999999.9 << "1E15";
    QTest::newRow("null") << 0.0 << "0";
    QTest::newRow("minus null") << -0.0 << "0";
    QTest::newRow("unendlich") << unendlich << "Inf";
    QTest::newRow("keine Zahl") << keineZahl << "Nan";
  }

  void allgemeinText() {
    QFETCH(double, wert);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(nodalis::allgemeinText(wert)), text);
  }

  // -8 … 8, spacing 1, raster 5.
  void koordinatenSystemMitStartwerten() {
    zeichneKoSys();
    // Axes through the centre; the x axis ends at the arrowhead, which is filled.
    for (int x = 0; x <= 512; ++x) QVERIFY2(istSchwarz(p(x, 256)), qPrintable(QString::number(x)));
    for (int y = 0; y <= 512; ++y) QVERIFY2(istSchwarz(p(256, y)), qPrintable(QString::number(y)));
    // The arrowhead runs 12 pixels back from the tip with half width 3. Column 501 lies inside it
    // at rows 254 and 258; column 499 lies before its base and stays white.
    QVERIFY(istSchwarz(p(501, 254)) && istSchwarz(p(501, 258)));
    QVERIFY(istSchwarz(p(254, 11)) && istSchwarz(p(258, 11)));
    QVERIFY(istWeiss(p(499, 254)));
    // Ticks at -7 … -1 and 1 … 7 on both axes, none at -8 and 8.
    for (int k = -7; k <= 7; ++k) {
      if (k == 0) continue;
      // 32 pixels per unit, and each tick reaches 3 pixels to either side of its axis (253 and
      // 259).
      const int px = 256 + 32 * k, py = 256 - 32 * k;
      QVERIFY2(istSchwarz(p(px, 253)) && istSchwarz(p(px, 259)), qPrintable(QString::number(k)));
      QVERIFY2(istSchwarz(p(253, py)) && istSchwarz(p(259, py)), qPrintable(QString::number(k)));
    }
    // At ±8 the frame's grey shows where a tick would sit, so no tick covers it.
    QVERIFY2(istGrau(p(512, 253), 190), qPrintable(grauText(p(512, 253))));
    QVERIFY(istGrau(p(0, 253), 190));
    QVERIFY(istGrau(p(253, 0), 190));
    QVERIFY(istGrau(p(253, 512), 190));
    // Raster: 10 mm lines grey 190, 5 mm lines grey 215, nothing between.
    QVERIFY2(istGrau(p(272, 100), 215), qPrintable(grauText(p(272, 100))));
    QVERIFY(istGrau(p(288, 100), 190));
    QVERIFY(istGrau(p(100, 272), 215));
    QVERIFY(istGrau(p(100, 288), 190));
    QVERIFY(istGrau(p(16, 100), 215));
    QVERIFY(istWeiss(p(264, 100)) && istWeiss(p(100, 264)));
    // The frame in the darkest grey.
    for (int i : {0, 100, 400}) {
      // Rows and columns 1, 101 and 401 lie on no raster line, so the grey found there must come
      // from the frame.
      QVERIFY(istGrau(p(0, i + 1), 190) && istGrau(p(512, i + 1), 190));
      QVERIFY(istGrau(p(i + 1, 0), 190) && istGrau(p(i + 1, 512), 190));
    }
    // The label "1" below its x tick; the y labels end 8 pixels left of the axis.
    QVERIFY(schwarzeIn(bild, 282, 260, 294, 274) > 0);
    // The label of y = 1 (row 224) lies left of the axis. Columns 249 to 252, between the 8-pixel
    // gap and the tick, must stay free of ink.
    QVERIFY(schwarzeIn(bild, 230, 218, 247, 230) > 0);
    QCOMPARE(schwarzeIn(bild, 249, 218, 252, 230), 0);
    // The names beside the arrowheads.
    QVERIFY(schwarzeIn(bild, 488, 236, 510, 250) > 0);
    QVERIFY(schwarzeIn(bild, 266, 0, 282, 16) > 0);
  }

  // Tick labels: x labels centred under their tick, top edge 3 pixels below
  // the axis; y labels 8 pixels left of the axis, centred on their tick.
  // Axis names in bold beside the arrowheads.
  void beschriftungsPositionen_data() {
    QTest::addColumn<int>("art");  // 0 x label, 1 y label, 2 x name, 3 y name
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("text");
    QTest::newRow("x 1") << 0 << 1.0 << "1";
    QTest::newRow("x -7") << 0 << -7.0 << "-7";
    QTest::newRow("x 0,5") << 0 << 0.5 << "0,5";
    QTest::newRow("y 1") << 1 << 1.0 << "1";
    QTest::newRow("y -3") << 1 << -3.0 << "-3";
    QTest::newRow("y 6,5") << 1 << 6.5 << "6,5";
    QTest::newRow("x Name") << 2 << 0.0 << "Zeit";
    QTest::newRow("y Name") << 3 << 0.0 << "Weg";
  }

  void beschriftungsPositionen() {
    QFETCH(int, art);
    QFETCH(double, wert);
    QFETCH(QString, text);
    // Spacing 0.5 for the rows with 0.5 and 6.5, so a tick and label exist at those values.
    raster = 0;
    xSk = ySk = std::fabs(wert) == 0.5 || wert == 6.5 ? 0.5 : 1.0;
    xAchsenName = "Zeit";
    yAchsenName = "Weg";
    zeichneKoSys();
    const QFontMetrics fm(flaechenSchrift(art >= 2));
    const int w = fm.horizontalAdvance(text), h = fm.height();
    QPoint ecke;
    switch (art) {
      // The expected top-left corners. x labels are centred on their tick 3 px below the axis; y
      // labels end 8 px left of it and are centred on their row. The x name ends 2 px short of the
      // right edge, 20 px above the axis. The y name sits 10 px right of the axis, centred on row
      // 8.
      case 0: ecke = QPoint(xPixel(wert) - w / 2, 256 + 3); break;
      case 1: ecke = QPoint(256 - w - 8, yPixel(wert) - h / 2); break;
      case 2: ecke = QPoint(512 - w - 2, 256 - 20); break;
      default: ecke = QPoint(256 + 10, 0 - h / 2 + 8); break;
    }
    const QString abweichung = textVergleich(bild, text, art >= 2, ecke);
    QVERIFY2(abweichung.isEmpty(), qPrintable(abweichung));
  }

  void markerSetztFuenfPixel() {
    bild.fill(Qt::white);
    // Radius 1 draws a plus of five pixels. Colour values hold red in the low byte: 255 appears
    // red here, and 0xFF0000 appears blue below.
    zeichnePunkt(100, 200, 1, 255, 0, 1, 0, 0);
    int geaendert = 0;
    for (int y = 0; y < 513; ++y)
      for (int x = 0; x < 513; ++x) geaendert += !istWeiss(p(x, y));
    QCOMPARE(geaendert, 5);
    for (const QPoint& q : {QPoint(100, 200), QPoint(101, 200), QPoint(99, 200), QPoint(100, 201),
                            QPoint(100, 199)})
      QCOMPARE(QColor(p(q.x(), q.y())), QColor(Qt::red));
    // Radius 0 sets the single pixel.
    zeichnePunkt(300, 300, 0, 0xFF0000, 0, 1, 0, 0);
    QCOMPARE(QColor(p(300, 300)), QColor(Qt::blue));
    QVERIFY(istWeiss(p(301, 300)));
  }

  void kreisMarkerImKasten() {
    bild.fill(Qt::white);
    // A filled brush set beforehand does not survive the marker. Afterwards the state holds an
    // empty brush, pen width 1 and the marker's pen colour.
    zeichenZustand.pinselVoll = true;
    zeichnePunkt(50, 60, 4, 255, 255, 1, 0, 0);
    QCOMPARE(QColor(p(50, 60)), QColor(Qt::red));
    for (const QPoint& q : {QPoint(46, 60), QPoint(54, 60), QPoint(50, 56), QPoint(50, 64)})
      QCOMPARE(QColor(p(q.x(), q.y())), QColor(Qt::red));
    // Radius 4 reaches 46 … 54 along the axes but not 45 or 55; the diagonal point (46, 56) lies
    // outside the circle.
    for (const QPoint& q : {QPoint(45, 60), QPoint(55, 60), QPoint(50, 55), QPoint(50, 65), QPoint(46, 56)})
      QVERIFY(istWeiss(p(q.x(), q.y())));
    QVERIFY(!zeichenZustand.pinselVoll);
    QCOMPARE(zeichenZustand.stiftBreite, 1);
    QCOMPARE(zeichenZustand.stiftFarbe, QColor(Qt::red));
  }

  // Many markers at once give the picture of drawing them one by one. On
  // the bitmap that is every marker; where edges are smoothed, a marker drawn
  // twice would darken its edge, so there every position counts once.
  void punkteWieEinzeln_data() {
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<bool>("glatt");
    QTest::addColumn<int>("radius");
    QTest::addColumn<uint>("stift");
    QTest::addColumn<uint>("pinsel");
    QTest::addColumn<bool>("jederMarker");
    QTest::newRow("Bitmap, eine Farbe") << 1.0 << false << 4 << 255u << 255u << true;
    QTest::newRow("Bitmap, Stift und Pinsel verschieden") << 1.0 << false << 4 << 0xFF0000u << 255u << true;
    QTest::newRow("Bitmap, Radius 1") << 1.0 << false << 1 << 255u << 255u << true;
    QTest::newRow("geglaettet, Verhaeltnis 2") << 2.0 << true << 4 << 255u << 255u << false;
    QTest::newRow("geglaettet, Verhaeltnis 1") << 1.0 << true << 4 << 255u << 255u << false;
    QTest::newRow("geglaettet, Verhaeltnis 3") << 3.0 << true << 4 << 255u << 255u << false;
    QTest::newRow("geglaettet, Verhaeltnis 1,5") << 1.5 << true << 4 << 255u << 255u << false;
  }

  void punkteWieEinzeln() {
    QFETCH(double, verhaeltnis);
    QFETCH(bool, glatt);
    QFETCH(int, radius);
    QFETCH(uint, stift);
    QFETCH(uint, pinsel);
    QFETCH(bool, jederMarker);
    const std::vector<QPoint> lagen = markerLagen();
    const auto flaeche = [&] {
      // A device pixel ratio scales the backing store while the logical size stays 513 × 513, so
      // the same coordinates apply at every ratio.
      QImage b(QSize(513, 513) * verhaeltnis, QImage::Format_RGB32);
      b.setDevicePixelRatio(verhaeltnis);
      b.fill(Qt::white);
      return b;
    };
    QImage zusammen = flaeche(), einzeln = flaeche();
    aufAndererFlaeche(zusammen, glatt, [&] {
      tZeichenSitzung sitzung;
      zeichnePunkte(lagen, radius, stift, pinsel, 1, 0, 0);
    });
    // Saves the state the batch call left, then resets it, so the single calls start from the
    // default and must end in the same state.
    const tZeichenZustand nachZusammen = zeichenZustand;
    zeichenZustand = tZeichenZustand{};
    aufAndererFlaeche(einzeln, glatt, [&] {
      tZeichenSitzung sitzung;
      // When smoothed, repeated positions are drawn only once, at their last place in the order.
      for (const QPoint& q : jederMarker ? lagen : jedeLageEinmal(lagen))
        zeichnePunkt(q.x(), q.y(), radius, stift, pinsel, 1, 0, 0);
    });
    QVERIFY(zusammen == einzeln);
    QCOMPARE(nachZusammen.pinselVoll, zeichenZustand.pinselVoll);
    QCOMPARE(nachZusammen.stiftFarbe, zeichenZustand.stiftFarbe);
    QCOMPARE(nachZusammen.stiftBreite, zeichenZustand.stiftBreite);
    // The same on the surface itself, outside any session.
    bild.fill(Qt::white);
    zeichnePunkte(lagen, radius, stift, pinsel, 1, 0, 0);
    // Only the plain bitmap matches `einzeln` directly; `bild` has no device pixel ratio and no
    // smoothing of its own.
    if (verhaeltnis == 1.0 && !glatt) QVERIFY(bild == einzeln);
  }

  // The SVG holds one marker for each position that touches the picture,
  // the same marker as drawing every one gives.
  void punkteImSvgEinmal() {
    const std::vector<QPoint> lagen = markerLagen();
    // Collects the text of every ellipse or circle element the SVG output holds.
    const auto svgEllipsen = [](const std::function<void()>& zeichne) {
      QBuffer puffer;
      puffer.open(QIODevice::WriteOnly);
      QSvgGenerator svg;
      svg.setOutputDevice(&puffer);
      svg.setSize(QSize(513, 513));
      aufAndererFlaeche(svg, false, zeichne);
      QStringList ellipsen;
      const QRegularExpression muster(QStringLiteral("<(ellipse|circle)[^>]*>"));
      for (const auto& treffer : muster.globalMatch(QString::fromUtf8(puffer.data())))
        ellipsen << treffer.captured(0);
      return ellipsen;
    };
    const QStringList zusammen = svgEllipsen([&] { zeichnePunkte(lagen, 4, 255, 255, 1, 0, 0); });
    const QStringList jeder = svgEllipsen([&] {
      tZeichenSitzung sitzung;
      for (const QPoint& q : lagen) zeichnePunkt(q.x(), q.y(), 4, 255, 255, 1, 0, 0);
    });
    // Most of the many positions must appear, and no element may occur twice.
    QVERIFY(zusammen.size() > 10000);
    QCOMPARE(QSet<QString>(zusammen.begin(), zusammen.end()).size(), zusammen.size());
    // As sets, the batch output equals drawing each marker in turn, repeats included.
    QCOMPARE(QSet<QString>(zusammen.begin(), zusammen.end()), QSet<QString>(jeder.begin(), jeder.end()));
  }

  void abgelehnteBereicheLassenDieFlaecheUnberuehrt_data() {
    QTest::addColumn<double>("xAnf");
    QTest::addColumn<double>("xEnd");
    QTest::addColumn<double>("yAnf");
    QTest::addColumn<double>("yEnd");
    QTest::addColumn<int>("rasterWert");
    // Each row holds a range or raster that `zeichneKoSys` refuses: reversed or equal ends, NaN or
    // infinite ends, a width beyond double range, or a raster step other than those in
    // `rasterStufen`.
    QTest::newRow("xa 2 xe 1") << 2.0 << 1.0 << -8.0 << 8.0 << 5;
    QTest::newRow("gleiche x Enden") << 1.0 << 1.0 << -8.0 << 8.0 << 5;
    QTest::newRow("ya ueber ye") << -8.0 << 8.0 << 3.0 << -3.0 << 5;
    QTest::newRow("keine Zahl") << keineZahl << 8.0 << -8.0 << 8.0 << 5;
    QTest::newRow("unendliches Ende") << -unendlich << 8.0 << -8.0 << 8.0 << 5;
    QTest::newRow("Breite ueber double") << -1e308 << 1e308 << -8.0 << 8.0 << 5;
    QTest::newRow("Raster 3") << -8.0 << 8.0 << -8.0 << 8.0 << 3;
    QTest::newRow("Raster -1") << -8.0 << 8.0 << -8.0 << 8.0 << -1;
  }

  void abgelehnteBereicheLassenDieFlaecheUnberuehrt() {
    QFETCH(double, xAnf);
    QFETCH(double, xEnd);
    QFETCH(double, yAnf);
    QFETCH(double, yEnd);
    QFETCH(int, rasterWert);
    xa = xAnf, xe = xEnd, ya = yAnf, ye = yEnd, raster = rasterWert;
    const QImage vorher = bild.copy();
    zeichneKoSys();
    // Still all green: not even the white background was drawn.
    QCOMPARE(bild, vorher);
  }

  void rasterStufen_data() {
    QTest::addColumn<int>("rasterWert");
    // 0.1 maps to 256 + 3.2, which rounds to column 259; the other columns follow the same way.
    QTest::addColumn<int>("bei01");   // column of x = 0.1 (259)
    QTest::addColumn<int>("bei02");   // x = 0.2 (262)
    QTest::addColumn<int>("bei05");   // x = 0.5 (272)
    QTest::addColumn<int>("bei1");    // x = 1 (288)
    QTest::addColumn<int>("rahmen");  // column 0
    // Raster 0 drops both the lines and the frame. Raster 1 draws 0.1 steps in grey 240, 0.5 steps
    // in 215 and unit steps in 190. Raster 2 draws 0.2 steps in 240 and no 5 mm lines.
    QTest::newRow("kein Raster, kein Rahmen") << 0 << 255 << 255 << 255 << 255 << 255;
    QTest::newRow("1 mm") << 1 << 240 << 240 << 215 << 190 << 190;
    QTest::newRow("2 mm ohne 5-mm-Linien") << 2 << 255 << 240 << 255 << 190 << 190;
    QTest::newRow("5 mm") << 5 << 255 << 255 << 215 << 190 << 190;
    QTest::newRow("10 mm") << 10 << 255 << 255 << 255 << 190 << 190;
  }

  void rasterStufen() {
    QFETCH(int, rasterWert);
    QFETCH(int, bei01);
    QFETCH(int, bei02);
    QFETCH(int, bei05);
    QFETCH(int, bei1);
    QFETCH(int, rahmen);
    raster = rasterWert;
    zeichneKoSys();
    const int zeile = 100;  // 156 pixels above the axis: on no horizontal line of any step
    QVERIFY2(istGrau(p(259, zeile), bei01), qPrintable(grauText(p(259, zeile))));
    QVERIFY2(istGrau(p(262, zeile), bei02), qPrintable(grauText(p(262, zeile))));
    QVERIFY2(istGrau(p(272, zeile), bei05), qPrintable(grauText(p(272, zeile))));
    QVERIFY2(istGrau(p(288, zeile), bei1), qPrintable(grauText(p(288, zeile))));
    QVERIFY2(istGrau(p(0, zeile), rahmen), qPrintable(grauText(p(0, zeile))));
    QVERIFY(istGrau(p(zeile, 512), rahmen));
    QVERIFY(istSchwarz(p(100, 256)) && istSchwarz(p(256, 100)));
  }

  // The pen width is what the previous drawing left: a curve's width 2
  // makes the next axes two pixels thick.
  void stiftBreiteBleibtStehen() {
    // The axes take the pen width left in the drawing state: width 2 covers rows 255 and 256,
    // width 1 only row 256.
    zeichenZustand.stiftBreite = 2;
    zeichneKoSys();
    QVERIFY(istSchwarz(p(100, 255)) && istSchwarz(p(100, 256)));
    zeichenZustand.stiftBreite = 1;
    zeichneKoSys();
    QVERIFY(istSchwarz(p(100, 256)) && !istSchwarz(p(100, 255)));
  }

  void achseAusserhalbDesBereichs() {
    // With y from 1 to 5, y = 0 lies outside the range, so no x axis is drawn. One y unit is 128
    // pixels, so the tick at 2 falls on row 512 - 128 = 384.
    ya = 1;
    ye = 5;
    ySk = 1;
    raster = 0;
    zeichneKoSys();
    QCOMPARE(schwarzeIn(bild, 300, 0, 512, 512), 0);  // no x axis, ticks or labels
    QVERIFY(istSchwarz(p(256, 300)));
    QVERIFY(istSchwarz(p(253, 384)) && istSchwarz(p(259, 384)));  // y tick at 2
  }

  // Spacings and ranges that would make the loops endless or very long:
  // the drawing ends, the axes are there, and what the spacing cannot
  // resolve is left out.
  void grenzFaelleEnden_data() {
    QTest::addColumn<double>("skala");
    QTest::addColumn<double>("xAnf");
    QTest::addColumn<double>("xEnd");
    QTest::addColumn<bool>("tickBeiEins");
    QTest::addColumn<int>("beiEins");  // grey of the raster column of x = 1 at row 100
    // A spacing of zero, negative, NaN, infinite or 1e-300 yields no tick or raster line at 1. At
    // 0.001 the raster greys every column but the ticks are left out; at 0.05 both appear.
    QTest::newRow("Abstand 0") << 0.0 << -8.0 << 8.0 << false << 255;
    QTest::newRow("Abstand negativ") << -1.0 << -8.0 << 8.0 << false << 255;
    QTest::newRow("Abstand keine Zahl") << keineZahl << -8.0 << 8.0 << false << 255;
    QTest::newRow("Abstand unendlich") << unendlich << -8.0 << 8.0 << false << 255;
    QTest::newRow("Abstand 1E-300") << 1e-300 << -8.0 << 8.0 << false << 255;
    QTest::newRow("Abstand 0,001: Raster deckt alles") << 0.001 << -8.0 << 8.0 << false << 190;
    QTest::newRow("Abstand 0,05: Raster 5-mm-Linien dicht") << 0.05 << -8.0 << 8.0 << true << 190;
    QTest::newRow("Bereich 1E300") << 1.0 << -1e300 << 1e300 << false << 255;
  }

  void grenzFaelleEnden() {
    QFETCH(double, skala);
    QFETCH(double, xAnf);
    QFETCH(double, xEnd);
    QFETCH(bool, tickBeiEins);
    QFETCH(int, beiEins);
    xSk = ySk = skala;
    xa = ya = xAnf;
    xe = ye = xEnd;
    zeichneKoSys();
    const int px = xPixel(1);
    QVERIFY(istSchwarz(p(100, 256)) && istSchwarz(p(256, 100)));
    // In the 1e300 range, x = 1 maps onto the axis column 256, so the check turns to a box that
    // must stay without labels.
    if (px != 256) {
      QCOMPARE(istSchwarz(p(px, 253)), tickBeiEins);
      QVERIFY2(istGrau(p(px, 100), beiEins), qPrintable(grauText(p(px, 100))));
    } else {
      QCOMPARE(schwarzeIn(bild, 290, 20, 512, 230), 0);  // nothing between the axis names
    }
    // The frame is drawn in every case.
    QVERIFY(istGrau(p(0, 100), 190) && istGrau(p(512, 100), 190));
  }

  void riesigerBereichMitPassendemAbstand() {
    xa = ya = -1e300;
    xe = ye = 1e300;
    xSk = ySk = 1e299;
    zeichneKoSys();
    // 256 + 1e299 / 2e300 · 512 = 256 + 25.6 = 281.6, rounded to 282.
    QCOMPARE(xPixel(1e299), 282);  // 281,6
    QVERIFY(istSchwarz(p(282, 253)) && istSchwarz(p(282, 259)));
    QVERIFY(istSchwarz(p(253, 230)));
    QVERIFY(schwarzeIn(bild, 270, 260, 296, 274) > 0);  // label "1E299"
    QVERIFY(istGrau(p(282, 100), 190));
  }

  // A range a million spacings away from the origin: the walks get there
  // and put lines and ticks on the same columns as a walk from 0 would.
  void fernerBereich() {
    // 1e6 is a whole number of spacings, so a 5 mm line falls at column 16 (half a unit) and a 10
    // mm line at 32, as for a range starting at 0.
    xa = 1e6;
    xe = 1e6 + 16;
    zeichneKoSys();
    QVERIFY(istGrau(p(16, 100), 215));
    QVERIFY(istGrau(p(32, 100), 190));
    QVERIFY(istWeiss(p(24, 100)));
    QVERIFY(istSchwarz(p(32, 253)) && istSchwarz(p(32, 259)));
    QVERIFY(istSchwarz(p(480, 253)));
    QVERIFY(!istSchwarz(p(24, 253)));
    // Row 512 is -1e6 - 16. Row 496 is half a unit higher and gets a 5 mm line; row 480 is a full
    // unit higher and gets a 10 mm line.
    ya = -1e6 - 16;
    ye = -1e6;
    zeichneKoSys();
    QVERIFY(istGrau(p(100, 496), 215));
    QVERIFY(istGrau(p(100, 480), 190));
  }

  void bildInsClipboardKopiert() {
    zeichneKoSys();
    bildInsClipboard(bild, 0, 0, 513, 513);
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), bild);
    // A 30 × 40 part from (250, 240); its pixel (6, 16) is the picture's (256, 256), the origin on
    // both axes.
    bildInsClipboard(bild, 250, 240, 30, 40);
    const QImage teil = QGuiApplication::clipboard()->image();
    QCOMPARE(teil.size(), QSize(30, 40));
    QCOMPARE(teil.pixel(6, 16), bild.pixel(256, 256));
  }
};

NODALIS_TEST_MAIN(TestKoSys)
#include "tst_kosys.moc"
