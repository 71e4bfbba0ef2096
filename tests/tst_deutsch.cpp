// Qt's own texts in German under a German locale: the memo's standard
// context menu, key names and the file dialog. Each locale runs in a child
// process of this program, so that the application object reads it at
// start-up as the program does.

#include "uAnwendung.h"
#include "uInterpolGUI.h"
#include "uTestHilfe.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

using namespace nodalis;

namespace {

// Child: the main window as the program opens it; prints the items of the
// memo's context menu, two key names and the buttons of a save dialog, one
// per line.
int kindLauf(int argc, char** argv) {
  TAnwendung anwendung(argc, argv);
  fensterErzeugen();
  Form1->show();
  if (!QTest::qWaitForWindowExposed(Form1)) return 2;
  QStringList zeilen;
  QTimer::singleShot(50, [&zeilen] {
    auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menue) return;
    for (QAction* a : menue->actions())
      if (!a->isSeparator()) zeilen << QStringLiteral("Menü: ") + a->text();
    menue->close();
  });
  auto* memo = Form1->findChild<QPlainTextEdit*>(QStringLiteral("MemoErgebnisse"));
  QWidget* flaeche = memo->viewport();
  QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(20, 20), flaeche->mapToGlobal(QPoint(20, 20)));
  QApplication::sendEvent(flaeche, &ereignis);
  zeilen << QStringLiteral("Taste: ") + QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText);
  zeilen << QStringLiteral("Taste: ") + QKeySequence(Qt::Key_Home).toString(QKeySequence::NativeText);
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  for (QPushButton* knopf : dialog.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
    zeilen << QStringLiteral("Dialog: ") + knopf->text();
  std::printf("%s\n", qPrintable(zeilen.join(QLatin1Char('\n'))));
  delete Form1;
  return 0;
}

QStringList kindTexte(const QString& gebiet) {
  QProcess kind;
  QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
  umgebung.insert(QStringLiteral("LC_ALL"), gebiet);
  umgebung.remove(QStringLiteral("LANGUAGE"));
  umgebung.insert(QStringLiteral("NODALIS_SPRACH_KIND"), QStringLiteral("1"));
  kind.setProcessEnvironment(umgebung);
  kind.start(QCoreApplication::applicationFilePath(), {});
  if (!kind.waitForFinished(60000) || kind.exitCode() != 0) return {QStringLiteral("Kind gescheitert")};
  QStringList texte;
  for (QString zeile : QString::fromUtf8(kind.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    texte << zeile.remove(QLatin1Char('&'));
  return texte;
}

}  // namespace

class TestDeutsch : public QObject {
  Q_OBJECT

 private slots:
  void qtTexte_data() {
    QTest::addColumn<QString>("gebiet");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("deutsch") << "de_DE.UTF-8"
                             << QStringList{"Menü: Rückgängig\tStrg+Z", "Menü: Alles auswählen\tStrg+A",
                                            "Taste: Strg+S", "Taste: Pos1", "Dialog: Speichern",
                                            "Dialog: Abbrechen"};
    QTest::newRow("österreichisch") << "de_AT.UTF-8"
                                    << QStringList{"Menü: Rückgängig\tStrg+Z", "Taste: Pos1"};
    QTest::newRow("englisch: Qt's eigene Texte") << "en_GB.UTF-8"
                                                 << QStringList{"Menü: Undo\tCtrl+Z", "Taste: Home",
                                                                "Dialog: Save"};
  }

  void qtTexte() {
    QFETCH(QString, gebiet);
    QFETCH(QStringList, erwartet);
    const QStringList texte = kindTexte(gebiet);
    for (const QString& t : erwartet) QVERIFY2(texte.contains(t), qPrintable(t + " fehlt in: " + texte.join('|')));
  }

  // The program's own German texts of the menu stay as they are.
  void eigeneTexteBleiben() {
    const QStringList texte = kindTexte(QStringLiteral("de_DE.UTF-8"));
    QVERIFY2(texte.contains(QStringLiteral("Menü: Auswertungen")), qPrintable(texte.join('|')));
  }

  // Switching back to a locale that is not German restores Qt's English.
  void zurueckZuEnglisch() {
    QVERIFY(qtTexteLaden(QLocale(QLocale::German, QLocale::Switzerland)));
    QCOMPARE(QKeySequence(Qt::Key_Home).toString(QKeySequence::NativeText), QStringLiteral("Pos1"));
    QVERIFY(!qtTexteLaden(QLocale(QLocale::French, QLocale::France)));
    QCOMPARE(QKeySequence(Qt::Key_Home).toString(QKeySequence::NativeText), QStringLiteral("Home"));
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsSet("NODALIS_SPRACH_KIND")) return kindLauf(argc, argv);
  TAnwendung anwendung(argc, argv);
  TestDeutsch tests;
  return QTest::qExec(&tests, argc, argv);
}

#include "tst_deutsch.moc"
