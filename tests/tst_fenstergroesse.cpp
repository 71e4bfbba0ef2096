// Windows that grow: the memo and the grid follow their windows' right and
// bottom edges while every other control keeps its place; the graph window
// shows its picture square at the size it has room for, drawn there as the
// sharp pass draws it, while the 513 × 513 bitmap, the mapping and the
// clipboard stay as they are.

#include "uAnwendung.h"
#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uInterpolTools.h"
#include "uKoSysTools.h"
#include "uRechenZustand.h"
#include "uTestHilfe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <map>

using namespace nodalis;

namespace {

QImage& bild() { return FormKoSys->Image1()->bild(); }

// What the picture control shows, in device pixels.
QImage gezeigt() {
  QImage b = FormKoSys->Image1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  b.setDevicePixelRatio(1);
  return b;
}

// The redraw of the present state at seite × seite pixels, as the sharp
// pass draws it.
QImage gezeichnetBei(int seite) {
  QImage b(seite, seite, QImage::Format_RGB32);
  b.setDevicePixelRatio(static_cast<qreal>(seite) / 513);
  b.fill(Qt::white);
  const tZeichenZustand vorher = zeichenZustand;
  aufAndererFlaeche(b, true, grafikZeichnen);
  zeichenZustand = vorher;
  b.setDevicePixelRatio(1);
  return b;
}

// Geometry of every direct child widget but one.
std::map<QString, QRect> lagenOhne(QWidget* fenster, const QWidget* ausser) {
  std::map<QString, QRect> lagen;
  for (QWidget* w : fenster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w != ausser && !w->objectName().isEmpty()) lagen[w->objectName()] = w->geometry();
  return lagen;
}

// Centre of the red pixels within radius r of (x, y).
QPointF rotMitte(const QImage& b, int x, int y, int r) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int j = y - r; j <= y + r; ++j)
    for (int i = x - r; i <= x + r; ++i)
      if (b.valid(i, j) && b.pixelColor(i, j) == QColor(Qt::red)) sx += i, sy += j, ++n;
  return n ? QPointF(sx / n, sy / n) : QPointF(-1000, -1000);
}

void grafikGroesse(int seite) {
  FormKoSys->resize(seite + 5, seite + 60);
  QCoreApplication::processEvents();
}

}  // namespace

