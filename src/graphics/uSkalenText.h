#pragma once
// Number texts of the graph: tick labels and the general form of the
// graph window's edits. The decimal separator is dezimalTrenner.

#include <string>

namespace nodalis {

std::string festkommaText(double v, int n);
std::string exponentText(double v, int d);
std::string skalenText(double v);
// The general form with at most 15 significant digits ("12,5", "1E-6", "1E15").
std::string allgemeinText(double v);

}  // namespace nodalis
