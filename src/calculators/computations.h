// The arithmetic of every calculator, with the program's checked reals
// (console/real.h) in the order the calculator screens use, and the result
// lines the screens (and the command line) print from it.
//
//   const QuarterWaveFigures q = ComputeQuarterWave(100, 50);  // q.line: 70.71 ohms
//   const Sheet sheet = QuarterWaveSheet(q);  // " Xfmr   <Zt> = 70.71 Ω", ...
//
// Inputs are in the units the screens ask for and are expected to pass the
// screens' rules (calculators/catalogue.h). An arithmetic fault stops with
// a run-time error (ProgramStop) where it occurs, as on the page.
#pragma once

#include <array>

#include "console/real.h"
#include "frame/results.h"

namespace tovek {

// Sunrise and sunset in UTC at north latitude and west longitude (degrees)
// on a day of the year (1 to 365, fractions allowed).
struct SunriseFigures {
  Real latitude{};
  Real longitude{};
  Real day{};
  bool crosses_horizon = false;  // false: no sunrise or sunset that day
  int rise = 0;                  // minutes after midnight UTC, 0 to 1439
  int set = 0;
};
SunriseFigures ComputeSunrise(Real latitude, Real longitude, Real day);
// SunRise and SunSet as hours x 100 + minutes, or the line that says
// there are none.
Sheet SunriseSheet(const SunriseFigures& figures);

// The quarter-wave section that matches a load to a source, ohms.
struct QuarterWaveFigures {
  Real load{};
  Real source{};
  Real line{};  // sqrt(load x source)
};
QuarterWaveFigures ComputeQuarterWave(Real load, Real source);
Sheet QuarterWaveSheet(const QuarterWaveFigures& figures);

// Solar flux (SF, solar flux units) and sunspot number (SSN).
Real SunspotsFromFlux(Real sf);
Real FluxFromSunspots(Real ssn);
Sheet FluxToSunspotSheet(Real sf, Real ssn);
Sheet SunspotToFluxSheet(Real ssn, Real sf);

// The tuned circuit F = 1 / (2 pi sqrt(L C)), each solution in the working
// units of its calculator:
//   FindInductance  from C (pF) and F (kHz): c in farads, f in hertz, l in henries
//   FindCapacitance from L (uH) and F (kHz): l in henries, f in megahertz, c in picofarads
//   FindFrequency   from L (uH) and C (pF):  l in henries, c in farads, f in hertz
struct LCFFigures {
  Real l{};
  Real c{};
  Real f{};
};
LCFFigures ComputeInductance(Real c_pf, Real f_khz);
LCFFigures ComputeCapacitance(Real l_uh, Real f_khz);
LCFFigures ComputeFrequency(Real l_uh, Real c_pf);
// Each echoes its two values in the display units, then its result; the
// scaling back to display units is done as each line is printed.
Sheet InductanceSheet(const LCFFigures& figures);
Sheet CapacitanceSheet(const LCFFigures& figures);
Sheet FrequencySheet(const LCFFigures& figures);

// Open-wire line: the centre-to-centre spacing, inches, for the wire gauges
// #10, #12, #14, #16, #18 and #20, from a desired impedance in ohms.
inline constexpr int kOpenWireGauges = 6;
struct OpenWireFigures {
  Real impedance{};
  std::array<Real, kOpenWireGauges> spacing{};
};
OpenWireFigures ComputeOpenWire(Real impedance);
Sheet OpenWireSheet(const OpenWireFigures& figures);

// The physical length, feet, of an electrical quarter or half wave on a
// line of velocity factor 0.1 to 1.0, at a frequency in MHz.
struct ElectricalLengthFigures {
  Real freq{};
  Real velocity_factor{};
  Real wavelength_ft{};  // 984 / freq
  Real length{};
};
ElectricalLengthFigures ComputeQuarterWaveLength(Real freq, Real velocity_factor);
ElectricalLengthFigures ComputeHalfWaveLength(Real freq, Real velocity_factor);
Sheet QuarterWaveLengthSheet(const ElectricalLengthFigures& figures);
Sheet HalfWaveLengthSheet(const ElectricalLengthFigures& figures);

}  // namespace tovek
