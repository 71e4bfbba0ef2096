// The table as a file text: separator and decimal sign of the locale,
// quoting, the heading line, empty rows; and that the paste reader reads
// every cell back as it was.

#include "uBlockLesen.h"
#include "uDatenFormatierung.h"
#include "uTabellenDatei.h"
#include "uZellSpeicher.h"

#include <QTest>

using namespace nodalis;

namespace {

// Rows separated by "/", cells by "|".
tZellSpeicher tabelle(const QString& zeilen) {
  tZellSpeicher speicher;
  speicher.setzeSpalten(3);
  const QStringList liste = zeilen.split(QLatin1Char('/'));
  speicher.setzeZeilen(static_cast<int>(liste.size()) + 3);  // and empty rows below
  for (int r = 0; r < liste.size(); ++r) {
    const QStringList zellen = liste[r].split(QLatin1Char('|'));
    // Cell c of row r goes to column c + 1, row r + 1. An empty input still gives one row with one
    // empty cell, which yields the heading line alone.
    for (int c = 0; c < zellen.size(); ++c) speicher.setzeZelle(c + 1, r + 1, zellen[c].toStdString());
  }
  return speicher;
}

std::string text(const tZellSpeicher& speicher) {
  std::string t;
  // When the text is stopped, the word "abgebrochen" takes its place, so that the comparison fails
  // with that word.
  if (!tabellenDateiText(speicher, {"x", "y"}, t)) return "abgebrochen";
  return t;
}

}  // namespace

class TestTabellenDatei : public QObject {
  Q_OBJECT

 private slots:
  // The data rows change the global decimal sign, so it is set back to '.' for the next test.
  void cleanup() { dezimalTrenner = '.'; }

  void dateiText_data() {
    QTest::addColumn<char>("dezimal");
    QTest::addColumn<QString>("zellen");
    QTest::addColumn<QString>("erwartet");
    // Numbers are written with the locale's decimal sign whichever sign was typed: under the
    // comma, "1.5" becomes "1,5" and the separator is ';'.
    QTest::newRow("Dezimalkomma: Semikolon, Zahlen mit Komma") << ',' << "1.5|-3/2,25|4" << "x;y\r\n1,5;-3\r\n2,25;4\r\n";
    QTest::newRow("Dezimalpunkt: Komma, Zahlen mit Punkt") << '.' << "1,5|-3/2.25|4" << "x,y\r\n1.5,-3\r\n2.25,4\r\n";
    QTest::newRow("Text bleibt, wie er ist") << ',' << "abc|1.5xx" << "x;y\r\nabc;1.5xx\r\n";
    // Rows (1,2), (empty, empty) and (3, empty) are written; the empty row between stays as ";",
    // while the three empty rows below are left out.
    QTest::newRow("leere Zeile dazwischen, leere darunter fehlen") << ',' << "1|2/|/3|" << "x;y\r\n1;2\r\n;\r\n3;\r\n";
    // A cell holding the separator is quoted and its quotes are doubled, so "q" becomes """q""".
    QTest::newRow("Trenner im Text wird quotiert") << ',' << "a;b|\"q\"" << "x;y\r\n\"a;b\";\"\"\"q\"\"\"\r\n";
    QTest::newRow("Komma im Text unter Dezimalpunkt") << '.' << "a,b|1" << "x,y\r\n\"a,b\",1\r\n";
    // A leading blank, a leading '#' or a tab gets a cell quoted even without a separator.
    QTest::newRow("Blanks am Rand, Raute, Tab") << ',' << " a|#b/c\td|1" << "x;y\r\n\" a\";\"#b\"\r\n\"c\td\";1\r\n";
    QTest::newRow("leere Tabelle: nur die Kopfzeile") << ',' << "" << "x;y\r\n";
  }

  void dateiText() {
    QFETCH(char, dezimal);
    QFETCH(QString, zellen);
    QFETCH(QString, erwartet);
    dezimalTrenner = dezimal;
    QCOMPARE(QString::fromStdString(text(tabelle(zellen))), erwartet);
  }

