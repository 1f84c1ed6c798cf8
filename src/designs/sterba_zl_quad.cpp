// Sterba curtain, ZL-Special, two-element quad.
#include "designs/designs.h"
#include "frame/frame.h"

namespace tovek {
namespace {

constexpr std::string_view kSterbaTitle = " Sterba Curtain Design";
constexpr std::string_view kSterbaDrawing[] = {
    "  ┌───<A>─────┐┌─────────<B>───────────┐┌──────────<B>──────────┐┌───<A>─────┐",
    "  │           ││                       ││                       ││           │",
    "  │           ││                       ││                       ││           │",
    "  │           ││                       ││                       ││           │",
    "  │ <= C      ││                       ││                       ││           │",
    "  │           ││                       ││                       ││           │",
    "  │           ││                       ││                       ││           │",
    "  │           └┐                       └┐                       └┐           │",
    "  │           ││                       ││                       ││           │",
    "  └───────────┘└───────────────────────┤├───────────────────────┘└───────────┘",
    "                                      feed",
};
constexpr std::string_view kSterbaNotesTitle = " Sterba Curtain cont.";
constexpr std::string_view kSterbaNotes[] = {
    " The Sterba curtain combines collinear and parallel elements with 1/2-wave",
    " spacing, and gives a bi-directional broadside pattern. Its gain depends on",
    " the number of elements used, and the array may be extended as space",
    " permits. For best efficiency the lower elements should be mounted at least",
    " 1/2 wavelength above ground. The array pictured here has a calculated gain",
    " of about 8.4 dBi.",
    "",
    " Because the array is a closed loop, it shows some immunity to man-made",
    " noise, and it allows heating currents to be applied to the wires to melt",
    " ice in winter.",
};

// The dotted spacing marker is the small bullet of the PC character set.
constexpr std::string_view kZLTitle = " ZL-Special <HB9CV> Design";
constexpr std::string_view kZLDrawing[] = {
    "         ┌────────────────────<A>─────────────────────┐",
    "         └─────────────────────┐┌─────────────────────┘",
    "              ∙                ││                      ",
    "              ∙                ││                      ",
    "              ∙                ││        /\\            ",
    "             <C>               ││        ││            ",
    "              ∙                ││     main lobe        ",
    "              ∙                └┐                      ",
    "              ∙                ││                      ",
    "         ┌────────────────────feed────────────────────┐",
    "         └───────────<B>──────────────────────────────┘",
};
constexpr std::string_view kZLNotesTitle = " ZL-Special <HB9CV> cont.";
constexpr std::string_view kZLNotes[] = {
    " The ZL-Special is made of two folded dipoles spaced 1/8 wavelength apart",
    " and fed 135 degrees out of phase. It gives a uni-directional pattern with",
    " a gain of about 5.5 dBi. For a low take-off angle (TOA) the array should be",
    " mounted at least 3/8 wavelength above ground.",
    "",
    " The dimensions given assume 300 ohm twin lead for the elements and open",
    " wire (air dielectric) for the phasing line.",
};

constexpr std::string_view kQuadTitle = " Two Element Quad Design";
constexpr std::string_view kQuadDrawing[] = {
    "                               ┌──────<B>────────┐",
    "                               │                 │",
    "               ┌──────<A>────────┐               │",
    "               │               │ │               │",
    "               │               │ │               │",
    "               │               │ │               │",
    "               │               │ │               │",
    "               │               └─│──────┐┌───────┘",
    "               │                 │      ┼┼        ",
    "               └────────┐┌───────┘                ",
    "                       feed                       ",
};
constexpr DimensionStyle kPerSide{.feet_text = " ft per side  <"};

}  // namespace

void SterbaCurtain() {
  AskDesign(kSterbaTitle);
  Lambda = 300 / Freq;
  DimA = 234 / Freq;
  DimB = 468 / Freq;
  ShowDesignHead(kSterbaTitle);
  WriteLines(kSterbaDrawing);
  WriteLine();
  DimensionLine(" Dimensions: A = ", DimA);
  DimensionLine("             B = ", DimB);
  // The rows are half a wavelength apart, the length of a B section.
  DimensionLine("             C = ", DimB);
  PauseForMore();
  ShowNotesHead(kSterbaNotesTitle);
  WriteLines(kSterbaNotes);
  PauseForMainMenu();
}

void ZLSpecial() {
  AskDesign(kZLTitle);
  Lambda = 300 / Freq;
  DimA = 447.3 / Freq;
  DimB = 475.7 / Freq;
  DimC = 119.3 / Freq;
  ShowDesignHead(kZLTitle);
  WriteLines(kZLDrawing);
  WriteLine();
  DimensionLine(" Dimensions : A = ", DimA);
  DimensionLine("              B = ", DimB);
  DimensionLine("              C = ", DimC);
  PauseForMore();
  ShowNotesHead(kZLNotesTitle);
  WriteLines(kZLNotes);
  PauseForMainMenu();
}

void TwoElementQuad() {
  AskDesign(kQuadTitle);
  Lambda = 300 / Freq;
  DimA = 250 / Freq;
  DimB = 262 / Freq;
  // A fifth of a wavelength, the wavelength in feet taken first.
  DimC = 984 / Freq * 0.2;
  ShowDesignHead(kQuadTitle);
  WriteLines(kQuadDrawing);
  WriteLine();
  DimensionLine(" Dimensions : A = ", DimA, kPerSide);
  DimensionLine("              B = ", DimB, kPerSide);
  DimensionLine("    Spacing : ", DimC);
  PauseForMainMenu();
}

}  // namespace tovek
