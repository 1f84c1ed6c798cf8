// Solar flux and sunspot number.
// Not built yet: returns at once, so the main menu is shown again.
#include "calculators/calculators.h"

namespace tovek {

void SolarFluxMenu() {}

}  // namespace tovek
