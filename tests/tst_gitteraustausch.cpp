// Blocks in and out of the data table window: paste by key and context menu,
// the message after it, undo, copy and its round trip, dropped files and
// text, refused files, and a large paste read off the event loop that Esc
// cancels.

#include "uGitterAustausch.h"
#include "uInterpolTabelleGUI.h"
#include "uRechenZustand.h"
#include "uStringGitter.h"
#include "uTestHilfe.h"

#include <QAction>
#include <QClipboard>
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
    QCOMPARE(waechter.abholen(), QStringList{"2 Zeilen eingefügt."});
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
    QTRY_COMPARE(texte, (QStringList{"Kopieren", "Einfügen", "Rückgängig"}));
  }

  // The grid grows and numbers its rows; Ctrl+Z restores cells and rows.
  void einfuegenWaechstUndRueckgaengig() {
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

    zeigen();  // the window is active again after the message
    QTest::keyClick(g, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g->zeilenAnzahl(), 16);
    QCOMPARE(zellen(1, 5), QStringLiteral("0|-3/6|0/8|3/9|9/|"));
    QVERIFY(waechter.abholen().isEmpty());
    QVERIFY(!austausch()->rueckgaengig());
  }

  // Undo goes back through the latest pastes, oldest first forgotten.
  void rueckgaengigGrenze() {
    test::tMeldungsWaechter waechter;
    const int anzahl = static_cast<int>(tGitterAustausch::maxRueckgaben) + 2;
    for (int i = 1; i <= anzahl; ++i) austausch()->einfuegen(QString::number(i), 1, 1);
    QCOMPARE(waechter.abholen().size(), anzahl);
    QCOMPARE(gitter()->zelle(1, 1), QString::number(anzahl));
    for (int i = anzahl - 1; i > anzahl - 1 - static_cast<int>(tGitterAustausch::maxRueckgaben); --i) {
      QVERIFY(austausch()->rueckgaengig());
      QCOMPARE(gitter()->zelle(1, 1), QString::number(i));
    }
    QVERIFY(!austausch()->rueckgaengig());
    QCOMPARE(gitter()->zelle(1, 1), QStringLiteral("2"));
  }

  // A block wider than the grid keeps the columns that fit; row 0 and
  // column 0 take no block.
  void blockBreiterAlsDasGitter() {
    tBlock block;
    QVERIFY(blockLesen("1\t2\t3\n4\t5\t6\n", 3, block));
    QCOMPARE(block.spalten, 3);
    QCOMPARE(austausch()->blockEinsetzen(block, 2, 1), QStringLiteral("2 Zeilen eingefügt."));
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
    QCOMPARE(waechter.abholen(), QStringList{"2 Zeilen eingefügt."});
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
             QStringList{"4 Zeilen eingefügt.\n2 Zeilen mit nicht lesbaren Zellen, die erste ist Zeile 6."});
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
             QStringList{"3 Zeilen eingefügt.\n1 Zeile mit nicht lesbaren Zellen, die erste ist Zeile 2."});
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
    QCOMPARE(waechter.abholen(), QStringList{"2 Zeilen eingefügt."});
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
    QCOMPARE(waechter.abholen(), QStringList{"100000 Zeilen eingefügt."});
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
};

NODALIS_TEST_MAIN(TestGitterAustausch)
#include "tst_gitteraustausch.moc"
