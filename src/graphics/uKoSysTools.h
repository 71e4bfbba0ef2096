#pragma once
// The coordinate-system canvas: graph state, world/pixel mapping, raster,
// axes, tick labels, point markers and the bitmap for the clipboard.

#include "uAnsicht.h"
#include "uSkalenText.h"

#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPoint>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nodalis {

// Graph state, one instance per process.
extern double xa, xe;             // visible x range, start -8 … 8
extern double ya, ye;             // visible y range, start -8 … 8
extern double xSk, ySk;           // tick spacings, start 1; one spacing is 10 mm of raster
extern int raster;                // finest raster step in tenths of a spacing: 0, 1, 2, 5, 10
extern std::uint8_t rasterGrau10, rasterGrau5, rasterGrau1;  // 190, 215, 240
extern int xPixelMax, yPixelMax;  // last column and row of the surface, 512
extern bool zeigeXAchse, zeigeYAchse, zeigeTeilstriche, zeigeBeschriftung;
extern std::string xAchsenName, yAchsenName;  // UTF-8, start "x", "y"
extern std::uint32_t achsenFarbe;             // $00BBGGRR, start 0 (black)
extern int beschriftungsAbstand;              // 8
extern int pfeilLaenge;                       // 12
extern int pfeilHalbeBreite;                  // 3
extern int kurvenBreite;                      // 2
extern QImage* zeichenFlaeche;                // not owned; set by the graph window

// Pen, brush and font of the surface. They persist between operations: every
// operation draws with what the previous ones left.
struct tZeichenZustand {
  QColor stiftFarbe{Qt::black};
  int stiftBreite = 1;
  int stiftStil = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
  QColor pinselFarbe{Qt::white};
  bool pinselVoll = true;  // brush style solid, else clear
  bool fett = false;
};
extern tZeichenZustand zeichenZustand;

// The view the last compute command set (start values until one ran); the
// graph window's aktAnsichtZuruecksetzen goes back to it.
extern tAnsicht berechneteAnsicht;
// xa, xe, ya, ye, xSk, ySk as a view, and back.
tAnsicht aktuelleAnsicht();
void ansichtSetzen(const tAnsicht& ansicht);

// Restores the start values of the graph state and of pen, brush and font.
// The surface reference stays: it belongs to the graph window.
void grafZustandZuruecksetzen();

// Writes text on a white box in the bottom-left corner of the surface.
void schreibeHinweis(const std::string& text);

// Pixel values are clamped to ±pixelGrenze (not-a-number gives +pixelGrenze):
// far outside the 513-pixel surface, so nothing visible changes, and far
// inside the int range, so that offsets such as px - 3 cannot overflow.
inline constexpr int pixelGrenze = 1'000'000;

// Keeps one painter open on the surface while it lives, so that a whole
// redraw does not open one per line. Operations in between use it.
class tZeichenSitzung {
 public:
  tZeichenSitzung();
  ~tZeichenSitzung();
  tZeichenSitzung(const tZeichenSitzung&) = delete;
  tZeichenSitzung& operator=(const tZeichenSitzung&) = delete;

 private:
  bool eigene = false;
};

// geaendert runs after each drawing step (outside a session) and at the end
// of each session, so that the image control shows the bitmap as it is.
void setzeZeichenFlaeche(QImage* flaeche, std::function<void()> geaendert = {});
void fuelleFlaeche(std::uint32_t farbe);
// A line with the current pen, both end points included; a line from a point
// to itself draws nothing.
void zeichneLinie(int x1, int y1, int x2, int y2);
// Runs zeichne with every drawing operation sent to geraet (a sharper bitmap
// for the screen, an SVG generator) instead of zeichenFlaeche, starting from
// the pen, brush and font in force now; afterwards the surface, pen, brush
// and font are those of before, also when zeichne throws. Positions and sizes
// stay logical pixels; glatt smooths edges and text on geraet.
void aufAndererFlaeche(QPaintDevice& geraet, bool glatt, const std::function<void()>& zeichne);
void loescheFlaeche();
int flaechenBreite();
int flaechenHoehe();

// World to pixel, halves rounded to even. Equal range ends throw tRechenFehler
// (division by zero).
int xPixel(double x);
int yPixel(double y);
double xWert(int px);
double yWert(int py);

// xPixel and yPixel for many points: the same numbers, with the ranges and
// the surface size read once. pixelAbbildung() throws as xPixel and then
// yPixel would for a range with equal ends.
class tPixelAbbildung {
 public:
  int x(double wert) const;
  int y(double wert) const;
  // ziel[k] = (x(xWerte[k]), y(yWerte[k])) for k < anzahl.
  void lagen(const double* xWerte, const double* yWerte, std::size_t anzahl, QPoint* ziel) const;

 private:
  friend tPixelAbbildung pixelAbbildung();
  double xAnfang = 0, xSpanne = 1, yEnde = 0, ySpanne = 1;
  int breite1 = 0, hoehe1 = 0;
};
tPixelAbbildung pixelAbbildung();


void schreibeSkalenWert(double v, int px, int py, bool waagrecht);
void zeichneXSkala();
void zeichneYSkala();
void zeichneRaster(int schritt);
void zeichneKoSys();
void zeichnePunkt(int px, int py, int radius, std::uint32_t stiftFarbe, std::uint32_t pinselFarbe,
                  int stiftBreite, int stiftStil, int pinselStil);
// zeichnePunkt at every position, in this order, with each position drawn
// once, where it comes last: on the bitmap a marker drawn again covers the
// same pixels with the same colours, so the picture is the same. Markers of
// one colour go onto a plain bitmap in one step. Where edges are smoothed a
// repeated marker would darken its edge; there, too, each position counts
// once, and a marker wholly under the solid inner parts of markers that are
// drawn is left out.
void zeichnePunkte(const std::vector<QPoint>& punkte, int radius, std::uint32_t stiftFarbe,
                   std::uint32_t pinselFarbe, int stiftBreite, int stiftStil, int pinselStil);

// Smoothed markers a drawing leaves for later: drawn one after the other as
// bild with its top-left corner at each of lagen (logical pixels of the
// surface they were left from).
struct tMarkerRest {
  QImage bild;
  std::vector<QPoint> lagen;
  std::size_t gezeichnet = 0;
  bool fertig() const { return gezeichnet >= lagen.size(); }
};
// While set, zeichnePunkte leaves the smoothed markers of a call with more
// than markerRestAb positions in it instead of drawing them: for a drawing
// whose markers come last, that draws them later piece by piece
// (markerRestZeichnen) where drawing them at once would hold the event
// loop too long (200,000 markers at ratio 2: 100 ms and more).
inline tMarkerRest* markerRest = nullptr;
inline constexpr std::size_t markerRestAb = 20000;
// Draws the next markers of rest onto geraet, the surface they were left
// from, for about ms milliseconds (at least one marker); true when all are
// drawn. The pixels are those drawing them at once gives.
bool markerRestZeichnen(QPaintDevice& geraet, tMarkerRest& rest, int ms);
void bildInsClipboard(const QImage& flaeche, int x, int y, int breite, int hoehe);

}  // namespace nodalis
