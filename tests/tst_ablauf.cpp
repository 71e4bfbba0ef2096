// The main road through the real windows, as a user drives it: type points
// into the table, compute, read the memo, evaluate at x0, open the graph.

#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"
#include "uKoSysTools.h"
#include "uMatrixToolsGUI.h"
#include "uRechenZustand.h"
#include "uTestHilfe.h"

#include "uBerichtRechnung.h"
#include "uInterpolTools.h"
#include "uKnotenProbe.h"
#include "uMemoSchreiber.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QAbstractTextDocumentLayout>
#include <QTextLayout>
#include <QComboBox>
#include <QProgressDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>

#include <cmath>
#include <limits>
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

QStringList memoZeilen() { return memo()->toPlainText().split(QLatin1Char('\n')); }

void klick(QWidget* fenster, const char* knopf) {
  QTest::mouseClick(kind<QToolButton>(fenster, knopf), Qt::LeftButton);
}

void aktivieren(QWidget* fenster) {
  fenster->show();
  fenster->raise();
  fenster->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(fenster));
}

// Types one point per row into the table, starting at row 1, with the
// keyboard: a key starts editing a cell, Enter moves to the next cell.
void tippen(const tPunkte& punkte) {
  aktivieren(FormDatenTabelle);
  TStringGitter* g = gitter();
  g->setzeAktuelleZelle(1, 1);
  for (const auto& [x, y] : punkte)
    for (const QString& text : {x, y}) {
      QTest::keyClicks(g, text.left(1));
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && g->isAncestorOf(editor));
      QTest::keyClicks(editor, text.mid(1));
      QTest::keyClick(editor, Qt::Key_Return);
    }
}

// Empties the table with its own button, then types the points.
void tabelle(const tPunkte& punkte) {
  klick(FormDatenTabelle, "SpeedButtonTabLoeschen");
  tippen(punkte);
}

void modell(int index) {
  QTest::mouseClick(kind<QRadioButton>(Form1, index == 0 ? "rdGrpInterpolationsmodellItem0"
                                                          : "rdGrpInterpolationsmodellItem1"),
                    Qt::LeftButton);
  QCOMPARE(interpolModell, index);
}

// Types x0 into its edit and leaves it with Tab.
void x0Auswerten(const QString& text) {
  aktivieren(Form1);
  editX0()->setFocus(Qt::MouseFocusReason);
  editX0()->selectAll();
  QTest::keyClicks(editX0(), text);
  QTest::keyClick(editX0(), Qt::Key_Tab);
}

// Writes the points straight into the cells (for many rows or texts the key
// filter would not let through).
void tabelleDirekt(const tPunkte& punkte) {
  TStringGitter* g = gitter();
  for (int zeile = 1; zeile < g->zeilenAnzahl(); ++zeile) {
    g->setzeZelle(1, zeile, QString());
    g->setzeZelle(2, zeile, QString());
  }
  g->setzeZeilenAnzahl(std::max(g->zeilenAnzahl(), static_cast<int>(punkte.size()) + 1));
  int zeile = 1;
  for (const auto& [x, y] : punkte) {
    g->setzeZelle(1, zeile, x);
    g->setzeZelle(2, zeile, y);
    ++zeile;
  }
}

// n points x = anfang + i, y = sin(i/10), written with all digits.
tPunkte glattePunkte(int n, int anfang = 0) {
  tPunkte punkte;
  for (int i = 0; i < n; ++i)
    punkte.append({QString::number(anfang + i), QString::number(std::sin(i / 10.0), 'g', 17)});
  return punkte;
}

void rechnenUndWarten() {
  klick(Form1, "spBtnBerechne");
  QTRY_VERIFY_WITH_TIMEOUT(!Form1->berechnungLaeuft(), 120000);
}

// Everything the compute command may change.
struct tStand {
  tDaten x, y;
  int anzahl;
  bool vorhanden;
  tKoeff newton, potenz;
  tMatrix spline;
  double bereiche[6];
  QString memoText;
  bool aktuell;
  bool operator==(const tStand&) const = default;
};

tStand standNehmen() {
  return {datX,  datY, anzPunkte, datenVorhanden, koeffNewton, koeffNewtonPotenz, koeffSpline,
          {xa, xe, ya, ye, xSk, ySk}, memo()->toPlainText(), koeffAktuell()};
}

// The x and y cells of every data row, markers included.
QStringList zellTexte() {
  QStringList texte;
  for (int zeile = 1; zeile < gitter()->zeilenAnzahl(); ++zeile)
    texte << gitter()->zelle(1, zeile) << gitter()->zelle(2, zeile);
  return texte;
}

// Smooth points with rows the reader cannot read (both cells text: marked)
// and rows it skips (one cell empty) among them.
tPunkte punkteMitText(int n) {
  tPunkte punkte = glattePunkte(n);
  punkte.insert(n / 2, {QStringLiteral("abc"), QStringLiteral("1,5")});
  punkte.insert(n / 3, {QStringLiteral("2"), QString()});
  punkte.insert(1, {QStringLiteral("1/0x"), QStringLiteral("zwei")});
  punkte.append({QStringLiteral("ende"), QStringLiteral("?")});
  return punkte;
}

