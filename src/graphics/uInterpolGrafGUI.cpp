#include "uInterpolGrafGUI.h"

#include "ui_uInterpolGrafGUI.h"
#include "uAnwendung.h"
#include "uDateiOrdner.h"
#include "uFensterAussehen.h"
#include "uGrafikSpeichern.h"
#include "uGrafikStand.h"
#include "uInterpolTools.h"
#include "uKoSysTools.h"
#include "uKoordinatenText.h"
#include "uMatrixTools.h"
#include "uRechenFehler.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"
#include "uTastenkuerzel.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace nodalis {

TFormKoSys* FormKoSys = nullptr;

// ---------------------------------------------------------------------------
// The window.

namespace {

constexpr std::array<int, 5> rasterWerte{0, 1, 2, 5, 10};

int rasterIndex(int wert) {
  const auto it = std::find(rasterWerte.begin(), rasterWerte.end(), wert);
  return it == rasterWerte.end() ? -1 : static_cast<int>(it - rasterWerte.begin());
}

QString paarText(double a, double b) {
  return QString::fromStdString(allgemeinText(a) + " " + allgemeinText(b));
}

// A clipboard with a small curve chart on its sheet.
QPixmap clipboardBild() {
  return knopfBild(24, 24, [](QPainter& p) {
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(176, 128, 64));
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 20), 2, 2);
    p.setPen(QPen(Qt::gray, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 6.5, 13, 14));
    p.setBrush(QColor(192, 192, 192));
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawRoundedRect(QRectF(8.5, 0.5, 7, 4), 1, 1);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(7, 18.5), QPointF(17.5, 18.5));
    p.drawLine(QPointF(7.5, 8), QPointF(7.5, 19));
    p.setPen(QPen(Qt::blue, 1.5));
    QPainterPath kurve(QPointF(8, 17));
    kurve.cubicTo(QPointF(11, 6), QPointF(13, 20), QPointF(17, 9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(kurve);
  });
}

}  // namespace

TFormKoSys::TFormKoSys(QWidget* eltern) : QWidget(eltern), ui(std::make_unique<Ui::TFormKoSys>()) {
  ui->setupUi(this);
  setAttribute(Qt::WA_QuitOnClose, false);
  aussehenEinrichten();
  editsVerbinden(ui->EditXvonbis, &TFormKoSys::EditXvonbisExit);
  editsVerbinden(ui->EditYvonbis, &TFormKoSys::EditYvonbisExit);
  editsVerbinden(ui->EditSkalen, &TFormKoSys::EditSkalenExit);
  editsVerbinden(ui->EditAchsen, &TFormKoSys::EditAchsenExit);
  connect(ui->ComboBoxRaster, &QComboBox::currentIndexChanged, this, [this] { ComboBoxRasterChange(); });
  connect(ui->SpeedButtonInsClipboard, &QToolButton::clicked, this,
          [this] { SpeedButtonInsClipboardClick(); });
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { fokusFensterGewechselt(); });
  aktionenEinrichten();
  befehlsTastenEinrichten(this);
  FormCreate();
}

TFormKoSys::~TFormKoSys() {
  if (zeichenFlaeche == &ui->Image1->bild()) setzeZeichenFlaeche(nullptr);
  if (scharfeAnzeige() == ui->Image1) scharfeAnzeigeSetzen(nullptr);
}

// Leaving an edit and Return in it read it the same way.
void TFormKoSys::editsVerbinden(TAustrittEdit* edit, void (TFormKoSys::*handler)()) {
  edit->beimVerlassen = [this, handler] { (this->*handler)(); };
  connect(edit, &QLineEdit::returnPressed, this, [this, handler] { (this->*handler)(); });
}

void TFormKoSys::aussehenEinrichten() {
  move(674, 413);
  resize(518, 573);
  setMinimumSize(size());
  hintergrund(this, farbeAusWert(0xF0FBFF));
  beschriftungenAnpassen(this);
  speedButtonEinrichten(ui->SpeedButtonInsClipboard, clipboardBild());
  ui->SpeedButtonInsClipboard->setAutoFillBackground(true);  // not transparent
}

