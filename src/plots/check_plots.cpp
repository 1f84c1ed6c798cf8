#include "plots/check_plots.h"

#include <algorithm>
#include <stdexcept>

#include "models/model.h"
#include "models/plot_data.h"

namespace tovek::plots {
namespace {

// The check's pictures of the design frequencies, as the plots name them
// for a design filed under `name`: the patterns at each, then the SWR.
std::vector<std::string> NamesOf(std::string_view name, const std::vector<double>& mhz) {
  std::vector<std::string> names;
  for (const double f : mhz) {
    names.push_back(PlotFileName(name, f, "azimuth"));
    names.push_back(PlotFileName(name, f, "elevation"));
  }
  names.push_back(SwrFileName(name, mhz));
  return names;
}

std::string_view FiledAs(const nec::ModelEntry& entry) {
  return entry.pictures_as.empty() ? entry.design->name : entry.pictures_as;
}

nec::ClaimCase CaseOf(const nec::ModelEntry& entry) {
  nec::ClaimCase c;
  c.design = entry.design;
  c.band = kCheckPlotBand;
  c.input = CheckPlotInput(entry);
  return c;
}

}  // namespace

DesignInput CheckPlotInput(const nec::ModelEntry& entry) {
  for (const nec::Claim& claim : entry.claims) {
    if (claim.once) continue;
    if (claim.at_band != nullptr) return claim.at_band(kCheckPlotBand);
    break;
  }
  return {.freq = kCheckPlotBand};
}

std::vector<std::string> CheckPlotNames(const nec::ModelEntry& entry) {
  return NamesOf(FiledAs(entry), nec::ModelDesign(*entry.design, CheckPlotInput(entry), {}).design_mhz);
}

std::vector<PlotFile> CheckPlots(const nec::ModelEntry& entry, const nec::Solver& solve) {
  const nec::Model model = nec::RefinedModel(CaseOf(entry), {});
  const nec::PlotData data = nec::GatherPlotData(model, solve(model), entry.design->title);
  std::vector<PlotFile> all = PlotFiles(data);
  const std::vector<std::string> drawn = NamesOf(data.name, model.design_mhz);
  const std::vector<std::string> filed = NamesOf(FiledAs(entry), model.design_mhz);
  std::vector<PlotFile> files;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const auto found = std::find_if(all.begin(), all.end(), [&](const PlotFile& f) { return f.name == drawn[i]; });
    if (found == all.end()) throw std::logic_error("the plots of " + data.name + " hold no " + drawn[i]);
    files.push_back({filed[i], std::move(found->svg)});
  }
  return files;
}

}  // namespace tovek::plots
