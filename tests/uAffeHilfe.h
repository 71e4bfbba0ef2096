#pragma once
// Tools of the monkey test: the random source and its texts, key and mouse
// input as a user gives it, the watcher that answers every message box, menu
// and dialog, the German check of reported texts, and the log of the last
// actions that a crash or a sanitizer report prints.

#include "uInterpolGUI.h"
#include "uInterpolGrafGUI.h"
#include "uInterpolTabelleGUI.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define NODALIS_AFFE_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NODALIS_AFFE_SANITIZER 1
#endif
#endif
#ifdef NODALIS_AFFE_SANITIZER
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace nodalis::affe {

template <typename T>
T* kind(QWidget* fenster, const char* name) {
  T* widget = fenster->findChild<T*>(QString::fromLatin1(name));
  if (!widget) qFatal("Affe: %s fehlt in %s", name, qPrintable(fenster->objectName()));
  return widget;
}

// "German": not empty, no word of the English list (the words of the C++
// library's own exception texts among them), and an umlaut or ß or at least
// one word of the German list.
inline bool istDeutsch(const QString& text) {
  static const QSet<QString> englisch = {
      "the",    "of",     "is",     "are",    "was",       "not",     "and",        "or",        "to",
      "for",    "with",   "by",     "from",   "this",      "that",    "which",      "invalid",   "argument",
      "error",  "failed", "failure", "cannot", "could",    "unknown", "out",        "range",     "index",
      "exception", "overflow", "underflow", "zero", "vector", "string", "basic", "map",     "at",
      "std",    "bad",    "alloc",  "array",  "stoi",      "stol",    "stoll",      "stoul",     "stoull",
      "stof",   "stod",   "stold",  "length", "too",       "long",    "value",      "no",        "empty",
      "check",  "size",   "exceeds", "unexpected", "terminate", "called", "without", "function", "virtual",
      "pure",   "logic",  "runtime", "domain", "nullptr",   "pointer", "optional",   "variant",   "access"};
  static const QSet<QString> deutsch = {
      "der",       "die",        "das",      "den",      "dem",         "des",       "ein",      "eine",
      "einer",     "eines",      "einem",    "einen",    "ist",         "sind",      "nicht",    "kein",
      "keine",     "keinen",     "und",      "oder",     "bei",         "mit",       "von",      "vom",
      "zu",        "zum",        "zur",      "im",       "auf",         "aus",       "noch",     "nur",
      "bitte",     "fehler",     "daten",    "punkte",   "punkt",       "tabelle",   "grafik",   "wert",
      "zahl",      "durch",      "erforderlich", "mindestens", "gibt",  "es",        "wird",     "werden",
      "kann",      "position",   "pos",      "stelle",   "unbekannter", "fenster",   "datei",    "berechnet",
      "modell",    "bereich",    "gleitkommafehler", "zeile", "spalte", "null",     "division", "ungültig"};
  const QStringList woerter =
      text.toLower().split(QRegularExpression(QStringLiteral("[^\\p{L}]+")), Qt::SkipEmptyParts);
  if (woerter.isEmpty()) return false;
  for (const QString& wort : woerter)
    if (englisch.contains(wort)) return false;
  if (text.contains(QRegularExpression(QStringLiteral("[äöüÄÖÜß]")))) return true;
  for (const QString& wort : woerter)
    if (deutsch.contains(wort)) return true;
  return false;
}

// The last actions, kept in a fixed buffer that a signal handler or the
// sanitizer's death callback can write out.
class tProtokoll {
 public:
  static constexpr int anzahl = 40;
  static constexpr int laenge = 240;

  static inline bool laut = false;  // also print every line as it comes

  static void beginne(int nr, const char* name) {
    position = (position + 1) % anzahl;
    std::snprintf(zeilen[position], laenge, "#%d %s", nr, name);
    if (laut) std::fprintf(stderr, "#%d %s\n", nr, name);
  }
  static void ergaenze(const char* text) {
    const std::size_t belegt = std::strlen(zeilen[position]);
    std::snprintf(zeilen[position] + belegt, laenge - belegt, ": %s", text);
    if (laut) std::fprintf(stderr, "    %s\n", text);
  }
  static const char* zeile(int rueckwaerts) { return zeilen[(position + anzahl - rueckwaerts) % anzahl]; }

  // Async-signal-safe: write(2) only.
  static void ausgeben() {
    const char kopf[] = "\nAffe: die letzten Aktionen (neueste zuletzt):\n";
    schreibe(kopf);
    for (int i = anzahl - 1; i >= 0; --i) {
      if (zeile(i)[0] == '\0') continue;
      schreibe(zeile(i));
      schreibe("\n");
    }
  }

  static void sicherungEinrichten() {
#ifdef NODALIS_AFFE_SANITIZER
    __sanitizer_set_death_callback(ausgeben);
    // GCC's UndefinedBehaviorSanitizer is a library of its own with its own
    // death callback.
    if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD))
      if (auto* setzen = reinterpret_cast<void (*)(void (*)())>(dlsym(ubsan, "__sanitizer_set_death_callback")))
        setzen(ausgeben);
    const int signale[] = {SIGABRT};  // the sanitizer handles the others and reports
#else
    const int signale[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
#endif
    for (int s : signale) std::signal(s, beimAbsturz);
  }

 private:
  static void schreibe(const char* text) {
    const ssize_t ergebnis = ::write(2, text, std::strlen(text));
    (void)ergebnis;
  }
  static void beimAbsturz(int signal) {
    ausgeben();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }

  static inline char zeilen[anzahl][laenge] = {};
  static inline int position = 0;
};

