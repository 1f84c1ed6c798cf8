// Solar flux and sunspot number: a conversion each way by fixed formulas,
// and a page of where the figures come from.
#include <span>
#include <string>
#include <string_view>

#include "calculators/calculators.h"
#include "frame/frame.h"
#include "frame/sub_menu.h"

namespace tovek {
namespace {

constexpr std::string_view kMenuLines[] = {
    " Solar Flux  <=>  Sunspot Number Calculations",
    "",
    " <1> Solar Flux => Sunspot Number",
    " <2> Sunspot Number => Solar Flux",
    " <3> General Information",
    " <9> Return to Main Menu",
    "",
};

constexpr std::string_view kFluxToSunspotHead[] = {
    " Solar Flux => Sunspot Number",
    "",
    " Formula used:  SSN = 33.52 * sqrt(85.12 + SF) - 408.99",
    "",
};

constexpr std::string_view kSunspotToFluxHead[] = {
    " Sunspot Number => Solar Flux",
    "",
    " Formula used:  SF = 63.75 + (0.728 * SSN) + (0.00089 * SSN^2)",
    "",
};

constexpr std::string_view kInfoLines[] = {
    " Solar Flux Information",
    "",
    " The current solar flux value can be heard from radio station WWV at 18",
    " minutes past each hour.  WWV transmits on 2.5, 5, 10, 15 and 20 MHz from",
    " Ft. Collins, Colorado.",
    "",
    " Solar flux is measured at 2800 MHz (10.7 cm) by the Algonquin Radio",
    " Observatory near Ottawa, Ontario, Canada.  The daily value is the one",
    " read at 1700 UTC.",
    "",
    " One solar flux unit is:",
    "",
    "         10E-22 joules per second per square meter per hertz",
    "",
    "",
};

constexpr std::string_view kFluxLabel = " Solar Flux     = ";
constexpr std::string_view kSunspotLabel = " Sunspot Number = ";

bool IsZero(Real value) { return value == 0; }

void ShowHead(std::span<const std::string_view> head) {
  ClearPage();
  ShowBanner();
  WriteLines(head);
}

void ValueLine(std::string_view label, Real value) {
  WriteLine(std::string(label) + FormatFixed(value, 3, 2));
}

void WaitAfterResult() {
  WriteLine();
  WriteText(" <enter> ");
  SkipLine();
}

Real SunspotsFromFlux(Real sf) { return Sqrt(85.12 + sf) * 33.52 - 408.99; }

Real FluxFromSunspots(Real ssn) {
  // The square term first: with a huge entry it is the one that overflows.
  const Real square = 0.00089 * ssn * ssn;
  const Real linear = 0.728 * ssn + 63.75;
  return linear + square;
}

// The two conversions differ only in these.
struct Conversion {
  std::span<const std::string_view> head;
  std::string_view prompt;
  double lowest;  // below it (and not 0) the entry is refused
  std::string_view refusal;
  std::string_view given_label;
  std::string_view result_label;
  Real (*convert)(Real);
};

constexpr Conversion kFluxToSunspot = {kFluxToSunspotHead, " Enter solar flux value [0 to quit]: ", 65,
                                       " Entry error!  Must be >= 65", kFluxLabel, kSunspotLabel,
                                       SunspotsFromFlux};
constexpr Conversion kSunspotToFlux = {kSunspotToFluxHead, " Enter sunspot number [0 to quit]: ", 1,
                                       " Entry error!  Must be >= 1", kSunspotLabel, kFluxLabel,
                                       FluxFromSunspots};

// Each pass is one conversion on a cleared page; 0 at the prompt leaves
// for the sub-menu.
Next Convert(const Conversion& conversion) {
  for (;;) {
    ShowHead(conversion.head);
    Real given;
    const double lowest = conversion.lowest;
    if (!AskReal(given, conversion.prompt,
                 {{[lowest](Real v) { return v < lowest; }, std::string(conversion.refusal)}}, IsZero)) {
      return Next::kSubMenu;
    }
    const Real result = conversion.convert(given);
    WriteLine();
    ValueLine(conversion.given_label, given);
    ValueLine(conversion.result_label, result);
    WaitAfterResult();
  }
}

Next FluxToSunspot() { return Convert(kFluxToSunspot); }
Next SunspotToFlux() { return Convert(kSunspotToFlux); }

Next SolarFluxInfo() {
  ShowHead(kInfoLines);
  WriteText(" <enter> for Solar Flux Menu...");
  SkipLine();
  return Next::kSubMenu;
}

constexpr SubMenuScreen kScreens[] = {FluxToSunspot, SunspotToFlux, SolarFluxInfo};

}  // namespace

void SolarFluxMenu() { RunSubMenu(kMenuLines, kScreens); }

}  // namespace tovek
