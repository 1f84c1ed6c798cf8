// What one L C F calculation costs (Find F, L and C typed, 0 for another),
// beside the least a program can do for it (lcf_minimal): instructions
// counted by valgrind, which do not depend on the machine's load, on a
// pseudo-terminal with the keys typed ahead and with standard input and
// output on pipes; then the time of 10,000 calculations beside the anchor's,
// measured in turns. An instruction figure is the difference between runs
// of 1,100 and 100 calculations, divided by 1,000, so start-up and the end
// of the run drop out.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "bench_common.h"

namespace tovek::bench {
namespace {

constexpr int kFewer = 100;
constexpr int kMore = 1100;
constexpr int kTimed = 10000;
constexpr e2e::milliseconds kLongPatience{300000};
constexpr std::string_view kFirstPrompt = "Enter L";

// The keys of `n` calculations and a last one; for the program, from the
// title through the main menu and the sub-menu, and out again after.
std::string CalculationKeys(int n, char enter, bool whole_program) {
  const std::string e(1, enter);
  std::string keys = whole_program ? e + "18" + e + "3" + e : "";
  for (int i = 0; i < n; ++i) keys += "10" + e + "100" + e + "0" + e;
  keys += "10" + e + "100" + e + "9" + e;
  if (whole_program) keys += "99" + e;
  return keys;
}

struct Program {
  std::string path;
  bool whole;  // tovek, with its title and menus; else the anchor
  // What the program shows once it reads keys.
  std::string_view ready() const { return whole ? kTitlePrompt : kFirstPrompt; }
};

std::string TempPath() {
  char path[] = "/tmp/tovek-bench-XXXXXX";
  const int fd = ::mkstemp(path);
  Require(fd >= 0, "cannot make a temporary file");
  ::close(fd);
  return path;
}

// "==123== I   refs:      3,409,974" in valgrind's log.
std::optional<double> InstructionsIn(const std::string& log_path) {
  std::ifstream log(log_path);
  std::string line;
  while (std::getline(log, line)) {
    const auto at = line.find("I   refs:");
    if (at == std::string::npos) continue;
    std::string digits;
    for (char c : line.substr(at + 9)) {
      if (c >= '0' && c <= '9') digits += c;
    }
    if (!digits.empty()) return std::stod(digits);
  }
  return std::nullopt;
}

std::vector<std::string> ValgrindArgs(const std::string& log, const std::string& program) {
  return {"--tool=cachegrind", "--cache-sim=no", "--cachegrind-out-file=/dev/null", "--log-file=" + log, program};
}

// The program on a pseudo-terminal, every key typed at once when it is ready.
void OnTerminal(const std::string& binary, std::vector<std::string> args, const Program& program,
                const std::string& keys) {
  SessionOptions options;
  options.program = binary;
  options.args = std::move(args);
  options.emulate = false;
  options.keep_output = true;
  PtySession tty(options);
  Require(tty.WaitFor([&] { return tty.Output().find(program.ready()) != std::string::npos; }, kLongPatience),
          "the program did not get ready", &tty);
  tty.Type(keys);
  Require(tty.WaitFor([&] { return !tty.running(); }, kLongPatience), "the run did not end", &tty);
  Require(tty.end() == e2e::Exited(0), "the run did not end with status 0", &tty);
}

// Instructions of one calculation, from two runs under valgrind.
double PerCalculation(const std::string& valgrind, const Program& program, bool terminal) {
  const char enter = terminal ? '\r' : '\n';
  double counted[2] = {};
  const int runs[2] = {kFewer, kMore};
  for (int i = 0; i < 2; ++i) {
    const std::string log = TempPath();
    const std::string keys = CalculationKeys(runs[i], enter, program.whole);
    if (terminal) {
      OnTerminal(valgrind, ValgrindArgs(log, program.path), program, keys);
    } else {
      RunPipedToNull(valgrind, ValgrindArgs(log, program.path), keys, kLongPatience);
    }
    const auto instructions = InstructionsIn(log);
    ::unlink(log.c_str());
    Require(instructions.has_value(), "no instruction count in valgrind's log");
    counted[i] = *instructions;
  }
  return (counted[1] - counted[0]) / (kMore - kFewer);
}

// Milliseconds from the keys typed to the end of the run.
double TimedOnTerminal(const Program& program, const std::string& keys) {
  SessionOptions options;
  options.program = program.path;
  options.emulate = false;
  options.keep_output = true;
  PtySession tty(options);
  Require(tty.WaitFor([&] { return tty.Output().find(program.ready()) != std::string::npos; }),
          "the program did not get ready", &tty);
  const auto start = e2e::Clock::now();
  tty.Type(keys);
  Require(tty.WaitFor([&] { return !tty.running(); }, kLongPatience), "the run did not end", &tty);
  tty.Drain();
  return Milliseconds(tty.LastOutput() - start);
}

double TimedPiped(const Program& program, const std::string& keys) {
  const auto start = e2e::Clock::now();
  RunPipedToNull(program.path, {}, keys, kLongPatience);
  return Milliseconds(e2e::Clock::now() - start);
}

}  // namespace
}  // namespace tovek::bench

int main(int argc, char** argv) {
  using namespace tovek::bench;
  const Program tovek{TovekPath(argc, argv), true};
  const Program minimal{LCF_MINIMAL, false};

  std::printf("# one L C F calculation (Find F, L and C typed ahead); instruction targets <= 7700 on a pty, <= 8500 "
              "piped; cores %ld\n",
              ::sysconf(_SC_NPROCESSORS_ONLN));
  const std::string valgrind = TOVEK_VALGRIND;
  if (valgrind.empty()) {
    std::printf("# valgrind not found: no instruction counts (apt-get install valgrind)\n");
  } else {
    for (const bool terminal : {true, false}) {
      const std::string where = terminal ? "pty" : "piped";
      const double program = PerCalculation(valgrind, tovek, terminal);
      const double anchor = PerCalculation(valgrind, minimal, terminal);
      Figure(("calculation." + where + ".instructions").c_str(), program, "instr");
      Figure(("calculation." + where + ".lcf_minimal.instructions").c_str(), anchor, "instr", "anchor");
      Figure(("calculation." + where + ".ratio_lcf_minimal").c_str(), program / anchor, "x");
    }
  }

  for (const bool terminal : {true, false}) {
    const char enter = terminal ? '\r' : '\n';
    const std::string program_keys = CalculationKeys(kTimed, enter, true);
    const std::string anchor_keys = CalculationKeys(kTimed, enter, false);
    std::vector<double> program, anchor;
    for (int i = 0; i < kPairs; ++i) {
      program.push_back(terminal ? TimedOnTerminal(tovek, program_keys) : TimedPiped(tovek, program_keys));
      anchor.push_back(terminal ? TimedOnTerminal(minimal, anchor_keys) : TimedPiped(minimal, anchor_keys));
    }
    const std::string name = std::string("calculations_10000.") + (terminal ? "pty" : "piped");
    ReportAgainst(name, program, "lcf_minimal", anchor, "ms");
  }
  return 0;
}
