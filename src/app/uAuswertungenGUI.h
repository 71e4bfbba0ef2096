#pragma once
// The "Auswertungen" submenu of the results memo's context menu, and the
// hint on EditWertpx0 that a p(x0) outside the data range is extrapolated.

#include "uAuswertungen.h"

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPoint;

namespace nodalis {

class TForm1;
class tHintergrund;

// Work below this many steps (a few milliseconds) runs at once; above it a
// thread does it behind a progress dialog that Esc cancels.
inline constexpr double auswertungSofortGrenze = 2e6;

inline constexpr const char* extrapolationsHinweisAnfang = "p(x0) ist extrapoliert";

class tAuswertungenSteuerung : public QObject {
  Q_OBJECT

 public:
  explicit tAuswertungenSteuerung(TForm1* form);
  ~tAuswertungenSteuerung() override;

  // The memo's standard context menu with the submenu "Auswertungen" and
  // "Bericht speichern …"; the caller owns it.
  QMenu* kontextMenue(const QPoint& position);

  // True while an evaluation runs off the event loop.
  bool laeuft() const;

  void aktDividierteDifferenzenTriggered() { auswerten(tAuswertung::dividierteDifferenzen); }
  void aktKnotenprobeTriggered() { auswerten(tAuswertung::knotenprobe); }
  void aktKonditionTriggered() { auswerten(tAuswertung::kondition); }
  void aktAbleitungenIntegralTriggered() { auswerten(tAuswertung::ableitungenIntegral); }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  QAction* aktion(const char* name, const QString& text, void (tAuswertungenSteuerung::*handler)());
  void MemoErgebnisseContextMenu(const QPoint& position);
  void auswerten(tAuswertung art);
  bool auswertbar(tAuswertung art);
  tModellStand modellStand() const;
  void imHintergrund(tAuswertung art, tModellStand stand, std::string x0Text);
  void EditWertpx0Change();

  TForm1* form;
  QPlainTextEdit* memo;
  QLineEdit* stellex0;
  QLineEdit* wertpx0;
  QAction* aktionen[4] = {};
  tHintergrund* hintergrund = nullptr;
};

// Installs the submenu and the hint on the main window (once, from its set-up).
void auswertungenEinrichten(TForm1* form);

}  // namespace nodalis
