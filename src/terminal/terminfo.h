// What the terminal's terminfo entry says about erasing, read through
// ncurses' tinfo library for $TERM. Where there is no entry (or no
// database, or no library in this build) nothing is known, and blanks are
// written as before.
#pragma once

#include "terminal/renderer.h"

namespace tovek {

// Looks up back-colour-erase and ECH for the terminal `fd` is open on.
EraseCaps LookUpEraseCaps(int fd);

}  // namespace tovek