// Answers every message box with one of its buttons (recording its text),
// picks a random item of every menu that opens (or leaves it with Escape),
// and rejects every other dialog (a progress dialog only now and then).
// Everything is answered from the event queue of the dialog's own loop, so
// nothing waits for a timer.
class tWaechter : public QObject {
 public:
  explicit tWaechter(std::function<int(int)> zufall) : zufall(std::move(zufall)) {
    qApp->installEventFilter(this);
  }
  ~tWaechter() override { qApp->removeEventFilter(this); }

  QStringList verstoesse;             // texts that break the rule, with their box
  std::map<QString, int> texte;       // every message text and how often it came
  int anzahlMeldungen = 0;
  int anzahlMenues = 0;

  // While set, the windows' requests to paint are held back, and sent again
  // by aufgeschobenesMalen().
  bool malenAufschieben = false;
  void aufgeschobenesMalen() {
    const QList<QPointer<QObject>> ziele = wartendeMaler;
    wartendeMaler.clear();
    for (const QPointer<QObject>& ziel : ziele)
      if (ziel) QCoreApplication::postEvent(ziel, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    QCoreApplication::processEvents();
  }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::UpdateRequest && malenAufschieben && objekt->isWidgetType()) {
      if (!wartendeMaler.contains(objekt)) wartendeMaler << objekt;
      return true;
    }
    if (ereignis->type() != QEvent::Show) return false;
    auto* fenster = qobject_cast<QWidget*>(objekt);
    if (!fenster || !fenster->isWindow()) return false;
    if (auto* box = qobject_cast<QMessageBox*>(fenster))
      meldungBeantworten(box);
    else if (auto* menue = qobject_cast<QMenu*>(fenster))
      menueBeantworten(menue);
    else if (auto* dialog = qobject_cast<QDialog*>(fenster))
      dialogBeantworten(dialog);
    return false;
  }

 private:
  void meldungBeantworten(QMessageBox* box) {
    ++anzahlMeldungen;
    const QString text = box->text();
    ++texte[text];
    tProtokoll::ergaenze((QStringLiteral("Meldung \"") + text.left(80) + QLatin1Char('"')).toUtf8().constData());
    if (!istDeutsch(text)) {
      const bool fehlerBericht = box->icon() == QMessageBox::Critical;
      verstoesse << QStringLiteral("%1 mit leerem oder nicht deutschem Text: \"%2\"")
                        .arg(fehlerBericht ? QStringLiteral("Fehlerbericht") : QStringLiteral("Meldung"), text);
    }
    const QList<QAbstractButton*> knoepfe = box->buttons();
    QAbstractButton* knopf = knoepfe.isEmpty() ? nullptr : knoepfe.at(zufall(static_cast<int>(knoepfe.size())));
    QPointer<QMessageBox> ziel(box);
    QPointer<QAbstractButton> wahl(knopf);
    QMetaObject::invokeMethod(
        box,
        [ziel, wahl] {
          if (!ziel) return;
          if (wahl)
            wahl->click();
          else
            ziel->done(0);
        },
        Qt::QueuedConnection);
  }

  void menueBeantworten(QMenu* menue) {
    ++anzahlMenues;
    QPointer<QMenu> ziel(menue);
    const int wurf = zufall(1000);
    QMetaObject::invokeMethod(
        menue,
        [ziel, wurf] {
          if (!ziel) return;
          // The items of submenus count as items of the menu.
          QList<QAction*> wahl;
          const std::function<void(QMenu*)> sammeln = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
              if (!a->isEnabled() || !a->isVisible() || a->isSeparator()) continue;
              if (a->menu())
                sammeln(a->menu());
              else
                wahl << a;
            }
          };
          sammeln(ziel);
          if (wahl.isEmpty() || wurf % 5 == 0) {
            QTest::keyClick(ziel, Qt::Key_Escape);
            return;
          }
          QAction* aktion = wahl.at(wurf % wahl.size());
          const QByteArray name = (QStringLiteral("Menüpunkt ") + aktion->text() + QLatin1Char(' ') +
                                   aktion->objectName()).left(100).toUtf8();
          tProtokoll::ergaenze(name.constData());
          if (!ziel->actions().contains(aktion)) {
            // An item of a submenu: the menu closes and the item runs, as
            // after a click into the opened submenu.
            QPointer<QAction> gewaehlt(aktion);
            ziel->close();
            if (gewaehlt) gewaehlt->trigger();
            return;
          }
          QTest::mouseClick(ziel, Qt::LeftButton, {}, ziel->actionGeometry(aktion).center());
        },
        Qt::QueuedConnection);
  }

  // Escape, as a user leaves a dialog; one that stays open is rejected. The
  // import preview is mostly confirmed instead, after a choice in one
  // of its lists.
  void dialogBeantworten(QDialog* dialog) {
    // A long computation shows progress: mostly it may finish, now and then
    // the user cancels it.
    if (qobject_cast<QProgressDialog*>(dialog) && zufall(2)) return;
    tProtokoll::ergaenze((QStringLiteral("Dialog ") + dialog->metaObject()->className()).toUtf8().constData());
    QPointer<QDialog> ziel(dialog);
    const bool bestaetigen = dialog->objectName() == QLatin1String("dlgImportVorschau") && zufall(3) != 0;
    const int liste = zufall(6), schritte = zufall(3);
    QMetaObject::invokeMethod(
        dialog,
        [ziel, bestaetigen, liste, schritte] {
          if (!ziel) return;
          if (bestaetigen) {
            const QList<QComboBox*> listen = ziel->findChildren<QComboBox*>();
            if (liste < listen.size()) {
              QComboBox* wahl = listen.at(liste);
              tProtokoll::ergaenze(("Liste " + wahl->objectName()).toUtf8().constData());
              for (int i = 0; i < schritte; ++i) QTest::keyClick(wahl, Qt::Key_Down);
            }
            if (!ziel) return;
            auto* knoepfe = ziel->findChild<QDialogButtonBox*>();
            QPushButton* ok = knoepfe ? knoepfe->button(QDialogButtonBox::Ok) : nullptr;
            if (ok && ok->isEnabled()) {
              tProtokoll::ergaenze("Vorschau bestätigt");
              ok->click();
              return;
            }
          }
          QTest::keyClick(ziel->focusWidget() ? ziel->focusWidget() : ziel.data(), Qt::Key_Escape);
          QMetaObject::invokeMethod(
              ziel,
              [ziel] {
                if (ziel && ziel->isVisible()) ziel->reject();
              },
              Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
  }

  std::function<int(int)> zufall;
  QList<QPointer<QObject>> wartendeMaler;
};

struct tTaste {
  Qt::Key taste;
  Qt::KeyboardModifiers modifikatoren;
};

class tAffe;

struct tAktion {
  const char* name;
  int gewicht;  // relative frequency
  std::function<void(tAffe&)> tun;
};

class tAffe {
 public:
  tAffe(quint64 saat, bool laut) : quelle(saat), waechter([this](int n) { return zufall(n); }) {
    tProtokoll::laut = laut;
    tProtokoll::sicherungEinrichten();
    vorigeAusgabe = qInstallMessageHandler(ausgabe);
  }
  ~tAffe() { qInstallMessageHandler(vorigeAusgabe); }

  // 0 … n-1; the same sequence for the same seed on every platform.
  int zufall(std::size_t n) { return n == 0 ? 0 : static_cast<int>(quelle() % n); }

  void beginne(int nr, const char* name) { tProtokoll::beginne(nr, name); }
  void protokoll(const QString& text) { tProtokoll::ergaenze(text.left(120).toUtf8().constData()); }
  QString letzteAktionen() const {
    QString text;
    for (int i = tProtokoll::anzahl - 1; i >= 0; --i)
      if (tProtokoll::zeile(i)[0] != '\0') text += QString::fromUtf8(tProtokoll::zeile(i)) + QLatin1Char('\n');
    return text;
  }

  // A number as users type it: sign, digits, "," or ".", exponent.
  QString zahlText() {
    QString text;
    if (zufall(4) == 0) text += QLatin1Char('-');
    text += ziffern(1 + zufall(4));
    if (zufall(2)) text += (zufall(2) ? QLatin1Char(',') : QLatin1Char('.')) + ziffern(1 + zufall(3));
    if (zufall(12) == 0)
      text += (zufall(2) ? QStringLiteral("e") : QStringLiteral("E-")) + QString::number(zufall(2) ? zufall(400) : zufall(10));
    return text;
  }

  QString zufallsText() {
    static const QString sonder[] = {"",       " ",      "Inf",     "-Inf Inf", "Nan 1",   "1e308",  "-1E308 1E308",
                                     "1e-320", "1/3",    "0,0000001", "1 1",     "-4 12",   "x y",    "0 0",
                                     "5 5",    "1,5 1,5", "--1",    "1..2",     ",",       ".",      "e",
                                     "1e",     "1e+",    "+1",      "999999999999999999999", "0,1 0,1"};
    static const QString zeichen = QStringLiteral("0123456789,.-+eE xyzabcäöüß!#/()");
    switch (zufall(10)) {
      case 0: case 1: case 2: case 3: return zahlText();
      case 4: case 5: return zahlText() + QLatin1Char(' ') + zahlText();
      case 6: return sonder[zufall(std::size(sonder))];
      default: {
        QString text;
        const int laenge = 1 + zufall(12);
        for (int i = 0; i < laenge; ++i) text += zeichen.at(zufall(zeichen.size()));
        return text;
      }
    }
  }

  // Types text key by key into the widget that has the focus (or into ziel
  // when nothing has it).
  void tippen(const QString& text, QWidget* ziel) {
    protokoll(QStringLiteral("tippt \"%1\"").arg(text));
    for (QChar c : text) {
      QWidget* empfaenger = QApplication::focusWidget() ? QApplication::focusWidget() : ziel;
      QTest::sendKeyEvent(QTest::Click, empfaenger, tasteFuer(c), QString(c), Qt::NoModifier);
    }
  }

  void taste(Qt::Key taste, Qt::KeyboardModifiers modifikatoren, QWidget* ziel) {
    QWidget* empfaenger = QApplication::focusWidget() ? QApplication::focusWidget() : ziel;
    protokoll(QStringLiteral("Taste %1 an %2")
                  .arg(QKeySequence(modifikatoren | taste).toString(),
                       empfaenger->objectName().isEmpty() ? QString::fromLatin1(empfaenger->metaObject()->className())
                                                          : empfaenger->objectName()));
    QTest::keyClick(empfaenger, taste, modifikatoren);
  }

  // 1,000 to 20,000 characters in one key event, as an input method or a
  // paste delivers them.
  void langerText(QWidget* ziel) {
    const int laenge = 1000 + zufall(19001);
    QString text;
    text.reserve(laenge);
    static const QString zeichen = QStringLiteral("0123456789012345678901234567890123456789,.- e");
    for (int i = 0; i < laenge; ++i) text += zeichen.at(zufall(zeichen.size()));
    protokoll(QStringLiteral("%1 Zeichen").arg(laenge));
    QWidget* empfaenger = QApplication::focusWidget() ? QApplication::focusWidget() : ziel;
    QTest::sendKeyEvent(QTest::Click, empfaenger, tasteFuer(text.at(0)), text, Qt::NoModifier);
  }

  void rad(QWidget* ziel) {
    const QPoint p(zufall(ziel->width()), zufall(ziel->height()));
    static const Qt::KeyboardModifiers arten[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
    const Qt::KeyboardModifiers mod = arten[zufall(3)];
    const int winkel = (zufall(2) ? 120 : -120) * (1 + zufall(3));
    protokoll(QStringLiteral("Rad %1 bei %2,%3").arg(winkel).arg(p.x()).arg(p.y()));
    QWheelEvent ereignis(QPointF(p), QPointF(ziel->mapToGlobal(p)), QPoint(), QPoint(0, winkel), Qt::NoButton, mod,
                         Qt::NoScrollPhase, false);
    QApplication::sendEvent(ziel, &ereignis);
  }

  void ziehen(QWidget* ziel) {
    const QPoint von(zufall(ziel->width()), zufall(ziel->height()));
    const QPoint nach(zufall(ziel->width()), zufall(ziel->height()));
    protokoll(QStringLiteral("von %1,%2 nach %3,%4").arg(von.x()).arg(von.y()).arg(nach.x()).arg(nach.y()));
    QTest::mousePress(ziel, Qt::LeftButton, {}, von);
    QTest::mouseMove(ziel, (von + nach) / 2);
    QTest::mouseMove(ziel, nach);
    QTest::mouseRelease(ziel, Qt::LeftButton, {}, nach);
  }

  void kontextMenue(QWidget* ziel) {
    auto* flaeche = qobject_cast<QAbstractScrollArea*>(ziel);
    QWidget* empfaenger = flaeche ? flaeche->viewport() : ziel;
    const QPoint p(zufall(std::max(1, empfaenger->width())), zufall(std::max(1, empfaenger->height())));
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, p, empfaenger->mapToGlobal(p));
    QApplication::sendEvent(empfaenger, &ereignis);
  }

  QWidget* zufallsFenster() {
    QWidget* fenster[] = {Form1, FormDatenTabelle, FormKoSys};
    return fenster[zufall(3)];
  }

  // Brings the window up as a user would: a hidden one through its button in
  // the main window (the graph may refuse), then a click into it. False when
  // it stays hidden.
  bool fensterOeffnen(QWidget* fenster) {
    if (!fenster->isVisible()) {
      if (fenster == Form1) {
        Form1->show();
      } else {
        aktivieren(Form1);
        const char* knopf = fenster == FormKoSys ? "spBtnZeigeGrafik" : "spBtnZeigeTabelle";
        QTest::mouseClick(kind<QAbstractButton>(Form1, knopf), Qt::LeftButton);
        ereignisseAbarbeiten();
      }
      if (!fenster->isVisible()) return false;
    }
    aktivieren(fenster);
    return true;
  }

  void knopf(QWidget* fenster, const char* name) {
    if (!fensterOeffnen(fenster)) return;
    QTest::mouseClick(kind<QAbstractButton>(fenster, name), Qt::LeftButton);
  }

  void ereignisseAbarbeiten() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // Painting after every action would take most of the walk's time; a
  // user is slower than the screen, and a frame after every eighth action
  // still paints thousands of states.
  void malenAufschieben(bool aufschieben) {
    waechter.malenAufschieben = aufschieben;
    if (!aufschieben) waechter.aufgeschobenesMalen();
  }

 private:
  QString ziffern(int anzahl) {
    QString text;
    for (int i = 0; i < anzahl; ++i) text += QChar('0' + zufall(10));
    return text;
  }

  static Qt::Key tasteFuer(QChar c) {
    if (c == QLatin1Char('\t')) return Qt::Key_Tab;
    if (c.unicode() < 0x100) return static_cast<Qt::Key>(c.toUpper().unicode());
    return Qt::Key_unknown;
  }

  void aktivieren(QWidget* fenster) {
    if (QApplication::activeWindow() == fenster) return;
    fenster->raise();
    fenster->activateWindow();
    ereignisseAbarbeiten();
  }

  // The offscreen platform cannot raise windows or pass size hints; its
  // warnings about that, thousands in a walk, say nothing about the program.
  static void ausgabe(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if (art == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support"))) return;
    vorigeAusgabe(art, ort, text);
  }

  static inline QtMessageHandler vorigeAusgabe = nullptr;
  std::mt19937_64 quelle;

 public:
  tWaechter waechter;
};

}  // namespace nodalis::affe
