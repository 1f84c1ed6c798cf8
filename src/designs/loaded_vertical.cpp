// Linear loaded vertical: a short radiator lengthened by a folded wire
// section at its foot instead of a loading coil.
#include "designs/designs.h"
#include "frame/frame.h"

namespace tovek {
namespace {

constexpr std::string_view kVerticalTitle = " Linear Loaded Vertical Design";
constexpr std::string_view kVerticalNotesTitle = " Linear Loaded Vertical cont.";

// The drawing above, beside and below the three dimension lines.
constexpr std::string_view kVerticalTop[] = {
    "    ─",
    "    ∙     │",
    "    ∙     │",
    "    ∙     │",
    "    ∙     C",
    "   63°    │",
    "    ∙     │",
};
constexpr std::string_view kLabelA = "    ∙     │ ┌─┐      ─      Dimensions: A = ";
constexpr std::string_view kLabelB = "    ∙     │ │ │      ∙                  B = ";
constexpr std::string_view kLabelC = "    ∙     │ B A     13.5°               C = ";
constexpr std::string_view kVerticalFoot[] = {
    "    ∙     │ │ │      ∙      Horiz spacing = 3.0 in  <7.5 cm>",
    "    ∙     │ │ │      ∙",
    "    ─     └─┘ │      ─",
    "            feed",
};

constexpr DimensionStyle kThreeDecimals{.width = 3, .decimals = 3};

constexpr std::string_view kVerticalFigures[] = {
    " Total effective height = 38.33°",
    " Radiation resistance   = 32.87 Ω",
};
constexpr std::string_view kHigherResistance[] = {
    "    * Linear loading gives a slightly higher radiation resistance than",
    "      inductive base loading does.",
};
constexpr std::string_view kNoCoilLoss[] = {
    "    * Linear loading also avoids the loss that comes with the loading coils",
    "      of inductive loading.",
};

}  // namespace

void LinearLoadedVertical() {
  AskDesign(kVerticalTitle);
  Lambda = 300 / Freq;
  DimA = 35.1 / Freq;
  DimB = DimA;  // the two wires of the loading section are one length
  DimC = 163.8 / Freq;

  ShowDesignHead(kVerticalTitle);
  WriteLines(kVerticalTop);
  DimensionLine(kLabelA, DimA, kThreeDecimals);
  DimensionLine(kLabelB, DimB, kThreeDecimals);
  DimensionLine(kLabelC, DimC, kThreeDecimals);
  WriteLines(kVerticalFoot);
  PauseForMore();

  ShowNotesHead(kVerticalNotesTitle);
  WriteLines(kVerticalFigures);
  WriteLine();
  WriteLines(kHigherResistance);
  WriteLine();
  WriteLines(kNoCoilLoss);
  WriteLine();
  PauseForMainMenu();
}

}  // namespace tovek
