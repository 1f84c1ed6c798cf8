#include "console/real.h"

#include <cmath>

#include "console/stop.h"

namespace tovek {

Real CheckedResult(double raw) {
  const double magnitude = std::fabs(raw);
  if (!(magnitude <= kLargestReal)) StopWithError(kErrorOverflow);  // also catches inf and NaN
  if (magnitude < kSmallestReal) return Real(0.0);
  return Real(raw);
}

Real operator+(Real a, Real b) { return CheckedResult(a.v_ + b.v_); }
Real operator-(Real a, Real b) { return CheckedResult(a.v_ - b.v_); }
Real operator*(Real a, Real b) { return CheckedResult(a.v_ * b.v_); }

Real operator/(Real a, Real b) {
  if (b.v_ == 0) StopWithError(kErrorDivisionByZero);
  return CheckedResult(a.v_ / b.v_);
}

Real Sqr(Real x) { return x * x; }

Real Sqrt(Real x) {
  if (x < 0) StopWithError(kErrorInvalidOperation);
  return CheckedResult(std::sqrt(x.value()));
}

Real Ln(Real x) {
  if (x <= 0) StopWithError(kErrorInvalidOperation);
  return CheckedResult(std::log(x.value()));
}

Real Exp(Real x) { return CheckedResult(std::exp(x.value())); }
Real Sin(Real x) { return CheckedResult(std::sin(x.value())); }
Real Cos(Real x) { return CheckedResult(std::cos(x.value())); }
Real ArcTan(Real x) { return CheckedResult(std::atan(x.value())); }

std::int32_t Truncate(Real x) {
  const double t = std::trunc(x.value());
  if (!(std::fabs(t) < 2147483648.0)) StopWithError(kErrorInvalidOperation);
  return static_cast<std::int32_t>(t);
}

}  // namespace tovek
