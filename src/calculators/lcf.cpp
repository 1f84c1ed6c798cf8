// L C F calculations: the resonance of a tuned circuit, F = 1 / (2π √(L·C)),
// solved for whichever of the three is missing.
#include <string>
#include <string_view>

#include "calculators/calculators.h"
#include "frame/frame.h"
#include "frame/sub_menu.h"

namespace tovek {
namespace {

constexpr Real kTwoPi = 2 * kPi;

constexpr std::string_view kMenuLines[] = {
    " L C F Calculations",
    "",
    " <1>  Find L from C and F",
    " <2>  Find C from L and F",
    " <3>  Find F from L and C",
    " <9>  Return to Main Menu",
    "",
};

constexpr std::string_view kClosingLines[] = {
    "",
    " <0> Another calculation",
    " <1> Return to LCF Menu",
    " <9> Return to Main Menu",
    "",
};

constexpr std::string_view kInductanceLabel = " Inductance  <L> = ";
constexpr std::string_view kCapacitanceLabel = " Capacitance <C> = ";
constexpr std::string_view kFrequencyLabel = " Frequency   <F> = ";

// The four value prompts share one rule; the retry has no empty line.
void AskPositive(Real& value, std::string_view prompt) {
  AskReal(value, prompt, {{[](Real v) { return v <= 0; }, " Entry error!  Must be > 0",
                           ErrorSpacing::kNone}});
}

void ResultLine(std::string_view label, Real value, int decimals, std::string_view unit) {
  WriteLine(std::string(label) + FormatFixed(value, 6, decimals) + std::string(unit));
}

// Works in farads and hertz; the result comes out in henries.
Next FindInductance() {
  ShowPageHead(" Find L from C and F");
  Real capacitance;
  AskPositive(capacitance, " Enter C <pF>: ");
  capacitance = capacitance / 1000000 / 1000000;
  Real frequency;
  AskPositive(frequency, " Enter F <kHz>: ");
  frequency = frequency * 1000;

  const Real a = 1 / capacitance;
  const Real w = kTwoPi * frequency;
  const Real b = 1 / (w * w);
  const Real inductance = b * a;

  WriteLine();
  ResultLine(kFrequencyLabel, frequency / 1000, 3, " kHz");
  ResultLine(kCapacitanceLabel, capacitance * 1000000 * 1000000, 6, " pF");
  ResultLine(kInductanceLabel, inductance * 1000000, 6, " µH");
  return AskEndChoice(kClosingLines);
}

// Works in henries and megahertz, which gives the result in picofarads.
Next FindCapacitance() {
  ShowPageHead(" Find C from L and F");
  Real inductance;
  AskPositive(inductance, " Enter L <µH>: ");
  inductance = inductance / 1000000;
  Real frequency;
  AskPositive(frequency, " Enter F <kHz>: ");
  frequency = frequency / 1000;

  const Real a = 1 / inductance;
  const Real w = kTwoPi * frequency;
  const Real b = 1 / (w * w);
  const Real capacitance = b * a;

  WriteLine();
  ResultLine(kInductanceLabel, inductance * 1000000, 6, " µH");
  ResultLine(kFrequencyLabel, frequency * 1000, 3, " kHz");
  ResultLine(kCapacitanceLabel, capacitance, 6, " pF");
  return AskEndChoice(kClosingLines);
}

// Works in henries and farads; the result comes out in hertz.
Next FindFrequency() {
  ShowPageHead(" Find F from L and C");
  Real inductance;
  AskPositive(inductance, " Enter L <µH>: ");
  inductance = inductance / 1000000;
  Real capacitance;
  AskPositive(capacitance, " Enter C <pF>: ");
  capacitance = capacitance / 1000000000 / 1000;

  const Real frequency = 1 / (Sqrt(inductance * capacitance) * kTwoPi);

  WriteLine();
  ResultLine(kInductanceLabel, inductance * 1000000, 6, " µH");
  ResultLine(kCapacitanceLabel, capacitance * 1000000 * 1000000, 6, " pF");
  ResultLine(kFrequencyLabel, frequency / 1000, 3, " kHz");
  return AskEndChoice(kClosingLines);
}

constexpr SubMenuScreen kCalculators[] = {FindInductance, FindCapacitance, FindFrequency};

}  // namespace

void LCFMenu() { RunSubMenu(kMenuLines, kCalculators); }

}  // namespace tovek
