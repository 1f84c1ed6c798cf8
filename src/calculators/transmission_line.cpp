// Transmission line design: open-wire line spacing for an impedance, and the
// physical length of an electrical quarter or half wave of a line.
#include <cstdint>
#include <string>
#include <string_view>

#include "calculators/calculators.h"
#include "frame/frame.h"
#include "frame/sub_menu.h"

namespace tovek {
namespace {

constexpr std::string_view kMenuLines[] = {
    " Transmission Line Design",
    "",
    " <1> Open-wire Dimensions",
    " <2> Electrical quarter-wave",
    " <3> Electrical half-wave",
    " <9> Return to Main Menu",
    "",
};

constexpr std::string_view kEndMenuLines[] = {
    " <0> Another calculation",
    " <1> Return to T-line Menu",
    " <9> Return to Main Menu",
    "",
};

struct Gauge {
  std::string_view label;
  double radius;  // inches, half the conductor diameter
};

constexpr Gauge kGauges[] = {
    {"  #10  =  ", 0.051},   {"  #12  =  ", 0.0404}, {"  #14  =  ", 0.03205},
    {"  #16  =  ", 0.0254},  {"  #18  =  ", 0.02015}, {"  #20  =  ", 0.016},
};

// An open line of spacing S and wire radius r has 118.68 × ln(S / r) ohms.
constexpr double kOpenLineOhms = 118.68;
constexpr double kCentimetresPerInch = 2.54;

Next OpenWireDimensions() {
  ShowPageHead(" Open-Wire Transmission Line Design");
  Real impedance;
  AskReal(impedance, " Enter desired impedance <Ω>: ",
          {{[](Real z) { return !(z > 0); }, " Entry error!  Must be > 0"}});

  // A very high impedance overflows here, before anything is written.
  const Real ratio = Exp(impedance / kOpenLineOhms);

  WriteLine();
  WriteLine(" Data for: " + FormatFixed(impedance, 4, 2) + " Ω");
  WriteLine();
  WriteLine(" gauge         spacing");
  WriteLine(" -----    ------------------");
  for (const Gauge& gauge : kGauges) {
    const Real spacing = ratio * gauge.radius;
    WriteLine(std::string(gauge.label) + FormatFixed(spacing, 2, 2) + " in  <" +
              FormatFixed(spacing * kCentimetresPerInch, 2, 2) + " cm>");
  }
  WriteLine();
  WriteLine();
  return AskEndChoice(kEndMenuLines);
}

// The quarter-wave and half-wave calculators differ only in these.
struct WaveFraction {
  std::string_view title;
  double k;  // of a wavelength
  std::string_view label;
};

constexpr WaveFraction kQuarterWave = {" Electrical Quarter-Wave Calculation", 0.25,
                                       " 1/4 Wave   = "};
constexpr WaveFraction kHalfWave = {" Electrical Half-Wave Calculation", 0.5, " Half Wave  = "};

Next ElectricalLength(const WaveFraction& fraction) {
  ShowPageHead(fraction.title);
  AskDesignFrequency();
  Real velocity_factor;
  AskReal(velocity_factor, " Enter velocity factor <0.1 to 1.0>: ",
          {{[](Real vf) { return vf > 1.0; }, " Entry error!  Must be <= 1.0"},
           {[](Real vf) { return vf < 0.1; }, " Entry error!  Must be >= 0.1"}});

  const Real wavelength_feet = 984 / Freq;
  const Real length = wavelength_feet * fraction.k * velocity_factor;

  WriteLine();
  WriteLine(" Frequency  = " + FormatFixed(Freq, 3, 3) + " mhz");
  WriteLine(" Lambda     = " + FormatFixed(wavelength_feet / kFeetPerMetre, 3, 3) + " meters");
  WriteLine(" Vel Factor = " + FormatFixed(velocity_factor, 1, 2));
  PairLine(fraction.label, length, length / kFeetPerMetre, {.width = 3, .decimals = 3});
  WriteLine();
  return AskEndChoice(kEndMenuLines);
}

Next ElectricalQuarterWave() { return ElectricalLength(kQuarterWave); }
Next ElectricalHalfWave() { return ElectricalLength(kHalfWave); }

constexpr SubMenuScreen kCalculators[] = {OpenWireDimensions, ElectricalQuarterWave, ElectricalHalfWave};

}  // namespace

void TLineMenu() { RunSubMenu(kMenuLines, kCalculators); }

}  // namespace tovek
