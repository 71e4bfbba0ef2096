// Monkey test: a seeded random walk of user actions over the three real
// windows. It fails on a crash or sanitizer report (the process dies and
// prints its last actions), on an action that blocks longer than 2 s (wall
// time less the time the thread waited for a processor), and on
// an error report whose text is empty or not German.
//
//   NODALIS_AFFE_SAAT=<n>       seed (default below, so that CI repeats)
//   NODALIS_AFFE_AKTIONEN=<n>   number of actions (default 20,000)
//   NODALIS_AFFE_PROTOKOLL=1    print every action before it runs
//
// The actions are the rows of aktionsTabelle(); a new command gets a row.

#include "uAffeHilfe.h"

#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uTestHilfe.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

using namespace nodalis;
using namespace nodalis::affe;

namespace {

constexpr quint64 standardSaat = 20261217;
constexpr int standardAktionen = 20000;
constexpr qint64 grenzeMs = 2000;
constexpr int malTakt = 8;  // the windows paint after every eighth action

// ---- the actions -----------------------------------------------------------

const char* const x0Edit = "EditStellex0";
const char* const grafikEdits[] = {"EditXvonbis", "EditYvonbis", "EditSkalen", "EditAchsen"};

QAbstractItemView* gitter() { return kind<QAbstractItemView>(FormDatenTabelle, "strGrdTabelle"); }

// A click on a random data cell, scrolled into view first.
void gitterZelleKlicken(tAffe& affe) {
  if (!affe.fensterOeffnen(FormDatenTabelle)) return;
  QAbstractItemView* g = gitter();
  QAbstractItemModel* m = g->model();
  if (m->rowCount() == 0 || m->columnCount() == 0) return;
  // Mostly near the top, where the points are.
  const int zeile = affe.zufall(4) ? affe.zufall(std::min(m->rowCount(), 12)) : affe.zufall(m->rowCount());
  const QModelIndex index = m->index(zeile, affe.zufall(m->columnCount()));
  g->scrollTo(index);
  const QRect rechteck = g->visualRect(index);
  affe.protokoll(QStringLiteral("Zelle %1,%2").arg(index.column()).arg(index.row()));
  if (!g->viewport()->rect().contains(rechteck.center())) return;
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rechteck.center());
}

void gitterTippen(tAffe& affe) {
  if (!affe.fensterOeffnen(FormDatenTabelle)) return;
  if (!gitter()->isAncestorOf(QApplication::focusWidget())) gitter()->setFocus(Qt::MouseFocusReason);
  affe.tippen(affe.zufallsText(), gitter());
  if (affe.zufall(3) == 0) affe.taste(Qt::Key_Return, {}, gitter());
}

void gitterLangerText(tAffe& affe) {
  if (!affe.fensterOeffnen(FormDatenTabelle)) return;
  gitter()->setFocus(Qt::MouseFocusReason);
  affe.langerText(gitter());
}

// Keys a user presses in a table: moving, editing, the clipboard.
void gitterTaste(tAffe& affe) {
  if (!affe.fensterOeffnen(FormDatenTabelle)) return;
  static const tTaste tasten[] = {
      {Qt::Key_Return, {}},     {Qt::Key_Enter, {}},      {Qt::Key_Tab, {}},       {Qt::Key_Backtab, Qt::ShiftModifier},
      {Qt::Key_Delete, {}},     {Qt::Key_Backspace, {}},  {Qt::Key_Escape, {}},    {Qt::Key_F2, {}},
      {Qt::Key_Up, {}},         {Qt::Key_Down, {}},       {Qt::Key_Left, {}},      {Qt::Key_Right, {}},
      {Qt::Key_Home, {}},       {Qt::Key_End, {}},        {Qt::Key_PageDown, {}},  {Qt::Key_PageUp, {}},
      {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_End, Qt::ControlModifier},
      {Qt::Key_A, Qt::ControlModifier},  {Qt::Key_C, Qt::ControlModifier},  {Qt::Key_V, Qt::ControlModifier},
      {Qt::Key_X, Qt::ControlModifier},  {Qt::Key_Z, Qt::ControlModifier},  {Qt::Key_Delete, Qt::ShiftModifier},
  };
  if (!gitter()->isAncestorOf(QApplication::focusWidget())) gitter()->setFocus(Qt::MouseFocusReason);
  const tTaste& t = tasten[affe.zufall(std::size(tasten))];
  affe.taste(t.taste, t.modifikatoren, gitter());
}

