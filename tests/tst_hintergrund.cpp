// Work off the event loop through the real windows: paste, the table's
// clipboard command, the compute command and the evaluation blocks all go
// through the one runner. Input to the windows is blocked from the click, the
// worker reads copies (decimals included), a result is applied only to the
// table it was read from, the progress display is gone before a message,
// Esc leaves everything as it was on every path, and quitting waits for the
// worker.

#include "uAuswertungenGUI.h"
#include "uGitterAustausch.h"
#include "uHintergrund.h"
#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uInterpolTools.h"
#include "uKoSysTools.h"
#include "uMatrixToolsGUI.h"
#include "uMemoSchreiber.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"
#include "uTestHilfe.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QThread>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace nodalis;

namespace {

// The sanitizer builds run the work several times slower: a quarter of the
// rows keeps the work running as long when the buttons come, at a quarter of
// the cost of filling and checking the tables.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr int zeilenTeiler = 4;
#else
constexpr int zeilenTeiler = 1;
#endif

template <typename T>
T* kind(QObject* eltern, const char* name) {
  T* objekt = eltern->findChild<T*>(QString::fromLatin1(name));
  if (!objekt) qFatal("%s fehlt", name);
  return objekt;
}

QWidget* fensterNamens(const QString& name) {
  return name == QLatin1String("Form1") ? static_cast<QWidget*>(Form1) : FormDatenTabelle;
}

TStringGitter* gitter() { return FormDatenTabelle->strGrdTabelle(); }
QPlainTextEdit* memo() { return kind<QPlainTextEdit>(Form1, "MemoErgebnisse"); }
QComboBox* stellenBox() { return kind<QComboBox>(Form1, "cmbBoxNachkommaStellen"); }

void klick(QWidget* fenster, const char* name) { QTest::mouseClick(kind<QWidget>(fenster, name), Qt::LeftButton); }

void modell(int index) {
  kind<QRadioButton>(Form1, index == 0 ? "rdGrpInterpolationsmodellItem0" : "rdGrpInterpolationsmodellItem1")
      ->setChecked(true);
}

// n rows of points x = r,123456789 and y = -r,987654321 (r the row); row 7
// holds text in both cells, so that a reading marks it "xx".
void grosseTabelle(int n) {
  TStringGitter* g = gitter();
  g->setzeZeilenAnzahl(n + 1);
  tZellSpeicher& zellen = g->speicher();
  for (int r = 1; r <= n; ++r) {
    zellen.feld(1, r) = std::to_string(r) + ".123456789";
    zellen.feld(2, r) = "-" + std::to_string(r) + ".987654321";
  }
  zellen.feld(1, 7) = "abc";
  zellen.feld(2, 7) = "def";
  g->zellenGeaendert();
  zeilenNummern(*g, 0, 1);
}

// The table of the start, 16 rows.
void kleineTabelle() {
  TStringGitter* g = gitter();
  g->setzeZeilenAnzahl(16);
  gitterLoeschen(*g);
  const char* punkte[4][2] = {{"0", "-3"}, {"6", "0"}, {"8", "3"}, {"9", "9"}};
  for (int r = 1; r <= 4; ++r)
    for (int s = 1; s <= 2; ++s) g->setzeZelle(s, r, QString::fromLatin1(punkte[r - 1][s - 1]));
  g->setzeAktuelleZelle(1, 1);
}

QString vieleZeilen(int n) {
  QString text;
  for (int i = 1; i <= n; ++i) text += QStringLiteral("%1\t%2,5\r\n").arg(i).arg(-i);
  return text;
}

// Everything a job may change.
struct tAlles {
  std::vector<std::string> zellen;
  int zeilen = 0;
  tDaten x, y;
  int anzahl = 0;
  bool vorhanden = false;
  tKoeff newton;
  tMatrix spline;
  std::vector<double> bereiche;
  QString memo, clipboard;
  int modell = 0, stellen = 0;
  char trenner = 0;
  bool operator==(const tAlles&) const = default;
};

tAlles allesNehmen() {
  tAlles a;
  const tZellSpeicher& z = gitter()->speicher();
  a.zeilen = z.zeilen();
  a.zellen.reserve(static_cast<std::size_t>(2 * a.zeilen));
  for (int r = 1; r < z.zeilen(); ++r) {
    a.zellen.push_back(z.feld(1, r));
    a.zellen.push_back(z.feld(2, r));
  }
  a.x = datX;
  a.y = datY;
  a.anzahl = anzPunkte;
  a.vorhanden = datenVorhanden;
  a.newton = koeffNewton;
  a.spline = koeffSpline;
  a.bereiche = {xa, xe, ya, ye, xSk, ySk};
  a.memo = memo()->toPlainText();
  a.clipboard = QGuiApplication::clipboard()->text();
  a.modell = interpolModell;
  a.stellen = nachkommaStellen;
  a.trenner = dezimalTrenner;
  return a;
}

// A progress display of the runner is on screen.
bool fortschrittSichtbar() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) return true;
  return false;
}

