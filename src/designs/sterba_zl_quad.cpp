// Sterba curtain, ZL-Special, two-element quad.
// Not built yet: returns at once, so the main menu is shown again.
#include "designs/designs.h"

namespace tovek {

void SterbaCurtain() {}
void ZLSpecial() {}
void TwoElementQuad() {}

}  // namespace tovek
