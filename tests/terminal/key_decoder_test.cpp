#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace tovek {

void PrintTo(const Key& key, std::ostream* os) {
  switch (key.kind) {
    case Key::Kind::kCode:
      *os << "Code(" << static_cast<int>(static_cast<unsigned char>(key.code)) << ")";
      return;
    case Key::Kind::kIgnored:
      *os << "Ignored";
      return;
    case Key::Kind::kBreak:
      *os << "Break";
      return;
  }
}

namespace {

using std::chrono::milliseconds;

// One read's bytes, a wait with no byte, or the end of the input.
struct EndOfBytes {};
using Step = std::variant<std::string, milliseconds, EndOfBytes>;

struct DecoderCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Key> keys;
  unsigned char interrupt = KeyDecoder::kDefaultInterrupt;
};

constexpr Key C(char c) { return Key::Code(c); }
constexpr Key kEnter = Key::Code(keycode::kEnter);
constexpr Key kBs = Key::Code(keycode::kBackspace);
constexpr Key kEsc = Key::Code(keycode::kEsc);
constexpr Key kIgn = Key::Ignored();
constexpr Key kBrk = Key::Break();
constexpr milliseconds kWait = KeyDecoder::kEscWait;
constexpr milliseconds kJustShort = KeyDecoder::kEscWait - milliseconds{1};

std::vector<Key> Decode(const DecoderCase& c) {
  KeyDecoder decoder(c.interrupt);
  std::vector<Key> keys;
  auto drain = [&] {
    while (auto key = decoder.Take()) keys.push_back(*key);
  };
  for (const Step& step : c.steps) {
    if (const auto* bytes = std::get_if<std::string>(&step)) {
      decoder.Feed(*bytes);
    } else if (const auto* idle = std::get_if<milliseconds>(&step)) {
      decoder.Idle(*idle);
    } else {
      decoder.Finish();
    }
    drain();
  }
  return keys;
}

const DecoderCase kCases[] = {
    {"PlainKeysPassThrough", {std::string("14.2 \x01\x04\x06\x13\x1a", 10)},
     {C('1'), C('4'), C('.'), C('2'), C(' '), C(0x01), C(0x04), C(0x06), C(0x13), C(0x1a)}},
    {"NulIsAControlKey", {std::string(1, '\0')}, {C('\0')}},
    {"DelAndBsAreBackspace", {"\x7f\b"}, {kBs, kBs}},

    {"CrIsEnter", {"\r"}, {kEnter}},
    {"LfIsEnter", {"\n"}, {kEnter}},
    {"CrLfIsOneEnter", {"\r\n"}, {kEnter}},
    {"SplitCrLfIsOneEnter", {"\r", "\n"}, {kEnter}},
    {"CrCrIsTwoEnters", {"\r\r"}, {kEnter, kEnter}},
    {"LfCrIsTwoEnters", {"\n\r"}, {kEnter, kEnter}},
    {"CrLfLfIsTwoEnters", {"\r\n\n"}, {kEnter, kEnter}},
    {"CrThenTextThenLf", {"\r7\n"}, {kEnter, C('7'), kEnter}},

    {"CursorKeyIsOneKey", {"\x1b[A7"}, {kIgn, C('7')}},
    {"CsiParamsIsOneKey", {"\x1b[1;5C\x1b[15~"}, {kIgn, kIgn}},
    {"Ss3KeyIsOneKey", {"\x1bOP1"}, {kIgn, C('1')}},
    {"EscPrintableKeepsBoth", {"\x1b" "7.1"}, {kEsc, C('7'), C('.'), C('1')}},
    {"EscThenNonAscii", {"\x1b\xc3\xa9"}, {kEsc, kIgn}},
    {"CsiSplitAcrossReads", {"\x1b", "[", "1;5", "C"}, {kIgn}},
    {"EachByteRestartsWait",
     {"\x1b", kJustShort, "[", kJustShort, "1", kJustShort, "~"},
     {kIgn}},
    {"CsiCutByControlByte", {"\x1b[1\r"}, {kIgn, kEnter}},
    {"CsiCutOffByEsc", {"\x1b[\x1b[B"}, {kIgn, kIgn}},
    {"CsiTakenAfterWait", {"\x1b[", kWait, "A"}, {kIgn, C('A')}},

    {"LoneEscAfterWait", {"\x1b", kWait}, {kEsc}},
    {"EscJustShortNoKeyYet", {"\x1b", kJustShort}, {}},
    {"EscShortThenBracket", {"\x1b", kJustShort, "[A"}, {kIgn}},
    {"EscWaitAddsUp", {"\x1b", kWait / 2, kWait - kWait / 2}, {kEsc}},
    {"EscWaitThenKey", {"\x1b", kWait, "7"}, {kEsc, C('7')}},
    {"EscBeforeEnter", {"\x1b\r"}, {kEsc, kEnter}},
    {"EscBeforeBackspace", {"\x1b\x7f"}, {kEsc, kBs}},
    {"EscEscIsTwoEscs", {"\x1b\x1b", kWait}, {kEsc, kEsc}},
    {"WaitWithNothingGoing", {kWait, "a", kWait}, {C('a')}},

    {"TwoByteCharIsOneKey", {"\xc3\xa9z"}, {kIgn, C('z')}},
    {"ThreeByteCharIsOneKey", {"\xe2\x94\x80"}, {kIgn}},
    {"FourByteCharIsOneKey", {"\xf0\x9f\x93\xbb"}, {kIgn}},
    {"CharSplitAcrossReads", {"\xe2", "\x94", "\x80"}, {kIgn}},
    {"CutOffCharIsOneKey", {"\xe2\x94" "7"}, {kIgn, C('7')}},
    {"StrayAndBadLeads", {"\x80\xff\xc0"}, {kIgn, kIgn, kIgn}},
    {"CharacterCutOffByWait", {"\xe2", kWait, "1"}, {kIgn, C('1')}},

    {"InterruptIsBreak", {"1\x03" "2"}, {C('1'), kBrk, C('2')}},
    {"InterruptCutsIntoCsi", {"\x1b[1\x03"}, {kIgn, kBrk}},
    {"InterruptAfterEsc", {"\x1b\x03"}, {kEsc, kBrk}},
    {"InterruptInCrLf", {"\r\x03\n"}, {kEnter, kBrk, kEnter}},
    {"InterruptFromSettings", {"\x7f\x03"}, {kBrk, C(0x03)}, 0x7f},
    {"PrintableInterrupt", {"aqb"}, {C('a'), kBrk, C('b')}, 'q'},
    {"CrThenKeyThenLf", {"\rx\n"}, {kEnter, C('x'), kEnter}},

    {"EndTakesLoneEsc", {"\x1b", EndOfBytes{}}, {kEsc}},
    {"EndTakesStartedChar", {"\xe2\x94", EndOfBytes{}}, {kIgn}},
    {"EndWithNothingStarted", {"5", EndOfBytes{}}, {C('5')}},
};

