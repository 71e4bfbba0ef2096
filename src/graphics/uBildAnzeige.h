#pragma once
// The image control Image1: shows its retained bitmap at the control's size,
// and reports the mouse and key gestures over it to the graph window in the
// bitmap's pixels.

#include <QImage>
#include <QPaintDevice>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <cstdint>
#include <functional>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QResizeEvent;
class QTimer;
class QWheelEvent;

namespace nodalis {

class TBildAnzeige : public QWidget {
  Q_OBJECT

 public:
  explicit TBildAnzeige(QWidget* eltern = nullptr);
  // Creates the bitmap in the control's size on the first call.
  QImage& bild();

  // The bitmap drawn at the size shown, made anew by scharfZeichnen: for a
  // screen with more device pixels than logical pixels, or a control larger
  // (or smaller) than the bitmap; null when the bitmap itself is shown
  // pixel for pixel.
  const QImage& scharfesBild() const { return scharf; }
  // A step of drawing that draws a piece more of the picture each time it is
  // called, true once the picture is whole.
  using tRest = std::function<bool(QPaintDevice&)>;
  // Draws the picture once more at the size shown (the control's size times
  // the screen's ratio) through zeichne: the same drawing code, in the
  // bitmap's logical pixels. zeichne may leave a rest, which is drawn a
  // piece per turn of the event loop (meanwhile the bitmap is shown,
  // scaled). The sharp picture is shown while the bitmap has not changed
  // since and the control keeps its size.
  void scharfZeichnen(const std::function<tRest(QPaintDevice&)>& zeichne);
  // The same in a later turn of the event loop, so that the bitmap's redraw
  // is shown first, and only while gilt() still holds then (else there is
  // no sharp picture until the next scharfZeichnen).
  void scharfZeichnenSpaeter(std::function<tRest(QPaintDevice&)> zeichne, std::function<bool()> gilt);
  // The sharp picture is still to be drawn, or a rest of it.
  bool scharfHatRest() const { return rest || spaeter; }
  // True while the bitmap has not changed since the last scharfZeichnen.
  bool scharfGilt() const { return scharfStand == bildStand; }
  // The bitmap changed.
  void bildGeaendert();

  // The position in the bitmap's logical pixels under a position in the control.
  QPointF bildStelle(QPointF stelle) const;
  // Device pixels of the picture as shown: the size of the control times the
  // screen's ratio.
  QSize gezeigteGroesse() const;
  // The picture as shown, in those device pixels: the sharp picture, or the
  // bitmap scaled to that size where there is none.
  QImage gezeigtesBild();

  // The control's size changed (the sharp picture no longer fits).
  std::function<void()> beiGroessenAenderung;

  // Gestures, in logical pixels of the picture.
  std::function<void(QPointF stelle, double rasten, Qt::KeyboardModifiers tasten)> beimRad;
  std::function<void(QPointF versatz)> beimZiehen;  // from where the button went down
  std::function<void()> beimZiehBeginn;
  std::function<bool(int taste)> beiTaste;          // true when the key was used
  std::function<QString(QPoint stelle)> tipText;

 protected:
  bool event(QEvent* ereignis) override;
  void paintEvent(QPaintEvent* ereignis) override;
  void wheelEvent(QWheelEvent* ereignis) override;
  void mousePressEvent(QMouseEvent* ereignis) override;
  void mouseMoveEvent(QMouseEvent* ereignis) override;
  void mouseReleaseEvent(QMouseEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;

 private:
  bool scharfPasst() const;
  qreal scharfesVerhaeltnis() const;
  void scharfesBildVorbereiten();
  void restZeichnen();
  void restVerwerfen();

  QImage bitmap;
  QImage scharf;
  qreal scharfFuer = 0;  // the ratio scharf was drawn at
  std::uint64_t bildStand = 0;    // moves on with every change of the bitmap
  std::uint64_t scharfStand = 0;  // the bitmap stand the sharp picture shows
  tRest rest;
  std::function<tRest(QPaintDevice&)> spaeter;
  std::function<bool()> spaeterGilt;
  QTimer* restTakt = nullptr;
  bool zieht = false;
  QPointF ziehStart;
};

}  // namespace nodalis
