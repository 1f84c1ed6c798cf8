// Five-element log-periodic Yagi.
// Not built yet: returns at once, so the main menu is shown again.
#include "designs/designs.h"

namespace tovek {

void LogPeriodicYagi5() {}

}  // namespace tovek
