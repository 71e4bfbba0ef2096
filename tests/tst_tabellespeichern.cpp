// Keeping what was typed: the table saved and opened as a CSV file through
// the grid's context menu and its keys (round trip, locale, failures, a
// large table off the event loop, undo of an open, the import preview for
// wide files), the report saved from the memo's context menu, the folder
// the file dialogs remember, and the question before the program ends with
// a changed table.

#include "uAuswertungenGUI.h"
#include "uBerichtDatei.h"
#include "uDateiOrdner.h"
#include "uGitterAustausch.h"
#include "uHintergrund.h"
#include "uImportVorschau.h"
#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"
#include "uTestHilfe.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <string>

using namespace nodalis;

namespace {

TStringGitter* gitter() { return FormDatenTabelle->strGrdTabelle(); }

void zeigen() {
  FormDatenTabelle->show();
  FormDatenTabelle->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(FormDatenTabelle));
  gitter()->setFocus();
}

// Rows separated by "/", cells by "|", into rows 1 … of columns 1 and 2.
void fuellen(const QString& zeilen) {
  const QStringList liste = zeilen.split(QLatin1Char('/'));
  for (int r = 0; r < liste.size(); ++r) {
    const QStringList zellen = liste[r].split(QLatin1Char('|'));
    for (int c = 0; c < 2; ++c) gitter()->setzeZelle(c + 1, r + 1, zellen.value(c));
  }
}

// Rows von … bis of columns 1 and 2, as fuellen takes them.
QString zellen(int von, int bis) {
  QStringList zeilen;
  for (int zeile = von; zeile <= bis; ++zeile)
    zeilen << gitter()->zelle(1, zeile) + QLatin1Char('|') + gitter()->zelle(2, zeile);
  return zeilen.join(QLatin1Char('/'));
}

QByteArray lesen(const QString& pfad) {
  QFile datei(pfad);
  if (!datei.open(QIODevice::ReadOnly)) return "(fehlt)";
  return datei.readAll();
}

QString schreiben(const QString& pfad, const QByteArray& inhalt) {
  QFile datei(pfad);
  if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size()) return {};
  return pfad;
}

QAction* gitterAktion(const char* name) {
  for (QAction* a : gitter()->actions())
    if (a->objectName() == QLatin1String(name)) return a;
  return nullptr;
}

QPlainTextEdit* memo() { return Form1->findChild<QPlainTextEdit*>(QStringLiteral("MemoErgebnisse")); }

QAction* memoAktion(QMenu& menue, const char* name) {
  for (QAction* a : menue.actions())
    if (a->objectName() == QLatin1String(name)) return a;
  return nullptr;
}

void berichtSpeichern() {
  auto* steuerung = Form1->findChild<tAuswertungenSteuerung*>(QStringLiteral("auswertungenSteuerung"));
  QVERIFY(steuerung);
  std::unique_ptr<QMenu> menue(steuerung->kontextMenue(QPoint(5, 5)));
  QAction* aktion = memoAktion(*menue, "aktBerichtSpeichern");
  QVERIFY(aktion);
  QCOMPARE(aktion->text(), QStringLiteral("Bericht speichern …"));
  aktion->trigger();
}