// Focus by a click into the edit, sometimes all selected, a text, then Return,
// Tab, Delete or nothing.
void editTippen(tAffe& affe, QWidget* fenster, const char* name) {
  if (!affe.fensterOeffnen(fenster)) return;
  auto* edit = kind<QLineEdit>(fenster, name);
  affe.protokoll(QString::fromLatin1(name));
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2 + affe.zufall(std::max(1, edit->width() - 4)), edit->height() / 2));
  if (affe.zufall(2)) affe.taste(Qt::Key_A, Qt::ControlModifier, edit);
  affe.tippen(affe.zufallsText(), edit);
  switch (affe.zufall(5)) {
    case 0: affe.taste(Qt::Key_Return, {}, edit); break;
    case 1: affe.taste(Qt::Key_Tab, {}, edit); break;
    case 2: affe.taste(Qt::Key_Delete, {}, edit); break;
    case 3: affe.taste(Qt::Key_Backspace, {}, edit); break;
    default: break;
  }
}

void editLangerText(tAffe& affe, QWidget* fenster, const char* name) {
  if (!affe.fensterOeffnen(fenster)) return;
  auto* edit = kind<QLineEdit>(fenster, name);
  edit->setFocus(Qt::MouseFocusReason);
  affe.protokoll(QString::fromLatin1(name));
  affe.langerText(edit);
  if (affe.zufall(2)) affe.taste(affe.zufall(2) ? Qt::Key_Return : Qt::Key_Tab, {}, edit);
}

void grafikEditTippen(tAffe& affe) {
  editTippen(affe, FormKoSys, grafikEdits[affe.zufall(std::size(grafikEdits))]);
}

void grafikEditLangerText(tAffe& affe) {
  editLangerText(affe, FormKoSys, grafikEdits[affe.zufall(std::size(grafikEdits))]);
}

// Return, Tab, Shift+Tab, Escape or Delete to whatever has the focus in a
// random window.
void fokusTaste(tAffe& affe) {
  static const tTaste tasten[] = {{Qt::Key_Return, {}}, {Qt::Key_Tab, {}},    {Qt::Key_Backtab, Qt::ShiftModifier},
                                  {Qt::Key_Escape, {}}, {Qt::Key_Delete, {}}, {Qt::Key_Tab, Qt::ControlModifier},
                                  {Qt::Key_Space, {}},  {Qt::Key_Up, {}},     {Qt::Key_Down, {}}};
  QWidget* fenster = affe.zufallsFenster();
  if (!affe.fensterOeffnen(fenster)) return;
  const tTaste& t = tasten[affe.zufall(std::size(tasten))];
  affe.taste(t.taste, t.modifikatoren, fenster);
}

// Any text to whatever has the focus (the memo, a combo box, a button ...).
void fokusTippen(tAffe& affe) {
  QWidget* fenster = affe.zufallsFenster();
  if (!affe.fensterOeffnen(fenster)) return;
  affe.tippen(affe.zufallsText(), fenster);
}

void memoTippen(tAffe& affe) {
  if (!affe.fensterOeffnen(Form1)) return;
  auto* memo = kind<QPlainTextEdit>(Form1, "MemoErgebnisse");
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  affe.tippen(affe.zufallsText(), memo);
  affe.taste(affe.zufall(2) ? Qt::Key_Tab : Qt::Key_Return, {}, memo);
}

