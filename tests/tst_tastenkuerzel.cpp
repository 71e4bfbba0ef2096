// Every command on a key: compute, show table and show graph in all three
// windows, the table window's five buttons there; the tooltips name the
// keys below the unchanged hints; no key is taken twice in a window.

#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uKoSysTools.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"
#include "uTastenkuerzel.h"
#include "uTestHilfe.h"
#include "uDatenFormatierung.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>

using namespace nodalis;

namespace {

QWidget* fenster(const QString& name) {
  if (name == QLatin1String("Form1")) return Form1;
  if (name == QLatin1String("FormDatenTabelle")) return FormDatenTabelle;
  return FormKoSys;
}

TStringGitter* gitter() { return FormDatenTabelle->strGrdTabelle(); }

// The actions of the keys the speed buttons got.
QStringList neueBefehle() {
  return {"aktBerechnen", "aktTabelleZeigen", "aktGrafikZeigen", "aktZeilenPlus", "aktZeileLoeschen",
          "aktSpalteLoeschen", "aktTabelleLoeschen", "aktTabelleInsClipboard"};
}

QPlainTextEdit* memo() { return Form1->findChild<QPlainTextEdit*>(QStringLiteral("MemoErgebnisse")); }

// Makes w's window the active one with the focus in w. The offscreen
// platform keeps a hidden window as its focus window, so another window is
// activated first; the focus is set while w's window is inactive, so that
// leaving the x0 edit does not show its message then.
bool aktivieren(QWidget* w) {
  static QWidget zwischen;
  zwischen.show();
  zwischen.activateWindow();
  if (!QTest::qWaitForWindowActive(&zwischen)) return false;
  QWidget* f = w->window();
  f->show();
  w->setFocus();
  zwischen.hide();
  f->raise();
  f->activateWindow();
  return QTest::qWaitForWindowActive(f) && QApplication::activeWindow() == f && w->hasFocus();
}

// The control of each window that has the focus when the key is pressed.
QWidget* fokusIn(const QString& name) {
  if (name == QLatin1String("Form1")) return Form1->findChild<QLineEdit*>(QStringLiteral("EditStellex0"));
  if (name == QLatin1String("FormDatenTabelle")) return gitter();
  return FormKoSys->findChild<QLineEdit*>(QStringLiteral("EditXvonbis"));
}

}  // namespace

