// Where the windows open and where message boxes appear: wholly on the
// screen at any size and scale factor, message boxes over the active window.
// The screen sizes are set by running this program again as a child on an
// offscreen screen of the given size.

#include "uAnwendung.h"
#include "uFensterAussehen.h"
#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uInterpolTools.h"
#include "uRechenZustand.h"
#include "uTestHilfe.h"

#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>

using namespace nodalis;

namespace {

// Child: opens the three windows as the user does and prints their frames
// and the screen's available area, one line each.
int kindLauf(int argc, char** argv) {
  TAnwendung anwendung(argc, argv);
  fensterErzeugen();
  // Places the main window on its screen before it is first shown, in the same order as a normal
  // start, so the printed frame reflects that placement.
  fensterAufBildschirm(Form1);
  Form1->show();
  // Three points and their Newton coefficients give the table and graph windows data to open with,
  // as after a real calculation.
  punkteSetzen({0, 1, 2}, {1, 3, 7});
  datenVorhanden = true;
  koeffNewton = newtonKoeff(datX, datY);
  newtonBerechnet();
  Form1->spBtnZeigeTabelleClick();
  Form1->spBtnZeigeGrafikClick();
  // Lets pending show and resize events run, so the frame geometries read below are the ones the
  // windows settled on.
  QTest::qWait(50);
  const QRect bereich = Form1->screen()->availableGeometry();
  // The first output line is the area, tagged "bereich"; each window line starts with its
  // objectName. rechteck skips field 0 either way.
  std::printf("bereich %d %d %d %d\n", bereich.x(), bereich.y(), bereich.width(), bereich.height());
  for (QWidget* fenster : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(FormDatenTabelle),
                           static_cast<QWidget*>(FormKoSys)}) {
    const QRect r = fenster->frameGeometry();
    std::printf("%s %d %d %d %d\n", qPrintable(fenster->objectName()), r.x(), r.y(), r.width(), r.height());
  }
  return 0;
}

// Takes fields 1 to 4 as x, y, width and height; field 0 is the line's label.
QRect rechteck(const QStringList& teile) {
  return {teile[1].toInt(), teile[2].toInt(), teile[3].toInt(), teile[4].toInt()};
}

}  // namespace

class TestFensterLage : public QObject {
  Q_OBJECT

 private slots:
  void lageImBereich_data() {
    QTest::addColumn<QRect>("rahmen");
    QTest::addColumn<QRect>("bereich");
    QTest::addColumn<QRect>("lage");
    const QRect laptop(0, 0, 1366, 768);
    QTest::newRow("passt, bleibt") << QRect(100, 50, 400, 300) << laptop << QRect(100, 50, 400, 300);
    // Worked case: the right edge 577 + 880 = 1457 passes 1366, so x becomes 1366 − 880 = 486. The
    // bottom edge 265 + 700 = 965 passes 768, so y becomes 768 − 700 = 68. Each coordinate moves
    // only as far as needed.
    QTest::newRow("unten hinaus, nur so weit wie nötig") << QRect(577, 265, 880, 700) << laptop
                                                         << QRect(486, 68, 880, 700);
    QTest::newRow("links und oben hinaus") << QRect(-20, -5, 400, 300) << QRect(0, 30, 1366, 738)
                                           << QRect(0, 30, 400, 300);
    // A frame larger than the area in both directions is cut to the area itself.
    QTest::newRow("größer als der Bereich") << QRect(577, 265, 1744, 1324) << QRect(0, 0, 800, 600)
                                            << QRect(0, 0, 800, 600);
    // The area may start away from the origin: x is pulled up to the area's left edge at 1920, and
    // y stays at 100.
    QTest::newRow("zweiter Bildschirm") << QRect(1900, 100, 400, 300) << QRect(1920, 0, 1280, 1024)
                                        << QRect(1920, 100, 400, 300);
  }

  void lageImBereich() {
    QFETCH(QRect, rahmen);
    QFETCH(QRect, bereich);
    QFETCH(QRect, lage);
    QCOMPARE(nodalis::lageImBereich(rahmen, bereich), lage);
  }