// The picture's context menu; Ctrl+S anywhere in the window, Home with the
// picture focused. The gestures of Image1 go to the handlers below.
void TFormKoSys::aktionenEinrichten() {
  TBildAnzeige* bild = ui->Image1;
  aktGrafikSpeichern = new QAction(QStringLiteral("Grafik speichern …"), this);
  aktGrafikSpeichern->setObjectName(QStringLiteral("aktGrafikSpeichern"));
  aktGrafikSpeichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  aktGrafikSpeichern->setShortcutContext(Qt::WindowShortcut);
  connect(aktGrafikSpeichern, &QAction::triggered, this, [this] { aktGrafikSpeichernExecute(); });
  aktAnsichtZuruecksetzen = new QAction(QStringLiteral("Ansicht zurücksetzen"), this);
  aktAnsichtZuruecksetzen->setObjectName(QStringLiteral("aktAnsichtZuruecksetzen"));
  aktAnsichtZuruecksetzen->setShortcut(QKeySequence(Qt::Key_Home));
  aktAnsichtZuruecksetzen->setShortcutContext(Qt::WidgetShortcut);
  connect(aktAnsichtZuruecksetzen, &QAction::triggered, this, [this] { aktAnsichtZuruecksetzenExecute(); });
  addAction(aktGrafikSpeichern);
  bild->addAction(aktGrafikSpeichern);
  bild->addAction(aktAnsichtZuruecksetzen);
  bild->setContextMenuPolicy(Qt::ActionsContextMenu);

  bild->beimRad = [this](QPointF p, double r, Qt::KeyboardModifiers t) { Image1MouseWheel(p, r, t); };
  bild->beimZiehBeginn = [this] { Image1MouseDown(); };
  bild->beimZiehen = [this](QPointF v) { Image1MouseMove(v); };
  bild->beiTaste = [this](int taste) { return Image1KeyDown(taste); };
  bild->tipText = [this](QPoint p) { return Image1Hint(p); };
  bild->beiGroessenAenderung = [] { scharfNachzeichnen(); };
}

TBildAnzeige* TFormKoSys::Image1() const { return ui->Image1; }

void TFormKoSys::FormCreate() {
  TBildAnzeige* bild = ui->Image1;
  setzeZeichenFlaeche(&bild->bild(), [bild] { bild->bildGeaendert(); });
  scharfeAnzeigeSetzen(bild);
  loescheFlaeche();
}

// Start size 518 × 573: Image1 at 3, 56, 513 × 513, with 2 pixels to the
// right and 4 below.
void TFormKoSys::resizeEvent(QResizeEvent* ereignis) {
  QWidget::resizeEvent(ereignis);
  constexpr int links = 3, oben = 56, rechts = 2, unten = 4;
  const int breite = width() - links - rechts, hoehe = height() - oben - unten;
  const int seite = std::max(std::min(breite, hoehe), 1);
  ui->Image1->setGeometry(links + std::max(breite - seite, 0) / 2, oben, seite, seite);
}

