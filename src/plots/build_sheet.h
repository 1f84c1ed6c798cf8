// The build sheet: one self-contained HTML page (inline SVG and CSS, no
// script, nothing fetched) to take to the field, two printed pages for
// each frequency. The first is for building: the design's page as Tovek
// shows it, the settings assumed, the cut list and trim table of
// `tovek build`, the feed and feed line and what the model says at the
// feed. The second is the model's: the azimuth and elevation patterns, the
// SWR curve, and the verdict on each of the page's claims.
//
//   SheetBlock block = GatherSheet(std::move(build_block));  // nec2c runs
//   std::cout << SheetHtml({block}, nec::Units::kBoth, "tovek sheet zepp 14.2");
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/page.h"
#include "models/build_report.h"
#include "models/claims.h"
#include "models/nec_engine.h"
#include "models/plot_data.h"

namespace tovek::plots {

// One of the design's claims read at the sheet's inputs.
struct ClaimReading {
  std::string what;
  std::string model;    // the figures read, in words
  nec::Verdict verdict = nec::Verdict::kHolds;
  std::string verdict_line;  // "does not hold: the beam fires towards B"
  std::string fix;      // where the check found one
};

struct SheetBlock {
  nec::BuildBlock build;
  Page page;  // the design's page after its inputs
  nec::PlotData plots;  // of the built model
  std::vector<ClaimReading> claims;
};

// Everything a block's sheet shows besides what `build` holds: the page
// drawn, the plot data of the built model (one more nec2c run a design
// frequency) and the design's claims checked at the block's inputs, on the
// design as printed, as the model check reads them (a claim about inputs of
// its own is left to the model check). Throws what the engine throws.
// `on_step`, where given, hears of each step before its nec2c runs (the
// patterns, then each claim checked), in words.
SheetBlock GatherSheet(nec::BuildBlock build, const nec::EngineOptions& engine = {},
                       const std::function<void(const std::string& step)>& on_step = {});

// The whole document; `made_by` names the program and the command that
// made it, for its foot.
std::string SheetHtml(const std::vector<SheetBlock>& blocks, nec::Units units, const std::string& made_by);

}  // namespace tovek::plots
