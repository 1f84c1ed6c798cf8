// Screens not built yet return at once, so the menu is simply shown again.
// Each is removed from here when its own file defines it.
#include "calculators/calculators.h"
#include "designs/designs.h"
#include "shell/hidden.h"

namespace tovek {

void ThreeHalfWaves() {}
void W8JKArray() {}
void ZLSpecial() {}
void BobtailCurtain() {}
void BruceArray() {}
void SterbaCurtain() {}
void DipoleCurtain2x2() {}
void TwoElementQuad() {}
void LogPeriodicYagi5() {}
void W2PVYagi() {}
void ShortYagi3() {}
void HorizontalRhombic() {}
void LinearLoadedVertical() {}
void AboutScreen() {}
void GotchaScreen() {}
void SunriseSunset() {}
void QuarterWaveMatch() {}
void SolarFluxMenu() {}
void LCFMenu() {}
void TLineMenu() {}

}  // namespace tovek
