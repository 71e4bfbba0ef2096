// Number readers, near-zero test and the key filter of number edits.
// Texts are bytes (QByteArray) so that control characters, NUL and invalid
// UTF-8 reach the readers unchanged. Positions count a UTF-8 character as one.

#include "uMatrixTools.h"
#include "uMatrixToolsGUI.h"
#include "uRechenZustand.h"
#include "uTestHilfe.h"

#include <QClipboard>
#include <QLineEdit>

#include <cmath>
#include <limits>

using namespace nodalis;

namespace {

// Expected values for the overflow and not-a-number rows. A not-a-number never equals itself, so
// rows that expect keineZahl rely on gleich rather than ==.
const double inf = std::numeric_limits<double>::infinity();
const double keineZahl = std::numeric_limits<double>::quiet_NaN();
// Marks an out-parameter that the reader must leave alone.
const double unberuehrt = -12345.0;
// Negative, so it cannot match any position the tables expect: 0 on success, otherwise a 1-based
// character position.
const int posUnberuehrt = -7;

// Passes the length explicitly so that embedded NUL bytes, as in the NUL rows, stay in the string
// instead of ending it at the first NUL.
std::string bytes(const QByteArray& text) { return std::string(text.constData(), text.size()); }

// Equal values; two not-a-numbers count as equal, 0 and -0 do not.
bool gleich(double ist, double soll) {
  // Checked first because NaN == NaN is false, so the general test below would reject a correctly
  // read not-a-number.
  if (std::isnan(soll)) return std::isnan(ist);
  // == treats 0 and -0 as equal. Comparing signbit as well lets the row "-1E-400" demand -0 rather
  // than 0.
  return ist == soll && std::signbit(ist) == std::signbit(soll);
}

// Reports both values with 17 significant digits, enough to tell any two different doubles apart,
// so a one-step rounding miss shows in the message.
#define QCOMPARE_WERT(ist, soll)                                                      \
  QVERIFY2(gleich((ist), (soll)),                                                     \
           qPrintable(QString("%1 statt %2").arg((ist), 0, 'g', 17).arg((soll), 0, 'g', 17)))

// Builds the long inputs for the length limits; for example, mal(" ", 255) + "5" gives 256
// characters.
QByteArray mal(const char* stueck, int anzahl) { return QByteArray(stueck).repeated(anzahl); }

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows that the slot
// of the same name reads with QFETCH, and init runs before each row.
class TestMatrixTools : public QObject {
  Q_OBJECT

 private slots:
  // The tests change the global separators dezimalTrenner and gruppenTrenner, so resetting here
  // keeps one row's settings from leaking into the next.
  void init() {
    rechenZustandZuruecksetzen();
    // Set after the reset so that these are the values every test starts from: ',' as decimal and
    // '.' as group separator.
    dezimalTrenner = ',';
    gruppenTrenner = std::string(1, '.');
  }

  // Walks all 256 byte values and requires zahlZeichen to be true exactly for the bytes in
  // erlaubt.
  void zahlZeichenSindGenau21() {
    const QByteArray erlaubt("\b\r\x1b#$,-./0123456789Ee");
    int anzahl = 0;
    // The counter is an int because a char counter could never reach 256. The cast makes bytes
    // above 127 negative where char is signed, and zahlZeichen must still reject them.
    for (int code = 0; code < 256; ++code) {
      const char c = static_cast<char>(code);
      QCOMPARE(zahlZeichen(c), erlaubt.contains(c));
      anzahl += zahlZeichen(c) ? 1 : 0;
    }
    // contains() would agree with any edit of erlaubt, so the count pins the set itself: 3 control
    // keys, '#', '$', ',', '-', '.', '/', ten digits, 'E' and 'e' make 21.
    QCOMPARE(anzahl, 21);
  }

