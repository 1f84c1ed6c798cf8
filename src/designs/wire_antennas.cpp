// Extended double Zepp, three half waves in phase, W8JK array.
#include "designs/designs.h"
#include "frame/frame.h"

namespace tovek {
namespace {

constexpr std::string_view kZeppTitle = " Extended Double Zepp Design";
constexpr std::string_view kZeppDrawing[] = {
    "  o────────<A>─────────┐┌───────<A>──────────o",
    "                      feed",
};

// Marks a dimension that the lines under the dimensions explain.
constexpr DimensionStyle kSeeBelow{.tail = " m> <see below>"};

constexpr std::string_view kThreeHalfWavesTitle = " Three Half Waves in Phase Design";
constexpr std::string_view kThreeHalfWavesStub = "                  ││                   ││";
constexpr std::string_view kThreeHalfWavesDrawing[] = {
    "  o──────<A>──────┐┌────<B>──┐┌──<B>───┐┌──────<A>──────o",
    "                  ││        feed       ││",
    kThreeHalfWavesStub,
    "             C => ││              C => ││",
    kThreeHalfWavesStub,
    "                  └┘                   └┘",
};
constexpr std::string_view kThreeHalfWavesPhasing[] = {
    " Phasing lines: Lines are electrical 1/4 wavelength of twinlead shorted",
    "                at the bottom end for a total length of 1/2 wavelength.",
};
constexpr std::string_view kThreeHalfWavesNotes[] = {
    " Start by cutting one resonant dipole for half the design frequency; this",
    " gives the two outside elements. Then cut one dipole resonant at the design",
    " frequency for the middle element.",
    " Resonate the two phasing lines with a grid dip meter. In a well-balanced",
    " array the phasing lines radiate little power, so they may be rolled up for",
    " mechanical stability; rolling de-tunes them, though, so they must then be",
    " resonated while rolled up.",
    " The phasing lines may be made of anything from twisted #12 wire to",
    " standard ladder line.",
    "",
    " All three elements and both phasing lines must be resonant for proper",
    " operation. Feed with open-wire line and a tuner, or with a balun and coax.",
};

constexpr std::string_view kW8JKTitle = " W8JK or Lazy H Design";
constexpr std::string_view kW8JKLine = "                       ││                  ";
constexpr std::string_view kW8JKDrawing[] = {
    "     o───────<A>───────┐┌───────<A>───────o",
    kW8JKLine,
    kW8JKLine,
    kW8JKLine,
    "                  B => ││ feed             ",
    kW8JKLine,
    kW8JKLine,
    "                       └┐                  ",
    "     o───────<A>───────┘└───────<A>───────o",
};
constexpr std::string_view kW8JKPhasing[] = {
    " Phasing line: electrical 1/8 wavelength twinlead with",
    "               a half-twist between dipoles.",
};
constexpr std::string_view kW8JKNotes[] = {
    " Connect the feed line halfway between the two dipoles, with twinlead or",
    " with a balun and coax. For best performance erect the array horizontally,",
    " at least 1/2 wavelength above ground.",
    "",
    " Fed in the centre, the array gives a bi-directional pattern. Attaching the",
    " feed line to one of the dipoles instead makes the array directional, with",
    " its pattern towards the other dipole. Built of self-supporting materials,",
    " the array can be mounted on a rotatable mast, where it makes a small but",
    " effective two-element beam.",
    "",
};

}  // namespace

void ExtendedDoubleZepp() {
  AskDesign(kZeppTitle);
  Lambda = 300 / Freq;
  DimA = 984 / Freq * 0.64;
  ShowDesignHead(kZeppTitle);
  WriteLine();
  WriteLine();
  WriteLines(kZeppDrawing);
  WriteLine();
  DimensionLine(" Dimensions: A = ", DimA);
  WriteLine();
  PauseForMainMenu();
}

void ThreeHalfWaves() {
  AskDesign(kThreeHalfWavesTitle);
  Lambda = 300 / Freq;
  DimA = 468 / Freq;
  DimB = 234 / Freq;
  ShowDesignHead(kThreeHalfWavesTitle);
  WriteLine();
  WriteLines(kThreeHalfWavesDrawing);
  WriteLine();
  DimensionLine(" Dimensions:  A = ", DimA);
  DimensionLine("              B = ", DimB);
  // The phasing lines are as long as half the middle element.
  DimensionLine("              C = ", DimB, kSeeBelow);
  WriteLine();
  WriteLines(kThreeHalfWavesPhasing);
  PauseForMore();
  ShowNotesHead(" Three Half Waves cont.");
  WriteLines(kThreeHalfWavesNotes);
  PauseForMainMenu();
}

void W8JKArray() {
  AskDesign(kW8JKTitle);
  Lambda = 300 / Freq;
  DimA = 413 / Freq;
  DimB = 119 / Freq;
  ShowDesignHead(kW8JKTitle);
  WriteLines(kW8JKDrawing);
  WriteLine();
  DimensionLine(" Dimensions: A = ", DimA);
  DimensionLine("             B = ", DimB, kSeeBelow);
  WriteLine();
  WriteLines(kW8JKPhasing);
  PauseForMore();
  ShowNotesHead(" W8JK array cont.");
  WriteLines(kW8JKNotes);
  PauseForMainMenu();
}

}  // namespace tovek
