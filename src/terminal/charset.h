// The bytes a page glyph is sent as, in the output's codeset. UTF-8 sends
// every glyph as itself. Any other codeset sends one byte per cell, so the
// layout holds: the glyph's own byte where the codeset has it outside the
// C1 controls (0x80-0x9F), else an ASCII stand-in. No byte in 0x80-0x9F is
// ever sent, as a terminal would take it for a control code.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tovek {

class Charset {
 public:
  // UTF-8.
  Charset() = default;
  // The codeset as nl_langinfo(CODESET) names it ("UTF-8", "ISO-8859-1",
  // "ANSI_X3.4-1968" ...). A codeset the C library cannot convert to is
  // taken as ASCII.
  explicit Charset(std::string_view codeset);

  bool utf8() const { return utf8_; }
  // Appends `ch` as sent; ASCII, control characters included, as itself.
  void Append(std::string& out, char32_t ch) const {
    if (ch < 0x80) {
      out.push_back(static_cast<char>(ch));
    } else {
      AppendOther(out, ch);
    }
  }
  std::string Encode(std::u32string_view text) const;

 private:
  void AppendOther(std::string& out, char32_t ch) const;

  bool utf8_ = true;
  // One byte per glyph, filled when the codeset is opened.
  std::unordered_map<char32_t, char> bytes_;
};

// The ASCII stand-in for a glyph: box drawing as - | = and + for corners and
// joints, the other glyphs the pages use as their nearest letter, '?' for
// anything else outside ASCII.
char AsciiFallback(char32_t ch);

// True for the names a C library gives UTF-8 ("UTF-8", "utf8" ...).
bool IsUtf8Codeset(std::string_view codeset);

}  // namespace tovek
