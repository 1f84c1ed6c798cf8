#include "plots/antenna_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>

#include "models/text.h"
#include "plots/braille.h"
#include "plots/chart.h"
#include "plots/polar.h"
#include "plots/scale.h"

namespace tovek::plots {
namespace {

using nlohmann::ordered_json;
using nec::CutKind;
using nec::CutPoint;
using nec::PatternCut;
using nec::PlotData;
using nec::PlotsAt;
using nec::Polarisation;

constexpr const char* kTotalColour = "#1f4e9c";
constexpr const char* kHorizontalColour = "#c0392b";
constexpr const char* kVerticalColour = "#1e8449";
constexpr const char* kScaleNote =
    "ARRL log-periodic scale: the radius shrinks by 0.89 every 2 dB down; rings at 0, -3, -10, -20, -30 and -40 dB";

using nec::Text;

std::string Mhz(double v) { return Text("%.6g", v); }
std::string Deg(double v) { return TickText(std::round(v)) + "\u00b0"; }
std::string Db(double v) { return Text("%.2f", v); }

// Rounded for the metadata to `decimals`, through the decimal text, so
// that the JSON holds the short figure and not its nearest binary value.
double Round(double v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  const double r = std::stod(buffer);
  return r == 0 ? 0 : r;
}
ordered_json Gain(double db) { return nec::HasField(db) ? ordered_json(Round(db, 2)) : ordered_json(nullptr); }
ordered_json Finite(double v, int decimals) {
  return std::isfinite(v) ? ordered_json(Round(v, decimals)) : ordered_json(nullptr);
}
ordered_json FourDigits(double v) { return std::stod(Text("%.4g", v)); }

// "average ground", without its figures.
std::string GroundName(const PlotData& data) { return data.ground_text.substr(0, data.ground_text.find(" (")); }

// A note under a chart, in as many lines as it takes.
void Note(std::vector<std::string>& notes, std::string_view text) {
  for (std::string& line : Wrapped(text)) notes.push_back(std::move(line));
}

std::string Heading(const PlotData& data, std::string_view at) {
  return data.title + " (" + data.name + ") " + std::string(at);
}

ordered_json Common(const PlotData& data, std::string_view plot) {
  ordered_json j;
  j["plot"] = plot;
  j["name"] = data.name;
  j["title"] = data.title;
  j["design_mhz"] = data.design_mhz;
  j["setting"] = data.setting;
  j["feed"] = data.feed_text;
  return j;
}

ordered_json LobeJson(const nec::Lobe& lobe) {
  return {{"dbi", Gain(lobe.gain_dbi)}, {"elevation_deg", lobe.elevation}, {"azimuth_deg", lobe.azimuth}};
}

std::string_view PolarisationName(Polarisation p) {
  switch (p) {
    case Polarisation::kHorizontal:
      return "horizontal";
    case Polarisation::kVertical:
      return "vertical";
    case Polarisation::kTotal:
      break;
  }
  return "mixed";
}

// ---- the patterns

// An elevation cut's spoke: the elevation on its own side of the zenith.
std::string ElevationText(double angle) {
  double e = angle;
  if (angle > 90) e = 180 - angle;
  if (angle < -90) e = -180 - angle;
  return Deg(e);
}

std::string Direction(const PatternCut& cut, const CutPoint& peak) {
  const nec::Lobe d = nec::AsLobe(cut, peak);
  if (cut.kind == CutKind::kAzimuth) return "azimuth " + Deg(d.azimuth);
  std::string s = Deg(d.elevation) + " elevation";
  if (peak.angle > 90) s += ", to the back (azimuth " + Deg(d.azimuth) + ")";
  return s;
}

PolarChart PatternChart(const PlotData& data, const PlotsAt& at, const PatternCut& cut) {
  const CutPoint peak = nec::CutPeak(cut, nec::CutAngle(cut, at.lobe));
  const bool azimuth = cut.kind == CutKind::kAzimuth;
  PolarChart chart;
  chart.title = Heading(data, "at " + Mhz(at.mhz) + " MHz");
  chart.subtitle = azimuth ? "Azimuth pattern at " + Deg(cut.through) + " elevation, the main lobe's; front (+x) at 0\u00b0"
                           : "Elevation pattern through azimuth " + Deg(cut.through) + ", the main lobe's; front at the right";
  chart.peak_text = "Peak " + Db(peak.total_db) + " dBi at " + Direction(cut, peak);
  chart.upper_half = !azimuth && data.over_ground;
  chart.ground_text = GroundName(data);
  chart.peak_dbi = peak.total_db;
  chart.peak = std::make_pair(peak.angle, peak.total_db);
  chart.spoke_step = chart.upper_half ? 15 : 30;
  if (!azimuth) chart.angle_text = ElevationText;

  PolarCurve total{"total", Stroke::kSolid, kTotalColour, {}};
  PolarCurve horizontal{"horizontal", Stroke::kDashed, kHorizontalColour, {}};
  PolarCurve vertical{"vertical", Stroke::kDotted, kVerticalColour, {}};
  ordered_json points = ordered_json::array();
  for (const CutPoint& p : cut.points) {
    total.points.emplace_back(p.angle, p.total_db);
    horizontal.points.emplace_back(p.angle, p.horizontal_db);
    vertical.points.emplace_back(p.angle, p.vertical_db);
    points.push_back({p.angle, Gain(p.total_db), Gain(p.horizontal_db), Gain(p.vertical_db)});
  }
  chart.curves.push_back(std::move(total));
  const bool one_way = at.polarisation != Polarisation::kTotal;
  if (one_way) {
    chart.curves.push_back(std::move(horizontal));
    chart.curves.push_back(std::move(vertical));
  }

  Note(chart.notes, std::string(kScaleNote) + "; 0 dB = the peak, " + Db(peak.total_db) + " dBi");
  Note(chart.notes, one_way ? "Polarised " + std::string(PolarisationName(at.polarisation)) +
                                      "ly at the main lobe: its two parts dashed and dotted"
                                : "Both polarisations count at the main lobe: total gain only");
  Note(chart.notes, data.setting);
  Note(chart.notes, "Feed: " + data.feed_text);
  Note(chart.notes, "Drawn by Tovek from nec2c's solution in 1\u00b0 steps (the summary's grid: 2\u00b0 by 5\u00b0)");

  ordered_json j = Common(data, azimuth ? "azimuth" : "elevation");
  j["mhz"] = at.mhz;
  j[azimuth ? "elevation_deg" : "azimuth_deg"] = cut.through;
  j["scale"] = "ARRL log-periodic: radius 0.89^(-dB/2) of the outer ring, dB from the peak";
  j["outer_ring_dbi"] = Gain(peak.total_db);
  j["peak"] = LobeJson(nec::AsLobe(cut, peak));
  j["summary_lobe"] = LobeJson(at.lobe);
  j["polarisation"] = PolarisationName(at.polarisation);
  j["over_ground"] = data.over_ground;
  j["columns"] = {azimuth ? "azimuth_deg" : "angle_from_front_horizon_deg", "total_dbi", "horizontal_dbi",
                  "vertical_dbi"};
  j["points"] = std::move(points);
  chart.metadata = j.dump();
  return chart;
}

// ---- SWR and impedance

struct SweepRange {
  double lo;
  double hi;
};

SweepRange RangeOf(const PlotData& data) {
  double lo = data.sweep.front().mhz;
  double hi = data.sweep.back().mhz;
  if (hi - lo < 1e-9) {  // a sweep of one point
    lo *= 0.99;
    hi *= 1.01;
  }
  return {lo, hi};
}

// An axis from lo to hi widened to round ticks.
Axis RoundAxis(std::string label, double lo, double hi, int count) {
  if (!(hi > lo)) {
    lo -= 1;
    hi += 1;
  }
  std::vector<double> ticks = Ticks(lo, hi, count);
  const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : hi - lo;
  lo = std::floor(lo / step + 1e-9) * step;
  hi = std::ceil(hi / step - 1e-9) * step;
  return {std::move(label), lo, hi, false, Ticks(lo, hi, count)};
}

double SwrTop(double highest) {
  for (double top : {2.0, 3.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0}) {
    if (highest <= top) return top;
  }
  return 1000;
}

// ---- the terminal

// The width of a line in columns: one per character, braille and box
// drawing included.
std::size_t Columns(const std::string& line) {
  std::size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

std::string PadTo(std::string line, std::size_t columns) {
  const std::size_t n = Columns(line);
  if (n < columns) line.append(columns - n, ' ');
  return line;
}

// A polar pattern on a canvas: `upper_half` over a ground row.
std::vector<std::string> TerminalPolar(const PatternCut& cut, double peak_dbi, bool upper_half, bool utf8) {
  const int columns = 38;
  const int rows = upper_half ? 10 : 19;
  DotCanvas canvas(columns, rows);
  const double cx = canvas.width() / 2.0 - 0.5;
  const double cy = upper_half ? canvas.height() - 1.0 : canvas.height() / 2.0 - 0.5;
  const double radius = std::min(cx, cy) - 0.5;
  auto at = [&](double angle, double r) {
    const double a = angle * std::numbers::pi / 180;
    return std::make_pair(cx + r * std::cos(a), cy - r * std::sin(a));
  };
  // The 0 and -10 dB rings, sparse beside the curve.
  for (double db : {0.0, -10.0}) {
    const double r = radius * ArrlRadius(db);
    const int step = db == 0 ? 6 : 12;
    for (int a = 0; a < 360; a += step) {
      if (upper_half && a > 180) break;
      const auto [x, y] = at(a, r);
      canvas.Set(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }
  }
  bool first = true;
  std::pair<double, double> last;
  for (const CutPoint& p : cut.points) {
    const auto here = at(p.angle, radius * ArrlRadius(p.total_db - peak_dbi));
    if (!first) canvas.Line(last.first, last.second, here.first, here.second);
    last = here;
    first = false;
  }
  if (!upper_half && !cut.points.empty()) {
    const auto start = at(cut.points.front().angle, radius * ArrlRadius(cut.points.front().total_db - peak_dbi));
    canvas.Line(last.first, last.second, start.first, start.second);
  }
  std::vector<std::string> lines = canvas.Rows(utf8);
  if (upper_half) {
    std::string ground;
    const std::string label = " ground ";
    const std::size_t side = (static_cast<std::size_t>(columns) - label.size()) / 2;
    for (std::size_t i = 0; i < side; ++i) ground += utf8 ? "\u2500" : "-";
    ground += label;
    while (Columns(ground) < static_cast<std::size_t>(columns)) ground += utf8 ? "\u2500" : "-";
    lines.push_back(ground);
  }
  return lines;
}

// A line without the blanks at its end.
std::string Trimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The azimuth pattern and, beside it, the elevation pattern.
std::string TerminalPatterns(const PlotData& data, const PlotsAt& at, bool utf8) {
  constexpr std::size_t kHalf = 38;
  const CutPoint az_peak = nec::CutPeak(at.azimuth, nec::CutAngle(at.azimuth, at.lobe));
  const CutPoint el_peak = nec::CutPeak(at.elevation, nec::CutAngle(at.elevation, at.lobe));
  const nec::Lobe az = nec::AsLobe(at.azimuth, az_peak);
  const nec::Lobe el = nec::AsLobe(at.elevation, el_peak);
  std::string out = " " + data.name + " at " + Mhz(at.mhz) + " MHz" +
                    (data.over_ground ? " over " + GroundName(data) : " in free space") + "\n";
  out += " " + PadTo("Azimuth at " + Text("%.0f", at.azimuth.through) + " deg elevation", kHalf) +
         "  Elevation through azimuth " + Text("%.0f", at.elevation.through) + " deg\n";
  const std::vector<std::string> left = TerminalPolar(at.azimuth, az_peak.total_db, false, utf8);
  const std::vector<std::string> right = TerminalPolar(at.elevation, el_peak.total_db, data.over_ground, utf8);
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    out += Trimmed(" " + PadTo(i < left.size() ? left[i] : "", kHalf) + "  " + (i < right.size() ? right[i] : "")) +
           "\n";
  }
  out += " " + PadTo("peak " + Db(az.gain_dbi) + " dBi at azimuth " + Text("%.0f", az.azimuth) + " deg", kHalf) +
         "  peak " + Db(el.gain_dbi) + " dBi at " + Text("%.0f", el.elevation) + " deg elevation" +
         (el_peak.angle > 90 ? ", back" : "") + "\n";
  return out + " ARRL log scale, rings at 0 and -10 dB from the peak; front to the right\n";
}

// SWR against frequency on a logarithmic scale from 1, the resonance
// dotted, the frequencies and the amateur bands under the axis.
std::string TerminalSwr(const PlotData& data, bool utf8) {
  if (data.sweep.empty()) return "";
  constexpr int kColumns = 66;
  constexpr int kRows = 10;
  constexpr std::size_t kLeft = 8;  // the SWR labels and the axis
  DotCanvas canvas(kColumns, kRows);
  const SweepRange range = RangeOf(data);
  const double lo = range.lo, hi = range.hi;
  double highest = 1;
  for (const nec::ImpedanceAt& p : data.sweep) {
    const double swr = nec::Swr(p.z, data.reference_ohms);
    if (std::isfinite(swr)) highest = std::max(highest, swr);
  }
  const double top = SwrTop(highest);
  const Scale xs{lo, hi, 0, canvas.width() - 1.0, false};
  const Scale ys{1, top, canvas.height() - 1.0, 0, true};
  for (std::size_t i = 1; i < data.sweep.size(); ++i) {
    const nec::ImpedanceAt& a = data.sweep[i - 1];
    const nec::ImpedanceAt& b = data.sweep[i];
    canvas.Line(xs(a.mhz), ys(nec::Swr(a.z, data.reference_ohms)), xs(b.mhz), ys(nec::Swr(b.z, data.reference_ohms)));
  }
  if (data.sweep.size() == 1) canvas.Set(canvas.width() / 2, static_cast<int>(ys(nec::Swr(data.sweep[0].z, data.reference_ohms))));
  if (data.resonance_mhz) {
    const int x = static_cast<int>(std::lround(xs(*data.resonance_mhz)));
    for (int y = 0; y < canvas.height(); y += 2) canvas.Set(x, y);
  }

  std::string out = " SWR against " + TickText(data.reference_ohms) + " ohms, " + Text("%.3f", lo) + " to " +
                    Text("%.3f", hi) + " MHz" + (data.resonance_mhz ? "; dotted: X = 0" : "") + "\n";
  // Round SWRs beside the rows they fall in, the ends first, none on the
  // row next to another.
  std::vector<std::string> labels(kRows);
  std::vector<double> ticks = LogTicks(top);
  std::rotate(ticks.rbegin(), ticks.rbegin() + 1, ticks.rend());  // the top one after the 1
  for (double t : ticks) {
    const int row = std::clamp(static_cast<int>(std::lround(ys(t))) / 4, 0, kRows - 1);
    bool free = true;
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, kRows - 1); ++r) {
      free = free && labels[static_cast<std::size_t>(r)].empty();
    }
    if (free) labels[static_cast<std::size_t>(row)] = TickText(t);
  }
  const std::vector<std::string> rows = canvas.Rows(utf8);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& label = labels[i];
    out += Trimmed(std::string(kLeft - 2 - std::min(label.size(), kLeft - 2), ' ') + label + " " +
                   (utf8 ? "\u2502" : "|") + rows[i]) +
           "\n";
  }
  std::string axis = std::string(kLeft - 1, ' ') + (utf8 ? "\u2514" : "+");
  for (int i = 0; i < kColumns; ++i) axis += utf8 ? "\u2500" : "-";
  out += axis + "\n";

