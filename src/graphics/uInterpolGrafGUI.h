#pragma once
// The graph window FormKoSys, the plot, and the evaluation of the current interpolant.

#include "uAnsicht.h"
#include "uAustrittEdit.h"
#include "uBildAnzeige.h"
#include "uGrafikSpeichern.h"

#include <QImage>
#include <QLineEdit>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QEvent;
class QResizeEvent;

namespace Ui {
class TFormKoSys;
}

namespace nodalis {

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
  // Beyond the stored layout: gestures over Image1 and two actions.
  void Image1MouseWheel(QPointF stelle, double rasten, Qt::KeyboardModifiers tasten);
  void Image1MouseDown();
  void Image1MouseMove(QPointF versatz);
  bool Image1KeyDown(int taste);
  QString Image1Hint(QPoint stelle) const;
  void aktGrafikSpeichernExecute();
  void aktAnsichtZuruecksetzenExecute();

  // The state changed under a shown window (a compute command applied its
  // result, the model was switched): the edits show the graph state and the
  // picture is drawn anew. A picture that cannot be drawn (ranges typed
  // empty) stays white without a message; the user saw it when typing.
  void zustandZeigen();

  // Asks for the file name to save to, given the proposed path; an empty
  // answer cancels. A save dialog unless replaced (tests do).
  std::function<QString(const QString& vorschlag)> dateiNameFragen;

  // The answer of the save dialog: the file, and for a PNG whether it gets
  // the picture as shown (gezeigt device pixels) instead of the 513 × 513
  // bitmap.
  using tGrafikDatei = nodalis::tGrafikDatei;
  // Replaces the save dialog when set (tests do); before dateiNameFragen.
  std::function<tGrafikDatei(const QString& vorschlag, QSize gezeigt)> grafikDateiFragen;

 protected:
  void changeEvent(QEvent* ereignis) override;
  // The picture stays square and as large as the window leaves room for
  // below the controls, centred across; the controls keep their places.
  void resizeEvent(QResizeEvent* ereignis) override;

 private:
  void aussehenEinrichten();
  void aktionenEinrichten();
  void editsVerbinden(TAustrittEdit* edit, void (TFormKoSys::*handler)());
  void zahlenPaarUebernehmen(QLineEdit* edit, double& a, double& b, const char* bereichsAchse);
  void fehlerPosMelden(int fehler);
  void fensterMeldung(const QString& text);
  void bildAuffrischen();
  void fokusFensterGewechselt();
  void ansichtAnwenden(const tAnsicht& neu);
  void zahlenEditsSchreiben();

  std::unique_ptr<Ui::TFormKoSys> ui;
  QAction* aktGrafikSpeichern = nullptr;
  QAction* aktAnsichtZuruecksetzen = nullptr;
  // The activation that follows our own message box is no return of the
  // user: it must not overwrite the text the user typed. Any other window
  // that becomes active in between clears it.
  bool aktivierungUebergehen = false;
  bool meldungOffen = false;
  tAnsicht ziehAnfang;  // the view when the left button went down
};

extern TFormKoSys* FormKoSys;

// Full redraw: white surface, coordinate system, the curve of the current
// interpolant (only while its coefficients belong to the points, else a
// note in the bottom-left corner that says why it is missing), the data
// points; on a screen with a device pixel ratio above 1 the shown picture is
// drawn once more at that ratio. Equal range ends throw tRechenFehler after the surface
// was cleared.
void zeichneGrafik();
// One pass of that drawing on the current surface, without the second one.
void grafikZeichnen();
// Draws the sharp picture again for the control's present size, when
// neither the bitmap nor anything the last zeichneGrafik drew from has
// changed since; otherwise the control shows the bitmap scaled until the
// next redraw.
void scharfNachzeichnen();

// True while the bitmap shows the state as it is now: points, coefficients,
// model, ranges, spacings, raster, axis names and colours are those of the
// last zeichneGrafik that ended.
bool grafikAktuell();
// The image control that zeichneGrafik also draws sharp for (nullptr: none).
void scharfeAnzeigeSetzen(TBildAnzeige* anzeige);
TBildAnzeige* scharfeAnzeige();

// Piece stueck of the interpolant from von to bis, column by column, in farbe
// ($00BBGGRR) with the pen width kurvenBreite. A piece narrower than one
// pixel column is evaluated only inside [von, bis]: the next column's x lies
// far outside such a piece, and the cubic continued there draws spikes above
// and below the curve. Wider pieces are walked as they always were (only
// their last column can lie past bis, by at most half a column).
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
