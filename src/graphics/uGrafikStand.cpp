/*
 * Captures everything a redraw reads into a tGrafikStand, and compares two such snapshots to tell
 * whether the picture last drawn still matches the current state. grafikStandJetzt reads the
 * global computation state. gleicherStand compares every field, and compares the starting pen,
 * brush and font only by their six attributes.
 */
#include "uGrafikStand.h"

#include "uRechenZustand.h"

#include <cstring>

namespace nodalis {

tGrafikStand grafikStandJetzt(const tZeichenZustand& vorher) {
  return tGrafikStand{aktuelleAnsicht(), raster,         xAchsenName,          yAchsenName, interpolModell,
                      punkteStand,       anzPunkte,      koeffAktuell(),       koeffizientenStand(),
                      farbTabelle,       vorher};
}

namespace {

bool gleicherZustand(const tZeichenZustand& a, const tZeichenZustand& b) {
  return a.stiftFarbe == b.stiftFarbe && a.stiftBreite == b.stiftBreite && a.stiftStil == b.stiftStil &&
         a.pinselFarbe == b.pinselFarbe && a.pinselVoll == b.pinselVoll && a.fett == b.fett;
}

}  // namespace

// The ranges bit for bit, as a view that changed by a rounding step draws otherwise.
bool gleicherStand(const tGrafikStand& a, const tGrafikStand& b) {
  // Unlike ==, memcmp tells -0.0 from 0.0 and treats identical NaNs as equal.
  return std::memcmp(&a.ansicht, &b.ansicht, sizeof a.ansicht) == 0 && a.raster == b.raster &&
         a.xName == b.xName && a.yName == b.yName && a.modell == b.modell && a.punkte == b.punkte &&
         a.anzahl == b.anzahl && a.koeff == b.koeff && a.koeffStand == b.koeffStand &&
         a.farben == b.farben && gleicherZustand(a.vorher, b.vorher);
}

}  // namespace nodalis
