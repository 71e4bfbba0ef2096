#pragma once
// What a redraw of the graph reads beyond the fixed look settings, so that
// the picture can be drawn again at another size only while it would show
// the same.

#include "uAnsicht.h"
#include "uKoSysTools.h"

#include <array>
#include <cstdint>
#include <string>

namespace nodalis {

// The graph state, the points and the model with the validity of its
// coefficients (coefficients belong to their points and their model), and
// the pen, brush and font a redraw starts from.
struct tGrafikStand {
  tAnsicht ansicht;
  int raster = 0;
  std::string xName, yName;
  int modell = 0;
  std::uint64_t punkte = 0;
  int anzahl = 0;
  bool koeff = false;
  std::uint64_t koeffStand = 0;  // moves on with every computation stored
  std::array<std::uint32_t, 10> farben{};
  tZeichenZustand vorher;
};

// The state now, for a redraw that starts from the pen, brush and font vorher.
tGrafikStand grafikStandJetzt(const tZeichenZustand& vorher);

bool gleicherStand(const tGrafikStand& a, const tGrafikStand& b);

}  // namespace nodalis
