// A key as the line editor sees it: one of the ASCII codes, or a marker for
// keys that carry no meaning here (cursor and function keys, non-ASCII).
#pragma once

#include <cstdint>

namespace tovek {

struct Key {
  enum class Kind : std::uint8_t {
    kCode,     // an ASCII code 0-126; Enter is CR, Backspace is BS, Esc is ESC
    kIgnored,  // a whole escape sequence or a character outside ASCII
    kBreak,    // the terminal's interrupt key
  };
  Kind kind = Kind::kIgnored;
  char code = 0;

  static constexpr Key Code(char c) { return Key{Kind::kCode, c}; }
  static constexpr Key Ignored() { return Key{Kind::kIgnored, 0}; }
  static constexpr Key Break() { return Key{Kind::kBreak, 0}; }
  friend bool operator==(const Key&, const Key&) = default;
};

namespace keycode {
inline constexpr char kCtrlA = 0x01;
inline constexpr char kCtrlC = 0x03;
inline constexpr char kCtrlD = 0x04;
inline constexpr char kCtrlF = 0x06;
inline constexpr char kBackspace = 0x08;
inline constexpr char kEnter = 0x0D;
inline constexpr char kCtrlS = 0x13;
inline constexpr char kCtrlZ = 0x1A;
inline constexpr char kEsc = 0x1B;
}  // namespace keycode

}  // namespace tovek