  // Whatever the cells hold, the reader gives them back: numbers with the
  // locale's decimal sign, text as typed, line breaks and quotes inside a
  // cell, empty cells and rows between.
  void zurueckGelesen_data() {
    QTest::addColumn<char>("dezimal");
    QTest::addColumn<QString>("zellen");
    QTest::addColumn<QString>("gelesen");
    QTest::newRow("Zahlen, deutsch") << ',' << "0|-3/-2.75|1e-3/1234.5|0,5" << "0|-3/-2,75|1e-3/1234,5|0,5";
    QTest::newRow("Zahlen, englisch") << '.' << "0|-3/-2,75|1e-3/1234.5|0.5" << "0|-3/-2.75|1e-3/1234.5|0.5";
    // Under the decimal point, "1|234" is written as "1,234", and the reader must split it into
    // two cells rather than read a grouped 1234.
    QTest::newRow("ganze Zahlen, englisch, nicht als Gruppierung") << '.' << "1|234/2|345" << "1|234/2|345";
    QTest::newRow("Text und Zahlen gemischt") << ',' << "abc|5/1.5|Wert; mit \"Zitat\"" << "abc|5/1,5|Wert; mit \"Zitat\"";
    QTest::newRow("Zeilenumbruch in einer Zelle") << ',' << "1|zwei\r\nZeilen/2|3" << "1|zwei\r\nZeilen/2|3";
    QTest::newRow("leere Zelle und leere Zeile dazwischen") << ',' << "1|/|/|4/5|6" << "1|/|/|4/5|6";
    QTest::newRow("Blanks und Raute") << '.' << " 7 |#x/8|9" << " 7 |#x/8|9";
  }

  void zurueckGelesen() {
    QFETCH(char, dezimal);
    QFETCH(QString, zellen);
    QFETCH(QString, gelesen);
    dezimalTrenner = dezimal;
    const std::string t = text(tabelle(zellen));
    tBlock block;
    QVERIFY(blockLesen(t, tLeseOptionen{}, block));
    QCOMPARE(block.kopfZeilen, 1);
    QStringList zeilen;
    for (int r = 0; r < block.zeilen; ++r) {
      QStringList z;
      // Only columns 0 and 1 are compared; a column the block lacks counts as empty, so rows with
      // a trailing empty cell still compare.
      for (int c = 0; c < 2; ++c) z << (c < block.spalten ? QString::fromStdString(block.zelle(c, r)) : QString());
      zeilen << z.join(QLatin1Char('|'));
    }
    QCOMPARE(zeilen.join(QLatin1Char('/')), gelesen);
  }

  // Progress is reported and a stop is heeded.
  void abbrechen() {
    tZellSpeicher speicher;
    speicher.setzeSpalten(3);
    speicher.setzeZeilen(100001);
    speicher.setzeZelle(1, 100000, "1");
    std::string t;
    int meldungen = 0;
    // The callback stops on its third call, so three calls show that progress was reported and
    // that false was heeded at once.
    QVERIFY(!tabellenDateiText(speicher, {"x", "y"}, t, [&](std::size_t, std::size_t) { return ++meldungen < 3; }));
    QCOMPARE(meldungen, 3);
    QVERIFY(tabellenDateiText(speicher, {"x", "y"}, t, [](std::size_t, std::size_t) { return true; }));
    // The decimal point left by cleanup gives the heading "x,y". Rows 1 to 99999 are empty but
    // kept because row 100000 is filled: 99999 × ",\r\n" (3 bytes) plus "1,\r\n" (4 bytes).
    QCOMPARE(t.size(), std::string("x,y\r\n").size() + 99999 * 3 + 4);
  }
};

QTEST_APPLESS_MAIN(TestTabellenDatei)
#include "tst_tabellendatei.moc"
