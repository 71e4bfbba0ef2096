// The undo history of the cell store: steps keep only the cells they changed,
// undo and redo exchange texts, a new step drops the undone ones, the bytes
// stay within the bound with the oldest steps going first and the newest
// always kept, and far more than a hundred small steps fit.

#include "uZellVerlauf.h"

#include <QRect>
#include <QString>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

using namespace nodalis;

namespace {

tZellSpeicher speicherMit(int zeilen) {
  tZellSpeicher speicher;
  speicher.setzeSpalten(3);
  speicher.setzeZeilen(zeilen + 1);
  return speicher;
}

// Column 1 and 2 of rows 1 … last, cells joined by "|", rows by "/".
std::string inhalt(const tZellSpeicher& speicher) {
  std::string text;
  for (int zeile = 1; zeile < speicher.zeilen(); ++zeile) {
    if (zeile > 1) text += '/';
    text += speicher.feld(1, zeile) + '|' + speicher.feld(2, zeile);
  }
  return text;
}

void setzen(tZellVerlauf& verlauf, tZellSpeicher& speicher, int spalte, int zeile, const std::string& text) {
  verlauf.aufnehmen("Eingabe", tZellBereich::rechteck(spalte, zeile, spalte, zeile), speicher);
  speicher.feld(spalte, zeile) = text;
}

}  // namespace

class TestZellVerlauf : public QObject {
  Q_OBJECT

 private slots:
  // Each row: a sequence of actions, then the cells after each undo from
  // the end and after redoing all again.
  void rueckgaengigUndWiederholen_data() {
    QTest::addColumn<QString>("ablauf");
    QTest::addColumn<QString>("nachRueckgaengig");  // state after each undo, separated by " ; "

    QTest::newRow("eingaben") << "e 1 1 a, e 2 1 b, e 1 2 c" << "a|b/| ; a|/| ; |/|";
    QTest::newRow("leeren einer zeile") << "e 1 1 a, e 2 1 b, l 1 1 2 1" << "a|b/| ; a|/| ; |/|";
    QTest::newRow("markierung") << "e 1 2 q, e 2 2 r, m 2" << "|/q|r ; |/q| ; |/|";
    QTest::newRow("leeren leerer zellen ist kein schritt") << "e 1 1 a, l 1 2 2 2" << "|/|";
  }

  void rueckgaengigUndWiederholen() {
    QFETCH(QString, ablauf);
    QFETCH(QString, nachRueckgaengig);
    tZellSpeicher speicher = speicherMit(2);
    tZellVerlauf verlauf;
    for (const QString& schritt : ablauf.split(QStringLiteral(", "))) {
      const QStringList teil = schritt.split(QLatin1Char(' '));
      if (teil[0] == QLatin1String("e")) {
        setzen(verlauf, speicher, teil[1].toInt(), teil[2].toInt(), teil[3].toStdString());
      } else if (teil[0] == QLatin1String("l")) {
        verlauf.leeren("Leeren", tZellBereich::rechteck(teil[1].toInt(), teil[2].toInt(), teil[3].toInt(), teil[4].toInt()),
                       speicher);
      } else {
        const int zeile = teil[1].toInt();
        verlauf.aufnehmen("Markierung", tZellBereich::zeilen(1, 2, {zeile}), speicher);
        speicher.feld(1, zeile) += "xx";
        speicher.feld(2, zeile) += "xx";
      }
    }
    const std::string ende = inhalt(speicher);
    const QStringList zustaende = nachRueckgaengig.split(QStringLiteral(" ; "));
    QCOMPARE(verlauf.anzahlRueckgaengig(), static_cast<std::size_t>(zustaende.size()));
    for (const QString& zustand : zustaende) {
      QVERIFY(verlauf.rueckgaengig(speicher));
      QCOMPARE(QString::fromStdString(inhalt(speicher)), zustand);
    }
    QVERIFY(!verlauf.rueckgaengig(speicher));
    while (verlauf.wiederholen(speicher)) {}
    QCOMPARE(inhalt(speicher), ende);
  }

