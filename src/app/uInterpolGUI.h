#pragma once
// The main window Form1: model and decimals choice, the compute command with
// its reports, the evaluation at x0 and the buttons of the other two windows.

#include "uBerechnung.h"
#include "uMemoText.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;
class QCloseEvent;

namespace Ui {
class TForm1;
}

namespace nodalis {

class tBerichtDatei;
class tHintergrund;
class tMemoSchreiber;
struct tBerechnungsErgebnis;
struct tBerechnungsLauf;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* eltern = nullptr);
  ~TForm1() override;

  // The reports of the compute command: compute the coefficients of their
  // model from datX/datY into the computation state and append them to
  // MemoErgebnisse. A failing computation throws before the first line.
  void newtonAusgabe();
  void splineAusgabe();

  // Appends text after the memo's last line; each CR LF starts a new line, so
  // a text ending with one leaves an empty line.
  void memoAnhaengen(const std::string& text);

  // Largest spline system whose text goes into the memo. Every row of it is
  // one memo line of about 2n tab-separated items, and the memo lays out and
  // paints each visible line whole: at 1,000 rows one paint of the memo takes
  // about 0.2 s, and showing the system 0.35 s; at 250 rows both stay below
  // 0.1 s.
  static constexpr std::size_t matrixAusgabeGrenze = 250;

  // Work (berechnungsAufwand) up to which the compute command runs on the
  // user-interface thread; above it, it runs off the event loop with a
  // progress display and Esc to cancel.
  static inline double synchronGrenze = 3e4;

  // Tables with more rows are read by the compute command off the event
  // loop, together with the rest of its work.
  static inline int tabelleNebenlaeufigAb = 20000;

  // True while a compute command runs off the event loop or writes its text.
  bool berechnungLaeuft() const;
  // Cancels a running compute command: the state stays as before it.
  void berechnungAbbrechen();

  void rdGrpInterpolationsmodellSelectionChanged();
  void cmbBoxNachkommaStellenChange();
  void spBtnZeigeTabelleClick();
  void spBtnZeigeGrafikClick();
  void spBtnBerechneClick();
  void EditStellex0Exit();

  // p(x0) for the state as it is now, without a message: evaluated when the
  // text of EditStellex0 reads as a number and the coefficients of the
  // chosen model belong to the points, otherwise emptied.
  void px0Auffrischen();

  // "Bericht speichern …" in the memo's context menu: asks for a file and
  // writes the memo's text into it as UTF-8, as it stands.
  void aktBerichtSpeichernExecute();
  // Replaces the save dialog of the report when set (tests do): given the
  // proposed file, returns the file; an empty answer cancels.
  std::function<QString(const QString& vorschlag)> berichtDateiFragen;

  // The answers to the question whether to save a changed table before the
  // program ends.
  enum class tBeendenAntwort { speichern, verwerfen, abbrechen };

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  // Closing the main window ends the program: a job off the event loop is
  // stopped and its worker awaited first; then, when the table has changes
  // not saved, the user chooses to save them, to drop them or to stay.
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void FormCreate();
  void aussehenEinrichten();
  void ereignisseVerbinden();
  int stueckFuerX0() const;
  // The steps of the compute command: read, compute, apply (the memo text
  // first, then the state, then the messages).
  void berechnungImHintergrund(std::shared_ptr<tBerechnungsLauf> lauf);
  // memoText: the result's memo text, built in the worker; fertig once it is in.
  void ergebnisSchreiben(tMemoText memoText, std::function<void()> fertig);
  void laufAnwenden(tBerechnungsLauf& lauf);
  void ergebnisUebernehmen(tBerechnungsErgebnis&& ergebnis);
  // True when the program may end now; false keeps it open (cancelled, or
  // saving first, which closes the window once the table is saved).
  bool tabelleVorDemBeenden();
  tBeendenAntwort beendenFragen();

  std::unique_ptr<Ui::TForm1> ui;
  QButtonGroup* modellGruppe = nullptr;

  // The compute command off the event loop.
  tHintergrund* rechner = nullptr;
  tMemoSchreiber* memoSchreiber = nullptr;
  tBerichtDatei* berichtDatei = nullptr;
  bool beendenFrageOffen = false;
  QString berichtName;  // of the last report saved
};

extern TForm1* Form1;

// xa, xe, ya, ye, xSk, ySk of the graph from the points in datX/datY.
void grafikBereicheSetzen();
// Sets those ranges and spacings and keeps them as the computed view.
void bereicheUebernehmen(const tGrafikBereiche& bereiche);

// Shown instead of a value or a curve while the coefficients of the chosen
// model were not computed from the points now in the table's reading.
inline constexpr const char* nichtBerechnetText =
    "Für diese Daten ist das gewählte Modell noch nicht berechnet - bitte neu berechnen !";

}  // namespace nodalis
