// Pasted text as cells: line ends, column separators, headings, ragged rows,
// garbage; CSV as real tools write it (quoted fields, comment lines, digit
// grouping per column, numbers that are not finite) with exports of
// spreadsheets, numpy and gnuplot as fixtures; the x and y columns and the
// summary of a paste; cells for the clipboard; the flat cell block with its
// computed row numbers.
//
// The fixtures in tests/daten were written by the tools themselves:
// tabellenkalkulation_de.csv and _en.csv by LibreOffice Calc 7.4 (CSV
// export, German locale with ";" and English with ",", text cells quoted,
// cells as shown), numpy_savetxt.txt and numpy_komma.csv by numpy 1.24
// savetxt (header and footer lines), gnuplot_tabelle.dat by gnuplot 5.4
// ("set table" of two curves).

#include "uBlockLesen.h"
#include "uMatrixTools.h"
#include "uZellAuszug.h"
#include "uDatenFormatierung.h"
#include "uImportAuswahl.h"
#include "uZellSpeicher.h"

#include <QFile>
#include <QTest>

#include <bit>
#include <cstdint>
#include <random>

using namespace nodalis;

namespace {

// Rows separated by "\n", cells by "|"; a line break inside a cell shows as "⏎".
QString blockAlsText(const tBlock& block) {
  // zelle takes the column first, then the row. A short row's missing cell shows as nothing
  // between the bars, as in "3|". An empty block gives the empty string.
  QStringList zeilen;
  for (int zeile = 0; zeile < block.zeilen; ++zeile) {
    QStringList zellen;
    for (int spalte = 0; spalte < block.spalten; ++spalte)
      zellen << QString::fromStdString(block.zelle(spalte, zeile)).replace(QLatin1Char('\n'), QStringLiteral("⏎"));
    zeilen << zellen.join(QLatin1Char('|'));
  }
  return zeilen.join(QLatin1Char('\n'));
}

// Views the array's bytes without copying them, with the length taken from size(). The view is
// only valid while the QByteArray lives.
std::string_view ansicht(const QByteArray& text) {
  return std::string_view(text.constData(), static_cast<std::size_t>(text.size()));
}

// The fixture is located via QFINDTESTDATA. A file that cannot be opened yields an empty array,
// which realeExporte rejects with its isEmpty check.
QByteArray datei(const QString& name) {
  QFile f(QFINDTESTDATA(QStringLiteral("daten/") + name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// The columns grouped, as "1" and "0" per column.
QString gruppiertText(const tBlock& block) {
  QString text;
  // One character per column, in column order. For example, "10" means only the first column was
  // grouped.
  for (const bool g : block.gruppiert) text += g ? QLatin1Char('1') : QLatin1Char('0');
  return text;
}

int zellenMit(const tBlock& block, std::uint8_t merkmal) {
  // Counts the cells whose art flags share any bit with merkmal. art runs parallel to zellen, one
  // entry per cell.
  return static_cast<int>(std::count_if(block.art.begin(), block.art.end(), [merkmal](std::uint8_t a) { return (a & merkmal) != 0; }));
}

}  // namespace

// All cases here run without a QApplication. Cell texts are compared as strings, so a case states
// how a cell is kept, not only the value it reads as.
class TestBlockLesen : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Each test starts with comma as decimal and dot as grouping. Tests that change the two
    // separators rely on this reset before the next test.
    dezimalTrenner = ',';
    gruppenTrenner = std::string(1, '.');
  }

  // The columns are: breite, the most columns asked for; the expected cells; whether a heading
  // line was skipped; the number of unreadable rows; and the index of the first one (-1 for none).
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
    // block.spalten can be less than breite. A single column yields one column, and "2,5" is not
    // split at its comma.
    QTest::newRow("eine spalte mit dezimalkomma") << QByteArray("1\n2,5\n3\n") << 2 << "1\n2,5\n3"
                                                  << false << 0 << -1;
    // A short row is padded with an empty cell, and a long row is cut at breite.
    QTest::newRow("unregelmaessige zeilen") << QByteArray("1;2\n3\n4;5;6\n") << 2 << "1|2\n3|\n4|5"
                                            << false << 0 << -1;
    QTest::newRow("eine zelle breit") << QByteArray("1\t2\n3\t4\n") << 1 << "1\n3" << false << 0 << -1;
    // Blank lines before the first and after the last row are dropped. A blank line in between
    // stays as an empty row.
    QTest::newRow("leere zeilen") << QByteArray("\n\n1\t2\n\n3\t4\n\n") << 2 << "1|2\n|\n3|4" << false
                                  << 0 << -1;
    QTest::newRow("abschliessender trenner") << QByteArray("1;2;\r\n3;4;\r\n") << 2 << "1|2\n3|4"
                                             << false << 0 << -1;
    QTest::newRow("nur cr") << QByteArray("1\t2\r3\t4") << 2 << "1|2\n3|4" << false << 0 << -1;
    QTest::newRow("anfuehrungszeichen") << QByteArray("\"x\";\"y\"\n\"1,5\";\" 2\"\n") << 2 << "1,5| 2"
                                        << true << 0 << -1;
    // Around tab-separated cells the blanks are kept. Blank-separated cells lose them, as in
    // "blanks trennen".
    QTest::newRow("tab-zellen bleiben wie sie sind") << QByteArray(" 7 \t8\n") << 2 << " 7 |8" << false
                                                     << 0 << -1;
    QTest::newRow("bruch wie getippt") << QByteArray("1/2\t3\n") << 2 << "1/2|3" << false << 1 << 0;
    // "abc def" is taken as the heading. The unreadable rows are counted after it, so the first
    // one is index 0.
    QTest::newRow("muell") << QByteArray("abc def\nxyz 1\n???\n") << 2 << "xyz|1\n???|" << true << 2
                           << 0;
    // Unreadable rows stay in the block. Here they are index 1 ("4x") and index 3 ("q").
    QTest::newRow("nicht lesbar mitten drin") << QByteArray("1\t2\n3\t4x\n5\t6\nq\t\n") << 2
                                              << "1|2\n3|4x\n5|6\nq|" << false << 2 << 1;
    // A single text line is not taken as a heading. It stays as one unreadable row.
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
    // The cells are stored flat: exactly zeilen·spalten strings.
    QCOMPARE(static_cast<int>(block.zellen.size()), block.zeilen * block.spalten);
    QCOMPARE(block.kopfUebersprungen, kopf);
    QCOMPARE(block.unlesbareZeilen, unlesbar);
    QCOMPARE(block.ersteUnlesbare, ersteUnlesbare);
  }