// The files in ordner, names only.
QStringList dateien(const QString& ordner) {
  return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

class TestTabelleSpeichern : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    fensterErzeugen();
  }

  void init() {
    rechenZustandZuruecksetzen();
    dezimalTrenner = ',';
    gruppenTrenner = std::string(1, '.');
    dateiOrdnerVergessen();
    delete FormDatenTabelle;
    FormDatenTabelle = new TFormDatenTabelle();
  }

  void cleanup() {
    Form1->berichtDateiFragen = nullptr;
    memo()->clear();
    if (Form1->isVisible()) {
      test::tMeldungsWaechter waechter;
      Form1->close();
    }
  }

  // Saved with Ctrl+S and opened with Ctrl+O, the cells come back as Ctrl+C
  // gives them; the file is UTF-8 with the locale's separator and decimal
  // sign and a heading line. Cells below the file's rows are emptied.
  void rundreise_data() {
    QTest::addColumn<char>("dezimal");
    QTest::addColumn<QString>("tabelle");
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QString>("zurueck");
    QTest::newRow("deutsch: Semikolon und Dezimalkomma")
        << ',' << "0|-3/-2,75|1.5/|/abc|Wert; „zitiert“/1e-3|"
        << QByteArray("x;y\r\n0;-3\r\n-2,75;1,5\r\n;\r\nabc;\"Wert; „zitiert“\"\r\n1e-3;\r\n")
        << "0|-3/-2,75|1,5/|/abc|Wert; „zitiert“/1e-3|";
    QTest::newRow("englisch: Komma und Dezimalpunkt")
        << '.' << "0|-3/-2.75|1,5/|/abc|a,b/1|234"
        << QByteArray("x,y\r\n0,-3\r\n-2.75,1.5\r\n,\r\nabc,\"a,b\"\r\n1,234\r\n")
        << "0|-3/-2.75|1.5/|/abc|a,b/1|234";
  }

  void rundreise() {
    QFETCH(char, dezimal);
    QFETCH(QString, tabelle);
    QFETCH(QByteArray, datei);
    QFETCH(QString, zurueck);
    dezimalTrenner = dezimal;
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("punkte.csv"));
    zeigen();
    fuellen(tabelle);
    const int zeilen = static_cast<int>(tabelle.count(QLatin1Char('/'))) + 1;
    QVERIFY(FormDatenTabelle->tabelleGeaendert());
    test::tMeldungsWaechter waechter;
    FormDatenTabelle->speichernDateiFragen = [&](const QString&) { return pfad; };
    QTest::keyClick(gitter(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(lesen(pfad), datei);
    QVERIFY(!FormDatenTabelle->tabelleGeaendert());

    // Other cells, also below the file's rows, give way to the file.
    fuellen(QStringLiteral("7|7/7|7/7|7/7|7/7|7/7|7/7|7/7|7/7|7"));
    gitter()->setzeZelle(2, 15, QStringLiteral("unten"));
    const QString vorOeffnen = zellen(1, 15);
    FormDatenTabelle->oeffnenDateiFragen = [&](const QString&) { return pfad; };
    QTest::keyClick(gitter(), Qt::Key_O, Qt::ControlModifier);
    // The text cells are named, as after a paste.
    QCOMPARE(waechter.abholen(),
             QStringList{QStringLiteral("%1 Zeilen eingefügt (erste Zeile als Überschrift übergangen).\n"
                                        "1 Zeile mit nicht lesbaren Zellen, die erste ist Zeile 4 („abc“).")
                             .arg(zeilen)});
    QCOMPARE(zellen(1, zeilen), zurueck);
    QCOMPARE(zellen(zeilen + 1, 15), QStringList(15 - zeilen, QStringLiteral("|")).join(QLatin1Char('/')));
    QCOMPARE(gitter()->zeilenAnzahl(), 16);
    QVERIFY(!FormDatenTabelle->tabelleGeaendert());

    // One Ctrl+Z takes the whole open back.
    QCOMPARE(QString::fromStdString(gitter()->verlauf().rueckgaengigName()),
             QStringLiteral("Öffnen von „punkte.csv“ (%1 Zeilen)").arg(zeilen));
    zeigen();  // the message took the focus
    QTest::keyClick(gitter(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(zellen(1, 15), vorOeffnen);
    QVERIFY(FormDatenTabelle->tabelleGeaendert());
  }

  // An empty table is saved as its heading line alone, and that file opens
  // as an empty table again, also over cells, as one step.
  void leereTabelleRundreise() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("leer.csv"));
    zeigen();
    fuellen(QStringLiteral("|/|/|/|"));
    FormDatenTabelle->speichernDateiFragen = [&](const QString&) { return pfad; };
    FormDatenTabelle->oeffnenDateiFragen = [&](const QString&) { return pfad; };
    test::tMeldungsWaechter waechter;
    FormDatenTabelle->aktTabelleSpeichernExecute();
    QCOMPARE(lesen(pfad), QByteArray("x;y\r\n"));
    fuellen(QStringLiteral("1|2"));
    FormDatenTabelle->aktTabelleOeffnenExecute();
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(zellen(1, 2), QStringLiteral("|/|"));
    QVERIFY(!FormDatenTabelle->tabelleGeaendert());
    QVERIFY(gitter()->rueckgaengig());
    QCOMPARE(zellen(1, 2), QStringLiteral("1|2/|"));
  }

  // Both commands are in the grid's context menu, with their keys.
  void kontextMenue() {
    QAction* speichern = gitterAktion("aktTabelleSpeichern");
    QAction* oeffnen = gitterAktion("aktTabelleOeffnen");
    QVERIFY(speichern && oeffnen);
    QCOMPARE(gitter()->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(speichern->text(), QStringLiteral("Tabelle speichern unter …"));
    QCOMPARE(oeffnen->text(), QStringLiteral("Tabelle öffnen …"));
    QCOMPARE(speichern->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(oeffnen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  }

  // Ctrl+S in an open cell editor saves what was typed there.
  void speichernAusDemZellEditor() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("t.csv"));
    zeigen();
    gitter()->setzeAktuelleZelle(2, 2);
    QTest::keyClick(gitter(), '4');  // opens the editor
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor, '2');
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    FormDatenTabelle->speichernDateiFragen = [&](const QString&) { return pfad; };
    test::tMeldungsWaechter waechter;
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(lesen(pfad), QByteArray("x;y\r\n0;-3\r\n6;42\r\n8;3\r\n9;9\r\n"));
    QCOMPARE(gitter()->zelle(2, 2), QStringLiteral("42"));
    QVERIFY(!FormDatenTabelle->tabelleGeaendert());
  }

  // A save that cannot be written says why in German, leaves no file (no
  // temporary one either) and the table counts as not saved.
  void speichernScheitert_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("grund");
    QTest::newRow("Ordner fehlt") << "fehlt/t.csv" << "Den Ordner";
    QTest::newRow("Name ist ein Ordner") << "ordner.csv" << "schon einen Ordner";
  }

  void speichernScheitert() {
    QFETCH(QString, name);
    QFETCH(QString, grund);
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("ordner.csv")));
    zeigen();
    gitter()->setzeZelle(1, 5, QStringLiteral("5"));
    FormDatenTabelle->speichernDateiFragen = [&](const QString&) { return ordner.filePath(name); };
    test::tMeldungsWaechter waechter;
    bool ergebnis = true;
    FormDatenTabelle->aktTabelleSpeichernExecute([&](bool gespeichert) { ergebnis = gespeichert; });
    QVERIFY(!ergebnis);
    const QStringList meldungen = waechter.abholen();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].startsWith(QStringLiteral("Die Tabelle wurde nicht gespeichert:\n")), qPrintable(meldungen[0]));
    QVERIFY2(meldungen[0].contains(grund), qPrintable(meldungen[0]));
    QCOMPARE(dateien(ordner.path()), QStringList());
    QVERIFY(QFileInfo(ordner.filePath(QStringLiteral("ordner.csv"))).isDir());
    QVERIFY(FormDatenTabelle->tabelleGeaendert());
  }

  // A table of more than clipboardNebenlaeufigAb rows is written off the
  // event loop behind the progress display; Esc stops it and leaves no file.
  void grosseTabelleImHintergrund_data() {
    QTest::addColumn<bool>("esc");
    QTest::newRow("geschrieben") << false;
    QTest::newRow("Esc bricht ab") << true;
  }

  void grosseTabelleImHintergrund() {
    QFETCH(bool, esc);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("gross.csv"));
    zeigen();
    const int n = 400000;
    gitter()->setzeZeilenAnzahl(n + 1);
    tZellSpeicher& speicher = gitter()->speicher();
    for (int r = 1; r <= n; ++r) {
      speicher.feld(1, r) = std::to_string(r);
      speicher.feld(2, r) = "-0.5";
    }
    gitter()->zellenGeaendert();
    FormDatenTabelle->speichernDateiFragen = [&](const QString&) { return pfad; };
    test::tMeldungsWaechter waechter;
    int ende = 0;
    bool ergebnis = false;
    FormDatenTabelle->aktTabelleSpeichernExecute([&](bool gespeichert) {
      ++ende;
      ergebnis = gespeichert;
    });
    QVERIFY(FormDatenTabelle->speichernLaeuft());
    QCOMPARE(ende, 0);
    if (esc) QTest::keyClick(gitter(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!tHintergrund::irgendeinerLaeuft(), 60000);
    QCOMPARE(ende, 1);
    QCOMPARE(waechter.abholen(), QStringList());
    if (esc) {
      QVERIFY(!ergebnis);
      QCOMPARE(dateien(ordner.path()), QStringList());
      QVERIFY(FormDatenTabelle->tabelleGeaendert());
      return;
    }
    QVERIFY(ergebnis);
    const QByteArray text = lesen(pfad);
    QCOMPARE(text.count('\n'), n + 1);
    QVERIFY(text.startsWith("x;y\r\n1;-0,5\r\n2;-0,5\r\n"));
    QVERIFY(text.endsWith("\r\n400000;-0,5\r\n"));
    QVERIFY(!FormDatenTabelle->tabelleGeaendert());
  }

  // A file of three or more columns goes through the import preview, as a
  // paste does; its OK puts the chosen x and y columns in place of the table.
  void breiteDateiMitVorschau() {
    QTemporaryDir ordner;
    const QString pfad = schreiben(ordner.filePath(QStringLiteral("drei.csv")), "t;x;y\r\n1;2;3\r\n4;5;6\r\n");
    QVERIFY(!pfad.isEmpty());
    zeigen();
    bool geoeffnet = false;
    QTimer zeitgeber;
    zeitgeber.setInterval(10);
    connect(&zeitgeber, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<TImportVorschau*>(QApplication::activeModalWidget());
      if (!dialog) return;
      zeitgeber.stop();
      geoeffnet = true;
      dialog->findChild<QDialogButtonBox*>(QStringLiteral("btnBoxImport"))->button(QDialogButtonBox::Ok)->click();
    });
    zeitgeber.start();
    FormDatenTabelle->oeffnenDateiFragen = [&](const QString&) { return pfad; };
    test::tMeldungsWaechter waechter;
    FormDatenTabelle->aktTabelleOeffnenExecute();
    QVERIFY(geoeffnet);
    QCOMPARE(zellen(1, 4), QStringLiteral("2|3/5|6/|/|"));
    QVERIFY(!FormDatenTabelle->tabelleGeaendert());
  }

  // A file opened over a large table goes through the progress display: the
  // cells go in at once and the step follows once a thread has packed the
  // table's old texts; Esc meanwhile puts the table back as it was, with no
  // step and still marked as changed.
  void ueberGrosseTabelleOeffnen_data() {
    QTest::addColumn<bool>("esc");
    QTest::newRow("geöffnet") << false;
    QTest::newRow("Esc beim Eintragen") << true;
  }

  void ueberGrosseTabelleOeffnen() {
    QFETCH(bool, esc);
    QTemporaryDir ordner;
    const QString pfad = schreiben(ordner.filePath(QStringLiteral("klein.csv")), "x;y\r\n1;2\r\n3;4\r\n");
    QVERIFY(!pfad.isEmpty());
    zeigen();
    const int n = static_cast<int>(tGitterAustausch::ersetzenNebenlaeufigAb / 2);
    gitter()->setzeZeilenAnzahl(n + 1);
    tZellSpeicher& speicher = gitter()->speicher();
    for (int r = 1; r <= n; ++r) {
      speicher.feld(1, r) = std::to_string(r) + ",5";
      speicher.feld(2, r) = r % 2 ? std::string() : "Messung " + std::to_string(r) + " ohne Wert";
    }
    gitter()->zellenGeaendert();
    const QString vorher = zellen(1, n);
    const std::uint64_t stand = gitter()->aenderungsStand();
    const int verzoegerung = tGitterAustausch::packenVerzoegerungMs;
    tGitterAustausch::packenVerzoegerungMs = esc ? 60000 : 0;
    FormDatenTabelle->oeffnenDateiFragen = [&](const QString&) { return pfad; };
    test::tMeldungsWaechter waechter;
    FormDatenTabelle->aktTabelleOeffnenExecute();
    QVERIFY(tHintergrund::irgendeinerLaeuft());
    if (esc) {
      QTRY_VERIFY_WITH_TIMEOUT(gitter()->aenderungsStand() != stand, 30000);
      QVERIFY(tHintergrund::irgendeinerLaeuft());
      QCOMPARE(zellen(1, 3), QStringLiteral("1|2/3|4/|"));
      QTest::keyClick(gitter(), Qt::Key_Escape);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!tHintergrund::irgendeinerLaeuft(), 30000);
    tGitterAustausch::packenVerzoegerungMs = verzoegerung;
    if (esc) {
      QCOMPARE(waechter.abholen(), QStringList());
      QVERIFY(zellen(1, n) == vorher);
      QCOMPARE(gitter()->zeilenAnzahl(), n + 1);
      QVERIFY(gitter()->verlauf().rueckgaengigName().empty());
      QVERIFY(FormDatenTabelle->tabelleGeaendert());
      return;
    }
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(FormDatenTabelle->austausch()->letzteNotiz(),
             QStringLiteral("2 Zeilen eingefügt (erste Zeile als Überschrift übergangen)."));
    QCOMPARE(zellen(1, 3), QStringLiteral("1|2/3|4/|"));
    QCOMPARE(zellen(n, n), QStringLiteral("|"));
    QCOMPARE(gitter()->zeilenAnzahl(), n + 1);
    QVERIFY(!FormDatenTabelle->tabelleGeaendert());
    QCOMPARE(QString::fromStdString(gitter()->verlauf().rueckgaengigName()),
             QStringLiteral("Öffnen von „klein.csv“ (2 Zeilen)"));
    QVERIFY(gitter()->rueckgaengig());
    QVERIFY(zellen(1, n) == vorher);
  }

  // A file longer than the table makes it grow; undo gives the cells back,
  // the rows stay (the number of rows only grows).
  void laengereDateiVergroessert() {
    QTemporaryDir ordner;
    QByteArray inhalt = "x;y\r\n";
    for (int i = 1; i <= 30; ++i) inhalt += QByteArray::number(i) + ";" + QByteArray::number(-i) + "\r\n";
    const QString pfad = schreiben(ordner.filePath(QStringLiteral("lang.csv")), inhalt);
    zeigen();
    FormDatenTabelle->oeffnenDateiFragen = [&](const QString&) { return pfad; };
    test::tMeldungsWaechter waechter;
    FormDatenTabelle->aktTabelleOeffnenExecute();
    QCOMPARE(gitter()->zeilenAnzahl(), 31);
    QCOMPARE(zellen(29, 30), QStringLiteral("29|-29/30|-30"));
    QCOMPARE(gitter()->zelle(0, 30), QStringLiteral("30"));
    QVERIFY(gitter()->rueckgaengig());
    QCOMPARE(zellen(1, 5), QStringLiteral("0|-3/6|0/8|3/9|9/|"));
    QCOMPARE(zellen(30, 30), QStringLiteral("|"));
    QCOMPARE(gitter()->zeilenAnzahl(), 31);
  }

  // The memo's text goes into the file byte for byte as UTF-8.
  void berichtGespeichert() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("bericht.txt"));
    const QString text = QStringLiteral("   Ergebnisse:\n\np(x) = 1 + 2x  äöü ß € x³\nletzte Zeile ohne Umbruch");
    memo()->setPlainText(text);
    QString vorschlag;
    const QString erwartet = QDir(dateiOrdner()).filePath(QStringLiteral("bericht.txt"));
    Form1->berichtDateiFragen = [&](const QString& v) {
      vorschlag = v;
      return pfad;
    };
    test::tMeldungsWaechter waechter;
    berichtSpeichern();
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(lesen(pfad), text.toUtf8());
    QCOMPARE(vorschlag, erwartet);
  }

  // A long memo is written behind the progress display, taken from the
  // document in slices: the file holds exactly what toPlainText gives (line
  // separators inside blocks as line feeds, no-break spaces as blanks);
  // Esc while the slices are taken leaves the old file as it was and no
  // other file.
  void langerBerichtImHintergrund_data() {
    QTest::addColumn<bool>("esc");
    QTest::newRow("gespeichert") << false;
    QTest::newRow("Esc") << true;
  }

  void langerBerichtImHintergrund() {
    QFETCH(bool, esc);
    QTemporaryDir ordner;
    const QString pfad = schreiben(ordner.filePath(QStringLiteral("bericht.txt")), "alt\n");
    QVERIFY(!pfad.isEmpty());
    QString text;
    for (int i = 0; i < 30000; ++i)
      text += QStringLiteral("Zeile %1: p(x) = %2 x³ €\u00A0%3\u2028zweite Zeile\n").arg(i).arg(i * 0.5).arg(-i);
    memo()->setPlainText(text);
    QVERIFY(memo()->document()->characterCount() >= tBerichtDatei::nebenlaeufigAb);
    const int scheibe = tBerichtDatei::scheibeMs;
    tBerichtDatei::scheibeMs = esc ? 0 : scheibe;
    Form1->berichtDateiFragen = [&](const QString&) { return pfad; };
    test::tMeldungsWaechter waechter;
    berichtSpeichern();
    QVERIFY(tHintergrund::irgendeinerLaeuft());
    if (esc) {
      QProgressDialog* anzeige = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((anzeige = Form1->findChild<QProgressDialog*>(QStringLiteral("fortschritt"))) &&
                                   anzeige->value() > 0,
                               30000);
      QTest::keyClick(memo(), Qt::Key_Escape);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!tHintergrund::irgendeinerLaeuft(), 30000);
    tBerichtDatei::scheibeMs = scheibe;
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(dateien(ordner.path()), QStringList{QStringLiteral("bericht.txt")});
    const QByteArray inhalt = lesen(pfad);
    if (esc) {
      QCOMPARE(inhalt, QByteArray("alt\n"));
      return;
    }
    QVERIFY(inhalt == memo()->toPlainText().toUtf8());
    QVERIFY(inhalt.startsWith("Zeile 0: p(x) = 0 x³ € 0\nzweite Zeile\nZeile 1: "));
  }

  void berichtScheitert() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("fehlt/bericht.txt"));
    Form1->berichtDateiFragen = [&](const QString&) { return pfad; };
    test::tMeldungsWaechter waechter;
    berichtSpeichern();
    const QStringList meldungen = waechter.abholen();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].startsWith(QStringLiteral("Der Bericht wurde nicht gespeichert:\n")), qPrintable(meldungen[0]));
    QVERIFY(meldungen[0].contains(QStringLiteral("Den Ordner")));
    QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  }

  // Every file dialog starts in the documents folder, later in the folder
  // chosen last in any of them; a folder that does not exist is not kept.
  void ordnerGemerkt() {
    QTemporaryDir ordner;
    QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dokumente.isEmpty() || !QFileInfo(dokumente).isDir()) dokumente = QDir::homePath();
    QStringList vorschlaege;
    QString ziel = ordner.filePath(QStringLiteral("a.csv"));
    FormDatenTabelle->speichernDateiFragen = [&](const QString& v) {
      vorschlaege << v;
      return ziel;
    };
    FormDatenTabelle->oeffnenDateiFragen = [&](const QString& v) {
      vorschlaege << v;
      return QString();
    };
    Form1->berichtDateiFragen = [&](const QString& v) {
      vorschlaege << v;
      return QString();
    };
    FormKoSys->dateiNameFragen = [&](const QString& v) {
      vorschlaege << v;
      return QString();
    };
    test::tMeldungsWaechter waechter;
    FormDatenTabelle->aktTabelleSpeichernExecute();
    FormDatenTabelle->aktTabelleOeffnenExecute();
    berichtSpeichern();
    FormKoSys->findChild<QAction*>(QStringLiteral("aktGrafikSpeichern"))->trigger();
    ziel = ordner.filePath(QStringLiteral("fehlt/b.csv"));
    FormDatenTabelle->aktTabelleSpeichernExecute();
    FormDatenTabelle->aktTabelleOeffnenExecute();
    FormKoSys->dateiNameFragen = nullptr;
    QCOMPARE(waechter.abholen().size(), 1);  // the save into the missing folder
    const QDir d(ordner.path());
    QCOMPARE(vorschlaege, (QStringList{QDir(dokumente).filePath(QStringLiteral("tabelle.csv")), d.path(),
                                       d.filePath(QStringLiteral("bericht.txt")), d.filePath(QStringLiteral("grafik.png")),
                                       d.filePath(QStringLiteral("a.csv")), d.path()}));
  }

  // The first proposal is the documents folder where it exists, else the
  // home folder (a missing folder would open the dialog in its parent).
  void startOrdner_data() {
    QTest::addColumn<bool>("mitDokumenten");
    QTest::newRow("Dokumente-Ordner vorhanden") << true;
    QTest::newRow("kein Dokumente-Ordner") << false;
  }

  void startOrdner() {
    QFETCH(bool, mitDokumenten);
    QTemporaryDir heim;
    const QByteArray altesHeim = qgetenv("HOME");
    const QByteArray alteDokumente = qgetenv("XDG_DOCUMENTS_DIR");
    qputenv("HOME", QFile::encodeName(heim.path()));
    qunsetenv("XDG_DOCUMENTS_DIR");
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).startsWith(heim.path()));
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (mitDokumenten) QVERIFY(QDir().mkpath(dokumente));
    const QString ordner = dateiOrdner();
    qputenv("HOME", altesHeim);
    if (!alteDokumente.isEmpty()) qputenv("XDG_DOCUMENTS_DIR", alteDokumente);
    QCOMPARE(ordner, mitDokumenten ? dokumente : heim.path());
  }

  // Closing the main window with a changed table asks; Abbrechen keeps the
  // program open, Verwerfen ends it, Speichern ends it once the table is
  // saved and keeps it open when the save is cancelled or fails.
  void beendenFragt_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<bool>("geschlossen");
    QTest::newRow("Abbrechen") << int(QMessageBox::Cancel) << "t.csv" << false;
    QTest::newRow("Verwerfen") << int(QMessageBox::Discard) << "t.csv" << true;
    QTest::newRow("Speichern") << int(QMessageBox::Save) << "t.csv" << true;
    QTest::newRow("Speichern, Dialog abgebrochen") << int(QMessageBox::Save) << "" << false;
    QTest::newRow("Speichern scheitert") << int(QMessageBox::Save) << "fehlt/t.csv" << false;
  }

  void beendenFragt() {
    QFETCH(int, antwort);
    QFETCH(QString, datei);
    QFETCH(bool, geschlossen);
    QTemporaryDir ordner;
    Form1->show();
    zeigen();
    gitter()->setzeZelle(1, 6, QStringLiteral("12"));
    int gefragt = 0;
    FormDatenTabelle->speichernDateiFragen = [&](const QString&) {
      ++gefragt;
      return datei.isEmpty() ? QString() : ordner.filePath(datei);
    };
    test::tMeldungsWaechter waechter;
    waechter.antwort = static_cast<QMessageBox::StandardButton>(antwort);
    QCOMPARE(Form1->close(), geschlossen);
    QCOMPARE(Form1->isVisible(), !geschlossen);
    QStringList meldungen = waechter.abholen();
    QVERIFY(!meldungen.isEmpty());
    QCOMPARE(meldungen[0], QStringLiteral("Die Tabelle enthält Änderungen, die nicht gespeichert sind.\n"
                                          "Soll sie vor dem Beenden gespeichert werden?"));
    QCOMPARE(gefragt, antwort == QMessageBox::Save ? 1 : 0);
    if (antwort == QMessageBox::Save && geschlossen)
      QCOMPARE(lesen(ordner.filePath(datei)), QByteArray("x;y\r\n0;-3\r\n6;0\r\n8;3\r\n9;9\r\n;\r\n12;\r\n"));
    if (datei.startsWith(QLatin1String("fehlt"))) QCOMPARE(meldungen.size(), 2);
  }

  // Saving a large table before the end runs off the event loop; the window
  // closes once the file is written.
  void beendenSpeichertGrosseTabelle() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("gross.csv"));
    Form1->show();
    zeigen();
    const int n = 3 * TFormDatenTabelle::clipboardNebenlaeufigAb;
    gitter()->setzeZeilenAnzahl(n + 1);
    gitter()->setzeZelle(2, n, QStringLiteral("-1.5"));
    FormDatenTabelle->speichernDateiFragen = [&](const QString&) { return pfad; };
    test::tMeldungsWaechter waechter;
    waechter.antwort = QMessageBox::Save;
    QVERIFY(!Form1->close());
    QVERIFY(FormDatenTabelle->speichernLaeuft());
    QTRY_VERIFY_WITH_TIMEOUT(!Form1->isVisible(), 30000);
    QCOMPARE(waechter.abholen().size(), 1);
    const QByteArray text = lesen(pfad);
    QVERIFY(text.endsWith(";\r\n;-1,5\r\n"));
    QCOMPARE(text.count('\n'), n + 1);
  }

  // Without a change since start, the last save or the last open nothing is
  // asked; the sample points are no change.
  void beendenOhneFrage_data() {
    QTest::addColumn<QString>("vorher");
    QTest::newRow("Start") << "";
    QTest::newRow("gespeichert") << "speichern";
    QTest::newRow("geoeffnet") << "oeffnen";
  }

  void beendenOhneFrage() {
    QFETCH(QString, vorher);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("t.csv"));
    QVERIFY(!FormDatenTabelle->tabelleGeaendert());
    test::tMeldungsWaechter waechter;
    FormDatenTabelle->speichernDateiFragen = [&](const QString&) { return pfad; };
    FormDatenTabelle->oeffnenDateiFragen = [&](const QString&) { return pfad; };
    if (!vorher.isEmpty()) {
      gitter()->setzeZelle(1, 6, QStringLiteral("12"));
      FormDatenTabelle->aktTabelleSpeichernExecute();
      gitter()->setzeZelle(1, 7, QStringLiteral("13"));
      if (vorher == QLatin1String("oeffnen")) FormDatenTabelle->aktTabelleOeffnenExecute();
      if (vorher == QLatin1String("speichern")) FormDatenTabelle->aktTabelleSpeichernExecute();
    }
    Form1->show();
    waechter.antwort = QMessageBox::Cancel;
    QVERIFY(Form1->close());
    QCOMPARE(waechter.abholen(), QStringList());
  }
};

NODALIS_TEST_MAIN(TestTabelleSpeichern)
#include "tst_tabellespeichern.moc"
