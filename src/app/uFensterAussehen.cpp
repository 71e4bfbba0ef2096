#include "uFensterAussehen.h"

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QWidget>

namespace nodalis {

QColor farbeAusWert(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

void hintergrund(QWidget* widget, const QColor& farbe, QPalette::ColorRole rolle) {
  QPalette palette = widget->palette();
  palette.setColor(rolle, farbe);
  widget->setPalette(palette);
  if (rolle == QPalette::Window) widget->setAutoFillBackground(true);
}

QFont schrift(const QString& familie, int pixel, bool fett) {
  QFont f(familie);
  f.setPixelSize(pixel);
  f.setBold(fett);
  return f;
}

void gruppenInhaltVersetzen(QWidget* gruppe) {
  gruppe->ensurePolished();
  const QPoint ursprung = gruppe->contentsRect().topLeft();
  for (QObject* kind : gruppe->children()) {
    auto* widget = qobject_cast<QWidget*>(kind);
    if (widget && !widget->isWindow() && gruppe->layout() == nullptr)
      widget->move(widget->pos() + ursprung);
  }
}

void beschriftungenAnpassen(QWidget* fenster) {
  for (QLabel* beschriftung : fenster->findChildren<QLabel*>()) {
    const QSize noetig = beschriftung->sizeHint();
    beschriftung->resize(std::max(beschriftung->width(), noetig.width()),
                         std::max(beschriftung->height(), noetig.height()));
  }
}

QPixmap knopfBild(int breite, int hoehe, const std::function<void(QPainter&)>& zeichne) {
  QPixmap bild(breite, hoehe);
  bild.fill(Qt::transparent);
  QPainter maler(&bild);
  maler.setRenderHint(QPainter::Antialiasing, true);
  zeichne(maler);
  return bild;
}

void speedButtonEinrichten(QToolButton* knopf, const QPixmap& bild) {
  knopf->setIcon(QIcon(bild));
  knopf->setIconSize(bild.size());
  knopf->setFocusPolicy(Qt::NoFocus);
  knopf->setAutoRaise(true);
}

}  // namespace nodalis
