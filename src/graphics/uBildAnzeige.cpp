#include "uBildAnzeige.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtMath>

#include <cmath>

namespace nodalis {

TBildAnzeige::TBildAnzeige(QWidget* eltern) : QWidget(eltern) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Click focus for the keys; no place in the tab order of the edits.
  setFocusPolicy(Qt::ClickFocus);
  restTakt = new QTimer(this);
  restTakt->setInterval(0);
  connect(restTakt, &QTimer::timeout, this, &TBildAnzeige::restZeichnen);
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
  restVerwerfen();
  update();
}

QPointF TBildAnzeige::bildStelle(QPointF stelle) const {
  if (bitmap.isNull() || width() <= 0 || height() <= 0) return stelle;
  return QPointF(stelle.x() * bitmap.width() / width(), stelle.y() * bitmap.height() / height());
}

QSize TBildAnzeige::gezeigteGroesse() const {
  const qreal faktor = devicePixelRatioF();
  return QSize(qCeil(width() * faktor), qCeil(height() * faktor));
}

// The ratio the picture is drawn at: the screen's ratio, times the control's
// size over the bitmap's. At the start size this is the screen's ratio.
void TBildAnzeige::scharfZeichnen(const std::function<tRest(QPaintDevice&)>& zeichne) {
  restVerwerfen();
  scharfStand = bildStand;
  if (gezeigteGroesse() == bild().size()) {
    scharf = QImage();
    update();
    return;
  }
  scharfesBildVorbereiten();
  rest = zeichne(scharf);
  if (rest) restTakt->start();
  update();
}

void TBildAnzeige::scharfZeichnenSpaeter(std::function<tRest(QPaintDevice&)> zeichne, std::function<bool()> gilt) {
  if (gezeigteGroesse() == bild().size()) {
    scharfZeichnen(zeichne);
    return;
  }
  restVerwerfen();
  scharfStand = bildStand;
  spaeter = std::move(zeichne);
  spaeterGilt = std::move(gilt);
  restTakt->start();
  update();
}

void TBildAnzeige::scharfesBildVorbereiten() {
  const QSize geraetePixel = gezeigteGroesse();
  const qreal verhaeltnis = scharfesVerhaeltnis();
  if (scharf.size() != geraetePixel || scharfFuer != verhaeltnis) {
    scharf = QImage(geraetePixel, QImage::Format_RGB32);
    scharf.setDevicePixelRatio(verhaeltnis);
    scharfFuer = verhaeltnis;
  }
  scharf.fill(Qt::white);
}

// One step per turn: the picture put off by scharfZeichnenSpaeter, then
// piece by piece the rest it leaves, on the picture it was left from.
void TBildAnzeige::restZeichnen() {
  if (spaeter) {
    const auto zeichne = std::move(spaeter);
    const auto gilt = std::move(spaeterGilt);
    spaeter = nullptr;
    spaeterGilt = nullptr;
    if (!gilt || !gilt()) {
      restVerwerfen();
      scharf = QImage();
      update();
      return;
    }
    scharfesBildVorbereiten();
    rest = zeichne(scharf);
    if (rest) return;
  } else if (rest && !rest(scharf)) {
    return;
  }
  restVerwerfen();
  update();
}

void TBildAnzeige::restVerwerfen() {
  rest = nullptr;
  spaeter = nullptr;
  spaeterGilt = nullptr;
  restTakt->stop();
}

qreal TBildAnzeige::scharfesVerhaeltnis() const { return devicePixelRatioF() * width() / bitmap.width(); }

// The image's own ratio reads back rounded (QPaintDevice passes it as
// integers), so the ratio it was made for is kept beside it.
bool TBildAnzeige::scharfPasst() const {
  return !scharf.isNull() && !scharfHatRest() && scharfStand == bildStand && scharf.size() == gezeigteGroesse() &&
         scharfFuer == scharfesVerhaeltnis();
}

// A rest still being drawn is drawn to the end first.
QImage TBildAnzeige::gezeigtesBild() {
  while (scharfHatRest() && scharfStand == bildStand) restZeichnen();
  QImage gezeigt;
  if (scharfPasst()) {
    gezeigt = scharf.copy();
  } else {
    const bool pixelGenau = bild().size() == size();
    gezeigt = bild().scaled(gezeigteGroesse(), Qt::IgnoreAspectRatio,
                            pixelGenau ? Qt::FastTransformation : Qt::SmoothTransformation);
  }
  gezeigt.setDevicePixelRatio(1);
  return gezeigt;
}

// The sharp picture pixel for pixel on the screen; without one, the bitmap:
// as it is at the start size, else smoothly scaled to the control.
void TBildAnzeige::paintEvent(QPaintEvent*) {
  QPainter maler(this);
  maler.fillRect(rect(), palette().window());
  if (scharfPasst()) {
    const QRectF ziel(QPointF(0, 0), QSizeF(scharf.size()) / devicePixelRatioF());
    maler.drawImage(ziel, scharf, QRectF(scharf.rect()));
  } else if (!bitmap.isNull()) {
    if (bitmap.size() == size()) {
      maler.drawImage(0, 0, bitmap);
    } else {
      maler.setRenderHint(QPainter::SmoothPixmapTransform);
      maler.drawImage(QRectF(rect()), bitmap, QRectF(bitmap.rect()));
    }
  }
}

void TBildAnzeige::resizeEvent(QResizeEvent* ereignis) {
  QWidget::resizeEvent(ereignis);
  if (beiGroessenAenderung) beiGroessenAenderung();
  update();
}

bool TBildAnzeige::event(QEvent* ereignis) {
  if (ereignis->type() == QEvent::ToolTip && tipText) {
    auto* hilfe = static_cast<QHelpEvent*>(ereignis);
    // Valid for this one pixel: the next rest shows the coordinates there.
    const QPointF mitte = bildStelle(QPointF(hilfe->pos()) + QPointF(0.5, 0.5));
    const QPoint bildPixel(qFloor(mitte.x()), qFloor(mitte.y()));
    QToolTip::showText(hilfe->globalPos(), tipText(bildPixel), this, QRect(hilfe->pos(), QSize(1, 1)));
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
  beimRad(bildStelle(ereignis->position()), wert / 120.0, ereignis->modifiers());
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
  if (beimZiehen) beimZiehen(bildStelle(ereignis->position()) - bildStelle(ziehStart));
}

void TBildAnzeige::mouseReleaseEvent(QMouseEvent* ereignis) {
  if (ereignis->button() == Qt::LeftButton && zieht) {
    if (beimZiehen) beimZiehen(bildStelle(ereignis->position()) - bildStelle(ziehStart));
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