  // ergebnis is the key after filtering, and '\0' means the filter discarded it. Both '.' and ','
  // become the current decimal separator when that separator is ',' or '.'.
  void zahlTastenFilter_data() {
    QTest::addColumn<char>("trenner");
    QTest::addColumn<char>("taste");
    QTest::addColumn<char>("ergebnis");
    QTest::newRow("punkt wird komma") << ',' << '.' << ',';
    QTest::newRow("komma bleibt komma") << ',' << ',' << ',';
    QTest::newRow("komma wird punkt") << '.' << ',' << '.';
    // With a separator other than ',' or '.', neither key survives.
    QTest::newRow("fremder trenner verwirft punkt") << '\'' << '.' << '\0';
    QTest::newRow("fremder trenner verwirft komma") << '\'' << ',' << '\0';
    QTest::newRow("plus") << ',' << '+' << '\0';
    QTest::newRow("leerzeichen") << ',' << ' ' << '\0';
    QTest::newRow("buchstabe") << ',' << 'x' << '\0';
    // Rejected although the readers accept "inf", so inf and nan can reach an edit only by
    // pasting, which is not filtered.
    QTest::newRow("i von inf") << ',' << 'i' << '\0';
    QTest::newRow("E") << ',' << 'E' << 'E';
    QTest::newRow("e") << ',' << 'e' << 'e';
    QTest::newRow("ziffer") << ',' << '7' << '7';
    QTest::newRow("bruchstrich") << ',' << '/' << '/';
    QTest::newRow("minus") << ',' << '-' << '-';
    QTest::newRow("raute") << ',' << '#' << '#';
    QTest::newRow("dollar") << ',' << '$' << '$';
    // Backspace, carriage return and escape pass as characters, while tab, NUL and bytes above 127
    // are dropped.
    QTest::newRow("backspace") << ',' << '\b' << '\b';
    QTest::newRow("enter") << ',' << '\r' << '\r';
    QTest::newRow("escape") << ',' << '\x1b' << '\x1b';
    QTest::newRow("tab") << ',' << '\t' << '\0';
    QTest::newRow("null") << ',' << '\0' << '\0';
    QTest::newRow("byte ueber 127") << ',' << '\xc3' << '\0';
  }

  void zahlTastenFilter() {
    QFETCH(char, trenner);
    QFETCH(char, taste);
    QFETCH(char, ergebnis);
    // The filter reads the global separator; init restores ',' before the next row.
    dezimalTrenner = trenner;
    // The key is changed in place, since the same variable is compared afterwards.
    nodalis::zahlTastenFilter(taste);
    QCOMPARE(taste, ergebnis);
  }

  // The rows pin a strict bound: a magnitude below epsNull is near zero, and epsNull itself is
  // not. Infinity and not-a-number are not near zero.
  void fastNull_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("null");
    QTest::newRow("0") << 0.0 << true;
    QTest::newRow("-0") << -0.0 << true;
    QTest::newRow("1E-20") << 1e-20 << true;
    // nextafter towards 0 gives the largest double below epsNull, the closest value that must
    // still count as zero.
    QTest::newRow("knapp unter epsNull") << std::nextafter(epsNull, 0.0) << true;
    QTest::newRow("negativ knapp unter epsNull") << -std::nextafter(epsNull, 0.0) << true;
    QTest::newRow("epsNull selbst") << epsNull << false;
    QTest::newRow("-epsNull") << -epsNull << false;
    QTest::newRow("1") << 1.0 << false;
    QTest::newRow("unendlich") << inf << false;
    // A not-a-number is not near zero, which is why bruchInZahl lets "1/nan" through.
    QTest::newRow("keine Zahl") << keineZahl << false;
  }

  void fastNull() {
    QFETCH(double, x);
    QFETCH(bool, null);
    QCOMPARE(nodalis::fastNull(x), null);
  }

  // Pins epsNull to exactly 2^-61. Its decimal form is the bound that the denominator rows
  // "4,3E-19" and "4,4E-19" fall on either side of.
  void epsNullIstZweiHochMinus61() {
    QCOMPARE(epsNull, std::ldexp(1.0, -61));
    QCOMPARE(epsNull, 4.336808689942018e-19);
  }

