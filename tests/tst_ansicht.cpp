// Zoom and pan arithmetic of the graph view, and the range checks.

#include "uAnsicht.h"
#include "uTestHilfe.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>

using namespace nodalis;

namespace {

const double unendlich = std::numeric_limits<double>::infinity();
const double keineZahl = std::numeric_limits<double>::quiet_NaN();

// Bitwise, so that a not-a-number end counts as unchanged.
bool gleich(const tAnsicht& a, const tAnsicht& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Share of the range from a to e at which w lies.
double anteil(double w, double a, double e) { return (w - a) / (e - a); }

}  // namespace

// Each private slot is one Qt test; a slot named with the suffix _data fills the table of rows,
// and the slot without it then runs once for each row.
class TestAnsicht : public QObject {
  Q_OBJECT

 private slots:
  // The rows mark the width limit: a width of 3,5E305 is accepted and 3,6E305 is refused. Reversed
  // and equal ends pass this check. Rows with an infinite or not-a-number end get the message
  // about finite values.
  void bereichsFehler_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("e");
    QTest::addColumn<QString>("teil");  // part of the message, empty when accepted
    QTest::newRow("normal") << -8.0 << 8.0 << "";
    QTest::newRow("umgekehrt") << 8.0 << -8.0 << "";
    QTest::newRow("gleich") << 1.0 << 1.0 << "";
    QTest::newRow("3,5E305 weit") << -1.75e305 << 1.75e305 << "";
    QTest::newRow("3,6E305 weit") << -1.8e305 << 1.8e305 << "zu weit";
    QTest::newRow("1E308 weit") << -1e308 << 1e308 << "zu weit";
    QTest::newRow("groesste umgekehrt") << DBL_MAX << -DBL_MAX << "zu weit";
    QTest::newRow("Inf") << -unendlich << unendlich << "endliche";
    QTest::newRow("Inf hinten") << 0.0 << unendlich << "endliche";
    QTest::newRow("Nan vorn") << keineZahl << 1.0 << "endliche";
    QTest::newRow("Nan hinten") << 1.0 << keineZahl << "endliche";
  }

  void bereichsFehler() {
    QFETCH(double, a);
    QFETCH(double, e);
    QFETCH(QString, teil);
    // "y" names the axis, so every refusal must begin with "Der y-Bereich".
    const QString text = QString::fromStdString(nodalis::bereichsFehler(a, e, "y"));
    // An empty part means the range is accepted, so the function must then return an empty string.
    if (teil.isEmpty()) {
      QCOMPARE(text, QString());
    } else {
      QVERIFY2(text.startsWith(QStringLiteral("Der y-Bereich")) && text.contains(teil), qPrintable(text));
    }
  }

  // In rows named "… wird …", the width divided by 16 is rounded up to the next value on the 1-2-5
  // scale; for example, 400 / 16 = 25 becomes 50. Rows named "Leiter" expect the value given in
  // the row name. A negative width counts by its magnitude, and a zero width gives spacing 0.
  void abstandFuerBreite_data() {
    QTest::addColumn<double>("breite");
    QTest::addColumn<double>("abstand");
    QTest::newRow("16: Leiter 1,5") << 16.0 << 1.5;
    QTest::newRow("12,8: Leiter 1") << 12.8 << 1.0;
    QTest::newRow("-16: Betrag") << -16.0 << 1.5;
    QTest::newRow("1,6: Leiter 0,5") << 1.6 << 0.5;
    QTest::newRow("319: Leiter 20") << 319.0 << 20.0;
    QTest::newRow("320: 1-2-5 gibt 20") << 320.0 << 20.0;
    QTest::newRow("400: 25 wird 50") << 400.0 << 50.0;
    QTest::newRow("1000: 62,5 wird 100") << 1000.0 << 100.0;
    QTest::newRow("1: 0,0625 wird 0,1") << 1.0 << 0.1;
    QTest::newRow("0,5: 0,03125 wird 0,05") << 0.5 << 0.05;
    QTest::newRow("1E-9: 6,25E-11 wird 1E-10") << 1e-9 << 1e-10;
    QTest::newRow("1,6E300") << 1.6e300 << 1e299;
    QTest::newRow("0") << 0.0 << 0.0;
  }

  void abstandFuerBreite() {
    QFETCH(double, breite);
    QFETCH(double, abstand);
    QCOMPARE_NAHE(nodalis::abstandFuerBreite(breite), abstand, 1e-14);
  }

