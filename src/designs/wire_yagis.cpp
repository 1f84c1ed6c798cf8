// W2PV three-element wire Yagi and three-element short Yagi.
// Not built yet: returns at once, so the main menu is shown again.
#include "designs/designs.h"

namespace tovek {

void W2PVYagi() {}
void ShortYagi3() {}

}  // namespace tovek