// Answers message boxes after they were open for a while, and records any
// progress display on screen while one is open.
class tAbdeckungsWaechter : public QObject {
 public:
  QStringList meldungen;
  QStringList verdeckt;  // messages a progress display was shown over
  int offenMs = 400;

  tAbdeckungsWaechter() {
    zeitgeber.setInterval(10);
    QObject::connect(&zeitgeber, &QTimer::timeout, this, [this] { pruefe(); });
    zeitgeber.start();
  }

 private:
  void pruefe() {
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    if (!box) return;
    if (box != offen) {
      offen = box;
      seit.start();
      meldungen << box->text();
    }
    if (fortschrittSichtbar() || QApplication::activeModalWidget() != box) {
      if (!verdeckt.contains(box->text())) verdeckt << box->text();
    }
    if (seit.elapsed() < offenMs) return;
    offen = nullptr;
    box->button(QMessageBox::Ok)->click();
  }

  QTimer zeitgeber;
  QPointer<QMessageBox> offen;
  QElapsedTimer seit;
};

}  // namespace

class TestHintergrund : public QObject {
  Q_OBJECT

  const double synchronVorgabe = TForm1::synchronGrenze;
  const int nebenlaeufigVorgabe = TForm1::tabelleNebenlaeufigAb;
  const qsizetype stueckVorgabe = tMemoSchreiber::groesstesStueck;

