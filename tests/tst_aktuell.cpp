// Nothing stale or false on screen, through the real windows: dense spline
// pieces draw no spikes, constant data open the graph, the picture after a
// compute (screen, clipboard, PNG and SVG alike), p(x0) after a compute, an
// empty x0, and a cell holding Inf or Nan.

#include "uBerechnung.h"
#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uKoSysTools.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"
#include "uStringGitter.h"
#include "uTestHilfe.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <random>

using namespace nodalis;

namespace {

using tPunkte = QList<QPair<QString, QString>>;

template <typename T>
T* kind(QWidget* fenster, const char* name) {
  T* widget = fenster->findChild<T*>(QString::fromLatin1(name));
  if (!widget) qFatal("%s fehlt", name);
  return widget;
}

QLineEdit* editX0() { return kind<QLineEdit>(Form1, "EditStellex0"); }
QLineEdit* editWert() { return kind<QLineEdit>(Form1, "EditWertpx0"); }
QPlainTextEdit* memo() { return kind<QPlainTextEdit>(Form1, "MemoErgebnisse"); }
TStringGitter* gitter() { return FormDatenTabelle->strGrdTabelle(); }
QImage& bild() { return FormKoSys->Image1()->bild(); }

void klick(QWidget* fenster, const char* knopf) { QTest::mouseClick(kind<QToolButton>(fenster, knopf), Qt::LeftButton); }

void aktivieren(QWidget* fenster) {
  fenster->show();
  fenster->raise();
  fenster->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(fenster));
}

// The offscreen platform keeps a hidden window as its focus window: another
// window is activated first.
bool grafikAktivieren() {
  static QWidget zwischen;
  zwischen.show();
  zwischen.activateWindow();
  if (!QTest::qWaitForWindowActive(&zwischen)) return false;
  zwischen.hide();
  FormKoSys->show();
  FormKoSys->activateWindow();
  return QTest::qWaitForWindowActive(FormKoSys) && QApplication::activeWindow() == FormKoSys;
}

void modell(int index) {
  QTest::mouseClick(kind<QRadioButton>(Form1, index == 0 ? "rdGrpInterpolationsmodellItem0"
                                                          : "rdGrpInterpolationsmodellItem1"),
                    Qt::LeftButton);
  QCOMPARE(interpolModell, index);
}

// The points into the cells, every other data cell emptied.
void tabelle(const tPunkte& punkte) {
  TStringGitter* g = gitter();
  g->setzeZeilenAnzahl(std::max(16, static_cast<int>(punkte.size()) + 1));
  for (int zeile = 1; zeile < g->zeilenAnzahl(); ++zeile) {
    g->setzeZelle(1, zeile, QString());
    g->setzeZelle(2, zeile, QString());
  }
  int zeile = 1;
  for (const auto& [x, y] : punkte) {
    g->setzeZelle(1, zeile, x);
    g->setzeZelle(2, zeile, y);
    ++zeile;
  }
}

void rechnen() {
  klick(Form1, "spBtnBerechne");
  QTRY_VERIFY_WITH_TIMEOUT(!Form1->berechnungLaeuft(), 120000);
}

// Types x0 and leaves the edit with Tab.
void x0Tippen(const QString& text) {
  aktivieren(Form1);
  editX0()->setFocus(Qt::MouseFocusReason);
  editX0()->selectAll();
  QTest::keyClicks(editX0(), text);
  QTest::keyClick(editX0(), Qt::Key_Tab);
}

