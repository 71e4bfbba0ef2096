// Number text, right alignment, points table and matrix text.

#include "uDatenFormatierung.h"
#include "uRechenZustand.h"
#include "uTestHilfe.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace nodalis;

namespace {

// The number text as it was written before it worked in a stack buffer:
// string operations on the 17-digit string of to_chars. Kept here as the
// reference that the faster one must match byte for byte.
namespace referenz {

// Holds the significant digits of a magnitude, without point or trailing zeros and with at least
// one digit, and the power of ten of the first digit. For example, 2.5 gives "25" with exponent 0.
struct tFolge {
  std::string ziffern;
  int exponent = 0;
};

// Rounds to signifikant significant digits with to_chars in scientific form, then takes the digits
// before the 'e' and reads the exponent after it. atoi accepts the signed forms "+00" and "-06".
// Callers pass only finite, nonzero magnitudes here.
tFolge folge(double betrag, int signifikant) {
  char puffer[64];
  const auto ende = std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific,
                                  signifikant - 1)
                        .ptr;
  const std::string text(puffer, ende);
  const auto e = text.find('e');
  tFolge f;
  for (std::size_t k = 0; k < e; ++k)
    if (text[k] != '.') f.ziffern += text[k];
  f.exponent = std::atoi(text.c_str() + e + 1);
  while (f.ziffern.size() > 1 && f.ziffern.back() == '0') f.ziffern.pop_back();
  return f;
}

// Adds one to the last digit and carries through trailing nines, so "129" becomes "130". An
// all-nine string grows by a leading one, so "999" becomes "1000".
void aufrunden(std::string& ziffern) {
  std::size_t k = ziffern.size();
  while (k > 0 && ziffern[k - 1] == '9') ziffern[--k] = '0';
  if (k == 0)
    ziffern.insert(ziffern.begin(), '1');
  else
    ++ziffern[k - 1];
}

// Decides a 4 at the rounding position whose following digits are all nines except the last one or
// two. Those digits are what the 17-digit text of a decimal tie stored just below it looks like.
// For 1.005 the digits are "10049999999999999". With 2 decimals the 4 is followed by thirteen
// nines, so the function returns true and the result is "1,01". With fewer than three following
// digits it returns false.
bool vierRundetAuf(const std::string& folgende) {
  const std::size_t m = folgende.size();
  if (m < 3) return false;
  if (folgende[m - 2] != '8' && folgende[m - 2] != '9') return false;
  return std::all_of(folgende.begin(), folgende.begin() + static_cast<long>(m - 2),
                     [](char z) { return z == '9'; });
}

// Writes 15 significant digits, with trailing zeros already dropped, and puts the separator only
// after the first digit when more digits follow. The exponent has no plus sign, so 1e18 gives
// "1E18".
std::string exponentForm(double wert) {
  const tFolge f = folge(std::fabs(wert), 15);
  std::string text = wert < 0 ? "-" : "";
  text += f.ziffern[0];
  if (f.ziffern.size() > 1) {
    text += dezimalTrenner;
    text += f.ziffern.substr(1);
  }
  return text + "E" + std::to_string(f.exponent);
}

std::string zahlText(double wert, int stellen) {
  if (std::isnan(wert)) return "Nan";
  if (std::isinf(wert)) return wert < 0 ? "-Inf" : "Inf";
  // The order of these checks matters. NaN and infinity must be caught before fabs and to_chars
  // run. The zero check also catches -0.0, so its sign is never printed.
  if (std::fabs(wert) >= 1e18) return exponentForm(wert);
  if (wert == 0) return "0";
  stellen = std::max(stellen, 0);
  const tFolge f = folge(std::fabs(wert), 17);
  const int laenge = static_cast<int>(f.ziffern.size());
  const int e = f.exponent;
  // Gives the digit at place 10^q, or 0 outside the stored sequence. This pads leading zeros for
  // small values and zeros before the point for large ones.
  auto ziffer = [&](int q) {
    const int k = e - q;
    return (k >= 0 && k < laenge) ? f.ziffern[k] - '0' : 0;
  };
  // Counts the integer digits, at least one. For values below 1 the result starts with a single
  // "0".
  const int ganzStellen = std::max(e + 1, 1);
  // Gives the number of decimal places the stored digits reach. For 2.5 ("25", e = 0) it is 1; for
  // 100 it is -2, so no decimals are written.
  const int letzteStelleDerFolge = laenge - 1 - e;
  const int behalten = std::min(stellen, std::max(letzteStelleDerFolge, 0));
  std::string stellenZiffern;
  for (int q = ganzStellen - 1; q >= -behalten; --q) stellenZiffern += char('0' + ziffer(q));
  if (stellen < letzteStelleDerFolge) {
    // k is the index in ziffern of the first dropped digit. For 0.000004 with 5 decimals, e = -6
    // gives k = 0, the digit 4 with nothing after it, so the value rounds down to "0". When k is
    // negative the first dropped digit is a leading zero, so the value never rounds up, as with
    // 5e-324.
    const int k = e + stellen + 1;
    bool auf = false;
    if (k >= 0) {
      const int erste = f.ziffern[k] - '0';
      auf = erste >= 5 || (erste == 4 && vierRundetAuf(f.ziffern.substr(k + 1)));
    }
    if (auf) aufrunden(stellenZiffern);
  }
  // A carry may have lengthened the string, so the integer part is taken from the front. For
  // 99.9996 with 3 decimals, "99999" becomes "100000", which splits into "100" and "000".
  const std::size_t anzahlGanz = stellenZiffern.size() - static_cast<std::size_t>(behalten);
  std::string ganz = stellenZiffern.substr(0, anzahlGanz);
  std::string bruch = stellenZiffern.substr(anzahlGanz);
  // The minimum with size - 1 keeps one zero when the integer part is all zeros, because
  // find_first_not_of returns npos then.
  ganz.erase(0, std::min(ganz.find_first_not_of('0'), ganz.size() - 1));
  while (!bruch.empty() && bruch.back() == '0') bruch.pop_back();
  std::string text = ganz;
  if (!bruch.empty()) {
    text += dezimalTrenner;
    text += bruch;
  }
  // Only a result with a nonzero digit gets a minus sign. So -0.4 with 0 decimals gives "0", not
  // "-0".
  const bool nurNullen = (ganz + bruch).find_first_not_of('0') == std::string::npos;
  if (wert < 0 && !nurNullen) text.insert(text.begin(), '-');
  return text;
}

}  // namespace referenz