  // The reader reports its progress and stops when told to.
  void blockLesenHaeltAn() {
    std::string text;
    // 100000 rows make a text long enough for the reader to report several times along the way.
    for (int i = 0; i < 100000; ++i) text += std::to_string(i) + "\t1\n";
    tBlock block;
    std::size_t zuletzt = 0;
    int aufrufe = 0;
    // The callback receives the bytes read so far and the total. Returning true lets the reading
    // go on. Here it also checks that the total is the text's length.
    QVERIFY(nodalis::blockLesen(text, 2, block, [&](std::size_t gelesen, std::size_t gesamt) {
      zuletzt = gelesen;
      ++aufrufe;
      return gesamt == text.size();
    }));
    QCOMPARE(zuletzt, text.size());
    // More than two calls means progress is reported during the read, not only at its ends.
    QVERIFY(aufrufe > 2);
    QCOMPARE(block.zeilen, 100000);
    // The callback returns false once 1000 bytes are read, and blockLesen then returns false.
    QVERIFY(!nodalis::blockLesen(text, 2, block, [](std::size_t gelesen, std::size_t) {
      return gelesen < 1000;
    }));
  }


  // CSV as spreadsheets, numpy and gnuplot write it.
  void csvWieWerkzeugeSchreiben_data() {
    // gruppiert is one character per column. gruppeFalsch counts the cells flagged
    // tBlock::gruppeFalsch.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("zellen");
    QTest::addColumn<int>("kopfZeilen");
    QTest::addColumn<int>("kommentare");
    QTest::addColumn<QString>("gruppiert");
    QTest::addColumn<int>("unlesbareZeilen");
    QTest::addColumn<int>("gruppeFalsch");

    // With "," as the field separator, the decimal is "." and the quoted "," groups are removed in
    // both columns.
    QTest::newRow("zitierte zellen mit komma")
        << QByteArray("\"1,000.5\",\"2,345.25\"\n-12.5,\"1,270.00\"\n") << "1000.5|2345.25\n-12.5|1270.00" << 0 << 0
        << "11" << 0 << 0;
    // The quotes keep ";" and the line break inside one cell. The "\r" stays in the cell and the
    // "\n" shows as "⏎". Both text cells make their rows unreadable.
    QTest::newRow("trenner und zeilenumbruch im zitat")
        << QByteArray("1;\"a;b\"\r\n2;\"zwei\r\nzeilig\"\r\n3;4\r\n") << "1|a;b\n2|zwei\r⏎zeilig\n3|4" << 0 << 0 << "00" << 2
        << 0;
    QTest::newRow("doppelte anfuehrungszeichen") << QByteArray("1\t\"sagt \"\"hallo\"\"\"\n") << "1|sagt \"hallo\"" << 0
                                                 << 0 << "00" << 1 << 0;
    // An unclosed quote stays in the cell as a character, and the next line still starts a new
    // row.
    QTest::newRow("nie geschlossenes anfuehrungszeichen") << QByteArray("1;\"2\n3;4\n") << "1|\"2\n3|4" << 0 << 0
                                                          << "00" << 1 << 0;
    // Lines starting with "#" are counted as comments wherever they stand, indented ones too. They
    // give no row.
    QTest::newRow("kommentare ueberall") << QByteArray("# a\n1 2\n# b, c; d\n3 4\n  # e\n5 6\n# f\n")
                                         << "1|2\n3|4\n5|6" << 0 << 4 << "00" << 0 << 0;
    // A quote inside a comment line opens no quoted field for the lines after it.
    QTest::newRow("kommentar mit anfuehrungszeichen") << QByteArray("# Laenge \"in m\n1;2\n3;4\n")
                                                      << "1|2\n3|4" << 0 << 1 << "00" << 0 << 0;
    // Two blank lines between the curves stay as two empty rows. The trailing blank line is
    // dropped.
    QTest::newRow("leerzeilen zwischen kurven") << QByteArray("# x y\n 0 1\n\n\n# x y\n 2 3\n\n")
                                                << "0|1\n|\n|\n2|3" << 0 << 2 << "00" << 0 << 0;
    // Grouping is decided per column. Column 0 loses its "." groups, while "1.270" in column 1 is
    // kept as typed.
    QTest::newRow("gruppierung je spalte")
        << QByteArray("\"1.234,5\";1.270\n1.270;2,5\n") << "1234,5|1.270\n1270|2,5" << 0 << 0 << "10" << 0 << 0;
    QTest::newRow("gruppierung englisch") << QByteArray("1,234.5;7\n1,270;8\n") << "1234.5|7\n1270|8" << 0 << 0
                                          << "10" << 0 << 0;
    QTest::newRow("mehrere gruppen ohne dezimalzeichen") << QByteArray("1.234.567;2\n") << "1234567|2" << 0 << 0
                                                         << "10" << 0 << 0;
    // "1.5" does not fit the "." grouping of its column. It keeps its text and is flagged
    // gruppeFalsch, but it is not counted as unreadable.
    QTest::newRow("zelle passt nicht zur gruppierung") << QByteArray("1.234,5\n1.5\n") << "1234,5\n1.5" << 0 << 0
                                                       << "1" << 0 << 1;
    QTest::newRow("getippte form ohne gruppierung bleibt") << QByteArray("2.000\t1,5\n") << "2.000|1,5" << 0 << 0
                                                           << "00" << 0 << 0;
    // nan, inf, the overflowing 1e400 and -Inf all make their rows unreadable: 4 rows.
    QTest::newRow("nicht endliche zahlen") << QByteArray("1\tnan\n2\tinf\n3\t1e400\n-Inf\t4\n5\t6\n")
                                           << "1|nan\n2|inf\n3|1e400\n-Inf|4\n5|6" << 0 << 0 << "00" << 4 << 0;
    // Both text lines above the numbers count as heading lines.
    QTest::newRow("zwei ueberschriften") << QByteArray("Messung 7\nZeit;x;y\n0;1;2\n") << "0|1|2" << 2 << 0 << "000"
                                         << 0 << 0;
    // Blank lines after the heading give no empty rows.
    QTest::newRow("leerzeilen nach der ueberschrift") << QByteArray("x y\n\n\n1 2\n") << "1|2" << 1 << 0 << "00" << 0
                                                      << 0;
  }

