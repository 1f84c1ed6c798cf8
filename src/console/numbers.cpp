#include "console/numbers.h"

#include "console/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tovek {
namespace {

// Exact decimal digits of kLargestReal and of 2^-128 = 5^128 * 10^-128;
// range checks compare the typed decimal value against them exactly.
constexpr std::string_view kLargestRealDigits = "170141183460314489226776631181521715200";
constexpr std::string_view kFivePow128 =
    "293873587705571876992184134305561419454666389193021880377187926569604314863681793212890625";
constexpr int kSmallestRealPower = -128;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Compares two non-negative integers written as digit strings without
// leading zeros, each followed by `za` / `zb` zeros.
int CompareScaled(std::string_view a, std::size_t za, std::string_view b, std::size_t zb) {
  const std::size_t la = a.size() + za;
  const std::size_t lb = b.size() + zb;
  if (a.empty()) return b.empty() ? 0 : -1;
  if (b.empty()) return 1;
  if (la != lb) return la < lb ? -1 : 1;
  for (std::size_t i = 0; i < la; ++i) {
    const char ca = i < a.size() ? a[i] : '0';
    const char cb = i < b.size() ? b[i] : '0';
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

std::string_view StripLeadingZeros(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

}  // namespace

std::string_view EntryOf(std::string_view line, std::size_t max_chars) {
  auto is_blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  const auto begin = std::find_if_not(line.begin(), line.end(), is_blank);
  const auto end = std::find_if(begin, line.end(), is_blank);
  const auto length = std::min(static_cast<std::size_t>(end - begin), max_chars);
  return line.substr(static_cast<std::size_t>(begin - line.begin()), length);
}

std::optional<std::int32_t> ParseInteger(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  std::uint32_t value = 0;
  if (!s.empty() && s.front() == '$') {
    s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    for (char c : s) {
      const int digit = HexValue(c);
      if (digit < 0 || value > 0x0FFFFFFFu) return std::nullopt;
      value = value << 4 | static_cast<std::uint32_t>(digit);
    }
  } else {
    if (s.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;  // wide enough that no digit can wrap it
    for (char c : s) {
      if (!IsDigit(c)) return std::nullopt;
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
      if (magnitude > 0x7FFFFFFFu) return std::nullopt;
    }
    value = static_cast<std::uint32_t>(magnitude);
  }
  // Two's-complement wrap, as a 32-bit register would hold it.
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int16_t> ParseSelection(std::string_view entry) {
  const auto value = ParseInteger(entry);
  if (!value) return std::nullopt;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(*value) & 0xFFFFu));
}

std::optional<double> ParseReal(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  std::string digits;
  std::size_t i = 0;
  while (i < s.size() && IsDigit(s[i])) digits.push_back(s[i++]);
  const std::size_t int_digits = digits.size();
  int fraction_digits = 0;
  bool point = false;
  if (i < s.size() && s[i] == '.') {
    point = true;
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      digits.push_back(s[i++]);
      ++fraction_digits;
    }
  }
  if (int_digits == 0 && !point) return std::nullopt;
  int exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    const auto parsed = ParseInteger(s.substr(i + 1));
    if (!parsed || *parsed < -63 || *parsed > 63) return std::nullopt;
    exponent = *parsed;
    i = s.size();
  }
  if (i != s.size()) return std::nullopt;

  const int power = exponent - fraction_digits;
  const std::string_view mantissa = StripLeadingZeros(digits);
  if (CompareScaled(mantissa, 0, kLargestRealDigits, 0) > 0) return std::nullopt;
  if (power < -74 || power > 38) return std::nullopt;
  if (mantissa.empty()) return 0.0;
  // value = mantissa * 10^power, checked exactly against both range limits.
  const int cmp_max = power >= 0
                          ? CompareScaled(mantissa, static_cast<std::size_t>(power), kLargestRealDigits, 0)
                          : CompareScaled(mantissa, 0, kLargestRealDigits, static_cast<std::size_t>(-power));
  if (cmp_max > 0) return std::nullopt;
  if (CompareScaled(mantissa, static_cast<std::size_t>(power - kSmallestRealPower), kFivePow128, 0) < 0) {
    return 0.0;
  }
  std::string text(mantissa);
  text += 'e';
  text += std::to_string(power);
  double value = 0;
#if defined(__cpp_lib_to_chars)
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{}) return std::nullopt;
#else
  // A library without floating-point from_chars; the text is plain digits
  // and an exponent, checked against both limits above.
  value = std::strtod(text.c_str(), nullptr);
#endif
  return negative ? -value : value;
}

std::string FormatFixed(double x, int width, int decimals) {
  decimals = std::clamp(decimals, 0, 11);
  std::array<int, 12> g{};
  int e = 0;
  const double magnitude = std::fabs(x);
  if (magnitude != 0 && std::isfinite(magnitude)) {
#if defined(__cpp_lib_to_chars)
    // The exact decimal expansion of a double has at most 767 significant
    // digits, so this precision leaves nothing to round.
    constexpr int kExactDigits = 780;
    static thread_local std::array<char, kExactDigits + 16> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, kExactDigits);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    // d.ddd...e±XX
    g[0] = text[0] - '0';
    for (int k = 1; k < 12; ++k) g[static_cast<std::size_t>(k)] = text[static_cast<std::size_t>(k + 1)] - '0';
    const auto epos = text.find('e');
    std::from_chars(text.data() + epos + 1 + (text[epos + 1] == '+' ? 1 : 0), text.data() + text.size(), e);
#else
    e = ExactDecimalDigits(magnitude, g);
#endif
  }

  int n = std::min(decimals + e + 1, 11);
  std::array<int, 12> kept{};  // digits 1..12 of the result; zero beyond the kept ones
  if (n >= 0) {
    for (int k = 0; k < n; ++k) kept[static_cast<std::size_t>(k)] = g[static_cast<std::size_t>(k)];
    if (g[static_cast<std::size_t>(n)] >= 5) {
      int k = n - 1;
      while (k >= 0 && kept[static_cast<std::size_t>(k)] == 9) kept[static_cast<std::size_t>(k--)] = 0;
      if (k >= 0) {
        ++kept[static_cast<std::size_t>(k)];
      } else {
        // Carry out of the first digit: a single 1 one power higher.
        kept.fill(0);
        kept[0] = 1;
        ++e;
        n = 1;
      }
    }
  }
  auto digit_for_power = [&](int p) {
    const int index = e - p + 1;  // 1-based digit number
    if (index < 1 || index > std::max(n, 0)) return 0;
    return kept[static_cast<std::size_t>(index - 1)];
  };

  std::string out;
  if (x < 0) out.push_back('-');
  if (e < 0) {
    out.push_back('0');
  } else {
    for (int p = e; p >= 0; --p) out.push_back(static_cast<char>('0' + digit_for_power(p)));
  }
  if (decimals > 0) {
    out.push_back('.');
    for (int p = -1; p >= -decimals; --p) out.push_back(static_cast<char>('0' + digit_for_power(p)));
  }
  if (static_cast<int>(out.size()) < width) out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
  return out;
}

std::string FormatInt(std::int32_t n, int width) {
  std::string out = std::to_string(n);
  if (static_cast<int>(out.size()) < width) out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
  return out;
}

}  // namespace tovek