  // A step keeps its range's texts packed: empty cells cost nothing, a step
  // over cells that were all empty holds only its name and range.
  void schrittHaeltNurSeineZellen() {
    tZellSpeicher speicher = speicherMit(100000);
    tZellVerlauf verlauf;
    verlauf.aufnehmen("Einfügen", tZellBereich::rechteck(1, 1, 2, 100000), speicher);
    QVERIFY(verlauf.bytes() < 1000);
    for (int zeile = 1; zeile <= 100000; ++zeile) speicher.feld(1, zeile) = std::to_string(zeile);
    verlauf.rueckgaengig(speicher);
    QCOMPARE(speicher.feld(1, 500), std::string());
    // the texts (488,895 bytes) and four bytes for each cell up to the
    // last one with text, (1, 100000), for redo
    QVERIFY(verlauf.bytes() >= 488895 + 4 * 199999);
    QVERIFY(verlauf.bytes() < 488895 + 4 * 199999 + 1000);
    verlauf.wiederholen(speicher);
    QCOMPARE(speicher.feld(1, 500), std::string("500"));
    QVERIFY(verlauf.bytes() < 1000);
  }

  // Oldest steps go when the bytes pass the bound; the newest stays even
  // alone above it; a new step drops the undone ones.
  void grenze() {
    tZellSpeicher speicher = speicherMit(1000);
    tZellVerlauf verlauf;
    verlauf.setzeGrenze(20000);
    const std::string lang(1000, 'a');
    for (int i = 1; i <= 50; ++i) speicher.feld(1, i) = lang;
    for (int i = 1; i <= 50; ++i) setzen(verlauf, speicher, 1, i, "x");  // each step keeps 1000 bytes
    QVERIFY(verlauf.bytes() <= 20000);
    QVERIFY(verlauf.anzahlRueckgaengig() > 5);
    QVERIFY(verlauf.anzahlRueckgaengig() < 50);
    for (int i = 1; i <= 50; ++i) speicher.feld(2, i) = lang;
    QVERIFY(verlauf.leeren("Tabelle löschen", tZellBereich::rechteck(1, 1, 2, 1000), speicher));
    QCOMPARE(verlauf.anzahlRueckgaengig(), std::size_t{1});
    QVERIFY(verlauf.bytes() > 20000);
    QVERIFY(verlauf.rueckgaengig(speicher));
    QCOMPARE(speicher.feld(2, 50), lang);
    QCOMPARE(speicher.feld(1, 50), std::string("x"));
    QVERIFY(verlauf.kannWiederholen());
    setzen(verlauf, speicher, 1, 1000, "neu");
    QVERIFY(!verlauf.kannWiederholen());
    QCOMPARE(verlauf.rueckgaengigName(), std::string("Eingabe"));
  }

  // With the standard bound far more than a hundred typed cells stay.
  void mehrAlsHundertSchritte() {
    tZellSpeicher speicher = speicherMit(20);
    tZellVerlauf verlauf;
    for (int i = 0; i < 1000; ++i) setzen(verlauf, speicher, 1 + i % 2, 1 + i % 20, std::to_string(i));
    QCOMPARE(verlauf.anzahlRueckgaengig(), std::size_t{1000});
    for (int i = 0; i < 1000; ++i) QVERIFY(verlauf.rueckgaengig(speicher));
    QCOMPARE(inhalt(speicher), inhalt(speicherMit(20)));
  }

  // A long text gives its heap memory back when its cell is emptied.
  void langeTexteFrei() {
    tZellSpeicher speicher = speicherMit(1);
    speicher.feld(1, 1) = std::string(1000, 'z');
    tZellVerlauf verlauf;
    QVERIFY(verlauf.leeren("Zellen leeren", tZellBereich::rechteck(1, 1, 1, 1), speicher));
    QVERIFY(speicher.feld(1, 1).capacity() < 1000);
    verlauf.rueckgaengig(speicher);
    QCOMPARE(speicher.feld(1, 1), std::string(1000, 'z'));
  }

  // Ranges reaching beyond the store's rows or columns (a store that shrank
  // since): the cells inside are exchanged, the others passed over.
  void bereichTeilweiseAusserhalb_data() {
    QTest::addColumn<QRect>("rechteck");  // columns x … right, rows y … bottom
    QTest::newRow("zeilen danach") << QRect(QPoint(1, 3), QPoint(2, 7));
    QTest::newRow("spalten danach") << QRect(QPoint(2, 1), QPoint(4, 2));
    QTest::newRow("beides") << QRect(QPoint(1, 4), QPoint(3, 9));
    QTest::newRow("ganz ausserhalb") << QRect(QPoint(1, 6), QPoint(2, 8));
    QTest::newRow("eine spalte") << QRect(QPoint(2, 1), QPoint(2, 4));
  }

