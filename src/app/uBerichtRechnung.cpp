#include "uBerichtRechnung.h"

#include "uInterpolTools.h"
#include "uKnotenProbe.h"
#include "uRechenFehler.h"
#include "uSplineTools.h"

#include <algorithm>

namespace nodalis {

namespace {

// Share [von, bis) of the outer progress.
tFortschritt teil(const tFortschritt& aussen, double von, double bis) {
  if (!aussen) return {};
  return [aussen, von, bis](double anteil) { return aussen(von + (bis - von) * anteil); };
}

// A line "anfang + text" of at most about zeilenGrenze characters.
std::string begrenzteZeile(const std::string& anfang, const tKoeff& koeff, const tDaten& x, bool produktForm,
                           int stellen, const tFortschritt& fortschritt) {
  const std::size_t rest = zeilenGrenze > anfang.size() ? zeilenGrenze - anfang.size() : 0;
  return anfang + polynomText(koeff, x, produktForm, stellen, rest, fortschritt) + zeilenEnde;
}

}  // namespace

tNewtonBericht newtonBerichtRechnen(const tDaten& x, const tDaten& y, int stellen,
                                    const tFortschritt& fortschritt) {
  tNewtonBericht b;
  b.koeff = newtonKoeff(x, y, teil(fortschritt, 0, 0.3));
  b.potenz = newtonPotenzKoeff(b.koeff, x, teil(fortschritt, 0.3, 0.6));
  b.trifftKnoten = newtonTrifftKnoten(b.koeff, x, y, teil(fortschritt, 0.6, 0.9));
  b.text = std::string("Newtonsches Interpolationspolynom p:") + zeilenEnde;
  b.text += begrenzteZeile("p(x) = ", b.koeff, x, true, stellen, teil(fortschritt, 0.9, 0.97));
  b.text += begrenzteZeile("     = ", b.potenz, x, false, stellen, teil(fortschritt, 0.97, 1));
  return b;
}

std::string matrixZuGrossText(std::size_t zeilen, std::size_t matrixGrenze) {
  return std::string(splineMatrixTitel) + zeilenEnde + "(" + std::to_string(zeilen) +
         " Zeilen - zu groß für die Ausgabe, angezeigt werden Systeme bis " + std::to_string(matrixGrenze) +
         " Zeilen)" + zeilenEnde;
}

tSplineBericht splineBerichtRechnen(const tDaten& x, const tDaten& y, int stellen, bool matrix,
                                    std::size_t matrixGrenze, const tFortschritt& fortschritt) {
  tSplineBericht b;
  b.koeff = splineKoeffRechnen(x, y);
  const tMatrix potenz = splinePotenzKoeff(b.koeff, x);
  b.text = std::string("Splinepolynome pi:") + zeilenEnde;
  b.text += splineText(b.koeff, x, false, stellen, teil(fortschritt, 0.05, 0.45));
  b.text += zeilenEnde;
  b.text += splineText(potenz, x, true, stellen, teil(fortschritt, 0.45, matrix ? 0.8 : 1));
  if (matrix) {
    const std::size_t zeilen = x.size() - 2;
    b.text += zeilenEnde;
    b.text += zeilen <= matrixGrenze ? splineMatrixText(x, y, stellen, teil(fortschritt, 0.8, 1))
                                     : matrixZuGrossText(zeilen, matrixGrenze);
  }
  return b;
}

std::string memoZeilen(std::string text) {
  std::size_t ziel = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      text[ziel++] = '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      text[ziel++] = text[i];
    }
  }
  text.resize(ziel);
  return text;
}

tBerechnungsErgebnis berechnungAusfuehren(const tBerechnungsAuftrag& auftrag, const tFortschritt& fortschritt) {
  tBerechnungsErgebnis e;
  e.x = auftrag.x;
  e.y = auftrag.y;
  const std::size_t n = std::min(e.x.size(), e.y.size());
  punkteSortieren(e.x, e.y, n);
  try {
    e.bereiche = grafikBereicheRechnen(e.x, e.y, n);
  } catch (const tRechenFehler& fehler) {
    e.meldung = fehler.what();
    e.fehler = true;
    return e;
  }
  e.bereicheGesetzt = true;
  if (fortschritt && !fortschritt(0.02)) throw tAbbruch{};
  e.memoText = memoZeilen(tabellenText(e.x, e.y, "x", "y"));
  if (fortschritt && !fortschritt(0.1)) throw tAbbruch{};
  const tFortschritt rest = teil(fortschritt, 0.1, 1);
  const std::size_t mindestens = auftrag.modell == 0 ? 2 : 3;
  if (n < mindestens) {
    e.meldung = "Mindestens " + std::to_string(mindestens) + " Punkte erforderlich !";
    return e;
  }
  try {
    if (auftrag.modell == 0) {
      tNewtonBericht b = newtonBerichtRechnen(e.x, e.y, auftrag.stellen, rest);
      e.memoText += '\n' + memoZeilen(std::move(b.text));
      e.koeffNewton = std::move(b.koeff);
      e.koeffNewtonPotenz = std::move(b.potenz);
      e.knotenVerfehlt = !b.trifftKnoten;
    } else {
      tSplineBericht b =
          splineBerichtRechnen(e.x, e.y, auftrag.stellen, auftrag.matrix, auftrag.matrixGrenze, rest);
      e.memoText += '\n' + memoZeilen(std::move(b.text));
      e.koeffSpline = std::move(b.koeff);
    }
    e.modellGerechnet = auftrag.modell;
  } catch (const tRechenFehler& fehler) {
    e.meldung = fehler.what();
    e.fehler = true;
  }
  return e;
}

double berechnungsAufwand(std::size_t punkte, int modell, bool matrix, std::size_t matrixGrenze) {
  const double n = static_cast<double>(punkte);
  if (modell == 0) return 2.5 * n * n + 60 * n;
  const double m = punkte > 2 ? n - 2 : 0;
  return 60 * n + (matrix && m <= static_cast<double>(matrixGrenze) ? 2 * m * m : 0);
}

}  // namespace nodalis
