#pragma once
// The file dialogs of the program and the files they lead to: the folder the
// dialogs start in (the one last chosen in any of them while the program
// runs, at first the documents folder), the dialogs themselves, and writing
// a file through a temporary file that replaces it only when complete, with
// a German reason when that fails.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <vector>

class QWidget;

namespace nodalis {

// The folder of the last file chosen in a dialog of this run; at first the
// user's documents folder, where it does not exist the home folder.
QString dateiOrdner();
// The file name in that folder.
QString dateiImOrdner(const QString& name);
// Remembers the folder of datei for the next dialog, when it exists.
void dateiOrdnerMerken(const QString& datei);
// Back to the documents folder (for tests).
void dateiOrdnerVergessen();

// A save dialog titled titel, proposing vorschlag, with one filter (such as
// "CSV-Tabelle (*.csv)"); a name without suffix gets endung (".csv"). An
// empty name cancels.
QString speichernDialog(QWidget* eltern, const QString& titel, const QString& vorschlag, const QString& filter,
                        const QString& endung);
// An open dialog starting in ordner; an empty name cancels.
QString oeffnenDialog(QWidget* eltern, const QString& titel, const QString& ordner, const QString& filter);

// Why datei cannot be written, in German, as far as the file system tells.
QString schreibFehlerGrund(const QString& datei);

// Writes inhalt into datei through a temporary file beside it, which
// replaces datei only once everything is written; on failure nothing is
// left behind and datei keeps what it held. Returns an empty string, or the
// German reason. Safe in a worker thread.
QString dateiSchreiben(const QString& datei, const QByteArray& inhalt);
// The same with the pieces of teile one after the other; once halt is set
// it stops between two pieces and leaves nothing behind.
QString dateiSchreiben(const QString& datei, const std::vector<QByteArray>& teile, const std::atomic<bool>& halt);

}  // namespace nodalis