class Bytes : public testing::TestWithParam<DecoderCase> {};

TEST_P(Bytes, ToKeys) { EXPECT_EQ(Decode(GetParam()), GetParam().keys); }

INSTANTIATE_TEST_SUITE_P(K, Bytes, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoder, WaitCountsDownFromEsc) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.Pending());
  decoder.Feed(0x1b);
  EXPECT_TRUE(decoder.Pending());
  EXPECT_EQ(decoder.Remaining(), KeyDecoder::kEscWait);
  decoder.Idle(milliseconds{15});
  EXPECT_EQ(decoder.Remaining(), KeyDecoder::kEscWait - milliseconds{15});
  decoder.Feed('[');
  EXPECT_EQ(decoder.Remaining(), KeyDecoder::kEscWait);
  decoder.Feed('A');
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoder, ClearDropsEverything) {
  KeyDecoder decoder;
  decoder.Feed("12\x1b[1");
  decoder.Clear();
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_FALSE(decoder.Pending());
  decoder.Feed("A");  // no longer the end of a cursor key
  EXPECT_EQ(decoder.Take(), C('A'));

  // Nor does a dropped CR swallow the LF of the next Enter.
  decoder.Feed("\r");
  decoder.Clear();
  decoder.Feed("\n");
  EXPECT_EQ(decoder.Take(), kEnter);
  EXPECT_EQ(decoder.Take(), std::nullopt);
}

// Keys typed far ahead wait in a ring that wraps and grows: taken in bulk
// or one at a time, they come out in the order typed, the breaks counted.
TEST(KeyDecoder, LongTypeaheadInOrder) {
  KeyDecoder decoder;
  std::vector<Key> typed;
  std::vector<Key> taken;
  auto feed = [&](int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
      const char c = i % 97 == 0 ? '\x03' : static_cast<char>('!' + (typed.size() + i) % 90);
      bytes += c;
    }
    for (char c : bytes) typed.push_back(c == '\x03' ? kBrk : C(c));
    decoder.Feed(bytes);
  };
  auto take = [&](std::size_t count) {
    std::vector<Key> keys(count);
    keys.resize(decoder.TakeKeys(keys));
    taken.insert(taken.end(), keys.begin(), keys.end());
  };
  feed(200);
  take(150);  // the next keys wrap round the end of the first ring
  feed(200);
  take(10);
  feed(2000);  // and grow it while wrapped
  EXPECT_TRUE(decoder.HasBreak());
  while (auto key = decoder.Take()) {
    taken.push_back(*key);
    if (taken.size() % 3 == 0) take(7);
  }
  EXPECT_EQ(taken, typed);
  EXPECT_FALSE(decoder.HasBreak());
  EXPECT_EQ(decoder.Queued(), 0u);
}

}  // namespace
}  // namespace tovek
