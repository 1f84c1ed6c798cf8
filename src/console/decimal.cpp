#include "console/decimal.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tovek {
namespace {

// A natural number in base 10^9, least significant limb first.
class BigNatural {
 public:
  explicit BigNatural(std::uint64_t value) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  // `factor` below 2^31, so limb x factor + carry stays inside 64 bits.
  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  void MultiplyByPower(std::uint32_t base, int exponent, std::uint32_t step_factor, int step) {
    for (; exponent >= step; exponent -= step) MultiplyBy(step_factor);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= base;
    MultiplyBy(rest);
  }

  std::string Digits() const {
    std::string text = std::to_string(limbs_.back());
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      const std::string part = std::to_string(*limb);
      text.append(9 - part.size(), '0');
      text += part;
    }
    return text;
  }

 private:
  static constexpr std::uint64_t kBase = 1'000'000'000;
  std::vector<std::uint32_t> limbs_;
};

}  // namespace

int ExactDecimalDigits(double x, std::span<int> digits) {
  // |x| = mantissa x 2^power with a whole mantissa of at most 53 bits.
  int binary_exponent = 0;
  const double fraction = std::frexp(std::fabs(x), &binary_exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int power = binary_exponent - 53;

  // For a negative power, mantissa x 2^power = mantissa x 5^-power x 10^power.
  BigNatural whole(mantissa);
  if (power >= 0) {
    whole.MultiplyByPower(2, power, std::uint32_t{1} << 30, 30);
  } else {
    whole.MultiplyByPower(5, -power, 1'220'703'125, 13);  // 5^13
  }
  const std::string text = whole.Digits();
  for (std::size_t k = 0; k < digits.size(); ++k) digits[k] = k < text.size() ? text[k] - '0' : 0;
  return static_cast<int>(text.size()) - 1 + (power < 0 ? power : 0);
}

}  // namespace tovek
