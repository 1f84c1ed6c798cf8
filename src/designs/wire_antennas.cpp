// Extended double Zepp, three half waves in phase, W8JK array.
#include "designs/designs.h"
#include "shell/frame.h"

namespace tovek {
namespace {

constexpr std::string_view kZeppTitle = " Extended Double Zepp Design";
constexpr std::string_view kZeppDrawing[] = {
    "  o────────<A>─────────┐┌───────<A>──────────o",
    "                      feed",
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
  PauseForMainMenu();
}

// Not built yet: return at once, so the main menu is shown again.
void ThreeHalfWaves() {}
void W8JKArray() {}

}  // namespace tovek
