// What the benchmarks share: the programs they run, starting the program on
// an 80 x 25 pseudo-terminal, and printing a figure.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pty_harness.h"

namespace tovek::bench {

using e2e::PtySession;
using e2e::SessionOptions;

inline constexpr std::string_view kTitlePrompt = "<enter> to continue...";
inline constexpr int kMenuPromptRow = 22;

inline std::string TovekPath(int argc, char** argv) {
  return argc > 1 ? argv[1] : TOVEK_BINARY;
}

inline std::unique_ptr<PtySession> Start(const std::string& program,
                                         std::vector<std::string> args = {},
                                         bool emulate = true) {
  SessionOptions options;
  options.program = program;
  options.args = std::move(args);
  options.emulate = emulate;
  options.keep_output = emulate;
  return std::make_unique<PtySession>(options);
}

// Fails the benchmark loudly rather than print a figure of a broken run.
inline void Require(bool ok, const char* what, const PtySession* tty = nullptr) {
  if (ok) return;
  std::fprintf(stderr, "benchmark failed: %s\n", what);
  if (tty != nullptr) std::fprintf(stderr, "%s", tty->Dump().c_str());
  std::exit(1);
}

inline void Figure(const char* name, double value, const char* unit, const char* note = "") {
  std::printf("%-44s %12.3f %-6s %s\n", name, value, unit, note);
  std::fflush(stdout);
}

struct Spread {
  double min, median, p90, max;
};
inline Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto at = [&](double q) { return values[static_cast<std::size_t>(q * (values.size() - 1))]; };
  return Spread{values.front(), at(0.5), at(0.9), values.back()};
}

inline double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace tovek::bench
