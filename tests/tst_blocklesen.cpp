// Pasted text as cells: line ends, column separators, headings, ragged rows,
// garbage; cells for the clipboard; the flat cell block with its computed
// row numbers.

#include "uBlockLesen.h"
#include "uMatrixTools.h"
#include "uZellAuszug.h"
#include "uDatenFormatierung.h"
#include "uZellSpeicher.h"

#include <QTest>

#include <bit>
#include <cstdint>
#include <random>

using namespace nodalis;

namespace {

// Rows separated by "\n", cells by "|".
QString blockAlsText(const tBlock& block) {
  QStringList zeilen;
  for (int zeile = 0; zeile < block.zeilen; ++zeile) {
    QStringList zellen;
    for (int spalte = 0; spalte < block.spalten; ++spalte)
      zellen << QString::fromStdString(block.zelle(spalte, zeile));
    zeilen << zellen.join(QLatin1Char('|'));
  }
  return zeilen.join(QLatin1Char('\n'));
}

}  // namespace

class TestBlockLesen : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dezimalTrenner = ',';
    gruppenTrenner = std::string(1, '.');
  }

  void blockLesen_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("breite");
    QTest::addColumn<QString>("zellen");
    QTest::addColumn<bool>("kopf");
    QTest::addColumn<int>("unlesbar");
    QTest::addColumn<int>("ersteUnlesbare");

    QTest::newRow("tabellenkalkulation mit dezimalkomma")
        << QByteArray("1,5\t2,25\r\n3\t-4,75\r\n") << 2 << "1,5|2,25\n3|-4,75" << false << 0 << -1;
    QTest::newRow("deutsches csv mit ueberschrift")
        << QByteArray("x;y\r\n1,5;2\r\n-3;4,25\r\n") << 2 << "1,5|2\n-3|4,25" << true << 0 << -1;
    QTest::newRow("englisches csv mit ueberschrift")
        << QByteArray("x,y\n1.5,2.25\n3,4\n") << 2 << "1.5|2.25\n3|4" << true << 0 << -1;
    QTest::newRow("englisches csv mit blanks")
        << QByteArray("1.5, 2.25\n-3, 4e2\n") << 2 << "1.5|2.25\n-3|4e2" << false << 0 << -1;
    QTest::newRow("blanks trennen") << QByteArray("  1.5   2\n-3 4e2  \n") << 2 << "1.5|2\n-3|4e2"
                                    << false << 0 << -1;
    QTest::newRow("blanks mit dezimalkomma") << QByteArray("1,5 2,25\n3 4\n") << 2 << "1,5|2,25\n3|4"
                                             << false << 0 << -1;
    QTest::newRow("eine spalte mit dezimalkomma") << QByteArray("1\n2,5\n3\n") << 2 << "1\n2,5\n3"
                                                  << false << 0 << -1;
    QTest::newRow("unregelmaessige zeilen") << QByteArray("1;2\n3\n4;5;6\n") << 2 << "1|2\n3|\n4|5"
                                            << false << 0 << -1;
    QTest::newRow("eine zelle breit") << QByteArray("1\t2\n3\t4\n") << 1 << "1\n3" << false << 0 << -1;
    QTest::newRow("leere zeilen") << QByteArray("\n\n1\t2\n\n3\t4\n\n") << 2 << "1|2\n|\n3|4" << false
                                  << 0 << -1;
    QTest::newRow("abschliessender trenner") << QByteArray("1;2;\r\n3;4;\r\n") << 2 << "1|2\n3|4"
                                             << false << 0 << -1;
    QTest::newRow("nur cr") << QByteArray("1\t2\r3\t4") << 2 << "1|2\n3|4" << false << 0 << -1;
    QTest::newRow("anfuehrungszeichen") << QByteArray("\"x\";\"y\"\n\"1,5\";\" 2\"\n") << 2 << "1,5| 2"
                                        << true << 0 << -1;
    QTest::newRow("tab-zellen bleiben wie sie sind") << QByteArray(" 7 \t8\n") << 2 << " 7 |8" << false
                                                     << 0 << -1;
    QTest::newRow("bruch wie getippt") << QByteArray("1/2\t3\n") << 2 << "1/2|3" << false << 1 << 0;
    QTest::newRow("muell") << QByteArray("abc def\nxyz 1\n???\n") << 2 << "xyz|1\n???|" << true << 2
                           << 0;
    QTest::newRow("nicht lesbar mitten drin") << QByteArray("1\t2\n3\t4x\n5\t6\nq\t\n") << 2
                                              << "1|2\n3|4x\n5|6\nq|" << false << 2 << 1;
    QTest::newRow("nur eine textzeile") << QByteArray("x\ty") << 2 << "x|y" << false << 1 << 0;
    QTest::newRow("leer") << QByteArray("\r\n \r\n") << 2 << "" << false << 0 << -1;
  }

  void blockLesen() {
    QFETCH(QByteArray, text);
    QFETCH(int, breite);
    QFETCH(QString, zellen);
    QFETCH(bool, kopf);
    QFETCH(int, unlesbar);
    QFETCH(int, ersteUnlesbare);
    tBlock block;
    QVERIFY(nodalis::blockLesen(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                breite, block));
    QCOMPARE(blockAlsText(block), zellen);
    QCOMPARE(static_cast<int>(block.zellen.size()), block.zeilen * block.spalten);
    QCOMPARE(block.kopfUebersprungen, kopf);
    QCOMPARE(block.unlesbareZeilen, unlesbar);
    QCOMPARE(block.ersteUnlesbare, ersteUnlesbare);
  }

  // The reader reports its progress and stops when told to.
  void blockLesenHaeltAn() {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += std::to_string(i) + "\t1\n";
    tBlock block;
    std::size_t zuletzt = 0;
    int aufrufe = 0;
    QVERIFY(nodalis::blockLesen(text, 2, block, [&](std::size_t gelesen, std::size_t gesamt) {
      zuletzt = gelesen;
      ++aufrufe;
      return gesamt == text.size();
    }));
    QCOMPARE(zuletzt, text.size());
    QVERIFY(aufrufe > 2);
    QCOMPARE(block.zeilen, 100000);
    QVERIFY(!nodalis::blockLesen(text, 2, block, [](std::size_t gelesen, std::size_t) {
      return gelesen < 1000;
    }));
  }

  void zelleFuerKopie_data() {
    QTest::addColumn<char>("dezimal");
    QTest::addColumn<QString>("zelle");
    QTest::addColumn<QString>("kopie");
    QTest::newRow("punkt wird komma") << ',' << "1.5" << "1,5";
    QTest::newRow("komma bleibt") << ',' << "-1,5" << "-1,5";
    QTest::newRow("komma wird punkt") << '.' << "1,5" << "1.5";
    QTest::newRow("blanks bleiben") << ',' << " 2.5 " << " 2,5 ";
    QTest::newRow("exponent") << ',' << "1.5E-3" << "1,5E-3";
    QTest::newRow("ganze zahl") << ',' << "42" << "42";
    QTest::newRow("text bleibt") << ',' << "1.2.3" << "1.2.3";
    QTest::newRow("markierte zeile bleibt") << ',' << "1.5xx" << "1.5xx";
    QTest::newRow("markierte zeile mit komma bleibt") << ',' << "1,5xx" << "1,5xx";
    QTest::newRow("text mit komma bleibt") << ',' << "1,2,3" << "1,2,3";
    QTest::newRow("punkt bleibt punkt") << '.' << "2.5" << "2.5";
    QTest::newRow("gruppentrenner ist keine zahl") << ',' << "1.234,5" << "1.234,5";
    QTest::newRow("leer") << ',' << "" << "";
  }

  void zelleFuerKopie() {
    QFETCH(char, dezimal);
    QFETCH(QString, zelle);
    QFETCH(QString, kopie);
    dezimalTrenner = dezimal;
    gruppenTrenner = std::string(1, dezimal == ',' ? '.' : ',');
    QCOMPARE(QString::fromStdString(nodalis::zelleFuerKopie(zelle.toStdString())), kopie);
  }

  // A cell goes to the clipboard as its reading says: the locale's decimal
  // separator in place of the first "," or "." when the cell reads as a
  // number, else unchanged; also where the copy decides without reading.
  void zelleFuerKopieWieGelesen_data() {
    QTest::addColumn<char>("dezimal");
    QTest::addColumn<QString>("gruppe");
    QTest::newRow("Komma, Gruppe Punkt") << ',' << ".";
    QTest::newRow("Punkt, Gruppe Komma") << '.' << ",";
    QTest::newRow("Komma, Gruppe Blank") << ',' << " ";
    QTest::newRow("Punkt, ohne Gruppe") << '.' << "";
    QTest::newRow("Komma, Gruppe aus Ziffern") << ',' << "1";
    QTest::newRow("Punkt, Gruppe Minus") << '.' << "-";
  }

  void zelleFuerKopieWieGelesen() {
    QFETCH(char, dezimal);
    QFETCH(QString, gruppe);
    dezimalTrenner = dezimal;
    gruppenTrenner = gruppe.toStdString();
    std::mt19937 zufall(2024);
    const std::string zeichen = "0123456789,.,.-+eE x";
    std::uniform_int_distribution<std::size_t> welches(0, zeichen.size() - 1), laenge(0, 12);
    std::vector<std::string> texte{"1", "-1", "1.5", "-1,5", "12.", ".5", "-", "1-2", "1.2.3", "1,2,3", "00.0",
                                   std::string(70, '1') + ".5", "1e5", "1 5"};
    for (int i = 0; i < 20000; ++i) {
      std::string t;
      for (std::size_t k = laenge(zufall); k > 0; --k) t += zeichen[welches(zufall)];
      texte.push_back(t);
    }
    for (const std::string& text : texte) {
      std::string erwartet = text;
      double wert = 0.0;
      const std::size_t stelle = text.find_first_of(",.");
      if (stelle != std::string::npos && zelleInZahl(text, wert)) erwartet[stelle] = dezimalTrenner;
      QCOMPARE(QString::fromStdString(nodalis::zelleFuerKopie(text)), QString::fromStdString(erwartet));
    }
  }

  // A plain number takes the same value as the reading gives it, bit for
  // bit; longer ones are left to the reading.
  void schlichteZahlWieGelesen() {
    std::mt19937_64 zufall(77);
    std::uniform_int_distribution<int> ziffer(0, 9), anzahl(1, 24), wahl(0, 3);
    int schnell = 0;
    for (char dezimal : {',', '.'}) {
      dezimalTrenner = dezimal;
      gruppenTrenner = std::string(1, dezimal == ',' ? '.' : ',');
      for (int i = 0; i < 40000; ++i) {
        std::string text = wahl(zufall) == 0 ? "-" : "";
        const int ganz = anzahl(zufall), bruch = wahl(zufall) == 0 ? 0 : anzahl(zufall);
        for (int k = 0; k < ganz; ++k) text += static_cast<char>('0' + (k == 0 && wahl(zufall) ? 0 : ziffer(zufall)));
        if (bruch > 0) text += wahl(zufall) % 2 ? ',' : '.';
        for (int k = 0; k < bruch; ++k) text += static_cast<char>('0' + ziffer(zufall));
        double schnellerWert = 0.0, gelesen = 0.0;
        QVERIFY(schlichteZahl(text));
        QVERIFY(zelleInZahl(text, gelesen));
        if (!schlichteZahl(text, &schnellerWert)) continue;
        ++schnell;
        QVERIFY2(std::bit_cast<std::uint64_t>(schnellerWert) == std::bit_cast<std::uint64_t>(gelesen), text.c_str());
      }
    }
    QVERIFY(schnell > 20000);
    for (const char* keine : {"", "-", "1.", ".5", "1,2,3", "1e5", " 1", "+1", "1-"}) QVERIFY(!schlichteZahl(keine));
  }

  void blockText() {
    tZellSpeicher speicher;
    speicher.setzeSpalten(3);
    speicher.setzeZeilen(4);
    speicher.setzeZelle(1, 1, "1.5");
    speicher.setzeZelle(2, 1, "abc");
    speicher.setzeZelle(1, 2, "");
    speicher.setzeZelle(2, 2, "7");
    QCOMPARE(nodalis::blockText(speicher, 1, 1, 2, 3), std::string("1,5\tabc\r\n\t7\r\n\t\r\n"));
    QCOMPARE(nodalis::blockText(speicher, 2, 2, 2, 2), std::string("7\r\n"));
  }

  // The cells of a block taken at once read as the store's own cells: any
  // block, also row 0, column 0 and cells beyond the grid; copied in parts
  // of rows they give the text of the whole.
  void zellAuszug() {
    dezimalTrenner = ',';
    gruppenTrenner = ".";
    tZellSpeicher speicher;
    speicher.setzeSpalten(3);
    speicher.setzeZeilen(7);
    speicher.nummerieren(1);
    speicher.setzeZelle(1, 0, "x");
    const char* texte[] = {"1.5", "abc", "", "7", "-2,25", "1,2,3", "3E2", "1.5xx", "9", " 4.5 "};
    for (int i = 0; i < 10; ++i) speicher.setzeZelle(1 + i % 2, 1 + i / 2, texte[i]);
    for (const QRect& b : {QRect(QPoint(1, 1), QPoint(2, 5)), QRect(QPoint(0, 0), QPoint(2, 8)),
                           QRect(QPoint(2, 3), QPoint(4, 3))}) {
      const tZellAuszug auszug(speicher, b.left(), b.top(), b.right(), b.bottom());
      QCOMPARE(auszug.spalten(), b.width());
      QCOMPARE(auszug.zeilen(), b.height());
      std::string soll;
      for (int zeile = b.top(); zeile <= b.bottom(); ++zeile) {
        for (int spalte = b.left(); spalte <= b.right(); ++spalte) {
          QCOMPARE(std::string(auszug.zelle(spalte - b.left(), zeile - b.top())), speicher.zelle(spalte, zeile));
          soll += (spalte > b.left() ? "\t" : "") + nodalis::zelleFuerKopie(speicher.zelle(spalte, zeile));
        }
        soll += "\r\n";
      }
      QCOMPARE(nodalis::blockText(speicher, b.left(), b.top(), b.right(), b.bottom()), soll);
      std::string oben, unten;
      const int mitte = auszug.zeilen() / 2;
      QVERIFY(nodalis::blockText(auszug, 0, mitte, oben));
      QVERIFY(nodalis::blockText(auszug, mitte, auszug.zeilen(), unten));
      QCOMPARE(oben + unten, soll);
    }
  }

  // The points of a block taken at once are those that punkteLesen reads
  // from the store, and the rows it would mark are named; a large block is
  // read in two halves.
  void punkteAusDemAuszug_data() {
    QTest::addColumn<int>("wiederholungen");
    QTest::newRow("8 Zeilen") << 1;
    QTest::newRow("160000 Zeilen, in zwei Hälften") << 20000;
  }

  void punkteAusDemAuszug() {
    QFETCH(int, wiederholungen);
    dezimalTrenner = ',';
    gruppenTrenner = ".";
    tZellSpeicher speicher;
    speicher.setzeSpalten(3);
    speicher.setzeZeilen(8 * wiederholungen + 1);
    const char* texte[] = {"1", "2", "a", "b", "3,5", "", "", "x", "4.5", "-1", "1.2.3", "2", "Inf", "7", " 8 ", "9"};
    for (int k = 0; k < wiederholungen; ++k)
      for (int i = 0; i < 16; ++i) speicher.setzeZelle(1 + i % 2, 1 + i / 2 + 8 * k, texte[i]);
    const tZellAuszug auszug(speicher, 1, 1, 2, 8 * wiederholungen);
    std::vector<double> x, y, xSoll, ySoll;
    std::vector<int> markiert, markiertSoll;
    QVERIFY(nodalis::punkteLesen(auszug, x, y, &markiert));
    nodalis::punkteLesen(speicher, xSoll, ySoll, &markiertSoll);
    QCOMPARE(x, xSoll);
    QCOMPARE(y, ySoll);
    QCOMPARE(markiert, markiertSoll);
    QCOMPARE(std::vector<int>(markiert.begin(), markiert.begin() + 2), (std::vector<int>{2, 6}));
    QCOMPARE(markiert.size(), static_cast<std::size_t>(2 * wiederholungen));
    QVERIFY(!nodalis::punkteLesen(auszug, x, y, nullptr, [](std::size_t, std::size_t) { return false; }));
  }

  // Column 0 shows the numbers of a range of rows without storing them.
  void zeilenNummern() {
    tZellSpeicher speicher;
    speicher.setzeSpalten(3);
    speicher.setzeZeilen(6);
    QCOMPARE(speicher.zelle(0, 3), std::string());
    speicher.nummerieren(1);
    QCOMPARE(speicher.zelle(0, 5), std::string("5"));
    speicher.setzeZelle(0, 2, "zz");
    QCOMPARE(speicher.zelle(0, 2), std::string("zz"));
    speicher.setzeZeilen(9);  // new rows stay empty until numbered
    QCOMPARE(speicher.zelle(0, 7), std::string());
    speicher.nummerieren(7);  // rows 1 to 5 keep what they show, row 6 stays empty
    QCOMPARE(speicher.zelle(0, 2), std::string("zz"));
    QCOMPARE(speicher.zelle(0, 5), std::string("5"));
    QCOMPARE(speicher.zelle(0, 6), std::string());
    QCOMPARE(speicher.zelle(0, 8), std::string("8"));
    speicher.nummerieren(1);
    for (int zeile = 1; zeile < 9; ++zeile) QCOMPARE(speicher.zelle(0, zeile), std::to_string(zeile));
    speicher.setzeZelle(0, 4, "");
    QCOMPARE(speicher.zelle(0, 4), std::string());
    speicher.setzeZeilen(3);
    QCOMPARE(speicher.zelle(0, 2), std::string("2"));
    QCOMPARE(speicher.letzteNummer(), 2);
    speicher.setzeZeilen(5);
    QCOMPARE(speicher.zelle(0, 4), std::string());
  }

  void spaltenAendern() {
    tZellSpeicher speicher;
    speicher.setzeSpalten(3);
    speicher.setzeZeilen(3);
    speicher.setzeZelle(2, 2, "b");
    speicher.setzeZelle(1, 0, "kopf");
    speicher.setzeSpalten(4);
    QCOMPARE(speicher.zelle(2, 2), std::string("b"));
    QCOMPARE(speicher.zelle(1, 0), std::string("kopf"));
    QCOMPARE(speicher.zelle(3, 2), std::string());
    QVERIFY(!speicher.datenLeer());
    speicher.setzeSpalten(2);
    QCOMPARE(speicher.zelle(2, 2), std::string());
    QVERIFY(speicher.datenLeer());
  }
};

QTEST_APPLESS_MAIN(TestBlockLesen)
#include "tst_blocklesen.moc"
