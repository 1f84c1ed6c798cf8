// Sterba curtain, ZL-Special, two-element quad.
#include "designs/computations.h"
#include "designs/designs.h"
#include "designs/entries.h"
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
constexpr LengthStyle kPerSide{.feet_text = " ft per side  <"};

Sheet SterbaCurtainSheet(const WireFigures& f) {
  return {kSterbaTitle,
          {FreqLine(f.freq), LambdaLine(f.lambda), EmptyLine(), LengthLine("a", " Dimensions: A = ", f.a),
           LengthLine("b", "             B = ", f.b),
           // The rows are half a wavelength apart, the length of a B section.
           LengthLine("c", "             C = ", f.b)}};
}

Sheet ZLSpecialSheet(const WireFigures& f) {
  return {kZLTitle,
          {FreqLine(f.freq), LambdaLine(f.lambda), EmptyLine(), LengthLine("a", " Dimensions : A = ", f.a),
           LengthLine("b", "              B = ", f.b), LengthLine("c", "              C = ", f.c)}};
}

Sheet TwoElementQuadSheet(const WireFigures& f) {
  return {kQuadTitle,
          {FreqLine(f.freq), LambdaLine(f.lambda), EmptyLine(),
           LengthLine("a", " Dimensions : A = ", f.a, kPerSide),
           LengthLine("b", "              B = ", f.b, kPerSide),
           LengthLine("spacing", "    Spacing : ", f.c)}};
}

}  // namespace

WireFigures ComputeSterbaCurtain(Real freq) {
  WireFigures f{.freq = freq};
  f.lambda = 300 / freq;
  f.a = 234 / freq;
  f.b = 468 / freq;
  return f;
}

WireFigures ComputeZLSpecial(Real freq) {
  WireFigures f{.freq = freq};
  f.lambda = 300 / freq;
  f.a = 447.3 / freq;
  f.b = 475.7 / freq;
  f.c = 119.3 / freq;
  return f;
}

WireFigures ComputeTwoElementQuad(Real freq) {
  WireFigures f{.freq = freq};
  f.lambda = 300 / freq;
  f.a = 250 / freq;
  f.b = 262 / freq;
  // A fifth of a wavelength, the wavelength in feet taken first.
  f.c = 984 / freq * 0.2;
  return f;
}

void SterbaCurtain() {
  AskDesign(kSterbaTitle);
  const WireFigures f = ComputeSterbaCurtain(Freq);
  Lambda = f.lambda;
  DimA = f.a;
  DimB = f.b;
  const Sheet sheet = SterbaCurtainSheet(f);
  ShowDesignHead(kSterbaTitle);
  WriteLines(kSterbaDrawing);
  WriteLine();
  WriteResults(sheet, {"a", "b", "c"});
  PauseForMore();
  ShowNotesHead(kSterbaNotesTitle);
  WriteLines(kSterbaNotes);
  PauseForMainMenu();
}

void ZLSpecial() {
  AskDesign(kZLTitle);
  const WireFigures f = ComputeZLSpecial(Freq);
  Lambda = f.lambda;
  DimA = f.a;
  DimB = f.b;
  DimC = f.c;
  const Sheet sheet = ZLSpecialSheet(f);
  ShowDesignHead(kZLTitle);
  WriteLines(kZLDrawing);
  WriteLine();
  WriteResults(sheet, {"a", "b", "c"});
  PauseForMore();
  ShowNotesHead(kZLNotesTitle);
  WriteLines(kZLNotes);
  PauseForMainMenu();
}

void TwoElementQuad() {
  AskDesign(kQuadTitle);
  const WireFigures f = ComputeTwoElementQuad(Freq);
  Lambda = f.lambda;
  DimA = f.a;
  DimB = f.b;
  DimC = f.c;
  const Sheet sheet = TwoElementQuadSheet(f);
  ShowDesignHead(kQuadTitle);
  WriteLines(kQuadDrawing);
  WriteLine();
  WriteResults(sheet, {"a", "b", "spacing"});
  PauseForMainMenu();
}

const DesignEntry kZLSpecialEntry = {
    "zl-special", 3, kZLTitle, DesignNeeds::kFrequency, ZLSpecial,
    [](const DesignInput& in) { return ZLSpecialSheet(ComputeZLSpecial(in.freq)); },
    [] { return JoinLines({kZLNotes}); }};

const DesignEntry kSterbaCurtainEntry = {
    "sterba", 6, kSterbaTitle, DesignNeeds::kFrequency, SterbaCurtain,
    [](const DesignInput& in) { return SterbaCurtainSheet(ComputeSterbaCurtain(in.freq)); },
    [] { return JoinLines({kSterbaNotes}); }};

const DesignEntry kTwoElementQuadEntry = {
    "quad", 8, kQuadTitle, DesignNeeds::kFrequency, TwoElementQuad,
    [](const DesignInput& in) { return TwoElementQuadSheet(ComputeTwoElementQuad(in.freq)); }, NoNotes};

}  // namespace tovek
