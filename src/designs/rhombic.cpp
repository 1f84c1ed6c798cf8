// Horizontal rhombic.
//
// The one design that asks for something besides the frequency (the wave
// angle), and the one that works in metres and turns them into feet.
// Its page is one line longer than the screen, so the first banner line
// scrolls off before the pause.
#include "designs/designs.h"
#include "frame/frame.h"

namespace tovek {
namespace {

constexpr std::string_view kRhombicTitle = " Rhombic Design";

constexpr std::string_view kRhombicDrawing[] = {
    "                                    *                           ",
    "                               *  \\   /  *                      ",
    "                          *         a         *                 ",
    "                     *                             *            ",
    "                *                                    /  *       ",
    "           feed                                     b    <R>    ",
    "                *                                    \\  *       ",
    "                     *                             *            ",
    "                          *                   *                 ",
    "                               *        *                       ",
    "                                    *                           ",
};

constexpr DimensionStyle kMetresStyle{.width = 3, .decimals = 3};

void AskWaveAngle(Real& wave_angle) {
  AskReal(wave_angle, " Enter desired wave angle <0 to 90>: ",
          {{[](Real w) { return w <= 0; }, " Entry error!  Must be > 0"},
           {[](Real w) { return w > 90; }, " Entry error!  Must be <= 90"}});
}

void AngleLine(std::string_view label, Real degrees) {
  WriteLine(std::string(label) + FormatFixed(degrees, 3, 1) + " degrees");
}

}  // namespace

void HorizontalRhombic() {
  Real wave_angle;
  AskDesign(kRhombicTitle);
  AskWaveAngle(wave_angle);

  Lambda = 300 / Freq;
  const Real a = 2 * (90 - wave_angle);
  const Real b = 180 - a;
  wave_angle = wave_angle * kPi / 180;
  const Real height_m = (1 / (Sin(wave_angle) * 4)) * Lambda;
  const Real height_ft = height_m * kFeetPerMetre;
  const Real side_m = (1 / ((Sin(wave_angle) * 2) * Sin(wave_angle))) * Lambda;
  const Real side_ft = side_m * kFeetPerMetre;

  ShowPageHead(kRhombicTitle);
  // The frequency block without its closing empty line: the drawing
  // starts straight below the wavelength.
  WriteFreqLambdaLines();
  WriteLines(kRhombicDrawing);
  WriteLine();
  PairLine(" Dimensions:  length per side   = ", side_ft, side_m, kMetresStyle);
  AngleLine("              angle a <degrees> = ", a);
  AngleLine("              angle b <degrees> = ", b);
  WriteLine("              term resistor R   = 800 Ω");
  PairLine("              antenna height    = ", height_ft, height_m, kMetresStyle);
  PauseForMainMenu();
}

}  // namespace tovek