  // textInZahl: "," and "." as decimal point; the plain reader behind it.
  void textInZahl_data() {
    // pos is 0 on success. On failure it is the 1-based character where reading stopped, or one
    // past the end when the text ran out, so "1E" fails at 3. A failed read writes 0 to the value.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("pos");
    QTest::newRow("ganze Zahl") << QByteArray("42") << true << 42.0 << 0;
    QTest::newRow("komma") << QByteArray("1,5") << true << 1.5 << 0;
    QTest::newRow("punkt") << QByteArray("1.5") << true << 1.5 << 0;
    // Only one decimal point is allowed, so in "1,2.3" the second one, at position 4, fails.
    QTest::newRow("komma und punkt") << QByteArray("1,2.3") << false << 0.0 << 4;
    QTest::newRow("zwei punkte") << QByteArray("1.5.3") << false << 0.0 << 4;
    QTest::newRow("minus allein") << QByteArray("-") << false << 0.0 << 2;
    QTest::newRow("plus allein") << QByteArray("+") << false << 0.0 << 2;
    QTest::newRow("plus") << QByteArray("+5") << true << 5.0 << 0;
    QTest::newRow("1E") << QByteArray("1E") << false << 0.0 << 3;
    QTest::newRow("1E+ liest 1") << QByteArray("1E+") << true << 1.0 << 0;
    QTest::newRow("1e- liest 1") << QByteArray("1e-") << true << 1.0 << 0;
    QTest::newRow("punkt allein") << QByteArray(".") << true << 0.0 << 0;
    QTest::newRow("E5 ohne ziffer") << QByteArray("E5") << true << 0.0 << 0;
    // Leading blanks are skipped, but a trailing blank or a blank after the sign fails at that
    // blank.
    QTest::newRow("fuehrende blanks") << QByteArray(" 7") << true << 7.0 << 0;
    QTest::newRow("blank am ende") << QByteArray("7 ") << false << 0.0 << 2;
    QTest::newRow("nur blanks") << QByteArray("   ") << false << 0.0 << 4;
    QTest::newRow("blank nach vorzeichen") << QByteArray(" - 5") << false << 0.0 << 3;
    QTest::newRow("exponent") << QByteArray("-1,25E2") << true << -125.0 << 0;
    QTest::newRow("negativer exponent") << QByteArray(".5e-1") << true << 0.05 << 0;
    QTest::newRow("zwei vorzeichen im exponent") << QByteArray("1E+-3") << false << 0.0 << 4;
    QTest::newRow("punkt im exponent") << QByteArray("1e5.5") << false << 0.0 << 4;
    QTest::newRow("dollar") << QByteArray("12$") << false << 0.0 << 3;
    QTest::newRow("bruchstrich") << QByteArray("1/2") << false << 0.0 << 2;
    // inf and nan are read in any letter case, with an optional sign and leading blanks. A longer
    // word or a trailing blank fails at the word's first letter, as "-In" does at 2.
    QTest::newRow("inf") << QByteArray("inf") << true << inf << 0;
    QTest::newRow("-INF") << QByteArray("-INF") << true << -inf << 0;
    QTest::newRow(" +iNf") << QByteArray(" +iNf") << true << inf << 0;
    QTest::newRow("-NaN") << QByteArray("-NaN") << true << keineZahl << 0;
    QTest::newRow("nan") << QByteArray("nan") << true << keineZahl << 0;
    QTest::newRow("Infinity") << QByteArray("Infinity") << false << 0.0 << 1;
    QTest::newRow("Inf mit blank") << QByteArray("Inf ") << false << 0.0 << 1;
    QTest::newRow("In") << QByteArray("-In") << false << 0.0 << 2;
    // Overflow is not an error: the reader returns true with plus or minus infinity, and underflow
    // gives 0 with its sign kept.
    QTest::newRow("ueberlauf") << QByteArray("1E400") << true << inf << 0;
    QTest::newRow("negativer ueberlauf") << QByteArray("-1E400") << true << -inf << 0;
    // The exponent has more digits than a 64-bit integer holds and must still give infinity.
    QTest::newRow("riesiger exponent") << QByteArray("1E99999999999999999999") << true << inf << 0;
    QTest::newRow("unterlauf") << QByteArray("1E-400") << true << 0.0 << 0;
    QTest::newRow("negativer unterlauf") << QByteArray("-1E-400") << true << -0.0 << 0;
    // A zero mantissa stays 0 whatever the exponent, not a not-a-number.
    QTest::newRow("null mit riesigem exponent") << QByteArray("0E99999") << true << 0.0 << 0;
    QTest::newRow("groesste Zahl") << QByteArray("1,7976931348623157E308") << true
                                   << std::numeric_limits<double>::max() << 0;
    // Lies beyond the largest double by more than half its spacing, so correct rounding gives
    // infinity.
    QTest::newRow("knapp ueber der groessten") << QByteArray("1.7976931348623159E308") << true << inf << 0;
    QTest::newRow("kleinste subnormale") << QByteArray("4.9406564584124654E-324") << true
                                         << std::numeric_limits<double>::denorm_min() << 0;
    // The smallest subnormal is about 4.94E-324, so halfway is about 2.47E-324: 3E-324 rounds up
    // to it and 2E-324 down to 0.
    QTest::newRow("3E-324 rundet zur kleinsten") << QByteArray("3E-324") << true
                                                 << std::numeric_limits<double>::denorm_min() << 0;
    QTest::newRow("2E-324 rundet zu 0") << QByteArray("2E-324") << true << 0.0 << 0;
    QTest::newRow("0,1 korrekt gerundet") << QByteArray("0,1") << true << 0.1 << 0;
    // 2^53 + 1 lies exactly between two Doubles; a tie goes to the even one.
    QTest::newRow("19 ziffern schneiden den rest ab") << QByteArray("9007199254740993.0000000001") << true
                                                      << 9007199254740992.0 << 0;
    // Digits after the 19th round the 19-digit integer half to even. Here 9007199254740993000 ends
    // in 0, so the trailing 5 is dropped, and the tie between 2^53 and 2^53 + 2 then goes to the
    // even 2^53.
    QTest::newRow("19 ziffern: halbe gerade bleibt") << QByteArray("9007199254740993.0005") << true
                                                    << 9007199254740992.0 << 0;
    // Here the 19 digits end in 1, so the trailing 5 rounds them up to ...3002, above the
    // midpoint, giving 2^53 + 2.
    QTest::newRow("19 ziffern: halbe ungerade rundet auf") << QByteArray("9007199254740993.0015") << true
                                                          << 9007199254740994.0 << 0;
    // The digits 50001 after the 19th are more than half, so the 19 digits round up to ...3001 and
    // the value lands above the midpoint.
    QTest::newRow("19 ziffern: ueber halb rundet auf") << QByteArray("9007199254740993.00050001") << true
                                                      << 9007199254740994.0 << 0;
    // Nineteen nines end in an odd digit, so the trailing 5 rounds them up, and the carry gives
    // exactly 10^19.
    QTest::newRow("19 ziffern mit uebertrag") << QByteArray("9999999999999999999.5") << true << 1e19 << 0;
    // Leading zeros do not use up the 19 kept digits; otherwise the 5, as the 23rd digit, would be
    // cut off.
    QTest::newRow("fuehrende nullen zaehlen nicht") << QByteArray("0000000000000000000000.5") << true << 0.5 << 0;
    // Length is limited to 255 characters, blanks included. At 256 characters the read fails at
    // position 256 before any character is checked.
    QTest::newRow("255 zeichen") << mal(" ", 254) + "5" << true << 5.0 << 0;
    QTest::newRow("256 zeichen") << mal(" ", 255) + "5" << false << 0.0 << 256;
    QTest::newRow("10000 ziffern") << mal("1", 10000) << false << 0.0 << 256;
    // Positions count characters, not bytes. 255 two-byte characters are within the limit and fail
    // on the first one, while 256 of them fail at 256 first.
    QTest::newRow("255 umlaute sind 255 zeichen") << mal("\xc3\xa4", 255) << false << 0.0 << 1;
    QTest::newRow("256 umlaute") << mal("\xc3\xa4", 256) << false << 0.0 << 256;
    // The 200 blanks are skipped, and the character after them is reported at 201.
    QTest::newRow("blanks vor umlaut") << mal(" ", 200) + "\xc3\xa4" << false << 0.0 << 201;
    QTest::newRow("euro nach ziffer") << QByteArray("1\xe2\x82\xacx") << false << 0.0 << 2;
    QTest::newRow("euro im exponent") << QByteArray("1E\xe2\x82\xac") << false << 0.0 << 3;
    // Invalid or cut-off UTF-8 fails at the character where it starts.
    QTest::newRow("ungueltiges utf8") << QByteArray("1\xff") << false << 0.0 << 2;
    QTest::newRow("abgeschnittenes utf8") << QByteArray("\xc3") << false << 0.0 << 1;
    // Tab and line ends are not blanks for this reader, unlike for zelleInZahl, which trims them.
    QTest::newRow("tab") << QByteArray("\t1") << false << 0.0 << 1;
    QTest::newRow("zeilenende") << QByteArray("1\r\n") << false << 0.0 << 2;
    // The explicit length lets the NUL reach the reader, which fails at position 2.
    QTest::newRow("NUL im text") << QByteArray("1\0002", 3) << false << 0.0 << 2;
  }

