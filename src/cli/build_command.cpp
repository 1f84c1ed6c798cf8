// The build and trim commands: a design tuned by its model for each
// frequency or band given, as a cut list and a trim table, and the trim a
// measured resonance asks for.

#include <chrono>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "cli/bands.h"
#include "cli/build_blocks.h"
#include "cli/command.h"
#include "console/numbers.h"
#include "designs/catalogue.h"
#include "models/build.h"
#include "models/build_report.h"
#include "models/catalogue.h"
#include "models/geometry.h"
#include "models/nec_engine.h"
#include "models/text.h"

namespace tovek::cli {
namespace {

using Json = nlohmann::ordered_json;

using nec::Text;


int RegionOf(const Invocation& invocation) {
  const auto region = invocation.Option("--region");
  return region ? std::stoi(*region) : kDefaultRegion;
}

// One block's inputs: the design's input and how they were given.
struct Wanted {
  DesignInput input;
  std::string words;
};

// A frequency as MHz, by the design frequency's rules.
double Megahertz(Invocation& invocation, const std::string& word) {
  const std::string head = "FREQ " + Quoted(invocation, word) + ": ";
  const auto value = ParseReal(word);
  if (!value) {
    throw UsageError{head + "not a frequency or a band name (" + Listed(BandNames(), " or ") + ")" +
                         DidYouMean(word, BandNames()),
                     invocation.HelpLine()};
  }
  if (const EntryRule* rule = Refusal(DesignFrequencyRules(), *value)) {
    throw UsageError{head + "frequency must be " + rule->must_be, invocation.HelpLine()};
  }
  return *value;
}

// A frequency or a band's centre, and how it was given.
std::pair<double, std::string> FrequencyOrBand(Invocation& invocation, const std::string& word, int region) {
  if (const Band* band = FindBand(word)) {
    return {band->Centre(region), std::string(band->name) + " (" + Text("%.10g", band->Centre(region)) + " MHz)"};
  }
  const double mhz = Megahertz(invocation, word);
  return {mhz, Text("%.10g", mhz) + " MHz"};
}

std::vector<Wanted> Blocks(Invocation& invocation) {
  const DesignEntry& design = *invocation.subject.design;
  const std::vector<std::string> words(invocation.words.begin() + 1, invocation.words.end());
  const int region = RegionOf(invocation);
  if (design.needs == DesignNeeds::kBands) {
    // One antenna for all its bands.
    Wanted w;
    for (const std::string& word : words) {
      const auto [mhz, text] = FrequencyOrBand(invocation, word, region);
      CheckBand(invocation, "FREQ", word, w.input.bands, mhz);
      w.input.bands.push_back(mhz);
      w.words += (w.words.empty() ? "" : ", ") + text;
    }
    CheckBandCount(invocation, "FREQ", w.input.bands.size());
    return {w};
  }
  std::optional<Real> angle;
  if (design.needs == DesignNeeds::kFrequencyAndAngle) {
    if (!invocation.Option("--angle")) throw UsageError{"missing --angle DEG", invocation.HelpLine()};
    angle = Number(invocation, "--angle");
  }
  std::vector<Wanted> blocks;
  if (design.needs == DesignNeeds::kBand) {
    // Band names, a block each, or the lowest and highest frequency.
    bool named = false;
    for (const std::string& word : words) named = named || FindBand(word) != nullptr;
    if (named) {
      for (const std::string& word : words) {
        const Band* band = FindBand(word);
        if (band == nullptr) {
          throw UsageError{"FREQ " + Quoted(invocation, word) + ": give bands, or the lowest and highest frequency",
                           invocation.HelpLine()};
        }
        const BandEdges edges = band->In(region);
        blocks.push_back({{.freq = edges.low, .high = edges.high},
                          std::string(band->name) + " (" + Text("%.10g", edges.low) + " to " +
                              Text("%.10g", edges.high) + " MHz)"});
      }
      return blocks;
    }
    if (words.size() != 2) {
      throw UsageError{std::string(design.name) + " takes a band, or its lowest and highest frequency",
                       invocation.HelpLine()};
    }
    const double low = Megahertz(invocation, words[0]);
    const double high = Megahertz(invocation, words[1]);
    if (const EntryRule* rule = Refusal(HighestFrequencyRules(low), high)) {
      throw UsageError{"FREQ " + Quoted(invocation, words[1]) + ": highest frequency must be " + rule->must_be,
                       invocation.HelpLine()};
    }
    blocks.push_back({{.freq = low, .high = high}, Text("%.10g", low) + " to " + Text("%.10g", high) + " MHz"});
    return blocks;
  }
  for (const std::string& word : words) {
    Wanted w;
    std::tie(w.input.freq, w.words) = FrequencyOrBand(invocation, word, region);
    if (angle) {
      w.input.wave_angle = *angle;
      w.words += ", wave angle " + Text("%.10g", angle->value()) + " deg";
    }
    blocks.push_back(w);
  }
  return blocks;
}

// Each block's inputs, with the design's options as given or at its
// defaults, the same for every block.
std::vector<Wanted> WantedBlocks(Invocation& invocation) {
  std::vector<Wanted> blocks = Blocks(invocation);
  const DesignEntry& design = *invocation.subject.design;
  for (const OptionUse& use : design.options) {
    const ArgumentDef* given = nullptr;
    for (const ArgumentDef* def : ArgumentsOf(invocation.subject)) {
      if (DesignOptionOf(*def, invocation.subject) == &use && invocation.Option(def->name)) given = def;
    }
    for (Wanted& w : blocks) {
      // Checked by its rules at each block's frequency.
      invocation.read["MHZ"] = w.input.freq;
      w.input.*OptionField(use.option) = given != nullptr ? Number(invocation, given->name) : Real(use.preset);
    }
  }
  return blocks;
}

}  // namespace

ProgressLine::ProgressLine(std::chrono::steady_clock::time_point start) : start_(start) {
#ifndef _WIN32
  shown_ = isatty(STDERR_FILENO) != 0;
#endif
}

ProgressLine::~ProgressLine() {
  if (written_ > 0) std::cerr << '\r' << std::string(written_, ' ') << '\r' << std::flush;
}

void ProgressLine::Show(const std::string& what) {
  if (!shown_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
  std::string line = "tovek: " + what;
  if (line.size() > 79) line.resize(79);
  const std::size_t width = line.size();
  if (line.size() < written_) line.resize(written_, ' ');
  std::cerr << '\r' << line << std::flush;
  written_ = width;
}

nec::Units UnitsOf(const Invocation& invocation) {
  const auto units = invocation.Option("--units");
  if (!units || *units == "both") return nec::Units::kBoth;
  return *units == "imperial" ? nec::Units::kImperial : nec::Units::kMetric;
}

Built BuildAll(Invocation& invocation) {
  const DesignEntry& design = *invocation.subject.design;
  const std::vector<Wanted> wanted = WantedBlocks(invocation);
  nec::BuildRequest base;
  base.design = &design;
  base.model = ModelOptions(invocation);
  if (const auto z0 = OptionNumber(invocation, "--z0")) base.z0 = *z0;
  if (const auto allowance = OptionNumber(invocation, "--allowance")) base.allowance_pct = *allowance;
  int most = 0;
  for (const Wanted& w : wanted) {
    nec::BuildRequest r = base;
    r.input = w.input;
    most += nec::MostRuns(r);
  }
  ProgressLine progress;
  nec::RunCount count;
  Built built;
  try {
    for (const Wanted& w : wanted) {
      nec::BuildRequest r = base;
      r.input = w.input;
      const std::string what = std::string(design.name) + " at " + w.words;
      count.on_run = [&progress, &what, most](int done) {
        progress.Show("nec2c run " + std::to_string(done) + " of at most " + std::to_string(most) + ": " + what);
      };
      nec::BuildResult result = nec::Build(r, {}, &count);
      const Report report{std::string(design.name), std::nullopt, design.menu, design.sheet(w.input), {}, {}, {}};
      Json page = Json::parse(ReportJson(report));
      built.printed.push_back(page["results"]);
      built.blocks.push_back({r, std::move(result), w.words, ReportText(report)});
    }
  } catch (const nec::ModelError& e) {
    throw UsageError{e.what(), invocation.HelpLine()};
  }
  return built;
}

namespace {

Json Head(const Invocation& invocation) {
  const DesignEntry& design = *invocation.subject.design;
  return {{"schema", kJsonSchema}, {"name", design.name}, {"title", CleanLabel(design.title)}};
}

}  // namespace

std::string RunBuild(Invocation& invocation) {
  ExpectValues(invocation);
  if (invocation.Flag("--deck") && (invocation.Flag("--json") || invocation.Flag("--csv"))) {
    throw UsageError{"--deck writes the deck as text: give it without --json or --csv", invocation.HelpLine()};
  }
  const Built built = BuildAll(invocation);
  if (invocation.Flag("--deck")) {
    if (built.blocks.size() != 1) {
      throw UsageError{"--deck writes one deck: give one frequency or band", invocation.HelpLine()};
    }
    return nec::WriteDeck(built.blocks.front().result.model.deck);
  }
  if (invocation.Flag("--csv")) return nec::BuildCsv(built.blocks);
  if (invocation.Flag("--json")) {
    Json json = Head(invocation);
    json["blocks"] = nec::BuildJson(built.blocks, built.printed);
    return DumpJson(json);
  }
  return nec::BuildText(built.blocks, UnitsOf(invocation));
}

std::string RunTrim(Invocation& invocation) {
  ExpectValues(invocation);
  if (invocation.words.size() != 2) {
    throw UsageError{"trim takes one FREQ: the frequency wanted", invocation.HelpLine()};
  }
  const nec::ModelEntry* entry = nec::FindModelEntry(invocation.subject.design->name);
  if (entry->tuning.each_band) {
    throw UsageError{std::string(entry->design->name) + " is tuned band by band: build gives a trim table for each band",
                     invocation.HelpLine()};
  }
  if (!entry->tuning.Tuned()) {
    throw UsageError{std::string(entry->design->name) + " is not tuned (" + std::string(entry->tuning.not_tuned) +
                         "): it has no trim slope",
                     invocation.HelpLine()};
  }
  if (!invocation.Option("--measured")) throw UsageError{"missing --measured MHZ", invocation.HelpLine()};
  const double measured = Number(invocation, "--measured").value();
  const Built built = BuildAll(invocation);
  const nec::BuildBlock& block = built.blocks.front();
  const nec::TrimAnswer answer = nec::TrimFor(block.result, block.result.summary.design.front().mhz, measured);
  if (invocation.Flag("--json")) {
    Json json = Head(invocation);
    json["inputs"] = block.inputs;
    json["trim"] = nec::TrimJson(block, answer);
    return DumpJson(json);
  }
  return nec::TrimText(block, answer, UnitsOf(invocation));
}

}  // namespace tovek::cli
