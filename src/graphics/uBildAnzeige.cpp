#include "uBildAnzeige.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <QtMath>

#include <cmath>

namespace nodalis {

TBildAnzeige::TBildAnzeige(QWidget* eltern) : QWidget(eltern) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Click focus for the keys; no place in the tab order of the edits.
  setFocusPolicy(Qt::ClickFocus);
}

QImage& TBildAnzeige::bild() {
  if (bitmap.isNull()) {
    bitmap = QImage(size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
  }
  return bitmap;
}

void TBildAnzeige::bildGeaendert() {
  ++bildStand;
  update();
}

void TBildAnzeige::scharfZeichnen(const std::function<void(QPaintDevice&)>& zeichne) {
  const qreal faktor = devicePixelRatioF();
  if (faktor <= 1.0) {
    scharf = QImage();
    return;
  }
  const QSize groesse = bild().size();
  const QSize geraetePixel(qCeil(groesse.width() * faktor), qCeil(groesse.height() * faktor));
  if (scharf.size() != geraetePixel || scharf.devicePixelRatioF() != faktor) {
    scharf = QImage(geraetePixel, QImage::Format_RGB32);
    scharf.setDevicePixelRatio(faktor);
  }
  scharf.fill(Qt::white);
  zeichne(scharf);
  scharfStand = bildStand;
  update();
}

void TBildAnzeige::paintEvent(QPaintEvent*) {
  QPainter maler(this);
  maler.fillRect(rect(), palette().window());
  const bool scharfGilt = !scharf.isNull() && scharfStand == bildStand &&
                          scharf.devicePixelRatioF() == devicePixelRatioF();
  if (scharfGilt)
    maler.drawImage(QPointF(0, 0), scharf);
  else if (!bitmap.isNull())
    maler.drawImage(0, 0, bitmap);
}

bool TBildAnzeige::event(QEvent* ereignis) {
  if (ereignis->type() == QEvent::ToolTip && tipText) {
    auto* hilfe = static_cast<QHelpEvent*>(ereignis);
    // Valid for this one pixel: the next rest shows the coordinates there.
    QToolTip::showText(hilfe->globalPos(), tipText(hilfe->pos()), this, QRect(hilfe->pos(), QSize(1, 1)));
    return true;
  }
  return QWidget::event(ereignis);
}

void TBildAnzeige::wheelEvent(QWheelEvent* ereignis) {
  // One notch is 120; Shift turns the wheel sideways on some platforms.
  const QPoint winkel = ereignis->angleDelta();
  const int wert = winkel.y() != 0 ? winkel.y() : winkel.x();
  if (wert == 0 || !beimRad) {
    ereignis->ignore();
    return;
  }
  beimRad(ereignis->position(), wert / 120.0, ereignis->modifiers());
  ereignis->accept();
}

void TBildAnzeige::mousePressEvent(QMouseEvent* ereignis) {
  if (ereignis->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(ereignis);
    return;
  }
  zieht = true;
  ziehStart = ereignis->position();
  if (beimZiehBeginn) beimZiehBeginn();
}

void TBildAnzeige::mouseMoveEvent(QMouseEvent* ereignis) {
  if (!zieht || !(ereignis->buttons() & Qt::LeftButton)) return;
  if (beimZiehen) beimZiehen(ereignis->position() - ziehStart);
}

void TBildAnzeige::mouseReleaseEvent(QMouseEvent* ereignis) {
  if (ereignis->button() == Qt::LeftButton && zieht) {
    if (beimZiehen) beimZiehen(ereignis->position() - ziehStart);
    zieht = false;
  }
}

void TBildAnzeige::keyPressEvent(QKeyEvent* ereignis) {
  if (beiTaste && beiTaste(ereignis->key())) {
    ereignis->accept();
    return;
  }
  QWidget::keyPressEvent(ereignis);
}

}  // namespace nodalis