  // The world point keeps its share of both ranges; the widths scale by the
  // factor; the spacings follow the new widths.
  void zoomHaeltDenPunkt() {
    // A fixed seed makes all 2000 cases the same on every run.
    std::mt19937_64 zufall(20261217);
    std::uniform_real_distribution<double> lage(-1e3, 1e3), breite(1e-3, 1e3), stelle(0, 1);
    for (int k = 0; k < 2000; ++k) {
      tAnsicht alt;
      alt.xa = lage(zufall);
      alt.xe = alt.xa + breite(zufall);
      alt.ya = lage(zufall);
      alt.ye = alt.ya + breite(zufall);
      // The world point lies inside the old range at a random share between 0 and 1.
      const double wx = alt.xa + stelle(zufall) * (alt.xe - alt.xa);
      const double wy = alt.ya + stelle(zufall) * (alt.ye - alt.ya);
      // Odd rounds zoom in by 1 / zoomFaktor and even rounds zoom out, so both directions are
      // checked.
      const double faktor = k % 2 ? 1 / zoomFaktor : zoomFaktor;
      const tAnsicht neu = ansichtZoomen(alt, faktor, wx, wy, tZoomAchsen::beide);
      QCOMPARE_NAHE(anteil(wx, neu.xa, neu.xe), anteil(wx, alt.xa, alt.xe), 1e-9);
      QCOMPARE_NAHE(anteil(wy, neu.ya, neu.ye), anteil(wy, alt.ya, alt.ye), 1e-9);
      QCOMPARE_NAHE((neu.xe - neu.xa) / (alt.xe - alt.xa), faktor, 1e-9);
      QCOMPARE_NAHE((neu.ye - neu.ya) / (alt.ye - alt.ya), faktor, 1e-9);
      // This is an exact comparison: the spacing must be the very value that abstandFuerBreite
      // gives for the new width.
      QCOMPARE(neu.xSk, nodalis::abstandFuerBreite(neu.xe - neu.xa));
      QCOMPARE(neu.ySk, nodalis::abstandFuerBreite(neu.ye - neu.ya));
    }
  }

  void zoomEinerAchse_data() {
    QTest::addColumn<int>("achsen");
    QTest::newRow("nur x") << int(tZoomAchsen::nurX);
    QTest::newRow("nur y") << int(tZoomAchsen::nurY);
  }

  void zoomEinerAchse() {
    QFETCH(int, achsen);
    // The fields are, in order, xa, xe, ya, ye, xSk and ySk.
    const tAnsicht alt{-8, 8, -4, 12, 0.25, 7};
    // The expected values imply a factor of 0.8, since 12,8 / 16 = 0,8. The point -4 sits at share
    // 0,25 of [-8, 8], so the new xa is -4 - 0,25 · 12,8 = -7,2 and the new xe is 5,6. The axis
    // that is not zoomed keeps its ends and its spacing.
    const tAnsicht neu = ansichtZoomen(alt, 1 / zoomFaktor, -4, 0, static_cast<tZoomAchsen>(achsen));
    const bool x = achsen == int(tZoomAchsen::nurX);
    QCOMPARE(neu.xa, x ? -7.2 : -8.0);
    QCOMPARE(neu.xe, x ? 5.6 : 8.0);
    QCOMPARE(neu.xSk, x ? 1.0 : 0.25);  // 12,8 / 16 = 0,8 on the ladder
    QCOMPARE(neu.ya, x ? -4.0 : -3.2);
    QCOMPARE(neu.ye, x ? 12.0 : 9.6);
    QCOMPARE(neu.ySk, x ? 7.0 : 1.0);
  }

  // Zooming out stops before a width would overflow, zooming in before
  // neighbouring columns would share a value; both from any start.
  void zoomGrenzen_data() {
    // The start ranges cover a far offset where doubles are coarse, tiny and huge magnitudes, and
    // reversed ends.
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("e");
    QTest::newRow("-8 … 8") << -8.0 << 8.0;
    QTest::newRow("weit weg") << 1e12 << 1e12 + 16;
    QTest::newRow("winzig") << 1e-300 << 3e-300;
    QTest::newRow("riesig") << -1e305 << 1e305;
    QTest::newRow("umgekehrt") << 8.0 << -8.0;
  }