// A pixel of a colour (not black, white or grey): curves and markers.
bool bunt(QRgb p) {
  const int r = qRed(p), g = qGreen(p), b = qBlue(p);
  return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

// Rows of the coloured pixels in each column.
std::vector<std::vector<int>> bunteZeilen(const QImage& b) {
  std::vector<std::vector<int>> spalten(static_cast<std::size_t>(b.width()));
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (bunt(b.pixel(x, y))) spalten[static_cast<std::size_t>(x)].push_back(y);
  return spalten;
}

// Every coloured pixel of a has one in b within abstand pixels; the count of
// columns without any differs by at most a few.
QString bunteAbweichung(const QImage& a, const QImage& b, int abstand) {
  const auto sa = bunteZeilen(a), sb = bunteZeilen(b);
  int fehlend = 0, gesamt = 0;
  for (int x = 0; x < a.width(); ++x)
    for (int y : sa[static_cast<std::size_t>(x)]) {
      ++gesamt;
      bool gefunden = false;
      for (int dx = -abstand; dx <= abstand && !gefunden; ++dx) {
        const int s = x + dx;
        if (s < 0 || s >= b.width()) continue;
        for (int yb : sb[static_cast<std::size_t>(s)])
          if (std::abs(yb - y) <= abstand) {
            gefunden = true;
            break;
          }
      }
      fehlend += !gefunden;
    }
  if (fehlend > gesamt / 50) return QStringLiteral("%1 von %2 bunten Pixeln fehlen").arg(fehlend).arg(gesamt);
  return {};
}

QImage svgBild(const QString& datei) {
  QSvgRenderer svg(datei);
  QImage ergebnis(513, 513, QImage::Format_RGB32);
  ergebnis.fill(Qt::white);
  QPainter maler(&ergebnis);
  svg.render(&maler);
  return ergebnis;
}

// The natural spline through the points, drawn piece by piece alone.
struct tDichterSpline {
  double kleinster = 0, groesster = 0;  // the spline's own extent
};

tDichterSpline splineSetzen(const tDaten& x, const tDaten& y) {
  punkteSetzen(x, y);
  koeffSpline = kubSplineKoeff(datX, datY);
  splineBerechnet();
  interpolModell = 1;
  datenVorhanden = true;
  grafikBereicheSetzen();
  tDichterSpline s{1e300, -1e300};
  for (std::size_t i = 0; i + 1 < x.size(); ++i)
    for (int k = 0; k <= 16; ++k) {
      const double v = splineWert(koeffSpline, static_cast<int>(i), x[i] + (x[i + 1] - x[i]) * k / 16, datX);
      s.kleinster = std::min(s.kleinster, v);
      s.groesster = std::max(s.groesster, v);
    }
  return s;
}

void kurvenZeichnen() {
  for (int i = 0; i + 1 < anzPunkte; ++i)
    zeichneKurve(i, datX[static_cast<std::size_t>(i)], datX[static_cast<std::size_t>(i) + 1],
                 farbTabelle[static_cast<std::size_t>(i) % 10]);
}

// Rows of pixels darker than light grey outside [oben, unten].
int zeilenAusserhalb(const QImage& b, int oben, int unten) {
  int schlimmste = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (qGray(b.pixel(x, y)) < 200) schlimmste = std::max(schlimmste, y < oben ? oben - y : y > unten ? y - unten : 0);
  return schlimmste;
}

}  // namespace

