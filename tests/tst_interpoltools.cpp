// Newton interpolation: coefficients, evaluation, expansion, text.

#include "uInterpolTools.h"
#include "uKnotenProbe.h"
#include "uRechenFehler.h"
#include "uRechenZustand.h"
#include "uTestHilfe.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace nodalis;

using Werte = QVector<double>;

namespace {

tDaten daten(const Werte& w) { return tDaten(w.begin(), w.end()); }

// The divided differences and the expansion as they were written first: every
// step checks its divisor, the result is checked at the end. The faster code
// must give the same numbers, bit for bit, and the same messages.
tKoeff newtonKoeffVorlage(const tDaten& datX, const tDaten& datY) {
  const std::size_t n = datX.size();
  tKoeff c(datY.begin(), datY.begin() + static_cast<long>(n));
  pruefeDaten(datX, "den Newton-Koeffizienten");
  pruefeDaten(c, "den Newton-Koeffizienten");
  for (std::size_t k = 1; k < n; ++k)
    for (std::size_t j = n - 1; j >= k; --j) {
      const double h = datX[j] - datX[j - k];
      pruefeDivisor(h, "den Newton-Koeffizienten");
      if (!std::isfinite(h)) wirfUeberlauf("den Newton-Koeffizienten");
      c[j] = (c[j] - c[j - 1]) / h;
    }
  pruefeEndlich(c, "den Newton-Koeffizienten");
  return c;
}

tKoeff newtonPotenzVorlage(tKoeff koeff, const tDaten& datX) {
  const std::size_t m = koeff.size() - 1;
  tKoeff b(m + 1);
  b[m] = koeff[m];
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = m; j-- > i;) {
      koeff[j] = koeff[j] + (-koeff[j + 1]) * datX[j - i];
      b[i] = koeff[j];
    }
  pruefeEndlich(b, "der Ausmultiplikation des Newton-Polynoms");
  return b;
}

bool bitGleich(const tKoeff& a, const tKoeff& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The message of the computation, or "" when it succeeds.
template <typename F>
QString meldungVon(F rechnung) {
  try {
    rechnung();
  } catch (const tRechenFehler& fehler) {
    return QString::fromUtf8(fehler.what());
  }
  return QString();
}

// Points x = anfang + schritt·i, y = sin(i/10).
void sinusPunkte(int n, double anfang, double schritt, tDaten& x, tDaten& y) {
  x.clear();
  y.clear();
  for (int i = 0; i < n; ++i) {
    x.push_back(anfang + schritt * i);
    y.push_back(std::sin(i / 10.0));
  }
}

}  // namespace

