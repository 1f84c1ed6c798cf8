// Start-up, the title screen, the main menu and the exit screen.
#pragma once

#include "console/console.h"

namespace tovek {

void TitleScreen();
// Shows the menu and runs selections until the program ends.
[[noreturn]] void MainMenu();
[[noreturn]] void ExitScreen();

// Runs the whole program on `console` and returns its exit status; the
// console has been given back when it returns.
int RunProgram(Console& console);

}  // namespace tovek
