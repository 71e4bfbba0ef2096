#pragma once
// Steps of the compute command that need no window: sorting the points and
// the tick spacing ladder of the automatic graph ranges.

namespace nodalis {

// Sorts datX ascending and permutes datY alongside, over anzPunkte entries, in
// exactly the order of an exchange sort that moves only a strictly greater left
// neighbour: equal x keep their table order, and a not-a-number x stays in its
// place with no point passing it. O(n log n).
void datenSortieren();

// Tick spacing for a raw spacing v (one sixteenth of the widened range).
double skalenLeiter(double v);

}  // namespace nodalis