  // Frequencies under the two ends and the middle, then the bands.
  std::string freqs(kLeft + kColumns, ' ');
  const std::string l = Text("%.3f", lo), m = Text("%.3f", (lo + hi) / 2), h = Text("%.3f", hi);
  freqs.replace(kLeft, l.size(), l);
  freqs.replace(kLeft + kColumns / 2 - m.size() / 2, m.size(), m);
  freqs.replace(kLeft + kColumns - h.size(), h.size(), h);
  out += freqs + " MHz\n";
  std::string bands(kLeft + kColumns, ' ');
  for (const Band& b : AmateurBands()) {
    if (b.high_mhz < lo || b.low_mhz > hi) continue;
    const std::size_t x0 = kLeft + static_cast<std::size_t>(std::max(0L, std::lround(xs(b.low_mhz) / 2)));
    const std::size_t x1 = kLeft + static_cast<std::size_t>(std::min(kColumns - 1L, std::lround(xs(b.high_mhz) / 2)));
    for (std::size_t x = x0; x <= x1; ++x) bands[x] = '=';
    // A bracket where the band ends inside the sweep.
    if (b.low_mhz >= lo) bands[x0] = '[';
    if (b.high_mhz <= hi) bands[x1] = ']';
    const std::string name = " " + std::string(b.name) + " ";
    if (x1 - x0 + 1 >= name.size() + 2) bands.replace((x0 + x1) / 2 - name.size() / 2, name.size(), name);
  }
  if (Trimmed(bands).size() > 0) out += Trimmed(bands) + "\n";
  out += " lowest SWR " + Text("%.2f", data.lowest_swr) + " at " + Text("%.3f", data.lowest_swr_at.mhz) + " MHz";
  return out + (data.resonance_mhz ? "; X = 0 at " + Text("%.3f", *data.resonance_mhz) + " MHz\n"
                                   : "; X = 0 nowhere in the sweep\n");
}

}  // namespace

