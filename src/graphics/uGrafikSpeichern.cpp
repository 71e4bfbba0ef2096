#include "uGrafikSpeichern.h"

#include "uKoSysTools.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgGenerator>

#include <exception>

namespace nodalis {

namespace {

QString letzterOrdner;  // this session only

QString svgSchreiben(QSaveFile& datei, const QSize& groesse, const std::function<void()>& zeichne) {
  QSvgGenerator svg;
  svg.setOutputDevice(&datei);
  svg.setSize(groesse);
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

QString dateiVorschlag() {
  QString ordner = letzterOrdner;
  if (ordner.isEmpty()) ordner = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (ordner.isEmpty()) ordner = QDir::homePath();
  return QDir(ordner).filePath(QStringLiteral("grafik.png"));
}

QString grafikSpeichern(const QString& name, const QImage& bitmap, const std::function<void()>& zeichne) {
  QString pfad = name;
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
    return nichtGespeichert.arg(QDir::toNativeSeparators(pfad), datei.errorString());
  if (endung == QLatin1String("svg")) {
    const QString fehler = svgSchreiben(datei, bitmap.size(), zeichne);
    if (!fehler.isEmpty()) return nichtGespeichert.arg(QDir::toNativeSeparators(pfad), fehler);
  } else if (!bitmap.save(&datei, "PNG")) {
    return nichtGespeichert.arg(QDir::toNativeSeparators(pfad), datei.errorString());
  }
  if (!datei.commit())
    return nichtGespeichert.arg(QDir::toNativeSeparators(pfad), datei.errorString());
  letzterOrdner = QFileInfo(pfad).absolutePath();
  return {};
}

}  // namespace nodalis
