#include "uBerichtRechnung.h"

#include "uInterpolTools.h"
#include "uKnotenProbe.h"
#include "uRechenFehler.h"
#include "uSplineTools.h"
#include "uZahlFormat.h"
#include "uZeilenZiel.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <vector>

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

namespace {

const char* const splineTitel = "Splinepolynome pi:";

// The system text of matrix (or the note) after an empty line.
void matrixSchreiben(const tDaten& x, const tDaten& y, int stellen, std::size_t matrixGrenze, tZeilenZiel& ziel,
                     const tFortschritt& fortschritt) {
  const std::size_t zeilen = x.size() - 2;
  ziel.zeile("");
  zeilenSchreiben(zeilen <= matrixGrenze ? splineMatrixText(x, y, stellen, fortschritt)
                                         : matrixZuGrossText(zeilen, matrixGrenze),
                  ziel);
}

}  // namespace

void splineBerichtSchreiben(const tDaten& x, const tDaten& y, const tMatrix& koeff, const tMatrix& potenz,
                            int stellen, bool matrix, std::size_t matrixGrenze, tZeilenZiel& ziel,
                            const tFortschritt& fortschritt) {
  ziel.zeile(splineTitel);
  splineTextSchreiben(koeff, x, false, stellen, ziel, teil(fortschritt, 0.05, 0.45));
  ziel.zeile("");
  splineTextSchreiben(potenz, x, true, stellen, ziel, teil(fortschritt, 0.45, matrix ? 0.8 : 1));
  if (matrix) matrixSchreiben(x, y, stellen, matrixGrenze, ziel, teil(fortschritt, 0.8, 1));
}

tSplineBericht splineBerichtRechnen(const tDaten& x, const tDaten& y, int stellen, bool matrix,
                                    std::size_t matrixGrenze, const tFortschritt& fortschritt) {
  tSplineBericht b;
  b.koeff = splineKoeffRechnen(x, y);
  const tMatrix potenz = splinePotenzKoeff(b.koeff, x);
  tTextZiel ziel;
  splineBerichtSchreiben(x, y, b.koeff, potenz, stellen, matrix, matrixGrenze, ziel, fortschritt);
  b.text = std::move(ziel.text);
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

namespace {

// Progress of parts that run side by side: each reports its own share, the
// outer callback learns the weighted sum, one call at a time.
class tTeilFortschritte {
 public:
  tTeilFortschritte(tFortschritt aussen, double von, double bis, std::vector<double> gewichte)
      : aussen(std::move(aussen)), von(von), bis(bis), gewichte(std::move(gewichte)),
        anteile(this->gewichte.size(), 0.0) {
    for (double g : this->gewichte) summe += g;
  }

  tFortschritt teil(std::size_t k) {
    if (!aussen) return {};
    return [this, k](double anteil) {
      const std::lock_guard<std::mutex> sperre(mutex);
      anteile[k] = anteil;
      double gesamt = 0;
      for (std::size_t i = 0; i < anteile.size(); ++i) gesamt += gewichte[i] * anteile[i];
      return aussen(von + (bis - von) * gesamt / summe);
    };
  }

 private:
  tFortschritt aussen;
  double von, bis;
  std::vector<double> gewichte;
  std::vector<double> anteile;
  double summe = 0;
  std::mutex mutex;
};

// From this many points on, the texts of a report are written in threads of
// their own: the points table beside the coefficients, the two forms of the
// spline pieces beside each other.
constexpr std::size_t nebenherAb = 5000;

std::launch startArt(std::size_t punkte) {
  return punkte >= nebenherAb ? std::launch::async : std::launch::deferred;
}

// Lines the memo gets for n points: the table, and for a model with enough
// points its report.
std::size_t erwarteteZeilen(std::size_t n, const tBerechnungsAuftrag& auftrag) {
  std::size_t zeilen = n + 2;
  if (auftrag.modell == 0) return zeilen + 4;
  zeilen += 2 * n + 2;
  if (auftrag.matrix && n > 2) zeilen += std::min(n - 2, auftrag.matrixGrenze) + 2;
  return zeilen;
}

}  // namespace

// The memo's text is built in its final form: the points table, when the
// model has enough points and its computation succeeds an empty line and the
// report, and at the end the empty line that one append of a text ending
// with a line break leaves.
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
  const int jeBlock = zeilenJeBlockFuer(erwarteteZeilen(n, auftrag));
  const bool newton = auftrag.modell == 0;
  // Shares of the work: table, first form (or the Newton report), second form.
  tTeilFortschritte teile(fortschritt, 0.02, 1, {2, newton ? 10.0 : 5.0, newton ? 0.0 : 5.0});

  tMemoTextZiel tabelle(jeBlock);
  auto tabellenArbeit = std::async(startArt(n), mitZahlFormat([&] {
    tabellenTextSchreiben(e.x, e.y, "x", "y", auftrag.stellen, tabelle, teile.teil(0));
  }));
  const auto nurTabelle = [&] {
    tabellenArbeit.get();
    tabelle.zeile("");
    e.memoText = tabelle.nehmen();
  };
  const std::size_t mindestens = newton ? 2 : 3;
  if (n < mindestens) {
    nurTabelle();
    e.meldung = "Mindestens " + std::to_string(mindestens) + " Punkte erforderlich !";
    return e;
  }
  tMemoTextZiel bericht(jeBlock), zweiteForm(jeBlock);
  try {
    if (newton) {
      tNewtonBericht b = newtonBerichtRechnen(e.x, e.y, auftrag.stellen, teile.teil(1));
      bericht.zeile("");
      zeilenSchreiben(b.text, bericht);
      e.koeffNewton = std::move(b.koeff);
      e.koeffNewtonPotenz = std::move(b.potenz);
      e.knotenVerfehlt = !b.trifftKnoten;
    } else {
      tMatrix koeff = splineKoeffRechnen(e.x, e.y);
      const tMatrix potenz = splinePotenzKoeff(koeff, e.x);
      // The local form beside the power form and the system text.
      auto lokal = std::async(startArt(n), mitZahlFormat([&] {
        bericht.zeile("");
        bericht.zeile(splineTitel);
        splineTextSchreiben(koeff, e.x, false, auftrag.stellen, bericht, teile.teil(1));
      }));
      zweiteForm.zeile("");
      splineTextSchreiben(potenz, e.x, true, auftrag.stellen, zweiteForm, teile.teil(2));
      if (auftrag.matrix) matrixSchreiben(e.x, e.y, auftrag.stellen, auftrag.matrixGrenze, zweiteForm, {});
      lokal.get();
      e.koeffSpline = std::move(koeff);
    }
    e.modellGerechnet = auftrag.modell;
  } catch (const tRechenFehler& fehler) {
    e.meldung = fehler.what();
    e.fehler = true;
    nurTabelle();
    return e;
  }
  tabellenArbeit.get();
  zweiteForm.zeile("");
  e.memoText = tabelle.nehmen();
  e.memoText.anhaengen(bericht.nehmen());
  e.memoText.anhaengen(zweiteForm.nehmen());
  return e;
}

double berechnungsAufwand(std::size_t punkte, int modell, bool matrix, std::size_t matrixGrenze) {
  const double n = static_cast<double>(punkte);
  if (modell == 0) return 2.5 * n * n + 60 * n;
  const double m = punkte > 2 ? n - 2 : 0;
  return 60 * n + (matrix && m <= static_cast<double>(matrixGrenze) ? 2 * m * m : 0);
}

}  // namespace nodalis