  void zoomGrenzen() {
    QFETCH(double, a);
    QFETCH(double, e);
    for (double faktor : {zoomFaktor, 1 / zoomFaktor}) {
      // Both axes start with the same range and a spacing of 1.
      tAnsicht v{a, e, a, e, 1, 1};
      int schritte = 0;
      // The loop zooms about the centre until a step leaves the view bitwise unchanged, which
      // means the limit has been reached.
      for (;; ++schritte) {
        const tAnsicht neu = ansichtZoomen(v, faktor, (v.xa + v.xe) / 2, (v.ya + v.ye) / 2, tZoomAchsen::beide);
        if (gleich(neu, v)) break;
        v = neu;
        // This bounds the loop in case the limit is never reached.
        QVERIFY(schritte < 10000);
      }
      // The view at the limit must still pass the range check, and its columns must still be told
      // apart.
      QVERIFY(nodalis::bereichsFehler(v.xa, v.xe, "x").empty());
      QVERIFY(bereichAufloesbar(v.xa, v.xe));
      std::set<double> spalten;
      // Here 513 pixel columns span the range in 512 steps, and all of their world values must
      // differ.
      for (int px = 0; px < 513; ++px) spalten.insert(((v.xe - v.xa) * px) / 512 + v.xa);
      QCOMPARE(spalten.size(), std::size_t(513));
      // Zooming must never swap the order of the two ends.
      QCOMPARE(v.xa < v.xe, a < e);
    }
  }

  // A range too narrow for its columns (typed so) can be zoomed out, not in.
  void unaufloesbarerStart() {
    // Near 1e15, adjacent doubles lie 0,125 apart, but 16 / 512 = 0,03125 per column, so
    // neighbouring columns would round to the same value.
    const tAnsicht eng{1e15, 1e15 + 16, -8, 8, 1, 1};
    QVERIFY(!bereichAufloesbar(eng.xa, eng.xe));
    // Zooming in is refused, and the view comes back bitwise unchanged.
    QVERIFY(gleich(ansichtZoomen(eng, 1 / zoomFaktor, 1e15 + 8, 0, tZoomAchsen::beide), eng));
    // Zooming out by the factor 1,25 is still allowed. The width becomes 20 around the midpoint
    // 1e15 + 8, so xe = 1e15 + 8 + 10.
    QCOMPARE(ansichtZoomen(eng, zoomFaktor, 1e15 + 8, 0, tZoomAchsen::beide).xe, 1e15 + 18);
  }

  void verschieben() {
    const tAnsicht alt{-8, 8, -4, 12, 0.25, 7};
    // The shift adds 1,5 to both x ends and -2 to both y ends, and the spacings stay as they were.
    const tAnsicht neu = ansichtVerschieben(alt, 1.5, -2);
    QVERIFY(gleich(neu, tAnsicht{-6.5, 9.5, -6, 10, 0.25, 7}));
    const tAnsicht rand{1e308, 1.5e308, 0, 1, 1, 1};
    QVERIFY(gleich(ansichtVerschieben(rand, 1e308, 0), rand));  // xe would overflow
    // A shift by not-a-number is refused, and the view stays as it was.
    QVERIFY(gleich(ansichtVerschieben(alt, keineZahl, 0), alt));
  }

  // A view with an empty or refused range on either axis takes no gesture:
  // the redraw after it would fail.
  void unbrauchbareAnsichtBleibt_data() {
    // These are an empty y range, a not-a-number end and an infinite end.
    QTest::addColumn<double>("ya");
    QTest::addColumn<double>("ye");
    QTest::newRow("y leer") << 3.0 << 3.0;
    QTest::newRow("y Nan") << keineZahl << 3.0;
    QTest::newRow("y Inf") << 0.0 << unendlich;
  }

  void unbrauchbareAnsichtBleibt() {
    QFETCH(double, ya);
    QFETCH(double, ye);
    const tAnsicht alt{-8, 8, ya, ye, 1, 1};
    QVERIFY(gleich(ansichtVerschieben(alt, 1, 0), alt));
    // Even a zoom on x alone is refused when the y range is unusable.
    QVERIFY(gleich(ansichtZoomen(alt, zoomFaktor, 0, 3, tZoomAchsen::nurX), alt));
    QVERIFY(gleich(ansichtZoomen(alt, zoomFaktor, 0, 3, tZoomAchsen::beide), alt));
    // The same x range with a usable y range accepts both gestures. A shift of 1 gives xa = -7,
    // and zooming out by 1,25 about 0 gives -8 · 1,25 = -10.
    const tAnsicht gut{-8, 8, -1, 1, 1, 1};
    QCOMPARE(ansichtVerschieben(gut, 1, 0).xa, -7.0);
    QCOMPARE(ansichtZoomen(gut, zoomFaktor, 0, 0, tZoomAchsen::nurX).xa, -10.0);
  }

  // The expected values fit offset · (e - a) / (n - 1). For example, 32 · 16 / 512 = 1, and -512 ·
  // (-16) / 512 = 16.
  void pixelZuWelt() {
    QCOMPARE(nodalis::pixelZuWelt(32, -8, 8, 513), 1.0);
    QCOMPARE(nodalis::pixelZuWelt(-512, 8, -8, 513), 16.0);
  }
};

// This runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestAnsicht)
#include "tst_ansicht.moc"
