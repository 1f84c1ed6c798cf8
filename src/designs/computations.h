// The figures of every antenna design, computed with the program's checked
// arithmetic (console/real.h) in the order the design pages compute them.
// The screens show these figures, and so does the command line; anything
// else that needs a design's dimensions (a model export) starts here too.
//
//   const WireFigures zepp = ComputeExtendedDoubleZepp(14.2);
//   zepp.a  // 44.3478... ft, each half of the wire
//
// Frequencies are in MHz, lengths in feet unless a name says otherwise,
// wavelengths (`lambda`) in metres. The functions expect inputs that the
// design's prompts accept (designs/catalogue.h has their rules); an
// arithmetic fault stops with a run-time error (ProgramStop) at the
// operation where it occurs, as on the page.
#pragma once

#include "console/real.h"

namespace tovek {

// The designs whose figures are up to three lengths, labelled A, B and C on
// their drawings. Each function says what its letters stand for; a letter
// it does not mention stays 0.
struct WireFigures {
  Real freq{};
  Real lambda{};  // 300 / freq
  Real a{};
  Real b{};
  Real c{};
};

// a: each of the two collinear halves, 0.64 wavelength.
WireFigures ComputeExtendedDoubleZepp(Real freq);
// a: each outer element; b: each half of the middle element. The phasing
// lines (C on the drawing) are b long.
WireFigures ComputeThreeHalfWaves(Real freq);
// a: each half of each of the two dipoles; b: the phasing line between them.
WireFigures ComputeW8JKArray(Real freq);
// a: the element on the side of the main lobe; b: the fed element; c: the
// spacing between them.
WireFigures ComputeZLSpecial(Real freq);
// a: each top-wire section between verticals; b: the height of each vertical.
WireFigures ComputeBobtailCurtain(Real freq);
// a: every section, top and vertical, a quarter wavelength.
WireFigures ComputeBruceArray(Real freq);
// a: each quarter-wave end section; b: each half-wave section, and the
// spacing between the two rows.
WireFigures ComputeSterbaCurtain(Real freq);
// a: each half of each dipole; b: the vertical spacing of the two rows.
WireFigures ComputeDipoleCurtain2x2(Real freq);
// a: each side of the fed loop; b: each side of the other loop; c: the
// spacing between the loops.
WireFigures ComputeTwoElementQuad(Real freq);
// a: each of the two wires of the loading section (B on the drawing is the
// same length); c: the vertical radiator.
WireFigures ComputeLinearLoadedVertical(Real freq);
// The loading section's wires are this far apart.
inline constexpr double kVerticalSpacingInches = 3.0;
inline constexpr double kVerticalSpacingCentimetres = 7.5;

// The five-element log-periodic Yagi, from the lowest and highest design
// frequencies; element lengths are full lengths (the page shows halves).
struct LogPeriodicFigures {
  Real low{};
  Real high{};
  Real f1{};                          // the longest element's design frequency, 5 % below `low`
  Real bop{};                         // operating bandwidth, high / f1
  Real bs{};                          // structure bandwidth
  Real le{}, ld{}, lc{}, lb{}, la{};  // elements, longest (rear) to shortest (front)
  Real s4{}, s3{}, s2{}, s1{};        // spacings E-D, D-C, C-B, B-A
  Real length{};                      // of the array, s4 + s3 + s2 + s1
  Real za{};                          // average characteristic impedance of the elements, ohms
  Real sigma_mean{};                  // mean spacing factor
  Real k{};
  Real z0{};  // characteristic impedance of the phasing line, ohms
  Real d{};   // wire spacing of the phasing line, inches
};
inline constexpr double kLogPeriodicTau = 0.9;
inline constexpr double kLogPeriodicSigma = 0.05;
inline constexpr double kLogPeriodicArrayBandwidth = 1.254;
inline constexpr double kLogPeriodicFeedOhms = 208;
LogPeriodicFigures ComputeLogPeriodicYagi5(Real low, Real high);

// The W2PV three-element wire Yagi; element lengths are tip to tip.
struct W2PVFigures {
  Real freq{};
  Real lambda{};
  Real wavelength_ft{};  // 984 / freq
  Real reflector{};
  Real driven_element{};
  Real director{};
  Real spacing{};  // between neighbouring elements
};
W2PVFigures ComputeW2PVYagi(Real freq);

// The horizontal rhombic, from the frequency and the wave angle (degrees,
// 0 < angle <= 90). This design works in metres.
struct RhombicFigures {
  Real freq{};
  Real wave_angle{};  // degrees, as given
  Real lambda{};
  Real a{};  // degrees, the angle at the side corners
  Real b{};  // degrees, the angle at the feed and termination corners
  Real height_m{};
  Real height_ft{};
  Real side_m{};  // each of the four sides
  Real side_ft{};
};
// The terminating resistor, ohms.
inline constexpr double kRhombicTermination = 800;
RhombicFigures ComputeHorizontalRhombic(Real freq, Real wave_angle);

}  // namespace tovek
