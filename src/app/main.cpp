/*
 * Starts the program: builds the application, reads the system's number separators, creates the
 * windows, shows the main window and runs the event loop.
 */
#include "uAnwendung.h"
#include "uFensterAussehen.h"
#include "uInterpolGUI.h"

int main(int argc, char* argv[]) {
  nodalis::TAnwendung anwendung(argc, argv);
  nodalis::regionaleEinstellungenLesen();
  // Sets Form1, so it must run before the next two lines use it.
  nodalis::fensterErzeugen();
  nodalis::fensterAufBildschirm(nodalis::Form1);
  nodalis::Form1->show();
  return anwendung.exec();
}
