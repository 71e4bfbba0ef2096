#pragma once
// Numbers and tables as the text the user reads.

#include "uFortschritt.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace nodalis {

using tDaten = std::vector<double>;

// Rows of doubles in one row-major block, all as long as the first: m.size()
// rows, m[i][j] as for a vector of rows, but one allocation for the whole
// matrix instead of one per row (a spline of 10^6 pieces has 10^6 rows).
class tMatrix {
 public:
  using tZeile = std::span<double>;
  using tKonstZeile = std::span<const double>;

  tMatrix() = default;
  tMatrix(std::size_t zeilen, std::size_t spalten) : anzahlZeilen(zeilen), anzahlSpalten(spalten),
                                                     werte(zeilen * spalten, 0.0) {}
  // zeilen copies of zeile.
  tMatrix(std::size_t zeilen, const tDaten& zeile);
  // Throws std::invalid_argument for rows of different lengths.
  tMatrix(std::initializer_list<std::initializer_list<double>> zeilen);

  std::size_t size() const { return anzahlZeilen; }
  bool empty() const { return anzahlZeilen == 0; }
  std::size_t spalten() const { return anzahlSpalten; }

  tZeile operator[](std::size_t i) { return {werte.data() + i * anzahlSpalten, anzahlSpalten}; }
  tKonstZeile operator[](std::size_t i) const {
    return {werte.data() + i * anzahlSpalten, anzahlSpalten};
  }

  // The first row sets the width; a row of another width throws std::invalid_argument.
  void push_back(tKonstZeile zeile);
  void push_back(std::initializer_list<double> zeile) { push_back(tKonstZeile(zeile.begin(), zeile.size())); }
  void clear();

  bool operator==(const tMatrix&) const = default;

  template <typename M, typename Z>
  class tIterator {
   public:
    tIterator(M* matrix, std::size_t zeile) : matrix(matrix), zeile(zeile) {}
    Z operator*() const { return (*matrix)[zeile]; }
    tIterator& operator++() {
      ++zeile;
      return *this;
    }
    bool operator==(const tIterator&) const = default;

   private:
    M* matrix;
    std::size_t zeile;
  };

  tIterator<tMatrix, tZeile> begin() { return {this, 0}; }
  tIterator<tMatrix, tZeile> end() { return {this, anzahlZeilen}; }
  tIterator<const tMatrix, tKonstZeile> begin() const { return {this, 0}; }
  tIterator<const tMatrix, tKonstZeile> end() const { return {this, anzahlZeilen}; }

 private:
  std::size_t anzahlZeilen = 0;
  std::size_t anzahlSpalten = 0;
  std::vector<double> werte;
};

// Regional settings, set once at start-up from the system locale. One pair
// per thread: the user-interface thread's is the program's; work off the
// event loop gets a copy when it starts (uZahlFormat).
extern thread_local char dezimalTrenner;          // start value '.'
extern thread_local std::string gruppenTrenner;   // start value ","

// Line break of every multi-line text.
inline constexpr const char* zeilenEnde = "\r\n";

// Decimal digits of a finite betrag > 0: value = d0.d1d2… · 10^exponent,
// trailing zeros removed. signifikant digits correctly rounded (to_chars);
// 0 gives the shortest digits that read back as betrag.
struct tZiffernFolge {
  std::string ziffern;
  int exponent = 0;
};
tZiffernFolge ziffernFolge(double betrag, int signifikant);

// Adds one to the last digit with carry: "129" -> "130", "99" -> "100".
void ziffernAufrunden(std::string& ziffern);

// |wert| < 1E18: pattern "0.##…" with stellen places on the 17-digit string.
// Larger values: exponent form with at most 15 significant digits ("1,5E20").
// Infinity and not-a-number: "Inf", "-Inf", "Nan" (the readers take them back).
// stellen < 0 counts as 0.
std::string zahlText(double wert, int stellen);
// The same text appended to ziel, without a string of its own.
void zahlTextAnhaengen(std::string& ziel, double wert, int stellen);

std::string rechtsBuendig(const std::string& text, int feldBreite);

// Two right-aligned columns under their headings; numbers with nachkommaStellen.
std::string tabellenText(const tDaten& spalteX, const tDaten& spalteY,
                         const std::string& titelX, const std::string& titelY);

class tZeilenZiel;

// The same lines to ziel with the given decimals, without line breaks. The
// progress callback may stop it (tAbbruch).
void tabellenTextSchreiben(const tDaten& spalteX, const tDaten& spalteY, const std::string& titelX,
                           const std::string& titelY, int stellen, tZeilenZiel& ziel,
                           const tFortschritt& fortschritt = {});

// Title line, then each row with every element followed by a tab.
std::string matrixText(const tMatrix& matrix, const std::string& titel);

}  // namespace nodalis