  void csvWieWerkzeugeSchreiben() {
    QFETCH(QByteArray, text);
    QFETCH(QString, zellen);
    QFETCH(int, kopfZeilen);
    QFETCH(int, kommentare);
    QFETCH(QString, gruppiert);
    QFETCH(int, unlesbareZeilen);
    QFETCH(int, gruppeFalsch);
    tBlock block;
    QVERIFY(nodalis::blockLesen(ansicht(text), tLeseOptionen{}, block));
    QCOMPARE(blockAlsText(block), zellen);
    QCOMPARE(block.kopfZeilen, kopfZeilen);
    QCOMPARE(block.kopfUebersprungen, kopfZeilen > 0);
    QCOMPARE(block.kommentarZeilen, kommentare);
    QCOMPARE(gruppiertText(block), gruppiert);
    QCOMPARE(block.unlesbareZeilen, unlesbareZeilen);
    QCOMPARE(zellenMit(block, tBlock::gruppeFalsch), gruppeFalsch);
    // Every cell has exactly one art entry.
    QCOMPARE(block.art.size(), block.zellen.size());
    // Read again with what was guessed, the text gives the same block.
    tBlock nochmal;
    QVERIFY(nodalis::blockLesen(ansicht(text), gelesenMit(block), nochmal));
    QCOMPARE(blockAlsText(nochmal), zellen);
  }

