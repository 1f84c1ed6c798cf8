// Linear loaded vertical.
// Not built yet: returns at once, so the main menu is shown again.
#include "designs/designs.h"

namespace tovek {

void LinearLoadedVertical() {}

}  // namespace tovek
