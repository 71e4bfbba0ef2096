#pragma once
// Saving the graph picture as PNG or SVG.

#include <QImage>
#include <QString>

#include <functional>

namespace nodalis {

// "grafik.png" in the folder of the last save of this session, at first in
// the user's picture folder.
QString dateiVorschlag();

// Writes datei: an SVG file (suffix .svg) by running zeichne on an SVG
// generator of the bitmap's size, so that text stays text; otherwise the
// bitmap as PNG (".png" is added to a name without suffix). Goes through a
// temporary file that replaces datei only when everything was written.
// Returns an empty string, or the German reason why nothing was saved.
QString grafikSpeichern(const QString& datei, const QImage& bitmap, const std::function<void()>& zeichne);

}  // namespace nodalis
