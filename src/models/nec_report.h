// What `tovek nec` prints: the deck, or the summary of its solution as
// lines of text or one JSON object.
//
//   NecRequest request{.design = FindDesign("zepp"), .input = {.freq = 14.2}};
//   std::cout << NecOutput(request);  // the deck
//   request.summary = true;           // runs nec2c
#pragma once

#include <string>

#include "designs/catalogue.h"
#include "models/model.h"
#include "models/nec_engine.h"
#include "models/summary.h"

namespace tovek::nec {

struct NecRequest {
  const DesignEntry* design = nullptr;
  DesignInput input;  // checked by the design's own rules
  ModelRequest model;
  bool summary = false;
  bool json = false;  // with summary
};

// The deck, or with `summary` the solution as text or JSON. Throws
// ModelError for a request that cannot be modelled, EngineMissing when
// nec2c is not there, EngineError when its run fails, and ProgramStop when
// the page's own arithmetic faults.
std::string NecOutput(const NecRequest& request, const EngineOptions& engine = {});

std::string SummaryText(const Model& model, const Summary& summary);
std::string SummaryJson(const Model& model, const Summary& summary, std::string_view title);

}  // namespace tovek::nec
