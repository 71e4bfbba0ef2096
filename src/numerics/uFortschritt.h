#pragma once
// Progress of long work that runs off the event loop.

#include <cstddef>
#include <functional>

namespace nodalis {

// Called now and then with the share done (0 … 1); returns false once the
// work should stop. The work then throws tAbbruch and leaves nothing behind.
using tFortschritt = std::function<bool(double anteil)>;

struct tAbbruch {};

// Reports schritt / von every alle-th step (when a callback is set) and
// throws tAbbruch when the callback asks to stop.
inline void fortschrittMelden(const tFortschritt& fortschritt, std::size_t schritt, std::size_t von,
                              std::size_t alle = 64) {
  if (fortschritt && schritt % alle == 0 && von > 0 &&
      !fortschritt(static_cast<double>(schritt) / static_cast<double>(von)))
    throw tAbbruch{};
}

}  // namespace nodalis