class TestFensterGroesse : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    fensterErzeugen();
    Form1->show();
    FormDatenTabelle->show();
    FormKoSys->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormKoSys));
  }

  void cleanupTestCase() {
    delete FormKoSys;
    delete FormDatenTabelle;
    delete Form1;
    FormKoSys = nullptr;
    FormDatenTabelle = nullptr;
    Form1 = nullptr;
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
    grafikGroesse(513);
  }

  void kleinsteGroesseIstDieStartGroesse_data() {
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QSize>("start");
    QTest::newRow("Hauptfenster") << "Form1" << QSize(872, 662);
    QTest::newRow("Tabelle") << "FormDatenTabelle" << QSize(310, 350);
    QTest::newRow("Grafik") << "FormKoSys" << QSize(518, 573);
  }

  void kleinsteGroesseIstDieStartGroesse() {
    QFETCH(QString, fenster);
    QFETCH(QSize, start);
    QWidget* w = fenster == "Form1" ? static_cast<QWidget*>(Form1)
                 : fenster == "FormDatenTabelle" ? static_cast<QWidget*>(FormDatenTabelle)
                                                 : static_cast<QWidget*>(FormKoSys);
    QCOMPARE(w->minimumSize(), start);
    QVERIFY(w->maximumSize().width() > 4000 && w->maximumSize().height() > 4000);
    w->resize(200, 150);
    QCOMPARE(w->size(), start);
  }

  // The memo follows the right and bottom edges; the controls above stay.
  void memoWaechst() {
    auto* memo = Form1->findChild<QPlainTextEdit*>(QStringLiteral("MemoErgebnisse"));
    QVERIFY(memo);
    Form1->resize(872, 662);
    QCOMPARE(memo->geometry(), QRect(5, 96, 862, 565));
    const auto lagen = lagenOhne(Form1, memo);
    QVERIFY(lagen.size() >= 5);
    Form1->resize(1500, 1000);
    QCOMPARE(memo->geometry(), QRect(5, 96, 1490, 903));
    QCOMPARE(lagenOhne(Form1, memo), lagen);
    Form1->resize(872, 662);
    QCOMPARE(memo->geometry(), QRect(5, 96, 862, 565));
  }

  void gitterWaechst() {
    TStringGitter* gitter = FormDatenTabelle->strGrdTabelle();
    FormDatenTabelle->resize(310, 350);
    QCOMPARE(gitter->geometry(), QRect(5, 45, 300, 300));
    const auto lagen = lagenOhne(FormDatenTabelle, gitter);
    QCOMPARE(lagen.size(), std::size_t(5));
    FormDatenTabelle->resize(700, 900);
    QCOMPARE(gitter->geometry(), QRect(5, 45, 690, 850));
    QCOMPARE(lagenOhne(FormDatenTabelle, gitter), lagen);
    FormDatenTabelle->resize(310, 350);
    QCOMPARE(gitter->geometry(), QRect(5, 45, 300, 300));
  }

  // At the start size the control shows the bitmap pixel for pixel, as
  // before the window could grow.
  void startGroesseZeigtDieBitmap() {
    zeichneGrafik();
    QCOMPARE(FormKoSys->size(), QSize(518, 573));
    QCOMPARE(FormKoSys->Image1()->geometry(), QRect(3, 56, 513, 513));
    QVERIFY(FormKoSys->Image1()->scharfesBild().isNull());
    QCOMPARE(gezeigt(), bild());
  }

  // Twice the size: the same drawing at ratio 2, so the same world ranges;
  // bitmap, mapping, clipboard and tooltip stay those of 513 × 513.
  void doppelteGroesse() {
    zeichneGrafik();
    const QImage bitmap = bild().copy();
    grafikGroesse(1026);
    QCOMPARE(FormKoSys->Image1()->geometry(), QRect(3, 56, 1026, 1026));
    QCOMPARE(bild(), bitmap);
    QCOMPARE(flaechenBreite(), 513);
    const QImage b = gezeigt();
    QCOMPARE(b.size(), QSize(1026, 1026));
    QCOMPARE(b, gezeichnetBei(1026));
    // The markers where the bitmap has them, doubled.
    for (std::size_t k = 0; k < datX.size(); ++k) {
      const int px = xPixel(datX[k]), py = yPixel(datY[k]);
      const QPointF klein = rotMitte(bitmap, px, py, 5), gross = rotMitte(b, 2 * px + 1, 2 * py + 1, 10);
      QVERIFY2(std::abs(gross.x() - (2 * klein.x() + 1)) <= 1 && std::abs(gross.y() - (2 * klein.y() + 1)) <= 1,
               qPrintable(QStringLiteral("Punkt %1").arg(k)));
    }
    // The x axis on row 256 of the bitmap: rows 512 and 513 shown.
    for (int d : {0, 1}) QCOMPARE(b.pixelColor(200, 512 + d), QColor(Qt::black));
    QCOMPARE(b.pixelColor(200, 511), QColor(Qt::white));
    QCOMPARE(b.pixelColor(200, 514), QColor(Qt::white));

    test::tMeldungsWaechter waechter;
    FormKoSys->findChild<QToolButton*>(QStringLiteral("SpeedButtonInsClipboard"))->click();
    QCOMPARE(waechter.abholen(), QStringList{"Grafik im Clipboard !"});
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), bitmap);

    // The tooltip at a shown pixel names the bitmap pixel under it.
    const QPoint stelle(2 * 300 + 1, 2 * 100);
    QHelpEvent tip(QEvent::ToolTip, stelle, FormKoSys->Image1()->mapToGlobal(stelle));
    QCoreApplication::sendEvent(FormKoSys->Image1(), &tip);
    QCOMPARE(QToolTip::text(), FormKoSys->Image1Hint(QPoint(300, 100)));
    QToolTip::hideText();
  }

  // The wheel zooms about the world point under the cursor at any size.
  void radUmDenPunktUnterDemZeiger() {
    zeichneGrafik();
    grafikGroesse(1026);
    const double x = xa + (xe - xa) * 128 / 512, y = ye - (ye - ya) * 384 / 512;
    const QPointF stelle(2 * 128, 2 * 384);
    QWheelEvent rad(stelle, FormKoSys->Image1()->mapToGlobal(stelle), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(FormKoSys->Image1(), &rad);
    QVERIFY(xe - xa < 16);
    QCOMPARE_NAHE(xa + (xe - xa) * 128 / 512, x, 1e-12);
    QCOMPARE_NAHE(ye - (ye - ya) * 384 / 512, y, 1e-12);
    // The zoom redrew at the size shown.
    QCOMPARE(gezeigt(), gezeichnetBei(1026));
  }

  void zurueckAufStartGroesse() {
    zeichneGrafik();
    grafikGroesse(1026);
    grafikGroesse(513);
    QVERIFY(FormKoSys->Image1()->scharfesBild().isNull());
    QCOMPARE(gezeigt(), bild());
  }

  // Wider than high: the picture takes the height and stands in the middle.
  void breiterAlsHoch() {
    zeichneGrafik();
    const auto lagen = lagenOhne(FormKoSys, FormKoSys->Image1());
    FormKoSys->resize(1200, 700);
    QCoreApplication::processEvents();
    QCOMPARE(FormKoSys->Image1()->geometry(), QRect(3 + (1195 - 640) / 2, 56, 640, 640));
    QCOMPARE(lagenOhne(FormKoSys, FormKoSys->Image1()), lagen);
    QCOMPARE(gezeigt(), gezeichnetBei(640));
  }

  // On a screen smaller than the window the window may be cut below its
  // start size; the picture then shows whole, drawn at the smaller size.
  void kleinerAlsDerStart() {
    zeichneGrafik();
    FormKoSys->setMinimumSize(0, 0);
    FormKoSys->resize(305, 360);
    QCoreApplication::processEvents();
    QCOMPARE(FormKoSys->Image1()->geometry(), QRect(3, 56, 300, 300));
    QCOMPARE(gezeigt(), gezeichnetBei(300));
    QCOMPARE(bild().size(), QSize(513, 513));
    FormKoSys->setMinimumSize(518, 573);
  }

  // A state that changed without a redraw (a later compute command, for
  // example) is not drawn by a resize: the window keeps its picture, scaled,
  // until the next redraw.
  void groesseZeichnetKeinenNeuenZustand() {
    zeichneGrafik();
    xa = -2;
    xe = 14;
    grafikGroesse(1026);
    const QImage b = gezeigt();
    QVERIFY(b != gezeichnetBei(1026));
    // Rows 100 … 399 on which columns x or x + 1 are dark: the y axis.
    const auto achse = [&b](int x) {
      int n = 0;
      for (int y = 100; y < 400; ++y) n += std::min(qGray(b.pixel(x, y)), qGray(b.pixel(x + 1, y))) < 100;
      return n;
    };
    QVERIFY2(achse(2 * 256) > 250, "die y-Achse des gezeichneten Bildes fehlt");
    QVERIFY2(achse(2 * 64) < 50, "die y-Achse des neuen Zustands ist gezeichnet");
    zeichneGrafik();
    QCOMPARE(gezeigt(), gezeichnetBei(1026));
  }

  // The PNG as shown has the shown picture's pixels; the other choices stay
  // the bitmap (PNG) and 513 × 513 (SVG).
  void pngWieAngezeigt() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    zeichneGrafik();
    grafikGroesse(1026);
    QSize angeboten;
    TFormKoSys::tGrafikDatei antwort{ordner.filePath("gross.png"), true};
    FormKoSys->grafikDateiFragen = [&](const QString&, QSize g) {
      angeboten = g;
      return antwort;
    };
    test::tMeldungsWaechter waechter;
    FormKoSys->findChild<QAction*>(QStringLiteral("aktGrafikSpeichern"))->trigger();
    QCOMPARE(angeboten, QSize(1026, 1026));
    QImage gelesen(antwort.name, "PNG");
    QCOMPARE(gelesen.convertToFormat(QImage::Format_RGB32), gezeigt());
    antwort = {ordner.filePath("klein.png"), false};
    FormKoSys->findChild<QAction*>(QStringLiteral("aktGrafikSpeichern"))->trigger();
    QCOMPARE(QImage(antwort.name, "PNG").convertToFormat(QImage::Format_RGB32), bild());
    antwort = {ordner.filePath("vektor.svg"), true};
    FormKoSys->findChild<QAction*>(QStringLiteral("aktGrafikSpeichern"))->trigger();
    QFile svg(antwort.name);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().contains("viewBox=\"0 0 513 513\""));
    QCOMPARE(waechter.abholen(), QStringList());
    FormKoSys->grafikDateiFragen = nullptr;
  }
};

NODALIS_TEST_MAIN(TestFensterGroesse)
#include "tst_fenstergroesse.moc"