  void textInZahl() {
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(double, wert);
    QFETCH(int, pos);
    // Start values the reader cannot produce, so a path that forgets to write an output is caught.
    double gelesen = unberuehrt;
    int fehlerPos = posUnberuehrt;
    QCOMPARE(nodalis::textInZahl(bytes(text), gelesen, fehlerPos), ok);
    QCOMPARE(fehlerPos, pos);
    QCOMPARE_WERT(gelesen, wert);
  }

  // Unlike other failures, empty text writes neither the value nor the position.
  void textInZahlLeerSchreibtNichts() {
    double wert = unberuehrt;
    int fehlerPos = posUnberuehrt;
    QVERIFY(!nodalis::textInZahl("", wert, fehlerPos));
    QCOMPARE(wert, unberuehrt);
    QCOMPARE(fehlerPos, posUnberuehrt);
  }

  // The plain reader knows only "." as decimal point.
  void zahlLesenOhneKomma() {
    double wert = unberuehrt;
    int fehlerPos = posUnberuehrt;
    // The comma fails at position 2, and, as in textInZahl, the value is set to 0.
    QVERIFY(!zahlLesen("1,5", wert, fehlerPos));
    QCOMPARE(fehlerPos, 2);
    QCOMPARE(wert, 0.0);
    // Success resets the position from the earlier 2 to 0, so the variable can be reused across
    // calls.
    QVERIFY(zahlLesen("-2.5e1", wert, fehlerPos));
    QCOMPARE(fehlerPos, 0);
    QCOMPARE(wert, -25.0);
  }

