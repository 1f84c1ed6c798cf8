// The About page and the red page.
// Not built yet: returns at once, so the main menu is shown again.
#include "shell/hidden.h"

namespace tovek {

void AboutScreen() {}
void GotchaScreen() {}

}  // namespace tovek