int anzahlFarbe(const QImage& bild, QRgb farbe) {
  int anzahl = 0;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) anzahl += (bild.pixel(x, y) & 0xFFFFFF) == (farbe & 0xFFFFFF);
  return anzahl;
}

}  // namespace

class TestAblauf : public QObject {
  Q_OBJECT

  const double synchronVorgabe = TForm1::synchronGrenze;
  const int nebenlaeufigVorgabe = TForm1::tabelleNebenlaeufigAb;

 private slots:
  void initTestCase() { fensterErzeugen(); }

  void init() {
    rechenZustandZuruecksetzen();
    farbTabelleFuellen();
    grafZustandZuruecksetzen();
    dezimalTrenner = ',';
    gruppenTrenner = std::string(1, '.');
    kind<QComboBox>(Form1, "cmbBoxNachkommaStellen")->setCurrentIndex(5);
    modell(0);
    editX0()->clear();
    editWert()->clear();
    memo()->setPlainText(QString(41, QLatin1Char(' ')) + QStringLiteral("Ergebnisse:\n"));
    kind<QCheckBox>(Form1, "chkZeigeMatrix")->setChecked(false);
    TForm1::synchronGrenze = synchronVorgabe;
    TForm1::tabelleNebenlaeufigAb = nebenlaeufigVorgabe;
    waechter.abholen();
  }

  void cleanup() { QVERIFY2(waechter.meldungen.isEmpty(), qPrintable(waechter.meldungen.join(" | "))); }

  void startTabelleSetztBereiche() {
    klick(FormDatenTabelle, "SpeedButtonTabLoeschen");
    tippen({{"0", "-3"}, {"6", "0"}, {"8", "3"}, {"9", "9"}});
    klick(Form1, "spBtnBerechne");
    QVERIFY(datenVorhanden);
    QCOMPARE_NAHE(xa, -0.9, 1e-15);
    QCOMPARE_NAHE(xe, 9.9, 1e-15);
    QCOMPARE(xSk, 1.0);
    QCOMPARE_NAHE(ya, -4.2, 1e-15);
    QCOMPARE_NAHE(ye, 10.2, 1e-15);
    QCOMPARE(ySk, 1.0);
    const QStringList zeilen = memoZeilen();
    QCOMPARE(zeilen.mid(2, 7), (QStringList{"x    y", "0   -3", "6    0", "8    3", "9    9", "",
                                            "Newtonsches Interpolationspolynom p:"}));
  }

  void punkteWerdenSortiert() {
    tabelle({{"3", "9"}, {"1", "1"}, {"2", "4"}});
    klick(Form1, "spBtnBerechne");
    QCOMPARE(datX, (tDaten{1, 2, 3}));
    QCOMPARE(datY, (tDaten{1, 4, 9}));
    QCOMPARE(memoZeilen().mid(2, 5), (QStringList{"x    y", "1   1", "2   4", "3   9", ""}));
  }

  void newtonBeiX0() {
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    klick(Form1, "spBtnBerechne");
    QCOMPARE(memoZeilen().mid(7),
             (QStringList{"Newtonsches Interpolationspolynom p:", "p(x) = 1 + 2x + 1x(x-1)",
                          "     = 1 + 1x + 1x^2", ""}));
    x0Auswerten("3");
    QCOMPARE(editWert()->text(), QStringLiteral("13"));
    QCOMPARE(stelleX0, 3.0);
  }

  // Piece for x0: the first whose right node is not left of x0; right of the
  // last node the last piece, continued.
  void splineBeiX0_data() {
    QTest::addColumn<QString>("x0");
    QTest::addColumn<QString>("wert");
    QTest::newRow("in Stueck 0") << "0.5" << "-0,375";
    QTest::newRow("in Stueck 1") << "1,5" << "1,625";
    QTest::newRow("links vom ersten Knoten") << "-1" << "0";
    QTest::newRow("rechts vom letzten Knoten") << "3" << "8";
  }

  void splineBeiX0() {
    QFETCH(QString, x0);
    QFETCH(QString, wert);
    tabelle({{"0", "0"}, {"1", "0"}, {"2", "4"}});
    modell(1);
    klick(Form1, "spBtnBerechne");
    x0Auswerten(x0);
    QCOMPARE(editWert()->text(), wert);
  }

  void zuWenigePunkte_data() {
    QTest::addColumn<int>("modellIndex");
    QTest::addColumn<tPunkte>("punkte");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Newton mit einem Punkt") << 0 << tPunkte{{"5", "7"}} << "Mindestens 2 Punkte erforderlich !";
    QTest::newRow("Splines mit zwei Punkten")
        << 1 << tPunkte{{"0", "1"}, {"1", "2"}} << "Mindestens 3 Punkte erforderlich !";
  }

  void zuWenigePunkte() {
    QFETCH(int, modellIndex);
    QFETCH(tPunkte, punkte);
    QFETCH(QString, meldung);
    tabelle(punkte);
    modell(modellIndex);
    klick(Form1, "spBtnBerechne");
    QCOMPARE(waechter.abholen(), QStringList{meldung});
    QCOMPARE(memoZeilen().at(2), QStringLiteral("x    y"));
    QCOMPARE(memoZeilen().size(), 3 + punkte.size() + 1);
    QCOMPARE(memoZeilen().last(), QString());
    QVERIFY(koeffNewton.empty() && koeffSpline.empty());
    QVERIFY(datenVorhanden);
  }