const std::vector<Band>& AmateurBands() {
  static const std::vector<Band> bands = {
      {"160 m", 1.8, 2.0},      {"80 m", 3.5, 4.0},      {"40 m", 7.0, 7.3},       {"30 m", 10.1, 10.15},
      {"20 m", 14.0, 14.35},    {"17 m", 18.068, 18.168}, {"15 m", 21.0, 21.45},   {"12 m", 24.89, 24.99},
      {"10 m", 28.0, 29.7},
  };
  return bands;
}

std::string AzimuthSvg(const PlotData& data, const PlotsAt& at) { return PolarSvg(PatternChart(data, at, at.azimuth)); }

std::string ElevationSvg(const PlotData& data, const PlotsAt& at) { return PolarSvg(PatternChart(data, at, at.elevation)); }

std::string SwrSvg(const PlotData& data) {
  Chart chart;
  if (data.sweep.empty()) return ChartSvg(chart);
  const SweepRange range = RangeOf(data);
  const double lo = range.lo, hi = range.hi;
  std::string freqs;
  for (double f : data.design_mhz) freqs += (freqs.empty() ? "" : " to ") + Mhz(f);
  chart.title = Heading(data, "at " + freqs + " MHz");
  chart.subtitle = "SWR and feed impedance over the sweep, " + Mhz(data.sweep.front().mhz) + " to " +
                   Mhz(data.sweep.back().mhz) + " MHz";
  chart.x = RoundAxis("MHz", lo, hi, 6);
  chart.x.lo = lo;
  chart.x.hi = hi;
  std::erase_if(chart.x.ticks, [&](double t) { return t < lo - 1e-9 || t > hi + 1e-9; });

  Series swr{"", kTotalColour, Stroke::kSolid, true, {}};
  Series r{"R", "#b9770e", Stroke::kSolid, true, {}};
  Series x{"X", "#6c3483", Stroke::kDashed, true, {}};
  double highest = 1;
  double least = 0;
  double most = 0;
  ordered_json points = ordered_json::array();
  for (const nec::ImpedanceAt& p : data.sweep) {
    const double s = nec::Swr(p.z, data.reference_ohms);
    if (std::isfinite(s)) highest = std::max(highest, s);
    swr.points.push_back({p.mhz, s});
    r.points.push_back({p.mhz, p.z.real()});
    x.points.push_back({p.mhz, p.z.imag()});
    least = std::min({least, p.z.real(), p.z.imag()});
    most = std::max({most, p.z.real(), p.z.imag()});
    points.push_back({Round(p.mhz, 6), Round(p.z.real(), 2), Round(p.z.imag(), 2), Finite(s, 3)});
  }
  const double top = SwrTop(highest);
  Panel swr_panel;
  swr_panel.y = {"SWR against " + TickText(data.reference_ohms) + " \u03a9", 1, top, true, LogTicks(top)};
  swr_panel.series.push_back(std::move(swr));
  swr_panel.marks.push_back({{data.lowest_swr_at.mhz, data.lowest_swr},
                             "lowest " + Text("%.2f", data.lowest_swr) + " at " + Text("%.3f", data.lowest_swr_at.mhz) +
                                 " MHz"});
  Panel z_panel;
  z_panel.y = RoundAxis("Feed impedance, \u03a9", least, most, 5);
  z_panel.zero_line = true;
  z_panel.series.push_back(std::move(r));
  z_panel.series.push_back(std::move(x));
  chart.panels.push_back(std::move(swr_panel));
  chart.panels.push_back(std::move(z_panel));

  ordered_json bands = ordered_json::array();
  for (const Band& b : AmateurBands()) {
    if (b.high_mhz < lo || b.low_mhz > hi) continue;
    chart.spans.push_back({b.low_mhz, b.high_mhz, std::string(b.name) + " band", "#f6d77a", ""});
    bands.push_back({{"name", b.name}, {"low_mhz", b.low_mhz}, {"high_mhz", b.high_mhz}});
  }
  if (data.band) chart.spans.push_back({data.band->first, data.band->second, "design band", "", "#2874a6"});
  if (data.resonance_mhz) chart.rules.push_back({*data.resonance_mhz, "X = 0 at " + Text("%.3f", *data.resonance_mhz)});

  Note(chart.notes, "SWR against " + TickText(data.reference_ohms) + " \u03a9: " +
                        (data.reference_text.empty() ? "no feed impedance on the page" : data.reference_text));
  std::string shaded;
  for (const ordered_json& b : bands) shaded += (shaded.empty() ? "" : ", ") + b["name"].get<std::string>();
  std::string spans = shaded.empty() ? "No amateur band in the sweep"
                                     : "Shaded: the " + shaded + " amateur band" + (bands.size() > 1 ? "s" : "") +
                                           " (IARU Region 2 edges)";
  if (data.band) spans += "; framed: the design band, " + Mhz(data.band->first) + " to " + Mhz(data.band->second) + " MHz";
  Note(chart.notes, spans);
  Note(chart.notes, data.resonance_mhz ? "Resonance (X = 0) at " + Text("%.3f", *data.resonance_mhz) + " MHz"
                                           : "No resonance (X = 0) in the sweep");
  if (highest > top) Note(chart.notes, "SWR above " + TickText(top) + " is drawn at the top edge");
  Note(chart.notes, data.setting);
  Note(chart.notes, "Drawn by Tovek from nec2c's solution at " + std::to_string(data.sweep.size()) +
                        " frequencies");

  ordered_json j = Common(data, "swr");
  j["reference_ohms"] = data.reference_ohms;
  j["band"] = data.band ? ordered_json({data.band->first, data.band->second}) : ordered_json(nullptr);
  j["amateur_bands"] = std::move(bands);
  j["resonance_mhz"] = data.resonance_mhz ? ordered_json(*data.resonance_mhz) : ordered_json(nullptr);
  j["lowest_swr"] = {{"mhz", Round(data.lowest_swr_at.mhz, 6)}, {"swr", Finite(data.lowest_swr, 3)}};
  j["columns"] = {"mhz", "r_ohms", "x_ohms", "swr"};
  j["points"] = std::move(points);
  chart.metadata = j.dump();
  return ChartSvg(chart);
}

