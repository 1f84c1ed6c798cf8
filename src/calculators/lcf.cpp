// L C F calculations: the resonance of a tuned circuit, F = 1 / (2π √(L·C)),
// solved for whichever of the three is missing.
#include <string>
#include <string_view>
#include <utility>

#include "calculators/catalogue.h"
#include "calculators/computations.h"
#include "frame/frame.h"
#include "frame/sub_menu.h"

namespace tovek {
namespace {

constexpr Real kTwoPi = 2 * kPi;

constexpr std::string_view kMenuTitle = " L C F Calculations";
constexpr std::string_view kMenuLines[] = {
    kMenuTitle,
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

constexpr SheetKey kInductanceKey{"inductance"};
constexpr SheetKey kCapacitanceKey{"capacitance"};
constexpr SheetKey kFrequencyKey{"frequency"};

constexpr std::string_view kInductanceLabel = " Inductance  <L> = ";
constexpr std::string_view kCapacitanceLabel = " Capacitance <C> = ";
constexpr std::string_view kFrequencyLabel = " Frequency   <F> = ";

constexpr std::string_view kInductanceTitle = " Find L from C and F";
constexpr std::string_view kCapacitanceTitle = " Find C from L and F";
constexpr std::string_view kFrequencyTitle = " Find F from L and C";

void AskPositive(Real& value, std::string_view prompt) { AskReal(value, prompt, TunedCircuitRules()); }

// The value is scaled back to its display unit when its line is printed,
// after the label: a result too large for the display unit stops there.
ResultLine ScaledLine(SheetKey key, std::string_view label, FigureValue value, int decimals,
                      std::string_view after, std::string_view unit) {
  return ValueLine(key, Label::Literal(label), {std::move(value), 6, decimals, after, unit});
}

ResultLine KilohertzLine(FigureValue value) {
  return ScaledLine(kFrequencyKey, kFrequencyLabel, std::move(value), 3, " kHz", "kHz");
}
ResultLine PicofaradLine(FigureValue value) {
  return ScaledLine(kCapacitanceKey, kCapacitanceLabel, std::move(value), 6, " pF", "pF");
}
ResultLine MicrohenryLine(FigureValue value) {
  return ScaledLine(kInductanceKey, kInductanceLabel, std::move(value), 6, " µH", "uH");
}

Next ShowResult(const Sheet& sheet) {
  WriteLine();
  WriteResults(sheet.lines);
  return AskEndChoice(kClosingLines);
}

Next FindInductance() {
  ShowPageHead(kInductanceTitle);
  Real capacitance;
  AskPositive(capacitance, " Enter C <pF>: ");
  Real frequency;
  AskPositive(frequency, " Enter F <kHz>: ");
  return ShowResult(InductanceSheet(ComputeInductance(capacitance, frequency)));
}

Next FindCapacitance() {
  ShowPageHead(kCapacitanceTitle);
  Real inductance;
  AskPositive(inductance, " Enter L <µH>: ");
  Real frequency;
  AskPositive(frequency, " Enter F <kHz>: ");
  return ShowResult(CapacitanceSheet(ComputeCapacitance(inductance, frequency)));
}

Next FindFrequency() {
  ShowPageHead(kFrequencyTitle);
  Real inductance;
  AskPositive(inductance, " Enter L <µH>: ");
  Real capacitance;
  AskPositive(capacitance, " Enter C <pF>: ");
  return ShowResult(FrequencySheet(ComputeFrequency(inductance, capacitance)));
}

constexpr SubMenuScreen kCalculators[] = {FindInductance, FindCapacitance, FindFrequency};

}  // namespace

const EntryRules& TunedCircuitRules() {
  // The retry has no empty line: the prompt follows the message at once.
  static const EntryRules rules = {{[](Real v) { return v <= 0; }, "> 0", ErrorSpacing::kNone}};
  return rules;
}

// Works in farads and hertz; the result comes out in henries.
LCFFigures ComputeInductance(Real c_pf, Real f_khz) {
  LCFFigures f;
  f.c = c_pf / 1000000 / 1000000;
  f.f = f_khz * 1000;
  const Real a = 1 / f.c;
  const Real w = kTwoPi * f.f;
  const Real b = 1 / (w * w);
  f.l = b * a;
  return f;
}

// Works in henries and megahertz, which gives the result in picofarads.
LCFFigures ComputeCapacitance(Real l_uh, Real f_khz) {
  LCFFigures f;
  f.l = l_uh / 1000000;
  f.f = f_khz / 1000;
  const Real a = 1 / f.l;
  const Real w = kTwoPi * f.f;
  const Real b = 1 / (w * w);
  f.c = b * a;
  return f;
}

// Works in henries and farads; the result comes out in hertz.
LCFFigures ComputeFrequency(Real l_uh, Real c_pf) {
  LCFFigures f;
  f.l = l_uh / 1000000;
  f.c = c_pf / 1000000000 / 1000;
  f.f = 1 / (Sqrt(f.l * f.c) * kTwoPi);
  return f;
}

// The frequency is echoed before the capacitance, the reverse of the
// order they were entered in.
Sheet InductanceSheet(const LCFFigures& f) {
  return {kInductanceTitle,
          {KilohertzLine([f] { return f.f / 1000; }),
           PicofaradLine([f] { return f.c * 1000000 * 1000000; }),
           MicrohenryLine([f] { return f.l * 1000000; })}};
}

Sheet CapacitanceSheet(const LCFFigures& f) {
  return {kCapacitanceTitle,
          {MicrohenryLine([f] { return f.l * 1000000; }), KilohertzLine([f] { return f.f * 1000; }),
           PicofaradLine([f] { return f.c; })}};
}

Sheet FrequencySheet(const LCFFigures& f) {
  return {kFrequencyTitle,
          {MicrohenryLine([f] { return f.l * 1000000; }),
           PicofaradLine([f] { return f.c * 1000000 * 1000000; }),
           KilohertzLine([f] { return f.f / 1000; })}};
}

void LCFMenu() { RunSubMenu(kMenuLines, kCalculators); }

const CalculatorEntry kLCFMenuEntry = {"lcf", 18, kMenuTitle, LCFMenu};

}  // namespace tovek