  void keineDaten() {
    tabelle({});
    const QString vorher = memo()->toPlainText();
    xa = 1.25;
    klick(Form1, "spBtnBerechne");
    QCOMPARE(waechter.abholen(), QStringList{"keine Daten in der Tabelle !"});
    QVERIFY(!datenVorhanden && datX.empty() && anzPunkte == 0);
    QCOMPARE(memo()->toPlainText(), vorher);
    QCOMPARE(xa, 1.25);
    klick(Form1, "spBtnZeigeGrafik");
    QCOMPARE(waechter.abholen(), QStringList{"Noch keine Daten berechnet !"});
    QVERIFY(!FormKoSys->isVisible());
  }

  void x0VorJederBerechnung() {
    x0Auswerten("2");
    QCOMPARE(waechter.abholen(), QStringList{"keine Daten in der Tabelle !"});
    QCOMPARE(editX0()->text(), QString());
    QCOMPARE(editWert()->text(), QString());
    QCOMPARE(stelleX0, 2.0);
  }

  // A model switch without computing again: the spline coefficients do not
  // belong to these points, so nothing is evaluated and the user is told.
  void modellWechselOhneNeuberechnung() {
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    klick(Form1, "spBtnBerechne");
    x0Auswerten("3");
    QCOMPARE(editWert()->text(), QStringLiteral("13"));
    modell(1);
    QVERIFY(datenVorhanden && koeffSpline.empty());
    x0Auswerten("1");
    QCOMPARE(waechter.abholen(), QStringList{QString::fromUtf8(nichtBerechnetText)});
    QCOMPARE(editWert()->text(), QString());

    klick(Form1, "spBtnZeigeGrafik");
    QCOMPARE(waechter.abholen(), QStringList{QString::fromUtf8(nichtBerechnetText)});
    const QImage bild = FormKoSys->Image1()->bild();
    QCOMPARE(anzahlFarbe(bild, qRgb(0, 0, 255)), 0);
    QVERIFY(anzahlFarbe(bild, qRgb(255, 0, 0)) > 0);

    modell(0);
    x0Auswerten("3");
    QCOMPARE(editWert()->text(), QStringLiteral("13"));
    FormKoSys->hide();
  }

  // An unsorted table: each compute reads the points unsorted and sorts them;
  // coefficients computed from the sorted points stay valid across a switch
  // to the other model and back, in both directions.
  void modellWechselUnsortierteTabelle_data() {
    QTest::addColumn<int>("erstesModell");
    QTest::addColumn<QString>("x0");
    QTest::addColumn<QString>("wert");
    QTest::newRow("Newton, Splines, zurück") << 0 << "3" << "13";
    QTest::newRow("Splines, Newton, zurück") << 1 << "0,5" << "1,8125";
  }

  void modellWechselUnsortierteTabelle() {
    QFETCH(int, erstesModell);
    QFETCH(QString, x0);
    QFETCH(QString, wert);
    tabelle({{"2", "7"}, {"0", "1"}, {"1", "3"}});
    modell(erstesModell);
    klick(Form1, "spBtnBerechne");
    x0Auswerten(x0);
    QCOMPARE(editWert()->text(), wert);
    modell(1 - erstesModell);
    klick(Form1, "spBtnBerechne");
    QCOMPARE(datX, (tDaten{0, 1, 2}));
    modell(erstesModell);
    editWert()->clear();
    x0Auswerten(x0);
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(editWert()->text(), wert);
    klick(Form1, "spBtnZeigeGrafik");
    QCOMPARE(waechter.abholen(), QStringList());
    QVERIFY(anzahlFarbe(FormKoSys->Image1()->bild(), qRgb(0, 0, 255)) > 0);
    FormKoSys->hide();
  }

  // Too few points after a good computation: the old coefficients belong to
  // other points and are not evaluated.
  void zuWenigePunkteNachBerechnung() {
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    klick(Form1, "spBtnBerechne");
    tabelle({{"5", "7"}});
    klick(Form1, "spBtnBerechne");
    QCOMPARE(waechter.abholen(), QStringList{"Mindestens 2 Punkte erforderlich !"});
    x0Auswerten("3");
    QCOMPARE(waechter.abholen(), QStringList{QString::fromUtf8(nichtBerechnetText)});
    QCOMPARE(editWert()->text(), QString());
  }

  void nachkommaStellenWirkenAufX0() {
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    klick(Form1, "spBtnBerechne");
    const QString memoVorher = memo()->toPlainText();
    x0Auswerten("0,123");
    QCOMPARE(editWert()->text(), QStringLiteral("1,13813"));
    auto* stellen = kind<QComboBox>(Form1, "cmbBoxNachkommaStellen");
    stellen->setCurrentIndex(2);
    QCOMPARE(nachkommaStellen, 2);
    x0Auswerten("0,123");
    QCOMPARE(editWert()->text(), QStringLiteral("1,14"));
    QCOMPARE(memo()->toPlainText(), memoVorher);
  }

