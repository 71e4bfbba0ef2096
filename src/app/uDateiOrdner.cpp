/*
 * Keeps the folder the file dialogs start in, runs the save and open dialogs, and writes files
 * through QSaveFile so that a failed or stopped write leaves the target as it was.
 * dateiOrdnerMerken sets a file-scope string that dateiOrdner and dateiImOrdner read; it lives in
 * memory only, so each run starts again at the documents or home folder. Both writers end in the
 * same loop, and each failure becomes a German reason from schreibFehlerGrund, while an empty
 * string means success.
 */
#include "uDateiOrdner.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace nodalis {

namespace {

// Empty stands for nothing remembered yet, which sends dateiOrdner to startOrdner.
QString letzterOrdner;  // this run only

// A documents folder that does not exist (yet) would open the dialog in
// its parent with the folder's name as the file name.
QString startOrdner() {
  const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !ordner.isEmpty() && QFileInfo(ordner).isDir() ? ordner : QDir::homePath();
}

}  // namespace

QString dateiOrdner() { return letzterOrdner.isEmpty() ? startOrdner() : letzterOrdner; }

QString dateiImOrdner(const QString& name) { return QDir(dateiOrdner()).filePath(name); }

void dateiOrdnerMerken(const QString& datei) {
  const QFileInfo info(datei);
  // An empty name, or a path whose folder is not an existing directory, leaves the remembered
  // folder unchanged.
  if (datei.isEmpty() || !QFileInfo(info.absolutePath()).isDir()) return;
  letzterOrdner = info.absolutePath();
}

void dateiOrdnerVergessen() { letzterOrdner.clear(); }

QString speichernDialog(QWidget* eltern, const QString& titel, const QString& vorschlag, const QString& filter,
                        const QString& endung) {
  QString name = QFileDialog::getSaveFileName(eltern, titel, vorschlag, filter);
  // Only a name with no suffix at all gets endung: with ".csv", "daten" becomes "daten.csv", while
  // "daten.txt" stays as chosen.
  if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += endung;
  return name;
}

QString oeffnenDialog(QWidget* eltern, const QString& titel, const QString& ordner, const QString& filter) {
  return QFileDialog::getOpenFileName(eltern, titel, ordner, filter);
}

QString schreibFehlerGrund(const QString& datei) {
  const QFileInfo info(datei);
  const QFileInfo ordner(info.absolutePath());
  // The checks run from the folder to the file and the first that matches is reported; the last
  // message applies when none of them finds an obstacle.
  if (!ordner.exists()) return QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(QDir::toNativeSeparators(ordner.filePath()));
  if (!ordner.isDir()) return QStringLiteral("„%1“ ist kein Ordner.").arg(QDir::toNativeSeparators(ordner.filePath()));
  if (info.isDir()) return QStringLiteral("Unter diesem Namen gibt es schon einen Ordner.");
  if (info.exists() && !info.isWritable()) return QStringLiteral("Die Datei ist schreibgeschützt.");
  if (!ordner.isWritable()) return QStringLiteral("In diesem Ordner darf nicht geschrieben werden.");
  return QStringLiteral("Die Datei konnte nicht geschrieben werden (Datenträger voll?).");
}

QString dateiSchreiben(const QString& datei, const QByteArray& inhalt) {
  // A halt that is never set, so the single piece is always written to the end.
  const std::atomic<bool> nie{false};
  return dateiSchreiben(datei, std::vector<QByteArray>{inhalt}, nie);
}

QString dateiSchreiben(const QString& datei, const std::vector<QByteArray>& teile, const std::atomic<bool>& halt) {
  QSaveFile ziel(datei);
  if (!ziel.open(QIODevice::WriteOnly)) return schreibFehlerGrund(datei);
  for (const QByteArray& teil : teile) {
    if (halt.load()) {
      // Discarding the temporary file keeps datei as it was.
      ziel.cancelWriting();
      return QStringLiteral("Abgebrochen.");
    }
    if (ziel.write(teil) != teil.size()) {
      ziel.cancelWriting();
      return schreibFehlerGrund(datei);
    }
  }
  // Only commit replaces datei; when it fails, datei keeps its old content.
  if (!ziel.commit()) return schreibFehlerGrund(datei);
  return {};
}

}  // namespace nodalis
