#include "console/decimal.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace tovek {
namespace {

// The leading digits and exponent the standard library gives, from the
// full expansion (780 digits leave nothing to round).
std::string FromToChars(double x) {
  std::array<char, 800> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(x),
                                    std::chars_format::scientific, 780);
  const std::string text(buffer.data(), result.ptr);
  return text.substr(0, 1) + text.substr(2, 19) + text.substr(text.find('e'));
}

std::string FromExact(double x) {
  std::array<int, 20> digits{};
  const int exponent = ExactDecimalDigits(x, digits);
  std::string text;
  for (int d : digits) text += static_cast<char>('0' + d);
  char sign = exponent < 0 ? '-' : '+';
  const std::string power = std::to_string(std::abs(exponent));
  return text + "e" + sign + (power.size() < 2 ? "0" : "") + power;
}

TEST(ExactDigits, EdgesMatchToChars) {
  const double cases[] = {
      1.0,
      0.1,
      14.2,
      984 / 14.2 * 0.64,
      -2.5,
      5e-324,  // the smallest subnormal: 767 significant digits
      std::numeric_limits<double>::denorm_min() * 12345,
      std::numeric_limits<double>::min(),
      std::numeric_limits<double>::max(),
      1.7e38,
      2.9e-39,
      1e23,
      9007199254740993.0,
      0.30000000000000004,
      123456.7890123,
      9.9999999999995,  // the cut-off digits do not round up
  };
  for (double x : cases) EXPECT_EQ(FromExact(x), FromToChars(x)) << x;
}

TEST(ExactDigits, RandomMatchToChars) {
  std::mt19937_64 random(18);
  for (int i = 0; i < 20000; ++i) {
    const double x = std::bit_cast<double>(random());
    if (!std::isfinite(x) || x == 0) continue;
    ASSERT_EQ(FromExact(x), FromToChars(x)) << std::bit_cast<std::uint64_t>(x);
  }
}

}  // namespace
}  // namespace tovek
