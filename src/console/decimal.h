// The exact decimal digits of a double. Every finite double is a finite
// decimal fraction (at most 767 significant digits), and the number display
// rounds that fraction, never a rounded copy of it. The standard library's
// to_chars gives the same digits where it handles floating point; this is
// for the ones that do not.
#pragma once

#include <span>

namespace tovek {

// Fills `digits` with the leading significant digits (0-9) of |x|'s exact
// decimal expansion, cut off, not rounded, and zeros past its end; returns
// the power of ten of the first one. `x` must be finite and not zero.
int ExactDecimalDigits(double x, std::span<int> digits);

}  // namespace tovek
