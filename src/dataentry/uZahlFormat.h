#pragma once
// The number format a thread writes and reads numbers with: decimals,
// decimal separator and digit-group separator. The user-interface thread's
// values are those the windows set (nachkommaStellen, dezimalTrenner,
// gruppenTrenner); work off the event loop takes a copy when it is started
// and installs it in its worker, so that it never reads a value the user
// changes while it runs.

#include <string>
#include <utility>

namespace nodalis {

struct tZahlFormat {
  int stellen = 5;
  char dezimal = '.';
  std::string gruppe = ",";
};

// The values of the calling thread.
tZahlFormat zahlFormat();
// Makes format the values of the calling thread.
void zahlFormatSetzen(const tZahlFormat& format);

// f wrapped to run with the calling thread's number format in the thread
// that calls it: a thread of its own starts with the default format.
template <class F>
auto mitZahlFormat(F f) {
  return [format = zahlFormat(), f = std::move(f)]() mutable {
    zahlFormatSetzen(format);
    return f();
  };
}

}  // namespace nodalis
