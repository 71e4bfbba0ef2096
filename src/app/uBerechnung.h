#pragma once
// Steps of the compute command that need no window: sorting the points and
// the tick spacing ladder of the automatic graph ranges.

#include "uDatenFormatierung.h"

#include <cstddef>
#include <string>

namespace nodalis {

// Sorts datX ascending and permutes datY alongside, over anzPunkte entries, in
// exactly the order of an exchange sort that moves only a strictly greater left
// neighbour: equal x keep their table order, and a not-a-number x stays in its
// place with no point passing it. O(n log n).
void datenSortieren();

// The same for the first n entries of x and y given: true when anything moved.
bool punkteSortieren(tDaten& x, tDaten& y, std::size_t n);

// Tick spacing for a raw spacing v (one sixteenth of the widened range).
double skalenLeiter(double v);

struct tAchsenBereich {
  double anfang = 0, ende = 0, abstand = 0;
};

// Range of one axis from the first anzahl values: smallest to largest, widened
// by a tenth of that span on both sides, with the ladder spacing of one
// sixteenth of the widened span. anzahl must be at least 1. Values that are
// all equal to v would give an empty range, which nothing can be drawn in:
// it becomes v ± a tenth of |v|, or -1 … 1 for v = 0 (and v ± 1 where a
// tenth of |v| would not widen it).
tAchsenBereich achsenBereich(const tDaten& werte, std::size_t anzahl);

// Spline piece for x0 among anzahl points: the first piece whose right node
// is not left of x0, so that x0 left of the second node uses piece 0 and x0
// right of the last node the last piece, each continued beyond its interval.
int stueckFuerStelle(double x0, const tDaten& x, int anzahl);

struct tGrafikBereiche {
  tAchsenBereich x, y;
};

// Both axes from the first anzahl points (at least 1). Throws tRechenFehler
// when an end or a spacing is not finite (a span that overflows, Inf or NaN
// among the values): such ranges would leave a blank picture.
tGrafikBereiche grafikBereicheRechnen(const tDaten& x, const tDaten& y, std::size_t anzahl);

// The first point k (of the first anzahl) whose x or y is infinite or not a
// number, or -1 when all are finite. Such points cannot be computed with;
// the compute command refuses them before it changes anything.
long ersterNichtEndlicherPunkt(const tDaten& x, const tDaten& y, std::size_t anzahl);

// The compute command's message for a non-finite value in that table row.
std::string nichtEndlichText(int tabellenZeile);

}  // namespace nodalis
