#pragma once
// Looks shared by the three windows: colours, fonts, positions, speed buttons.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;
class QToolButton;
class QWidget;

namespace nodalis {

// $00BBGGRR colour value as a QColor.
QColor farbeAusWert(std::uint32_t bgr);

// Background colour of a widget (its window role, or the given role).
void hintergrund(QWidget* widget, const QColor& farbe, QPalette::ColorRole rolle = QPalette::Window);

// Font with a size in pixels.
QFont schrift(const QString& familie, int pixel, bool fett);

// Child positions inside a group box count from the top-left corner of its
// client area, below the caption, as in the stored layout.
void gruppenInhaltVersetzen(QWidget* gruppe);

// Labels grow to their text, as auto-sized labels do, so that no caption is
// cut off in a font wider than the one the layout was made with.
void beschriftungenAnpassen(QWidget* fenster);

// A transparent picture of the given size, drawn by zeichne.
QPixmap knopfBild(int breite, int hoehe, const std::function<void(QPainter&)>& zeichne);

// The frame rect moved, only as far as needed, into the area; a frame larger
// than the area is cut to it (its top-left part, where the controls are,
// stays visible).
QRect lageImBereich(const QRect& rahmen, const QRect& bereich);

// kind keeps its distance to the right and bottom edges of fenster when
// fenster is resized (its top-left corner stays); fenster's present size
// becomes its minimum size.
void mitFensterWachsen(QWidget* fenster, QWidget* kind);

// Places a window before it is shown so that its frame lies wholly within the
// available area of its screen, at any scale factor. A window cut to the
// area may be that small from then on (its minimum size shrinks to it).
void fensterAufBildschirm(QWidget* fenster);

// A speed button shows its picture and hint and takes no keyboard focus.
void speedButtonEinrichten(QToolButton* knopf, const QPixmap& bild);

}  // namespace nodalis
