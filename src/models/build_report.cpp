#include "models/build_report.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "models/text.h"

namespace tovek::nec {
namespace {

using nlohmann::ordered_json;


// Eighths of an inch as a whole number and a fraction in lowest terms:
// "4 1/2", "3/8", "0".
std::string Eighths(long long eighths) {
  const long long whole = eighths / 8;
  long long part = eighths % 8;
  long long over = 8;
  while (part != 0 && part % 2 == 0) {
    part /= 2;
    over /= 2;
  }
  std::string text;
  if (whole != 0 || part == 0) text = std::to_string(whole);
  if (part != 0) text += (text.empty() ? "" : " ") + std::to_string(part) + "/" + std::to_string(over);
  return text;
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

long long ToEighths(double metres) { return std::llround(std::fabs(metres) / kMetresPerInch * 8); }

std::string Length(double metres, Units units) {
  switch (units) {
    case Units::kImperial:
      return FeetInches(metres);
    case Units::kMetric:
      return MetresText(metres);
    case Units::kBoth:
      break;
  }
  return Padded(FeetInches(metres), 13) + MetresText(metres);
}

std::string Short(double metres, Units units) {
  switch (units) {
    case Units::kImperial:
      return InchesText(metres);
    case Units::kMetric:
      return Centimetres(metres);
    case Units::kBoth:
      break;
  }
  return Centimetres(metres) + " (" + InchesText(metres) + ")";
}

std::string Ohms(std::complex<double> z) {
  return Text("%.1f", z.real()) + (z.imag() < 0 ? " - j" : " + j") + Text("%.1f", std::fabs(z.imag())) + " ohms";
}


std::string Where(const Model& m) {
  std::string where = std::string(GroundFor(m.ground).text);
  if (!m.ground_fed) where += ", " + Text("%.3f", m.height_m) + " m up";
  where += ", " + m.wire_text + (m.insulation_text.empty() ? ", bare" : ", insulated: " + m.insulation_text);
  return where;
}

// In quotes, a quote (the inch mark) doubled.
std::string CsvField(const std::string& text) {
  std::string field = "\"";
  for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

std::string Swr(double swr) { return std::isfinite(swr) ? Text("%.2f", swr) : "infinite"; }

// A printed length's name, as its line gives it.
std::string LetterOf(const BuildResult& r, SheetKey key) {
  for (const Dimension& d : r.dimensions) {
    if (d.key == key) return d.letter;
  }
  return std::string(key.name());
}

// The trim table of the wire a dimension names, if it is trimmed.
const TrimTable* TrimOf(const BuildResult& r, SheetKey key) {
  for (const TrimTable& t : r.band_trims) {
    if (t.rule.key == key) return &t;
  }
  return r.trim && r.trim->rule.key == key ? &*r.trim : nullptr;
}

// The rule's lengths in words: "A, B and spacing".
std::string Scaled(const BuildResult& r) {
  std::vector<std::string> names;
  for (const Dimension& d : r.dimensions) {
    for (SheetKey key : r.tuning->scaled) {
      if (key == d.key) names.push_back(d.letter);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// "|X| 1.2 ohms (resonant)"
std::string Resonance(const BuildResult& r) {
  return "|X| " + Text("%.1f", std::fabs(r.x_ohms)) + " ohms" + (r.resonant ? " (resonant)" : " (not resonant)");
}

std::string ModelLines(const BuildBlock& b) {
  const BuildResult& r = b.result;
  const AtDesignFrequency& d = r.summary.design.front();
  std::string out;
  if (r.summary.design.size() > 1) {
    // A multiband design: each band's feed.
    for (const AtDesignFrequency& band : r.summary.design) {
      const bool resonant = std::fabs(band.z.imag()) <= ResonantWithin(band.z.real());
      out += "  nec2c: Z = " + Ohms(band.z) + " at " + Text("%.3f", band.mhz) + " MHz, SWR " + Swr(band.swr) +
             (resonant ? " (resonant)\n" : " (not resonant)\n");
    }
  } else {
    out = "  nec2c: Z = " + Ohms(d.z) + " at " + Text("%.3f", d.mhz) + " MHz";
    // Tuned over another ground, the |X| is the tuning's, given beside it.
    out += r.tuned_over_note.empty() ? ", " + Resonance(r)
                                     : " over " + std::string(GroundFor(r.model.ground).name) + " ground";
    out += r.summary.resonance_mhz ? "; X = 0 at " + Text("%.3f", *r.summary.resonance_mhz) + " MHz\n"
                                   : "; X = 0 nowhere within 5 %\n";
  }
  out += "  SWR " + Swr(d.swr) + " against " + Text("%.6g", r.z0) + " ohms, " + r.z0_text + "\n";
  if (HasField(d.lobe.gain_dbi)) {
    out += "  gain " + Text("%.1f", d.lobe.gain_dbi) + " dBi at " + Text("%.0f", d.lobe.elevation) + " deg up, azimuth " +
           Text("%.0f", d.lobe.azimuth) + " deg";
    if (d.round_in_azimuth) out += " (the same all round)";
    if (d.front_to_rear) {
      out += "; worst rear lobe " + Text("%.1f", *d.front_to_rear) + " dB down (F/R), F/B " +
             Text("%.1f", d.front_to_back.value()) + " dB";
    }
  } else {
    out += "  " + std::string(kNoFieldText);
  }
  out += "\n  " + std::to_string(r.summary.segments) + " segments (" + std::to_string(r.segments_per_wavelength) +
         " a wavelength, " + ConvergenceText(r.convergence, r.cut_over_perfect_ground) + "); " + std::to_string(r.runs) +
         " nec2c runs";
  if (r.tuning->Tuned()) out += ", " + std::to_string(r.tuning_runs) + " of them tuning";
  out += "\n";
  if (r.model.short_segments > 0) {
    out += "  " + std::to_string(r.model.short_segments) +
           " wires shorter than a thousandth of a wavelength, as drawn: nec2c takes them at some loss of accuracy\n";
  }
  return out;
}

}  // namespace

std::string TunedLengths(const BuildResult& result) { return Scaled(result); }

std::string FeetInches(double metres) {
  const long long eighths = ToEighths(metres);
  const long long feet = eighths / 96;
  return std::string(metres < 0 ? "-" : "") + std::to_string(feet) + "' " + Eighths(eighths % 96) + "\"";
}

std::string MetresText(double metres) { return Text("%.3f", metres) + " m"; }
std::string Centimetres(double metres) { return Text("%.1f", metres * 100) + " cm"; }
std::string InchesText(double metres) { return Eighths(ToEighths(metres)) + " in"; }

double FromFeetInches(const std::string& text) {
  // "44' 4 1/4\"": feet, then whole inches and a fraction, either may be missing.
  const auto mark = text.find('\'');
  if (mark == std::string::npos || text.empty() || text.back() != '"') return NAN;
  double inches = std::stod(text.substr(0, mark)) * 12;
  std::string rest = text.substr(mark + 1, text.size() - mark - 2);
  std::size_t at = 0;
  while (at < rest.size()) {
    while (at < rest.size() && rest[at] == ' ') ++at;
    const auto end = rest.find(' ', at);
    const std::string word = rest.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (word.empty()) break;
    const auto slash = word.find('/');
    inches += slash == std::string::npos ? std::stod(word) : std::stod(word.substr(0, slash)) / std::stod(word.substr(slash + 1));
    if (end == std::string::npos) break;
    at = end;
  }
  return inches * kMetresPerInch;
}

std::string BuildText(const std::vector<BuildBlock>& blocks, Units units) {
  std::string out;
  for (const BuildBlock& b : blocks) {
    const BuildResult& r = b.result;
    if (!out.empty()) out += "\n";
    out += b.request.design->name;
    out += " at " + b.inputs + ": " + Where(r.model) + "\n";
    out += "\nAs printed:\n" + b.printed;
    const double allowance = b.request.allowance_pct;
    if (r.tuning->each_band) {
      out += "\nTuned band by band, for X = 0 at the feed at each band:\n";
      for (std::size_t i = 0; i < r.band_scales.size(); ++i) {
        out += "  " + Padded(LetterOf(r, r.tuning->scaled[i]), 17) + "times " + Text("%.4f", r.band_scales[i]) + " at " +
               Text("%.10g", r.summary.design.at(i).mhz) + " MHz\n";
      }
    } else if (r.tuning->Tuned()) {
      out += "\nTuned: " + Scaled(r) + " times " + Text("%.4f", r.scale) +
             ", every ratio the page gives kept, for X = 0 at the feed at " + Text("%.10g", r.summary.design.front().mhz) +
             " MHz";
      if (!r.tuned_over_note.empty()) {
        out += " over " + std::string(GroundFor(r.tuned_over).name) + " ground: " + Resonance(r) + "\n  Note: " +
               r.tuned_over_note;
      }
      out += "\n";
    } else {
      out += "\nNot tuned: " + std::string(r.tuning->not_tuned) + "\n";
    }
    out += ModelLines(b);
    for (const std::string& n : r.notices) out += "  Note: " + n + "\n";

    out += "\nCut (" + std::string(r.tuning->Tuned() ? "tuned" : "as printed") + " + " + Text("%.10g", allowance) +
           " %):\n";
    for (const Dimension& d : r.dimensions) {
      const std::string length = Length(d.cut_m, units);
      out += "  " + Padded(d.letter, 17);
      if (d.spacing) {
        out += Padded(length, 27) + "(a spacing: as " + std::string(r.tuning->Tuned() ? "tuned" : "printed") +
               ", not cut long)\n";
      } else {
        out += length + "\n";
      }
    }
    if (r.trim) {
      const std::vector<TrimTable> tables = r.band_trims.empty() ? std::vector<TrimTable>{*r.trim} : r.band_trims;
      for (std::size_t i = 0; i < tables.size(); ++i) {
        const TrimTable& t = tables[i];
        const double f = r.summary.design.at(i).mhz;
        const std::string what = r.band_trims.empty() ? std::string(t.rule.what) : LetterOf(r, t.rule.key);
        out += "\nTrim (" + what + ", " + std::string(t.rule.where) + ", to raise the resonance):\n";
        out += "  " + Padded("per 10 kHz", 24) + Short(t.PerEnd(0.01), units) + "\n";
        out += "  " + Padded("per 1 % (" + Text("%.0f", f * 10) + " kHz)", 24) + Short(t.PerEnd(f / 100), units) + "\n";
      }
    } else {
      out += "\nNo trim table: the design is not tuned.\n";
    }
  }
  return out;
}

std::string BuildCsv(const std::vector<BuildBlock>& blocks) {
  std::string out =
      "design,freq_mhz,dimension,kind,printed_m,tuned_m,cut_m,cut_ft_in,trim_per_10khz_m,trim_per_pct_m\n";
  for (const BuildBlock& b : blocks) {
    const BuildResult& r = b.result;
    const double f = r.summary.design.front().mhz;
    for (const Dimension& d : r.dimensions) {
      const TrimTable* trim = TrimOf(r, d.key);
      const bool trimmed = trim != nullptr;
      // A band's own table is for its own frequency.
      double trim_mhz = f;
      for (std::size_t k = 0; k < r.band_trims.size(); ++k) {
        if (&r.band_trims[k] == trim) trim_mhz = r.summary.design.at(k).mhz;
      }
      out += std::string(b.request.design->name) + "," + Text("%.10g", f) + "," + CsvField(d.letter) + "," +
             (d.spacing ? "spacing" : "wire") + "," + Text("%.4f", d.printed_m) + "," + Text("%.4f", d.tuned_m) + "," +
             Text("%.4f", d.cut_m) + "," + CsvField(FeetInches(d.cut_m)) + "," +
             (trimmed ? Text("%.4f", trim->PerEnd(0.01)) + "," + Text("%.4f", trim->PerEnd(trim_mhz / 100)) : ",") +
             "\n";
    }
  }
  return out;
}

ordered_json BuildJson(const std::vector<BuildBlock>& blocks, const std::vector<ordered_json>& printed) {
  ordered_json list = ordered_json::array();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const BuildBlock& b = blocks[i];
    const BuildResult& r = b.result;
    const AtDesignFrequency& d = r.summary.design.front();
    ordered_json j;
    j["inputs"] = b.inputs;
    j["mhz"] = r.model.design_mhz;
    j["ground"] = std::string(GroundFor(r.model.ground).name);
    j["height_m"] = r.model.ground_fed ? ordered_json(nullptr) : ordered_json(r.model.height_m);
    j["wire_mm"] = r.model.wire_mm;
    j["insulation"] = r.model.insulation_text.empty() ? ordered_json(nullptr) : ordered_json(r.model.insulation_text);
    j["printed"] = i < printed.size() ? printed[i] : ordered_json(nullptr);
    j["tuned"] = r.tuning->Tuned();
    j["not_tuned"] = r.tuning->Tuned() ? ordered_json(nullptr) : ordered_json(std::string(r.tuning->not_tuned));
    j["scale"] = r.scale;
    j["band_scales"] = r.band_scales;
    j["tuned_over"] = std::string(GroundFor(r.tuned_over).name);
    j["tuned_over_note"] = r.tuned_over_note.empty() ? ordered_json(nullptr) : ordered_json(r.tuned_over_note);
    ordered_json model;
    model["mhz"] = d.mhz;
    model["r"] = d.z.real();
    model["x"] = d.z.imag();
    model["abs_x"] = std::fabs(r.x_ohms);
    model["resonant"] = r.resonant;
    model["resonance_mhz"] = r.summary.resonance_mhz ? ordered_json(*r.summary.resonance_mhz) : ordered_json(nullptr);
    model["z0_ohms"] = r.z0;
    model["z0_text"] = r.z0_text;
    model["swr"] = std::isfinite(d.swr) ? ordered_json(d.swr) : ordered_json(nullptr);
    model["gain_dbi"] = HasField(d.lobe.gain_dbi) ? ordered_json(d.lobe.gain_dbi) : ordered_json(nullptr);
    model["elevation_deg"] = d.lobe.elevation;
    model["azimuth_deg"] = d.lobe.azimuth;
    model["front_to_back_db"] = d.front_to_back ? ordered_json(*d.front_to_back) : ordered_json(nullptr);
    model["front_to_rear_db"] = d.front_to_rear ? ordered_json(*d.front_to_rear) : ordered_json(nullptr);
    model["segments"] = r.summary.segments;
    model["segments_per_wavelength"] = r.segments_per_wavelength;
    model["converged"] = r.convergence == Convergence::kConverged;
    model["runs"] = r.runs;
    model["tuning_runs"] = r.tuning_runs;
    j["model"] = model;
    ordered_json dims = ordered_json::array();
    for (const Dimension& dim : r.dimensions) {
      dims.push_back({{"key", std::string(dim.key.name())},
                      {"name", dim.letter},
                      {"kind", dim.spacing ? "spacing" : "wire"},
                      {"printed_m", dim.printed_m},
                      {"tuned_m", dim.tuned_m},
                      {"cut_m", dim.cut_m},
                      {"cut_ft_in", FeetInches(dim.cut_m)}});
    }
    j["dimensions"] = dims;
    auto trim_json = [](const TrimTable& t, double mhz) {
      return ordered_json{{"key", std::string(t.rule.key.name())},
                          {"wire", std::string(t.rule.what)},
                          {"where", std::string(t.rule.where)},
                          {"ends", t.rule.ends},
                          {"wire_m", t.wire_m},
                          {"m_per_mhz", t.m_per_mhz},
                          {"per_10khz_m", t.PerEnd(0.01)},
                          {"per_pct_m", t.PerEnd(mhz / 100)}};
    };
    j["trim"] = r.trim ? trim_json(*r.trim, d.mhz) : ordered_json(nullptr);
    ordered_json band_trims = ordered_json::array();
    for (std::size_t k = 0; k < r.band_trims.size(); ++k) {
      band_trims.push_back(trim_json(r.band_trims[k], r.summary.design.at(k).mhz));
    }
    j["band_trims"] = band_trims;
    j["notices"] = r.notices;
    list.push_back(j);
  }
  return list;
}

TrimAnswer TrimFor(const BuildResult& built, double wanted_mhz, double measured_mhz) {
  return {wanted_mhz, measured_mhz, built.trim.value().PerEnd(wanted_mhz - measured_mhz)};
}

std::string TrimText(const BuildBlock& block, const TrimAnswer& a, Units units) {
  const TrimTable& t = block.result.trim.value();
  std::string out = "resonance measured at " + Text("%.10g", a.measured_mhz) + " MHz, wanted " +
                    Text("%.10g", a.wanted_mhz) + ": ";
  if (a.per_end_m >= 0) {
    out += "cut " + Short(a.per_end_m, units) + " off the " + std::string(t.rule.what) + ", " + std::string(t.rule.where);
  } else {
    out += "the " + std::string(t.rule.what) + " is short: add " + Short(-a.per_end_m, units) + ", " +
           std::string(t.rule.where);
  }
  out += "\n (the model's slope: " + Short(t.PerEnd(0.01), units) + " per 10 kHz, " + std::string(t.rule.where) + ")\n";
  return out;
}

ordered_json TrimJson(const BuildBlock& block, const TrimAnswer& a) {
  const TrimTable& t = block.result.trim.value();
  return {{"wanted_mhz", a.wanted_mhz},    {"measured_mhz", a.measured_mhz},  {"wire", std::string(t.rule.what)},
          {"where", std::string(t.rule.where)}, {"ends", t.rule.ends},       {"per_end_m", a.per_end_m},
          {"per_10khz_m", t.PerEnd(0.01)}};
}

}  // namespace tovek::nec
