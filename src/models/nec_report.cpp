#include "models/nec_report.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "models/build.h"
#include "models/text.h"

namespace tovek::nec {
namespace {

using nlohmann::ordered_json;


std::string Mhz(double v) { return Text("%.4g", v) + " MHz"; }

std::string Ohms(std::complex<double> z) {
  return Text("%.1f", z.real()) + (z.imag() < 0 ? " - j" : " + j") + Text("%.1f", std::fabs(z.imag())) + " ohms";
}

std::string Swr(double swr) { return std::isfinite(swr) ? Text("%.2f", swr) : "infinite"; }

// JSON numbers must be finite; an SWR off the chart is null.
ordered_json Number(double v) { return std::isfinite(v) ? ordered_json(v) : ordered_json(nullptr); }

ordered_json Gain(double db) { return HasField(db) ? ordered_json(db) : ordered_json(nullptr); }

std::string Trimmed(std::string_view title) {
  while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
  return std::string(title);
}

std::string Where(const Model& m) {
  std::string where = std::string(GroundFor(m.ground).text);
  if (!m.ground_fed) where += ", " + Text("%.3f", m.height_m) + " m up";
  return where;
}

}  // namespace

std::string SummaryText(const Model& m, const Summary& s) {
  std::string out;
  std::string inputs;
  // The lowest and highest of a band, or each band of a multiband design.
  for (double f : m.design_mhz) inputs += (inputs.empty() ? "" : m.band ? " to " : ", ") + Mhz(f);
  out += m.name + " at " + inputs + ": " + Where(m) + ", " + m.wire_text + "\n";
  out += " " + std::to_string(s.segments) + " segments";
  if (s.segments_per_wavelength > 0) {
    out += " (" + std::to_string(s.segments_per_wavelength) + " a wavelength, " + s.segmentation + ")";
  }
  out += "; feed: " + m.feed_text + "\n";
  if (m.short_segments > 0) {
    out += " " + std::to_string(m.short_segments) +
           " wires shorter than a thousandth of a wavelength, as drawn: nec2c takes them at some loss of accuracy\n";
  }
  const std::string against = "against " + Text("%.6g", m.reference_ohms) + " ohms";
  for (const AtDesignFrequency& d : s.design) {
    // In two steps: GCC 12 warns (-Wrestrict) on " " + a temporary string
    // here, where nothing overlaps.
    out += ' ';
    out += Mhz(d.mhz) + ": Z = " + Ohms(d.z) + ", SWR " + Swr(d.swr) + " " + against + "\n";
    if (HasField(d.lobe.gain_dbi)) {
      out += "   maximum gain " + Text("%.2f", d.lobe.gain_dbi) + " dBi at elevation " + Text("%.0f", d.lobe.elevation) +
             " deg, azimuth " + Text("%.0f", d.lobe.azimuth) + " deg";
      if (d.round_in_azimuth) out += " (the same all round)";
      if (d.round_in_elevation) out += " (the same at every elevation)";
      if (d.front_to_back) out += "; front-to-back " + Text("%.1f", *d.front_to_back) + " dB";
      if (d.front_to_rear) out += ", worst rear lobe " + Text("%.1f", *d.front_to_rear) + " dB down (F/R)";
    } else {
      out += "   " + std::string(kNoFieldText);
    }
    out += "\n   efficiency " + Text("%.1f", d.efficiency * 100) + " % of the wire's loss";
    if (m.deck.ground.kind == GroundKind::kSommerfeld) {
      out += "; " + Text("%.1f", d.radiated_share * 100) + " % of the input reaches the sky, the ground's loss counted";
      // Most of it at the point where the feed's current enters the
      // ground: a figure of the model's, which a radial field would change.
      if (OnPointGround(m)) out += " (the feed's return through one point of it, no radials)";
    }
    out += "\n";
  }
  const Sweep& sweep = m.deck.sweep;
  const double last = sweep.start_mhz + sweep.step_mhz * (sweep.count - 1);
  if (s.resonance_mhz) {
    out += " X = 0 at " + Text("%.3f", *s.resonance_mhz) + " MHz\n";
  } else {
    out += " X = 0 nowhere from " + Text("%.3f", sweep.start_mhz) + " to " + Text("%.3f", last) + " MHz\n";
  }
  out += " lowest SWR " + Swr(s.lowest_swr) + " at " + Text("%.3f", s.lowest_swr_at.mhz) + " MHz " + against + "\n";
  if (s.band_worst_swr && m.band) {
    out += " SWR at most " + Swr(*s.band_worst_swr) + " from " + Mhz(m.band->first) + " to " + Mhz(m.band->second) +
           "\n";
  }
  if (s.comparison) {
    const Comparison& c = *s.comparison;
    const auto dbi = [](double db) { return HasField(db) ? Text("%.2f", db) + " dBi" : std::string("no field"); };
    out += " " + c.plane + " gain " + dbi(c.design_dbi) + " beside a " + std::string(YardstickText(c.kind)) + "'s " +
           dbi(c.yardstick_dbi);
    if (HasField(c.design_dbi) && HasField(c.yardstick_dbi)) {
      out += ": " + Text("%+.2f", c.design_dbi - c.yardstick_dbi) + " dB";
    }
    out += "\n";
  }
  return out;
}

std::string SummaryJson(const Model& m, const Summary& s, std::string_view title) {
  ordered_json j;
  j["name"] = m.name;
  j["title"] = Trimmed(title);
  j["mhz"] = m.design_mhz;
  j["ground"] = std::string(GroundFor(m.ground).name);
  j["height_m"] = m.ground_fed ? ordered_json(nullptr) : ordered_json(m.height_m);
  j["wire_mm"] = m.wire_mm;
  j["feed"] = m.feed;
  j["segments"] = s.segments;
  j["segments_per_wavelength"] = s.segments_per_wavelength;
  j["segmentation"] = s.segmentation;
  j["reference_ohms"] = m.reference_ohms;
  j["design"] = ordered_json::array();
  for (const AtDesignFrequency& d : s.design) {
    ordered_json at;
    at["mhz"] = d.mhz;
    at["r"] = d.z.real();
    at["x"] = d.z.imag();
    at["swr"] = Number(d.swr);
    at["gain_dbi"] = Gain(d.lobe.gain_dbi);
    at["elevation_deg"] = d.lobe.elevation;
    at["azimuth_deg"] = d.lobe.azimuth;
    at["back_dbi"] = Gain(d.back_dbi);
    at["front_to_back_db"] = d.front_to_back ? ordered_json(*d.front_to_back) : ordered_json(nullptr);
    at["front_to_rear_db"] = d.front_to_rear ? ordered_json(*d.front_to_rear) : ordered_json(nullptr);
    at["rear_dbi"] = Gain(d.rear_dbi);
    at["same_all_round"] = d.round_in_azimuth;
    at["same_at_every_elevation"] = d.round_in_elevation;
    at["broadside_dbi"] = Gain(d.broadside_dbi);
    at["broadside_vertical_dbi"] = Gain(d.broadside_vertical_dbi);
    at["efficiency"] = d.efficiency;
    at["average_gain"] = d.average_gain;
    at["averaged_steradians"] = d.averaged_solid_angle;
    at["radiated_share"] = d.radiated_share;
    j["design"].push_back(at);
  }
  j["resonance_mhz"] = s.resonance_mhz ? ordered_json(*s.resonance_mhz) : ordered_json(nullptr);
  j["lowest_swr"] = {{"mhz", s.lowest_swr_at.mhz}, {"swr", Number(s.lowest_swr)}};
  j["band_worst_swr"] = s.band_worst_swr ? Number(*s.band_worst_swr) : ordered_json(nullptr);
  if (s.comparison) {
    const Comparison& c = *s.comparison;
    const bool both = HasField(c.design_dbi) && HasField(c.yardstick_dbi);
    j["comparison"] = {
        {"yardstick", c.yardstick},
        {"plane", c.plane},
        {"design_dbi", Gain(c.design_dbi)},
        {"yardstick_dbi", Gain(c.yardstick_dbi)},
        {"difference_db", both ? ordered_json(c.design_dbi - c.yardstick_dbi) : ordered_json(nullptr)}};
  } else {
    j["comparison"] = nullptr;
  }
  j["sweep"] = ordered_json::array();
  for (const ImpedanceAt& p : s.sweep) {
    j["sweep"].push_back({{"mhz", std::round(p.mhz * 1e6) / 1e6}, {"r", p.z.real()}, {"x", p.z.imag()},
                          {"swr", Number(nec::Swr(p.z, m.reference_ohms))}});
  }
  return j.dump(2) + "\n";
}

std::string NecOutput(const NecRequest& request, const EngineOptions& engine) {
  auto make = [&request](const ModelRequest& r) { return ModelDesign(*request.design, request.input, r); };
  if (!request.summary) return WriteDeck(make(request.model).deck);
  // Solved where the feed impedance has converged, not at a first cut.
  const Refined refined = Refine(make, request.model, engine);
  const Model& model = refined.model;
  Summary summary = Solve(model, engine);
  summary.segments_per_wavelength = refined.segments_per_wavelength;
  summary.segmentation = ConvergenceText(refined.convergence, refined.over_perfect_ground);
  return request.json ? SummaryJson(model, summary, request.design->title) : SummaryText(model, summary);
}

}  // namespace tovek::nec
