#pragma once
// The compute command without a window: sort, graph ranges, points table and
// the model's report, computed into one result that the window applies in one
// go. Touches no state, so it may run off the user-interface thread.

#include "uBerechnung.h"
#include "uDatenFormatierung.h"
#include "uFortschritt.h"
#include "uMemoText.h"

#include <string>
#include <vector>

namespace nodalis {

using tKoeff = std::vector<double>;

// Lines longer than this are cut with a note (the Newton product form grows
// with n² and reaches megabytes from about a thousand points).
inline constexpr std::size_t zeilenGrenze = 10000;

class tZeilenZiel;

struct tNewtonBericht {
  tKoeff koeff, potenz;
  std::string text;  // the report's lines, each ending with CR LF
  bool trifftKnoten = true;
};

// Coefficients, power form and the text of the Newton report; throws
// tRechenFehler before anything is written when a computation fails.
tNewtonBericht newtonBerichtRechnen(const tDaten& x, const tDaten& y, int stellen,
                                    const tFortschritt& fortschritt = {});

struct tSplineBericht {
  tMatrix koeff;
  std::string text;
};

// The same for the spline report; matrix adds the system text (or, above
// matrixGrenze rows, a note in its place).
tSplineBericht splineBerichtRechnen(const tDaten& x, const tDaten& y, int stellen, bool matrix,
                                    std::size_t matrixGrenze, const tFortschritt& fortschritt = {});

// The note that stands for a system text of too many rows.
std::string matrixZuGrossText(std::size_t zeilen, std::size_t matrixGrenze);

// The lines of the spline report for computed koeff and power form potenz:
// the title, the pieces around their left nodes, an empty line, the pieces
// multiplied out and, with matrix, an empty line and the system text (or
// the note).
void splineBerichtSchreiben(const tDaten& x, const tDaten& y, const tMatrix& koeff, const tMatrix& potenz,
                            int stellen, bool matrix, std::size_t matrixGrenze, tZeilenZiel& ziel,
                            const tFortschritt& fortschritt = {});

struct tBerechnungsAuftrag {
  tDaten x, y;  // the points as the table reader delivered them
  int modell = 0;
  int stellen = 5;
  bool matrix = false;
  std::size_t matrixGrenze = 250;
};

struct tBerechnungsErgebnis {
  tDaten x, y;  // sorted
  bool bereicheGesetzt = false;
  tGrafikBereiche bereiche;
  tMemoText memoText;     // points table and report as the memo keeps them, one append
  std::string meldung;    // minimum-points message or error text, shown after the memo text
  bool fehler = false;    // meldung is an arithmetic fault (the error report shows it)
  int modellGerechnet = -1;  // 0 Newton, 1 splines: coefficients below belong to x, y
  tKoeff koeffNewton, koeffNewtonPotenz;
  tMatrix koeffSpline;
  bool knotenVerfehlt = false;
};

// Steps 2 … 5 of the compute command for at least one point. The points
// table is written with the calling thread's number format (uZahlFormat: in
// a worker the copy taken when the job started, equal to auftrag.stellen).
tBerechnungsErgebnis berechnungAusfuehren(const tBerechnungsAuftrag& auftrag,
                                          const tFortschritt& fortschritt = {});

// A rough count of the steps of that work, to choose whether it may run on
// the user-interface thread.
double berechnungsAufwand(std::size_t punkte, int modell, bool matrix, std::size_t matrixGrenze);

// CR LF and lone CR as "\n", the line break of the memo.
std::string memoZeilen(std::string text);

}  // namespace nodalis
