#pragma once
// Newton interpolation polynomial: divided differences, evaluation,
// expansion into powers of x and the text of both forms.

#include "uDatenFormatierung.h"
#include "uFortschritt.h"

#include <string>
#include <vector>

namespace nodalis {

using tKoeff = std::vector<double>;

// Divided differences c0 … c(n-1). Throws tRechenFehler (nothing returned)
// for two equal x values, an x span that overflows or a result that is not
// finite.
tKoeff newtonKoeff(const tDaten& datX, const tDaten& datY, const tFortschritt& fortschritt = {});

// p(x) by nested multiplication; reads datX[0 … n-2].
double newtonWert(const tKoeff& koeff, double x, const tDaten& datX);

// Coefficients b0 … b(n-1) of x^0 … x^(n-1). Throws tRechenFehler on overflow.
tKoeff newtonPotenzKoeff(tKoeff koeff, const tDaten& datX, const tFortschritt& fortschritt = {});

// Text following coefficient c(k+1): "x(x-1)(x+2,5)" or "x^(k+1)".
std::string faktorText(const tDaten& datX, int k, bool produktForm);

// The whole polynomial with nachkommaStellen decimals.
std::string polynomText(const tKoeff& koeff, const tDaten& datX, bool produktForm);

// The same with the given decimals, cut after about maxZeichen characters:
// the text up to there is the same, then follows a note with the length of
// the whole text. The product form grows with n² and reaches megabytes from
// about a thousand points; the length is counted in O(n) without writing it.
std::string polynomText(const tKoeff& koeff, const tDaten& datX, bool produktForm, int stellen,
                        std::size_t maxZeichen, const tFortschritt& fortschritt = {});

// The note that ends a text cut after gezeigt of gesamt characters.
std::string kuerzungsHinweis(std::size_t gezeigt, std::size_t gesamt);

}  // namespace nodalis
