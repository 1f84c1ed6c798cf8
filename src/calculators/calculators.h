// The calculator screens of the main menu.
#pragma once

namespace tovek {

void SunriseSunset();     // 15
void QuarterWaveMatch();  // 16
void SolarFluxMenu();     // 17
void LCFMenu();           // 18
void TLineMenu();         // 19

}  // namespace tovek