  // Exports of the tools themselves (see the top of this file).
  void realeExporte_data() {
    // trenner and dezimal are the guessed separators. x and y are the columns xyRaten picks with
    // column 1 as the current one.
    QTest::addColumn<QString>("name");
    QTest::addColumn<char>("trenner");
    QTest::addColumn<char>("dezimal");
    QTest::addColumn<int>("kopfZeilen");
    QTest::addColumn<int>("kommentare");
    QTest::addColumn<QString>("spaltenNamen");
    QTest::addColumn<QString>("zellen");
    QTest::addColumn<QString>("gruppiert");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // The first column holds labels "P1" to "P4". Grouping is removed only in the x column, so x
    // and y come from the heading names.
    QTest::newRow("tabellenkalkulation deutsch")
        << "tabellenkalkulation_de.csv" << ';' << ',' << 1 << 0 << "Messpunkt,x,y"
        << "P1|1234,5|0,50\nP2|1270|-3,00\nP3|2,5|12,75\nP4|12345,678|0,01" << "010" << 1 << 2;
    QTest::newRow("tabellenkalkulation englisch")
        << "tabellenkalkulation_en.csv" << ',' << '.' << 1 << 0 << "x,y"
        << "1000.5|2345.25\n-12.5|1270.00\n1234567.5|0.25" << "11" << 0 << 1;
    // The column names arrive in block.kopf although no heading line is counted, only three
    // comment lines.
    QTest::newRow("numpy mit kopfzeilen")
        << "numpy_savetxt.txt" << ' ' << '.' << 0 << 3 << "t,x,y"
        << "0.000000000000000000e+00|0.000000000000000000e+00|-3.000000000000000000e+00\n"
           "1.000000000000000056e-01|5.000000000000000000e-01|-2.750000000000000000e+00\n"
           "2.000000000000000111e-01|1.000000000000000000e+00|-2.000000000000000000e+00\n"
           "2.999999999999999889e-01|1.500000000000000000e+00|-7.500000000000000000e-01"
        << "000" << 1 << 2;
    QTest::newRow("numpy mit komma") << "numpy_komma.csv" << ',' << '.' << 0 << 2 << "x,y"
                                     << "0|-3\n0.5|-2.75\n1|-2\n1.5|-0.75" << "00" << 0 << 1;
    // The third column holds "i" in each data row. The two blank lines between the curves stay as
    // empty rows.
    QTest::newRow("gnuplot") << "gnuplot_tabelle.dat" << ' ' << '.' << 0 << 6 << "x,y,type"
                             << "0|-3|i\n0.5|-2.75|i\n1|-2|i\n1.5|-0.75|i\n||\n||\n0|0|i\n0.5|1|i\n1|2|i\n1.5|3|i"
                             << "000" << 0 << 1;
  }

  void realeExporte() {
    QFETCH(QString, name);
    QFETCH(char, trenner);
    QFETCH(char, dezimal);
    QFETCH(int, kopfZeilen);
    QFETCH(int, kommentare);
    QFETCH(QString, spaltenNamen);
    QFETCH(QString, zellen);
    QFETCH(QString, gruppiert);
    QFETCH(int, x);
    QFETCH(int, y);
    const QByteArray text = datei(name);
    QVERIFY(!text.isEmpty());
    tBlock block;
    QVERIFY(nodalis::blockLesen(ansicht(text), tLeseOptionen{}, block));
    QCOMPARE(block.trenner, trenner);
    QCOMPARE(block.dezimal, dezimal);
    QCOMPARE(block.kopfZeilen, kopfZeilen);
    QCOMPARE(block.kommentarZeilen, kommentare);
    QStringList namen;
    for (const std::string& n : block.kopf) namen << QString::fromStdString(n);
    QCOMPARE(namen.join(QLatin1Char(',')), spaltenNamen);
    QCOMPARE(blockAlsText(block), zellen);
    QCOMPARE(gruppiertText(block), gruppiert);
    // -2 is no result xyRaten gives, so the checks fail if it leaves either value unset.
    int gx = -2, gy = -2;
    nodalis::xyRaten(block, 1, gx, gy);
    QCOMPARE(gx, x);
    QCOMPARE(gy, y);
    // every cell of the x and y columns reads as a number (or is empty)
    for (int zeile = 0; zeile < block.zeilen; ++zeile)
      for (const int spalte : {x, y}) QVERIFY(!(block.zellArt(spalte, zeile) & tBlock::unlesbar));
  }

