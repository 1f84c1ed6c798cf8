// The program's real type: a double whose every operation is checked the
// way the program's arithmetic faults are defined, so formulas can be
// written as plainly as they read:
//   division by zero -> run-time error 200
//   a result beyond kLargestReal -> 205
//   square root of a negative, logarithm of zero or less,
//   truncation outside 32 bits -> 207
//   a non-zero result below kSmallestReal -> 0, no fault
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "console/numbers.h"

namespace tovek {

class Real {
 public:
  constexpr Real() = default;
  // Implicit, so that constants mix with reals as they do in the formulas.
  constexpr Real(double v) : v_(v) {}  // NOLINT(google-explicit-constructor)

  constexpr double value() const { return v_; }

  friend Real operator+(Real a, Real b);
  friend Real operator-(Real a, Real b);
  friend Real operator*(Real a, Real b);
  friend Real operator/(Real a, Real b);
  friend constexpr Real operator-(Real a) { return Real(-a.v_); }

  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }

  friend constexpr std::partial_ordering operator<=>(Real a, Real b) { return a.v_ <=> b.v_; }
  friend constexpr bool operator==(Real a, Real b) { return a.v_ == b.v_; }

 private:
  double v_ = 0;
};

// Applies the range rules to a raw result: overflow stops, tiny is zero.
Real CheckedResult(double raw);

Real Sqr(Real x);
Real Sqrt(Real x);
Real Ln(Real x);
Real Exp(Real x);
Real Sin(Real x);
Real Cos(Real x);
Real ArcTan(Real x);
// The integer part, toward zero; 207 outside the 32-bit range.
std::int32_t Truncate(Real x);

inline constexpr double kPi = 3.14159265358979323846;

inline std::string FormatFixed(Real x, int width, int decimals) {
  return FormatFixed(x.value(), width, decimals);
}

}  // namespace tovek
