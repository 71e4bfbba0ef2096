// The graph window and the plot: layout, activation, the edit handlers with
// their error positions, the raster choice, the clipboard, and the curves.

#include "uDateiOrdner.h"
#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTools.h"
#include "uKoSysTools.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"
#include "uTestHilfe.h"

#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QDir>
#include <QHelpEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

using namespace nodalis;

namespace {

const double unendlich = std::numeric_limits<double>::infinity();
const double keineZahl = std::numeric_limits<double>::quiet_NaN();

QImage& bild() { return FormKoSys->Image1()->bild(); }

template <class T>
T* kind(const char* name) {
  T* w = FormKoSys->findChild<T*>(QString::fromLatin1(name));
  if (!w) qFatal("Steuerelement %s fehlt", name);
  return w;
}

QLineEdit* edit(const QString& name) { return kind<QLineEdit>(name.toLatin1().constData()); }

// The edit loses the focus to another control of the window.
void verlassen(QWidget* w, Qt::FocusReason grund = Qt::TabFocusReason) {
  QFocusEvent ereignis(QEvent::FocusOut, grund);
  QCoreApplication::sendEvent(w, &ereignis);
}

void newtonSetzen(const tDaten& x, const tDaten& y) {
  punkteSetzen(x, y);
  koeffNewton = newtonKoeff(datX, datY);
  newtonBerechnet();
  interpolModell = 0;
}

// Straight pieces between the points, rows [a, b, c, d] = [0, 0, slope, y(i)].
void linearerSplineSetzen(const tDaten& x, const tDaten& y) {
  punkteSetzen(x, y);
  koeffSpline.clear();
  for (std::size_t i = 0; i + 1 < x.size(); ++i)
    koeffSpline.push_back({0, 0, (y[i + 1] - y[i]) / (x[i + 1] - x[i]), y[i]});
  splineBerechnet();
  interpolModell = 1;
}

int anzahlFarbe(const QImage& b, const QColor& farbe, int x1 = 0, int x2 = 512, int y1 = 0, int y2 = 512) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += b.pixelColor(x, y) == farbe;
  return n;
}

// The colour is within one pixel of (x, y).
bool nahebei(const QImage& b, int x, int y, const QColor& farbe) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (b.valid(x + dx, y + dy) && b.pixelColor(x + dx, y + dy) == farbe) return true;
  return false;
}

// Shows the graph window and makes it the active one. The offscreen platform
// keeps a hidden window as its focus window, so another window is activated
// first.
bool fensterAktivieren() {
  static QWidget zwischen;
  zwischen.show();
  zwischen.activateWindow();
  if (!QTest::qWaitForWindowActive(&zwischen)) return false;
  zwischen.hide();
  FormKoSys->show();
  FormKoSys->activateWindow();
  return QTest::qWaitForWindowActive(FormKoSys) && QApplication::activeWindow() == FormKoSys;
}

TBildAnzeige* bildAnzeige() { return FormKoSys->Image1(); }

void rad(QPoint stelle, int winkel, Qt::KeyboardModifiers tasten = Qt::NoModifier) {
  const QPointF global = bildAnzeige()->mapToGlobal(QPointF(stelle));
  QWheelEvent ereignis(QPointF(stelle), global, QPoint(), QPoint(0, winkel), Qt::NoButton, tasten,
                       Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(bildAnzeige(), &ereignis);
}

void maus(QEvent::Type art, QPoint stelle, Qt::MouseButtons knoepfe) {
  const QPointF global = bildAnzeige()->mapToGlobal(QPointF(stelle));
  QMouseEvent ereignis(art, QPointF(stelle), global, Qt::LeftButton, knoepfe, Qt::NoModifier);
  QCoreApplication::sendEvent(bildAnzeige(), &ereignis);
}

QAction* aktion(const char* name) {
  auto* a = FormKoSys->findChild<QAction*>(QString::fromLatin1(name));
  if (!a) qFatal("Aktion %s fehlt", name);
  return a;
}

// Text of every <text> element, and the stroke colours of the lines and paths.
struct tSvgInhalt {
  QStringList texte;
  QStringList striche;
  QString fehler;
};

tSvgInhalt svgLesen(const QString& datei) {
  QFile f(datei);
  tSvgInhalt inhalt;
  if (!f.open(QIODevice::ReadOnly)) {
    inhalt.fehler = f.errorString();
    return inhalt;
  }
  QXmlStreamReader xml(&f);
  QString strich;  // the stroke of the enclosing group
  QList<QString> gruppen;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const QString name = xml.name().toString();
      const QString eigener = xml.attributes().value(QStringLiteral("stroke")).toString();
      if (name == QLatin1String("g")) gruppen.push_back(eigener.isEmpty() ? strich : eigener), strich = gruppen.back();
      if (name == QLatin1String("text")) inhalt.texte << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
      if (name == QLatin1String("path") || name == QLatin1String("polyline") || name == QLatin1String("line") ||
          name == QLatin1String("polygon"))
        inhalt.striche << (eigener.isEmpty() ? strich : eigener).toLower();
    } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
      gruppen.pop_back();
      strich = gruppen.isEmpty() ? QString() : gruppen.back();
    }
  }
  if (xml.hasError()) inhalt.fehler = xml.errorString();
  return inhalt;
}

const QColor blau(0, 0, 255);
const QColor rot(255, 0, 0);

}  // namespace