  void fensterAufDemBildschirm_data() {
    QTest::addColumn<int>("breite");
    QTest::addColumn<int>("hoehe");
    QTest::addColumn<QString>("skalierung");
    // The scale factor shrinks the logical screen, e.g. 1600 × 1200 at factor 2 leaves 800 × 600
    // for the windows.
    QTest::newRow("1366 x 768") << 1366 << 768 << "1";
    QTest::newRow("1600 x 1200, Faktor 2") << 1600 << 1200 << "2";
    QTest::newRow("1920 x 1080, Faktor 1,5") << 1920 << 1080 << "1.5";
    QTest::newRow("2560 x 1440") << 2560 << 1440 << "1";
  }

  void fensterAufDemBildschirm() {
    QFETCH(int, breite);
    QFETCH(int, hoehe);
    QFETCH(QString, skalierung);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("bildschirm.json"));
    QFile json(datei);
    QVERIFY(json.open(QIODevice::WriteOnly));
    // The offscreen platform reads this screen description. Its size is filled in from the data
    // row.
    json.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "B", "x": 0, "y": 0,
      "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(breite)
                   .arg(hoehe)
                   .toUtf8());
    json.close();
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + datei);
    umgebung.insert(QStringLiteral("QT_SCALE_FACTOR"), skalierung);
    // Makes main in the child run kindLauf instead of the tests.
    umgebung.insert(QStringLiteral("NODALIS_LAGE_KIND"), QStringLiteral("1"));
    kind.setProcessEnvironment(umgebung);
    // Starts this same executable with no arguments, so the child runs no test functions.
    kind.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(kind.waitForFinished(60000));
    QCOMPARE(kind.exitCode(), 0);
    const QStringList zeilen = QString::fromUtf8(kind.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Four lines: the area, then one line each for the three windows.
    QCOMPARE(zeilen.size(), 4);
    const QRect bereich = rechteck(zeilen[0].split(QLatin1Char(' ')));
    // Guards against an empty or unparsed area before the containment checks.
    QVERIFY(bereich.width() > 0);
    for (const QString& zeile : zeilen.mid(1)) {
      const QStringList teile = zeile.split(QLatin1Char(' '));
      const QRect rahmen = rechteck(teile);
      // The whole frame, not just its top-left corner, must lie inside the available area.
      QVERIFY2(bereich.contains(rahmen), qPrintable(zeile + QStringLiteral(" nicht in ") + zeilen[0]));
    }
  }

  // A message box opens over the active window and, where the text fits on
  // one line within the screen, keeps it on one line (no lone "!").
  void meldungUeberAktivemFenster() {
    fensterErzeugen();
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    const QString text = QString::fromUtf8(nichtBerechnetText);
    QWidget* eltern = nullptr;
    bool einzeilig = false;
    QString gelesen;
    // The zero-delay timer fires inside the modal loop that meldung opens. The lambda reads the
    // box there and closes it with done(0), so meldung returns.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      eltern = box->parentWidget();
      gelesen = box->text();
      auto* beschriftung = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      // The label counts as one line when it is shorter than two line spacings, so a wrapped "!"
      // on a second line fails this check.
      einzeilig = beschriftung && beschriftung->height() < 2 * beschriftung->fontMetrics().lineSpacing();
      box->done(0);
    });
    meldung(text);
    QCOMPARE(eltern, static_cast<QWidget*>(Form1));
    QCOMPARE(gelesen, text);
    QVERIFY(einzeilig);
  }
};

int main(int argc, char** argv) {
  // The child check comes first, so the child builds its application under the platform and scale
  // it was started with.
  if (qEnvironmentVariableIsSet("NODALIS_LAGE_KIND")) return kindLauf(argc, argv);
  // Without a platform choice, the tests run offscreen and need no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TAnwendung anwendung(argc, argv);
  TestFensterLage tests;
  return QTest::qExec(&tests, argc, argv);
}

#include "tst_fensterlage.moc"