  // Typing into the decimals box: a text naming an item selects it, any
  // other text keeps the decimals in force and is replaced on leaving.
  void nachkommaStellenGetippt() {
    aktivieren(Form1);
    auto* stellen = kind<QComboBox>(Form1, "cmbBoxNachkommaStellen");
    stellen->setFocus(Qt::MouseFocusReason);
    stellen->lineEdit()->selectAll();
    QTest::keyClicks(stellen->lineEdit(), "drei");
    QCOMPARE(nachkommaStellen, 5);
    stellen->setEditText(QStringLiteral("1 Nachkommastelle"));
    QCOMPARE(nachkommaStellen, 1);
    QCOMPARE(stellen->currentIndex(), 1);
    stellen->lineEdit()->selectAll();
    QTest::keyClicks(stellen->lineEdit(), "xyz");
    QCOMPARE(nachkommaStellen, 1);
    QTest::keyClick(stellen->lineEdit(), Qt::Key_Tab);
    QCOMPARE(stellen->currentText(), QStringLiteral("1 Nachkommastelle"));
  }

  void zweiLaeufeUntereinander() {
    tabelle({{"0", "1"}, {"1", "3"}});
    klick(Form1, "spBtnBerechne");
    klick(Form1, "spBtnBerechne");
    const QStringList block{"x    y", "0   1", "1   3", "", "Newtonsches Interpolationspolynom p:",
                            "p(x) = 1 + 2x", "     = 1 + 2x", ""};
    QCOMPARE(memoZeilen().mid(2), block + block);
  }

  // Equal x: the points table is written, then the error report; no
  // coefficients are stored.
  void gleicheXWerdenGemeldet() {
    tabelle({{"1", "1"}, {"1", "2"}, {"2", "3"}});
    klick(Form1, "spBtnBerechne");
    const QStringList meldungen = waechter.abholen();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(meldungen.at(0).contains(QStringLiteral("denselben x-Wert")));
    QCOMPARE(memoZeilen().size(), 2 + 4 + 1);
    QCOMPARE(memoZeilen().last(), QString());
    QVERIFY(koeffNewton.empty() && !koeffAktuell());
  }

  void grafikZeigtKurveUndPunkte() {
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    klick(Form1, "spBtnBerechne");
    klick(Form1, "spBtnZeigeGrafik");
    QVERIFY(FormKoSys->isVisible());
    const QImage bild = FormKoSys->Image1()->bild();
    for (std::size_t k = 0; k < datX.size(); ++k)
      QCOMPARE(bild.pixel(xPixel(datX[k]), yPixel(datY[k])) & 0xFFFFFF, 0xFF0000u);
    QVERIFY(anzahlFarbe(bild, qRgb(0, 0, 255)) > 300);
    FormKoSys->hide();
  }

  void tasteFilterImX0Feld() {
    aktivieren(Form1);
    editX0()->setFocus(Qt::MouseFocusReason);
    editX0()->clear();
    QTest::keyClicks(editX0(), "a1.5+ x");
    QCOMPARE(editX0()->text(), QStringLiteral("1,5"));
    QTest::keyClick(editX0(), Qt::Key_Left);
    QTest::keyClick(editX0(), Qt::Key_Delete);
    QCOMPARE(editX0()->text(), QStringLiteral("1,"));
    QTest::keyClick(editX0(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editX0(), Qt::Key_Backspace);
    QCOMPARE(editX0()->text(), QString());
    QTest::keyClick(editX0(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editX0()->text(), QStringLiteral("1,"));
    editX0()->clear();
  }

  void tabelleFensterJederzeit() {
    FormDatenTabelle->hide();
    klick(Form1, "spBtnZeigeTabelle");
    QVERIFY(FormDatenTabelle->isVisible());
  }

  // A data span that overflows: the graph ranges are refused with the error
  // before anything but the points changes.
  void ueberlaufendeSpanne() {
    tabelleDirekt({{"-1E308", "0"}, {"1E308", "1"}});
    xa = 1.25;
    const QString vorher = memo()->toPlainText();
    klick(Form1, "spBtnBerechne");
    const QStringList meldungen = waechter.abholen();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].contains(QStringLiteral("Grafikbereich")), qPrintable(meldungen[0]));
    QCOMPARE(xa, 1.25);
    QCOMPARE(memo()->toPlainText(), vorher);
    QVERIFY(datenVorhanden && koeffNewton.empty() && !koeffAktuell());
    QCOMPARE(datX, (tDaten{-1e308, 1e308}));
  }

