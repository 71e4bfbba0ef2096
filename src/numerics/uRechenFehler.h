#pragma once
// Arithmetic faults of the numerics: division by zero, overflow, invalid operation.
// They end the running command with a German message instead of leaving an
// infinity or not-a-number in the computation state.

#include <stdexcept>
#include <string>
#include <vector>

namespace nodalis {

class tRechenFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws when the divisor is zero; wofuer names the computation.
void pruefeDivisor(double divisor, const char* wofuer);

// Throws when a data value is infinite or not-a-number.
void pruefeDaten(const std::vector<double>& werte, const char* wofuer);

// Throws the overflow message for the computation wofuer.
[[noreturn]] void wirfUeberlauf(const char* wofuer);

// Throws when a result is infinite or not-a-number (overflow, invalid operation).
void pruefeEndlich(const std::vector<double>& werte, const char* wofuer);

}  // namespace nodalis