void TFormKoSys::changeEvent(QEvent* ereignis) {
  QWidget::changeEvent(ereignis);
  if (ereignis->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (aktivierungUebergehen) {
    aktivierungUebergehen = false;
    return;
  }
  FormActivate();
}

// Another window than ours and our message box got the focus: the next
// activation of this window is the user's return.
void TFormKoSys::fokusFensterGewechselt() {
  if (meldungOffen || !aktivierungUebergehen) return;
  QWindow* fenster = QGuiApplication::focusWindow();
  if (fenster && fenster != windowHandle()) aktivierungUebergehen = false;
}

namespace {

// Written text is shown from its beginning.
void editText(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  edit->setCursorPosition(0);
}

}  // namespace

// Ranges and spacings in the general form.
void TFormKoSys::zahlenEditsSchreiben() {
  editText(ui->EditXvonbis, paarText(xa, xe));
  editText(ui->EditYvonbis, paarText(ya, ye));
  editText(ui->EditSkalen, paarText(xSk, ySk));
}

void TFormKoSys::FormActivate() {
  zahlenEditsSchreiben();
  editText(ui->EditAchsen, QString::fromStdString(xAchsenName + " " + yAchsenName));
  const int index = rasterIndex(raster);
  if (index >= 0) {
    const QSignalBlocker stumm(ui->ComboBoxRaster);
    ui->ComboBoxRaster->setCurrentIndex(index);
  }
}

void TFormKoSys::fensterMeldung(const QString& text) {
  // When this window is active, the message box takes the activation away
  // and gives it back; that return must leave the typed text alone.
  aktivierungUebergehen = isActiveWindow();
  meldungOffen = true;
  meldung(text);
  meldungOffen = false;
  if (isActiveWindow()) aktivierungUebergehen = false;
}

void TFormKoSys::fehlerPosMelden(int fehler) {
  fensterMeldung(QStringLiteral("Fehler an pos ") + QString::number(fehler));
}

// bereichsAchse names the axis of a range ("x", "y"), whose ends must be
// finite with a finite width; nullptr for the spacings.
void TFormKoSys::zahlenPaarUebernehmen(QLineEdit* edit, double& a, double& b, const char* bereichsAchse) {
  double wertA = 0, wertB = 0;
  int fehler = 0;
  leseZahlenPaar(edit->text().toStdString(), wertA, wertB, fehler);
  if (fehler != 0) {
    fehlerPosMelden(fehler);
    return;
  }
  if (bereichsAchse) {
    const std::string warum = bereichsFehler(wertA, wertB, bereichsAchse);
    if (!warum.empty()) {
      fensterMeldung(QString::fromStdString(warum));
      return;
    }
  }
  a = wertA;
  b = wertB;
  zeichneGrafik();
}

void TFormKoSys::EditXvonbisExit() { zahlenPaarUebernehmen(ui->EditXvonbis, xa, xe, "x"); }

void TFormKoSys::EditYvonbisExit() { zahlenPaarUebernehmen(ui->EditYvonbis, ya, ye, "y"); }

void TFormKoSys::EditSkalenExit() { zahlenPaarUebernehmen(ui->EditSkalen, xSk, ySk, nullptr); }

void TFormKoSys::EditAchsenExit() {
  std::string links, rechts;
  int fehler = 0;
  teileText(ui->EditAchsen->text().toStdString(), links, rechts, fehler);
  if (fehler != 0) {
    fehlerPosMelden(fehler);
    return;
  }
  xAchsenName = links;
  yAchsenName = rechts;
  zeichneGrafik();
}

void TFormKoSys::ComboBoxRasterChange() {
  const int index = ui->ComboBoxRaster->currentIndex();
  if (index >= 0 && index < static_cast<int>(rasterWerte.size()))
    raster = rasterWerte[static_cast<std::size_t>(index)];
  zeichneGrafik();
}

void TFormKoSys::SpeedButtonInsClipboardClick() {
  bildAuffrischen();
  // The 513 × 513 bitmap, whatever size the window shows it at.
  const QImage& bitmap = ui->Image1->bild();
  bildInsClipboard(bitmap, 0, 0, bitmap.width(), bitmap.height());
  meldung(QStringLiteral("Grafik im Clipboard !"));
}

// ---------------------------------------------------------------------------
// Zoom, pan and the world coordinates under the mouse.

// A view from a gesture becomes the graph state as typed ranges would: the
// edits show it and the picture is redrawn. Views the range check refuses
// never get here (the arithmetic returns the old view for them).
void TFormKoSys::ansichtAnwenden(const tAnsicht& neu) {
  const tAnsicht alt = aktuelleAnsicht();
  if (std::memcmp(&alt, &neu, sizeof alt) == 0) return;
  ansichtSetzen(neu);
  zahlenEditsSchreiben();
  zeichneGrafik();
}

namespace {

// World point of a logical pixel position, on the unrounded mapping.
double xWeltBei(double px) { return xa + pixelZuWelt(px, xa, xe, flaechenBreite()); }
double yWeltBei(double py) { return ye - pixelZuWelt(py, ya, ye, flaechenHoehe()); }

tZoomAchsen zoomAchsen(Qt::KeyboardModifiers tasten) {
  if (tasten & Qt::ShiftModifier) return tZoomAchsen::nurX;
  if (tasten & Qt::ControlModifier) return tZoomAchsen::nurY;
  return tZoomAchsen::beide;
}

}  // namespace

// Wheel away from the user zooms in: each notch shrinks the ranges by 1,25.
void TFormKoSys::Image1MouseWheel(QPointF stelle, double rasten, Qt::KeyboardModifiers tasten) {
  const double faktor = std::pow(zoomFaktor, -rasten);
  ansichtAnwenden(ansichtZoomen(aktuelleAnsicht(), faktor, xWeltBei(stelle.x()), yWeltBei(stelle.y()),
                                zoomAchsen(tasten)));
}

void TFormKoSys::Image1MouseDown() { ziehAnfang = aktuelleAnsicht(); }

// The world point under the button follows the cursor.
void TFormKoSys::Image1MouseMove(QPointF versatz) {
  const tAnsicht& a = ziehAnfang;
  const double dx = -pixelZuWelt(versatz.x(), a.xa, a.xe, flaechenBreite());
  const double dy = pixelZuWelt(versatz.y(), a.ya, a.ye, flaechenHoehe());
  ansichtAnwenden(ansichtVerschieben(a, dx, dy));
}

// + and - zoom about the centre; the arrows look a tenth of the width (or
// height) further that way.
bool TFormKoSys::Image1KeyDown(int taste) {
  const tAnsicht a = aktuelleAnsicht();
  const double mitteX = xa + (xe - xa) / 2, mitteY = ya + (ye - ya) / 2;
  const double zehntelX = (xe - xa) / 10, zehntelY = (ye - ya) / 10;
  switch (taste) {
    case Qt::Key_Plus:
      ansichtAnwenden(ansichtZoomen(a, 1 / zoomFaktor, mitteX, mitteY, tZoomAchsen::beide));
      return true;
    case Qt::Key_Minus:
      ansichtAnwenden(ansichtZoomen(a, zoomFaktor, mitteX, mitteY, tZoomAchsen::beide));
      return true;
    case Qt::Key_Left: ansichtAnwenden(ansichtVerschieben(a, -zehntelX, 0)); return true;
    case Qt::Key_Right: ansichtAnwenden(ansichtVerschieben(a, zehntelX, 0)); return true;
    case Qt::Key_Up: ansichtAnwenden(ansichtVerschieben(a, 0, zehntelY)); return true;
    case Qt::Key_Down: ansichtAnwenden(ansichtVerschieben(a, 0, -zehntelY)); return true;
    default: return false;
  }
}

// Each coordinate no finer than the world width of one pixel.
QString TFormKoSys::Image1Hint(QPoint stelle) const {
  const double xPixelBreite = (xe - xa) / (flaechenBreite() - 1);
  const double yPixelBreite = (ye - ya) / (flaechenHoehe() - 1);
  return QStringLiteral("x = %1\ny = %2")
      .arg(QString::fromStdString(koordinatenText(xWert(stelle.x()), xPixelBreite)),
           QString::fromStdString(koordinatenText(yWert(stelle.y()), yPixelBreite)));
}

// Always drawn anew, also when the ranges are those of the last compute.
void TFormKoSys::aktAnsichtZuruecksetzenExecute() {
  ansichtSetzen(berechneteAnsicht);
  zahlenEditsSchreiben();
  zeichneGrafik();
}

void TFormKoSys::zustandZeigen() {
  FormActivate();
  try {
    zeichneGrafik();
  } catch (const tRechenFehler&) {
  }
}

// The bitmap that goes to the clipboard or into a file shows the state as it
// is, as the screen does. A state that cannot be drawn leaves the white
// surface; saving it as SVG then says why.
void TFormKoSys::bildAuffrischen() {
  if (grafikAktuell()) return;
  try {
    zeichneGrafik();
  } catch (const tRechenFehler&) {
  }
}

// ---------------------------------------------------------------------------
// Saving the picture.

// A PNG as shown gets the shown picture's pixels; an SVG is always drawn at
// 513 × 513, its labels as text.
void TFormKoSys::aktGrafikSpeichernExecute() {
  bildAuffrischen();
  const QString vorschlag = dateiVorschlag();
  TBildAnzeige* bild = ui->Image1;
  tGrafikDatei datei;
  if (grafikDateiFragen)
    datei = grafikDateiFragen(vorschlag, bild->gezeigteGroesse());
  else if (dateiNameFragen)
    datei.name = dateiNameFragen(vorschlag);
  else
    datei = grafikDateiImDialog(this, vorschlag, bild->gezeigteGroesse());
  if (datei.name.isEmpty()) return;
  dateiOrdnerMerken(datei.name);
  const bool svg = QFileInfo(datei.name).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
  const QImage gezeigt = datei.wieGezeigt && !svg ? bild->gezeigtesBild() : QImage();
  const QString fehler = grafikSpeichern(datei.name, gezeigt.isNull() ? bild->bild() : gezeigt, grafikZeichnen);
  if (!fehler.isEmpty()) fensterMeldung(fehler);
}

// ---------------------------------------------------------------------------
// Plotting.

namespace {

// Columns walked beyond either edge of the surface. A curve coming from
// further out enters with a line that starts at this edge instead of where
// its row last changed; over the 513 visible columns the two lines part by
// less than rows · 513 / 8705 pixels, under half a pixel for a row change of
// up to 8 rows.
constexpr int kurvenRand = 8192;

// Why the curve is missing: the coefficients are not those of these points
// and this model (a later compute command, a model switch).
const std::string keineKurveText = "Keine Kurve: Modell für diese Daten nicht berechnet";

void kurvenZeichnen() {
  if (interpolModell == 0) {
    zeichneKurve(0, xa, xe, 0xFF0000);
    return;
  }
  const int stuecke = std::min(static_cast<int>(koeffSpline.size()),
                               std::min(anzPunkte, static_cast<int>(datX.size())) - 1);
  for (int i = 0; i < stuecke; ++i)
    zeichneKurve(i, datX[static_cast<std::size_t>(i)], datX[static_cast<std::size_t>(i) + 1],
                 farbTabelle[static_cast<std::size_t>(i) % farbTabelle.size()]);
}

TBildAnzeige* scharfeAnzeigeFuer = nullptr;

// Event-loop time for a piece of the markers the sharp pass left.
constexpr int restScheibeMs = 10;
// Points from which the sharp pass waits for the next turn: at a million
// points the bitmap and the sharp picture take some 30-45 ms each.
constexpr std::size_t spaeterAb = 50000;

// The state of the last redraw that ended without error.
std::optional<tGrafikStand> gezeichneterStand;

// The sharp picture of the state drawn with vorher. Many markers, which
// come last, are left for later pieces; for many points the whole picture
// waits for the next turn of the event loop, after the bitmap is shown.
void scharfDurchgang(const tZeichenZustand& vorher) {
  const auto zeichne = [vorher](QPaintDevice& geraet) -> TBildAnzeige::tRest {
    const tZeichenZustand nachher = zeichenZustand;
    zeichenZustand = vorher;
    auto marker = std::make_shared<tMarkerRest>();
    struct tZurueck {
      tZeichenZustand zustand;
      ~tZurueck() {
        markerRest = nullptr;
        zeichenZustand = zustand;
      }
    } zurueck{nachher};
    markerRest = marker.get();
    // Same state, same drawing: the second pass cannot throw where the first did not.
    aufAndererFlaeche(geraet, true, grafikZeichnen);
    if (marker->fertig()) return nullptr;
    return [marker](QPaintDevice& ziel) { return markerRestZeichnen(ziel, *marker, restScheibeMs); };
  };
  if (std::min(datX.size(), static_cast<std::size_t>(std::max(anzPunkte, 0))) > spaeterAb)
    scharfeAnzeigeFuer->scharfZeichnenSpaeter(zeichne, grafikAktuell);
  else
    scharfeAnzeigeFuer->scharfZeichnen(zeichne);
}

}  // namespace

void scharfeAnzeigeSetzen(TBildAnzeige* anzeige) { scharfeAnzeigeFuer = anzeige; }

TBildAnzeige* scharfeAnzeige() { return scharfeAnzeigeFuer; }

void grafikZeichnen() {
  tZeichenSitzung sitzung;
  loescheFlaeche();
  zeichneKoSys();
  if (koeffAktuell())
    kurvenZeichnen();
  else if (!datX.empty())
    schreibeHinweis(keineKurveText);
  zeichneDatenPunkte();
}

bool grafikAktuell() {
  return gezeichneterStand && gleicherStand(*gezeichneterStand, grafikStandJetzt(gezeichneterStand->vorher));
}

void zeichneGrafik() {
  const tZeichenZustand vorher = zeichenZustand;
  gezeichneterStand.reset();
  grafikZeichnen();
  gezeichneterStand = grafikStandJetzt(vorher);
  if (scharfeAnzeigeFuer) scharfDurchgang(vorher);
}

void scharfNachzeichnen() {
  if (!scharfeAnzeigeFuer || !scharfeAnzeigeFuer->scharfGilt() || !grafikAktuell()) return;
  scharfDurchgang(gezeichneterStand->vorher);
}

void zeichneKurve(int stueck, double von, double bis, std::uint32_t farbe) {
  const int rechterRand = flaechenBreite() - 1 + kurvenRand;
  int px = xPixel(von);
  const int pxEnde = std::min(xPixel(bis), rechterRand);
  double startX = von;
  if (px < -kurvenRand) {
    px = -kurvenRand;
    startX = xWert(px);
  }
  zeichenZustand.stiftBreite = kurvenBreite;
  zeichenZustand.stiftFarbe = farbeAusWert(farbe);
  // A piece within one column draws nothing: its only line would run from a
  // point to itself. Dense splines have many such pieces.
  if (px >= pxEnde) return;
  // Reversed ranges walk right to left in world values.
  const bool schmal = std::fabs(bis - von) < std::fabs(xe - xa) / (flaechenBreite() - 1);
  const double links = std::min(von, bis), rechts = std::max(von, bis);
  int pxAlt = px;
  double yAlt = interpolWert(startX, stueck);
  int pyAlt = yPixel(yAlt);
  int py = pyAlt;
  const double spanne = ye - ya;

  tZeichenSitzung sitzung;
  while (px < pxEnde) {
    ++px;
    const double x = schmal ? std::clamp(xWert(px), links, rechts) : xWert(px);
    const double y = interpolWert(x, stueck);
    py = yPixel(y);
    if (py != pyAlt) {
      if (std::fabs(y - yAlt) < spanne) zeichneLinie(pxAlt, pyAlt, px, py);
      pxAlt = px;
      pyAlt = py;
      yAlt = y;
    }
  }
  zeichneLinie(pxAlt, pyAlt, px, py);
}

// A million points lie on at most 525 × 525 marker positions that touch the
// surface; zeichnePunkte draws each of them once.
void zeichneDatenPunkte() {
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(anzPunkte, 0)), datX.size(), datY.size()});
  if (n == 0) return;
  const tPixelAbbildung abbildung = pixelAbbildung();
  // Kept between redraws: 8 MB at a million points, not taken anew each time.
  static std::vector<QPoint> lagen;
  lagen.resize(n);
  abbildung.lagen(datX.data(), datY.data(), n, lagen.data());
  zeichnePunkte(lagen, 4, 255, 255, 1, 0, 0);
}

