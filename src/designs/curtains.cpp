// Dipole curtain, Bobtail curtain, Bruce array.
// Not built yet: returns at once, so the main menu is shown again.
#include "designs/designs.h"

namespace tovek {

void DipoleCurtain2x2() {}
void BobtailCurtain() {}
void BruceArray() {}

}  // namespace tovek