  // Where x and y come from: names in a heading, else the first two columns;
  // one column goes where the current cell is.
  void xyRaten_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("zielSpalte");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("zeit x y") << QByteArray("Zeit;x;y\n0;1;2\n") << 1 << 1 << 2;
    // Names are found with a different case and with units in brackets: "Y [N]" gives y = 0 and "X
    // (m)" gives x = 2.
    QTest::newRow("y vor x mit einheiten") << QByteArray("Y [N];t;X (m)\n0;1;2\n") << 1 << 2 << 0;
    QTest::newRow("ohne namen") << QByteArray("1;2;3\n") << 1 << 0 << 1;
    // With only y named, x takes the first column left over.
    QTest::newRow("nur y benannt") << QByteArray("a;y;b\n1;2;3\n") << 1 << 0 << 1;
    QTest::newRow("nur x benannt") << QByteArray("a;b;x\n1;2;3\n") << 1 << 2 << 0;
    // zielSpalte 1 sends a single column to x and 2 sends it to y. The other value is -1.
    QTest::newRow("eine spalte bei x") << QByteArray("1\n2\n") << 1 << 0 << -1;
    QTest::newRow("eine spalte bei y") << QByteArray("1\n2\n") << 2 << -1 << 0;
  }

  void xyRaten() {
    QFETCH(QByteArray, text);
    QFETCH(int, zielSpalte);
    QFETCH(int, x);
    QFETCH(int, y);
    tBlock block;
    QVERIFY(nodalis::blockLesen(ansicht(text), tLeseOptionen{}, block));
    int gx = -2, gy = -2;
    nodalis::xyRaten(block, zielSpalte, gx, gy);
    QCOMPARE(gx, x);
    QCOMPARE(gy, y);
  }

  // Options the user chose win over guesses.
  void optionen() {
    tBlock block;
    tLeseOptionen optionen;
    // With ";" and no heading line forced, "x;y" stays a row and is counted unreadable.
    optionen.trenner = ';';
    optionen.kopfZeilen = 0;
    QVERIFY(nodalis::blockLesen("x;y\n1,5;2\n", optionen, block));
    QCOMPARE(blockAlsText(block), QStringLiteral("x|y\n1,5|2"));
    QCOMPARE(block.unlesbareZeilen, 1);
    optionen = {};
    optionen.dezimal = '.';
    // alle removes the "," group from "1,270", while keine keeps the text as typed.
    optionen.gruppierung = tGruppierung::alle;
    QVERIFY(nodalis::blockLesen("1,270 3\n", optionen, block));
    QCOMPARE(blockAlsText(block), QStringLiteral("1270|3"));
    optionen.gruppierung = tGruppierung::keine;
    QVERIFY(nodalis::blockLesen("1,270 3\n", optionen, block));
    QCOMPARE(blockAlsText(block), QStringLiteral("1,270|3"));
    optionen = {};
    // With trenner 0 the quoted "1;2" stays a single cell, and the block has one column.
    optionen.trenner = 0;
    optionen.kopfZeilen = 0;
    QVERIFY(nodalis::blockLesen("\"1;2\"\n3\n", optionen, block));
    QCOMPARE(blockAlsText(block), QStringLiteral("1;2\n3"));
  }

  // The summary names what the user has to know and says whether it needs
  // a message box.
  void einfuegeBericht_data() {
    // Setting bestaetigt keeps the heading note but drops the warning, and it drops the line about
    // extra columns.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("bestaetigt");
    QTest::addColumn<QString>("bericht");
    QTest::addColumn<bool>("warnen");
    QTest::newRow("sauber") << QByteArray("1\t2\n3\t4\n") << false << "2 Zeilen eingefügt." << false;
    QTest::newRow("ueberschrift") << QByteArray("x\ty\n1\t2\n") << false
                                  << "1 Zeile eingefügt (erste Zeile als Überschrift übergangen)." << true;
    QTest::newRow("ueberschrift bestaetigt") << QByteArray("x\ty\n1\t2\n") << true
                                             << "1 Zeile eingefügt (erste Zeile als Überschrift übergangen)." << false;
    QTest::newRow("kommentare") << QByteArray("# a\n# b\n1 2\n") << false
                                << "1 Zeile eingefügt (2 Kommentarzeilen übergangen)." << false;
    QTest::newRow("gruppierung geraten")
        << QByteArray("\"1.234,5\";1\n1.270;2\n") << false
        << "2 Zeilen eingefügt.\nZifferngruppierung „.“ (Dezimalzeichen „,“) aus 2 Zellen in datX entfernt." << true;
    // Row numbers in the text start at the 10 passed to einfuegeBericht. The row with "1e400"
    // (index 1) is therefore "Zeile 11". The row with "nan" is the second unreadable one.
    QTest::newRow("nicht endlich")
        << QByteArray("1\t2\n3\t1e400\n5\tnan\n") << false
        << "3 Zeilen eingefügt.\n2 Zeilen mit nicht lesbaren Zellen, die erste ist Zeile 11 („1e400“)." << true;
    // The column name comes from the list by the target column: index 1 gives "datX".
    QTest::newRow("gruppe passt nicht")
        << QByteArray("1.234,5;1\n1.5;2\n") << false
        << "2 Zeilen eingefügt.\nZifferngruppierung „.“ (Dezimalzeichen „,“) aus 1 Zelle in datX entfernt.\n"
           "1 Zelle passt nicht zur Zifferngruppierung ihrer Spalte und bleibt, wie sie ist, die erste ist Zeile 11 („1.5“)."
        << true;
    // A third column has no target in a two-column mapping, so its cells are left out.
    QTest::newRow("spalte zu viel") << QByteArray("1;2;3\n4;5\n") << false
                                    << "2 Zeilen eingefügt.\n1 Zeile mit mehr Spalten als die Tabelle: diese Zellen wurden nicht eingefügt."
                                    << true;
    QTest::newRow("spalte abgewaehlt") << QByteArray("1;2;3\n4;5\n") << true << "2 Zeilen eingefügt." << false;
  }

  void einfuegeBericht() {
    QFETCH(QByteArray, text);
    QFETCH(bool, bestaetigt);
    QFETCH(QString, bericht);
    QFETCH(bool, warnen);
    tBlock block;
    QVERIFY(nodalis::blockLesen(ansicht(text), tLeseOptionen{}, block));
    const tEinfuegeBericht ergebnis =
        nodalis::einfuegeBericht(block, xyZuordnung(0, block.spalten > 1 ? 1 : -1), 10, {"", "datX", "datY"}, bestaetigt);
    QCOMPARE(QString::fromStdString(ergebnis.text), bericht);
    QCOMPARE(ergebnis.warnen, warnen);
  }

  // Two columns land in x and y wherever the current cell is; one stays in
  // its column; a long text's preview part ends at a line break.
  void zuordnungUndAnfang() {
    tBlock block;
    QVERIFY(nodalis::blockLesen("1\t2\n", tLeseOptionen{}, block));
    // A two-column block goes to x and y (target column 1) even with the current cell in column 2.
    QCOMPARE(direktZuordnung(block, 2, 3).zielSpalte, 1);
    QCOMPARE(direktZuordnung(block, 2, 3).quellen, (std::vector<int>{0, 1}));
    QVERIFY(nodalis::blockLesen("1\n", tLeseOptionen{}, block));
    QCOMPARE(direktZuordnung(block, 2, 3).zielSpalte, 2);
    // With no x source, the target is column 2 and the only source is column 2.
    QCOMPARE(xyZuordnung(-1, 2).zielSpalte, 2);
    QCOMPARE(xyZuordnung(-1, 2).quellen, (std::vector<int>{2}));
    // The first 9 characters would end inside "ghi", so the cut goes back to the last line break
    // and keeps 8.
    QCOMPARE(textAnfang("abc\ndef\nghi", 9), std::string_view("abc\ndef\n"));
    QCOMPARE(textAnfang("abc", 9), std::string_view("abc"));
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
    // Only text that reads as a number gets the decimal separator, so "1.2.3" stays.
    QTest::newRow("text bleibt") << ',' << "1.2.3" << "1.2.3";
    QTest::newRow("markierte zeile bleibt") << ',' << "1.5xx" << "1.5xx";
    QTest::newRow("markierte zeile mit komma bleibt") << ',' << "1,5xx" << "1,5xx";
    QTest::newRow("text mit komma bleibt") << ',' << "1,2,3" << "1,2,3";
    QTest::newRow("punkt bleibt punkt") << '.' << "2.5" << "2.5";
    // With "." as grouping, "1.234,5" is not taken as a number and is copied unchanged.
    QTest::newRow("gruppentrenner ist keine zahl") << ',' << "1.234,5" << "1.234,5";
    QTest::newRow("leer") << ',' << "" << "";
  }

  void zelleFuerKopie() {
    QFETCH(char, dezimal);
    QFETCH(QString, zelle);
    QFETCH(QString, kopie);
    dezimalTrenner = dezimal;
    // The grouping is always the other one of the two separators.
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
    // Odd grouping strings, a digit or "-", must not change how cells are copied.
    QTest::newRow("Komma, Gruppe aus Ziffern") << ',' << "1";
    QTest::newRow("Punkt, Gruppe Minus") << '.' << "-";
  }

  void zelleFuerKopieWieGelesen() {
    QFETCH(char, dezimal);
    QFETCH(QString, gruppe);
    dezimalTrenner = dezimal;
    gruppenTrenner = gruppe.toStdString();
    // The fixed seed makes a failing text repeat on every run.
    std::mt19937 zufall(2024);
    // The alphabet has digits, both separators, signs, exponents, a blank and a letter, so most
    // texts do not read as numbers.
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
      // The reference rule uses zelleInZahl: the first "," or "." is replaced only when the whole
      // text reads as a number.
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
        // A leading minus in one text of four.
        std::string text = wahl(zufall) == 0 ? "-" : "";
        // The integer part has 1 to 24 digits. The fraction is absent in one text of four, else it
        // has 1 to 24 digits.
        const int ganz = anzahl(zufall), bruch = wahl(zufall) == 0 ? 0 : anzahl(zufall);
        // The first digit is "0" three times in four, so leading zeros are common.
        for (int k = 0; k < ganz; ++k) text += static_cast<char>('0' + (k == 0 && wahl(zufall) ? 0 : ziffer(zufall)));
        // Either separator is used, whatever dezimalTrenner is.
        if (bruch > 0) text += wahl(zufall) % 2 ? ',' : '.';
        for (int k = 0; k < bruch; ++k) text += static_cast<char>('0' + ziffer(zufall));
        double schnellerWert = 0.0, gelesen = 0.0;
        // Every generated form is accepted when no value is asked for. With a value pointer,
        // schlichteZahl may decline, and those texts are left to the reading.
        QVERIFY(schlichteZahl(text));
        QVERIFY(zelleInZahl(text, gelesen));
        if (!schlichteZahl(text, &schnellerWert)) continue;
        ++schnell;
        // bit_cast compares the exact bit patterns, so a last-bit rounding difference or -0.0
        // against 0.0 fails.
        QVERIFY2(std::bit_cast<std::uint64_t>(schnellerWert) == std::bit_cast<std::uint64_t>(gelesen), text.c_str());
      }
    }
    // More than a quarter of the 80000 texts must take the fast path.
    QVERIFY(schnell > 20000);
    // Rejected: empty text, a lone sign, a leading or trailing separator, two separators, an
    // exponent, a blank, a plus and a trailing minus.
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
    // The bounds are inclusive: columns 1 to 2, rows 1 to 3. "1.5" is copied as "1,5". An empty or
    // never-set cell gives nothing between the tabs, and each row ends with "\r\n".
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
    // Column 0 shows row numbers. Row 0 gets the heading "x".
    speicher.nummerieren(1);
    speicher.setzeZelle(1, 0, "x");
    const char* texte[] = {"1.5", "abc", "", "7", "-2,25", "1,2,3", "3E2", "1.5xx", "9", " 4.5 "};
    // The ten texts fill columns 1 and 2 of rows 1 to 5, in pairs.
    for (int i = 0; i < 10; ++i) speicher.setzeZelle(1 + i % 2, 1 + i / 2, texte[i]);
    // Three blocks: the filled cells; all of the grid plus rows 7 and 8 beyond its 7 rows; and
    // columns 3 and 4 beyond its 3 columns. QRect built from two points is inclusive, so width()
    // equals the column count.
    for (const QRect& b : {QRect(QPoint(1, 1), QPoint(2, 5)), QRect(QPoint(0, 0), QPoint(2, 8)),
                           QRect(QPoint(2, 3), QPoint(4, 3))}) {
      const tZellAuszug auszug(speicher, b.left(), b.top(), b.right(), b.bottom());
      QCOMPARE(auszug.spalten(), b.width());
      QCOMPARE(auszug.zeilen(), b.height());
      std::string soll;
      for (int zeile = b.top(); zeile <= b.bottom(); ++zeile) {
        for (int spalte = b.left(); spalte <= b.right(); ++spalte) {
          // The excerpt counts rows and columns from its own corner.
          QCOMPARE(std::string(auszug.zelle(spalte - b.left(), zeile - b.top())), speicher.zelle(spalte, zeile));
          // The expected text is built cell by cell with zelleFuerKopie, tab-separated and with
          // "\r\n" per row.
          soll += (spalte > b.left() ? "\t" : "") + nodalis::zelleFuerKopie(speicher.zelle(spalte, zeile));
        }
        soll += "\r\n";
      }
      QCOMPARE(nodalis::blockText(speicher, b.left(), b.top(), b.right(), b.bottom()), soll);
      std::string oben, unten;
      const int mitte = auszug.zeilen() / 2;
      // The row range is half-open. [0, mitte) and [mitte, zeilen) together cover every row once,
      // so their texts concatenate to the whole.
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
    // Eight rows per repetition, plus row 0.
    speicher.setzeZeilen(8 * wiederholungen + 1);
    // The texts are read as (x, y) pairs. Per eight rows only rows 2 ("a", "b") and 6 ("1.2.3",
    // "2") end up marked. The rows with an empty cell, "Inf" or " 8 " are not among them.
    const char* texte[] = {"1", "2", "a", "b", "3,5", "", "", "x", "4.5", "-1", "1.2.3", "2", "Inf", "7", " 8 ", "9"};
    for (int k = 0; k < wiederholungen; ++k)
      for (int i = 0; i < 16; ++i) speicher.setzeZelle(1 + i % 2, 1 + i / 2 + 8 * k, texte[i]);
    const tZellAuszug auszug(speicher, 1, 1, 2, 8 * wiederholungen);
    std::vector<double> x, y, xSoll, ySoll;
    std::vector<int> markiert, markiertSoll;
    QVERIFY(nodalis::punkteLesen(auszug, x, y, &markiert));
    // The reference reads the same cells directly from the store.
    nodalis::punkteLesen(speicher, xSoll, ySoll, &markiertSoll);
    QCOMPARE(x, xSoll);
    QCOMPARE(y, ySoll);
    QCOMPARE(markiert, markiertSoll);
    // Marked rows are given as store row numbers, counted from row 1.
    QCOMPARE(std::vector<int>(markiert.begin(), markiert.begin() + 2), (std::vector<int>{2, 6}));
    QCOMPARE(markiert.size(), static_cast<std::size_t>(2 * wiederholungen));
    // A callback that returns false stops the reading, and punkteLesen returns false.
    QVERIFY(!nodalis::punkteLesen(auszug, x, y, nullptr, [](std::size_t, std::size_t) { return false; }));
  }

  // Column 0 shows the numbers of a range of rows without storing them.
  void zeilenNummern() {
    tZellSpeicher speicher;
    speicher.setzeSpalten(3);
    speicher.setzeZeilen(6);
    // Before nummerieren, column 0 is empty.
    QCOMPARE(speicher.zelle(0, 3), std::string());
    speicher.nummerieren(1);
    QCOMPARE(speicher.zelle(0, 5), std::string("5"));
    // An explicitly set cell in column 0 shows instead of the number.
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
    // nummerieren(1) numbers every row again, replacing "zz".
    for (int zeile = 1; zeile < 9; ++zeile) QCOMPARE(speicher.zelle(0, zeile), std::to_string(zeile));
    // Setting an empty cell hides the row's number.
    speicher.setzeZelle(0, 4, "");
    QCOMPARE(speicher.zelle(0, 4), std::string());
    // After cutting to 3 rows, the last number is 2, since row 0 carries none.
    speicher.setzeZeilen(3);
    QCOMPARE(speicher.zelle(0, 2), std::string("2"));
    QCOMPARE(speicher.letzteNummer(), 2);
    // Rows that are cut off and then added again come back empty, without their numbers.
    speicher.setzeZeilen(5);
    QCOMPARE(speicher.zelle(0, 4), std::string());
  }

  void spaltenAendern() {
    tZellSpeicher speicher;
    speicher.setzeSpalten(3);
    speicher.setzeZeilen(3);
    speicher.setzeZelle(2, 2, "b");
    speicher.setzeZelle(1, 0, "kopf");
    // Growing keeps every cell, row 0 included. The new column starts empty.
    speicher.setzeSpalten(4);
    QCOMPARE(speicher.zelle(2, 2), std::string("b"));
    QCOMPARE(speicher.zelle(1, 0), std::string("kopf"));
    QCOMPARE(speicher.zelle(3, 2), std::string());
    QVERIFY(!speicher.datenLeer());
    // Shrinking drops column 2 with "b". datenLeer is then true although "kopf" remains in row 0,
    // so row 0 does not count as data.
    speicher.setzeSpalten(2);
    QCOMPARE(speicher.zelle(2, 2), std::string());
    QVERIFY(speicher.datenLeer());
  }
};

// QTEST_APPLESS_MAIN creates no QApplication. None of these tests builds a widget.
QTEST_APPLESS_MAIN(TestBlockLesen)
#include "tst_blocklesen.moc"