// Values of one kind, fixed seed.
std::vector<double> zufallsWerte(int art, std::size_t anzahl) {
  // Each kind has its own fixed seed, so a failing value comes back on every run.
  std::mt19937_64 zufall(0x5EED0000u + static_cast<unsigned>(art));
  std::uniform_real_distribution<double> eins(0.0, 1.0);
  std::vector<double> w(anzahl);
  for (double& v : w) {
    // The sign is drawn for every value, including kind 0, which ignores it. This keeps the
    // sequence of draws the same for all kinds.
    const double vorzeichen = (zufall() & 1) ? -1.0 : 1.0;
    switch (art) {
      case 0:  // any bit pattern: subnormal, huge, Inf, NaN
        v = std::bit_cast<double>(zufall());
        break;
      case 1:  // log-uniform over the whole range of the fixed form and beyond
        v = vorzeichen * std::pow(10.0, -12.0 + 31.0 * eins(zufall));
        break;
      case 2:  // short decimals k/10^j: the ties of 2.675 and 1.005
        v = vorzeichen * static_cast<double>(zufall() % 100000000) /
            std::pow(10.0, static_cast<double>(zufall() % 12));
        break;
      case 3:  // binary fractions k/2^j with exact decimal expansions
        v = vorzeichen * std::ldexp(static_cast<double>(zufall() % (1u << 30)), -static_cast<int>(zufall() % 60));
        break;
      default: {  // next to the powers of ten 1E-8 … 1E18, where the digit count changes
        const double zehner = std::pow(10.0, static_cast<double>(static_cast<int>(zufall() % 27) - 8));
        v = zehner;
        // Steps zero to seven representable values down toward zero or up toward 1e300. This lands
        // on both sides of the power of ten.
        for (int s = static_cast<int>(zufall() % 8); s > 0; --s)
          v = std::nextafter(v, (zufall() & 1) ? 0.0 : 1e300);
        v *= vorzeichen;
      }
    }
  }
  return w;
}

}  // namespace

class TestDatenFormatierung : public QObject {
  Q_OBJECT

 private slots:
  // Tests in this class change dezimalTrenner and nachkommaStellen, so each test starts from the
  // reset state with a comma.
  void init() {
    rechenZustandZuruecksetzen();
    dezimalTrenner = ',';
  }