std::string CurrentsSvg(const PlotData& data, const PlotsAt& at) {
  Chart chart;
  chart.title = Heading(data, "at " + Mhz(at.mhz) + " MHz");
  chart.subtitle = "Current along each wire, first end to second, at a 1 V source";
  double largest = 0;
  int largest_tag = 0;
  std::size_t segments = 0;
  for (const nec::WireCurrents& w : at.wires) {
    segments += w.amps.size();
    for (const auto& a : w.amps) {
      if (std::abs(a) > largest) {
        largest = std::abs(a);
        largest_tag = w.tag;
      }
    }
  }
  chart.x = {"Wires in the model's order, each band one wire (its tag), as wide as its segments", 0,
             static_cast<double>(std::max<std::size_t>(segments, 1)), false, {}};
  const double ma = largest > 0 ? largest * 1000 : 1;
  Panel magnitude;
  magnitude.y = RoundAxis("|I|, mA", 0, ma, 5);
  Panel phase;
  phase.y = {"Phase, \u00b0", -180, 180, false, {-180, -90, 0, 90, 180}};
  phase.zero_line = true;
  phase.height = 120;

  // One line a panel, broken between the wires.
  constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
  Series m{"", kTotalColour, Stroke::kSolid, false, {}};
  Series p{"", kHorizontalColour, Stroke::kSolid, false, {}};
  ordered_json wires = ordered_json::array();
  double start = 0;
  bool shade = true;
  for (const nec::WireCurrents& w : at.wires) {
    const double n = static_cast<double>(w.amps.size());
    chart.spans.push_back({start, start + n, std::to_string(w.tag), shade ? "#e4e4e4" : "", ""});
    shade = !shade;
    m.points.push_back({start, kGap});
    p.points.push_back({start, kGap});
    ordered_json mags = ordered_json::array();
    ordered_json phases = ordered_json::array();
    double previous = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < w.amps.size(); ++i) {
      const double x = start + static_cast<double>(i) + 0.5;
      const double deg = std::arg(w.amps[i]) * 180 / std::numbers::pi;
      m.points.push_back({x, std::abs(w.amps[i]) * 1000});
      // Phase wraps at +-180: no line across the wrap.
      if (std::fabs(deg - previous) > 180) p.points.push_back({x, kGap});
      p.points.push_back({x, deg});
      previous = deg;
      mags.push_back(FourDigits(std::abs(w.amps[i]) * 1000));
      phases.push_back(Round(deg, 1));
    }
    wires.push_back({{"tag", w.tag},
                     {"length_m", Round(w.length_m, 3)},
                     {"from", {Round(w.a.x, 3), Round(w.a.y, 3), Round(w.a.z, 3)}},
                     {"to", {Round(w.b.x, 3), Round(w.b.y, 3), Round(w.b.z, 3)}},
                     {"ma", std::move(mags)},
                     {"phase_deg", std::move(phases)}});
    for (const nec::SegmentRef& s : data.sources) {
      if (s.tag == w.tag) chart.rules.push_back({start + s.segment - 0.5, "feed"});
    }
    start += n;
  }
  magnitude.series.push_back(std::move(m));
  phase.series.push_back(std::move(p));
  chart.panels.push_back(std::move(magnitude));
  chart.panels.push_back(std::move(phase));
  Note(chart.notes, "Largest: " + Text("%.3g", largest * 1000) + " mA, on wire " + std::to_string(largest_tag) +
                        "; the dashed line is the feed");
  Note(chart.notes, "Feed: " + data.feed_text);
  Note(chart.notes, data.setting);
  Note(chart.notes, "Drawn by Tovek from nec2c's current on each of " + std::to_string(segments) + " segments");

  ordered_json j = Common(data, "currents");
  j["mhz"] = at.mhz;
  j["source_volts"] = 1;
  j["largest_ma"] = FourDigits(largest * 1000);
  j["wires"] = std::move(wires);
  chart.metadata = j.dump();
  return ChartSvg(chart);
}

std::string PlotFileName(std::string_view name, double mhz, std::string_view what) {
  return std::string(name) + "-" + Mhz(mhz) + "-" + std::string(what) + ".svg";
}

std::string SwrFileName(std::string_view name, const std::vector<double>& mhz) {
  std::string stem(name);
  for (double f : mhz) stem.append("-").append(Mhz(f));
  return stem + "-swr.svg";
}

std::vector<PlotFile> PlotFiles(const PlotData& data) {
  std::vector<PlotFile> files;
  for (const PlotsAt& at : data.at) {
    files.push_back({PlotFileName(data.name, at.mhz, "azimuth"), AzimuthSvg(data, at)});
    files.push_back({PlotFileName(data.name, at.mhz, "elevation"), ElevationSvg(data, at)});
    files.push_back({PlotFileName(data.name, at.mhz, "currents"), CurrentsSvg(data, at)});
  }
  files.push_back({SwrFileName(data.name, data.design_mhz), SwrSvg(data)});
  return files;
}

std::string TerminalPlots(const PlotData& data, bool utf8) {
  std::string out;
  for (const PlotsAt& at : data.at) out += TerminalPatterns(data, at, utf8) + "\n";
  return out + TerminalSwr(data, utf8);
}

}  // namespace tovek::plots