  // p(x0) that overflows for a finite x0 is the error report, not "Inf".
  void x0Ueberlauf() {
    tabelle({{"0", "0"}, {"1", "1"}, {"2", "4"}});
    klick(Form1, "spBtnBerechne");
    x0Auswerten("3");
    QCOMPARE(editWert()->text(), QStringLiteral("9"));
    x0Auswerten(QStringLiteral("1") + QString(200, QLatin1Char('0')));
    QCOMPARE(stelleX0, 1e200);
    const QStringList meldungen = waechter.abholen();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].contains(QStringLiteral("x0")), qPrintable(meldungen[0]));
    QCOMPARE(editWert()->text(), QString());
  }

  // Divided differences that underflow: the polynomial misses its later
  // points; the report is written and then the user is told.
  void knotenVerfehlt() {
    std::mt19937 zufall(20261217);
    std::uniform_real_distribution<double> wert(-5, 5);
    tPunkte punkte;
    for (int i = 0; i < 300; ++i) punkte.append({QString::number(i), QString::number(wert(zufall), 'g', 17)});
    tabelleDirekt(punkte);
    rechnenUndWarten();
    QCOMPARE(waechter.abholen(), QStringList{QString::fromUtf8(knotenVerfehltText)});
    QVERIFY(memo()->toPlainText().contains(QStringLiteral("Newtonsches Interpolationspolynom p:")));
    QVERIFY(koeffAktuell() && koeffNewton.size() == 300);
  }

  // A polynomial that is sound at its nodes gives no such message.
  void knotenGetroffen() {
    tabelleDirekt(glattePunkte(20));
    rechnenUndWarten();
    QCOMPARE(waechter.abholen(), QStringList());
    QVERIFY(newtonTrifftKnoten(koeffNewton, datX, datY));
  }

  // The power form of 1,000 smooth points far from 0 overflows: the error
  // comes before any report line, after the points table, and nothing is stored.
  void potenzUeberlaufNachTabelle() {
    tabelleDirekt(glattePunkte(1000, 1000000));
    const int zeilenVorher = memoZeilen().size();
    rechnenUndWarten();
    const QStringList meldungen = waechter.abholen();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].contains(QStringLiteral("Ausmultiplikation")), qPrintable(meldungen[0]));
    const QStringList zeilen = memoZeilen();
    QCOMPARE(zeilen.size(), zeilenVorher + 1 + 1000 + 1);
    QVERIFY(zeilen.last().isEmpty());
    QVERIFY(zeilen[zeilen.size() - 2].startsWith(QStringLiteral("1000999")));
    QVERIFY(!memo()->toPlainText().contains(QStringLiteral("Newtonsches")));
    QVERIFY(koeffNewton.empty() && !koeffAktuell());
    QVERIFY(datenVorhanden && anzPunkte == 1000);
  }

  // The product form of 150 points is one line of about 80,000 characters:
  // the memo shows its beginning as written and a note with its length.
  void langeZeileGekuerzt() {
    tabelleDirekt(glattePunkte(150));
    rechnenUndWarten();
    waechter.abholen();
    const QStringList zeilen = memoZeilen();
    const qsizetype kopf = zeilen.indexOf(QStringLiteral("Newtonsches Interpolationspolynom p:"));
    QVERIFY(kopf > 0);
    const QString produkt = zeilen[kopf + 1];
    const std::string ganz = "p(x) = " + polynomText(koeffNewton, datX, true);
    QVERIFY(ganz.size() > 5 * zeilenGrenze);
    const std::string hinweis = kuerzungsHinweis(zeilenGrenze - 7, ganz.size() - 7);
    QCOMPARE(produkt.toStdString(), ganz.substr(0, zeilenGrenze) + hinweis);
    QCOMPARE(zeilen[kopf + 2].toStdString(), "     = " + polynomText(koeffNewtonPotenz, datX, false));
  }

  // A run that stops at the spline minimum has set the graph ranges.
  void grafikNachZuWenigenPunkten() {
    tabelle({{"0", "0"}, {"10", "100"}});
    modell(1);
    klick(Form1, "spBtnBerechne");
    QCOMPARE(waechter.abholen(), QStringList{"Mindestens 3 Punkte erforderlich !"});
    QVERIFY(datenVorhanden);
    QCOMPARE(xa, -1.0);
    QCOMPARE(xe, 11.0);
    QCOMPARE(xSk, 1.0);
    QCOMPARE(ya, -10.0);
    QCOMPARE(ye, 110.0);
    QCOMPARE(ySk, 10.0);
    QVERIFY(koeffSpline.empty());
  }

  // Tab in the memo moves on along the tab order and leaves the text alone;
  // Ctrl+Tab writes a tab.
  void tabImMemo() {
    aktivieren(Form1);
    memo()->setFocus(Qt::TabFocusReason);
    memo()->moveCursor(QTextCursor::End);
    const QString vorher = memo()->toPlainText();
    QTest::keyClick(memo(), Qt::Key_Tab);
    QCOMPARE(memo()->toPlainText(), vorher);
    QCOMPARE(QApplication::focusWidget(), kind<QWidget>(Form1, "rdGrpInterpolationsmodellItem0"));
    memo()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(memo(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(memo()->toPlainText(), vorher + QLatin1Char('\t'));
  }

  // Return in the x0 edit evaluates as leaving it does; the focus stays.
  void returnImX0() {
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    klick(Form1, "spBtnBerechne");
    aktivieren(Form1);
    editX0()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(editX0(), QStringLiteral("3"));
    QTest::keyClick(editX0(), Qt::Key_Return);
    QCOMPARE(editWert()->text(), QStringLiteral("13"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editX0()));
  }

  // A long value shows its beginning.
  void langerWertZeigtAnfang() {
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    klick(Form1, "spBtnBerechne");
    kind<QComboBox>(Form1, "cmbBoxNachkommaStellen")->setCurrentIndex(15);
    x0Auswerten("0,1234567");
    QVERIFY(editWert()->text().size() > 15);
    QTRY_COMPARE(editWert()->cursorPosition(), 0);
  }

  // An x0 text that is no number while data exist: the reader's message,
  // then the value it left in stelleX0 is evaluated.
  void x0KeineZahl() {
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    klick(Form1, "spBtnBerechne");
    x0Auswerten("3");
    QCOMPARE(editWert()->text(), QStringLiteral("13"));
    editWert()->clear();
    x0Auswerten("1,2,3");
    const QStringList meldungen = waechter.abholen();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].startsWith(QStringLiteral("Fehler an Position")), qPrintable(meldungen[0]));
    QCOMPARE(stelleX0, 3.0);
    QCOMPARE(editWert()->text(), QStringLiteral("13"));
  }

  void lauf_data() {
    QTest::addColumn<int>("modellIndex");
    QTest::addColumn<bool>("matrix");
    QTest::addColumn<tPunkte>("punkte");
    QTest::newRow("Newton") << 0 << false << tPunkte{{"0", "1"}, {"2", "7"}, {"1", "3"}};
    QTest::newRow("Newton, Knoten verfehlt") << 0 << false << glattePunkte(400);
    QTest::newRow("Newton, Überlauf") << 0 << false << glattePunkte(300, 1000000);
    QTest::newRow("Newton, ein Punkt") << 0 << false << tPunkte{{"5", "7"}};
    QTest::newRow("Splines mit Matrix") << 1 << true << glattePunkte(40);
    QTest::newRow("Splines, gleiche x") << 1 << false << tPunkte{{"0", "1"}, {"1", "3"}, {"1", "4"}};
    QTest::newRow("Splines, zwei Punkte") << 1 << false << tPunkte{{"0", "1"}, {"1", "3"}};
    QTest::newRow("Spanne läuft über") << 1 << false << tPunkte{{"-1E308", "0"}, {"1E308", "1"}, {"0", "2"}};
    QTest::newRow("Splines, 7000 Punkte in Blöcken") << 1 << false << glattePunkte(7000);
  }

  // The same command off the event loop gives the same memo, state and
  // messages as on it.
  void lauf() {
    QFETCH(int, modellIndex);
    QFETCH(bool, matrix);
    QFETCH(tPunkte, punkte);
    tabelleDirekt(punkte);
    modell(modellIndex);
    kind<QCheckBox>(Form1, "chkZeigeMatrix")->setChecked(matrix);
    TForm1::synchronGrenze = 1e300;
    const QString memoVorher = memo()->toPlainText();
    klick(Form1, "spBtnBerechne");
    QVERIFY(!Form1->berechnungLaeuft());
    const tStand synchron = standNehmen();
    const QString synchronMemo = memo()->toPlainText();
    const QStringList synchronMeldungen = waechter.abholen();

    rechenZustandZuruecksetzen();
    modell(1 - modellIndex);
    modell(modellIndex);
    memo()->setPlainText(memoVorher);
    TForm1::synchronGrenze = 0;
    klick(Form1, "spBtnBerechne");
    QVERIFY(Form1->berechnungLaeuft());
    QTRY_VERIFY_WITH_TIMEOUT(!Form1->berechnungLaeuft(), 120000);
    QTRY_COMPARE(waechter.meldungen, synchronMeldungen);
    waechter.abholen();
    QCOMPARE(memo()->toPlainText(), synchronMemo);
    QVERIFY(standNehmen() == synchron);
  }

  // Esc while the work runs, or while its text goes into the memo, leaves
  // everything as it was before the command.
  void abbruchMitEsc_data() {
    QTest::addColumn<bool>("beimSchreiben");
    QTest::newRow("beim Rechnen") << false;
    QTest::newRow("beim Schreiben") << true;
  }

  void abbruchMitEsc() {
    QFETCH(bool, beimSchreiben);
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    klick(Form1, "spBtnBerechne");
    const tStand vorher = standNehmen();
    QVERIFY(vorher.aktuell);

    // One block a turn, so that the text is still being written when Esc comes.
    const qsizetype stueckVorher = tMemoSchreiber::groesstesStueck;
    tMemoSchreiber::groesstesStueck = 1;
    tabelleDirekt(glattePunkte(beimSchreiben ? 20000 : 3000, 7));
    modell(beimSchreiben ? 1 : 0);
    TForm1::synchronGrenze = 0;
    klick(Form1, "spBtnBerechne");
    QVERIFY(Form1->berechnungLaeuft());
    auto* anzeige = Form1->findChild<QProgressDialog*>(QStringLiteral("dlgBerechnung"));
    QVERIFY(anzeige && anzeige->isVisible());
    QCOMPARE(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
             Qt::BusyCursor);
    if (beimSchreiben) test::bisMehrBloecke(memo(), static_cast<int>(vorher.memoText.count('\n')) + 1);
    QVERIFY(Form1->berechnungLaeuft());
    QTest::keyClick(anzeige, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!Form1->berechnungLaeuft(), 60000);
    tMemoSchreiber::groesstesStueck = stueckVorher;
    modell(0);
    QVERIFY(standNehmen() == vorher);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(waechter.abholen(), QStringList());
  }

  // After a run off the event loop the memo knows the size of its new text
  // and shows its last line, as after one append: the scroll bar covers
  // every line, stands at its end, and the end of the text is in view.
  void memoZeigtEnde() {
    aktivieren(Form1);
    tabelleDirekt(glattePunkte(400));
    modell(1);
    TForm1::synchronGrenze = 0;
    klick(Form1, "spBtnBerechne");
    QVERIFY(Form1->berechnungLaeuft());
    QTRY_VERIFY_WITH_TIMEOUT(!Form1->berechnungLaeuft(), 60000);
    const QScrollBar* leiste = memo()->verticalScrollBar();
    QVERIFY(leiste->isVisible());
    QVERIFY(leiste->maximum() > 0);
    QCOMPARE(leiste->maximum() + leiste->pageStep(), memo()->document()->lineCount());
    QCOMPARE(leiste->value(), leiste->maximum());
    QTextCursor ende(memo()->document());
    ende.movePosition(QTextCursor::End);
    QVERIFY(memo()->viewport()->rect().contains(memo()->cursorRect(ende)));
  }

  // A report of more than 20,000 lines keeps 64 lines in a block: the memo
  // still counts and shows every line, keeps the count and the line on top
  // when its width changes, gives the lines back with line breaks when they
  // are copied, and lets them be edited.
  void langerBerichtInBloecken() {
    aktivieren(Form1);
    tabelleDirekt(glattePunkte(7000));
    modell(1);
    TForm1::synchronGrenze = 0;
    const int bloeckeVorher = memo()->blockCount();
    const int zeilenVorher = memoZeilen().size();
    rechnenUndWarten();
    QStringList zeilen = memoZeilen();
    const int neu = zeilen.size() - zeilenVorher;
    QVERIFY(neu > 20000);
    QVERIFY(memo()->blockCount() - bloeckeVorher < neu / 32);
    QTextDocument* dokument = memo()->document();
    QScrollBar* leiste = memo()->verticalScrollBar();
    const auto zaehlungStimmt = [&] {
      QCOMPARE(dokument->lineCount(), zeilen.size());
      QCOMPARE(leiste->maximum() + leiste->pageStep(), dokument->lineCount());
    };
    zaehlungStimmt();
    QCOMPARE(leiste->value(), leiste->maximum());
    // The line under the top edge, from the memo's layout (a few characters
    // in: the start of a line is also the end of the one before).
    const auto obereZeile = [&] {
      const QFontMetrics masse = memo()->fontMetrics();
      const QTextCursor zeiger = memo()->cursorForPosition(QPoint(3 * masse.averageCharWidth(), masse.height() / 2));
      const QTextLine zeile = zeiger.block().layout()->lineForTextPosition(zeiger.positionInBlock());
      return zeiger.block().text().mid(zeile.textStart(), zeile.textLength()).remove(QChar(0x2028));
    };

    leiste->setValue(12345);
    const QString oben = obereZeile();
    QVERIFY(zeilen.mid(12344, 2).contains(oben));
    const QSize groesse = memo()->size();
    memo()->resize(groesse.width() - 120, groesse.height() - 40);
    QTRY_COMPARE(dokument->lineCount(), zeilen.size());
    zaehlungStimmt();
    QCOMPARE(leiste->value(), 12345);
    QCOMPARE(obereZeile(), oben);

    // Three lines from the middle of a block, copied.
    const int erste = 15002;
    QTextBlock block = dokument->findBlockByLineNumber(erste);
    QVERIFY(block.text().contains(QChar(0x2028)));
    dokument->documentLayout()->blockBoundingRect(block);
    QTextCursor zeiger(block);
    zeiger.setPosition(block.position() + block.layout()->lineAt(erste - block.firstLineNumber()).textStart());
    zeiger.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 3);
    memo()->setTextCursor(zeiger);
    memo()->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), zeilen.mid(erste, 3).join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // Typed at the start of that line: a new line before it.
    zeiger.setPosition(zeiger.anchor());
    memo()->setTextCursor(zeiger);
    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("neu"));
    QTest::keyClick(memo(), Qt::Key_Return);
    zeilen.insert(erste, QStringLiteral("neu"));
    QCOMPARE(memoZeilen(), zeilen);
    memo()->resize(groesse);
    QTRY_COMPARE(dokument->lineCount(), zeilen.size());
    zaehlungStimmt();
  }

  // A large table is read in the worker of the compute command: points,
  // "xx" markers, memo, state and messages as when it is read on the event
  // loop before the work.
  void tabelleImHintergrund_data() {
    QTest::addColumn<int>("modellIndex");
    QTest::addColumn<tPunkte>("punkte");
    QTest::addColumn<int>("ab");  // rows above which the table is read in the worker; -1 as shipped
    QTest::newRow("Newton, Zeilen mit Text") << 0 << punkteMitText(120) << 0;
    QTest::newRow("Splines, Zeilen mit Text") << 1 << punkteMitText(300) << 0;
    QTest::newRow("nur Text") << 1 << tPunkte{{"a", "b"}, {"c", ""}, {"1", "x"}} << 0;
    QTest::newRow("leer") << 0 << tPunkte{} << 0;
    QTest::newRow("Splines, 20010 Zeilen") << 1 << punkteMitText(20006) << -1;
  }

  void tabelleImHintergrund() {
    QFETCH(int, modellIndex);
    QFETCH(tPunkte, punkte);
    QFETCH(int, ab);
    const int zeilenVorher = gitter()->zeilenAnzahl();
    tabelleDirekt(punkte);
    modell(modellIndex);
    TForm1::synchronGrenze = 1e300;
    TForm1::tabelleNebenlaeufigAb = std::numeric_limits<int>::max();
    const QString memoVorher = memo()->toPlainText();
    klick(Form1, "spBtnBerechne");
    QVERIFY(!Form1->berechnungLaeuft());
    const tStand synchron = standNehmen();
    const QStringList synchronZellen = zellTexte();
    const QStringList synchronMeldungen = waechter.abholen();

    rechenZustandZuruecksetzen();
    modell(1 - modellIndex);
    modell(modellIndex);
    memo()->setPlainText(memoVorher);
    tabelleDirekt(punkte);
    const QStringList zellenVorher = zellTexte();
    QVERIFY(zellenVorher != synchronZellen || punkte.size() < 3);
    TForm1::tabelleNebenlaeufigAb = ab < 0 ? nebenlaeufigVorgabe : ab;
    klick(Form1, "spBtnBerechne");
    QVERIFY(Form1->berechnungLaeuft());
    QCOMPARE(zellTexte(), zellenVorher);
    QTRY_VERIFY_WITH_TIMEOUT(!Form1->berechnungLaeuft(), 120000);
    QTRY_COMPARE(waechter.meldungen, synchronMeldungen);
    waechter.abholen();
    QCOMPARE(zellTexte(), synchronZellen);
    QCOMPARE(memo()->toPlainText(), synchron.memoText);
    QVERIFY(standNehmen() == synchron);
    gitter()->setzeZeilenAnzahl(zeilenVorher);
  }

  // Esc while a large table is read and computed, or while its text goes
  // into the memo: no marker, point, coefficient or memo line changes.
  void abbruchBeiGrosserTabelle_data() {
    QTest::addColumn<bool>("beimSchreiben");
    QTest::newRow("beim Rechnen") << false;
    QTest::newRow("beim Schreiben") << true;
  }

  void abbruchBeiGrosserTabelle() {
    QFETCH(bool, beimSchreiben);
    const int zeilenVorher = gitter()->zeilenAnzahl();
    tabelle({{"0", "1"}, {"1", "3"}, {"2", "7"}});
    rechnenUndWarten();
    const tStand vorher = standNehmen();
    QVERIFY(vorher.aktuell);

    const qsizetype stueckVorher = tMemoSchreiber::groesstesStueck;
    tMemoSchreiber::groesstesStueck = 4096;
    tabelleDirekt(punkteMitText(beimSchreiben ? 20000 : 3000));
    const QStringList zellenVorher = zellTexte();
    modell(beimSchreiben ? 1 : 0);
    TForm1::tabelleNebenlaeufigAb = 0;
    klick(Form1, "spBtnBerechne");
    QVERIFY(Form1->berechnungLaeuft());
    auto* anzeige = Form1->findChild<QProgressDialog*>(QStringLiteral("dlgBerechnung"));
    QVERIFY(anzeige && anzeige->isVisible());
    if (beimSchreiben) test::bisMehrBloecke(memo(), static_cast<int>(vorher.memoText.count('\n')) + 1);
    QVERIFY(Form1->berechnungLaeuft());
    QTest::keyClick(anzeige, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!Form1->berechnungLaeuft(), 60000);
    tMemoSchreiber::groesstesStueck = stueckVorher;
    modell(0);
    QCOMPARE(zellTexte(), zellenVorher);
    QVERIFY(standNehmen() == vorher);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(waechter.abholen(), QStringList());
    gitter()->setzeZeilenAnzahl(zeilenVorher);
  }

  // Home in the graph window goes back to the ranges the compute button set,
  // on the event loop and off it.
  void ansichtDerBerechnungZurueck_data() {
    QTest::addColumn<int>("grenze");
    QTest::newRow("auf der Ereignisschleife") << 1000000;
    QTest::newRow("im Hintergrund") << 0;
  }

  void ansichtDerBerechnungZurueck() {
    QFETCH(int, grenze);
    aktivieren(Form1);
    tabelleDirekt({{QStringLiteral("0"), QStringLiteral("0")}, {QStringLiteral("10"), QStringLiteral("100")}});
    modell(0);
    const auto grenzeVorher = TForm1::synchronGrenze;
    TForm1::synchronGrenze = grenze;
    rechnenUndWarten();
    TForm1::synchronGrenze = grenzeVorher;
    xa = 100;
    ye = 300;
    auto* zurueck = FormKoSys->findChild<QAction*>(QStringLiteral("aktAnsichtZuruecksetzen"));
    QVERIFY(zurueck);
    zurueck->trigger();
    QVERIFY(xa == -1 && xe == 11 && ya == -10 && ye == 110 && xSk == 1 && ySk == 10);
  }

  void cleanupTestCase() {
    delete FormKoSys;
    delete FormDatenTabelle;
    delete Form1;
  }

 private:
  test::tMeldungsWaechter waechter;
};

NODALIS_TEST_MAIN(TestAblauf)
#include "tst_ablauf.moc"
