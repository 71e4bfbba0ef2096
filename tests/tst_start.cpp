// Start-up: the three windows, the main window's caption, the computation
// state's start values, the colour table and the default error report.

#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uRechenZustand.h"
#include "uTestHilfe.h"

#include <QTimer>

#include <stdexcept>

using namespace nodalis;

namespace {

// Object whose event handler throws on every event it receives, so a test can see how an exception
// leaving an event handler gets reported.
class tWerfer : public QObject {
 public:
  bool event(QEvent*) override { throw std::runtime_error("Testfehler im Handler"); }
};

}  // namespace

// QtTest runs the private slots in declaration order, and these depend on it: the first checks the
// state before any window exists, the second creates the windows with fensterErzeugen, later slots
// rely on them, and cleanupTestCase deletes them.
class TestStart : public QObject {
  Q_OBJECT

 private slots:
  // Runs before fensterErzeugen, so the colour table is still all zero and, with no coefficients
  // filled, koeffAktuell reports false.
  void zustandBeginntMitStartwerten() {
    QVERIFY(datX.empty() && datY.empty());
    QCOMPARE(anzPunkte, 4);
    QCOMPARE(interpolModell, 0);
    QCOMPARE(datenVorhanden, false);
    QCOMPARE(nachkommaStellen, 5);
    QVERIFY(koeffNewton.empty() && koeffNewtonPotenz.empty() && koeffSpline.empty());
    QCOMPARE(stelleX0, 0.0);
    for (auto farbe : farbTabelle) QCOMPARE(farbe, 0u);
    QVERIFY(!koeffAktuell());
  }

