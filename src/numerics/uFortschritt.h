#pragma once
// Progress of long work: the work calls the callback now and then with the
// share done (0 … 1); the callback may throw tAbbruch to stop the work, which
// then leaves nothing behind.

#include <functional>

namespace nodalis {

using tFortschritt = std::function<void(double anteil)>;

struct tAbbruch {};

// Calls fortschritt (when set) with schritt / von every 2^k-th step.
inline void fortschrittMelden(const tFortschritt& fortschritt, std::size_t schritt, std::size_t von,
                              std::size_t alle = 64) {
  if (fortschritt && schritt % alle == 0 && von > 0)
    fortschritt(static_cast<double>(schritt) / static_cast<double>(von));
}

}  // namespace nodalis
