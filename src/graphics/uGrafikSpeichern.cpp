/*
 * Offers the save dialog and writes the graph picture as PNG or SVG. grafikDateiImDialog builds
 * its filter list from the shown size and returns the name together with the chosen picture size.
 * grafikSpeichern then opens a QSaveFile and writes either the given image as PNG or an SVG made
 * by running the drawing callback on a QSvgGenerator. It commits only after the writing succeeded.
 * Each failure returns a German message with the native path, and success returns an empty string.
 */
#include "uGrafikSpeichern.h"

#include "uDateiOrdner.h"
#include "uKoSysTools.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QSvgGenerator>

#include <exception>

namespace nodalis {

namespace {

QString svgSchreiben(QSaveFile& datei, const QSize& groesse, const std::function<void()>& zeichne) {
  QSvgGenerator svg;
  svg.setOutputDevice(&datei);
  svg.setSize(groesse);
  // The view box equals the size, so one SVG unit is one bitmap pixel.
  svg.setViewBox(QRect(QPoint(0, 0), groesse));
  svg.setTitle(QStringLiteral("Interpolation Grafik"));
  try {
    aufAndererFlaeche(svg, false, zeichne);
  } catch (const std::exception& fehler) {
    return QString::fromUtf8(fehler.what());
  }
  return {};
}

}  // namespace

QString dateiVorschlag() { return dateiImOrdner(QStringLiteral("grafik.png")); }

tGrafikDatei grafikDateiImDialog(QWidget* eltern, const QString& vorschlag, QSize gezeigt) {
  const QString png = QStringLiteral("PNG-Bild, 513 × 513 (*.png)");
  const QString pngGezeigt =
      QStringLiteral("PNG-Bild wie angezeigt, %1 × %2 (*.png)").arg(gezeigt.width()).arg(gezeigt.height());
  const QString svg = QStringLiteral("SVG-Grafik (*.svg)");
  // The filter for the shown size appears only when that size differs from 513 × 513.
  const bool andereGroesse = gezeigt != QSize(513, 513);
  QStringList filter{png};
  if (andereGroesse) filter << pngGezeigt;
  filter << svg;
  // The dialog overwrites gewaehlt with the text of the chosen filter, and both the suffix and
  // wieGezeigt below are decided by comparing against it.
  QString gewaehlt = png;
  tGrafikDatei datei;
  datei.name = QFileDialog::getSaveFileName(eltern, QStringLiteral("Grafik speichern"), vorschlag,
                                            filter.join(QStringLiteral(";;")), &gewaehlt);
  // Only a name without any suffix gets one, so "bild.jpg" is kept as typed and later refused by
  // grafikSpeichern.
  if (!datei.name.isEmpty() && QFileInfo(datei.name).suffix().isEmpty())
    datei.name += gewaehlt == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
  // andereGroesse covers the case where pngGezeigt was never offered and so cannot match.
  datei.wieGezeigt = andereGroesse && gewaehlt == pngGezeigt;
  return datei;
}

QString grafikSpeichern(const QString& name, const QImage& bitmap, const std::function<void()>& zeichne) {
  QString pfad = name;
  // The suffix is compared in lower case, so .PNG and .Svg are accepted while the name keeps its
  // own case.
  QString endung = QFileInfo(pfad).suffix().toLower();
  if (endung.isEmpty()) {
    pfad += QStringLiteral(".png");
    endung = QStringLiteral("png");
  }
  const QString nichtGespeichert = QStringLiteral("Die Grafik wurde nicht gespeichert:\n%1\n%2");
  if (endung != QLatin1String("png") && endung != QLatin1String("svg"))
    return nichtGespeichert.arg(QDir::toNativeSeparators(pfad),
                                QStringLiteral("Nur PNG (.png) und SVG (.svg) sind möglich !"));

  QSaveFile datei(pfad);
  if (!datei.open(QIODevice::WriteOnly))
    return nichtGespeichert.arg(QDir::toNativeSeparators(pfad), schreibFehlerGrund(pfad));
  if (endung == QLatin1String("svg")) {
    const QString fehler = svgSchreiben(datei, bitmap.size(), zeichne);
    if (!fehler.isEmpty()) return nichtGespeichert.arg(QDir::toNativeSeparators(pfad), fehler);
  } else if (!bitmap.save(&datei, "PNG")) {
    return nichtGespeichert.arg(QDir::toNativeSeparators(pfad), datei.errorString());
  }
  // The target is replaced only here. Every earlier return skips the commit, so the uncommitted
  // QSaveFile discards its temporary file.
  if (!datei.commit())
    return nichtGespeichert.arg(QDir::toNativeSeparators(pfad), schreibFehlerGrund(pfad));
  return {};
}

}  // namespace nodalis
