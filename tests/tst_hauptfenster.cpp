// The main window as laid out: captions with their blanks, items, fonts,
// colours, the memo's start lines, speed buttons and the tab order.

#include "uInterpolGUI.h"
#include "uTestHilfe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace nodalis;

namespace {

// Looks up a child of Form1 of type T by its object name, searching all levels below it; a missing
// widget stops the whole run with qFatal, so callers can use the pointer without a null check.
template <typename T>
T* kind(const QString& name) {
  T* widget = Form1->findChild<T*>(name);
  if (!widget) qFatal("%s fehlt", qPrintable(name));
  return widget;
}

}  // namespace

// All slots share the single TForm1 held in the global Form1: it is built once before the first
// test and deleted after the last, so the tests read the window's starting state and must not
// change it.
class TestHauptfenster : public QObject {
  Q_OBJECT

 private slots:
  // Form1 has to exist before any slot calls kind, which searches below it.
  void initTestCase() { Form1 = new TForm1(); }
  void cleanupTestCase() { delete Form1; }

  // Each row gives a group box's object name, its caption including the padding blanks, its
  // geometry inside its parent, and the Window colour of its palette; the Daten and Grafik rows
  // use the same cream as the window background checked in fensterUndBeschriftungen.
  void gruppen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QRect>("lage");
    QTest::addColumn<QColor>("farbe");
    const QColor creme(255, 251, 240);
    QTest::newRow("Modell") << "rdGrpInterpolationsmodell" << "   Interpolationsmodell   "
                            << QRect(5, 2, 232, 90) << QColor(251, 242, 215);
    QTest::newRow("Daten") << "GrpBoxDatenEingeben" << "  Daten  " << QRect(240, 2, 80, 90) << creme;
    QTest::newRow("Polynome") << "GrpBoxBerechnePolynome" << "   Berechne Polynome   "
                              << QRect(324, 2, 235, 90) << QColor(198, 255, 255);
    QTest::newRow("Grafik") << "GrpBoxGrafikZeigen" << "  Grafik  " << QRect(564, 2, 75, 90) << creme;
    QTest::newRow("Funktionswert") << "GrpBoxBerechneFunktionswert" << "   Berechne Funktionswert   "
                                   << QRect(643, 2, 224, 90) << QColor(228, 254, 214);
  }

  void gruppen() {
    QFETCH(QString, name);
    QFETCH(QString, titel);
    QFETCH(QRect, lage);
    QFETCH(QColor, farbe);
    auto* gruppe = kind<QGroupBox>(name);
    QCOMPARE(gruppe->title(), titel);
    QCOMPARE(gruppe->geometry(), lage);
    QCOMPARE(gruppe->palette().color(QPalette::Window), farbe);
    const QFont schrift = gruppe->font();
    // Both sides go through QFontInfo, so the comparison is between fonts the system actually
    // resolved; where Arial is replaced by a substitute, both sides resolve to that substitute and
    // the check still holds.
    QCOMPARE(QFontInfo(schrift).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    QVERIFY(schrift.bold());
    // A font set in points reports pixelSize -1, so this line also checks that the size was set in
    // pixels.
    QCOMPARE(schrift.pixelSize(), 12);
  }

  void fensterUndBeschriftungen() {
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Nodalis V1.0 Rw 5-2019"));
    QCOMPARE(Form1->size(), QSize(872, 662));
    QCOMPARE(Form1->palette().color(QPalette::Window), QColor(255, 251, 240));
    QCOMPARE(kind<QRadioButton>("rdGrpInterpolationsmodellItem0")->text(),
             QStringLiteral("Newton Interpolationspolynom"));
    QVERIFY(kind<QRadioButton>("rdGrpInterpolationsmodellItem0")->isChecked());
    QCOMPARE(kind<QRadioButton>("rdGrpInterpolationsmodellItem1")->text(), QStringLiteral("Kubische Splines"));
    QCOMPARE(kind<QCheckBox>("chkZeigeMatrix")->text(), QStringLiteral("mit Matrixausgabe"));
    QVERIFY(!kind<QCheckBox>("chkZeigeMatrix")->isChecked());
    QCOMPARE(kind<QLabel>("lblStellex0")->text(), QStringLiteral("Stelle    x0 = "));
    QCOMPARE(kind<QLabel>("lblWertpx0")->text(), QStringLiteral("Wert p(x0) = "));
    QVERIFY(kind<QLineEdit>("EditStellex0")->text().isEmpty());
    auto* wert = kind<QLineEdit>("EditWertpx0");
    QVERIFY(wert->isReadOnly() && wert->text().isEmpty());
    QCOMPARE(wert->palette().color(QPalette::Base), QColor(242, 239, 200));
  }

  void nachkommaStellenAuswahl() {
    auto* box = kind<QComboBox>(QStringLiteral("cmbBoxNachkommaStellen"));
    QVERIFY(box->isEditable());
    // There are sixteen items, for 0 to 15 decimals; index 1 is the only singular text, which is
    // why it is checked apart from 0 and 15.
    QCOMPARE(box->count(), 16);
    QCOMPARE(box->itemText(0), QStringLiteral("0 Nachkommastellen"));
    QCOMPARE(box->itemText(1), QStringLiteral("1 Nachkommastelle"));
    QCOMPARE(box->itemText(15), QStringLiteral("15 Nachkommastellen"));
    QCOMPARE(box->currentIndex(), 5);
    QCOMPARE(box->currentText(), QStringLiteral("5 Nachkommastellen"));
  }

  void memoBeginnt() {
    auto* memo = kind<QPlainTextEdit>(QStringLiteral("MemoErgebnisse"));
    // The start text is 41 blanks, then the heading, then one newline.
    QCOMPARE(memo->toPlainText(), QString(41, QLatin1Char(' ')) + QStringLiteral("Ergebnisse:\n"));
    QCOMPARE(memo->geometry(), QRect(5, 96, 862, 565));
    QVERIFY(!memo->isReadOnly());
    const QFont schrift = memo->font();
    QCOMPARE(QFontInfo(schrift).family(), QFontInfo(QFont(QStringLiteral("Courier New"))).family());
    // fixedPitch is read from the resolved font, so this holds even if the family named in the
    // code is not installed.
    QVERIFY(QFontInfo(schrift).fixedPitch());
    QVERIFY(schrift.bold());
    QCOMPARE(schrift.pixelSize(), 13);
  }

  void speedButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hinweis");
    QTest::newRow("Tabelle") << "spBtnZeigeTabelle" << "Daten eingeben";
    QTest::newRow("Berechnen") << "spBtnBerechne" << "Berechnung starten";
    QTest::newRow("Grafik") << "spBtnZeigeGrafik" << "Grafik zeigen";
  }

  void speedButtons() {
    QFETCH(QString, name);
    QFETCH(QString, hinweis);
    auto* knopf = kind<QToolButton>(name);
    // The second line names the keys of the command.
    QCOMPARE(knopf->toolTip().section(QLatin1Char('\n'), 0, 0), hinweis);
    // Without NoFocus these buttons would be stops in the focus chain, and the order checked in
    // tabReihenfolge would change.
    QCOMPARE(knopf->focusPolicy(), Qt::NoFocus);
    QVERIFY(!knopf->icon().isNull());
  }

  // Starts at the memo and follows the focus chain seven times, skipping widgets that take no
  // focus, are disabled or have no object name; the memo's name comes first, so the expected list
  // starts with it.
  void tabReihenfolge() {
    QStringList namen;
    QWidget* w = kind<QWidget>(QStringLiteral("MemoErgebnisse"));
    for (int k = 0; k < 7; ++k) {
      namen << w->objectName();
      do w = w->nextInFocusChain();
      while (w->focusPolicy() == Qt::NoFocus || !w->isEnabled() || w->objectName().isEmpty());
    }
    QCOMPARE(namen, (QStringList{"MemoErgebnisse", "rdGrpInterpolationsmodellItem0",
                                 "rdGrpInterpolationsmodellItem1", "chkZeigeMatrix", "cmbBoxNachkommaStellen",
                                 "EditStellex0", "EditWertpx0"}));
  }
};

NODALIS_TEST_MAIN(TestHauptfenster)
#include "tst_hauptfenster.moc"