  void zahlText_data() {
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("stellen");
    QTest::addColumn<QString>("text");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("pi auf 5") << 3.14159265 << 5 << "3,14159";
    QTest::newRow("nachfolgende Nullen fallen") << 2.5 << 5 << "2,5";
    QTest::newRow("ganze Zahl ohne Trenner") << 100.0 << 5 << "100";
    QTest::newRow("negativ") << -2.25 << 5 << "-2,25";
    QTest::newRow("fuenf rundet in die letzte Stelle") << 0.000005 << 5 << "0,00001";
    QTest::newRow("negativ gerundet zu null") << -0.000001 << 5 << "0";
    QTest::newRow("0 Stellen rundet auf") << 2.5 << 0 << "3";
    QTest::newRow("0 Stellen negativ") << -2.5 << 0 << "-3";
    QTest::newRow("0 Stellen negativ zu null") << -0.4 << 0 << "0";
    // The stored value lies just below the tie, so it is the 4-and-nines rule that rounds it up.
    QTest::newRow("1.005 wegen 4 mit Neunen") << 1.005 << 2 << "1,01";
    QTest::newRow("2.675 wegen 4 mit Neunen") << 2.675 << 2 << "2,68";
    QTest::newRow("4 ohne Neunen wird abgeschnitten") << 1.23441 << 3 << "1,234";
    QTest::newRow("4 mit Neunen im Ziffernstring") << 1.2345 << 3 << "1,235";
    QTest::newRow("15 Stellen ohne Ziffern nach der 17.") << 1234.5678 << 15 << "1234,5678";
    QTest::newRow("0.1 mit 15 Stellen") << 0.1 << 15 << "0,1";
    QTest::newRow("1/3 mit 15 Stellen") << 1.0 / 3.0 << 15 << "0,333333333333333";
    QTest::newRow("Uebertrag in neue Stelle") << 99.9996 << 3 << "100";
    QTest::newRow("null") << 0.0 << 5 << "0";
    QTest::newRow("minus null") << -0.0 << 5 << "0";
    QTest::newRow("kleiner als halbe Stelle") << 0.000004 << 5 << "0";
    QTest::newRow("grosse Zahl unter 1E18") << 123456789012345678.0 << 2 << "123456789012345680";
    QTest::newRow("1E18 in Exponentform") << 1e18 << 5 << "1E18";
    QTest::newRow("Exponentform 15 Ziffern") << -1.234567890123456789e20 << 5 << "-1,23456789012346E20";
    QTest::newRow("Exponentform ohne Nullen") << 2.5e300 << 0 << "2,5E300";
    QTest::newRow("unendlich") << inf << 5 << "Inf";
    QTest::newRow("minus unendlich") << -inf << 5 << "-Inf";
    QTest::newRow("keine Zahl") << std::numeric_limits<double>::quiet_NaN() << 5 << "Nan";
    QTest::newRow("negative Stellen wie 0") << 2.5 << -1 << "3";
    QTest::newRow("viele Stellen") << 0.125 << 1000 << "0,125";
    // The rounding digit comes before the stored digits, so k < 0 and the value stays 0.
    QTest::newRow("kleinste Zahl") << 5e-324 << 15 << "0";
  }

