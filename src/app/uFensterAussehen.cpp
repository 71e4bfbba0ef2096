/*
 * Helpers for the windows' colours, fonts, button pictures and geometry. farbeAusWert turns a
 * $00BBGGRR value into a QColor through a small per-thread cache. The layout helpers shift group
 * box children below the caption, widen labels to their text, and keep one child stretched with
 * its window through an event filter. fensterAufBildschirm estimates the frame of a window not yet
 * shown and uses lageImBereich to fit it into the screen's available area.
 */
#include "uFensterAussehen.h"

#include <algorithm>
#include <array>

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

namespace nodalis {

// A redraw asks for the colour of every spline piece, a million times at a
// million points, and uses a dozen colours: the last ones asked for are kept.
QColor farbeAusWert(std::uint32_t bgr) {
  struct tEintrag {
    std::uint32_t wert = 0;
    bool gueltig = false;
    QColor farbe;
  };
  // Each thread has its own 32 slots, so no locking is needed; a slot holds one value, and a
  // colliding value replaces it.
  thread_local std::array<tEintrag, 32> zuletzt;
  // A multiplicative hash: the product wraps modulo 2^32, and shifting right by 27 keeps its top
  // five bits, an index from 0 to 31.
  tEintrag& eintrag = zuletzt[(bgr * 2654435761u) >> 27];
  // gueltig tells an empty slot from one holding the value 0; the low byte is red, the next green,
  // the third blue, so 0x0000FF gives pure red.
  if (!eintrag.gueltig || eintrag.wert != bgr)
    eintrag = {bgr, true,
               QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                      static_cast<int>((bgr >> 16) & 0xFF))};
  return eintrag.farbe;
}

void hintergrund(QWidget* widget, const QColor& farbe, QPalette::ColorRole rolle) {
  QPalette palette = widget->palette();
  palette.setColor(rolle, farbe);
  widget->setPalette(palette);
  // A child widget paints its Window role only with autoFillBackground set.
  if (rolle == QPalette::Window) widget->setAutoFillBackground(true);
}

QFont schrift(const QString& familie, int pixel, bool fett) {
  QFont f(familie);
  f.setPixelSize(pixel);
  f.setBold(fett);
  return f;
}

void gruppenInhaltVersetzen(QWidget* gruppe) {
  // Polishing first applies the style, so contentsRect already includes the caption's margin.
  gruppe->ensurePolished();
  const QPoint ursprung = gruppe->contentsRect().topLeft();
  for (QObject* kind : gruppe->children()) {
    auto* widget = qobject_cast<QWidget*>(kind);
    // Windows and groups with a layout are skipped; each call shifts the children again by the
    // same amount.
    if (widget && !widget->isWindow() && gruppe->layout() == nullptr)
      widget->move(widget->pos() + ursprung);
  }
}

void beschriftungenAnpassen(QWidget* fenster) {
  for (QLabel* beschriftung : fenster->findChildren<QLabel*>()) {
    const QSize noetig = beschriftung->sizeHint();
    // Labels only grow: one already larger than its hint keeps its size.
    beschriftung->resize(std::max(beschriftung->width(), noetig.width()),
                         std::max(beschriftung->height(), noetig.height()));
  }
}

QPixmap knopfBild(int breite, int hoehe, const std::function<void(QPainter&)>& zeichne) {
  QPixmap bild(breite, hoehe);
  // A new QPixmap's pixels are undefined; the fill leaves whatever zeichne does not paint
  // transparent.
  bild.fill(Qt::transparent);
  QPainter maler(&bild);
  maler.setRenderHint(QPainter::Antialiasing, true);
  zeichne(maler);
  return bild;
}

namespace {

// Keeps the right and bottom margins of one child as they were when it was made.
class tRandHalter : public QObject {
 public:
  // The margins are measured once, here, so the child needs its final place and the window its
  // design size; parented to fenster, the holder is deleted with it.
  tRandHalter(QWidget* fenster, QWidget* kind)
      : QObject(fenster), fenster(fenster), kind(kind),
        rechts(fenster->width() - kind->x() - kind->width()),
        unten(fenster->height() - kind->y() - kind->height()) {
    fenster->installEventFilter(this);
  }

 protected:
  // With the window 800 wide and the child at x 10 and 700 wide, rechts is 90; widened to 1000,
  // the child becomes 900. Returning false lets the resize reach the window.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (objekt == fenster && ereignis->type() == QEvent::Resize)
      kind->resize(std::max(fenster->width() - kind->x() - rechts, 0),
                   std::max(fenster->height() - kind->y() - unten, 0));
    return false;
  }

 private:
  QWidget* fenster;
  QWidget* kind;
  int rechts, unten;
};

}  // namespace

void mitFensterWachsen(QWidget* fenster, QWidget* kind) {
  new tRandHalter(fenster, kind);
  fenster->setMinimumSize(fenster->size());
}

QRect lageImBereich(const QRect& rahmen, const QRect& bereich) {
  // Cutting the size first keeps the clamp ranges valid: an area from 0 to 1919 and a frame 500
  // wide at 1700 move the frame to 1420.
  QRect lage(rahmen.topLeft(), rahmen.size().boundedTo(bereich.size()));
  lage.moveLeft(std::clamp(lage.left(), bereich.left(), bereich.right() - lage.width() + 1));
  lage.moveTop(std::clamp(lage.top(), bereich.top(), bereich.bottom() - lage.height() + 1));
  return lage;
}

namespace {

// A window not yet shown has no frame: assume a title bar and thin borders.
QMargins rahmenRaender(QWidget* fenster) {
  // Before the first show both rects are equal, which the test below detects.
  const QRect rahmen = fenster->frameGeometry();
  const QRect innen = fenster->geometry();
  if (rahmen != innen)
    return {innen.left() - rahmen.left(), innen.top() - rahmen.top(), rahmen.right() - innen.right(),
            rahmen.bottom() - innen.bottom()};
  return {4, 30, 4, 4};
}

}  // namespace

void fensterAufBildschirm(QWidget* fenster) {
  // The screen under the window's centre, else the one Qt assigns; with neither nothing is moved.
  QScreen* bildschirm = QGuiApplication::screenAt(fenster->geometry().center());
  if (!bildschirm) bildschirm = fenster->screen();
  if (!bildschirm) return;
  const QMargins raender = rahmenRaender(fenster);
  const QRect rahmen = fenster->geometry().marginsAdded(raender);
  const QRect lage = lageImBereich(rahmen, bildschirm->availableGeometry());
  const QRect innen = lage.marginsRemoved(raender);
  if (innen.size() != fenster->size()) {
    // The minimum is lowered first, since otherwise resize would stop at the old minimum.
    fenster->setMinimumSize(fenster->minimumSize().boundedTo(innen.size()));
    fenster->resize(innen.size());
  }
  fenster->move(lage.topLeft());  // a window's position is that of its frame
}

void speedButtonEinrichten(QToolButton* knopf, const QPixmap& bild) {
  knopf->setIcon(QIcon(bild));
  knopf->setIconSize(bild.size());
  knopf->setFocusPolicy(Qt::NoFocus);
  knopf->setAutoRaise(true);
}

}  // namespace nodalis
