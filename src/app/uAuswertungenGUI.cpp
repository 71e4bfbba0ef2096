/*
 * Connects the four evaluations to the results memo of the main window. The constructor looks up
 * the memo and the two x0 edits by object name, builds one action per evaluation and puts them in
 * the memo's custom context menu. A chosen evaluation is first checked against the shared
 * computation state. It is then either written to the memo at once or, when its estimated work
 * reaches auswertungSofortGrenze, handed with a snapshot of that state to a tHintergrund runner.
 * Separately, each change of EditWertpx0 and each exit from EditStellex0 recomputes the
 * extrapolation tool tip.
 */
#include "uAuswertungenGUI.h"

#include "uAnwendung.h"
#include "uHintergrund.h"
#include "uInterpolGUI.h"
#include "uRechenZustand.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <cmath>

namespace nodalis {

namespace {

// Gives the German title used in the refusal message and the progress text; the empty string after
// the switch is reached only for a value outside the enumeration.
const char* titelText(tAuswertung art) {
  switch (art) {
    case tAuswertung::dividierteDifferenzen:
      return "Dividierte Differenzen";
    case tAuswertung::knotenprobe:
      return "Knotenprobe";
    case tAuswertung::kondition:
      return "Kondition";
    case tAuswertung::ableitungenIntegral:
      return "Ableitungen und Integral";
  }
  return "";
}

// Finds a named child of the form; a missing one ends the program through qFatal, so the members
// filled from it are never null.
template <typename T>
T* kind(QObject* eltern, const char* name) {
  T* widget = eltern->findChild<T*>(QString::fromLatin1(name));
  if (!widget) qFatal("%s fehlt", name);
  return widget;
}

}  // namespace

tAuswertungenSteuerung::tAuswertungenSteuerung(TForm1* form)
    : QObject(form), form(form), memo(kind<QPlainTextEdit>(form, "MemoErgebnisse")),
      stellex0(kind<QLineEdit>(form, "EditStellex0")), wertpx0(kind<QLineEdit>(form, "EditWertpx0")) {
  setObjectName(QStringLiteral("auswertungenSteuerung"));
  // The order of aktionen is the order of the submenu entries. Each action has the memo as parent,
  // so it lives as long as the memo and survives the menus that show it.
  aktionen[0] = aktion("aktDividierteDifferenzen", QStringLiteral("Dividierte Differenzen"),
                       &tAuswertungenSteuerung::aktDividierteDifferenzenTriggered);
  aktionen[1] = aktion("aktKnotenprobe", QStringLiteral("Knotenprobe"), &tAuswertungenSteuerung::aktKnotenprobeTriggered);
  aktionen[2] = aktion("aktKondition", QStringLiteral("Kondition"), &tAuswertungenSteuerung::aktKonditionTriggered);
  aktionen[3] = aktion("aktAbleitungenIntegral", QStringLiteral("Ableitungen und Integral"),
                       &tAuswertungenSteuerung::aktAbleitungenIntegralTriggered);

  memo->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(memo, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& position) { MemoErgebnisseContextMenu(position); });

  // textChanged also fires on a setText from code, so the hint follows every new p(x0) shown, not
  // only typing.
  connect(wertpx0, &QLineEdit::textChanged, this, [this] { EditWertpx0Change(); });
  stellex0->installEventFilter(this);
  // One runner per controller, parented to this object and shown over the form's window; its
  // progress dialog gets its object name and title here.
  hintergrund = new tHintergrund(form->window(), QString(), this);
  hintergrund->setzeAnzeige(QStringLiteral("dlgAuswertungFortschritt"), QStringLiteral("Auswertung"));
}

// A running evaluation is told to stop and awaited (by its runner): its
// thread reads only its own copies, so it ends within milliseconds.
tAuswertungenSteuerung::~tAuswertungenSteuerung() = default;

bool tAuswertungenSteuerung::laeuft() const { return hintergrund->laeuft(); }

QAction* tAuswertungenSteuerung::aktion(const char* name, const QString& text,
                                        void (tAuswertungenSteuerung::*handler)()) {
  auto* a = new QAction(text, memo);
  a->setObjectName(QString::fromLatin1(name));
  connect(a, &QAction::triggered, this, handler);
  return a;
}

QMenu* tAuswertungenSteuerung::kontextMenue(const QPoint& position) {
  QMenu* menue = memo->createStandardContextMenu(position);
  menue->addSeparator();
  QMenu* auswertungen = menue->addMenu(QStringLiteral("Auswertungen"));
  auswertungen->setObjectName(QStringLiteral("menuAuswertungen"));
  for (QAction* a : aktionen) auswertungen->addAction(a);
  menue->addSeparator();
  QAction* speichern = menue->addAction(QStringLiteral("Bericht speichern …"));
  speichern->setObjectName(QStringLiteral("aktBerichtSpeichern"));
  connect(speichern, &QAction::triggered, form, &TForm1::aktBerichtSpeichernExecute);
  return menue;
}

void tAuswertungenSteuerung::MemoErgebnisseContextMenu(const QPoint& position) {
  // The menu is deleted when exec returns, which also deletes the submenu and the save action it
  // created; the evaluation actions stay because the memo owns them.
  std::unique_ptr<QMenu> menue(kontextMenue(position));
  menue->exec(memo->viewport()->mapToGlobal(position));
}