class TestAktuell : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fensterErzeugen(); }

  void init() {
    rechenZustandZuruecksetzen();
    farbTabelleFuellen();
    grafZustandZuruecksetzen();
    dezimalTrenner = ',';
    gruppenTrenner = std::string(1, '.');
    kind<QComboBox>(Form1, "cmbBoxNachkommaStellen")->setCurrentIndex(5);
    aktivieren(Form1);
    modell(0);
    editX0()->clear();
    editWert()->clear();
    memo()->setPlainText(QStringLiteral("Ergebnisse:\n"));
    FormKoSys->hide();
    FormDatenTabelle->show();
    waechter.abholen();
  }

  void cleanup() {
    FormKoSys->hide();
    QVERIFY2(waechter.meldungen.isEmpty(), qPrintable(waechter.meldungen.join(" | ")));
  }

  void cleanupTestCase() {
    delete FormKoSys;
    delete FormDatenTabelle;
    delete Form1;
  }

  // Pieces much narrower than a pixel column: nothing is drawn outside the
  // spline's own extent and one row, in the bitmap nor in the SVG.
  void dichterSplineOhneSpitzen_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<double>("schritt");
    QTest::addColumn<double>("rauschen");
    QTest::newRow("10000 Punkte, t = 0 … 99,99, 20 + 5 sin t mit Rauschen 0,05") << 10000 << 0.01 << 0.05;
    QTest::newRow("1000 Punkte, t = 0 … 99,9, 20 + 5 sin t mit Rauschen 0,05") << 1000 << 0.1 << 0.05;
    QTest::newRow("1000000 Punkte sin x, x = 0, 1, 2 …") << 1000000 << 1.0 << 0.0;
  }

  void dichterSplineOhneSpitzen() {
    QFETCH(int, anzahl);
    QFETCH(double, schritt);
    QFETCH(double, rauschen);
    std::mt19937 zufall(20261217);
    std::normal_distribution<double> stoerung(0, rauschen > 0 ? rauschen : 1);
    tDaten x(static_cast<std::size_t>(anzahl)), y(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
      x[i] = static_cast<double>(i) * schritt;
      y[i] = rauschen > 0 ? 20 + 5 * std::sin(x[i]) + stoerung(zufall) : std::sin(x[i]);
    }
    const tDichterSpline s = splineSetzen(x, y);
    const int oben = yPixel(s.groesster) - 1, unten = yPixel(s.kleinster) + 1;

    loescheFlaeche();
    kurvenZeichnen();
    QCOMPARE(zeilenAusserhalb(bild(), oben, unten), 0);
    QVERIFY(zeilenAusserhalb(bild(), 0, 0) > 0);  // something was drawn

    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("kurve.svg"));
    {
      QSvgGenerator svg;
      svg.setFileName(datei);
      svg.setSize(QSize(513, 513));
      svg.setViewBox(QRect(0, 0, 513, 513));
      aufAndererFlaeche(svg, false, kurvenZeichnen);
    }
    // Drawn smooth by the renderer: a width-2 line touches one row more.
    QCOMPARE(zeilenAusserhalb(svgBild(datei), oben - 1, unten + 1), 0);
  }

  // Points whose y (or whose only x) are all equal open the graph with a
  // range around the value; a range typed empty is refused as before.
  void gleicheWerteOeffnenDieGrafik_data() {
    QTest::addColumn<int>("modellIndex");
    QTest::addColumn<tPunkte>("punkte");
    QTest::addColumn<QStringList>("meldungen");  // of the compute and the graph button
    QTest::addColumn<bool>("kurve");
    QTest::newRow("gleiche y, Newton") << 0 << tPunkte{{"0", "5"}, {"1", "5"}, {"2", "5"}} << QStringList() << true;
    QTest::newRow("gleiche y, Splines") << 1 << tPunkte{{"0", "5"}, {"1", "5"}, {"2", "5"}} << QStringList() << true;
    QTest::newRow("gleiche y um 0") << 1 << tPunkte{{"-3", "0"}, {"1", "0"}, {"2", "0"}} << QStringList() << true;
    QTest::newRow("ein Punkt")
        << 0 << tPunkte{{"3", "-2"}}
        << QStringList{"Mindestens 2 Punkte erforderlich !", QString::fromUtf8(nichtBerechnetText)} << false;
  }

  void gleicheWerteOeffnenDieGrafik() {
    QFETCH(int, modellIndex);
    QFETCH(tPunkte, punkte);
    QFETCH(QStringList, meldungen);
    QFETCH(bool, kurve);
    tabelle(punkte);
    modell(modellIndex);
    rechnen();
    klick(Form1, "spBtnZeigeGrafik");
    QCOMPARE(waechter.abholen(), meldungen);
    QVERIFY(FormKoSys->isVisible());
    QVERIFY(xa < xe && ya < ye);
    const double yWert = punkte[0].second.toDouble();
    QVERIFY(ya < yWert && yWert < ye);
    QCOMPARE(bild().pixelColor(xPixel(punkte[0].first.toDouble()), yPixel(yWert)), QColor(Qt::red));
    const int zeile = yPixel(yWert);
    int kurvenPixel = 0;
    for (int px = 0; px < 513; ++px)
      for (int dy = -1; dy <= 1; ++dy) kurvenPixel += bunt(bild().pixel(px, zeile + dy)) && bild().pixelColor(px, zeile + dy) != Qt::red;
    QCOMPARE(kurvenPixel > 0, kurve);

    // A y range typed with equal ends is still refused.
    auto* bereich = kind<QLineEdit>(FormKoSys, "EditYvonbis");
    bereich->setText(QStringLiteral("1 1"));
    QTest::keyClick(bereich, Qt::Key_Return);
    const QStringList fehler = waechter.abholen();
    QCOMPARE(fehler.size(), 1);
    QVERIFY2(fehler[0].contains(QStringLiteral("ya und ye sind gleich")), qPrintable(fehler[0]));
  }

  // After a change with the graph window open, what is on screen is what a
  // fresh redraw gives, and the clipboard bitmap, the PNG and the SVG show
  // the same.
  void einBildUeberall_data() {
    QTest::addColumn<QString>("aenderung");
    QTest::newRow("Newton neu berechnet") << "Newton";
    QTest::newRow("Splines neu berechnet") << "Splines";
    QTest::newRow("Modell gewechselt") << "Modell";
    QTest::newRow("Home nach Berechnung bei verstecktem Fenster") << "Home";
    QTest::newRow("Tabelle ins Clipboard") << "Clipboard";
  }

  void einBildUeberall() {
    QFETCH(QString, aenderung);
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}, {"3", "2"}});
    modell(aenderung == QLatin1String("Splines") ? 1 : 0);
    rechnen();
    klick(Form1, "spBtnZeigeGrafik");
    QVERIFY(FormKoSys->isVisible());
    const QImage vorher = bild().copy();

    if (aenderung == QLatin1String("Newton") || aenderung == QLatin1String("Splines")) {
      tabelle({{"-1", "4"}, {"1", "-3"}, {"2", "0"}, {"5", "1"}});
      rechnen();
    } else if (aenderung == QLatin1String("Modell")) {
      modell(1);
    } else if (aenderung == QLatin1String("Home")) {
      // The picture keeps the focus, so that no edit is left (which redraws)
      // when the window comes back.
      QVERIFY(grafikAktivieren());
      FormKoSys->Image1()->setFocus(Qt::MouseFocusReason);
      QTRY_VERIFY(FormKoSys->Image1()->hasFocus());
      FormKoSys->hide();
      tabelle({{"-1", "4"}, {"1", "-3"}, {"2", "0"}, {"5", "1"}});
      rechnen();
      QVERIFY(grafikAktivieren());  // without the graph button, which would redraw
      FormKoSys->Image1()->setFocus(Qt::MouseFocusReason);
      QTRY_VERIFY(FormKoSys->Image1()->hasFocus());
      QVERIFY(bild() == vorher);  // still the picture of before
      QTest::keyClick(FormKoSys->Image1(), Qt::Key_Home);
    } else {
      gitter()->setzeZelle(1, 5, QStringLiteral("4"));
      gitter()->setzeZelle(2, 5, QStringLiteral("-6"));
      klick(FormDatenTabelle, "SpeedButtonInsClipB");
      QCOMPARE(waechter.abholen(), QStringList{"Tabelle im Clipboard !"});
    }
    QCOMPARE(waechter.abholen(), QStringList());
    const QImage bildschirm = bild().copy();
    QVERIFY(bildschirm != vorher);
    zeichneGrafik();
    QVERIFY2(bild() == bildschirm, "der Bildschirm zeigt nicht den Stand");

    klick(FormKoSys, "SpeedButtonInsClipboard");
    QCOMPARE(waechter.abholen(), QStringList{"Grafik im Clipboard !"});
    QVERIFY(QGuiApplication::clipboard()->image().convertToFormat(bildschirm.format()) == bildschirm);

    QTemporaryDir ordner;
    for (const char* name : {"bild.png", "bild.svg"}) {
      const QString datei = ordner.filePath(QString::fromLatin1(name));
      FormKoSys->dateiNameFragen = [&](const QString&) { return datei; };
      FormKoSys->findChild<QAction*>(QStringLiteral("aktGrafikSpeichern"))->trigger();
      FormKoSys->dateiNameFragen = nullptr;
      QCOMPARE(waechter.abholen(), QStringList());
      if (QByteArray(name).endsWith("png")) {
        QVERIFY(QImage(datei).convertToFormat(bildschirm.format()) == bildschirm);
      } else {
        const QImage svg = svgBild(datei);
        const QString weg = bunteAbweichung(bildschirm, svg, 2);
        QVERIFY2(weg.isEmpty(), qPrintable(QStringLiteral("Bildschirm gegen SVG: ") + weg));
        const QString hin = bunteAbweichung(svg, bildschirm, 2);
        QVERIFY2(hin.isEmpty(), qPrintable(QStringLiteral("SVG gegen Bildschirm: ") + hin));
      }
    }
  }

  // A compute command evaluates p(x0) again, without a message, for the x0
  // in its edit; where that cannot be, the field is emptied.
  void px0NachDerBerechnung_data() {
    QTest::addColumn<QString>("x0");
    QTest::addColumn<int>("modellIndex");
    QTest::addColumn<tPunkte>("punkte");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QStringList>("meldungen");
    const tPunkte gleich{{"0", "1"}, {"1", "3"}, {"2", "7"}};
    QTest::newRow("anderes Modell") << "0,5" << 1 << gleich << "1,8125" << QStringList();
    QTest::newRow("andere Daten") << "3" << 0 << tPunkte{{"0", "0"}, {"1", "1"}, {"2", "4"}} << "9" << QStringList();
    QTest::newRow("zu wenige Punkte") << "3" << 1 << tPunkte{{"0", "0"}, {"1", "1"}} << ""
                                      << QStringList{"Mindestens 3 Punkte erforderlich !"};
    QTest::newRow("keine Daten") << "3" << 0 << tPunkte{} << "" << QStringList{"keine Daten in der Tabelle !"};
    QTest::newRow("x0 leer") << "" << 0 << gleich << "" << QStringList();
  }

  void px0NachDerBerechnung() {
    QFETCH(QString, x0);
    QFETCH(int, modellIndex);
    QFETCH(tPunkte, punkte);
    QFETCH(QString, wert);
    QFETCH(QStringList, meldungen);
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    rechnen();
    x0Tippen(QStringLiteral("3"));
    QCOMPARE(editWert()->text(), QStringLiteral("13"));
    editX0()->setText(x0);
    tabelle(punkte);
    modell(modellIndex);
    rechnen();
    QCOMPARE(waechter.abholen(), meldungen);
    QCOMPARE(editWert()->text(), wert);
    QCOMPARE(editX0()->text(), x0);
  }

  // Leaving an empty x0 edit, or Return in it, only empties p(x0): no
  // message, no value for 0, and the focus is free to move on.
  void leeresX0_data() {
    QTest::addColumn<bool>("mitDaten");
    QTest::addColumn<bool>("zeilenschaltung");
    QTest::newRow("Tab, mit Daten") << true << false;
    QTest::newRow("Return, mit Daten") << true << true;
    QTest::newRow("Tab, ohne Daten") << false << false;
    QTest::newRow("Return, ohne Daten") << false << true;
  }

  void leeresX0() {
    QFETCH(bool, mitDaten);
    QFETCH(bool, zeilenschaltung);
    if (mitDaten) {
      tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
      rechnen();
      x0Tippen(QStringLiteral("3"));
      QCOMPARE(editWert()->text(), QStringLiteral("13"));
    } else {
      editWert()->setText(QStringLiteral("alt"));
    }
    stelleX0 = 3;
    aktivieren(Form1);
    editX0()->setFocus(Qt::MouseFocusReason);
    editX0()->clear();
    QTest::keyClick(editX0(), zeilenschaltung ? Qt::Key_Return : Qt::Key_Tab);
    if (zeilenschaltung) QTest::keyClick(editX0(), Qt::Key_Tab);
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(editWert()->text(), QString());
    QCOMPARE(stelleX0, 3.0);
    QVERIFY(QApplication::focusWidget() != editX0());

    // A text that does not read keeps its message.
    editX0()->setFocus(Qt::MouseFocusReason);
    editX0()->setText(QStringLiteral("1,2,3"));
    QTest::keyClick(editX0(), Qt::Key_Tab);
    const QStringList meldungen = waechter.abholen();
    QVERIFY(!meldungen.isEmpty());
    QVERIFY2(meldungen[0].startsWith(QStringLiteral("Fehler an Position")), qPrintable(meldungen.join('|')));
  }

  // Inf or Nan in a cell: the compute command names its table row and
  // refuses before anything changes (markers, points, ranges, memo), on the
  // event loop and where the worker reads the table.
  void nichtEndlicheZelle_data() {
    QTest::addColumn<int>("modellIndex");
    QTest::addColumn<tPunkte>("punkte");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<bool>("imHintergrund");
    const tPunkte vorne{{"0", "1"}, {"1", "3"}};
    QTest::newRow("inf in y, Newton") << 0 << (vorne + tPunkte{{"2", "inf"}, {"3", "4"}}) << 3 << false;
    QTest::newRow("-Inf in x, Splines") << 1 << (vorne + tPunkte{{"3", "4"}, {"-Inf", "2"}}) << 4 << false;
    QTest::newRow("nan in der ersten Zeile") << 0 << (tPunkte{{"nan", "2"}} + vorne) << 1 << false;
    QTest::newRow("1E400 läuft über") << 1 << (vorne + tPunkte{{"2", "1E400"}, {"3", "0"}}) << 3 << false;
    QTest::newRow("nach einer Textzeile, die sonst markiert würde")
        << 0 << (vorne + tPunkte{{"abc", "def"}, {"", "7"}, {"Nan", "Nan"}}) << 5 << false;
    QTest::newRow("im Hintergrund gelesen, Newton") << 0 << (vorne + tPunkte{{"2", "inf"}, {"3", "4"}}) << 3 << true;
    QTest::newRow("im Hintergrund gelesen, Splines, nach Text")
        << 1 << (vorne + tPunkte{{"x", "y"}, {"3", "4"}, {"-inf", "0"}}) << 5 << true;
  }

  void nichtEndlicheZelle() {
    QFETCH(int, modellIndex);
    QFETCH(tPunkte, punkte);
    QFETCH(int, zeile);
    QFETCH(bool, imHintergrund);
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    rechnen();
    tabelle(punkte);
    modell(modellIndex);
    const int nebenlaeufigVorher = TForm1::tabelleNebenlaeufigAb;
    if (imHintergrund) TForm1::tabelleNebenlaeufigAb = 0;
    QStringList zellen;
    for (int r = 1; r < gitter()->zeilenAnzahl(); ++r) zellen << gitter()->zelle(1, r) << gitter()->zelle(2, r);
    const tDaten x = datX, y = datY;
    const double bereiche[4] = {xa, xe, ya, ye};
    const QString memoVorher = memo()->toPlainText();
    rechnen();
    TForm1::tabelleNebenlaeufigAb = nebenlaeufigVorher;
    QCOMPARE(waechter.abholen(), QStringList{QString::fromStdString(nichtEndlichText(zeile))});
    QStringList zellenNachher;
    for (int r = 1; r < gitter()->zeilenAnzahl(); ++r)
      zellenNachher << gitter()->zelle(1, r) << gitter()->zelle(2, r);
    QCOMPARE(zellenNachher, zellen);
    QCOMPARE(datX, x);
    QCOMPARE(datY, y);
    QVERIFY(xa == bereiche[0] && xe == bereiche[1] && ya == bereiche[2] && ye == bereiche[3]);
    QCOMPARE(memo()->toPlainText(), memoVorher);
  }

 private:
  test::tMeldungsWaechter waechter;
};

NODALIS_TEST_MAIN(TestAktuell)
#include "tst_aktuell.moc"
