// A solved design's pictures, drawn from its plot data: the azimuth and
// elevation patterns through its main lobe, SWR and feed impedance over
// the sweep, and the current along every wire, each one SVG document with
// its data as JSON in <metadata>; and the patterns and SWR curve as text
// for a terminal. Plain functions from data to text, so that a page that
// holds several of them can embed them as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "models/plot_data.h"

namespace tovek::plots {

// An amateur band, as the SWR plot shades it.
struct Band {
  std::string_view name;  // "20 m"
  double low_mhz;
  double high_mhz;
};
// The HF bands with their IARU Region 2 edges; 60 m, a set of channels, is
// left out.
const std::vector<Band>& AmateurBands();

std::string AzimuthSvg(const nec::PlotData& data, const nec::PlotsAt& at);
std::string ElevationSvg(const nec::PlotData& data, const nec::PlotsAt& at);
std::string SwrSvg(const nec::PlotData& data);
std::string CurrentsSvg(const nec::PlotData& data, const nec::PlotsAt& at);

struct PlotFile {
  std::string name;  // "zepp-14.2-azimuth.svg"
  std::string svg;
};
// The names PlotFiles gives, for plots filed under `name`: a pattern or the
// currents at one design frequency ("zepp-14.2-azimuth.svg"), and the SWR
// over them all ("fan-7.1-14.2-swr.svg").
std::string PlotFileName(std::string_view name, double mhz, std::string_view what);
std::string SwrFileName(std::string_view name, const std::vector<double>& mhz);
// Every plot of `data`: the patterns and currents at each design frequency,
// and the SWR over the sweep.
std::vector<PlotFile> PlotFiles(const nec::PlotData& data);

// The two patterns at each design frequency side by side and the SWR
// curve, in at most 80 columns: braille cells, or ASCII where the output
// is not UTF-8.
std::string TerminalPlots(const nec::PlotData& data, bool utf8);

}  // namespace tovek::plots
