// Random sessions on a pseudo-terminal: keys of every kind, resizes from
// nothing to huge, stops and continues from inside and out, then an ending.
// After every run the terminal must be as it was found: the same modes,
// the colours reset and the cursor shown by the last bytes. Bounded in
// runs and in time; TOVEK_CHAOS_RUNS, TOVEK_CHAOS_SECONDS and
// TOVEK_CHAOS_SEED change them (runs and time per batch).
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <regex>
#include <string>

#include "tovek_session.h"

namespace tovek::e2e {
namespace {

constexpr int kBatches = 4;
constexpr int kRunsPerBatch = 12;
constexpr int kBatchSeconds = 15;
constexpr int kLeastActions = 10;
constexpr int kMostActions = 40;

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

using namespace std::string_view_literals;

const std::string_view kKeys[] = {
    "0", "1", "3", "9", "13", "14.2", "7.15", "-5", "30", ".", "$63", "666", "99",  // entries
    "\r", "\r", "\r", "\n", "\r\n",                                                 // Enter
    "\x7f", "\x08", "\x13", "\x01", "\x04", "\x06", "\x1a", "\x11", "\x0f",         // editing
    "\x1b", "\x1b[A", "\x1bOP", "\x1b[15~", "\x1b[1;5C", "\x1b[",                   // Esc and keys
    "\xc3\xa9", "\xe2\x95\x90", "\xff", "\x80", "\0"sv,                        // not ASCII
};

struct RunReport {
  int actions = 0;
  std::string ending;
  std::string log;  // what was done, for a failure's message
};

// The last bytes must leave the terminal in its own colours with the
// cursor shown: no colour set after the last SGR 0, no hide after the
// last show.
std::string LastBytesFault(const std::string& output) {
  const auto reset = output.rfind("\x1b[0m");
  if (reset == std::string::npos) return "no colour reset";
  static const std::regex kColour("\x1b\\[[0-9;]*[1-9][0-9;]*m");
  if (std::regex_search(output.begin() + static_cast<std::ptrdiff_t>(reset) + 4, output.end(), kColour))
    return "colours set after the last reset";
  const auto show = output.rfind("\x1b[?25h");
  if (show == std::string::npos) return "cursor never shown";
  const auto hide = output.rfind("\x1b[?25l");
  if (hide != std::string::npos && hide > show) return "cursor left hidden";
  return "";
}

RunReport OneRun(std::mt19937& rng) {
  RunReport report;
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto tty = StartTovek();
  EXPECT_TRUE(tty->WaitForText(kTitlePrompt)) << tty->Dump();
  bool stopped = false;  // by SIGSTOP or its own stop on SIGTSTP
  const int actions = kLeastActions + pick(kMostActions - kLeastActions + 1);
  for (int i = 0; i < actions && tty->running(); ++i, ++report.actions) {
    const int roll = pick(100);
    if (roll < 55) {
      std::string keys;
      for (int k = 1 + pick(3); k > 0; --k) keys += kKeys[pick(std::size(kKeys))];
      tty->Type(keys);
      report.log += ::testing::PrintToString(keys) + " ";
    } else if (roll < 75) {
      static const int kRows[] = {0, 1, 5, 20, 23, 24, 24, 25, 25, 30, 60};
      static const int kCols[] = {0, 1, 40, 60, 79, 80, 80, 80, 100, 200};
      const int rows = kRows[pick(std::size(kRows))];
      const int cols = kCols[pick(std::size(kCols))];
      tty->Resize(rows, cols);
      report.log += std::to_string(cols) + "x" + std::to_string(rows) + " ";
    } else if (roll < 78) {
      tty->SetWindowSize(65535, 65535);
      report.log += "huge ";
    } else if (roll < 84) {
      tty->Signal(SIGTSTP);
      report.log += "TSTP ";
      stopped = true;
    } else if (roll < 89) {
      tty->Signal(SIGSTOP);
      EXPECT_TRUE(tty->WaitFor([&] { return ProcState(tty->pid()) == 'T' || !tty->running(); }));
      // A shell takes the terminal back meanwhile.
      if (pick(2) == 0) tty->SetModes(tty->ModesBefore());
      report.log += "STOP ";
      stopped = true;
    } else if (roll < 96) {
      tty->Signal(SIGCONT);
      report.log += "CONT ";
      stopped = false;
    } else {
      tty->Signal(SIGWINCH);
      report.log += "WINCH ";
    }
    tty->WaitFor([] { return false; }, milliseconds(pick(30)));
  }
  if (tty->running()) {
    // Continued for good: a stop asked for just before may still be on its
    // way, so until it stays running.
    for (int tries = 0; tries < 5 && (stopped || ProcState(tty->pid()) == 'T'); ++tries) {
      tty->Signal(SIGCONT);
      tty->WaitFor([&] { return !tty->SignalPending(SIGCONT) && ProcState(tty->pid()) != 'T'; },
                   milliseconds(500));
      tty->WaitQuiet(milliseconds(50), milliseconds(500));
      stopped = false;
    }
    static const char* const kEndings[] = {"SIGTERM", "SIGHUP", "SIGINT", "break key"};
    report.ending = kEndings[pick(std::size(kEndings))];
    if (report.ending == "SIGTERM") {
      tty->Signal(SIGTERM);
    } else if (report.ending == "SIGHUP") {
      tty->Signal(SIGHUP);
    } else if (report.ending == "SIGINT") {
      tty->Signal(SIGINT);
    } else {
      tty->Type("\x03");
    }
  } else {
    report.ending = "ended by its keys";
  }
  SCOPED_TRACE(report.log + "then " + report.ending);
  const auto end = tty->WaitExit();
  EXPECT_TRUE(end.has_value()) << "still running after the ending, state "
                               << ProcState(tty->pid()) << "\n" << tty->Dump();
  if (!end) return report;
  EXPECT_EQ(ModesDiff(tty->ModesBefore(), tty->ModesNow()), "");
  const std::string& output = tty->Output();
  EXPECT_EQ(LastBytesFault(output), "")
      << "last bytes " << ::testing::PrintToString(output.substr(output.size() - std::min<std::size_t>(output.size(), 300)));
  EXPECT_FALSE(tty->AltScreen());
  return report;
}

class Pty : public ::testing::TestWithParam<int> {};

TEST_P(Pty, GivesTheTerminalBack) {
  const int runs = FromEnvironment("TOVEK_CHAOS_RUNS", kRunsPerBatch);
  const int seed = FromEnvironment("TOVEK_CHAOS_SEED", 20260) + GetParam() * 1000;
  const auto deadline =
      Clock::now() + std::chrono::seconds(FromEnvironment("TOVEK_CHAOS_SECONDS", kBatchSeconds));
  int done = 0;
  int actions = 0;
  for (int run = 0; run < runs && Clock::now() < deadline; ++run) {
    SCOPED_TRACE("TOVEK_CHAOS_SEED run " + std::to_string(seed + run));
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed + run));
    actions += OneRun(rng).actions;
    ++done;
    if (::testing::Test::HasFailure()) break;
  }
  std::cout << "chaos batch " << GetParam() << ": " << done << " runs, " << actions << " actions\n";
  EXPECT_GT(done, 0);
}

INSTANTIATE_TEST_SUITE_P(Chaos, Pty, ::testing::Range(0, kBatches),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace tovek::e2e
