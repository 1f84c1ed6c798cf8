#include "browser/browser_device.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/stop.h"
#include "frame/frame.h"
#include "app/program.h"

namespace tovek {
namespace {

using std::chrono::milliseconds;

// Thrown when the program waits for a key the script does not have.
struct OutOfKeys {};

// A page that has had some keys typed before the program looks, and hands
// out the rest one arrival per wait; an arrival of nothing is a wait that
// timed out.
class FakeHost : public BrowserHost {
 public:
  std::deque<std::string> typed_ahead;
  std::deque<std::optional<std::string>> arrivals;

  std::vector<std::string> writes;
  std::vector<milliseconds> waits;
  struct ToneCall {
    int hertz;
    milliseconds duration;
    std::size_t writes_before;
  };
  std::vector<ToneCall> tones;

  void Write(std::string_view bytes) override { writes.emplace_back(bytes); }
  std::string TakeInput() override {
    if (typed_ahead.empty()) return {};
    std::string bytes = std::move(typed_ahead.front());
    typed_ahead.pop_front();
    return bytes;
  }
  std::string WaitForInput(milliseconds timeout) override {
    waits.push_back(timeout);
    if (arrivals.empty()) throw OutOfKeys{};
    const std::optional<std::string> next = arrivals.front();
    arrivals.pop_front();
    return next.value_or("");
  }
  void Tone(int hertz, milliseconds duration) override { tones.push_back({hertz, duration, writes.size()}); }

  std::string AllWritten() const {
    std::string all;
    for (const std::string& w : writes) all += w;
    return all;
  }
};

// Runs the whole program until it ends (its status) or waits for a key the
// script does not have (nullopt).
std::optional<int> RunOnPage(FakeHost& host) {
  BrowserDevice device(host);
  Console console(device);
  try {
    return RunProgram(console);
  } catch (const OutOfKeys&) {
    return std::nullopt;
  }
}

TEST(BrowserDevice, TypedAheadIsOneFrame) {
  FakeHost host;
  host.typed_ahead = {"\r0\r", "14.2\r"};
  EXPECT_EQ(RunOnPage(host), std::nullopt);
  // Title, menu and the design's input page went by unseen; the one frame
  // is the page the program then waits on.
  ASSERT_EQ(host.writes.size(), 1u);
  EXPECT_NE(host.writes[0].find("44.35 ft  <13.52 m>"), std::string::npos);
  EXPECT_EQ(host.waits, std::vector<milliseconds>{BrowserHost::kForever});
}

struct EscCase {
  const char* name;
  std::vector<std::optional<std::string>> arrivals;
  std::string line;
  std::vector<milliseconds> waits;
};

class BrowserKeys : public ::testing::TestWithParam<EscCase> {};

constexpr milliseconds kForever = BrowserHost::kForever;
constexpr milliseconds kEscWait = KeyDecoder::kEscWait;

TEST_P(BrowserKeys, Line) {
  const EscCase& c = GetParam();
  FakeHost host;
  host.arrivals.assign(c.arrivals.begin(), c.arrivals.end());
  BrowserDevice device(host);
  Console console(device);
  EXPECT_EQ(console.ReadLine(), c.line);
  EXPECT_EQ(host.waits, c.waits);
}

INSTANTIATE_TEST_SUITE_P(
    Esc, BrowserKeys,
    ::testing::Values(
        // A lone Esc waits the decoder's time for a sequence, then erases.
        EscCase{"LoneEsc", {"14.2\x1b", std::nullopt, "7\r"}, "7", {kForever, kEscWait, kForever}},
        EscCase{"EscThenKey", {"14.2\x1b", "7\r"}, "7", {kForever, kEscWait}},
        // A cursor key's sequence comes whole and is one ignored key.
        EscCase{"CursorKey", {"14\x1b[A\r"}, "14", {kForever}}),
    [](const auto& info) { return info.param.name; });

TEST(BrowserDevice, BreakDropsTypeahead) {
  FakeHost host;
  host.typed_ahead = {"\r\x03" "18\r", "3\r"};
  BrowserDevice device(host);
  Console console(device);
  EXPECT_EQ(RunProgram(console), kStatusBreak);
  EXPECT_TRUE(host.typed_ahead.empty());
  EXPECT_TRUE(host.waits.empty());
  // ^C at the menu's prompt, shown before the end.
  EXPECT_EQ(console.page().RowText(22).substr(0, 23), "          Selection: ^C");
  EXPECT_NE(host.AllWritten().find("^C"), std::string::npos);
  EXPECT_TRUE(host.AllWritten().ends_with(ansi::kResetAttrs));
}

TEST(BrowserDevice, ToneWithThePageShown) {
  FakeHost host;
  host.typed_ahead = {"\r0\r31\r"};
  EXPECT_EQ(RunOnPage(host), std::nullopt);
  ASSERT_EQ(host.tones.size(), 1u);
  EXPECT_EQ(host.tones[0].hertz, 800);
  EXPECT_EQ(host.tones[0].duration, milliseconds{50});
  // The rejected entry is on screen while the tone sounds.
  ASSERT_EQ(host.tones[0].writes_before, 1u);
  EXPECT_NE(host.writes[0].find("31"), std::string::npos);
}

TEST(BrowserDevice, RestartIsAFreshRun) {
  FakeHost fresh;
  EXPECT_EQ(RunOnPage(fresh), std::nullopt);

  FakeHost host;
  host.typed_ahead = {"\r0\r14.2\r\r99\r"};
  EXPECT_EQ(RunOnPage(host), kStatusNormal);
  host.writes.clear();
  EXPECT_EQ(RunOnPage(host), std::nullopt);
  EXPECT_EQ(host.writes, fresh.writes);
  EXPECT_EQ(Freq, Real(0));
  EXPECT_EQ(Selection, 0);
}

}  // namespace
}  // namespace tovek
