// Quarter-wave matching section.
// Not built yet: returns at once, so the main menu is shown again.
#include "calculators/calculators.h"

namespace tovek {

void QuarterWaveMatch() {}

}  // namespace tovek