class TestInterpolTools : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    rechenZustandZuruecksetzen();
    dezimalTrenner = ',';
  }

  void beispiele_data() {
    QTest::addColumn<Werte>("xs");
    QTest::addColumn<Werte>("ys");
    QTest::addColumn<Werte>("koeff");
    QTest::addColumn<Werte>("potenz");
    QTest::addColumn<QString>("newtonForm");
    QTest::addColumn<QString>("potenzForm");
    QTest::newRow("Parabel") << Werte{0, 1, 2} << Werte{1, 3, 7} << Werte{1, 2, 1} << Werte{1, 1, 1}
                             << "1 + 2x + 1x(x-1)" << "1 + 1x + 1x^2";
    QTest::newRow("c0 null, negativer Knoten") << Werte{-1, 0, 1} << Werte{0, 1, 4} << Werte{0, 1, 1}
                                               << Werte{1, 2, 1} << "1(x+1) + 1(x+1)x" << "1 + 2x + 1x^2";
    QTest::newRow("absteigende Knoten") << Werte{1, -2} << Werte{2, 5} << Werte{2, -1} << Werte{3, -1}
                                        << "2 - 1(x-1)" << "3 - 1x";
    QTest::newRow("erster Term negativ") << Werte{0, 1} << Werte{0, -2} << Werte{0, -2} << Werte{0, -2}
                                         << " - 2x" << " - 2x";
    QTest::newRow("ein Punkt") << Werte{3} << Werte{-4} << Werte{-4} << Werte{-4} << "-4" << "-4";
    QTest::newRow("ein Punkt null") << Werte{3} << Werte{0} << Werte{0} << Werte{0} << "" << "";
    QTest::newRow("alle y null") << Werte{0, 1, 2} << Werte{0, 0, 0} << Werte{0, 0, 0} << Werte{0, 0, 0}
                                 << "" << "";
    QTest::newRow("Knoten mit Dezimalen") << Werte{2.5, 4} << Werte{1, 4} << Werte{1, 2} << Werte{-4, 2}
                                          << "1 + 2(x-2,5)" << "-4 + 2x";
  }

  void beispiele() {
    QFETCH(Werte, xs);
    QFETCH(Werte, ys);
    QFETCH(Werte, koeff);
    QFETCH(Werte, potenz);
    QFETCH(QString, newtonForm);
    QFETCH(QString, potenzForm);
    const tDaten x = daten(xs);
    const tKoeff c = newtonKoeff(x, daten(ys));
    QCOMPARE(c, daten(koeff));
    const tKoeff b = newtonPotenzKoeff(c, x);
    QCOMPARE(b, daten(potenz));
    QCOMPARE(QString::fromStdString(polynomText(c, x, true)), newtonForm);
    QCOMPARE(QString::fromStdString(polynomText(b, x, false)), potenzForm);
  }

  void wertInnenUndAussen() {
    const tDaten x{0, 1, 2};
    const tKoeff c = newtonKoeff(x, {1, 3, 7});
    QCOMPARE(newtonWert(c, 3, x), 13.0);
    QCOMPARE(newtonWert(c, -10, x), 91.0);
  }

  void kleinerKoeffizientWirdGeschrieben() {
    // The zero test looks at the value, not at its text.
    QCOMPARE(polynomText({1, 0.000001}, {0, 1}, true), std::string("1 + 0x"));
  }

  void faktorText_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("produkt");
    QTest::addColumn<QString>("text");
    QTest::newRow("Produkt bis k=2") << 2 << true << "x(x-1)(x+2,5)";
    QTest::newRow("Produkt k=0") << 0 << true << "x";
    QTest::newRow("Potenz k=0") << 0 << false << "x";
    QTest::newRow("Potenz k=1") << 1 << false << "x^2";
    QTest::newRow("Potenz k=11") << 11 << false << "x^12";
  }

  void faktorText() {
    QFETCH(int, k);
    QFETCH(bool, produkt);
    QFETCH(QString, text);
    tDaten x{0, 1, -2.5};
    x.resize(12, 7.0);
    QCOMPARE(QString::fromStdString(nodalis::faktorText(x, k, produkt)), text);
  }

  // Independent checks: the polynomial meets every point, and the expanded
  // form agrees with the Newton form between and beyond the nodes.
  void eigenschaften() {
    std::mt19937 zufall(20190501);
    std::uniform_real_distribution<double> wert(-5, 5);
    tDaten x, y;
    for (int i = 0; i < 9; ++i) {
      x.push_back(i * 0.75 - 3 + wert(zufall) * 0.05);
      y.push_back(wert(zufall));
    }
    const tKoeff c = newtonKoeff(x, y);
    const tKoeff b = newtonPotenzKoeff(c, x);
    for (std::size_t i = 0; i < x.size(); ++i) QCOMPARE_NAHE(newtonWert(c, x[i], x), y[i], 1e-9);
    for (double t = -4; t <= 4; t += 0.37) {
      double horner = 0;
      for (std::size_t i = b.size(); i-- > 0;) horner = horner * t + b[i];
      QCOMPARE_NAHE(horner, newtonWert(c, t, x), 1e-8);
    }
  }

  // The power form is the same polynomial: it agrees with the Newton form
  // between and beyond the nodes.
  void potenzFormGleichNewtonForm() {
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> wert(-3, 3);
    const tDaten x{-2, -0.5, 0.25, 1, 2.5, 3};
    tDaten y;
    for (std::size_t i = 0; i < x.size(); ++i) y.push_back(wert(zufall));
    const tKoeff c = newtonKoeff(x, y);
    const tKoeff b = newtonPotenzKoeff(c, x);
    for (double t = -3; t <= 4; t += 0.125) {
      double potenz = 0;
      for (std::size_t k = b.size(); k-- > 0;) potenz = potenz * t + b[k];
      QCOMPARE_NAHE(potenz, newtonWert(c, t, x), 1e-11);
    }
  }

  // An x span that overflows would make the quotient quietly 0.
  void ueberlaufendeSpanneWirft() {
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, newtonKoeff({-1e308, 1e308}, {0, 1}));
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, newtonKoeff({-1e308, 0, 1e308}, {0, 1, 0}));
  }

  // A cut text is the beginning of the whole one, followed by the note with
  // the whole length; below the limit nothing changes.
  void gekuerzterText_data() {
    QTest::addColumn<bool>("produktForm");
    QTest::addColumn<int>("grenze");
    QTest::newRow("Produktform, gekürzt") << true << 500;
    QTest::newRow("Potenzform, gekürzt") << false << 300;
    QTest::newRow("Produktform, passt") << true << 1000000;
    QTest::newRow("Potenzform, passt") << false << 1000000;
  }

  void gekuerzterText() {
    QFETCH(bool, produktForm);
    QFETCH(int, grenze);
    tDaten x, y;
    for (int i = 0; i < 40; ++i) {
      x.push_back(i * 0.5 - 3);
      y.push_back(i % 3 - 1);
    }
    const tKoeff c = newtonKoeff(x, y);
    const tKoeff k = produktForm ? c : newtonPotenzKoeff(c, x);
    const std::string ganz = polynomText(k, x, produktForm);
    const std::string gekuerzt = polynomText(k, x, produktForm, nachkommaStellen, grenze);
    const auto g = static_cast<std::size_t>(grenze);
    if (ganz.size() <= g) {
      QCOMPARE(gekuerzt, ganz);
      return;
    }
    QCOMPARE(gekuerzt.substr(0, g), ganz.substr(0, g));
    QCOMPARE(gekuerzt.substr(g), kuerzungsHinweis(g, ganz.size()));
  }

  // Divided differences that underflow: the polynomial misses later nodes.
  void knotenProbe() {
    std::mt19937 zufall(20261217);
    std::uniform_real_distribution<double> wert(-5, 5);
    tDaten x, y;
    for (int i = 0; i < 1000; ++i) {
      x.push_back(i);
      y.push_back(wert(zufall));
    }
    const tKoeff c = newtonKoeff(x, y);
    QVERIFY(!newtonTrifftKnoten(c, x, y));
    const tDaten xk(x.begin(), x.begin() + 12), yk(y.begin(), y.begin() + 12);
    QVERIFY(newtonTrifftKnoten(newtonKoeff(xk, yk), xk, yk));
    QCOMPARE(knotenToleranz({1, -8, 2}), 8e-6);
    // A miss just beyond the tolerance is found.
    tKoeff falsch = newtonKoeff(xk, yk);
    falsch[0] += 2 * knotenToleranz(yk);
    QVERIFY(!newtonTrifftKnoten(falsch, xk, yk));
  }

  void gleicheXWerfen_data() {
    QTest::addColumn<Werte>("xs");
    QTest::newRow("benachbart") << Werte{0, 1, 1};
    QTest::newRow("entfernt") << Werte{2, 0, 5, 2};
  }

  void gleicheXWerfen() {
    QFETCH(Werte, xs);
    const tDaten y(static_cast<std::size_t>(xs.size()), 1.0);
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, newtonKoeff(daten(xs), y));
    try {
      newtonKoeff(daten(xs), y);
    } catch (const tRechenFehler& fehler) {
      QVERIFY(QString::fromUtf8(fehler.what()).contains(QStringLiteral("denselben x-Wert")));
    }
  }

  void nichtEndlicheWerteWerfen_data() {
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<Werte>("xs");
    QTest::addColumn<Werte>("ys");
    QTest::newRow("y unendlich") << Werte{0, 1, 2} << Werte{1, inf, 2};
    QTest::newRow("y keine Zahl") << Werte{0, 1} << Werte{std::numeric_limits<double>::quiet_NaN(), 1};
    QTest::newRow("x unendlich") << Werte{0, inf} << Werte{1, 2};
    QTest::newRow("Ueberlauf") << Werte{0, 1e-300} << Werte{-1e300, 1e300};
  }

  void nichtEndlicheWerteWerfen() {
    QFETCH(Werte, xs);
    QFETCH(Werte, ys);
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, newtonKoeff(daten(xs), daten(ys)));
  }

  // Large runs stop early (a pass that overflows, a pass that leaves only
  // zeros) or run without a check per step: the numbers stay those of the
  // plain computation, zeros with their signs included.
  void gleicheZahlenWieVorlage_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("n");
    QTest::newRow("x = i, Differenzen werden Null") << 0 << 700;
    QTest::newRow("x = 10^6 + i, Differenzen werden Null") << 1 << 700;
    QTest::newRow("zufaellig") << 2 << 60;
    QTest::newRow("absteigend") << 3 << 300;
    QTest::newRow("ungeordnet, Differenzen werden Null") << 4 << 500;
  }

  void gleicheZahlenWieVorlage() {
    QFETCH(int, art);
    QFETCH(int, n);
    tDaten x, y;
    std::mt19937 zufall(1905);
    std::uniform_real_distribution<double> wert(-5, 5);
    sinusPunkte(n, art == 1 ? 1e6 : 0, 1, x, y);
    if (art == 2)
      for (int i = 0; i < n; ++i) {
        x[static_cast<std::size_t>(i)] = i * 0.5 + wert(zufall) * 0.05;
        y[static_cast<std::size_t>(i)] = wert(zufall);
      }
    if (art == 3) std::reverse(x.begin(), x.end());
    if (art == 4) std::swap(x[3], x[n - 7]);
    const tKoeff vorlage = newtonKoeffVorlage(x, y);
    const tKoeff c = newtonKoeff(x, y);
    QVERIFY(bitGleich(c, vorlage));
    if (art <= 1) {
      // Both kinds of zero occur, so their signs are really followed.
      const auto negativ = std::count_if(c.begin(), c.end(), [](double v) { return v == 0 && std::signbit(v); });
      const auto positiv = std::count_if(c.begin(), c.end(), [](double v) { return v == 0 && !std::signbit(v); });
      QVERIFY(negativ > 0);
      QVERIFY(positiv > 0);
    }
    if (art == 2) QVERIFY(bitGleich(newtonPotenzKoeff(c, x), newtonPotenzVorlage(c, x)));
  }

  // A value that is no longer finite ends the computation at the end of its
  // pass, with the message of the whole computation: x = i/1000 overflows at
  // order 238, the expansion about x = 10^6 + i in its first pass.
  void ueberlaufBeendetFrueh_data() {
    QTest::addColumn<bool>("ausmultiplizieren");
    QTest::addColumn<double>("anfang");
    QTest::addColumn<double>("schritt");
    QTest::newRow("Differenzen, x = i/1000") << false << 0.0 << 0.001;
    QTest::newRow("Ausmultiplizieren, x = 10^6 + i") << true << 1e6 << 1.0;
  }

  void ueberlaufBeendetFrueh() {
    QFETCH(bool, ausmultiplizieren);
    QFETCH(double, anfang);
    QFETCH(double, schritt);
    tDaten x, y;
    sinusPunkte(2000, anfang, schritt, x, y);
    double erreicht = 0;
    const tFortschritt fortschritt = [&erreicht](double anteil) {
      erreicht = std::max(erreicht, anteil);
      return true;
    };
    QString erwartet, meldung;
    if (ausmultiplizieren) {
      const tKoeff c = newtonKoeff(x, y);
      erwartet = meldungVon([&] { newtonPotenzVorlage(c, x); });
      meldung = meldungVon([&] { newtonPotenzKoeff(c, x, fortschritt); });
    } else {
      erwartet = meldungVon([&] { newtonKoeffVorlage(x, y); });
      meldung = meldungVon([&] { newtonKoeff(x, y, fortschritt); });
    }
    QVERIFY(erwartet.contains(QStringLiteral("Überlauf")));
    QCOMPARE(meldung, erwartet);
    QVERIFY2(erreicht < 0.15, qPrintable(QString::number(erreicht)));
  }

  // Equal x values far apart in the order of the passes: their division
  // message comes, as before, although values overflow in earlier passes.
  void gleicheXNachUeberlauf() {
    tDaten x, y;
    sinusPunkte(400, 0, 0.001, x, y);
    x[399] = x[0];
    const QString erwartet = meldungVon([&] { newtonKoeffVorlage(x, y); });
    QVERIFY(erwartet.contains(QStringLiteral("denselben x-Wert")));
    QCOMPARE(meldungVon([&] { newtonKoeff(x, y); }), erwartet);
  }

  void ausmultiplizierenUeberlauf() {
    QVERIFY_THROWS_EXCEPTION(tRechenFehler, newtonPotenzKoeff({0, 0, 1e300}, {1e300, 1e300}));
  }
};

NODALIS_TEST_MAIN(TestInterpolTools)
#include "tst_interpoltools.moc"
