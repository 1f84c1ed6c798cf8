// What `tovek build` works out for each frequency or band given, shared
// with the commands that show it in other forms (`tovek sheet`).
#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/command.h"
#include "models/build_report.h"

namespace tovek::cli {

struct Built {
  std::vector<nec::BuildBlock> blocks;
  // Each block's page as `tovek design --json` gives its results.
  std::vector<nlohmann::ordered_json> printed;
};

// Tunes the invocation's design for each FREQ, with the build options
// given; a progress line on standard error while it runs. Throws
// UsageError for a request that cannot be modelled, and what the engine
// throws.
Built BuildAll(Invocation& invocation);

// Work in progress, on standard error when it is a terminal and the work
// has taken more than a second: one line, written over, cleared at the
// end. `what` is ASCII: it is cut at 79 bytes.
class ProgressLine {
 public:
  // The work's second counted from `start`: a line that goes on from
  // another's is shown at once.
  explicit ProgressLine(std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now());
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  void Show(const std::string& what);

 private:
  std::chrono::steady_clock::time_point start_;
  bool shown_ = false;
  std::size_t written_ = 0;
};

// The --units asked for.
nec::Units UnitsOf(const Invocation& invocation);

}  // namespace tovek::cli
