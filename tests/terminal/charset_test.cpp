#include "terminal/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace tovek {
namespace {

// Every glyph the pages use beside ASCII.
constexpr std::u32string_view kPageGlyphs = U"│┤╢╣║╗╝┐└┬├─┼╟╚╔╩╦╠═╬┘┌µΩ°∙";

std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) out += "\\x" + std::to_string(b);
  return out;
}

// In any codeset but UTF-8, each glyph is one byte, and never one a
// terminal takes for a C1 control.
TEST(Charset, OneByteACellOutsideC1) {
  for (const char* codeset :
       {"ANSI_X3.4-1968", "ISO-8859-1", "ISO-8859-15", "KOI8-R", "IBM437", "CP1252", "NO-SUCH"}) {
    SCOPED_TRACE(codeset);
    const Charset charset(codeset);
    for (char32_t glyph : kPageGlyphs) {
      std::string out;
      charset.Append(out, glyph);
      ASSERT_EQ(out.size(), 1u) << static_cast<unsigned>(glyph);
      const auto byte = static_cast<unsigned char>(out[0]);
      EXPECT_FALSE(byte >= 0x80 && byte < 0xA0) << static_cast<unsigned>(glyph) << " as " << Hex(out);
      EXPECT_GE(byte, 0x20);
    }
  }
}

TEST(Charset, KnownGlyphsAreThemselves) {
  struct Case {
    const char* codeset;
    std::u32string text;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-8", U"═°", "\xe2\x95\x90\xc2\xb0"},
      {"utf8", U"Ω", "\xce\xa9"},
      {"ANSI_X3.4-1968", U"═║╬─│┼°µΩ∙é", "=|+-|+ouO.?"},
      {"ISO-8859-1", U"°µΩ═", "\xb0\xb5O="},
      // KOI8-R has the single lines in 0x80-0x9F (stand-ins then) and the
      // double ones from 0xA0 (sent as they are).
      {"KOI8-R", U"─═", "-\xa0"},
      {"IBM437", U"╔═╗°", "\xc9\xcd\xbb\xf8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codeset);
    EXPECT_EQ(Charset(c.codeset).Encode(c.text), c.bytes);
  }
}

TEST(Charset, AsciiAndControlsUnchanged) {
  for (const char* codeset : {"UTF-8", "ANSI_X3.4-1968", "ISO-8859-1"}) {
    EXPECT_EQ(Charset(codeset).Encode(U"\f 14.2\r\n\b \b"), "\f 14.2\r\n\b \b") << codeset;
  }
}

}  // namespace
}  // namespace tovek
