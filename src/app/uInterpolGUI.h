#pragma once
// The main window Form1: model and decimals choice, the compute command with
// its reports, the evaluation at x0 and the buttons of the other two windows.

#include "uBerechnung.h"

#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;
class QProgressDialog;
class QThread;
class QTimer;

namespace Ui {
class TForm1;
}

namespace nodalis {

class tMemoSchreiber;
class tZellAuszug;
class TStringGitter;
struct tBerechnungsErgebnis;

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

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void FormCreate();
  void aussehenEinrichten();
  void ereignisseVerbinden();
  int stueckFuerX0() const;
  void tabelleImHintergrund(TStringGitter& gitter);
  // zellen, when given, are read into auftrag's points in the worker first.
  void berechnungImHintergrund(struct tBerechnungsAuftrag auftrag, std::shared_ptr<tZellAuszug> zellen = {});
  void markierungenUebernehmen();
  void hintergrundFertig();
  // The result's memo text goes into the memo; then the result is applied.
  void ergebnisSchreiben(std::shared_ptr<tBerechnungsErgebnis> ergebnis);
  void ergebnisUebernehmen(const tBerechnungsErgebnis& ergebnis);
  void fortschrittZeigen();
  void laufBeenden();

  std::unique_ptr<Ui::TForm1> ui;
  QButtonGroup* modellGruppe = nullptr;

  // The compute command off the event loop.
  QThread* rechner = nullptr;
  QProgressDialog* fortschrittsAnzeige = nullptr;
  QTimer* fortschrittsTakt = nullptr;
  tMemoSchreiber* memoSchreiber = nullptr;
  std::shared_ptr<std::atomic<bool>> abbruch;
  std::shared_ptr<std::atomic<int>> promille;
  std::shared_ptr<tBerechnungsErgebnis> ergebnisImBau;
  std::string rechenFehler;
  // Rows the worker's table reading marks "xx", applied with the result.
  std::vector<int> zuMarkieren;
  bool keineDatenGelesen = false;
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