class TestTastenkuerzel : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fensterErzeugen(); }

  void cleanupTestCase() {
    delete FormKoSys;
    delete FormDatenTabelle;
    delete Form1;
    FormKoSys = nullptr;
    FormDatenTabelle = nullptr;
    Form1 = nullptr;
  }

  void init() {
    waechter.abholen();
    rechenZustandZuruecksetzen();
    grafZustandZuruecksetzen();
    farbTabelleFuellen();
    dezimalTrenner = ',';
  }

  void tastenNamenDeutsch_data() {
    QTest::addColumn<QKeySequence>("tasten");
    QTest::addColumn<QString>("text");
    QTest::newRow("Strg+Eingabe") << QKeySequence(Qt::CTRL | Qt::Key_Return) << "Strg+Eingabe";
    QTest::newRow("F5") << QKeySequence(Qt::Key_F5) << "F5";
    QTest::newRow("Strg+T") << QKeySequence(Qt::CTRL | Qt::Key_T) << "Strg+T";
    QTest::newRow("Strg+Umschalt+Entf") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)
                                        << "Strg+Umschalt+Entf";
    QTest::newRow("Strg+Umschalt+Einfg") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert)
                                         << "Strg+Umschalt+Einfg";
    QTest::newRow("Pos1") << QKeySequence(Qt::Key_Home) << "Pos1";
    QTest::newRow("Alt+Rücktaste") << QKeySequence(Qt::ALT | Qt::Key_Backspace) << "Alt+Rücktaste";
  }

  void tastenNamenDeutsch() {
    QFETCH(QKeySequence, tasten);
    QFETCH(QString, text);
    QCOMPARE(tastenText(tasten), text);
  }

  // The first line is the hint as it always was, the second names the keys.
  void tippsNennenDieTasten_data() {
    QTest::addColumn<QString>("fensterName");
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QString>("tipp");
    QTest::newRow("Berechnen") << "Form1" << "spBtnBerechne" << "Berechnung starten\n(Strg+Eingabe, F5)";
    QTest::newRow("Tabelle") << "Form1" << "spBtnZeigeTabelle" << "Daten eingeben\n(Strg+T)";
    QTest::newRow("Grafik") << "Form1" << "spBtnZeigeGrafik" << "Grafik zeigen\n(Strg+G)";
    QTest::newRow("Zeilen") << "FormDatenTabelle" << "SpeedButtonZePlus"
                            << "3 Zeilen hinzufügen\n(Strg+Umschalt+N)";
    QTest::newRow("Zeile") << "FormDatenTabelle" << "SpeedButtonTabellenZeileLoeschen"
                           << "alle Inhalte der Zeile löschen\n(Strg+Umschalt+R)";
    QTest::newRow("Spalte") << "FormDatenTabelle" << "SpeedButtonTabellenSpalteLoeschen"
                            << "alle Inhalte der Spalte löschen\n(Strg+Umschalt+K)";
    QTest::newRow("Tabelle löschen") << "FormDatenTabelle" << "SpeedButtonTabLoeschen"
                                     << "Tabelle löschen\n(Strg+Umschalt+Entf)";
    QTest::newRow("Clipboard") << "FormDatenTabelle" << "SpeedButtonInsClipB"
                               << "Tabelle ins Clipboard\n(Strg+Umschalt+C)";
  }

  void tippsNennenDieTasten() {
    QFETCH(QString, fensterName);
    QFETCH(QString, knopf);
    QFETCH(QString, tipp);
    auto* b = fenster(fensterName)->findChild<QToolButton*>(knopf);
    QVERIFY(b);
    QCOMPARE(b->toolTip(), tipp);
    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
  }

  // Compute, show table and show graph from every window: the key clicks the
  // main window's button, and the command runs.
  void befehleInJedemFenster_data() {
    QTest::addColumn<QString>("fensterName");
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("umschalter");
    for (const char* f : {"Form1", "FormDatenTabelle", "FormKoSys"}) {
      const QByteArray n(f);
      QTest::newRow(n + ": Strg+Eingabe") << f << "spBtnBerechne" << int(Qt::Key_Return) << int(Qt::ControlModifier);
      QTest::newRow(n + ": Strg+Enter im Ziffernblock")
          << f << "spBtnBerechne" << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier);
      QTest::newRow(n + ": F5") << f << "spBtnBerechne" << int(Qt::Key_F5) << int(Qt::NoModifier);
      QTest::newRow(n + ": Strg+T") << f << "spBtnZeigeTabelle" << int(Qt::Key_T) << int(Qt::ControlModifier);
      QTest::newRow(n + ": Strg+G") << f << "spBtnZeigeGrafik" << int(Qt::Key_G) << int(Qt::ControlModifier);
    }
  }

  void befehleInJedemFenster() {
    QFETCH(QString, fensterName);
    QFETCH(QString, knopf);
    QFETCH(int, taste);
    QFETCH(int, umschalter);
    auto* b = Form1->findChild<QToolButton*>(knopf);
    QVERIFY(b);
    FormDatenTabelle->hide();
    QWidget* fokus = fokusIn(fensterName);
    QVERIFY(aktivieren(fokus));
    QSignalSpy geklickt(b, &QToolButton::clicked);
    const int zeilenVorher = memo()->blockCount();
    waechter.abholen();
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(taste),
                    static_cast<Qt::KeyboardModifiers>(umschalter));
    QCOMPARE(geklickt.count(), 1);
    if (knopf == QLatin1String("spBtnBerechne")) {
      QVERIFY(datenVorhanden);
      QCOMPARE(anzPunkte, 4);
      QVERIFY(memo()->blockCount() > zeilenVorher + 4);
      QCOMPARE(waechter.abholen(), QStringList());
    } else if (knopf == QLatin1String("spBtnZeigeTabelle")) {
      QVERIFY(FormDatenTabelle->isVisible());
    } else {
      QCOMPARE(waechter.abholen(), QStringList{"Noch keine Daten berechnet !"});
    }
  }

  // Ctrl+G after a computation shows the redrawn graph.
  void grafikNachBerechnung() {
    FormKoSys->hide();
    QVERIFY(aktivieren(fokusIn("Form1")));
    waechter.abholen();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    xa = 100;  // a redraw rewrites the range with what the picture shows
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(waechter.abholen(), QStringList());
    QVERIFY(FormKoSys->isVisible());
  }

  // The compute key in an open cell editor takes the typed text first.
  void berechnenAusDemZellEditor() {
    FormDatenTabelle->show();
    QVERIFY(aktivieren(gitter()));
    waechter.abholen();
    gitter()->setzeZelle(1, 5, QStringLiteral("10"));
    gitter()->setzeAktuelleZelle(2, 5);
    QTest::keyClick(gitter(), Qt::Key_7);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && gitter()->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(gitter()->zelle(2, 5), QStringLiteral("7"));
    QCOMPARE(anzPunkte, 5);
    gitter()->setzeZelle(1, 5, QString());
    gitter()->setzeZelle(2, 5, QString());
  }

  // The table window's buttons on their keys, also with a cell editor open.
  void tabellenKnoepfe_data() {
    QTest::addColumn<int>("taste");
    QTest::addColumn<bool>("editorOffen");
    QTest::addColumn<QString>("wirkung");
    for (bool offen : {false, true}) {
      const QByteArray n = offen ? " (Editor offen)" : "";
      QTest::newRow("Strg+Umschalt+N: 3 Zeilen" + n) << int(Qt::Key_N) << offen << "Zeilen";
      QTest::newRow("Strg+Umschalt+R: Zeile leeren" + n) << int(Qt::Key_R) << offen << "Zeile";
      QTest::newRow("Strg+Umschalt+K: Spalte leeren" + n) << int(Qt::Key_K) << offen << "Spalte";
      QTest::newRow("Strg+Umschalt+Entf: Tabelle leeren" + n) << int(Qt::Key_Delete) << offen << "Tabelle";
      QTest::newRow("Strg+Umschalt+C: ins Clipboard" + n) << int(Qt::Key_C) << offen << "Clipboard";
    }
  }

  void tabellenKnoepfe() {
    QFETCH(int, taste);
    QFETCH(bool, editorOffen);
    QFETCH(QString, wirkung);
    delete FormDatenTabelle;
    FormDatenTabelle = new TFormDatenTabelle();
    QVERIFY(aktivieren(gitter()));
    waechter.abholen();
    gitter()->setzeAktuelleZelle(1, 2);
    QWidget* ziel = gitter();
    if (editorOffen) {
      QTest::keyClick(gitter(), Qt::Key_5);
      ziel = QApplication::focusWidget();
      QVERIFY(ziel != gitter() && gitter()->isAncestorOf(ziel));
    }
    QTest::keyClick(ziel, static_cast<Qt::Key>(taste), Qt::ControlModifier | Qt::ShiftModifier);
    TStringGitter* g = gitter();
    if (wirkung == "Zeilen") {
      QCOMPARE(g->zeilenAnzahl(), 19);
      QCOMPARE(g->zelle(0, 18), QStringLiteral("18"));
      QCOMPARE(g->zelle(1, 2), editorOffen ? QStringLiteral("5") : QStringLiteral("6"));
    } else if (wirkung == "Zeile") {
      QVERIFY(g->zelle(1, 2).isEmpty() && g->zelle(2, 2).isEmpty());
      QCOMPARE(g->zelle(1, 3), QStringLiteral("8"));
    } else if (wirkung == "Spalte") {
      for (int z = 1; z <= 4; ++z) QVERIFY(g->zelle(1, z).isEmpty());
      QCOMPARE(g->zelle(2, 4), QStringLiteral("9"));
    } else if (wirkung == "Tabelle") {
      for (int z = 1; z <= 4; ++z) QVERIFY(g->zelle(1, z).isEmpty() && g->zelle(2, z).isEmpty());
      QCOMPARE(g->zeilenAnzahl(), 16);
    } else {
      QCOMPARE(waechter.abholen(), QStringList{"Tabelle im Clipboard !"});
      QCOMPARE(anzPunkte, 4);
      QCOMPARE(datX[1], editorOffen ? 5.0 : 6.0);
      QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(tabellenText(datX, datY, "x", "y")));
    }
    if (wirkung != "Clipboard") QCOMPARE(waechter.abholen(), QStringList());
  }

  // The table's keys belong to the table window: in the main window they
  // leave the table alone.
  void tabellenTastenNurImTabellenFenster() {
    delete FormDatenTabelle;
    FormDatenTabelle = new TFormDatenTabelle();
    QVERIFY(aktivieren(memo()));
    waechter.abholen();
    QTest::keyClick(memo(), Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(memo(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(gitter()->zelle(1, 1), QStringLiteral("0"));
    QCOMPARE(gitter()->zeilenAnzahl(), 16);
    QCOMPARE(waechter.abholen(), QStringList());
  }

  // No key is bound twice within a window (Qt would then run neither), and
  // the grid keeps its editing keys.
  void keineTasteDoppelt_data() {
    QTest::addColumn<QString>("fensterName");
    QTest::newRow("Hauptfenster") << "Form1";
    QTest::newRow("Tabelle") << "FormDatenTabelle";
    QTest::newRow("Grafik") << "FormKoSys";
  }

  void keineTasteDoppelt() {
    QFETCH(QString, fensterName);
    QWidget* f = fenster(fensterName);
    QMap<QString, QString> belegt;
    for (QAction* a : f->findChildren<QAction*>())
      for (const QKeySequence& k : a->shortcuts()) {
        const QString t = k.toString(QKeySequence::PortableText);
        QVERIFY2(!belegt.contains(t), qPrintable(t + ": " + belegt.value(t) + " und " + a->objectName()));
        belegt.insert(t, a->objectName());
      }
    QVERIFY(belegt.contains(QStringLiteral("F5")));
    if (fensterName == "FormDatenTabelle")
      for (const char* gitterTaste : {"Ctrl+C", "Ctrl+V", "Ctrl+Z"}) QVERIFY(belegt.contains(gitterTaste));
    // Editing keys that other platforms bind (X11: Ctrl+Shift+Insert and
    // Shift+Insert paste, Ctrl+Insert copies, Shift+Delete cuts) and the
    // further keys of the line editors stay free of the new commands.
    const QStringList bearbeitung{"Ctrl+Ins", "Shift+Ins", "Ctrl+Shift+Ins", "Shift+Del", "F16", "F18", "F20",
                                  "Ctrl+Shift+Z", "Ctrl+Shift+A", "Ctrl+Y", "Ctrl+A", "Ctrl+X", "Ctrl+Del",
                                  "Ctrl+Backspace", "Ctrl+K", "Ctrl+U", "Ctrl+S", "Ctrl+O"};
    for (const QString& taste : bearbeitung) {
      const QString wer = belegt.value(taste);
      QVERIFY2(!neueBefehle().contains(wer), qPrintable(taste + ": " + wer));
    }
  }

 private:
  // Answers every message box, also those of leaving the x0 edit.
  test::tMeldungsWaechter waechter;
};

NODALIS_TEST_MAIN(TestTastenkuerzel)
#include "tst_tastenkuerzel.moc"