  void bruchInZahl_data() {
    // On failure bruchInZahl leaves the value unchanged but sets pos, counted from the start of
    // the whole text. The text is split at the first '/', and an empty denominator reads the
    // numerator alone.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("pos");
    QTest::newRow("3/4") << QByteArray("3/4") << true << 0.75 << 0;
    QTest::newRow("-1,5") << QByteArray("-1,5") << true << -1.5 << 0;
    QTest::newRow("leerer nenner") << QByteArray("6/") << true << 6.0 << 0;
    // A zero denominator is reported at the denominator's first character: 3 here, and 4 for
    // "12/-0".
    QTest::newRow("nenner null") << QByteArray("2/0") << false << unberuehrt << 3;
    QTest::newRow("nenner minus null") << QByteArray("12/-0") << false << unberuehrt << 4;
    QTest::newRow("falsches zeichen im nenner") << QByteArray("1/2x") << false << unberuehrt << 4;
    // The second '/' lies inside the denominator, which the plain reader rejects at position 4.
    QTest::newRow("zweiter bruchstrich") << QByteArray("1/2/3") << false << unberuehrt << 4;
    // The numerator may not end in a blank, but the denominator may start with one, as the next
    // row shows.
    QTest::newRow("blank vor bruchstrich") << QByteArray("1 /2") << false << unberuehrt << 2;
    QTest::newRow("blank nach bruchstrich") << QByteArray("1/ 2") << true << 0.5 << 0;
    QTest::newRow("nenner unter epsNull") << QByteArray("1/1E-20") << false << unberuehrt << 3;
    // 4,3E-19 is below epsNull (about 4.3368E-19) and counts as zero, while 4,4E-19 is above it
    // and divides normally.
    QTest::newRow("nenner knapp unter epsNull") << QByteArray("1/4,3E-19") << false << unberuehrt << 3;
    QTest::newRow("nenner knapp ueber epsNull") << QByteArray("1/4,4E-19") << true << 1.0 / 4.4e-19 << 0;
    QTest::newRow("falscher zaehler") << QByteArray("x/5") << false << unberuehrt << 1;
    QTest::newRow("dollar") << QByteArray("12$") << false << unberuehrt << 3;
    QTest::newRow("komma im nenner") << QByteArray("3/1,5") << true << 2.0 << 0;
    // The numerator "1E+" reads as 1, so the result is 1/4.
    QTest::newRow("exponent im zaehler") << QByteArray("1E+/4") << true << 0.25 << 0;
    QTest::newRow("unendlicher nenner") << QByteArray("1/inf") << true << 0.0 << 0;
    // fastNull is false for not-a-number, so the division goes ahead and yields not-a-number.
    QTest::newRow("keine zahl im nenner") << QByteArray("1/nan") << true << keineZahl << 0;
    QTest::newRow("umlaut im nenner") << QByteArray("1/\xc3\xa4") << false << unberuehrt << 3;
    QTest::newRow("umlaut im zaehler") << QByteArray("\xc3\xa4/1") << false << unberuehrt << 1;
    // Each part has its own 255-character limit, and a failing denominator is reported at 2 + 256
    // = 258.
    QTest::newRow("langer zaehler") << mal("1", 300) + "/2" << false << unberuehrt << 256;
    QTest::newRow("langer nenner") << "1/" + mal("1", 300) << false << unberuehrt << 258;
    // The denominator "1/1/..." is 9998 characters long, so the length check fails at 258 before
    // its second '/' is reached.
    QTest::newRow("10000 zeichen") << mal("1/", 5000) << false << unberuehrt << 258;
  }