class TestGrafik : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { FormKoSys = new TFormKoSys(); }

  void cleanupTestCase() {
    delete FormKoSys;
    FormKoSys = nullptr;
    QVERIFY(zeichenFlaeche == nullptr);
  }

  void init() {
    rechenZustandZuruecksetzen();
    grafZustandZuruecksetzen();
    farbTabelleFuellen();
    dezimalTrenner = ',';
  }

  void cleanup() { FormKoSys->hide(); }

  void fensterNachDemErzeugen() {
    QCOMPARE(FormKoSys->objectName(), QStringLiteral("FormKoSys"));
    QCOMPARE(FormKoSys->windowTitle(), QStringLiteral("Interpolation Grafik"));
    QCOMPARE(FormKoSys->size(), QSize(518, 573));
    QCOMPARE(FormKoSys->palette().color(QPalette::Window), QColor(255, 251, 240));
    QCOMPARE(zeichenFlaeche, &bild());
    QCOMPARE(bild().size(), QSize(513, 513));
    QCOMPARE(anzahlFarbe(bild(), Qt::white), 513 * 513);
    QCOMPARE(FormKoSys->Image1()->geometry(), QRect(3, 56, 513, 513));
    QCOMPARE(FormKoSys->Image1()->objectName(), QStringLiteral("Image1"));
    QCOMPARE(edit("EditXvonbis")->text(), QStringLiteral("-4 12"));
    QCOMPARE(edit("EditYvonbis")->text(), QStringLiteral("-6 10"));
    QCOMPARE(edit("EditSkalen")->text(), QStringLiteral("1 1"));
    QCOMPARE(edit("EditAchsen")->text(), QStringLiteral("x y"));
    QCOMPARE(edit("EditXvonbis")->geometry(), QRect(5, 24, 80, 23));
    QCOMPARE(edit("EditAchsen")->geometry(), QRect(270, 24, 80, 23));
    QCOMPARE(kind<QLabel>("lblXBereich")->text(), QStringLiteral("xa xe"));
    QCOMPARE(kind<QLabel>("lblYBereich")->text(), QStringLiteral("ya ye"));
    QCOMPARE(kind<QLabel>("lblSkalen")->text(), QStringLiteral("xSk ySk"));
    QCOMPARE(kind<QLabel>("lblAchsen")->text(), QStringLiteral("xAchse yAchse"));
    QCOMPARE(kind<QLabel>("lblRaster")->text(), QStringLiteral("Raster"));
    auto* combo = kind<QComboBox>("ComboBoxRaster");
    QStringList eintraege;
    for (int i = 0; i < combo->count(); ++i) eintraege << combo->itemText(i);
    QCOMPARE(eintraege, (QStringList{" kein", " 1 mm", " 2 mm", " 5 mm", "10 mm"}));
    QCOMPARE(combo->currentIndex(), 4);
    auto* knopf = kind<QToolButton>("SpeedButtonInsClipboard");
    QCOMPARE(knopf->toolTip(), QStringLiteral("Grafik ins Clipboard"));
    QCOMPARE(knopf->focusPolicy(), Qt::NoFocus);
    QVERIFY(!knopf->icon().isNull());
    QCOMPARE(knopf->geometry(), QRect(472, 16, 28, 28));
    // Tab order through the four edits and the combo box.
    QStringList folge;
    QWidget* w = edit("EditXvonbis");
    for (int i = 0; i < 5; ++i) {
      folge << w->objectName();
      do w = w->nextInFocusChain();
      while (!(w->focusPolicy() & Qt::TabFocus));
    }
    QCOMPARE(folge, (QStringList{"EditXvonbis", "EditYvonbis", "EditSkalen", "EditAchsen", "ComboBoxRaster"}));
  }

  void formActivateSchreibtDenZustand() {
    xa = 0, xe = 10, ya = 0, ye = 5;
    xSk = 0.00001, ySk = 1e-6;
    xAchsenName = "Zeit t";
    yAchsenName = "s";
    FormKoSys->FormActivate();
    QCOMPARE(edit("EditXvonbis")->text(), QStringLiteral("0 10"));
    QCOMPARE(edit("EditYvonbis")->text(), QStringLiteral("0 5"));
    QCOMPARE(edit("EditSkalen")->text(), QStringLiteral("0,00001 1E-6"));
    QCOMPARE(edit("EditAchsen")->text(), QStringLiteral("Zeit t s"));
    QCOMPARE(kind<QComboBox>("ComboBoxRaster")->currentIndex(), 3);  // raster 5, " 5 mm"
    raster = 7;
    FormKoSys->FormActivate();
    QCOMPARE(kind<QComboBox>("ComboBoxRaster")->currentIndex(), 3);
  }

  // Activation rewrites the edits; the general form reads back unchanged.
  void aktivierungUndRueckweg() {
    xa = 0.1 + 0.2;
    xe = 1e15;
    ya = -8;
    ye = 12.5;
    FormKoSys->show();
    FormKoSys->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FormKoSys));
    QCOMPARE(edit("EditXvonbis")->text(), QStringLiteral("0,3 1E15"));
    QCOMPARE(edit("EditYvonbis")->text(), QStringLiteral("-8 12,5"));
    verlassen(edit("EditXvonbis"));
    verlassen(edit("EditYvonbis"));
    QCOMPARE(xa, 0.3);
    QCOMPARE(xe, 1e15);
    QCOMPARE(ya, -8.0);
    QCOMPARE(ye, 12.5);
  }

  void zahlenPaare_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fehlerPos");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::newRow("x: Komma") << "EditXvonbis" << "0 10,5" << 0 << 0.0 << 10.5;
    QTest::newRow("x: Semikolon statt Blank") << "EditXvonbis" << "0;10" << 1 << 0.0 << 0.0;
    QTest::newRow("x: Buchstabe zuerst") << "EditXvonbis" << "a 4" << 1 << 0.0 << 0.0;
    QTest::newRow("x: leere zweite Zahl") << "EditXvonbis" << "1 " << 3 << 0.0 << 0.0;
    QTest::newRow("Skalen: Inf und Nan") << "EditSkalen" << "-inf NAN" << 0 << -unendlich << keineZahl;
    QTest::newRow("y: Punkt") << "EditYvonbis" << "1.5 4" << 0 << 1.5 << 4.0;
    QTest::newRow("y: Exponenten") << "EditYvonbis" << "-2,5E-1 1e3" << 0 << -0.25 << 1000.0;
    QTest::newRow("y: drei Zahlen") << "EditYvonbis" << "1 2 3" << 4 << 0.0 << 0.0;
    QTest::newRow("Skalen: zwei Blanks") << "EditSkalen" << "1  4" << 0 << 1.0 << 4.0;
    QTest::newRow("Skalen: Rest nach Zahl") << "EditSkalen" << "1 4x" << 4 << 0.0 << 0.0;
    QTest::newRow("Skalen: nach zwei Blanks") << "EditSkalen" << "1  4x" << 5 << 0.0 << 0.0;
    QTest::newRow("Skalen: Blank am Anfang") << "EditSkalen" << " 1 2" << 1 << 0.0 << 0.0;
    QTest::newRow("Skalen: zweiter Punkt") << "EditSkalen" << "1.5.2 3" << 4 << 0.0 << 0.0;
    QTest::newRow("Skalen: Umlaut hinten") << "EditSkalen" << "2 3ä" << 4 << 0.0 << 0.0;
  }

  // Accepted text: stored and redrawn. Wrong text: "Fehler an pos " with the
  // position, nothing stored, the text stays, no redraw.
  void zahlenPaare() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, fehlerPos);
    QFETCH(double, a);
    QFETCH(double, b);
    double* ziel[2] = {&xa, &xe};
    if (name == "EditYvonbis") ziel[0] = &ya, ziel[1] = &ye;
    if (name == "EditSkalen") ziel[0] = &xSk, ziel[1] = &ySk;
    *ziel[0] = 2;
    *ziel[1] = 3;
    bild().fill(Qt::green);
    test::tMeldungsWaechter waechter;
    edit(name)->setText(text);
    verlassen(edit(name));
    if (fehlerPos == 0) {
      QCOMPARE(waechter.abholen(), QStringList());
      QCOMPARE(QString::number(*ziel[0]), QString::number(a));  // also for not-a-number
      QCOMPARE(QString::number(*ziel[1]), QString::number(b));
      QCOMPARE(anzahlFarbe(bild(), Qt::green), 0);
    } else {
      QCOMPARE(waechter.abholen(), QStringList{QStringLiteral("Fehler an pos %1").arg(fehlerPos)});
      QCOMPARE(*ziel[0], 2.0);
      QCOMPARE(*ziel[1], 3.0);
      QCOMPARE(anzahlFarbe(bild(), Qt::green), 513 * 513);
    }
    QCOMPARE(edit(name)->text(), text);
  }

  void zahlenPaarDirekt() {
    double a = 7, b = 7;
    int fehler = -1;
    leseZahlenPaar("1,5 4", a, b, fehler);
    QCOMPARE(fehler, 0);
    QCOMPARE(a, 1.5);
    QCOMPARE(b, 4.0);
    a = b = 7;
    leseZahlenPaar("1;4", a, b, fehler);
    QCOMPARE(fehler, 1);
    QVERIFY(a == 7 && b == 7);
    leseZahlenPaar("", a, b, fehler);
    QCOMPARE(fehler, 1);
    leseZahlenPaar("1 \t4\r\n", a, b, fehler);
    QCOMPARE(fehler, 0);
    QCOMPARE(b, 4.0);
    leseZahlenPaar(std::string("1 ") + std::string(300, '5'), a, b, fehler);
    QCOMPARE(fehler, 2 + 256);
  }

  void achsenNamen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fehlerPos");
    QTest::addColumn<QString>("links");
    QTest::addColumn<QString>("rechts");
    QTest::newRow("zwei Blanks") << "t  s" << 0 << "t" << " s";
    QTest::newRow("einfach") << "Zeit Weg" << 0 << "Zeit" << "Weg";
    QTest::newRow("Umlaute") << "Länge Größe" << 0 << "Länge" << "Größe";
    QTest::newRow("leer links") << " s" << 0 << "" << "s";
    QTest::newRow("ein Wort") << "Zeit" << 1 << "x" << "y";
    QTest::newRow("leer") << "" << 1 << "x" << "y";
  }

  void achsenNamen() {
    QFETCH(QString, text);
    QFETCH(int, fehlerPos);
    QFETCH(QString, links);
    QFETCH(QString, rechts);
    test::tMeldungsWaechter waechter;
    bild().fill(Qt::green);
    edit("EditAchsen")->setText(text);
    verlassen(edit("EditAchsen"));
    QCOMPARE(QString::fromStdString(xAchsenName), links);
    QCOMPARE(QString::fromStdString(yAchsenName), rechts);
    if (fehlerPos == 0) {
      QCOMPARE(waechter.abholen(), QStringList());
      QCOMPARE(anzahlFarbe(bild(), Qt::green), 0);
    } else {
      QCOMPARE(waechter.abholen(), QStringList{QStringLiteral("Fehler an pos %1").arg(fehlerPos)});
      QCOMPARE(anzahlFarbe(bild(), Qt::green), 513 * 513);
    }
  }

  // Every focus-out reads the edit again, changed or not; switching to
  // another window does not.
  void jederFokusVerlustLiest() {
    edit("EditXvonbis")->setText("0 10");
    verlassen(edit("EditXvonbis"));
    QCOMPARE(xa, 0.0);
    xa = 3;
    verlassen(edit("EditXvonbis"), Qt::MouseFocusReason);
    QCOMPARE(xa, 0.0);
    xa = 3;
    verlassen(edit("EditXvonbis"), Qt::ActiveWindowFocusReason);
    QCOMPARE(xa, 3.0);
  }

  // Tab from a wrong edit text: the message, and afterwards the text is still
  // the one typed, also after the window got the activation back.
  void echterFokusWechselMitFehler() {
    FormKoSys->show();
    FormKoSys->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FormKoSys));
    QLineEdit* x = edit("EditXvonbis");
    x->setFocus();
    QTRY_VERIFY(x->hasFocus());
    x->setText("0;10");
    test::tMeldungsWaechter waechter;
    QTest::keyClick(x, Qt::Key_Tab);
    QTRY_COMPARE(waechter.meldungen, QStringList{"Fehler an pos 1"});
    QCOMPARE(x->text(), QStringLiteral("0;10"));
    // The window gets the activation back from the message box (the window
    // manager does this; the offscreen platform does not).
    if (!FormKoSys->isActiveWindow()) {
      FormKoSys->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(FormKoSys));
    }
    QCOMPARE(x->text(), QStringLiteral("0;10"));
    QCOMPARE(xa, -8.0);
    // A good text through the same road is taken.
    x->setFocus();
    QTRY_VERIFY(x->hasFocus());
    x->setText("-1 1");
    QTest::keyClick(x, Qt::Key_Tab);
    QCOMPARE(xa, -1.0);
    QCOMPARE(xe, 1.0);
  }

  // After a message the window may stay inactive (the offscreen platform
  // gives no activation back). Once another window was active, the next
  // activation is the user's return and shows the graph state again.
  void aktivierungNachAnderemFenster() {
    QWidget anderes;
    anderes.setWindowTitle(QStringLiteral("anderes Fenster"));
    QVERIFY(fensterAktivieren());
    QLineEdit* x = edit("EditXvonbis");
    x->setFocus();
    QTRY_VERIFY(x->hasFocus());
    x->setText("0;10");
    test::tMeldungsWaechter waechter;
    QTest::keyClick(x, Qt::Key_Tab);
    QTRY_COMPARE(waechter.meldungen, QStringList{"Fehler an pos 1"});
    anderes.show();
    anderes.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&anderes));
    xa = -3;
    xe = 7;
    FormKoSys->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FormKoSys));
    QCOMPARE(x->text(), QStringLiteral("-3 7"));
  }

  // Return in an edit reads it exactly as leaving it does: accepted text is
  // stored and redrawn, wrong text gives the one message and stays.
  void returnUebernimmt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("zustand");  // xa xe, ya ye, xSk ySk or the names afterwards
    QTest::newRow("x-Bereich") << "EditXvonbis" << "0 10,5" << "" << "0 10,5";
    QTest::newRow("y-Bereich") << "EditYvonbis" << "-1 2" << "" << "-1 2";
    QTest::newRow("Skalen") << "EditSkalen" << "0,5 2" << "" << "0,5 2";
    QTest::newRow("Achsen") << "EditAchsen" << "t s" << "" << "t s";
    QTest::newRow("x-Bereich falsch") << "EditXvonbis" << "0;10" << "Fehler an pos 1" << "-8 8";
    QTest::newRow("Achsen falsch") << "EditAchsen" << "ts" << "Fehler an pos 1" << "x y";
  }

  void returnUebernimmt() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, meldung);
    QFETCH(QString, zustand);
    QVERIFY(fensterAktivieren());
    QLineEdit* e = edit(name);
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    e->setText(text);
    bild().fill(Qt::green);
    test::tMeldungsWaechter waechter;
    QTest::keyClick(e, Qt::Key_Return);
    QTRY_COMPARE(waechter.meldungen, meldung.isEmpty() ? QStringList() : QStringList{meldung});
    QString ist;
    if (name == "EditXvonbis") ist = QString::fromStdString(allgemeinText(xa) + " " + allgemeinText(xe));
    if (name == "EditYvonbis") ist = QString::fromStdString(allgemeinText(ya) + " " + allgemeinText(ye));
    if (name == "EditSkalen") ist = QString::fromStdString(allgemeinText(xSk) + " " + allgemeinText(ySk));
    if (name == "EditAchsen") ist = QString::fromStdString(xAchsenName + " " + yAchsenName);
    QCOMPARE(ist, zustand);
    QCOMPARE(anzahlFarbe(bild(), Qt::green), meldung.isEmpty() ? 0 : 513 * 513);
    QCOMPARE(e->text(), text);
  }

  // Ranges whose ends are not finite or whose width overflows are refused
  // with a message; graph state, picture and the typed text stay.
  void unbrauchbareBereiche_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grund");
    QTest::newRow("x: 1E308 weit") << "EditXvonbis" << "-1E308 1E308" << "zu weit";
    QTest::newRow("x: 3,6E305 weit") << "EditXvonbis" << "-1,8E305 1,8E305" << "zu weit";
    QTest::newRow("x: Inf") << "EditXvonbis" << "-Inf Inf" << "endliche";
    QTest::newRow("x: Nan") << "EditXvonbis" << "Nan 1" << "endliche";
    QTest::newRow("x: Inf hinten") << "EditXvonbis" << "0 inf" << "endliche";
    QTest::newRow("y: 1E308 weit") << "EditYvonbis" << "-1E308 1E308" << "zu weit";
    QTest::newRow("y: Inf") << "EditYvonbis" << "-Inf Inf" << "endliche";
    QTest::newRow("y: Nan") << "EditYvonbis" << "1 NaN" << "endliche";
  }

  void unbrauchbareBereiche() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, grund);
    newtonSetzen({-4, 4}, {-2, 2});
    bild().fill(Qt::green);
    test::tMeldungsWaechter waechter;
    edit(name)->setText(text);
    verlassen(edit(name));
    const QStringList meldungen = waechter.abholen();
    QCOMPARE(meldungen.size(), 1);
    const QString achse = name == "EditXvonbis" ? "x" : "y";
    QVERIFY2(meldungen[0].contains(achse + "-Bereich") && meldungen[0].contains(grund),
             qPrintable(meldungen[0]));
    QVERIFY(xa == -8 && xe == 8 && ya == -8 && ye == 8);
    QCOMPARE(anzahlFarbe(bild(), Qt::green), 513 * 513);
    QCOMPARE(edit(name)->text(), text);
  }

  // The widest range that is still accepted draws.
  void weitesterBereich() {
    test::tMeldungsWaechter waechter;
    edit("EditXvonbis")->setText("-1,7E305 1,7E305");
    verlassen(edit("EditXvonbis"));
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(xa, -1.7e305);
    QVERIFY(std::isfinite(xWert(512)));
    QCOMPARE(bild().pixelColor(256, 100), QColor(Qt::black));  // the y axis
  }

  // Written numbers are shown from their first character on.
  void editsZeigenDenAnfang() {
    xa = -1.23456789012345e-100;
    xe = 9.87654321098765e200;
    ya = 1.0 / 3;
    ye = 2.0 / 3;
    xSk = 0.1 + 0.2;
    ySk = 123456789012345;
    xAchsenName = "Zeit in Sekunden seit dem Start";
    yAchsenName = "Weg in Metern";
    FormKoSys->show();
    FormKoSys->FormActivate();
    for (const char* name : {"EditXvonbis", "EditYvonbis", "EditSkalen", "EditAchsen"}) {
      QLineEdit* e = edit(name);
      QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) > e->width(), name);  // longer than the edit
      QVERIFY2(e->cursorPosition() == 0, name);
    }
  }

  // Without a curve because the coefficients are not those of the points,
  // a note in the bottom-left corner says why; with a curve there is none.
  void hinweisOhneKurve_data() {
    QTest::addColumn<int>("fall");
    QTest::addColumn<bool>("hinweis");
    QTest::newRow("Kurve gezeichnet") << 0 << false;
    QTest::newRow("Punkte geaendert") << 1 << true;
    QTest::newRow("Modell gewechselt") << 2 << true;
    QTest::newRow("keine Punkte") << 3 << false;
  }

  void hinweisOhneKurve() {
    QFETCH(int, fall);
    QFETCH(bool, hinweis);
    newtonSetzen({-4, 4}, {-2, 2});
    if (fall == 1) punkteSetzen({-4, 4}, {-2, 3});
    if (fall == 2) interpolModell = 1;
    if (fall == 3) punkteSetzen({}, {});
    raster = 0;
    zeichneGrafik();
    // The corner holds no axis, tick, label or marker at these ranges.
    const int schwarz = anzahlFarbe(bild(), Qt::black, 0, 240, 490, 512);
    QCOMPARE(schwarz > 20, hinweis);
    QCOMPARE(anzahlFarbe(bild(), blau) > 0, fall == 0);
  }

  void rasterAuswahl() {
    auto* combo = kind<QComboBox>("ComboBoxRaster");
    combo->setCurrentIndex(2);
    QCOMPARE(raster, 2);
    QCOMPARE(bild().pixelColor(262, 100), QColor(240, 240, 240));
    QCOMPARE(bild().pixelColor(272, 100), QColor(Qt::white));
    FormKoSys->FormActivate();
    QCOMPARE(combo->currentIndex(), 2);
    bild().fill(Qt::green);
    combo->setCurrentIndex(-1);
    QCOMPARE(raster, 2);
    QCOMPARE(anzahlFarbe(bild(), Qt::green), 0);
    combo->setCurrentIndex(0);
    QCOMPARE(raster, 0);
    QCOMPARE(bild().pixelColor(0, 100), QColor(Qt::white));
  }

  void grafikInsClipboard() {
    zeichneGrafik();
    test::tMeldungsWaechter waechter;
    kind<QToolButton>("SpeedButtonInsClipboard")->click();
    QCOMPARE(waechter.abholen(), QStringList{"Grafik im Clipboard !"});
    const QImage kopie = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(kopie.size(), QSize(513, 513));
    QCOMPARE(kopie, bild());
  }

  // Equal ends: the surface is cleared, the error report shows a clear text,
  // and the graph state holds what was typed.
  void gleicheBereichsEnden() {
    newtonSetzen({-4, 4}, {-2, 2});
    bild().fill(Qt::green);
    test::tMeldungsWaechter waechter;
    edit("EditXvonbis")->setText("5 5");
    verlassen(edit("EditXvonbis"));
    const QStringList meldungen = waechter.abholen();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].contains("xa und xe sind gleich"), qPrintable(meldungen[0]));
    QCOMPARE(anzahlFarbe(bild(), Qt::white), 513 * 513);
    QCOMPARE(xa, 5.0);
    QCOMPARE(xe, 5.0);
  }

  void newtonKurveUeberDenGanzenBereich() {
    newtonSetzen({-4, 4}, {-2, 2});  // y = x/2
    zeichneGrafik();
    const QImage& b = bild();
    for (int px = 0; px <= 512; px += 8) {
      if (px >= 120 && px <= 136) continue;  // the markers lie on top
      if (px >= 376 && px <= 392) continue;
      const int py = yPixel(xWert(px) / 2);
      QVERIFY2(nahebei(b, px, py, blau), qPrintable(QString::number(px)));
    }
    QVERIFY(b.pixelColor(128, 320) == rot && b.pixelColor(384, 192) == rot);
    QCOMPARE(anzahlFarbe(b, blau, 0, 512, 0, 120), 0);  // nothing of the curve far above
    QCOMPARE(zeichenZustand.stiftBreite, 1);  // the markers leave the pen at width 1
  }

  // Coefficients of other points or of the other model are not evaluated:
  // the coordinate system and the points only.
  void keineKurveMitFremdenKoeffizienten() {
    newtonSetzen({-4, 4}, {-2, 2});
    punkteSetzen({-2, 2}, {3, 3});
    zeichneGrafik();
    QCOMPARE(anzahlFarbe(bild(), blau), 0);
    QCOMPARE(bild().pixelColor(xPixel(2), yPixel(3)), rot);
    newtonSetzen({-4, 4}, {-2, 2});
    interpolModell = 1;
    zeichneGrafik();
    QCOMPARE(anzahlFarbe(bild(), blau), 0);
    QCOMPARE(bild().pixelColor(128, 320), rot);
  }

  // Twelve points, eleven pieces: piece i in farbTabelle[i mod 10], each only
  // between its two points.
  void splineZwoelfPunkte() {
    tDaten x, y;
    for (int i = 0; i < 12; ++i) {
      x.push_back(-5.5 + i);
      y.push_back(2 + i % 2);
    }
    linearerSplineSetzen(x, y);
    zeichneGrafik();
    const QImage& b = bild();
    // blue, red, green, maroon, aqua, purple, silver, fuchsia, teal, black, blue again
    const QList<QColor> farben{blau,          rot,           QColor(0, 128, 0),   QColor(128, 0, 0),
                               QColor(0, 255, 255), QColor(128, 0, 128), QColor(192, 192, 192),
                               QColor(255, 0, 255), QColor(0, 128, 128), QColor(0, 0, 0), blau};
    for (int i = 0; i < 11; ++i)  // the middle of piece i: x = -5 + i, y = 2,5
      QVERIFY2(nahebei(b, 96 + 32 * i, 176, farben[i]), qPrintable(QString::number(i)));
    const int erster = xPixel(-5.5), letzter = xPixel(5.5);
    QCOMPARE(anzahlFarbe(b, blau, 0, erster - 6), 0);
    QCOMPARE(anzahlFarbe(b, blau, letzter + 6, 512), 0);
    QCOMPARE(anzahlFarbe(b, blau, erster + 40, letzter - 40), 0);  // pieces 1 … 9 are not blue
    for (int i = 0; i < 12; ++i) QCOMPARE(b.pixelColor(xPixel(x[i]), yPixel(y[i])), rot);
  }

  // The same with the natural cubic spline through twelve points.
  void kubischerSplineZwoelfPunkte() {
    tDaten x, y;
    for (int i = 0; i < 12; ++i) {
      x.push_back(-5.5 + i);
      y.push_back(2 + 2 * std::sin(i));
    }
    punkteSetzen(x, y);
    koeffSpline = kubSplineKoeff(datX, datY);
    splineBerechnet();
    interpolModell = 1;
    zeichneGrafik();
    const auto mitte = [](int i) {
      const double xm = -5 + i;
      return QPoint(xPixel(xm), yPixel(splineWert(koeffSpline, i, xm, datX)));
    };
    QVERIFY(nahebei(bild(), mitte(0).x(), mitte(0).y(), blau));
    QVERIFY(nahebei(bild(), mitte(10).x(), mitte(10).y(), blau));
    QVERIFY(nahebei(bild(), mitte(9).x(), mitte(9).y(), Qt::black));
    QVERIFY(nahebei(bild(), mitte(1).x(), mitte(1).y(), rot));
  }

  // Dense points across the surface: most pieces lie within one column and
  // most markers on the pixels of another, the one before (a smooth curve)
  // or one far back (x = i, y = sin(i/10), and that zoomed in so that markers
  // cross the edges). The picture must be the one that drawing every marker
  // again on top of it gives.
  void dichterSpline_data() {
    QTest::addColumn<bool>("schwingend");
    QTest::addColumn<double>("zoom");
    QTest::newRow("glatt, 20001 Punkte") << false << 1.0;
    QTest::newRow("schwingend, 100000 Punkte") << true << 1.0;
    QTest::newRow("schwingend, hineingezoomt") << true << 0.004;
  }

  void dichterSpline() {
    QFETCH(bool, schwingend);
    QFETCH(double, zoom);
    tDaten x, y;
    for (int i = 0; i <= (schwingend ? 100000 : 20000); ++i) {
      x.push_back(schwingend ? i : -7.5 + 15.0 * i / 20000);
      y.push_back(schwingend ? std::sin(i / 10.0) : 5 * std::sin(x.back()));
    }
    punkteSetzen(x, y);
    koeffSpline = kubSplineKoeff(datX, datY);
    splineBerechnet();
    interpolModell = 1;
    xa = schwingend ? 50000 - 60000 * zoom : -8;
    xe = schwingend ? 50000 + 60000 * zoom : 8;
    ya = schwingend ? -1.2 : -6;
    ye = schwingend ? 1.2 : 6;
    zeichneGrafik();
    const QImage gezeichnet = bild().copy();
    QVERIFY(anzahlFarbe(gezeichnet, rot) > 0);
    {
      tZeichenSitzung sitzung;
      for (std::size_t k = 0; k < datX.size(); ++k) zeichnePunkt(xPixel(datX[k]), yPixel(datY[k]), 4, 255, 255, 1, 0, 0);
    }
    QVERIFY(bild() == gezeichnet);
  }

  // A step of ye - ya or more in value since the last row change draws no
  // line; one just below does.
  void sprungTest_data() {
    QTest::addColumn<double>("steigung");
    QTest::addColumn<bool>("linien");
    QTest::newRow("Schritt gleich der Hoehe") << 512.0 << false;
    QTest::newRow("Schritt knapp darunter") << 511.0 << true;
  }

  void sprungTest() {
    QFETCH(double, steigung);
    QFETCH(bool, linien);
    newtonSetzen({-1, 1}, {-steigung, steigung});
    zeichneGrafik();
    QCOMPARE(anzahlFarbe(bild(), blau) > 0, linien);
  }

  // One notch at (128, 384), the world point (-4, -4): the ranges shrink or
  // grow by 1,25 about it; Shift only x, Ctrl only y; spacings follow.
  void radZoomt_data() {
    QTest::addColumn<int>("winkel");
    QTest::addColumn<int>("tasten");
    QTest::addColumn<QString>("xText");
    QTest::addColumn<QString>("yText");
    QTest::addColumn<QString>("skalen");
    QTest::newRow("hinein") << 120 << int(Qt::NoModifier) << "-7,2 5,6" << "-7,2 5,6" << "1 1";
    QTest::newRow("heraus") << -120 << int(Qt::NoModifier) << "-9 11" << "-9 11" << "1,5 1,5";
    QTest::newRow("Shift: nur x") << 120 << int(Qt::ShiftModifier) << "-7,2 5,6" << "-8 8" << "1 1";
    QTest::newRow("Ctrl: nur y") << 120 << int(Qt::ControlModifier) << "-8 8" << "-7,2 5,6" << "1 1";
    QTest::newRow("zwei Rasten") << 240 << int(Qt::NoModifier) << "-6,56 3,68" << "-6,56 3,68" << "1 1";
  }

  void radZoomt() {
    QFETCH(int, winkel);
    QFETCH(int, tasten);
    QFETCH(QString, xText);
    QFETCH(QString, yText);
    QFETCH(QString, skalen);
    newtonSetzen({-4, 4}, {-2, 2});
    xSk = ySk = 0.25;  // replaced by the spacings of the new widths
    zeichneGrafik();
    bild().fill(Qt::green);
    edit("EditAchsen")->setText("getippt");  // not yet taken: a zoom leaves it
    test::tMeldungsWaechter waechter;
    rad(QPoint(128, 384), winkel, Qt::KeyboardModifiers(tasten));
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(edit("EditXvonbis")->text(), xText);
    QCOMPARE(edit("EditYvonbis")->text(), yText);
    const QString skalenSoll = tasten == int(Qt::ShiftModifier)   ? skalen.section(' ', 0, 0) + " 0,25"
                               : tasten == int(Qt::ControlModifier) ? "0,25 " + skalen.section(' ', 1, 1)
                                                                     : skalen;
    QCOMPARE(edit("EditSkalen")->text(), skalenSoll);
    QCOMPARE(edit("EditXvonbis")->cursorPosition(), 0);
    QCOMPARE(edit("EditAchsen")->text(), QStringLiteral("getippt"));
    // The edits hold the graph state, and the point stays under the cursor.
    QCOMPARE(QString::fromStdString(allgemeinText(xa) + " " + allgemeinText(xe)), xText);
    QCOMPARE_NAHE(xWert(128), -4.0, 1e-12);
    QCOMPARE_NAHE(yWert(384), -4.0, 1e-12);
    QCOMPARE(anzahlFarbe(bild(), Qt::green), 0);  // redrawn
    QCOMPARE(bild().pixelColor(xPixel(-4), yPixel(-2)), rot);
  }

  // Where the range check refuses the result, a gesture changes nothing and
  // says nothing (a message on every notch would be in the way).
  void radAnDerGrenze() {
    xa = ya = -1.7e305;
    xe = ye = 1.7e305;
    FormKoSys->FormActivate();
    bild().fill(Qt::green);
    test::tMeldungsWaechter waechter;
    rad(QPoint(256, 256), -120);
    QCOMPARE(waechter.abholen(), QStringList());
    QCOMPARE(xe, 1.7e305);
    QCOMPARE(anzahlFarbe(bild(), Qt::green), 513 * 513);
    rad(QPoint(256, 256), 120);
    QCOMPARE_NAHE(xe, 1.7e305 / 1.25, 1e-12);
  }

  // The world point under the left button follows the cursor.
  void ziehenVerschiebt() {
    newtonSetzen({-4, 4}, {-2, 2});
    zeichneGrafik();
    maus(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    maus(QEvent::MouseMove, QPoint(116, 92), Qt::LeftButton);
    QCOMPARE(xa, -8.5);
    maus(QEvent::MouseMove, QPoint(132, 84), Qt::LeftButton);
    maus(QEvent::MouseButtonRelease, QPoint(132, 84), Qt::NoButton);
    QCOMPARE(xa, -9.0);
    QCOMPARE(xe, 7.0);
    QCOMPARE(ya, -8.5);
    QCOMPARE(ye, 7.5);
    QCOMPARE(xSk, 1.0);
    QCOMPARE(edit("EditXvonbis")->text(), QStringLiteral("-9 7"));
    QCOMPARE(edit("EditYvonbis")->text(), QStringLiteral("-8,5 7,5"));
    QCOMPARE(bild().pixelColor(xPixel(4), yPixel(2)), rot);
    QCOMPARE(xPixel(4), 384 + 32);
    // Moving without the button does nothing.
    maus(QEvent::MouseMove, QPoint(300, 300), Qt::NoButton);
    QCOMPARE(xa, -9.0);
  }

  // All points at one height leave the y range empty: gestures change
  // nothing there and raise no error on every mouse move.
  void gestenBeiLeeremYBereich() {
    newtonSetzen({-4, 4}, {3, 3});
    ya = ye = 3;
    test::tMeldungsWaechter waechter;
    maus(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    maus(QEvent::MouseMove, QPoint(140, 100), Qt::LeftButton);
    maus(QEvent::MouseButtonRelease, QPoint(140, 100), Qt::NoButton);
    rad(QPoint(100, 100), 120, Qt::ShiftModifier);
    QCOMPARE(waechter.abholen(), QStringList());
    QVERIFY(xa == -8 && xe == 8 && ya == 3 && ye == 3);
  }

  // With the picture focused: + and - zoom about the centre, the arrows look
  // a tenth further, Home goes back to the view of the last compute command.
  void tastenMitFokusImBild() {
    QVERIFY(fensterAktivieren());
    berechneteAnsicht = tAnsicht{-1, 3, 0, 2, 0.5, 0.25};
    QTest::mouseClick(bildAnzeige(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    bildAnzeige()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(bildAnzeige()->hasFocus());
    QTest::keyClick(bildAnzeige(), Qt::Key_Plus);
    QCOMPARE(edit("EditXvonbis")->text(), QStringLiteral("-6,4 6,4"));
    QTest::keyClick(bildAnzeige(), Qt::Key_Right);
    QCOMPARE_NAHE(xa, -6.4 + 1.28, 1e-12);
    QCOMPARE_NAHE(xe, 6.4 + 1.28, 1e-12);
    QTest::keyClick(bildAnzeige(), Qt::Key_Up);
    QCOMPARE_NAHE(ya, -6.4 + 1.28, 1e-12);
    QTest::keyClick(bildAnzeige(), Qt::Key_Down);
    QTest::keyClick(bildAnzeige(), Qt::Key_Left);
    QTest::keyClick(bildAnzeige(), Qt::Key_Minus);
    QCOMPARE_NAHE(xa, -8.0, 1e-12);
    QCOMPARE_NAHE(ye, 8.0, 1e-12);
    QTest::keyClick(bildAnzeige(), Qt::Key_Home);
    QCOMPARE(edit("EditXvonbis")->text(), QStringLiteral("-1 3"));
    QCOMPARE(edit("EditSkalen")->text(), QStringLiteral("0,5 0,25"));
    QVERIFY(xa == -1 && xe == 3 && ya == 0 && ye == 2 && xSk == 0.5 && ySk == 0.25);
    // The keys do not reach the picture from an edit.
    edit("EditAchsen")->setFocus();
    QTRY_VERIFY(edit("EditAchsen")->hasFocus());
    QTest::keyClick(edit("EditAchsen"), Qt::Key_Plus);
    QCOMPARE(xa, -1.0);
  }

  // Home goes back to the ranges and spacings the compute command set from
  // the points, after any gestures.
  void zurueckZuDenBerechnetenBereichen() {
    newtonSetzen({0, 10}, {0, 100});
    grafikBereicheSetzen();  // -1 … 11, spacing 1; -10 … 110, spacing 10
    rad(QPoint(300, 200), 360);
    maus(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    maus(QEvent::MouseMove, QPoint(10, 150), Qt::LeftButton);
    maus(QEvent::MouseButtonRelease, QPoint(10, 150), Qt::NoButton);
    QVERIFY(xa != -1);
    aktion("aktAnsichtZuruecksetzen")->trigger();
    QVERIFY(xa == -1 && xe == 11 && ya == -10 && ye == 110 && xSk == 1 && ySk == 10);
    QCOMPARE(edit("EditYvonbis")->text(), QStringLiteral("-10 110"));
  }

  void ansichtZuruecksetzenPerAktion() {
    xa = 100;
    xe = 200;
    aktion("aktAnsichtZuruecksetzen")->trigger();
    QVERIFY(xa == -8 && xe == 8 && ya == -8 && ye == 8 && xSk == 1 && ySk == 1);  // no compute yet
    QVERIFY(bildAnzeige()->actions().contains(aktion("aktAnsichtZuruecksetzen")));
    QVERIFY(bildAnzeige()->actions().contains(aktion("aktGrafikSpeichern")));
    QCOMPARE(bildAnzeige()->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(aktion("aktGrafikSpeichern")->text(), QStringLiteral("Grafik speichern …"));
    // The picture takes the focus by click only: the edits' tab order stays.
    QCOMPARE(bildAnzeige()->focusPolicy(), Qt::ClickFocus);
  }

  // The mouse resting over the picture shows its world coordinates in the
  // general number form, rounded to the decade of one pixel's width.
  void weltKoordinatenAlsTip() {
    xa = 0;
    xe = 1e-4;
    ya = -8;
    ye = 8;
    QVERIFY(fensterAktivieren());
    const QPoint stelle(256, 128);
    QHelpEvent ereignis(QEvent::ToolTip, stelle, bildAnzeige()->mapToGlobal(stelle));
    QCoreApplication::sendEvent(bildAnzeige(), &ereignis);
    QCOMPARE(QToolTip::text(), QStringLiteral("x = 0,00005\ny = 4"));
    QCOMPARE(FormKoSys->Image1Hint(QPoint(512, 512)), QStringLiteral("x = 0,0001\ny = -8"));
    QCOMPARE(FormKoSys->Image1Hint(QPoint(1, 0)), QStringLiteral("x = 2E-7\ny = 8"));
    xa = -4;
    xe = 12;
    QCOMPARE(FormKoSys->Image1Hint(QPoint(251, 3)), QStringLiteral("x = 3,84\ny = 7,91"));
    QToolTip::hideText();
  }

  // PNG: the 513 × 513 picture as shown. The dialog proposes grafik.png in
  // the documents folder, later in the folder of the last save.
  void grafikAlsPng() {
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    newtonSetzen({-4, 4}, {-2, 2});
    zeichneGrafik();
    dateiOrdnerVergessen();
    QStringList vorschlaege;
    QString ziel = ordner.filePath("bild.png");
    FormKoSys->dateiNameFragen = [&](const QString& v) { vorschlaege << v; return ziel; };
    test::tMeldungsWaechter waechter;
    aktion("aktGrafikSpeichern")->trigger();
    QCOMPARE(waechter.abholen(), QStringList());
    QImage gelesen(ziel, "PNG");
    QCOMPARE(gelesen.size(), QSize(513, 513));
    QCOMPARE(gelesen.convertToFormat(QImage::Format_RGB32), bild());
    QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dokumente.isEmpty() || !QFileInfo(dokumente).isDir()) dokumente = QDir::homePath();
    QCOMPARE(vorschlaege.value(0), QDir(dokumente).filePath("grafik.png"));
    // Without a suffix the name gets ".png".
    ziel = ordner.filePath("ohne");
    aktion("aktGrafikSpeichern")->trigger();
    QCOMPARE(vorschlaege.value(1), QDir(ordner.path()).filePath("grafik.png"));
    QVERIFY(QFile::exists(ordner.filePath("ohne.png")));
    // An empty answer is a cancel.
    ziel.clear();
    aktion("aktGrafikSpeichern")->trigger();
    QCOMPARE(waechter.abholen(), QStringList());
    FormKoSys->dateiNameFragen = nullptr;
  }

  // SVG: the same drawing as vectors; the labels and names stay text, the
  // curve is a blue stroke.
  void grafikAlsSvg() {
    QTemporaryDir ordner;
    newtonSetzen({-4, 4}, {-2, 2});
    xAchsenName = "Zeit";
    yAchsenName = "Weg";
    zeichneGrafik();
    const QImage vorher = bild().copy();
    const QString ziel = ordner.filePath("bild.svg");
    FormKoSys->dateiNameFragen = [&](const QString&) { return ziel; };
    test::tMeldungsWaechter waechter;
    aktion("aktGrafikSpeichern")->trigger();
    FormKoSys->dateiNameFragen = nullptr;
    QCOMPARE(waechter.abholen(), QStringList());
    const tSvgInhalt svg = svgLesen(ziel);
    QVERIFY2(svg.fehler.isEmpty(), qPrintable(svg.fehler));
    for (const QString& t : QStringList{"Zeit", "Weg", "1", "-7", "7", "-1"})
      QVERIFY2(svg.texte.contains(t), qPrintable(t + " fehlt in " + svg.texte.join('|')));
    QVERIFY2(svg.striche.count("#0000ff") >= 1, qPrintable(svg.striche.join('|')));
    QVERIFY(svg.striche.count("#000000") >= 28);  // axes and ticks
    QCOMPARE(bild(), vorher);  // the bitmap is not touched
    QCOMPARE(zeichenZustand.stiftBreite, 1);
  }

  // Ctrl+S in the graph window saves.
  void speichernMitStrgS() {
    QVERIFY(fensterAktivieren());
    int gefragt = 0;
    FormKoSys->dateiNameFragen = [&](const QString&) { ++gefragt; return QString(); };
    edit("EditAchsen")->setFocus();
    QTRY_VERIFY(edit("EditAchsen")->hasFocus());
    QTest::keyClick(edit("EditAchsen"), Qt::Key_S, Qt::ControlModifier);
    FormKoSys->dateiNameFragen = nullptr;
    QCOMPARE(gefragt, 1);
  }

  // A save that fails says so and leaves no file behind; a file that was
  // there keeps its content.
  void speichernScheitert_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("gleicheEnden");
    QTest::addColumn<QString>("grund");
    QTest::newRow("Ordner fehlt") << "fehlt/bild.png" << false << "";
    QTest::newRow("Name ist ein Ordner") << "ordner.png" << false << "";
    QTest::newRow("unbekannte Endung") << "bild.jpg" << false << "Nur PNG";
    QTest::newRow("SVG mit leerem x-Bereich") << "alt.svg" << true << "xa und xe sind gleich";
  }

  void speichernScheitert() {
    QFETCH(QString, name);
    QFETCH(bool, gleicheEnden);
    QFETCH(QString, grund);
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkdir("ordner.png"));
    QFile alt(ordner.filePath("alt.svg"));
    QVERIFY(alt.open(QIODevice::WriteOnly) && alt.write("alt") == 3);
    alt.close();
    if (gleicheEnden) {
      newtonSetzen({-4, 4}, {-2, 2});
      xa = xe = 1;
    }
    FormKoSys->dateiNameFragen = [&](const QString&) { return ordner.filePath(name); };
    test::tMeldungsWaechter waechter;
    aktion("aktGrafikSpeichern")->trigger();
    FormKoSys->dateiNameFragen = nullptr;
    const QStringList meldungen = waechter.abholen();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY2(meldungen[0].startsWith("Die Grafik wurde nicht gespeichert") && meldungen[0].contains(grund),
             qPrintable(meldungen[0]));
    QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"alt.svg", "ordner.png"}));
    QVERIFY(alt.open(QIODevice::ReadOnly));
    QCOMPARE(alt.readAll(), QByteArray("alt"));
  }

  // xa > xe: no coordinate system; curve and markers mirrored left to right.
  void umgekehrteXEnden() {
    newtonSetzen({-4, 4}, {-2, 2});  // y = x/2
    xa = 8;
    xe = -8;
    zeichneGrafik();
    const QImage& b = bild();
    QCOMPARE(b.pixelColor(384, 320), rot);  // (-4, -2)
    QCOMPARE(b.pixelColor(128, 192), rot);  // (4, 2)
    QVERIFY(b.pixelColor(128, 320) != rot && b.pixelColor(384, 192) != rot);
    for (int px = 8; px <= 504; px += 8) {
      if ((px >= 120 && px <= 136) || (px >= 376 && px <= 392)) continue;
      const int py = 256 - (256 - px) / 2;  // y = x/2 with x = 8 - px/32
      QVERIFY2(nahebei(b, px, py, blau), qPrintable(QString::number(px)));
      QVERIFY2(!nahebei(b, px, 512 - py, blau) || std::abs(py - 256) < 3, qPrintable(QString::number(px)));
    }
    QCOMPARE(b.pixelColor(300, 256), QColor(Qt::white));  // no x axis
  }

  void umgekehrteYEnden() {
    newtonSetzen({-4, 4}, {-2, 2});
    ya = 8;
    ye = -8;
    zeichneGrafik();
    const QImage& b = bild();
    QCOMPARE(b.pixelColor(128, 192), rot);  // mirrored top to bottom
    QCOMPARE(b.pixelColor(384, 320), rot);
    QVERIFY(anzahlFarbe(b, blau) < 10);  // only the last run of the walk
    QCOMPARE(b.pixelColor(256, 256), QColor(Qt::white));  // no coordinate system
  }

  // Inputs that would make the walks endless or overflow the pixel values:
  // the redraw ends and draws what is visible.
  void splineWeitAusserhalb() {
    linearerSplineSetzen({-1e12, 0, 1e12}, {-1e12, 0, 1e12});  // y = x
    zeichneGrafik();
    for (int px : {20, 128, 200, 300, 384, 490})  // piece 0 blue, piece 1 red
      QVERIFY2(nahebei(bild(), px, 512 - px, px < 256 ? blau : rot), qPrintable(QString::number(px)));
    QCOMPARE(bild().pixelColor(256, 256), rot);
  }

  void grenzFaelleEnden_data() {
    QTest::addColumn<double>("xAnf");
    QTest::addColumn<double>("xEnd");
    QTest::addColumn<double>("skala");
    QTest::addColumn<double>("punktX");
    QTest::addColumn<bool>("markerSichtbar");  // the marker of (-3, 1)
    QTest::newRow("Bereich 1E300") << -1e300 << 1e300 << 1.0 << 1.0 << true;
    QTest::newRow("unendliches Ende") << -unendlich << 8.0 << 1.0 << 1.0 << false;
    QTest::newRow("keine Zahl als Ende") << keineZahl << 8.0 << 1.0 << 1.0 << false;
    QTest::newRow("Abstand 1E-300") << -8.0 << 8.0 << 1e-300 << 1.0 << true;
    QTest::newRow("Abstand negativ") << -8.0 << 8.0 << -1.0 << 1.0 << true;
    QTest::newRow("Punkt unendlich") << -8.0 << 8.0 << 1.0 << unendlich << true;
    QTest::newRow("Punkt keine Zahl") << -8.0 << 8.0 << 1.0 << keineZahl << true;
  }

  void grenzFaelleEnden() {
    QFETCH(double, xAnf);
    QFETCH(double, xEnd);
    QFETCH(double, skala);
    QFETCH(double, punktX);
    QFETCH(bool, markerSichtbar);
    tDaten x{-3, 0, punktX, 5}, y{1, 2, 1, 3};
    if (!(punktX < 5)) std::swap(x[2], x[3]);
    punkteSetzen(x, y);
    koeffSpline = {{0, 0, 1, 1}, {1, 0, 0, 2}, {0, 1, 0, 1}};
    splineBerechnet();
    interpolModell = 1;
    xa = ya = xAnf;
    xe = ye = xEnd;
    xSk = ySk = skala;
    zeichneGrafik();
    koeffNewton = {1, 0.5, keineZahl, 2};
    newtonBerechnet();
    interpolModell = 0;
    zeichneGrafik();
    const QPoint marker(xPixel(-3), yPixel(1));
    QCOMPARE(bild().valid(marker) && bild().pixelColor(marker) == rot, markerSichtbar);
    QCOMPARE(anzahlFarbe(bild(), blau), 0);  // the Newton curve is not-a-number
  }
};

NODALIS_TEST_MAIN(TestGrafik)
#include "tst_grafik.moc"