  void bereichTeilweiseAusserhalb() {
    QFETCH(QRect, rechteck);
    tZellSpeicher speicher = speicherMit(4);
    for (int zeile = 1; zeile <= 4; ++zeile)
      for (int spalte = 1; spalte <= 2; ++spalte) speicher.feld(spalte, zeile) = std::to_string(10 * zeile + spalte);
    const std::string vorher = inhalt(speicher);
    const tZellBereich bereich =
        tZellBereich::rechteck(rechteck.left(), rechteck.top(), rechteck.right(), rechteck.bottom());
    tZellVerlauf verlauf;
    const bool schritt = verlauf.leeren("Leeren", bereich, speicher);
    QCOMPARE(schritt, rechteck.top() <= 4);
    for (int zeile = 1; zeile <= 4; ++zeile)
      for (int spalte = 1; spalte <= 2; ++spalte)
        QCOMPARE(speicher.feld(spalte, zeile).empty(), rechteck.contains(spalte, zeile));
    const std::string geleert = inhalt(speicher);
    if (schritt) {
      QVERIFY(verlauf.rueckgaengig(speicher));
      QCOMPARE(inhalt(speicher), vorher);
      QVERIFY(verlauf.wiederholen(speicher));
      QCOMPARE(inhalt(speicher), geleert);
    }
    // the store shrinks below the range: undo leaves the cells it has
    speicher.setzeZeilen(3);
    while (verlauf.rueckgaengig(speicher)) {}
    QCOMPARE(speicher.feld(1, 1), std::string("11"));
  }

  // A change made by exchanging a range's cells with texts in its order, its
  // step entered afterwards from the old texts it got back: undo and redo
  // as for a step recorded before. The whole store is exchanged at once.
  void tauschenDannEintragen_data() {
    QTest::addColumn<QRect>("rechteck");
    QTest::addColumn<QString>("danach");
    QTest::newRow("alle zellen") << QRect(QPoint(1, 1), QPoint(2, 4)) << "n0|n1/n2|n3/n4|n5/n6|";
    QTest::newRow("eine spalte") << QRect(QPoint(2, 2), QPoint(2, 3)) << "11|12/21|n0/31|/41|42";
    QTest::newRow("zeilen danach") << QRect(QPoint(1, 3), QPoint(2, 6)) << "11|12/21|22/n0|n1/n2|n3";
  }

  void tauschenDannEintragen() {
    QFETCH(QRect, rechteck);
    QFETCH(QString, danach);
    tZellSpeicher speicher = speicherMit(4);
    for (int zeile = 1; zeile <= 4; ++zeile)
      for (int spalte = 1; spalte <= 2; ++spalte) speicher.feld(spalte, zeile) = std::to_string(10 * zeile + spalte);
    const std::string vorher = inhalt(speicher);
    tZellBereich bereich = tZellBereich::rechteck(rechteck.left(), rechteck.top(), rechteck.right(), rechteck.bottom());
    std::vector<std::string> texte(bereich.anzahlZellen());
    for (std::size_t i = 0; i + 1 < texte.size(); ++i) texte[i] = "n" + std::to_string(i);  // the last one empty
    const std::uint64_t stand = speicher.aenderungsStand();
    zellenTauschen(speicher, bereich, texte);
    QCOMPARE(QString::fromStdString(inhalt(speicher)), danach);
    QVERIFY(speicher.aenderungsStand() != stand);
    tGepackteTexte alt;
    alt.aufnehmen(texte);
    tZellVerlauf verlauf;
    verlauf.aufnehmen("Einfügen", std::move(bereich), std::move(alt));
    QVERIFY(verlauf.rueckgaengig(speicher));
    QCOMPARE(inhalt(speicher), vorher);
    QVERIFY(verlauf.wiederholen(speicher));
    QCOMPARE(QString::fromStdString(inhalt(speicher)), danach);
  }

  void bereich() {
    const tZellBereich b = tZellBereich::zeilen(1, 2, {2, 3, 4, 7, 9, 10});
    QCOMPARE(static_cast<int>(b.stuecke.size()), 3);
    QCOMPARE(b.anzahlZellen(), std::size_t{12});
    QCOMPARE(b.ersteZeile(), 2);
    QCOMPARE(b.letzteZeile(), 10);
    QVERIFY(tZellBereich::rechteck(2, 5, 1, 5).leer());
  }
};

QTEST_APPLESS_MAIN(TestZellVerlauf)
#include "tst_zellverlauf.moc"