  void bruchInZahl() {
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(double, wert);
    QFETCH(int, pos);
    double gelesen = unberuehrt;
    int fehlerPos = posUnberuehrt;
    QCOMPARE(nodalis::bruchInZahl(bytes(text), gelesen, fehlerPos), ok);
    QCOMPARE(fehlerPos, pos);
    QCOMPARE_WERT(gelesen, wert);
  }

  // An empty part fails without a position of its own.
  void bruchInZahlLeererTeil_data() {
    // Only empty text or an empty numerator fails this way; an empty denominator, as in "6/", is
    // accepted.
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("leerer text") << QByteArray();
    QTest::newRow("leerer zaehler") << QByteArray("/5");
    QTest::newRow("nur bruchstrich") << QByteArray("/");
  }

  void bruchInZahlLeererTeil() {
    QFETCH(QByteArray, text);
    double wert = unberuehrt;
    int fehlerPos = posUnberuehrt;
    QVERIFY(!nodalis::bruchInZahl(bytes(text), wert, fehlerPos));
    QCOMPARE(wert, unberuehrt);
    QCOMPARE(fehlerPos, posUnberuehrt);
  }

  void zelleInZahl_data() {
    // Cell text accepts ',' and '.' as decimal point whatever the locale, trims blanks and control
    // characters at both ends, and leaves the value unchanged on failure. Group separators and
    // fractions are never accepted.
    QTest::addColumn<char>("dezimal");
    QTest::addColumn<QByteArray>("gruppe");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("wert");
    const QByteArray nbsp("\xc2\xa0");
    QTest::newRow("komma") << ',' << QByteArray(".") << QByteArray("1,5") << true << 1.5;
    QTest::newRow("punkt bei komma-locale") << ',' << QByteArray(".") << QByteArray("1.5") << true << 1.5;
    QTest::newRow("komma bei punkt-locale") << '.' << QByteArray(",") << QByteArray("1,5") << true << 1.5;
    QTest::newRow("punkt bei punkt-locale") << '.' << QByteArray(",") << QByteArray("1.5") << true << 1.5;
    QTest::newRow("1.2.3") << ',' << QByteArray(".") << QByteArray("1.2.3") << false << unberuehrt;
    QTest::newRow("1,2,3") << ',' << QByteArray(".") << QByteArray("1,2,3") << false << unberuehrt;
    QTest::newRow("1,2,3 punkt-locale") << '.' << QByteArray(",") << QByteArray("1,2,3") << false << unberuehrt;
    QTest::newRow("blank am ende") << ',' << QByteArray(".") << QByteArray("7 ") << true << 7.0;
    QTest::newRow("blanks an beiden enden") << ',' << QByteArray(".") << QByteArray("  -2,5  ") << true << -2.5;
    // Tab and line ends are trimmed here, although textInZahl rejects them.
    QTest::newRow("steuerzeichen an den enden") << ',' << QByteArray(".") << QByteArray("\t7\r\n") << true << 7.0;
    QTest::newRow("blank in der zahl") << ',' << QByteArray(".") << QByteArray("1 5") << false << unberuehrt;
    QTest::newRow("leer") << ',' << QByteArray(".") << QByteArray() << false << unberuehrt;
    QTest::newRow("nur blanks") << ',' << QByteArray(".") << QByteArray("   ") << false << unberuehrt;
    QTest::newRow("text") << ',' << QByteArray(".") << QByteArray("abc") << false << unberuehrt;
    QTest::newRow("inf") << ',' << QByteArray(".") << QByteArray("inf") << true << inf;
    QTest::newRow("-NaN") << ',' << QByteArray(".") << QByteArray("-NaN") << true << keineZahl;
    QTest::newRow("exponent") << ',' << QByteArray(".") << QByteArray("2,5E3") << true << 2500.0;
    QTest::newRow("bruch ist keine zahl") << ',' << QByteArray(".") << QByteArray("1/2") << false << unberuehrt;
    // The group separator is not accepted inside a number, and nbsp is not trimmed at the end.
    QTest::newRow("gruppentrenner nbsp") << ',' << nbsp << "1" + nbsp + "234" << false << unberuehrt;
    QTest::newRow("nbsp-locale mit komma") << ',' << nbsp << QByteArray("1,5") << true << 1.5;
    QTest::newRow("nbsp-locale mit punkt") << ',' << nbsp << QByteArray("1.5") << true << 1.5;
    QTest::newRow("nbsp am ende") << ',' << nbsp << "7" + nbsp << false << unberuehrt;
    QTest::newRow("apostroph-gruppen") << '.' << QByteArray("'") << QByteArray("1'000") << false << unberuehrt;
    QTest::newRow("ohne gruppentrenner") << ',' << QByteArray() << QByteArray("1,5") << true << 1.5;
    // When the group separator equals the decimal one, ',' still reads as a decimal point.
    QTest::newRow("gruppentrenner gleich dezimal") << ',' << QByteArray(",") << QByteArray("1,5") << true << 1.5;
    // These are 301 characters, past the 255 that textInZahl allows, yet the row expects them to
    // read as 5.
    QTest::newRow("300 blanks vor der zahl") << ',' << QByteArray(".") << mal(" ", 300) + "5" << true << 5.0;
    QTest::newRow("10000 zeichen") << ',' << QByteArray(".") << mal("9", 10000) << false << unberuehrt;
    QTest::newRow("umlaut") << ',' << QByteArray(".") << QByteArray("5\xc3\xa4") << false << unberuehrt;
    QTest::newRow("ungueltiges utf8") << ',' << QByteArray(".") << QByteArray("\xff\xfe") << false << unberuehrt;
    QTest::newRow("NUL") << ',' << QByteArray(".") << QByteArray("\0", 1) << false << unberuehrt;
  }

