#pragma once
// The image control Image1: shows its retained bitmap, and reports the mouse
// and key gestures over it to the graph window.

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
class QWheelEvent;

namespace nodalis {

class TBildAnzeige : public QWidget {
  Q_OBJECT

 public:
  explicit TBildAnzeige(QWidget* eltern = nullptr);
  // Creates the bitmap in the control's size on the first call.
  QImage& bild();

  // The bitmap for a screen with more device pixels than logical pixels,
  // made anew by scharfZeichnen; null at ratio 1.
  const QImage& scharfesBild() const { return scharf; }
  // Draws the picture once more at the screen's ratio through zeichne (the
  // same drawing code, in logical pixels); the sharp picture is shown while
  // the bitmap has not changed since.
  void scharfZeichnen(const std::function<void(QPaintDevice&)>& zeichne);
  // The bitmap changed.
  void bildGeaendert();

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

 private:
  QImage bitmap;
  QImage scharf;
  std::uint64_t bildStand = 0;    // moves on with every change of the bitmap
  std::uint64_t scharfStand = 0;  // the bitmap stand the sharp picture shows
  bool zieht = false;
  QPointF ziehStart;
};

}  // namespace nodalis
