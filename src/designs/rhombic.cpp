// Horizontal rhombic.
// Not built yet: returns at once, so the main menu is shown again.
#include "designs/designs.h"

namespace tovek {

void HorizontalRhombic() {}

}  // namespace tovek
