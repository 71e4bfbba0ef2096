#pragma once
// Progress of long work that runs off the event loop.

#include <functional>

namespace nodalis {

// Called now and then with the share done (0 … 1); returns false once the
// work should stop.
using tFortschritt = std::function<bool(double anteil)>;

// Thrown by long work that was told to stop; its caller keeps its state.
struct tAbbruch {};

}  // namespace nodalis
