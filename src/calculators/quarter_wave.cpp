// Quarter-wave matching section: the line impedance Zt = √(Zo·Zl) that
// matches a load Zl to a source Zo.
#include <string>
#include <string_view>

#include "calculators/calculators.h"
#include "frame/frame.h"

namespace tovek {
namespace {

constexpr std::string_view kHead[] = {
    " Quarter Wave Matching Section",
    "",
    " Formula used: Zt = sqrt(Zo * Zl)",
    "",
};

constexpr std::string_view kClosingLines[] = {
    "",
    "",
    " <0> Another calculation",
    " <9> Return to Main Menu",
    "",
};

constexpr std::string_view kMustBePositive = " Entry error!  Must be > 0";

void ImpedanceLine(std::string_view label, Real ohms) {
  WriteLine(std::string(label) + FormatFixed(ohms, 4, 2) + " Ω");
}

}  // namespace

void QuarterWaveMatch() {
  do {
    ClearPage();
    ShowBanner();
    WriteLines(kHead);
    Real zl;
    if (!AskReal(zl, " Enter load impedance <Ω> [0 to quit]: ",
                 {{[](Real v) { return v < 0; }, std::string(kMustBePositive)}},
                 [](Real v) { return v == 0; })) {
      return;
    }
    Real zo;
    AskReal(zo, " Enter source impedance <Ω>: ",
            {{[](Real v) { return v <= 0; }, std::string(kMustBePositive)}});
    const Real zt = Sqrt(zl * zo);

    WriteLine();
    ImpedanceLine(" Source <Zo> = ", zo);
    ImpedanceLine(" Load   <Zl> = ", zl);
    ImpedanceLine(" Xfmr   <Zt> = ", zt);
    WriteLines(kClosingLines);
  } while (AskSelection() == 0);
}

}  // namespace tovek