  void zahlText() {
    QFETCH(double, wert);
    QFETCH(int, stellen);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(nodalis::zahlText(wert, stellen)), text);
  }

  void zahlTextWieReferenz_data() {
    QTest::addColumn<int>("art");
    QTest::newRow("beliebige Bitmuster") << 0;
    QTest::newRow("logarithmisch verteilt") << 1;
    QTest::newRow("kurze Dezimalbrueche") << 2;
    QTest::newRow("binaere Brueche") << 3;
    QTest::newRow("an Zehnerpotenzen") << 4;
  }

  // Every value at every number of decimals 0 … 15 (and a few beyond) gives
  // the very bytes of the reference.
  void zahlTextWieReferenz() {
    QFETCH(int, art);
    // 20,000 values times 20 decimal counts give 400,000 comparisons for each kind with a comma.
    const std::vector<double> werte = zufallsWerte(art, 20000);
    for (char trenner : {',', '.'}) {
      dezimalTrenner = trenner;
      for (double wert : werte)
        for (int stellen : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 25, 400}) {
          // The point separator only swaps one character, so a single decimal count is enough to
          // check it and keeps the run short.
          if (trenner == '.' && stellen != 5) continue;
          const std::string ist = nodalis::zahlText(wert, stellen);
          const std::string soll = referenz::zahlText(wert, stellen);
          if (ist != soll) {
            char text[200];
            // %.17g prints the failing value so that it reads back as the same double.
            std::snprintf(text, sizeof text, "%.17g mit %d Stellen: \"%s\", erwartet \"%s\"", wert, stellen,
                          ist.c_str(), soll.c_str());
            QFAIL(text);
          }
        }
    }
  }

  void zahlTextMitPunkt() {
    dezimalTrenner = '.';
    QCOMPARE(nodalis::zahlText(-1.5, 5), std::string("-1.5"));
  }

  void rechtsBuendig_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("breite");
    QTest::addColumn<QString>("ergebnis");
    // The text is padded on the left with spaces up to the width. A longer text, or a width of
    // zero or below, leaves it unchanged.
    QTest::newRow("aufgefuellt") << "ab" << 5 << "   ab";
    QTest::newRow("zu lang bleibt") << "abc" << 2 << "abc";
    QTest::newRow("leer") << "" << 3 << "   ";
    QTest::newRow("breite null") << "x" << 0 << "x";
    QTest::newRow("breite negativ") << "x" << -4 << "x";
  }

  void rechtsBuendig() {
    QFETCH(QString, text);
    QFETCH(int, breite);
    QFETCH(QString, ergebnis);
    QCOMPARE(QString::fromStdString(nodalis::rechtsBuendig(text.toStdString(), breite)), ergebnis);
  }

  void tabellenText_data() {
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<int>("stellen");
    QTest::addColumn<QString>("text");
    // The header and each row end in CRLF. Each column is right-aligned to its widest entry,
    // header included.
    QTest::newRow("Startpunkte") << QVector<double>{0, 6, 8, 9} << QVector<double>{-3, 0, 3, 9} << 5
                                 << "x    y\r\n0   -3\r\n6    0\r\n8    3\r\n9    9\r\n";
    QTest::newRow("Dezimalstellen") << QVector<double>{1.5, 10.25} << QVector<double>{-0.125, 2} << 5
                                    << "  x      y\r\n  1,5   -0,125\r\n10,25        2\r\n";
    QTest::newRow("leere Spalten") << QVector<double>{} << QVector<double>{} << 5 << "x    y\r\n";
    QTest::newRow("einstellige Zahlen") << QVector<double>{1} << QVector<double>{2} << 5
                                        << "x    y\r\n1   2\r\n";
    // 1.5 at 0 decimals is written as "2", and the column width follows that formatted text, not
    // the value.
    QTest::newRow("Breite folgt den Stellen") << QVector<double>{1.5} << QVector<double>{2} << 0
                                              << "x    y\r\n2   2\r\n";
  }

  void tabellenText() {
    QFETCH(QVector<double>, xs);
    QFETCH(QVector<double>, ys);
    QFETCH(int, stellen);
    QFETCH(QString, text);
    // tabellenText reads the global decimal count, so it has to be set before the call.
    nachkommaStellen = stellen;
    const std::string ergebnis = nodalis::tabellenText(tDaten(xs.begin(), xs.end()),
                                                       tDaten(ys.begin(), ys.end()), "x", "y");
    QCOMPARE(QString::fromStdString(ergebnis), text);
  }

  void matrixZeilenGleichLang() {
    tMatrix m(2, tDaten{1, 2, 3});
    QCOMPARE(m.size(), std::size_t(2));
    m[1][2] = 7;
    QCOMPARE(m, (tMatrix{{1, 2, 3}, {1, 2, 7}}));
    // Rows of different lengths throw, both when the matrix is built and when a row is pushed.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (tMatrix{{1, 2}, {3}}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, m.push_back({1, 2}));
    // After clear any length is accepted again, and the first row pushed sets the length for later
    // rows.
    m.clear();
    m.push_back({4, 5});
    QCOMPARE(m, (tMatrix{{4, 5}}));
  }

  void matrixText() {
    const tMatrix m{{1, 2.5}, {3, 4}};
    // The title comes on its own line, and every value, the last included, is followed by a tab.
    // The second call shows that matrixText uses nachkommaStellen, since 2.5 becomes "3" at 0
    // decimals.
    QCOMPARE(nodalis::matrixText(m, "T"), std::string("T\r\n1\t2,5\t\r\n3\t4\t\r\n"));
    nachkommaStellen = 0;
    QCOMPARE(nodalis::matrixText(m, "T"), std::string("T\r\n1\t3\t\r\n3\t4\t\r\n"));
  }
};

NODALIS_TEST_MAIN(TestDatenFormatierung)
#include "tst_datenformatierung.moc"
