#pragma once
// The graph window FormKoSys, the plot, and the evaluation of the current interpolant.

#include "uAustrittEdit.h"

#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QEvent;
class QPaintEvent;

namespace Ui {
class TFormKoSys;
}

namespace nodalis {

// The image control: shows its retained bitmap, the drawing surface.
class TBildAnzeige : public QWidget {
  Q_OBJECT

 public:
  explicit TBildAnzeige(QWidget* eltern = nullptr);
  // Creates the bitmap in the control's size on the first call.
  QImage& bild();

 protected:
  void paintEvent(QPaintEvent* ereignis) override;

 private:
  QImage bitmap;
};

class TFormKoSys : public QWidget {
  Q_OBJECT

 public:
  explicit TFormKoSys(QWidget* eltern = nullptr);
  ~TFormKoSys() override;

  TBildAnzeige* Image1() const;

  void FormCreate();
  void FormActivate();
  void EditXvonbisExit();
  void EditYvonbisExit();
  void EditSkalenExit();
  void EditAchsenExit();
  void ComboBoxRasterChange();
  void SpeedButtonInsClipboardClick();

 protected:
  void changeEvent(QEvent* ereignis) override;

 private:
  void aussehenEinrichten();
  void zahlenPaarUebernehmen(QLineEdit* edit, double& a, double& b);
  void fehlerPosMelden(int fehler);

  std::unique_ptr<Ui::TFormKoSys> ui;
  // The activation that follows our own message box is no return of the
  // user: it must not overwrite the text the user typed.
  bool aktivierungUebergehen = false;
};

extern TFormKoSys* FormKoSys;

// Full redraw: white surface, coordinate system, the curve of the current
// interpolant (only while its coefficients belong to the points, else none),
// the data points. Equal range ends throw tRechenFehler after the surface
// was cleared.
void zeichneGrafik();

// Piece stueck of the interpolant from von to bis, column by column, in farbe
// ($00BBGGRR) with the pen width kurvenBreite.
void zeichneKurve(int stueck, double von, double bis, std::uint32_t farbe);

// Red circles of radius 4 at the data points.
void zeichneDatenPunkte();

// Two numbers separated by the first blank; "," or "." as decimal point.
// fehler is 0 on success, else the 1-based position of the first wrong
// character in text. a is written once the first number is read, b once the
// second is.
void leseZahlenPaar(const std::string& text, double& a, double& b, int& fehler);

// The text before and after its first blank (neither trimmed); fehler 1 when
// there is no blank, else 0.
void teileText(const std::string& text, std::string& links, std::string& rechts, int& fehler);

// Value of the current interpolant at x: the Newton polynomial (i ignored) or
// spline piece i. Throws std::logic_error instead of evaluating coefficients
// that do not belong to the points now in datX/datY and to interpolModell
// (callers ask koeffAktuell() first), and std::out_of_range for a piece
// index outside 0 … anzPunkte-2.
double interpolWert(double x, int i);

}  // namespace nodalis
