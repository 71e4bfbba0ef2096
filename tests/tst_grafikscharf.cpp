// The graph window on a screen with two device pixels per pixel
// (QT_SCALE_FACTOR=2): the picture shown is drawn at that ratio, while the
// bitmap, the mapping and the clipboard stay at 513 × 513 logical pixels.

#include "uInterpolGrafGUI.h"
#include "uInterpolTools.h"
#include "uKoSysTools.h"
#include "uRechenZustand.h"
#include "uTestHilfe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

#include <random>

using namespace nodalis;

namespace {

QImage& bild() { return FormKoSys->Image1()->bild(); }

// What the control shows, in device pixels.
QImage gezeigt() {
  QImage b = FormKoSys->Image1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  b.setDevicePixelRatio(1);
  return b;
}

// The bitmap doubled pixel by pixel: what a blocky picture looks like.
QImage verdoppelt() {
  return bild().scaled(bild().size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Pixels of the shown picture that are neither black nor white nor grey:
// only smoothed edges of the coloured curve and markers give such.
int zwischenToene(const QImage& b, const QRect& bereich) {
  int n = 0;
  for (int y = bereich.top(); y <= bereich.bottom(); ++y)
    for (int x = bereich.left(); x <= bereich.right(); ++x) {
      const QColor c = b.pixelColor(x, y);
      const bool rein = c == QColor(255, 0, 0) || c == QColor(0, 0, 255);
      n += !rein && (c.red() != c.green() || c.green() != c.blue());
    }
  return n;
}

}  // namespace

class TestGrafikScharf : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    FormKoSys = new TFormKoSys();
    FormKoSys->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormKoSys));
    QCOMPARE(FormKoSys->Image1()->devicePixelRatioF(), 2.0);
  }

  void cleanupTestCase() {
    delete FormKoSys;
    FormKoSys = nullptr;
  }

  void init() {
    rechenZustandZuruecksetzen();
    grafZustandZuruecksetzen();
    farbTabelleFuellen();
    dezimalTrenner = ',';
    punkteSetzen({-4, 0, 4}, {-2, 3, 2});
    koeffNewton = newtonKoeff(datX, datY);
    newtonBerechnet();
    interpolModell = 0;
  }

  // The state and the bitmap stay in logical pixels.
  void bitmapUndAbbildungLogisch() {
    zeichneGrafik();
    QCOMPARE(bild().size(), QSize(513, 513));
    QCOMPARE(flaechenBreite(), 513);
    QCOMPARE(xPixel(8), 512);
    QCOMPARE(yPixel(0), 256);
    QCOMPARE(bild().pixelColor(xPixel(4), yPixel(2)), QColor(Qt::red));
    test::tMeldungsWaechter waechter;
    FormKoSys->findChild<QToolButton*>("SpeedButtonInsClipboard")->click();
    QCOMPARE(waechter.abholen(), QStringList{"Grafik im Clipboard !"});
    const QImage kopie = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(kopie.size(), QSize(513, 513));
    QCOMPARE(kopie, bild());
  }

  // The shown picture has twice the pixels in each direction and is no
  // pixel-doubled bitmap: the same drawing at ratio 2, with smooth curves.
  void gezeigtesBildIstScharf() {
    zeichneGrafik();
    const QImage b = gezeigt();
    QCOMPARE(b.size(), QSize(1026, 1026));
    QVERIFY(b != verdoppelt());
    QVERIFY(zwischenToene(b, b.rect()) > 100);
    QCOMPARE(zwischenToene(verdoppelt(), verdoppelt().rect()), 0);
    // Same places: the marker of (4, 2) and the axes.
    QCOMPARE(b.pixelColor(2 * xPixel(4) + 1, 2 * yPixel(2) + 1), QColor(Qt::red));
    for (int d : {0, 1}) {
      QCOMPARE(b.pixelColor(2 * 100, 2 * 256 + d), QColor(Qt::black));
      QCOMPARE(b.pixelColor(2 * 256 + d, 2 * 100), QColor(Qt::black));
    }
    QCOMPARE(b.pixelColor(2 * 100, 2 * 256 - 1), QColor(Qt::white));
    QCOMPARE(b.pixelColor(2 * 100, 2 * 256 + 2), QColor(Qt::white));
  }

  // A window made larger draws at the screen's ratio times the growth: a
  // picture 700 pixels a side has 1400 device pixels a side.
  void groesseresFensterScharf() {
    zeichneGrafik();
    FormKoSys->resize(705, 760);
    QCoreApplication::processEvents();
    QCOMPARE(FormKoSys->Image1()->size(), QSize(700, 700));
    QImage erwartet(1400, 1400, QImage::Format_RGB32);
    erwartet.setDevicePixelRatio(2.0 * 700 / 513);
    erwartet.fill(Qt::white);
    const tZeichenZustand vorher = zeichenZustand;
    aufAndererFlaeche(erwartet, true, grafikZeichnen);
    zeichenZustand = vorher;
    erwartet.setDevicePixelRatio(1);
    QCOMPARE(gezeigt(), erwartet);
    QCOMPARE(bild().size(), QSize(513, 513));
    FormKoSys->resize(518, 573);
    QCoreApplication::processEvents();
    QCOMPARE(gezeigt().size(), QSize(1026, 1026));
  }

  // A redraw that ends in an error leaves the bitmap white; the screen
  // shows that bitmap, not the older sharp picture.
  void fehlgeschlagenesNeuzeichnen() {
    zeichneGrafik();
    xa = xe = 1;
    QVERIFY_THROWS_EXCEPTION(std::exception, zeichneGrafik());
    const QImage b = gezeigt();
    QCOMPARE(b, verdoppelt());
    QCOMPARE(bild().pixelColor(256, 256), QColor(Qt::white));
  }

  // Many points: the bitmap is shown first; the sharp picture follows in a
  // later turn of the event loop and its many markers in pieces, meanwhile
  // the bitmap is shown scaled. Once whole it is the picture drawn in one
  // go, also when a redraw came in between; a changed state that was not
  // drawn yet gets no sharp picture.
  void vielePunkteStueckweise() {
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> xVerteilung(-7.9, 7.9), yVerteilung(-7.9, 7.9);
    tDaten x(60000), y(60000);
    for (std::size_t i = 0; i < x.size(); ++i) {
      x[i] = xVerteilung(zufall);
      y[i] = yVerteilung(zufall);
    }
    punkteSetzen(x, y);
    TBildAnzeige* anzeige = FormKoSys->Image1();
    zeichneGrafik();
    QImage erwartet(1026, 1026, QImage::Format_RGB32);
    erwartet.setDevicePixelRatio(2);
    erwartet.fill(Qt::white);
    const tZeichenZustand vorher = zeichenZustand;
    aufAndererFlaeche(erwartet, true, grafikZeichnen);
    zeichenZustand = vorher;
    erwartet.setDevicePixelRatio(1);
    QVERIFY(anzeige->scharfHatRest());
    const QImage waehrend = gezeigt();
    QVERIFY(waehrend != erwartet);
    zeichneGrafik();
    int schritte = 0;
    while (anzeige->scharfHatRest() && schritte < 100000) {
      QCoreApplication::processEvents();
      ++schritte;
    }
    QVERIFY2(schritte >= 3, qPrintable(QString::number(schritte)));  // the picture, then its markers in pieces
    QCOMPARE(gezeigt(), erwartet);

    zeichneGrafik();
    punkteSetzen({-4, 0, 4}, {-2, 3, 2});
    while (anzeige->scharfHatRest()) QCoreApplication::processEvents();
    QVERIFY(anzeige->scharfesBild().isNull());
    QCOMPARE(gezeigt(), waehrend);
  }

  // The second pass starts with the pen of the first and leaves the pen
  // the first left: a following redraw draws the same.
  void zustandWieOhneZweitenDurchgang() {
    zeichenZustand.stiftBreite = 3;
    zeichneGrafik();
    QCOMPARE(zeichenZustand.stiftBreite, 1);
    QCOMPARE(zeichenZustand.pinselVoll, false);
    const QImage erstes = bild().copy();
    zeichenZustand.stiftBreite = 3;
    scharfeAnzeigeSetzen(nullptr);
    zeichneGrafik();
    scharfeAnzeigeSetzen(FormKoSys->Image1());
    QCOMPARE(bild(), erstes);
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  nodalis::TAnwendung anwendung(argc, argv);
  TestGrafikScharf tests;
  return QTest::qExec(&tests, argc, argv);
}

#include "tst_grafikscharf.moc"