// The decimals and the raster with the keyboard (no popup), or a typed item
// text in the editable decimals box.
void comboWechseln(tAffe& affe, QWidget* fenster, const char* name) {
  if (!affe.fensterOeffnen(fenster)) return;
  auto* box = kind<QComboBox>(fenster, name);
  box->setFocus(Qt::MouseFocusReason);
  affe.protokoll(QString::fromLatin1(name));
  const int wahl = affe.zufall(6);
  if (wahl < 2) {
    affe.taste(wahl ? Qt::Key_Up : Qt::Key_Down, {}, box);
  } else if (wahl < 4) {
    affe.taste(wahl == 2 ? Qt::Key_Home : Qt::Key_End, {}, box);
  } else if (box->isEditable()) {
    affe.taste(Qt::Key_A, Qt::ControlModifier, box);
    affe.tippen(wahl == 4 ? box->itemText(affe.zufall(box->count())) : affe.zufallsText(), box);
    affe.taste(Qt::Key_Tab, {}, box);
  }
}

void nachkommaStellen(tAffe& affe) { comboWechseln(affe, Form1, "cmbBoxNachkommaStellen"); }
void raster(tAffe& affe) { comboWechseln(affe, FormKoSys, "ComboBoxRaster"); }

void fensterSchliessen(tAffe& affe) {
  QWidget* fenster = affe.zufall(2) ? static_cast<QWidget*>(FormDatenTabelle) : FormKoSys;
  affe.protokoll(fenster->objectName());
  fenster->close();
}

void fensterAktivieren(tAffe& affe) { affe.fensterOeffnen(affe.zufallsFenster()); }

// Points that can be read: a few rows of numbers from the top, each cell
// typed and ended with Return.
void punkteTippen(tAffe& affe) {
  if (!affe.fensterOeffnen(FormDatenTabelle)) return;
  QAbstractItemView* g = gitter();
  QAbstractItemModel* m = g->model();
  if (m->rowCount() == 0 || m->columnCount() < 2) return;
  const int anzahl = std::min(m->rowCount(), 2 + affe.zufall(5));
  const int erste = affe.zufall(std::max(1, std::min(m->rowCount(), 8) - anzahl + 1));
  affe.protokoll(QStringLiteral("%1 Punkte ab Zeile %2").arg(anzahl).arg(erste));
  for (int i = 0; i < anzahl; ++i) {
    for (int spalte = 0; spalte < 2; ++spalte) {
      const QModelIndex index = m->index(erste + i, spalte);
      g->setFocus(Qt::MouseFocusReason);
      g->setCurrentIndex(index);
      affe.tippen(affe.zahlText(), g);
      affe.taste(Qt::Key_Return, {}, g);
    }
  }
}

// A few lines of numbers and text, now and then a table of up to 1,500
// ascending points (what a paste into the table would bring), a
// spreadsheet's CSV of three columns (comment, heading, quoted cells with
// digit grouping: it goes through the import preview), or one word.
void zwischenablageFuellen(tAffe& affe) {
  QString text;
  const int art = affe.zufall(8);
  if (art == 0) {
    const int zeilen = 50 + affe.zufall(1451);
    for (int i = 0; i < zeilen; ++i)
      text += QString::number(i) + QStringLiteral("\t") + QString::number(affe.zufall(10001) / 1000.0 - 5.0) +
              QStringLiteral("\r\n");
  } else if (art == 2) {
    text = QStringLiteral("# Messung\r\n\"Zeit\";\"x\";\"y\"\r\n");
    const int zeilen = 3 + affe.zufall(200);
    for (int i = 0; i < zeilen; ++i)
      text += QStringLiteral("\"%1\";\"%2.%3,5\";%4\r\n")
                  .arg(i)
                  .arg(1 + affe.zufall(9))
                  .arg(affe.zufall(1000), 3, 10, QLatin1Char('0'))
                  .arg(affe.zahlText());
  } else if (art == 1) {
    text = affe.zufallsText();
  } else {
    const int zeilen = affe.zufall(6);
    for (int i = 0; i < zeilen; ++i)
      text += affe.zahlText() + (affe.zufall(2) ? QStringLiteral("\t") : QStringLiteral(" ")) + affe.zufallsText() +
              QStringLiteral("\r\n");
  }
  affe.protokoll(QString::number(text.size()) + QStringLiteral(" Zeichen"));
  QGuiApplication::clipboard()->setText(text);
}

