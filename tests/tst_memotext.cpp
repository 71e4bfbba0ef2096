// The report built once in the memo's form: the same characters as the text
// that was built before as one string and converted for the memo, for the
// points table, both forms of the spline pieces and the whole compute
// command; long reports keep 64 lines in a block.

#include "uBerichtRechnung.h"
#include "uDatenFormatierung.h"
#include "uInterpolTools.h"
#include "uMemoText.h"
#include "uRechenFehler.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"
#include "uTestHilfe.h"

#include <cmath>
#include <limits>
#include <random>

using namespace nodalis;

namespace {

// The text functions as they were written before they wrote line by line
// into a target: kept here as the reference that the new ones must match
// byte for byte.
namespace vorlage {

std::string rechtsBuendig(const std::string& text, int feldBreite) {
  const int fehlend = feldBreite - static_cast<int>(text.size());
  return fehlend <= 0 ? text : std::string(static_cast<std::size_t>(fehlend), ' ') + text;
}

std::string tabellenText(const tDaten& spalteX, const tDaten& spalteY, int stellen) {
  const std::size_t n = spalteX.size();
  std::vector<std::string> texteX(n), texteY(n);
  std::size_t w1 = 1, w2 = 1;
  for (std::size_t i = 0; i < n; ++i) {
    texteX[i] = zahlText(spalteX[i], stellen);
    texteY[i] = zahlText(spalteY.at(i), stellen);
    w1 = std::max(w1, texteX[i].size());
    w2 = std::max(w2, texteY[i].size());
  }
  const int b1 = static_cast<int>(w1), b2 = static_cast<int>(w2);
  std::string text = rechtsBuendig("x", b1 / 2 + 1) + "   " + rechtsBuendig(" ", b1 / 2 - 1) +
                     rechtsBuendig("y", b2 / 2) + "\r\n";
  for (std::size_t i = 0; i < n; ++i)
    text += rechtsBuendig(texteX[i], b1) + "   " + rechtsBuendig(texteY[i], b2) + "\r\n";
  return text;
}

void termEndeAnhaengen(std::string& text, bool plainX, double t, const char* exponent, int stellen) {
  if (!plainX) {
    text += t < 0 ? '+' : '-';
    text += zahlText(t < 0 ? -t : t, stellen);
    text += ')';
  }
  text += exponent;
}

void termAnhaengen(std::string& text, double k, const char* minus, const char* plus, bool plainX, double t,
                   const char* exponent, int stellen) {
  if (k < 0) {
    text += minus;
    text += zahlText(-k, stellen);
  } else if (k > 0) {
    text += plus;
    text += zahlText(k, stellen);
  } else {
    return;
  }
  text += plainX ? "x" : "(x";
  termEndeAnhaengen(text, plainX, t, exponent, stellen);
}

std::string splineText(const tMatrix& koeff, const tDaten& datX, bool potenzForm, int stellen) {
  std::string text;
  const std::size_t zeilen = datX.empty() ? 0 : datX.size() - 1;
  for (std::size_t i = 0; i < zeilen; ++i) {
    const double t = datX[i];
    const double k3 = koeff[i][0], k2 = koeff[i][1], k1 = koeff[i][2], k0 = koeff[i][3];
    const bool plainX = t == 0 || potenzForm;
    text += 'p';
    text += std::to_string(i);
    text += " = ";
    termAnhaengen(text, k3, "-", "", plainX, t, "\xC2\xB3", stellen);
    termAnhaengen(text, k2, " - ", " + ", plainX, t, "\xC2\xB2", stellen);
    termAnhaengen(text, k1, " - ", " + ", plainX, t, "", stellen);
    if (k0 < 0) {
      text += " - ";
      text += zahlText(-k0, stellen);
    } else if (k0 > 0) {
      text += " + ";
      text += zahlText(k0, stellen);
    }
    text += "   in [";
    text += zahlText(datX[i], stellen);
    text += " ; ";
    text += zahlText(datX[i + 1], stellen);
    text += "]\r\n";
  }
  return text;
}

// The memo text of the compute command as it was put together: the points
// table, and after a successful report an empty line and the report, each
// line break made "\n"; the memo adds the empty line after the final break.
std::string memoText(const tBerechnungsAuftrag& auftrag) {
  tDaten x = auftrag.x, y = auftrag.y;
  punkteSortieren(x, y, x.size());
  std::string text = memoZeilen(vorlage::tabellenText(x, y, auftrag.stellen));
  const std::size_t mindestens = auftrag.modell == 0 ? 2 : 3;
  if (x.size() >= mindestens) {
    try {
      std::string bericht;
      if (auftrag.modell == 0) {
        bericht = newtonBerichtRechnen(x, y, auftrag.stellen).text;
      } else {
        const tMatrix koeff = splineKoeffRechnen(x, y);
        const tMatrix potenz = splinePotenzKoeff(koeff, x);
        bericht = std::string("Splinepolynome pi:\r\n") + vorlage::splineText(koeff, x, false, auftrag.stellen) + "\r\n" +
                  vorlage::splineText(potenz, x, true, auftrag.stellen);
        if (auftrag.matrix) {
          const std::size_t zeilen = x.size() - 2;
          bericht += "\r\n";
          bericht += zeilen <= auftrag.matrixGrenze ? splineMatrixText(x, y, auftrag.stellen)
                                                    : matrixZuGrossText(zeilen, auftrag.matrixGrenze);
        }
      }
      text += '\n' + memoZeilen(bericht);
    } catch (const tRechenFehler&) {
    }
  }
  return text;
}

}  // namespace vorlage

// n points of a kind: smooth, random with all signs and sizes, nodes around
// 0 with 0 among them, huge values (exponent form), exact binary fractions.
void punkte(int art, int n, unsigned saat, tDaten& x, tDaten& y) {
  std::mt19937_64 zufall(saat);
  std::uniform_real_distribution<double> gleich(-1, 1);
  x.clear();
  y.clear();
  for (int i = 0; i < n; ++i) {
    switch (art) {
      case 0:
        x.push_back(i);
        y.push_back(std::sin(i / 10.0));
        break;
      case 1:
        x.push_back(i * 0.37 + gleich(zufall) * 0.1 - n * 0.2);
        y.push_back(std::pow(10.0, 6 * gleich(zufall)) * (gleich(zufall) < 0 ? -1 : 1));
        break;
      case 2:
        x.push_back(i - n / 2);
        y.push_back(i % 3 == 0 ? 0.0 : (i % 2 ? 1.0 : -2.5));
        break;
      case 3:
        x.push_back(1e17 * (i - n / 2));
        y.push_back(1e19 * gleich(zufall));
        break;
      default:
        x.push_back((i - n / 2) / 8.0);
        y.push_back((i % 7) / 4.0 - 1);
        break;
    }
  }
  std::shuffle(x.begin(), x.end(), zufall);  // the command sorts them first
}

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

class TestMemoText : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    rechenZustandZuruecksetzen();
    dezimalTrenner = ',';
  }

  // Points table and the two forms of the pieces, line by line into a
  // string, as before in one piece.
  void texteWieVorher_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("stellen");
    QTest::addColumn<char>("trenner");
    const char* namen[] = {"glatt", "zufaellig", "Null und ganze Zahlen", "riesig", "Achtel"};
    for (int art = 0; art < 5; ++art)
      for (int stellen : {-1, 0, 2, 5, 15, 17})
        for (char trenner : {',', '.'})
          QTest::newRow(qPrintable(QStringLiteral("%1, %2 Stellen, '%3'").arg(namen[art]).arg(stellen).arg(trenner)))
              << art << stellen << trenner;
  }

  void texteWieVorher() {
    QFETCH(int, art);
    QFETCH(int, stellen);
    QFETCH(char, trenner);
    dezimalTrenner = trenner;
    tDaten x, y;
    punkte(art, 300, 4711 + static_cast<unsigned>(art), x, y);
    QCOMPARE(q(tabellenText(x, y, "x", "y")), q(vorlage::tabellenText(x, y, nachkommaStellen)));
    tTextZiel tabelle;
    tabellenTextSchreiben(x, y, "x", "y", stellen, tabelle);
    QCOMPARE(q(tabelle.text), q(vorlage::tabellenText(x, y, stellen)));
    punkteSortieren(x, y, x.size());
    const tMatrix koeff = splineKoeffRechnen(x, y);
    const tMatrix potenz = splinePotenzKoeff(koeff, x);
    QCOMPARE(q(splineText(koeff, x, false, stellen)), q(vorlage::splineText(koeff, x, false, stellen)));
    QCOMPARE(q(splineText(potenz, x, true, stellen)), q(vorlage::splineText(potenz, x, true, stellen)));
    // A part of the pieces gives its part of the lines.
    tTextZiel mitte;
    splineTextSchreiben(koeff, x, false, stellen, mitte, {}, 100, 150);
    const std::string ganz = vorlage::splineText(koeff, x, false, stellen);
    std::size_t von = 0;
    for (int i = 0; i < 100; ++i) von = ganz.find("\r\n", von) + 2;
    std::size_t bis = von;
    for (int i = 0; i < 50; ++i) bis = ganz.find("\r\n", bis) + 2;
    QCOMPARE(q(mitte.text), q(ganz.substr(von, bis - von)));
  }

  // The whole memo text of the compute command, from the short report to
  // the long one written in threads and packed into blocks.
  void berichtWieVorher_data() {
    QTest::addColumn<int>("modell");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("matrix");
    QTest::newRow("Newton") << 0 << 1 << 40 << false;
    QTest::newRow("Newton, ein Punkt") << 0 << 0 << 1 << false;
    QTest::newRow("Splines") << 1 << 1 << 50 << false;
    QTest::newRow("Splines mit Matrix") << 1 << 4 << 30 << true;
    QTest::newRow("Splines, Matrix zu gross") << 1 << 2 << 300 << true;
    QTest::newRow("Splines, zwei Punkte") << 1 << 0 << 2 << false;
    QTest::newRow("Splines, gleiche x") << 1 << 2 << 40 << false;
    QTest::newRow("Splines, 8000 Punkte in Blöcken") << 1 << 1 << 8000 << false;
    QTest::newRow("Splines, 7000 Punkte mit Matrix") << 1 << 0 << 7000 << true;
    QTest::newRow("Newton, 7000 Punkte laufen über") << 0 << 0 << 7000 << false;
  }

  void berichtWieVorher() {
    QFETCH(int, modell);
    QFETCH(int, art);
    QFETCH(int, n);
    QFETCH(bool, matrix);
    tBerechnungsAuftrag auftrag;
    punkte(art, n, 99, auftrag.x, auftrag.y);
    if (QByteArray(QTest::currentDataTag()).contains("gleiche x")) auftrag.x[7] = auftrag.x[3];
    if (QByteArray(QTest::currentDataTag()).contains("laufen")) {
      for (int i = 0; i < n; ++i) auftrag.x[static_cast<std::size_t>(i)] = i / 1000.0;
    }
    auftrag.modell = modell;
    auftrag.stellen = 5;
    auftrag.matrix = matrix;
    auftrag.matrixGrenze = 250;
    const tBerechnungsErgebnis e = berechnungAusfuehren(auftrag);
    // The memo gives the text back with the empty line after the final break.
    QCOMPARE(q(memoKlartext(e.memoText)), q(vorlage::memoText(auftrag) + ""));
    const bool lang = modell == 1 && n >= 7000;
    QCOMPARE(e.memoText.zeilen() > packenAb, lang);
    std::size_t zeilen = 0;
    for (const tMemoStueck& stueck : e.memoText.stuecke) {
      // Each block's count is its separators plus one; pieces end with a block.
      QCOMPARE(static_cast<std::size_t>(std::count(stueck.text.begin(), stueck.text.end(), blockTrenner)) + 1,
               stueck.zeilen.size());
      std::size_t anfang = 0;
      for (std::uint32_t blockZeilen : stueck.zeilen) {
        const std::size_t ende = std::min(stueck.text.find(blockTrenner, anfang), stueck.text.size());
        const auto trenner = std::count(stueck.text.begin() + static_cast<long>(anfang),
                                        stueck.text.begin() + static_cast<long>(ende), zeilenTrenner);
        QCOMPARE(static_cast<std::uint32_t>(trenner) + 1, blockZeilen);
        QVERIFY(blockZeilen <= static_cast<std::uint32_t>(lang ? zeilenJeBlockLang : 1));
        zeilen += blockZeilen;
        anfang = ende + 1;
      }
    }
    const std::string klartext = memoKlartext(e.memoText);
    QCOMPARE(zeilen, static_cast<std::size_t>(std::count(klartext.begin(), klartext.end(), '\n')) + 1);
  }

  // Lines go into the memo's form as the toolkit converts them.
  void zeilenInUtf16() {
    const std::vector<std::string> zeilen{"p0 = 1x\xC2\xB3 - 1x   in [0 ; 1]",
                                          " \xE2\x80\xA6 [Zeile gek\xC3\xBCrzt: 5 von 9 Zeichen gezeigt]",
                                          "", "Tab\tnach \xF0\x9D\x84\x9E", ""};
    for (int jeBlock : {1, 2, 64}) {
      tMemoTextZiel ziel(jeBlock, 16);
      for (const std::string& zeile : zeilen) ziel.zeile(zeile);
      const tMemoText text = ziel.nehmen();
      QString erwartet;
      for (const std::string& zeile : zeilen)
        erwartet += (erwartet.isNull() ? QString(QStringLiteral("")) : QStringLiteral("\n")) + q(zeile);
      QString gemacht;
      for (const tMemoStueck& stueck : text.stuecke) {
        if (!gemacht.isNull()) gemacht += QLatin1Char('\n');
        gemacht += QString::fromUtf16(stueck.text.data(), static_cast<qsizetype>(stueck.text.size()));
      }
      gemacht.replace(QChar(zeilenTrenner), QLatin1Char('\n')).replace(QChar(blockTrenner), QLatin1Char('\n'));
      QCOMPARE(gemacht, erwartet);
      QCOMPARE(q(memoKlartext(text)), erwartet);
      QCOMPARE(text.zeilen(), zeilen.size());
    }
  }
};

NODALIS_TEST_MAIN(TestMemoText)
#include "tst_memotext.moc"
