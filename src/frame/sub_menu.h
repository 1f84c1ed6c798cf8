// The sub-menus of the calculators: a menu page whose entries 1, 2, 3 run
// a screen, and the end menu at the foot of each screen. One loop serves
// them all, so going round any number of times never deepens the stack.
#pragma once

#include <span>
#include <string_view>

namespace tovek {

// Where the user goes after a screen of a sub-menu.
enum class Next { kSameScreen, kSubMenu, kMainMenu };

using SubMenuScreen = Next (*)();

// Writes the end-menu lines and reads Selection: 0 runs the same screen
// again, 1 goes back to the sub-menu, anything else leaves for the main menu.
Next AskEndChoice(std::span<const std::string_view> lines);

// Shows the sub-menu page (banner and `menu_lines`) and runs `screens[n - 1]`
// for selection n, until a screen or an unlisted selection leaves for the
// main menu.
void RunSubMenu(std::span<const std::string_view> menu_lines, std::span<const SubMenuScreen> screens);

}  // namespace tovek