// Gestures on the picture and the memo: wheel, drag, context menu (a menu that
// opens is answered by the watcher with a random item).
void bildRad(tAffe& affe) {
  if (!affe.fensterOeffnen(FormKoSys)) return;
  affe.rad(kind<QWidget>(FormKoSys, "Image1"));
}

void bildZiehen(tAffe& affe) {
  if (!affe.fensterOeffnen(FormKoSys)) return;
  affe.ziehen(kind<QWidget>(FormKoSys, "Image1"));
}

void kontextMenue(tAffe& affe) {
  struct tZiel {
    QWidget* (*fenster)();
    const char* name;
  };
  static const tZiel ziele[] = {
      {[]() -> QWidget* { return FormKoSys; }, "Image1"},
      {[]() -> QWidget* { return Form1; }, "MemoErgebnisse"},
      {[]() -> QWidget* { return FormDatenTabelle; }, "strGrdTabelle"},
      {[]() -> QWidget* { return Form1; }, "EditStellex0"},
      {[]() -> QWidget* { return FormKoSys; }, "EditXvonbis"},
  };
  const tZiel& ziel = ziele[affe.zufall(std::size(ziele))];
  if (!affe.fensterOeffnen(ziel.fenster())) return;
  affe.protokoll(QString::fromLatin1(ziel.name));
  affe.kontextMenue(kind<QWidget>(ziel.fenster(), ziel.name));
}

// name, weight, action: the weights are relative frequencies.
const std::vector<tAktion>& aktionsTabelle() {
  static const std::vector<tAktion> tabelle = {
      {"Gitter: Zelle anklicken", 60, gitterZelleKlicken},
      {"Gitter: Text tippen", 90, gitterTippen},
      {"Gitter: Taste", 90, gitterTaste},
      {"Gitter: langer Text", 2, gitterLangerText},
      {"Gitter: Punkte tippen", 12, punkteTippen},
      {"x0: tippen", 35, [](tAffe& a) { editTippen(a, Form1, x0Edit); }},
      {"x0: langer Text", 2, [](tAffe& a) { editLangerText(a, Form1, x0Edit); }},
      {"Grafik: Edit tippen", 30, grafikEditTippen},
      {"Grafik: Edit langer Text", 2, grafikEditLangerText},
      {"Fokus: Taste", 30, fokusTaste},
      {"Fokus: tippen", 10, fokusTippen},
      {"Memo: tippen", 4, memoTippen},
      {"spBtnBerechne", 16, [](tAffe& a) { a.knopf(Form1, "spBtnBerechne"); }},
      {"spBtnZeigeTabelle", 4, [](tAffe& a) { a.knopf(Form1, "spBtnZeigeTabelle"); }},
      {"spBtnZeigeGrafik", 8, [](tAffe& a) { a.knopf(Form1, "spBtnZeigeGrafik"); }},
      {"Modell Newton", 8, [](tAffe& a) { a.knopf(Form1, "rdGrpInterpolationsmodellItem0"); }},
      {"Modell Splines", 8, [](tAffe& a) { a.knopf(Form1, "rdGrpInterpolationsmodellItem1"); }},
      {"chkZeigeMatrix", 4, [](tAffe& a) { a.knopf(Form1, "chkZeigeMatrix"); }},
      {"Nachkommastellen", 10, nachkommaStellen},
      {"SpeedButtonZePlus", 6, [](tAffe& a) { a.knopf(FormDatenTabelle, "SpeedButtonZePlus"); }},
      {"SpeedButtonTabellenZeileLoeschen", 5,
       [](tAffe& a) { a.knopf(FormDatenTabelle, "SpeedButtonTabellenZeileLoeschen"); }},
      {"SpeedButtonTabellenSpalteLoeschen", 3,
       [](tAffe& a) { a.knopf(FormDatenTabelle, "SpeedButtonTabellenSpalteLoeschen"); }},
      {"SpeedButtonTabLoeschen", 2, [](tAffe& a) { a.knopf(FormDatenTabelle, "SpeedButtonTabLoeschen"); }},
      {"SpeedButtonInsClipB", 3, [](tAffe& a) { a.knopf(FormDatenTabelle, "SpeedButtonInsClipB"); }},
      {"SpeedButtonInsClipboard", 3, [](tAffe& a) { a.knopf(FormKoSys, "SpeedButtonInsClipboard"); }},
      {"Raster", 5, raster},
      {"Fenster schließen", 4, fensterSchliessen},
      {"Fenster aktivieren", 8, fensterAktivieren},
      {"Zwischenablage füllen", 3, zwischenablageFuellen},
      {"Bild: Mausrad", 5, bildRad},
      {"Bild: ziehen", 4, bildZiehen},
      {"Kontextmenü", 6, kontextMenue},
  };
  return tabelle;
}