// Collects the current points, the coefficients of the active model only (Newton for modell 0,
// spline otherwise; the other set stays default) and the decimal places into one value that the
// evaluation reads.
tModellStand tAuswertungenSteuerung::modellStand() const {
  tModellStand stand;
  stand.modell = interpolModell;
  stand.x = datX;
  stand.y = datY;
  if (interpolModell == 0)
    stand.newton = koeffNewton;
  else
    stand.spline = koeffSpline;
  stand.stellen = nachkommaStellen;
  return stand;
}

// Only the coefficients of the model in interpolModell, and only while they
// belong to the points now read; the table and the condition only for Newton.
bool tAuswertungenSteuerung::auswertbar(tAuswertung art) {
  if (!datenVorhanden || !koeffAktuell()) {
    meldung(QString::fromUtf8(nichtBerechnetText));
    return false;
  }
  if (nurNewton(art) && interpolModell != 0) {
    meldung(QStringLiteral("\"%1\" gibt es nur für das Newton Interpolationspolynom !")
                .arg(QString::fromUtf8(titelText(art))));
    return false;
  }
  return true;
}

void tAuswertungenSteuerung::auswerten(tAuswertung art) {
  if (tHintergrund::irgendeinerLaeuft() || !auswertbar(art)) return;
  tModellStand stand = modellStand();
  // x0 is taken as text when the evaluation starts, so an edit made while it runs does not change
  // its result.
  std::string x0Text = stellex0->text().toStdString();
  // The estimate decides the path: 1e6 steps is below 2e6, and the text goes into the memo on the
  // event loop; 3e6 steps go to the thread.
  if (auswertungAufwand(art, stand) < auswertungSofortGrenze) {
    form->memoAnhaengen(auswertungText(art, stand, x0Text));
    return;
  }
  imHintergrund(art, std::move(stand), std::move(x0Text));
}

// The worker works on copies; the memo gets the block only when it ran to its
// end, so Esc leaves everything as it was.
void tAuswertungenSteuerung::imHintergrund(tAuswertung art, tModellStand stand, std::string x0Text) {
  struct tLauf {
    tModellStand stand;
    std::string x0Text;
    std::string text;
  };
  // The worker lambda and the completion lambda both hold lauf, so the copies and the text live
  // until the later of the two is done.
  auto lauf = std::make_shared<tLauf>(tLauf{std::move(stand), std::move(x0Text), {}});
  hintergrund->setzeText(QStringLiteral("%1 wird berechnet …").arg(QString::fromUtf8(titelText(art))));
  hintergrund->starten(
      [art, lauf](const tZeilenFortschritt& weiter) {
        // A cancel arrives as tAbbruch out of the evaluation and is swallowed here, so the thread
        // ends normally; the memo stays untouched because the completion appends only when the run
        // was not cancelled.
        try {
          lauf->text = auswertungText(art, lauf->stand, lauf->x0Text, [&weiter](double a) {
            // The evaluation reports a fraction from 0 to 1, scaled to thousandths: 0.4567 becomes
            // 457 of 1000.
            return weiter(static_cast<std::size_t>(std::lround(a * 1000)), 1000);
          });
        } catch (const tAbbruch&) {
        }
      },
      [this, lauf](bool abgebrochen) {
        if (!abgebrochen) form->memoAnhaengen(lauf->text);
      });
}

void tAuswertungenSteuerung::EditWertpx0Change() {
  // Hint only when a value is shown, points are loaded and x0 lies outside [first, last] of the
  // sorted datX. The negated range test also flags a NaN x0, which fails both comparisons. With
  // datX from 1 to 5, x0 = 7 gets the hint and x0 = 3 clears it.
  const bool ausserhalb = !wertpx0->text().isEmpty() && datenVorhanden && !datX.empty() &&
                          !(stelleX0 >= datX.front() && stelleX0 <= datX.back());
  if (!ausserhalb) {
    wertpx0->setToolTip(QString());
    return;
  }
  const int s = nachkommaStellen;
  wertpx0->setToolTip(QStringLiteral("%1: x0 = %2 liegt außerhalb der Daten [%3 ; %4].")
                          .arg(QString::fromUtf8(extrapolationsHinweisAnfang),
                               QString::fromStdString(zahlText(stelleX0, s)),
                               QString::fromStdString(zahlText(datX.front(), s)),
                               QString::fromStdString(zahlText(datX.back(), s))));
}

// The x0 evaluation may show the same text for another x0: after every exit
// from the x0 edit the hint is checked again, once the evaluation is done.
bool tAuswertungenSteuerung::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == stellex0 && ereignis->type() == QEvent::FocusOut)
    QMetaObject::invokeMethod(this, [this] { EditWertpx0Change(); }, Qt::QueuedConnection);
  // The filter only observes: it returns the base result, so the edit handles its focus event as
  // usual.
  return QObject::eventFilter(objekt, ereignis);
}

// The controller has the form as parent and is deleted with it, so the pointer need not be kept.
void auswertungenEinrichten(TForm1* form) { new tAuswertungenSteuerung(form); }

}  // namespace nodalis
