// Blocks in and out of the data table window: paste by key and context menu,
// the note or message after it, undo and redo, copy and its round trip,
// dropped files and text, refused files, two columns landing in x and y,
// wider blocks through the import preview (OK, Cancel, changed reading),
// exports of real tools dropped, Ctrl+V in an open cell editor, several
// files dropped, and a large paste read off the event loop that Esc cancels.

#include "uGitterAustausch.h"
#include "uImportVorschau.h"
#include "uInterpolTabelleGUI.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"
#include "uTestHilfe.h"

#include <cstdint>
#include <functional>
#include <string>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolTip>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

using namespace nodalis;

namespace {

TStringGitter* gitter() { return FormDatenTabelle->strGrdTabelle(); }
tGitterAustausch* austausch() { return FormDatenTabelle->austausch(); }

QToolButton* knopf(const char* name) {
  return FormDatenTabelle->findChild<QToolButton*>(QString::fromLatin1(name));
}

void zeigen() {
  FormDatenTabelle->show();
  FormDatenTabelle->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(FormDatenTabelle));
  gitter()->setFocus();
}

// Rows von … bis of columns 1 and 2, cells joined by "|", rows by "/".
QString zellen(int von, int bis) {
  QStringList zeilen;
  for (int zeile = von; zeile <= bis; ++zeile)
    zeilen << gitter()->zelle(1, zeile) + QLatin1Char('|') + gitter()->zelle(2, zeile);
  return zeilen.join(QLatin1Char('/'));
}