  void fensterWerdenVerstecktErzeugt() {
    // Windows in the order their construction begins, and whether the main
    // window's creation handler had run by then.
    struct tErzeugung : QObject {
      QList<QObject*> fenster;
      QList<bool> farbenDa;
      bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        auto* widget = qobject_cast<QWidget*>(objekt);
        if (ereignis->type() == QEvent::Create && widget && widget->isWindow()) {
          fenster << objekt;
          farbenDa << (farbTabelle[0] != 0);
        }
        return false;
      }
    } erzeugung;
    qApp->installEventFilter(&erzeugung);
    fensterErzeugen();
    qApp->removeEventFilter(&erzeugung);
    const auto stelle = [&](QObject* f) { return erzeugung.fenster.indexOf(f); };
    QVERIFY(stelle(Form1) >= 0);
    QVERIFY(stelle(Form1) < stelle(FormDatenTabelle));
    QVERIFY(stelle(FormDatenTabelle) < stelle(FormKoSys));
    // The table is still zero when Form1 is created and filled by the time FormDatenTabelle is, so
    // Form1's creation is what fills it.
    QVERIFY(!erzeugung.farbenDa[stelle(Form1)] && erzeugung.farbenDa[stelle(FormDatenTabelle)]);
    QStringList namen;
    for (QWidget* fenster : QApplication::topLevelWidgets())
      if (fenster->objectName().startsWith("Form")) namen << fenster->objectName();
    namen.sort();
    QCOMPARE(namen, (QStringList{"Form1", "FormDatenTabelle", "FormKoSys"}));
    QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
    QCOMPARE(FormDatenTabelle->objectName(), QStringLiteral("FormDatenTabelle"));
    QCOMPARE(FormKoSys->objectName(), QStringLiteral("FormKoSys"));
    QVERIFY(!Form1->isVisible() && !FormDatenTabelle->isVisible() && !FormKoSys->isVisible());
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Nodalis V1.0 Rw 5-2019"));
    QCOMPARE(Form1->size(), QSize(872, 662));
    QVERIFY(!QApplication::windowIcon().isNull());
    // The installed menu entry is nodalis.desktop.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("nodalis"));
  }

  // Depends on fensterWerdenVerstecktErzeugt having run; std::array equality compares all ten
  // entries in order.
  void formCreateFuelltFarbTabelle() {
    const std::array<std::uint32_t, 10> erwartet{0xFF0000, 0x0000FF, 0x008000, 0x000080, 0xFFFF00,
                                                 0x800080, 0xC0C0C0, 0xFF00FF, 0x808000, 0x000000};
    QCOMPARE(farbTabelle, erwartet);
  }

  // Closing the main window ends the event loop, also while another window is
  // open, and the other windows close with it; closing a side window does not.
  void schliessenDesHauptfenstersBeendet() {
    bool nachFrist = false;
    bool hauptfensterGeschlossen = false;
    // Fires once exec has started the loop: shows all three windows and closes the side window
    // FormKoSys, which must leave the loop running.
    QTimer::singleShot(0, [] {
      Form1->show();
      FormKoSys->show();
      FormDatenTabelle->show();
      FormKoSys->close();
    });
    // After 100 ms the main window is closed; this close is expected to end the loop with exit
    // code 0.
    QTimer::singleShot(100, [&hauptfensterGeschlossen] {
      hauptfensterGeschlossen = true;
      Form1->close();
    });
    // If the loop still runs after 5 s, it exits with code 1, so the slot fails instead of
    // hanging.
    QTimer::singleShot(5000, [&nachFrist] {
      nachFrist = true;
      QCoreApplication::exit(1);
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(hauptfensterGeschlossen && !nachFrist);
    // FormDatenTabelle was still shown when the main window closed, so its being hidden shows it
    // closed along with it.
    QVERIFY(!FormDatenTabelle->isVisible() && !FormKoSys->isVisible());
  }

  void fehlerImHandlerWirdGemeldet() {
    test::tMeldungsWaechter waechter;
    tWerfer werfer;
    QEvent ereignis(QEvent::User);
    // sendEvent delivers synchronously, so the throw happens inside this call, and the report
    // carries the exception's what() text.
    QCoreApplication::sendEvent(&werfer, &ereignis);
    QCOMPARE(waechter.abholen(), QStringList{"Testfehler im Handler"});
  }

  // The French group separator is U+202F, a non-ASCII character; the Arabic row takes its group
  // separator from Qt and expects '.' as the decimal separator, although its name says the
  // locale's own one is not ASCII.
  void regionaleEinstellungen_data() {
    QTest::addColumn<QLocale>("gebiet");
    QTest::addColumn<QString>("dezimal");
    QTest::addColumn<QString>("gruppe");
    QTest::newRow("deutsch") << QLocale(QLocale::German, QLocale::Germany) << "," << ".";
    QTest::newRow("englisch") << QLocale(QLocale::English, QLocale::UnitedStates) << "." << ",";
    QTest::newRow("franzoesisch, Gruppe nicht ASCII")
        << QLocale(QLocale::French, QLocale::France) << "," << QString(QChar(0x202F));
    QTest::newRow("arabisch, Dezimaltrenner nicht ASCII")
        << QLocale(QLocale::Arabic, QLocale::Egypt) << "." << QLocale(QLocale::Arabic, QLocale::Egypt).groupSeparator();
  }

  void regionaleEinstellungen() {
    QFETCH(QLocale, gebiet);
    QFETCH(QString, dezimal);
    QFETCH(QString, gruppe);
    regionaleEinstellungenAus(gebiet);
    // dezimalTrenner is a single char, while gruppenTrenner is a std::string read here as UTF-8,
    // so a multi-byte separator such as U+202F can compare equal.
    QCOMPARE(QString(QLatin1Char(dezimalTrenner)), dezimal);
    QCOMPARE(QString::fromStdString(gruppenTrenner), gruppe);
  }

  void cleanupTestCase() {
    delete Form1;
    delete FormDatenTabelle;
    delete FormKoSys;
  }
};

NODALIS_TEST_MAIN(TestStart)
#include "tst_start.moc"
