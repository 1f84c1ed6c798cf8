// The sheet command: what build works out for each frequency or band, with
// the design's page, its patterns, SWR and claims, as one printable page.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "cli/build_blocks.h"
#include "cli/command.h"
#include "console/page_capture.h"
#include "models/model.h"
#include "plots/build_sheet.h"

namespace tovek::cli {

std::string RunSheet(Invocation& invocation) {
  ExpectValues(invocation);
  const auto started = std::chrono::steady_clock::now();
  Built built = BuildAll(invocation);
  std::vector<plots::SheetBlock> blocks;
  try {
    ProgressLine progress(started);
    for (nec::BuildBlock& block : built.blocks) {
      const std::string at = std::string(invocation.subject.design->name) + " at " + block.inputs;
      const auto step = [&progress, &at](const std::string& what) { progress.Show("sheet, " + what + ": " + at); };
      blocks.push_back(plots::GatherSheet(std::move(block), {}, step));
    }
  } catch (const nec::ModelError& e) {
    // A claim's own model of the design, where build's could be made.
    throw UsageError{e.what(), invocation.HelpLine()};
  } catch (const CaptureError& e) {
    throw UsageError{std::string("the design's page for these inputs: ") + e.what(), invocation.HelpLine()};
  }
  std::string command = "tovek sheet " + std::string(invocation.subject.design->name);
  for (std::size_t i = 1; i < invocation.words.size(); ++i) command.append(" ").append(invocation.words[i]);
  for (const auto& [name, values] : invocation.options) {
    for (const std::string& value : values) command.append(" ").append(name).append(" ").append(value);
  }
  return plots::SheetHtml(blocks, UnitsOf(invocation), command);
}

}  // namespace tovek::cli