// ---------------------------------------------------------------------------
// Reading the edits.

namespace {

bool leerOderSteuer(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string kommaZuPunkt(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

}  // namespace

void leseZahlenPaar(const std::string& text, double& a, double& b, int& fehler) {
  const std::size_t p = text.find(' ');
  if (p == std::string::npos) {
    fehler = 1;
    return;
  }
  double wert = 0;
  int pos = 0;
  if (!zahlLesen(kommaZuPunkt(text.substr(0, p)), wert, pos)) {
    fehler = pos;
    return;
  }
  a = wert;

  std::size_t anfang = p + 1, ende = text.size();
  while (anfang < ende && leerOderSteuer(text[anfang])) ++anfang;
  while (ende > anfang && leerOderSteuer(text[ende - 1])) --ende;
  if (!zahlLesen(kommaZuPunkt(text.substr(anfang, ende - anfang)), wert, pos)) {
    // Everything before the second number is ASCII (the first one was read),
    // so its bytes are its characters.
    fehler = static_cast<int>(anfang) + pos;
    return;
  }
  b = wert;
  fehler = 0;
}

void teileText(const std::string& text, std::string& links, std::string& rechts, int& fehler) {
  const std::size_t p = text.find(' ');
  if (p == std::string::npos) {
    fehler = 1;
    return;
  }
  links = text.substr(0, p);
  rechts = text.substr(p + 1);
  fehler = 0;
}

double interpolWert(double x, int i) {
  if (!koeffAktuell())
    throw std::logic_error(
        "Die Koeffizienten gehören nicht zu den aktuellen Daten und zum gewählten Modell - "
        "bitte neu berechnen !");
  if (interpolModell == 0) return newtonWert(koeffNewton, x, datX);
  if (i < 0 || static_cast<std::size_t>(i) >= koeffSpline.size())
    throw std::out_of_range("Splinestück " + std::to_string(i) + " gibt es nicht !");
  return splineWert(koeffSpline, i, x, datX);
}

}  // namespace nodalis
