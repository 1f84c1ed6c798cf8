#include "console/real.h"

#include <gtest/gtest.h>

#include <functional>

#include "console/stop.h"

namespace tovek {
namespace {

// The exit status an operation stops with, or -1 when it returns.
int StopStatus(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const ProgramStop& stop) {
    EXPECT_TRUE(stop.report);
    return stop.status;
  }
  return -1;
}

TEST(Real, FaultsStopAtTheirOperation) {
  const Real big = 1e38;
  const Real zero = 0;
  const struct {
    const char* what;
    std::function<void()> operation;
    int status;
  } cases[] = {
      {"x / 0", [&] { (void)(Real(1) / zero); }, kErrorDivisionByZero},
      {"0 / 0", [&] { (void)(zero / zero); }, kErrorDivisionByZero},
      {"300 / 1e-37", [&] { (void)(300 / Real(1e-37)); }, kErrorOverflow},
      {"sum", [&] { (void)(big + big); }, kErrorOverflow},
      {"difference", [&] { (void)(-big - big); }, kErrorOverflow},
      {"product", [&] { (void)(big * 2); }, kErrorOverflow},
      {"square", [&] { (void)Sqr(Real(1.4e19)); }, kErrorOverflow},
      {"exp", [&] { (void)Exp(Real(88.1)); }, kErrorOverflow},
      {"sqrt of a negative", [&] { (void)Sqrt(Real(-1)); }, kErrorInvalidOperation},
      {"ln 0", [&] { (void)Ln(zero); }, kErrorInvalidOperation},
      {"ln of a negative", [&] { (void)Ln(Real(-2)); }, kErrorInvalidOperation},
      {"truncate 2^31", [&] { (void)Truncate(Real(2147483648.0)); }, kErrorInvalidOperation},
      {"truncate -2^31", [&] { (void)Truncate(Real(-2147483648.0)); }, kErrorInvalidOperation},
      {"within range", [&] { (void)(big + Real(1e37)); }, -1},
      {"exp 88", [&] { (void)Exp(Real(88)); }, -1},
      {"sqrt 0", [&] { (void)Sqrt(zero); }, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(StopStatus(c.operation), c.status) << c.what;
}

TEST(Real, TinyResultsBecomeZero) {
  EXPECT_EQ((Real(1e-20) * Real(1e-19)).value(), 0.0);
  EXPECT_EQ((Real(3e-39) / 2).value(), 0.0);
  EXPECT_EQ((Real(3e-39) * 1).value(), 3e-39);
  EXPECT_EQ(Exp(Real(-100)).value(), 0.0);
}

TEST(Real, TruncateTowardZero) {
  EXPECT_EQ(Truncate(Real(2.99)), 2);
  EXPECT_EQ(Truncate(Real(-2.99)), -2);
  EXPECT_EQ(Truncate(Real(2147483647.9)), 2147483647);
  EXPECT_EQ(Truncate(Real(-2147483647.9)), -2147483647);
}

TEST(Real, FormulasKeepTheirOrder) {
  // 984 / f first, then x 0.64: the order decides the last bit.
  const Real freq = 14.2;
  EXPECT_EQ((984 / freq * 0.64).value(), 984 / 14.2 * 0.64);
  EXPECT_EQ(FormatFixed(984 / freq * 0.64, 3, 2), "44.35");
}

}  // namespace
}  // namespace tovek
