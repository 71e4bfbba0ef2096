#pragma once
// Saving the graph picture as PNG or SVG.

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace nodalis {

// The answer of the save dialog: the file, and for a PNG whether it gets the
// picture as shown instead of the 513 × 513 bitmap.
struct tGrafikDatei {
  QString name;
  bool wieGezeigt = false;
};

// The save dialog, proposing vorschlag; a name without suffix gets the one
// of the chosen filter. A PNG is offered at 513 × 513 (the bitmap) and, when
// the window shows the picture at another size (gezeigt device pixels), at
// that size too; then SVG. An empty name cancels.
tGrafikDatei grafikDateiImDialog(QWidget* eltern, const QString& vorschlag, QSize gezeigt);

// "grafik.png" in the folder the file dialogs start in (dateiOrdner).
QString dateiVorschlag();

// Writes datei: an SVG file (suffix .svg) by running zeichne on an SVG
// generator of the bitmap's size, so that text stays text; otherwise the
// bitmap as PNG (".png" is added to a name without suffix). Goes through a
// temporary file that replaces datei only when everything was written.
// Returns an empty string, or the German reason why nothing was saved.
QString grafikSpeichern(const QString& datei, const QImage& bitmap, const std::function<void()>& zeichne);

}  // namespace nodalis