  // The state every job starts from; the windows shown.
  void vorbereiten(const QString& auftrag) {
    rechenZustandZuruecksetzen();
    farbTabelleFuellen();
    grafZustandZuruecksetzen();
    dezimalTrenner = ',';
    gruppenTrenner = std::string(1, '.');
    stellenBox()->setCurrentIndex(5);
    modell(0);
    kind<QCheckBox>(Form1, "chkZeigeMatrix")->setChecked(false);
    memo()->setPlainText(QStringLiteral("Ergebnisse:\n"));
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    TForm1::synchronGrenze = synchronVorgabe;
    TForm1::tabelleNebenlaeufigAb = nebenlaeufigVorgabe;
    tMemoSchreiber::groesstesStueck = stueckVorgabe;
    Form1->show();
    FormDatenTabelle->show();
    if (auftrag == QLatin1String("clipboard")) {
      grosseTabelle(200000 / zeilenTeiler);
    } else if (auftrag == QLatin1String("einfuegen")) {
      kleineTabelle();
      QGuiApplication::clipboard()->setText(vieleZeilen(100000));
    } else if (auftrag == QLatin1String("berechnen")) {
      grosseTabelle(30000);
      modell(1);
    } else if (auftrag == QLatin1String("berechnenKlein")) {
      // Read at the click; the text then goes into the memo one block a turn,
      // so that the job still runs when the program is ended.
      grosseTabelle(19000);
      modell(1);
      TForm1::synchronGrenze = 0;
      tMemoSchreiber::groesstesStueck = 1;
    } else if (auftrag == QLatin1String("auswerten")) {
      kleineTabelle();
      tDaten x(2000), y(2000, 1.0);
      for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i);
      punkteSetzen(x, y);
      koeffNewton = newtonKoeff(datX, datY);
      newtonBerechnet();
      datenVorhanden = true;
    }
    waechter->abholen();
  }

  // Starts the job as the user does.
  void starten(const QString& auftrag) {
    if (auftrag == QLatin1String("clipboard")) {
      klick(FormDatenTabelle, "SpeedButtonInsClipB");
    } else if (auftrag == QLatin1String("einfuegen")) {
      // Ctrl+V belongs to the grid while it has the focus in the active window.
      FormDatenTabelle->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(FormDatenTabelle));
      gitter()->setFocus();
      QTest::keyClick(gitter(), Qt::Key_V, Qt::ControlModifier);
    } else if (auftrag.startsWith(QLatin1String("berechnen"))) {
      klick(Form1, "spBtnBerechne");
    } else if (auftrag == QLatin1String("auswerten")) {
      kind<QAction>(Form1, "aktKondition")->trigger();
    }
  }

  void warten() { QTRY_VERIFY_WITH_TIMEOUT(!tHintergrund::irgendeinerLaeuft(), 120000); }

 private slots:
  void initTestCase() { fensterErzeugen(); }

  void init() {
    if (!waechter) waechter = std::make_unique<test::tMeldungsWaechter>();
  }

  void cleanupTestCase() {
    delete FormKoSys;
    delete FormDatenTabelle;
    delete Form1;
  }

  void cleanup() {
    QVERIFY(!tHintergrund::irgendeinerLaeuft());
    QVERIFY(!QApplication::overrideCursor());
    const QStringList uebrig = waechter ? waechter->abholen() : QStringList();
    QVERIFY2(uebrig.isEmpty(), qPrintable(uebrig.join(" | ")));
  }

  // Changing the decimals 100 to 270 ms after the clipboard button on a
  // large table (500,000 rows, so that the work still runs at 270 ms on a
  // fast machine): keys and wheel do not reach the box, and the worker
  // writes every number with the decimals and separator of the click, also
  // when the values change under it.
  void dezimalenNachDemKnopf_data() {
    QTest::addColumn<int>("verzoegerung");
    QTest::addColumn<QString>("wie");
    QTest::newRow("Pfeiltaste nach 100 ms") << 100 << "Taste";
    QTest::newRow("Pfeiltaste nach 270 ms") << 270 << "Taste";
    QTest::newRow("Mausrad nach 150 ms") << 150 << "Rad";
    QTest::newRow("Werte im Programm geändert nach 100 ms") << 100 << "Programm";
  }

  void dezimalenNachDemKnopf() {
    QFETCH(int, verzoegerung);
    QFETCH(QString, wie);
    vorbereiten(QStringLiteral("clipboard"));
    const int zeilen = 500000 / zeilenTeiler;
    grosseTabelle(zeilen);
    QElapsedTimer uhr;
    uhr.start();
    starten(QStringLiteral("clipboard"));
    QVERIFY(FormDatenTabelle->clipboardLaeuft());
    while (uhr.elapsed() < verzoegerung) QTest::qWait(5);
    QVERIFY2(FormDatenTabelle->clipboardLaeuft(), "die Arbeit war schon fertig");
    if (wie == QLatin1String("Taste")) {
      QTest::keyClick(stellenBox(), Qt::Key_Down);
      QTest::keyClick(stellenBox()->lineEdit(), Qt::Key_Up);
    } else if (wie == QLatin1String("Rad")) {
      const QPointF mitte = QRectF(stellenBox()->rect()).center();
      QWheelEvent rad(mitte, stellenBox()->mapToGlobal(mitte), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(stellenBox(), &rad);
    } else {
      nachkommaStellen = 9;
      dezimalTrenner = '.';
    }
    if (wie != QLatin1String("Programm")) {
      QCOMPARE(stellenBox()->currentIndex(), 5);
      QCOMPARE(nachkommaStellen, 5);
    }
    warten();
    nachkommaStellen = 5;
    dezimalTrenner = ',';
    QCOMPARE(waechter->abholen(), QStringList{"Tabelle im Clipboard !"});
    const QStringList text = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    QCOMPARE(text.size(), zeilen - 1 + 2);  // heading, the points but row 7, nothing after the last CR LF
    const QRegularExpression form(QStringLiteral("^ *[0-9]+,[0-9]{5} {3,}-[0-9]+,[0-9]{5}$"));
    int falsch = 0;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) falsch += !form.match(text[i]).hasMatch();
    QCOMPARE(falsch, 0);
  }

  // A button pressed right after a job started does nothing: the job ends
  // exactly as it does without the click.
  void knopfNachDemStart_data() {
    QTest::addColumn<QString>("auftrag");
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("verzoegerung");
    QTest::newRow("Tabelle löschen 41 ms nach dem Clipboard-Knopf")
        << "clipboard" << "FormDatenTabelle" << "SpeedButtonTabLoeschen" << 41;
    QTest::newRow("Splines wählen während des Clipboard-Knopfs")
        << "clipboard" << "Form1" << "rdGrpInterpolationsmodellItem1" << 60;
    QTest::newRow("Berechnen gleich nach dem Einfügen von 100000 Zeilen")
        << "einfuegen" << "Form1" << "spBtnBerechne" << 0;
    QTest::newRow("Zeile löschen während des Berechnens")
        << "berechnen" << "FormDatenTabelle" << "SpeedButtonTabellenZeileLoeschen" << 20;
    QTest::newRow("drei Zeilen hinzufügen während einer Auswertung")
        << "auswerten" << "FormDatenTabelle" << "SpeedButtonZePlus" << 10;
  }

  void knopfNachDemStart() {
    QFETCH(QString, auftrag);
    QFETCH(QString, fenster);
    QFETCH(QString, knopf);
    QFETCH(int, verzoegerung);
    vorbereiten(auftrag);
    starten(auftrag);
    QVERIFY(tHintergrund::irgendeinerLaeuft());
    warten();
    const tAlles ohneKlick = allesNehmen();
    const QStringList meldungenOhneKlick = waechter->abholen();

    vorbereiten(auftrag);
    QElapsedTimer uhr;
    uhr.start();
    starten(auftrag);
    while (uhr.elapsed() < verzoegerung) QTest::qWait(2);
    QVERIFY2(tHintergrund::irgendeinerLaeuft(), "die Arbeit war schon fertig");
    klick(fensterNamens(fenster), knopf.toLatin1().constData());
    warten();
    QTRY_COMPARE(waechter->meldungen, meldungenOhneKlick);
    waechter->abholen();
    QVERIFY(allesNehmen() == ohneKlick);
  }

  // The table changes while the job runs (the program writes a cell): its
  // result is dropped with a message, nothing else changes.
  void tabelleGeaendert_data() {
    QTest::addColumn<QString>("auftrag");
    QTest::newRow("Clipboard") << "clipboard";
    QTest::newRow("Einfügen") << "einfuegen";
    QTest::newRow("Berechnen") << "berechnen";
  }

  void tabelleGeaendert() {
    QFETCH(QString, auftrag);
    vorbereiten(auftrag);
    starten(auftrag);
    QVERIFY(tHintergrund::irgendeinerLaeuft());
    gitter()->setzeZelle(1, 3, QStringLiteral("77"));
    const tAlles nachDerAenderung = allesNehmen();
    warten();
    QCOMPARE(waechter->abholen(), QStringList{QString::fromUtf8(tabelleGeaendertText)});
    QVERIFY(allesNehmen() == nachDerAenderung);
  }

  // The report of a large table is written by several threads; every one of
  // them writes numbers as the windows say (here with a decimal comma).
  void berichtImZahlFormatDerFenster() {
    vorbereiten(QStringLiteral("berechnen"));
    starten(QStringLiteral("berechnen"));
    warten();
    QCOMPARE(waechter->abholen(), QStringList{});
    const QString text = memo()->toPlainText();
    // Separators between two digits: many commas, no point.
    qsizetype kommas = 0, erster = -1;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
      if (!text[i - 1].isDigit() || !text[i + 1].isDigit()) continue;
      if (text[i] == u',') ++kommas;
      if (text[i] == u'.' && erster < 0) erster = i;
    }
    QVERIFY(kommas > 3 * 29999);
    QVERIFY2(erster < 0, qPrintable(text.mid(std::max<qsizetype>(erster - 40, 0), 80)));
  }

  // A short job's message is the window in front: no progress display over
  // it, not at once and not 300 ms later.
  void meldungNichtVerdeckt_data() {
    QTest::addColumn<QString>("auftrag");
    QTest::addColumn<QString>("meldung");
    // A paste that went well shows a note, not a message; a skipped heading is named in one.
    QTest::newRow("Einfügen") << "einfuegenKurz" << "20000 Zeilen eingefügt (erste Zeile als Überschrift übergangen).";
    QTest::newRow("Clipboard") << "clipboardKurz" << "Tabelle im Clipboard !";
    QTest::newRow("Berechnen") << "berechnenKurz" << "Mindestens 3 Punkte erforderlich !";
  }

  void meldungNichtVerdeckt() {
    QFETCH(QString, auftrag);
    QFETCH(QString, meldung);
    vorbereiten(QString());
    if (auftrag == QLatin1String("einfuegenKurz")) {
      kleineTabelle();
      gitter()->setzeAktuelleZelle(1, 1);
      QGuiApplication::clipboard()->setText(QStringLiteral("x\ty\r\n") + vieleZeilen(20000));
      QVERIFY(QGuiApplication::clipboard()->text().size() >= tGitterAustausch::nebenlaeufigAb);
    } else if (auftrag == QLatin1String("clipboardKurz")) {
      grosseTabelle(TFormDatenTabelle::clipboardNebenlaeufigAb + 1);
    } else {
      grosseTabelle(TForm1::tabelleNebenlaeufigAb + 1);
      tZellSpeicher& z = gitter()->speicher();
      for (int r = 3; r < z.zeilen(); ++r) z.feld(2, r).clear();
      gitter()->zellenGeaendert();
      modell(1);
    }
    waechter.reset();  // this test answers the message itself, late
    tAbdeckungsWaechter abdeckung;
    starten(auftrag.chopped(4));
    QVERIFY(tHintergrund::irgendeinerLaeuft());
    warten();
    QTRY_COMPARE_WITH_TIMEOUT(abdeckung.meldungen, QStringList{meldung}, 5000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(abdeckung.verdeckt, QStringList());
    QVERIFY(!fortschrittSichtbar());
  }

  // Esc on every road of the compute command, in the dialog or in any
  // window, or the dialog's button: no marker, point, coefficient, range or
  // memo line changes.
  void escLaesstAllesWieVorher_data() {
    QTest::addColumn<bool>("grosseTabelle");
    QTest::addColumn<bool>("beimSchreiben");
    QTest::addColumn<QString>("wie");
    QTest::newRow("bis 20000 Zeilen, beim Rechnen, Esc im Dialog") << false << false << "Dialog";
    QTest::newRow("bis 20000 Zeilen, beim Rechnen, Knopf Abbrechen") << false << false << "Knopf";
    QTest::newRow("bis 20000 Zeilen, beim Schreiben, Esc in der Tabelle") << false << true << "Tabelle";
    QTest::newRow("große Tabelle, beim Lesen und Rechnen, Esc im Dialog") << true << false << "Dialog";
    QTest::newRow("große Tabelle, beim Rechnen, Esc im Hauptfenster") << true << false << "Hauptfenster";
    QTest::newRow("große Tabelle, beim Schreiben, Knopf Abbrechen") << true << true << "Knopf";
  }

  void escLaesstAllesWieVorher() {
    QFETCH(bool, grosseTabelle);
    QFETCH(bool, beimSchreiben);
    QFETCH(QString, wie);
    vorbereiten(QString());
    ::grosseTabelle(beimSchreiben ? 20000 : 3000);
    modell(beimSchreiben ? 1 : 0);
    TForm1::synchronGrenze = 0;
    if (grosseTabelle) TForm1::tabelleNebenlaeufigAb = 0;
    tMemoSchreiber::groesstesStueck = 1;  // one block a turn: the text is still being written at Esc
    const tAlles vorher = allesNehmen();
    const int memoZeilen = memo()->blockCount();
    starten(QStringLiteral("berechnen"));
    QVERIFY(Form1->berechnungLaeuft());
    auto* dialog = Form1->findChild<QProgressDialog*>(QStringLiteral("dlgBerechnung"));
    QVERIFY(dialog && dialog->isVisible());
    if (beimSchreiben) test::bisMehrBloecke(memo(), memoZeilen);
    QVERIFY(Form1->berechnungLaeuft());
    if (wie == QLatin1String("Dialog"))
      QTest::keyClick(dialog, Qt::Key_Escape);
    else if (wie == QLatin1String("Tabelle"))
      QTest::keyClick(gitter(), Qt::Key_Escape);
    else if (wie == QLatin1String("Hauptfenster"))
      QTest::keyClick(memo(), Qt::Key_Escape);
    else
      QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    warten();
    QVERIFY(allesNehmen() == vorher);
    QVERIFY(!fortschrittSichtbar());
  }

  // Quitting while a job runs: the worker is stopped and awaited before the
  // event loop returns, and nothing of the job is applied.
  void beendenWaehrendDerArbeit_data() {
    QTest::addColumn<QString>("auftrag");
    QTest::addColumn<QString>("wie");
    QTest::newRow("Einfügen, Hauptfenster geschlossen") << "einfuegen" << "schliessen";
    QTest::newRow("Clipboard, Programm beendet") << "clipboard" << "beenden";
    QTest::newRow("Berechnen, Hauptfenster geschlossen") << "berechnen" << "schliessen";
    QTest::newRow("Berechnen, Esc, dann Hauptfenster geschlossen") << "berechnen" << "Esc";
    QTest::newRow("Berechnen bis 20000 Zeilen, Programm beendet") << "berechnenKlein" << "beenden";
    QTest::newRow("Auswertung, Hauptfenster geschlossen") << "auswerten" << "schliessen";
  }

  void beendenWaehrendDerArbeit() {
    QFETCH(QString, auftrag);
    QFETCH(QString, wie);
    vorbereiten(auftrag);
    const tAlles vorher = allesNehmen();
    bool gestartet = false, liefBeimBeenden = false, nachFrist = false;
    QTimer::singleShot(0, this, [&] {
      starten(auftrag);
      gestartet = tHintergrund::irgendeinerLaeuft();
    });
    QTimer::singleShot(30, this, [&] {
      liefBeimBeenden = tHintergrund::irgendeinerLaeuft();
      if (wie == QLatin1String("Esc")) QTest::keyClick(memo(), Qt::Key_Escape);
      if (wie == QLatin1String("beenden"))
        QCoreApplication::quit();
      else
        Form1->close();
    });
    QTimer::singleShot(60000, this, [&] {
      nachFrist = true;
      QCoreApplication::exit(1);
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    // Ending the program with the table changed by the preparation asks
    // first; the watchdog drops the changes.
    QStringList meldungen = waechter->abholen();
    meldungen.removeAll(QStringLiteral("Die Tabelle enthält Änderungen, die nicht gespeichert sind.\n"
                                       "Soll sie vor dem Beenden gespeichert werden?"));
    for (const QString& meldung : meldungen) waechter->meldungen << meldung;
    // Nothing ran in between: what is seen here is what the loop left.
    QVERIFY(!tHintergrund::irgendeinerLaeuft());
    QVERIFY(!Form1->berechnungLaeuft());
    QVERIFY(!FormDatenTabelle->clipboardLaeuft() && !FormDatenTabelle->austausch()->beschaeftigt());
    QVERIFY(!kind<tAuswertungenSteuerung>(Form1, "auswertungenSteuerung")->laeuft());
    for (QThread* faden : Form1->findChildren<QThread*>()) QVERIFY(faden->isFinished());
    for (QThread* faden : FormDatenTabelle->findChildren<QThread*>()) QVERIFY(faden->isFinished());
    QVERIFY(gestartet && liefBeimBeenden && !nachFrist);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(allesNehmen() == vorher);
  }

 private:
  std::unique_ptr<test::tMeldungsWaechter> waechter;
};

NODALIS_TEST_MAIN(TestHintergrund)
#include "tst_hintergrund.moc"