void ablegen(QMimeData* daten) {
  QWidget* ziel = gitter()->viewport();
  const QPoint ort = ziel->rect().center();
  QDragEnterEvent hinein(ort, Qt::CopyAction, daten, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(ziel, &hinein);
  QVERIFY(hinein.isAccepted());
  QDropEvent ablage(QPointF(ort), Qt::CopyAction, daten, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(ziel, &ablage);
  QVERIFY(ablage.isAccepted());
}

void dateiAblegen(const QString& pfad) {
  QMimeData daten;
  daten.setUrls({QUrl::fromLocalFile(pfad)});
  ablegen(&daten);
}

QString dateiMit(const QTemporaryDir& ordner, const char* name, const QByteArray& inhalt) {
  const QString pfad = ordner.filePath(QString::fromLatin1(name));
  QFile datei(pfad);
  if (!datei.open(QIODevice::WriteOnly)) return {};
  datei.write(inhalt);
  return pfad;
}

QString fixtur(const char* name) { return QFINDTESTDATA(QStringLiteral("daten/") + QLatin1String(name)); }

// Answers the import preview once it is open: tun looks at it and presses
// a button.
class tVorschauAntwort : public QObject {
 public:
  explicit tVorschauAntwort(std::function<void(TImportVorschau*)> tun) : tun(std::move(tun)) {
    zeitgeber.setInterval(10);
    QObject::connect(&zeitgeber, &QTimer::timeout, this, [this] {
      auto* dialog = qobject_cast<TImportVorschau*>(QApplication::activeModalWidget());
      if (!dialog) return;
      zeitgeber.stop();
      geoeffnet = true;
      this->tun(dialog);
    });
    zeitgeber.start();
  }
  bool geoeffnet = false;

 private:
  std::function<void(TImportVorschau*)> tun;
  QTimer zeitgeber;
};

QPushButton* vorschauKnopf(TImportVorschau* dialog, QDialogButtonBox::StandardButton welcher) {
  return dialog->findChild<QDialogButtonBox*>(QStringLiteral("btnBoxImport"))->button(welcher);
}

QComboBox* auswahl(TImportVorschau* dialog, const char* name) {
  return dialog->findChild<QComboBox*>(QString::fromLatin1(name));
}

// Picks the entry with that data, as the user does with the keyboard.
void waehlen(QComboBox* box, int wert) {
  box->setFocus();
  const int ziel = box->findData(wert);
  QVERIFY(ziel >= 0);
  while (box->currentIndex() < ziel) QTest::keyClick(box, Qt::Key_Down);
  while (box->currentIndex() > ziel) QTest::keyClick(box, Qt::Key_Up);
}

QString vieleZeilen(int n) {
  QString text;
  for (int i = 1; i <= n; ++i) text += QStringLiteral("%1\t%2,5\r\n").arg(i).arg(-i);
  return text;
}

}  // namespace

class TestGitterAustausch : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    rechenZustandZuruecksetzen();
    dezimalTrenner = ',';
    gruppenTrenner = std::string(1, '.');
    FormDatenTabelle = new TFormDatenTabelle();
  }

  void cleanup() {
    delete FormDatenTabelle;
    FormDatenTabelle = nullptr;
  }

  void einfuegenAnDerAktuellenZelle_data() {
    QTest::addColumn<QString>("weg");
    QTest::newRow("Strg+V") << "Strg+V";
    QTest::newRow("Umschalt+Einfg") << "Umschalt+Einfg";
    QTest::newRow("Kontextmenue") << "Kontextmenue";
  }

  void einfuegenAnDerAktuellenZelle() {
    QFETCH(QString, weg);
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(1, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("1,5\t2\r\n-3\t4.25\r\n"));
    test::tMeldungsWaechter waechter;
    QSignalSpy notiz(austausch(), &tGitterAustausch::notiz);
    if (weg == QLatin1String("Strg+V")) {
      QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    } else if (weg == QLatin1String("Umschalt+Einfg")) {
      QTest::keyClick(g, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
      auto* aktion = g->findChild<QAction*>(QStringLiteral("aktEinfuegen"));
      QVERIFY(aktion && g->actions().contains(aktion));
      QCOMPARE(aktion->text(), QStringLiteral("Einfügen"));
      QCOMPARE(g->contextMenuPolicy(), Qt::ActionsContextMenu);
      aktion->trigger();
    }
    // a paste that went well: a passing note near the grid, no message box
    QCOMPARE(notiz.count(), 1);
    QCOMPARE(austausch()->letzteNotiz(), QStringLiteral("2 Zeilen eingefügt."));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("2 Zeilen eingefügt."));
    QVERIFY(waechter.abholen().isEmpty());
    QCOMPARE(zellen(1, 5), QStringLiteral("0|-3/6|0/1,5|2/-3|4.25/|"));
    QCOMPARE(g->zeilenAnzahl(), 16);
    tabelleLesen();
    QCOMPARE(datX, (tDaten{0, 6, 1.5, -3}));
    QCOMPARE(datY, (tDaten{-3, 0, 2, 4.25}));
  }

  // A right click on the cells opens the grid's context menu with its commands.
  void kontextMenue() {
    zeigen();
    QStringList texte;
    QTimer::singleShot(50, [&] {
      if (auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (const QAction* aktion : menue->actions()) texte << aktion->text();
        menue->close();
      }
    });
    QWidget* flaeche = gitter()->viewport();
    QContextMenuEvent klick(QContextMenuEvent::Mouse, QPoint(40, 10), flaeche->mapToGlobal(QPoint(40, 10)));
    QApplication::sendEvent(flaeche, &klick);
    QTRY_COMPARE(texte, (QStringList{"Rückgängig", "Wiederholen", "", "Kopieren", "Einfügen",
                                     "Einfügen mit Vorschau …", "", "Tabelle speichern unter …",
                                     "Tabelle öffnen …"}));
  }

  // The grid grows and numbers its rows; Ctrl+Z empties the rows the paste
  // added (it never removes rows) and restores the cells it overwrote;
  // Ctrl+Y and Ctrl+Shift+Z paste them again.
  void einfuegenWaechstUndRueckgaengig_data() {
    QTest::addColumn<int>("wiederholenTaste");
    QTest::addColumn<int>("wiederholenModifikatoren");
    QTest::newRow("Strg+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier);
    QTest::newRow("Strg+Umschalt+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
  }

  void einfuegenWaechstUndRueckgaengig() {
    QFETCH(int, wiederholenTaste);
    QFETCH(int, wiederholenModifikatoren);
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(1, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("x;y\n") + vieleZeilen(200));
    test::tMeldungsWaechter waechter;
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(waechter.abholen(),
             QStringList{"200 Zeilen eingefügt (erste Zeile als Überschrift übergangen)."});
    QCOMPARE(g->zeilenAnzahl(), 202);
    QCOMPARE(g->zelle(0, 201), QStringLiteral("201"));
    QCOMPARE(zellen(1, 3), QStringLiteral("0|-3/1|-1,5/2|-2,5"));
    QCOMPARE(zellen(201, 201), QStringLiteral("200|-200,5"));
    QVERIFY(g->spaltenBreite(0) >= QFontMetrics(g->zellSchrift).horizontalAdvance(QStringLiteral("201")));
    const QString nachher = zellen(1, 201);

    zeigen();  // the window is active again after the message
    QTest::keyClick(g, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g->zeilenAnzahl(), 202);
    QCOMPARE(zellen(1, 5), QStringLiteral("0|-3/6|0/8|3/9|9/|"));
    for (int zeile = 5; zeile <= 201; ++zeile) QCOMPARE(zellen(zeile, zeile), QStringLiteral("|"));
    QCOMPARE(g->zelle(0, 201), QStringLiteral("201"));
    QVERIFY(!austausch()->rueckgaengig());

    QTest::keyClick(g, Qt::Key(wiederholenTaste), Qt::KeyboardModifiers(wiederholenModifikatoren));
    QCOMPARE(zellen(1, 201), nachher);
    QVERIFY(waechter.abholen().isEmpty());
    QVERIFY(!austausch()->wiederholen());
  }

  // Far more than a hundred steps can be undone, each exactly.
  void mehrAlsHundertSchritte() {
    test::tMeldungsWaechter waechter;
    const int anzahl = static_cast<int>(tGitterAustausch::maxRueckgaben) + 20;
    for (int i = 1; i <= anzahl; ++i) austausch()->einfuegen(QString::number(i), 1, 1);
    QVERIFY(waechter.abholen().isEmpty());
    QCOMPARE(austausch()->letzteNotiz(), QStringLiteral("1 Zeile eingefügt."));
    QCOMPARE(gitter()->zelle(1, 1), QString::number(anzahl));
    for (int i = anzahl - 1; i >= 1; --i) {
      QVERIFY(austausch()->rueckgaengig());
      QCOMPARE(gitter()->zelle(1, 1), QString::number(i));
    }
    QVERIFY(austausch()->rueckgaengig());
    QCOMPARE(gitter()->zelle(1, 1), QStringLiteral("0"));
    QVERIFY(!austausch()->rueckgaengig());
  }

  // A block wider than the grid keeps the columns that fit and says so;
  // row 0 and column 0 take no block.
  void blockBreiterAlsDasGitter() {
    tBlock block;
    QVERIFY(blockLesen("1\t2\t3\n4\t5\t6\n", 3, block));
    QCOMPARE(block.spalten, 3);
    QCOMPARE(austausch()->blockEinsetzen(block, 2, 1),
             QStringLiteral("2 Zeilen eingefügt.\n2 Zeilen mit mehr Spalten als die Tabelle: diese Zellen wurden "
                            "nicht eingefügt."));
    QCOMPARE(zellen(1, 3), QStringLiteral("0|1/6|4/8|3"));
    QVERIFY(blockLesen("7\t8\n", 2, block));
    QCOMPARE(austausch()->blockEinsetzen(block, 0, 1), QString());
    QCOMPARE(austausch()->blockEinsetzen(block, 1, 0), QString());
    QCOMPARE(gitter()->zelle(0, 1), QStringLiteral("1"));
    QCOMPARE(gitter()->zelle(1, 0), QStringLiteral("      datX"));
    QVERIFY(austausch()->rueckgaengig());
    QVERIFY(!austausch()->rueckgaengig());
    QCOMPARE(zellen(1, 3), QStringLiteral("0|-3/6|0/8|3"));
  }

  // One column goes into one column; the cells beside it stay.
  void eineSpalteErsetztNurIhrenBlock() {
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(2, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("10\n11\n"));
    test::tMeldungsWaechter waechter;
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(waechter.abholen().isEmpty());
    QCOMPARE(austausch()->letzteNotiz(), QStringLiteral("2 Zeilen eingefügt."));
    QCOMPARE(zellen(1, 5), QStringLiteral("0|-3/6|10/8|11/9|9/|"));
  }

  // Unreadable cells keep their text; the message names the first row; the
  // table reader marks the rows as it does for typed ones.
  void nichtLesbareZellen() {
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(1, 5);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\nabc\t3\n4\t5\n6\t1/2\n"));
    test::tMeldungsWaechter waechter;
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(waechter.abholen(),
             QStringList{"4 Zeilen eingefügt.\n2 Zeilen mit nicht lesbaren Zellen, die erste ist Zeile 6 („abc“)."});
    QCOMPARE(zellen(5, 8), QStringLiteral("1|2/abc|3/4|5/6|1/2"));
    tabelleLesen();
    QCOMPARE(zellen(6, 6), QStringLiteral("abcxx|3xx"));
    QCOMPARE(anzPunkte, 6);
  }

  void nichtsZumEinfuegen() {
    zeigen();
    QGuiApplication::clipboard()->setText(QStringLiteral("\r\n \t \r\n"));
    test::tMeldungsWaechter waechter;
    QTest::keyClick(gitter(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(waechter.abholen(),
             QStringList{"Keine Daten zum Einfügen: der Text enthält keine Zeile mit Werten."});
    QCOMPARE(zellen(1, 5), QStringLiteral("0|-3/6|0/8|3/9|9/|"));
    QVERIFY(!austausch()->rueckgaengig());
  }

  // Copy writes tab-separated lines ending in CR LF with the locale's decimal
  // separator; pasted back, the cells come out as they were.
  void kopierenUndZurueck_data() {
    QTest::addColumn<char>("dezimal");
    QTest::addColumn<QString>("kopie");
    QTest::newRow("komma") << ',' << "1,5\t-3\r\n6\tabc\r\n\t2,25E3\r\n";
    QTest::newRow("punkt") << '.' << "1.5\t-3\r\n6\tabc\r\n\t2.25E3\r\n";
  }

  void kopierenUndZurueck() {
    QFETCH(char, dezimal);
    QFETCH(QString, kopie);
    dezimalTrenner = dezimal;
    gruppenTrenner = std::string(1, dezimal == ',' ? '.' : ',');
    zeigen();
    TStringGitter* g = gitter();
    const QString a = dezimal == ',' ? QStringLiteral("1,5") : QStringLiteral("1.5");
    const QString b = dezimal == ',' ? QStringLiteral("2,25E3") : QStringLiteral("2.25E3");
    g->setzeZelle(1, 1, a);
    g->setzeZelle(2, 2, QStringLiteral("abc"));
    g->setzeZelle(1, 3, QString());
    g->setzeZelle(2, 3, b);
    g->setzeAktuelleZelle(1, 1);
    g->selectionModel()->select(QItemSelection(g->model()->index(0, 0), g->model()->index(2, 1)),
                                QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), kopie);

    const QString vorher = zellen(1, 3);
    test::tMeldungsWaechter waechter;
    knopf("SpeedButtonTabLoeschen")->click();
    g->setzeAktuelleZelle(1, 1);
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(waechter.abholen(),
             QStringList{"3 Zeilen eingefügt.\n1 Zeile mit nicht lesbaren Zellen, die erste ist Zeile 2 („abc“)."});
    QCOMPARE(zellen(1, 3), vorher);
  }

  // A typed point becomes the locale's comma on the clipboard; the current
  // cell alone is copied when nothing is selected.
  void kopierenSchreibtDezimalTrenner() {
    zeigen();
    TStringGitter* g = gitter();
    g->setzeZelle(2, 4, QStringLiteral("9.75"));
    g->setzeAktuelleZelle(2, 4);
    g->selectionModel()->clearSelection();
    g->findChild<QAction*>(QStringLiteral("aktKopieren"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("9,75\r\n"));
  }

  // A dropped file goes to the top-left cell of an empty table.
  void dateiAblegenInLeereTabelle() {
    zeigen();
    QTemporaryDir ordner;
    const QString pfad = dateiMit(ordner, "messung.csv", "\xEF\xBB\xBFx;y\r\n1,5;2\r\n3;-4\r\n");
    test::tMeldungsWaechter waechter;
    knopf("SpeedButtonTabLoeschen")->click();
    gitter()->setzeAktuelleZelle(2, 7);
    dateiAblegen(pfad);
    QCOMPARE(waechter.abholen(),
             QStringList{"2 Zeilen eingefügt (erste Zeile als Überschrift übergangen)."});
    QCOMPARE(zellen(1, 3), QStringLiteral("1,5|2/3|-4/|"));
  }

  // Into a table with data, dropped text goes to the current cell.
  void textAblegenAnDieAktuelleZelle() {
    zeigen();
    gitter()->setzeAktuelleZelle(1, 4);
    QMimeData daten;
    daten.setText(QStringLiteral("7 8\n9 10\n"));
    test::tMeldungsWaechter waechter;
    ablegen(&daten);
    QVERIFY(waechter.abholen().isEmpty());
    QCOMPARE(austausch()->letzteNotiz(), QStringLiteral("2 Zeilen eingefügt."));
    QCOMPARE(zellen(3, 6), QStringLiteral("8|3/7|8/9|10/|"));
  }

  void dateiAbgelehnt_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("keine textdatei") << "binaer"
                                     << "Die Datei „bild.bin“ ist keine Textdatei; es wurde nichts eingefügt.";
    QTest::newRow("groesser als 200 MB") << "gross"
                                         << "Die Datei „gross.csv“ ist größer als 200 MB und wird nicht gelesen.";
    QTest::newRow("fehlt") << "fehlt" << "Die Datei „fehlt.csv“ kann nicht gelesen werden.";
    QTest::newRow("ordner") << "ordner" << "Die Datei „unter“ kann nicht gelesen werden.";
  }

  void dateiAbgelehnt() {
    QFETCH(QString, art);
    QFETCH(QString, meldung);
    zeigen();
    QTemporaryDir ordner;
    QString pfad;
    if (art == QLatin1String("binaer")) {
      pfad = dateiMit(ordner, "bild.bin", QByteArray("1\t2\n\0\x01\x02", 7));
    } else if (art == QLatin1String("gross")) {
      pfad = dateiMit(ordner, "gross.csv", "1\t2\n");
      QFile datei(pfad);
      QVERIFY(datei.resize(tGitterAustausch::maxDateiGroesse + 1));
    } else if (art == QLatin1String("fehlt")) {
      pfad = ordner.filePath(QStringLiteral("fehlt.csv"));
    } else {
      QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("unter")));
      pfad = ordner.filePath(QStringLiteral("unter"));
    }
    const QString vorher = zellen(1, 15);
    test::tMeldungsWaechter waechter;
    QSignalSpy fertig(austausch(), &tGitterAustausch::fertig);
    dateiAblegen(pfad);
    QTRY_COMPARE(fertig.count(), 1);
    QCOMPARE(waechter.abholen(), QStringList{meldung});
    QCOMPARE(zellen(1, 15), vorher);
    QCOMPARE(gitter()->zeilenAnzahl(), 16);
    QVERIFY(!austausch()->rueckgaengig());
  }

  // A large text is read in the worker thread; the grid takes it when the
  // reading is done.
  void grosserBlockNebenlaeufig() {
    zeigen();
    const int n = 100000;
    const QString text = vieleZeilen(n);
    QVERIFY(text.size() >= tGitterAustausch::nebenlaeufigAb);
    test::tMeldungsWaechter waechter;
    QSignalSpy fertig(austausch(), &tGitterAustausch::fertig);
    austausch()->einfuegen(text, 1, 1);
    QVERIFY(austausch()->beschaeftigt());
    QCOMPARE(gitter()->zeilenAnzahl(), 16);
    QVERIFY(fertig.wait(20000));
    QVERIFY(waechter.abholen().isEmpty());
    QCOMPARE(austausch()->letzteNotiz(), QStringLiteral("100000 Zeilen eingefügt."));
    QCOMPARE(gitter()->zeilenAnzahl(), n + 1);
    QCOMPARE(zellen(n, n), QStringLiteral("100000|-100000,5"));
    QCOMPARE(gitter()->zelle(0, n), QStringLiteral("100000"));
    tabelleLesen();
    QCOMPARE(anzPunkte, n);
  }

  // Closing the program while a paste is read waits for the worker and
  // leaves nothing behind.
  void schliessenWaehrendDesLesens() {
    zeigen();
    austausch()->einfuegen(vieleZeilen(100000), 1, 1);
    QVERIFY(austausch()->beschaeftigt());
    delete FormDatenTabelle;
    FormDatenTabelle = nullptr;
    QVERIFY(!QApplication::overrideCursor());
    FormDatenTabelle = new TFormDatenTabelle();
  }

  // A large block is copied in a worker from the cells as they were at
  // Ctrl+C; the clipboard changes when the text is whole, Esc leaves it as
  // it was.
  void grossesKopierenNebenlaeufig_data() {
    QTest::addColumn<bool>("abbrechen");
    QTest::newRow("bis zum Ende") << false;
    QTest::newRow("Esc") << true;
  }

  void grossesKopierenNebenlaeufig() {
    QFETCH(bool, abbrechen);
    zeigen();
    const int n = 150001;
    tBlock block;
    QVERIFY(blockLesen(vieleZeilen(n).replace(QStringLiteral("2,5"), QStringLiteral("2.5")).toStdString(), 2, block));
    block.zellen[7] = "Text, mit Komma";
    block.zellen[static_cast<std::size_t>(n)] = "0.25";  // first cell of the second half
    test::tMeldungsWaechter waechter;
    austausch()->blockEinsetzen(block, 1, 1);
    waechter.abholen();
    const std::string erwartet = blockText(gitter()->speicher(), 1, 1, 2, n);
    QVERIFY(erwartet.find("-1,5\r\n") != std::string::npos);
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    gitter()->selectAll();
    QTest::keyClick(gitter(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(austausch()->beschaeftigt());
    gitter()->setzeZelle(1, 2, QStringLiteral("danach"));
    if (abbrechen) QTest::keyClick(gitter(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!austausch()->beschaeftigt(), 30000);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             abbrechen ? QStringLiteral("vorher") : QString::fromStdString(erwartet));
    QVERIFY(waechter.abholen().isEmpty());
  }

  // Esc during the reading leaves the grid exactly as it was.
  void escBrichtAb() {
    zeigen();
    test::tMeldungsWaechter waechter;
    QSignalSpy fertig(austausch(), &tGitterAustausch::fertig);
    austausch()->einfuegen(vieleZeilen(100000), 1, 1);
    QVERIFY(austausch()->beschaeftigt());
    QTest::keyClick(gitter(), Qt::Key_Escape);
    QVERIFY(fertig.wait(20000));
    QVERIFY(!austausch()->beschaeftigt());
    QVERIFY(waechter.abholen().isEmpty());
    QCOMPARE(gitter()->zeilenAnzahl(), 16);
    QCOMPARE(zellen(1, 5), QStringLiteral("0|-3/6|0/8|3/9|9/|"));
    QVERIFY(!austausch()->rueckgaengig());
  }

  // A large paste over filled rows: its cells go in at once, and the step of
  // the history follows once a thread has packed the old texts. One undo
  // gives every old text back (the rows the paste added stay, emptied); Esc
  // while the step is packed puts back the old texts and rows and leaves no
  // step.
  void grosserBlockUeberGefuellteZeilen_data() {
    QTest::addColumn<bool>("esc");
    QTest::newRow("eingetragen") << false;
    QTest::newRow("Esc beim Eintragen") << true;
  }

  void grosserBlockUeberGefuellteZeilen() {
    QFETCH(bool, esc);
    zeigen();
    const int n = 100000;
    gitter()->setzeZeilenAnzahl(n + 1);
    tZellSpeicher& speicher = gitter()->speicher();
    for (int r = 1; r <= n; ++r) {
      speicher.feld(1, r) = "alt " + std::to_string(r);
      speicher.feld(2, r) = r % 3 ? std::string() : "ein längerer alter Text in Zeile " + std::to_string(r);
    }
    gitter()->zellenGeaendert();
    const QString vorher = zellen(1, n);
    const std::uint64_t stand = gitter()->aenderungsStand();
    const int verzoegerung = tGitterAustausch::packenVerzoegerungMs;
    tGitterAustausch::packenVerzoegerungMs = esc ? 60000 : 0;
    test::tMeldungsWaechter waechter;
    QSignalSpy fertig(austausch(), &tGitterAustausch::fertig);
    austausch()->einfuegen(vieleZeilen(n), 1, 3);  // two rows more than the table has
    if (esc) {
      QTRY_VERIFY_WITH_TIMEOUT(gitter()->aenderungsStand() != stand, 30000);
      QVERIFY(austausch()->beschaeftigt());
      QCOMPARE(zellen(3, 3), QStringLiteral("1|-1,5"));
      QTest::keyClick(gitter(), Qt::Key_Escape);
    }
    QTRY_COMPARE_WITH_TIMEOUT(fertig.count(), 1, 30000);
    tGitterAustausch::packenVerzoegerungMs = verzoegerung;
    QVERIFY(!austausch()->beschaeftigt());
    if (esc) {
      QVERIFY(waechter.abholen().isEmpty());
      QCOMPARE(gitter()->zeilenAnzahl(), n + 1);
      QVERIFY(zellen(1, n) == vorher);
      QVERIFY(!austausch()->rueckgaengig());
      return;
    }
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(gitter()->zeilenAnzahl(), n + 3);
    QCOMPARE(zellen(2, 4), QStringLiteral("alt 2|/1|-1,5/2|-2,5"));
    QCOMPARE(zellen(n + 2, n + 2), QStringLiteral("100000|-100000,5"));
    QCOMPARE(QString::fromStdString(gitter()->verlauf().rueckgaengigName()),
             QStringLiteral("Einfügen (100000 Zeilen)"));
    QVERIFY(austausch()->rueckgaengig());
    QCOMPARE(gitter()->zeilenAnzahl(), n + 3);
    QVERIFY(zellen(1, n) == vorher);
    QCOMPARE(zellen(n + 1, n + 2), QStringLiteral("|/|"));
    QVERIFY(austausch()->wiederholen());
    QCOMPARE(zellen(3, 3), QStringLiteral("1|-1,5"));
    QCOMPARE(zellen(n + 2, n + 2), QStringLiteral("100000|-100000,5"));
  }

  // Two columns land in x and y of the current row, whichever column is
  // current; the note names the rows, no column is lost.
  void zweiSpaltenLandenInXUndY_data() {
    QTest::addColumn<int>("spalte");
    QTest::addColumn<bool>("ablegen");
    QTest::newRow("x ist aktuell") << 1 << false;
    QTest::newRow("y ist aktuell") << 2 << false;
    QTest::newRow("y ist aktuell, abgelegt") << 2 << true;
  }

  void zweiSpaltenLandenInXUndY() {
    QFETCH(int, spalte);
    QFETCH(bool, ablegen);
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(spalte, 3);
    const QString text = QStringLiteral("1\t2\n3\t4\n");
    test::tMeldungsWaechter waechter;
    if (ablegen) {
      QMimeData daten;
      daten.setText(text);
      ::ablegen(&daten);
    } else {
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    }
    QVERIFY(waechter.abholen().isEmpty());
    QCOMPARE(austausch()->letzteNotiz(), QStringLiteral("2 Zeilen eingefügt."));
    QCOMPARE(zellen(2, 5), QStringLiteral("6|0/1|2/3|4/|"));
  }

  // Three columns open the import preview: x and y guessed from the heading;
  // OK pastes them, Cancel changes nothing.
  void dreiSpaltenMitVorschau_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("datei");
    QTest::newRow("einfuegen, ok") << true << false;
    QTest::newRow("einfuegen, abbrechen") << false << false;
    QTest::newRow("datei abgelegt, ok") << true << true;
    QTest::newRow("datei abgelegt, abbrechen") << false << true;
  }

  void dreiSpaltenMitVorschau() {
    QFETCH(bool, ok);
    QFETCH(bool, datei);
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(2, 2);
    const QByteArray text = "Zeit;x;y\n0;1,5;2\n1;3;4\n2;5;6\n";
    const QString vorher = zellen(1, 15);
    QTemporaryDir ordner;
    test::tMeldungsWaechter waechter;
    QString gesehen;
    tVorschauAntwort antwort([&](TImportVorschau* dialog) {
      const auto* tabelle = dialog->findChild<QTableWidget*>(QStringLiteral("tblImportVorschau"));
      gesehen = QStringLiteral("%1x%2 x=%3 y=%4 trenner=%5 kopf=%6")
                    .arg(tabelle->rowCount())
                    .arg(tabelle->columnCount())
                    .arg(auswahl(dialog, "cmbBoxSpalteX")->currentData().toInt())
                    .arg(auswahl(dialog, "cmbBoxSpalteY")->currentData().toInt())
                    .arg(QChar(auswahl(dialog, "cmbBoxTrenner")->currentData().toInt()))
                    .arg(dialog->findChild<QSpinBox*>(QStringLiteral("spinKopfZeilen"))->value());
      vorschauKnopf(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    if (datei) {
      dateiAblegen(dateiMit(ordner, "messung.csv", text));
    } else {
      QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
      QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    }
    QVERIFY(antwort.geoeffnet);
    QCOMPARE(gesehen, QStringLiteral("3x3 x=1 y=2 trenner=; kopf=1"));
    QVERIFY(waechter.abholen().isEmpty());  // the user saw heading and columns in the preview
    if (!ok) {
      QCOMPARE(zellen(1, 15), vorher);
      QVERIFY(!austausch()->rueckgaengig());
      return;
    }
    QCOMPARE(austausch()->letzteNotiz(), QStringLiteral("3 Zeilen eingefügt (erste Zeile als Überschrift übergangen)."));
    QCOMPARE(zellen(1, 5), QStringLiteral("0|-3/1,5|2/3|4/5|6/|"));
    QVERIFY(austausch()->rueckgaengig());
    QCOMPARE(zellen(1, 15), vorher);
  }

  // "Einfügen mit Vorschau …": the reading changed in the preview (heading
  // lines, separator, columns) is what OK pastes, read again from the text.
  void vorschauGeaendert() {
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(1, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("Messung 7\nZeit;Weg;Kraft\n0;1,5;2\n1;3;4\n"));
    test::tMeldungsWaechter waechter;
    QStringList schritte;
    tVorschauAntwort antwort([&](TImportVorschau* dialog) {
      auto* tabelle = dialog->findChild<QTableWidget*>(QStringLiteral("tblImportVorschau"));
      auto* kopf = dialog->findChild<QSpinBox*>(QStringLiteral("spinKopfZeilen"));
      schritte << QStringLiteral("kopf %1, %2 zeilen, x=%3")
                      .arg(kopf->value())
                      .arg(tabelle->rowCount())
                      .arg(auswahl(dialog, "cmbBoxSpalteX")->currentText());
      waehlen(auswahl(dialog, "cmbBoxTrenner"), ',');  // the wrong separator shows other columns
      schritte << QStringLiteral("komma: %1 spalten").arg(tabelle->columnCount());
      waehlen(auswahl(dialog, "cmbBoxTrenner"), ';');
      kopf->setValue(3);  // the first data row is a heading too
      schritte << QStringLiteral("kopf 3: %1 zeilen").arg(tabelle->rowCount());
      waehlen(auswahl(dialog, "cmbBoxSpalteX"), 1);
      waehlen(auswahl(dialog, "cmbBoxSpalteY"), 2);
      schritte << tabelle->horizontalHeaderItem(1)->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
      vorschauKnopf(dialog, QDialogButtonBox::Ok)->click();
    });
    g->findChild<QAction*>(QStringLiteral("aktEinfuegenMitVorschau"))->trigger();
    QVERIFY(antwort.geoeffnet);
    QCOMPARE(schritte, (QStringList{"kopf 2, 2 zeilen, x=Spalte 1: Zeit", "komma: 2 spalten", "kopf 3: 1 zeilen",
                                    "Spalte 2: 1,5 → x"}));
    QVERIFY(waechter.abholen().isEmpty());
    QCOMPARE(austausch()->letzteNotiz(),
             QStringLiteral("1 Zeile eingefügt (die ersten 3 Zeilen als Überschrift übergangen)."));
    QCOMPARE(zellen(1, 2), QStringLiteral("3|4/6|0"));
  }

  // Exports of real tools dropped onto the table (see tst_blocklesen for how
  // they were made): quoted fields, decimal commas with digit grouping per
  // column, comment lines, blank lines between curves, a third column.
  void realeExporteAblegen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("vorschau");
    QTest::addColumn<QString>("bericht");
    QTest::addColumn<bool>("meldung");
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<tDaten>("x");

    QTest::newRow("tabellenkalkulation deutsch")
        << "tabellenkalkulation_de.csv" << true
        << "4 Zeilen eingefügt (erste Zeile als Überschrift übergangen).\n"
           "Zifferngruppierung „.“ (Dezimalzeichen „,“) aus 3 Zellen in datX entfernt."
        << false << "1234,5|0,50/1270|-3,00/2,5|12,75/12345,678|0,01/|" << tDaten{1234.5, 1270, 2.5, 12345.678};
    QTest::newRow("tabellenkalkulation englisch")
        << "tabellenkalkulation_en.csv" << false
        << "3 Zeilen eingefügt (erste Zeile als Überschrift übergangen).\n"
           "Zifferngruppierung „,“ (Dezimalzeichen „.“) aus 4 Zellen in datX und datY entfernt."
        << true << "1000.5|2345.25/-12.5|1270.00/1234567.5|0.25/|/|" << tDaten{1000.5, -12.5, 1234567.5};
    QTest::newRow("numpy mit kopfzeilen")
        << "numpy_savetxt.txt" << true << "4 Zeilen eingefügt (3 Kommentarzeilen übergangen)." << false
        << "0.000000000000000000e+00|-3.000000000000000000e+00/5.000000000000000000e-01|-2.750000000000000000e+00/"
           "1.000000000000000000e+00|-2.000000000000000000e+00/1.500000000000000000e+00|-7.500000000000000000e-01/|"
        << tDaten{0, 0.5, 1, 1.5};
    QTest::newRow("numpy mit komma") << "numpy_komma.csv" << false << "4 Zeilen eingefügt (2 Kommentarzeilen übergangen)."
                                     << false << "0|-3/0.5|-2.75/1|-2/1.5|-0.75/|" << tDaten{0, 0.5, 1, 1.5};
    QTest::newRow("gnuplot") << "gnuplot_tabelle.dat" << true << "10 Zeilen eingefügt (6 Kommentarzeilen übergangen)."
                             << false << "0|-3/0.5|-2.75/1|-2/1.5|-0.75/|/|/0|0/0.5|1/1|2/1.5|3/|"
                             << tDaten{0, 0.5, 1, 1.5, 0, 0.5, 1, 1.5};
  }

  void realeExporteAblegen() {
    QFETCH(QString, name);
    QFETCH(bool, vorschau);
    QFETCH(QString, bericht);
    QFETCH(bool, meldung);
    QFETCH(QString, inhalt);
    QFETCH(tDaten, x);
    zeigen();
    knopf("SpeedButtonTabLoeschen")->click();
    test::tMeldungsWaechter waechter;
    tVorschauAntwort antwort(
        [](TImportVorschau* dialog) { vorschauKnopf(dialog, QDialogButtonBox::Ok)->click(); });
    const QString pfad = fixtur(name.toLatin1().constData());
    QVERIFY(!pfad.isEmpty());
    dateiAblegen(pfad);
    QCOMPARE(antwort.geoeffnet, vorschau);
    if (meldung) {
      QCOMPARE(waechter.abholen(), QStringList{bericht});
    } else {
      QVERIFY(waechter.abholen().isEmpty());
      QCOMPARE(austausch()->letzteNotiz(), bericht);
    }
    QCOMPARE(zellen(1, static_cast<int>(inhalt.count(QLatin1Char('/'))) + 1), inhalt);
    tabelleLesen();
    QCOMPARE(datX, x);
  }

  // Ctrl+V and Shift+Insert in an open cell editor: a text of several cells
  // closes it, leaves its cell as it was and pastes the block there; a text
  // of one line goes into the editor.
  void einfuegenImOffenenEditor_data() {
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("modifikatoren");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("editorOffen");
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<QStringList>("meldungen");
    const int strg = Qt::ControlModifier, umschalt = Qt::ShiftModifier;
    QTest::newRow("Strg+V, zeilen") << int(Qt::Key_V) << strg << "1\t2\r\n3\t4\r\n" << false << "0|-3/1|2/3|4/9|9"
                                    << QStringList();
    QTest::newRow("Umschalt+Einfg, zeilen mit kopf")
        << int(Qt::Key_Insert) << umschalt << "time,value\n1,2\n3,4\n" << false << "0|-3/1|2/3|4/9|9"
        << QStringList{"2 Zeilen eingefügt (erste Zeile als Überschrift übergangen)."};
    QTest::newRow("Strg+V, tab") << int(Qt::Key_V) << strg << "5\t6" << false << "0|-3/5|6/8|3/9|9" << QStringList();
    QTest::newRow("Strg+V, eine zeile") << int(Qt::Key_V) << strg << "5,5" << true << "0|-3/6|75,5/8|3/9|9"
                                        << QStringList();
    QTest::newRow("Umschalt+Einfg, eine zeile") << int(Qt::Key_Insert) << umschalt << "5,5" << true
                                               << "0|-3/6|75,5/8|3/9|9" << QStringList();
  }

  void einfuegenImOffenenEditor() {
    QFETCH(int, taste);
    QFETCH(int, modifikatoren);
    QFETCH(QString, clipboard);
    QFETCH(bool, editorOffen);
    QFETCH(QString, inhalt);
    QFETCH(QStringList, meldungen);
    zeigen();
    TStringGitter* g = gitter();
    g->setzeAktuelleZelle(2, 2);
    QTest::keyClick(g, Qt::Key_7);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && g->isAncestorOf(editor));
    QGuiApplication::clipboard()->setText(clipboard);
    test::tMeldungsWaechter waechter;
    QTest::keyClick(editor, Qt::Key(taste), Qt::KeyboardModifiers(modifikatoren));
    if (editorOffen) {
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
      QTest::keyClick(editor, Qt::Key_Return);
    }
    QCOMPARE(zellen(1, 4), inhalt);
    QCOMPARE(waechter.abholen(), meldungen);
    bool offen = false;
    for (const QLineEdit* e : g->viewport()->findChildren<QLineEdit*>()) offen = offen || e->isVisible();
    QVERIFY(!offen);
  }

  // Several files dropped: the first is read, and the message says so and
  // names it; it opens over the table window, also when another window of
  // the program is the active one.
  void mehrereDateienAbgelegt() {
    zeigen();
    QTemporaryDir ordner;
    const QString erste = dateiMit(ordner, "erste.csv", "1;2\n3;4\n");
    const QString zweite = dateiMit(ordner, "zweite.csv", "5;6\n");
    QWidget anderes;
    anderes.show();
    anderes.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&anderes));
    QStringList texte;
    QWidget* eltern = nullptr;
    QTimer beobachter;
    beobachter.setInterval(10);
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      texte << box->text();
      eltern = box->parentWidget();
      box->done(0);
    });
    beobachter.start();
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(erste), QUrl::fromLocalFile(zweite)});
    gitter()->setzeAktuelleZelle(1, 6);
    ablegen(&daten);
    QCOMPARE(texte, QStringList{"2 Zeilen eingefügt.\nEs wurden 2 Dateien abgelegt; nur die erste, „erste.csv“, "
                                "wurde gelesen."});
    QCOMPARE(eltern, static_cast<QWidget*>(FormDatenTabelle));
    QCOMPARE(zellen(6, 8), QStringLiteral("1|2/3|4/|"));
  }

  // Ctrl+Z with nothing to undo changes nothing and opens no editor.
  void nichtsRueckgaengigZuMachen() {
    zeigen();
    const QString vorher = zellen(1, 15);
    QTest::keyClick(gitter(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(gitter(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(zellen(1, 15), vorher);
    QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
  }
};

NODALIS_TEST_MAIN(TestGitterAustausch)
#include "tst_gitteraustausch.moc"
