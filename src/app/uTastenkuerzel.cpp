/*
 * Gives the speed buttons key shortcuts through QActions added to a window with window-wide
 * context, each of which clicks a button. It also rewrites the button's tooltip so that the first
 * line keeps the hint and the second line names the keys with German key names. The compute,
 * show-table and show-graph commands click the window's own button when it has one. Otherwise they
 * look up the main window's button at the moment the key is pressed. Table buttons that the window
 * lacks get no action.
 */
#include "uTastenkuerzel.h"

#include "uInterpolGUI.h"

#include <QAction>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <array>

namespace nodalis {

QList<QKeySequence> berechnenTasten() {
  return {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::Key_F5)};
}

QList<QKeySequence> tabelleZeigenTasten() { return {QKeySequence(Qt::CTRL | Qt::Key_T)}; }

QList<QKeySequence> grafikZeigenTasten() { return {QKeySequence(Qt::CTRL | Qt::Key_G)}; }

QList<QKeySequence> zeilenPlusTasten() { return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}; }

QList<QKeySequence> zeileLoeschenTasten() { return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}; }

QList<QKeySequence> spalteLoeschenTasten() { return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)}; }

QList<QKeySequence> tabelleLoeschenTasten() { return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}; }

QList<QKeySequence> tabelleInsClipboardTasten() { return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}; }

namespace {

// Key names as German keyboards and Qt's German texts have them.
QString tastenName(Qt::Key taste) {
  switch (taste) {
    case Qt::Key_Return: return QStringLiteral("Eingabe");
    case Qt::Key_Enter: return QStringLiteral("Enter");
    case Qt::Key_Delete: return QStringLiteral("Entf");
    case Qt::Key_Insert: return QStringLiteral("Einfg");
    case Qt::Key_Home: return QStringLiteral("Pos1");
    case Qt::Key_End: return QStringLiteral("Ende");
    case Qt::Key_Backspace: return QStringLiteral("Rücktaste");
    case Qt::Key_Escape: return QStringLiteral("Esc");
    case Qt::Key_Space: return QStringLiteral("Leertaste");
    // Keys without a German name keep Qt's portable text, for example "F5".
    default: return QKeySequence(taste).toString(QKeySequence::PortableText);
  }
}

}  // namespace

QString tastenText(const QKeySequence& tasten) {
  if (tasten.isEmpty()) return {};
  // Only the first combination of a multi-chord sequence is named. Ctrl+Shift+Delete gives
  // "Strg+Umschalt+Entf".
  const QKeyCombination kombination = tasten[0];
  const Qt::KeyboardModifiers umschalter = kombination.keyboardModifiers();
  QStringList teile;
  if (umschalter & Qt::ControlModifier) teile << QStringLiteral("Strg");
  if (umschalter & Qt::ShiftModifier) teile << QStringLiteral("Umschalt");
  if (umschalter & Qt::AltModifier) teile << QStringLiteral("Alt");
  if (umschalter & Qt::MetaModifier) teile << QStringLiteral("Meta");
  teile << tastenName(kombination.key());
  return teile.join(QLatin1Char('+'));
}

QString tippMitTasten(const QString& hinweis, const QList<QKeySequence>& tasten) {
  QStringList namen;
  for (const QKeySequence& t : tasten) namen << tastenText(t);
  return hinweis + QStringLiteral("\n(") + namen.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QAction* knopfTasten(QWidget* fenster, QToolButton* knopf, const char* aktionsName,
                     const QList<QKeySequence>& tasten) {
  // Parented to fenster, which owns and deletes the action.
  auto* aktion = new QAction(fenster);
  aktion->setObjectName(QString::fromLatin1(aktionsName));
  aktion->setShortcuts(tasten);
  // The keys fire only while fenster is the active window, so each window needs its own actions.
  aktion->setShortcutContext(Qt::WindowShortcut);
  // With knopf as the context object, the connection ends when the button is destroyed.
  QObject::connect(aktion, &QAction::triggered, knopf, [knopf] { knopf->click(); });
  fenster->addAction(aktion);
  // Only the tooltip's first line is kept as the hint, so a second call replaces the key line
  // instead of adding another one.
  knopf->setToolTip(tippMitTasten(knopf->toolTip().section(QLatin1Char('\n'), 0, 0), tasten));
  return aktion;
}

void befehlsTastenEinrichten(QWidget* fenster) {
  struct tBefehl {
    const char* knopf;
    const char* aktion;
    QList<QKeySequence> tasten;
    QList<QKeySequence> auchAuf;  // further keys, not named in the tooltip
  };
  const std::array<tBefehl, 3> befehle{{
      {"spBtnBerechne", "aktBerechnen", berechnenTasten(), {QKeySequence(Qt::CTRL | Qt::Key_Enter)}},
      {"spBtnZeigeTabelle", "aktTabelleZeigen", tabelleZeigenTasten(), {}},
      {"spBtnZeigeGrafik", "aktGrafikZeigen", grafikZeigenTasten(), {}},
  }};
  for (const tBefehl& b : befehle) {
    const QString knopfName = QString::fromLatin1(b.knopf);
    if (auto* eigener = fenster->findChild<QToolButton*>(knopfName)) {
      // knopfTasten names only b.tasten in the tooltip. The shortcuts are then widened with
      // b.auchAuf, so keypad Ctrl+Enter computes without being named.
      knopfTasten(fenster, eigener, b.aktion, b.tasten)->setShortcuts(b.tasten + b.auchAuf);
      continue;
    }
    // The main window's button, looked up when the key is pressed: the
    // other windows may be made before or without it.
    auto* aktion = new QAction(fenster);
    aktion->setObjectName(QString::fromLatin1(b.aktion));
    aktion->setShortcuts(b.tasten + b.auchAuf);
    aktion->setShortcutContext(Qt::WindowShortcut);
    // The lambda captures only the button's name. If Form1 is null or lacks that button, the key
    // does nothing.
    QObject::connect(aktion, &QAction::triggered, fenster, [knopfName] {
      if (!Form1) return;
      if (auto* knopf = Form1->findChild<QToolButton*>(knopfName)) knopf->click();
    });
    fenster->addAction(aktion);
  }
}

void tabellenTastenEinrichten(QWidget* fenster) {
  const struct {
    const char* knopf;
    const char* aktion;
    QList<QKeySequence> tasten;
  } knoepfe[] = {
      {"SpeedButtonZePlus", "aktZeilenPlus", zeilenPlusTasten()},
      {"SpeedButtonTabellenZeileLoeschen", "aktZeileLoeschen", zeileLoeschenTasten()},
      {"SpeedButtonTabellenSpalteLoeschen", "aktSpalteLoeschen", spalteLoeschenTasten()},
      {"SpeedButtonTabLoeschen", "aktTabelleLoeschen", tabelleLoeschenTasten()},
      {"SpeedButtonInsClipB", "aktTabelleInsClipboard", tabelleInsClipboardTasten()},
  };
  // A button that is absent from fenster is skipped without an action.
  for (const auto& k : knoepfe)
    if (auto* knopf = fenster->findChild<QToolButton*>(QString::fromLatin1(k.knopf)))
      knopfTasten(fenster, knopf, k.aktion, k.tasten);
}

}  // namespace nodalis
