// What a builder reads off a solution: standing-wave ratio, resonance, the
// main lobe and the front-to-back ratio.
#pragma once

#include <complex>
#include <optional>
#include <string_view>
#include <vector>

#include "models/nec_engine.h"

namespace tovek::nec {

// The standing-wave ratio of `z` on a line of `z0` ohms.
double Swr(std::complex<double> z, double z0);

struct ImpedanceAt {
  double mhz = 0;
  std::complex<double> z;
};

// Where the reactance crosses zero, by linear interpolation between the
// neighbouring points; the crossing nearest to `mhz`, if there is one.
std::optional<double> Resonance(const std::vector<ImpedanceAt>& sweep, double mhz);

struct Lobe {
  double gain_dbi = 0;
  double elevation = 0;  // degrees above the horizon
  double azimuth = 0;    // degrees from +x
};

enum class Polarisation { kTotal, kVertical, kHorizontal };

// The highest gain on the grid, of the whole field or of one polarisation.
// Where several points tie (the same gain as nec2c prints it), the lobe a
// builder means: the azimuth nearest the front (+x), then the middle of
// the tie in that vertical plane, or where the tie spreads over more than
// 10 degrees (a cut without a lobe) the elevation nearest the horizon.
// With `plane`, only in the vertical plane through that azimuth (both ways
// along it).
Lobe MainLobe(const std::vector<PatternPoint>& pattern, Polarisation part = Polarisation::kTotal,
              std::optional<double> plane = std::nullopt);
// Whether the total gain is the same, within 1 dB, all round the horizon
// at `elevation`, or at every elevation of the vertical plane through
// `azimuth` (both ways along it): a pattern without a lobe in that cut.
bool RoundInAzimuth(const std::vector<PatternPoint>& pattern, double elevation);
bool RoundInElevation(const std::vector<PatternPoint>& pattern, double azimuth);
// The strongest total gain anywhere in the half of the sky behind the
// main lobe (azimuths more than 90 degrees from it), any elevation.
double WorstRear(const std::vector<PatternPoint>& pattern, const Lobe& front);
// Total gain at a grid point, if the grid has it.
std::optional<double> GainAt(const std::vector<PatternPoint>& pattern, double elevation, double azimuth);
// The main lobe's gain over the gain in the opposite azimuth at the same
// elevation.
double FrontToBack(const std::vector<PatternPoint>& pattern);
// The highest gain in the vertical plane at `azimuth` and opposite it.
double BestInPlane(const std::vector<PatternPoint>& pattern, double azimuth,
                   Polarisation part = Polarisation::kTotal);

// nec2c writes -999.99 dB where a field is nothing at all.
inline bool HasField(double db) { return db > -999; }
inline constexpr std::string_view kNoFieldText = "no field anywhere on the pattern's grid: nec2c found none";

inline double Decibels(double ratio) { return 10 * std::log10(ratio); }

// The pattern tables of an engine run, each as printed: a run that prints
// more than one at a frequency (the cuts a plot is drawn from) keeps them
// apart. Throws EngineError on a row that is not numbers.
std::vector<std::vector<PatternPoint>> PatternTables(std::string_view output);

struct SegmentCurrent {
  int segment = 0;  // numbered over the whole model
  int tag = 0;
  std::complex<double> amps;  // at the deck's 1 V source
};

// The current on every segment, one table per solved frequency, rows in
// the engine's order. Throws EngineError as PatternTables does.
std::vector<std::vector<SegmentCurrent>> CurrentTables(std::string_view output);

}  // namespace tovek::nec
