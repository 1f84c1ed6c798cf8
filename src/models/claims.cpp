#include "models/claims.h"

#include <cmath>
#include <cstdio>

#include "models/build.h"
#include "models/catalogue.h"

namespace tovek::nec {
namespace {

// The inputs in words, as the check's Band column gives them.
std::string InputsText(const DesignEntry& design, const DesignInput& in) {
  std::string text;
  switch (design.needs) {
    case DesignNeeds::kBand:
      text = Formatted("%g", in.freq.value()) + " to " + Mhz(in.high.value());
      break;
    case DesignNeeds::kFrequencyAndAngle:
      text = Mhz(in.freq.value()) + Formatted(", wave angle %g°", in.wave_angle.value());
      break;
    case DesignNeeds::kBands:
      for (std::size_t i = 0; i < in.bands.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == in.bands.size() ? " and " : ", ") + Formatted("%g", in.bands[i].value());
      }
      text += " MHz";
      break;
    case DesignNeeds::kNothing:
    case DesignNeeds::kFrequency:
      text = Mhz(in.freq.value());
      break;
  }
  // The design's options, where they are not its defaults.
  for (const OptionUse& use : design.options) {
    const double value = (in.*OptionField(use.option)).value();
    if (value != use.preset) text += ", " + OptionWords(use.option, value);
  }
  return text;
}

ClaimCase CaseOf(const ModelEntry& entry, std::size_t index, std::optional<double> band, DesignInput input) {
  return {entry.design, &entry.claims[index], index, band, input, InputsText(*entry.design, input)};
}

}  // namespace

std::string_view VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::kHolds:
      return "holds";
    case Verdict::kPartly:
      return "partly";
    case Verdict::kFails:
      break;
  }
  return "does not hold";
}

ModelRequest OnGround(GroundChoice ground) {
  ModelRequest request;
  request.ground = ground;
  return request;
}

std::vector<ClaimCase> ClaimCases() {
  std::vector<ClaimCase> cases;
  for (const ModelEntry& entry : ModelEntries()) {
    for (double band : kCheckBands) {
      for (std::size_t i = 0; i < entry.claims.size(); ++i) {
        const Claim& claim = entry.claims[i];
        if (claim.once) continue;
        cases.push_back(
            CaseOf(entry, i, band, claim.at_band ? claim.at_band(band) : InputAt(*entry.design, band)));
      }
    }
    for (std::size_t i = 0; i < entry.claims.size(); ++i) {
      if (const auto& once = entry.claims[i].once) cases.push_back(CaseOf(entry, i, std::nullopt, *once));
    }
  }
  return cases;
}

Model RefinedModel(const ClaimCase& c, const ModelRequest& request) {
  return Refine([&c](const ModelRequest& r) { return ModelDesign(*c.design, c.input, r); }, request).model;
}

Finding Check(const ClaimCase& c, const Solver& solve) {
  std::vector<Summary> runs;
  for (const ModelRequest& request : c.claim->runs) runs.push_back(solve(RefinedModel(c, request)));
  return c.claim->read(Solved{c.input, runs});
}

std::string VerdictLine(const ClaimCase& c, const Finding& finding) {
  std::string line(VerdictText(finding.verdict));
  if (finding.verdict == Verdict::kHolds) return line;
  const std::string_view why = finding.why.empty() ? c.claim->shortfall : std::string_view(finding.why);
  if (!why.empty()) line += ": " + std::string(why);
  return line;
}

std::string Formatted(const char* format, double value) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string Mhz(double mhz) { return Formatted("%g MHz", mhz); }
std::string Db(double db) { return Formatted("%.1f dB", db); }
std::string Dbi(double dbi) { return Formatted("%.1f dBi", dbi); }

std::string Ohms(std::complex<double> z) {
  return Formatted("%.0f", z.real()) + (z.imag() >= 0 ? " + j" : " - j") + Formatted("%.0f Ω", std::fabs(z.imag()));
}

std::string LobeText(const Lobe& lobe) {
  return Dbi(lobe.gain_dbi) + Formatted(" at %.0f° up", lobe.elevation) + Formatted(", azimuth %.0f°", lobe.azimuth);
}

std::string LobeText(const AtDesignFrequency& at) { return LobeText(at.lobe); }

bool AlongX(double azimuth) { return std::fmod(azimuth, 180.0) == 0; }

std::optional<double> BackDbi(const AtDesignFrequency& at) {
  if (HasField(at.back_dbi)) return at.back_dbi;
  return std::nullopt;
}

std::optional<double> BroadsideVerticalDbi(const AtDesignFrequency& at) {
  if (HasField(at.broadside_vertical_dbi)) return at.broadside_vertical_dbi;
  return std::nullopt;
}

bool TwoWay(const AtDesignFrequency& at) {
  const std::optional<double> back = BackDbi(at);
  return back && at.lobe.gain_dbi - *back <= 1;
}

NearResonance ResonanceNear(const Summary& run, double mhz) {
  NearResonance near;
  near.mhz = Resonance(run.sweep, mhz);
  if (!near.mhz) return near;
  near.offset = (*near.mhz - mhz) / mhz;
  // The resistance between the two points either side of the crossing.
  for (std::size_t i = 1; i < run.sweep.size(); ++i) {
    const ImpedanceAt& a = run.sweep[i - 1];
    const ImpedanceAt& b = run.sweep[i];
    if (*near.mhz < a.mhz || *near.mhz > b.mhz) continue;
    const double t = b.mhz > a.mhz ? (*near.mhz - a.mhz) / (b.mhz - a.mhz) : 0;
    near.r = a.z.real() + t * (b.z.real() - a.z.real());
    break;
  }
  return near;
}

std::string ResonanceText(const NearResonance& near, const Summary& run) {
  if (!near.mhz) {
    const double from = run.sweep.front().mhz, to = run.sweep.back().mhz;
    return Formatted("X = 0 nowhere from %.3f", from) + Formatted(" to %.3f MHz", to);
  }
  return Formatted("X = 0 at %.3f MHz", *near.mhz) + Formatted(" (%+.1f %%), ", near.offset * 100) +
         Formatted("%.0f Ω", near.r);
}

bool ResonantWithin(const NearResonance& near, double fraction) {
  return near.mhz && std::abs(near.offset) <= fraction;
}

Finding ResonantAndMatched(const Summary& run, double mhz, double ohms) {
  const NearResonance near = ResonanceNear(run, mhz);
  std::string text = ResonanceText(near, run);
  const double swr = near.mhz ? Swr(near.r, ohms) : INFINITY;
  if (near.mhz) text += Formatted(": SWR %.2f", swr) + Formatted(" against %g Ω", ohms);
  return {text, ResonantWithin(near, 0.05) && swr < 2 ? Verdict::kHolds : Verdict::kFails};
}

}  // namespace tovek::nec