  void zelleInZahl() {
    QFETCH(char, dezimal);
    QFETCH(QByteArray, gruppe);
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(double, wert);
    // Both globals come from the row, and init restores them for the next one.
    dezimalTrenner = dezimal;
    gruppenTrenner = bytes(gruppe);
    double gelesen = unberuehrt;
    QCOMPARE(nodalis::zelleInZahl(bytes(text), gelesen), ok);
    QCOMPARE_WERT(gelesen, wert);
  }

  // Typed characters go through the filter; editing keys and shortcuts do not.
  void tastenFilterImEdit() {
    // Typing "1.5+a xE-3#" keeps only the characters the filter accepts and turns '.' into ','.
    // Backspace, Home, Delete and the arrows act on the text as usual.
    QLineEdit edit;
    tZahlTastenFilter filter;
    edit.installEventFilter(&filter);
    QTest::keyClicks(&edit, "1.5+a xE-3#");
    QCOMPARE(edit.text(), QStringLiteral("1,5E-3#"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("1,5E-3"));
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), QStringLiteral(",5E-3"));
    // Right moves past the ',', so the 7 is inserted at index 1 and the cursor ends at 2.
    QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClicks(&edit, "7");
    QCOMPARE(edit.text(), QStringLiteral(",75E-3"));
    QCOMPARE(edit.cursorPosition(), 2);
    // Undo reverts the insertion of the filtered 7, so that insertion is recorded like any other
    // edit.
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral(",5E-3"));

    // The filter reads dezimalTrenner at each key, so the change applies at once and a typed ','
    // now becomes '.'.
    dezimalTrenner = '.';
    edit.clear();
    QTest::keyClicks(&edit, "2,25");
    QCOMPARE(edit.text(), QStringLiteral("2.25"));
  }

  void tastenFilterLaesstKuerzelDurch() {
    // Uses the application clipboard, whose old content is overwritten.
    QLineEdit edit;
    tZahlTastenFilter filter;
    edit.installEventFilter(&filter);
    QTest::keyClicks(&edit, "12");
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+A and Ctrl+C pass the filter, although a plain letter key would be dropped.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("1212"));
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit.text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1212"));
    // Pasted text is not filtered: the readers must cope with it.
    QGuiApplication::clipboard()->setText(QStringLiteral("x+ y"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("x+ y"));
  }

  // Composed characters (dead keys, input methods) are typed characters too.
  void tastenFilterBeiEingabemethode() {
    QLineEdit edit;
    tZahlTastenFilter filter;
    edit.installEventFilter(&filter);
    // The commit string of an input method is filtered character by character: the letter is
    // dropped and '.' becomes ','.
    QInputMethodEvent eingabe;
    eingabe.setCommitString(QStringLiteral("\u00e91.2"));
    QCoreApplication::sendEvent(&edit, &eingabe);
    QCOMPARE(edit.text(), QStringLiteral("1,2"));
  }
};

NODALIS_TEST_MAIN(TestMatrixTools)
#include "tst_matrixtools.moc"