// Nanoseconds this thread has waited for a processor so far (second field
// of /proc/thread-self/schedstat); 0 where the kernel does not say.
qint64 warteZeitNs() {
  std::ifstream datei("/proc/thread-self/schedstat");
  long long lauf = 0, warte = 0;
  datei >> lauf >> warte;
  return datei ? warte : 0;
}

quint64 zahlAusUmgebung(const char* name, quint64 vorgabe) {
  bool ok = false;
  const quint64 wert = qEnvironmentVariable(name).toULongLong(&ok);
  return ok ? wert : vorgabe;
}

}  // namespace

class TestAffe : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    fensterErzeugen();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
  }

  // The German check itself: the texts the program reports pass, the texts
  // of the standard library and empty ones do not.
  void deutscherText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("deutsch");
    QTest::newRow("Division") << QStringLiteral("Division durch Null bei Newton-Koeffizienten !") << true;
    QTest::newRow("Umlaut") << QStringLiteral("Splinestück 3 gibt es nicht !") << true;
    QTest::newRow("Position") << QStringLiteral("Fehler an Position 4") << true;
    QTest::newRow("Punkte") << QStringLiteral("Mindestens 3 Punkte erforderlich !") << true;
    QTest::newRow("leer") << QString() << false;
    QTest::newRow("Leerzeichen") << QStringLiteral("  ") << false;
    QTest::newRow("vector") << QStringLiteral("vector::_M_range_check: __n (which is 5) >= this->size() (which is 5)")
                            << false;
    QTest::newRow("bad_alloc") << QStringLiteral("std::bad_alloc") << false;
    QTest::newRow("stod") << QStringLiteral("stod") << false;
    QTest::newRow("englisch") << QStringLiteral("Division by zero in the Newton coefficients") << false;
    QTest::newRow("gemischt") << QStringLiteral("Fehler: invalid argument") << false;
  }
  void deutscherText() {
    QFETCH(QString, text);
    QFETCH(bool, deutsch);
    QCOMPARE(istDeutsch(text), deutsch);
  }

  // An exception that leaves an event handler reaches the error report, and
  // the watcher sees its text there: an English one is a violation, a German
  // one is not.
  void fehlerberichtBeobachtet_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("verstoesse");
    QTest::newRow("deutsch") << QStringLiteral("Division durch Null bei xyz !") << 0;
    QTest::newRow("englisch") << QStringLiteral("vector::_M_range_check") << 1;
    QTest::newRow("leer") << QString() << 1;
  }
  void fehlerberichtBeobachtet() {
    QFETCH(QString, text);
    QFETCH(int, verstoesse);
    tAffe affe(1, false);
    const std::string was = text.toStdString();
    QTimer::singleShot(0, Form1, [was] { throw std::runtime_error(was); });
    QTRY_COMPARE(affe.waechter.anzahlMeldungen, 1);
    QCOMPARE(affe.waechter.texte.begin()->first, text);
    QCOMPARE(affe.waechter.verstoesse.size(), verstoesse);
  }

  void zufallsGang() {
    const quint64 saat = zahlAusUmgebung("NODALIS_AFFE_SAAT", standardSaat);
    const int anzahl = static_cast<int>(zahlAusUmgebung("NODALIS_AFFE_AKTIONEN", standardAktionen));
    qInfo("Affe: Saat %llu, %d Aktionen (NODALIS_AFFE_SAAT=%llu NODALIS_AFFE_AKTIONEN=%d wiederholt sie)", saat,
          anzahl, saat, anzahl);

    // Odd seeds walk with German regional settings (decimal comma, group
    // dot), even ones with English ones.
    const QLocale gebiet = saat % 2 ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English);
    regionaleEinstellungenAus(gebiet);
    qInfo("Affe: Ländereinstellungen %s", qPrintable(gebiet.name()));
    tAffe affe(saat, qEnvironmentVariableIntValue("NODALIS_AFFE_PROTOKOLL") != 0);
    const std::vector<tAktion>& tabelle = aktionsTabelle();
    std::vector<int> summen;
    int summe = 0;
    for (const tAktion& a : tabelle) summen.push_back(summe += a.gewicht);

    struct tZeiten {
      int anzahl = 0;
      qint64 summe = 0, laengste = 0;  // ms
    };
    std::map<QString, tZeiten> statistik;
    QElapsedTimer gesamt;
    gesamt.start();
    for (int nr = 1; nr <= anzahl; ++nr) {
      const int wurf = affe.zufall(summe);
      const tAktion& aktion = tabelle[std::upper_bound(summen.begin(), summen.end(), wurf) - summen.begin()];
      affe.beginne(nr, aktion.name);
      QElapsedTimer uhr;
      uhr.start();
      const qint64 warteVorher = warteZeitNs();
      affe.malenAufschieben(nr % malTakt != 0);
      aktion.tun(affe);
      affe.ereignisseAbarbeiten();
      // Wall time, less the time the machine gave to other processes: on a
      // busy machine that is what the program itself took.
      const qint64 wandMs = uhr.elapsed();
      const qint64 ms = std::max<qint64>(0, wandMs - (warteZeitNs() - warteVorher) / 1000000);
      tZeiten& zeiten = statistik[QString::fromUtf8(aktion.name)];
      ++zeiten.anzahl;
      zeiten.summe += ms;
      zeiten.laengste = std::max(zeiten.laengste, ms);
      if (ms > grenzeMs)
        QFAIL(qPrintable(QStringLiteral("Aktion %1 blockierte %2 ms (%3 ms Wanduhr):\n").arg(nr).arg(ms).arg(wandMs) +
                         affe.letzteAktionen()));
      if (!affe.waechter.verstoesse.isEmpty())
        QFAIL(qPrintable(QStringLiteral("Aktion %1: ").arg(nr) + affe.waechter.verstoesse.join(QStringLiteral("; ")) +
                         QStringLiteral("\n") + affe.letzteAktionen()));
    }

    qInfo("Affe: %d Aktionen in %.1f s, %d Meldungen, %d Menüs, Saat %llu", anzahl, gesamt.elapsed() / 1000.0,
          affe.waechter.anzahlMeldungen, affe.waechter.anzahlMenues, saat);
    for (const auto& [name, z] : statistik)
      qInfo("  %-36s %6d mal, zusammen %6lld ms, längste %5lld ms", qPrintable(name), z.anzahl, z.summe, z.laengste);
    for (const auto& [text, zahl] : affe.waechter.texte)
      qInfo("  Meldung %5d mal: %s", zahl, qPrintable(text.left(150)));
  }
};

NODALIS_TEST_MAIN(TestAffe)
#include "tst_affe.moc"
