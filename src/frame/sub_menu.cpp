#include "frame/sub_menu.h"

#include "frame/frame.h"

namespace tovek {

Next AskEndChoice(std::span<const std::string_view> lines) {
  WriteLines(lines);
  switch (AskSelection()) {
    case 0:
      return Next::kSameScreen;
    case 1:
      return Next::kSubMenu;
    default:
      return Next::kMainMenu;
  }
}

void RunSubMenu(std::span<const std::string_view> menu_lines, std::span<const SubMenuScreen> screens) {
  for (;;) {
    ClearPage();
    ShowBanner();
    WriteLines(menu_lines);
    const int selection = AskSelection();
    if (selection < 1 || selection > static_cast<int>(screens.size())) return;
    Next next;
    do {
      next = screens[static_cast<std::size_t>(selection - 1)]();
    } while (next == Next::kSameScreen);
    if (next == Next::kMainMenu) return;
  }
}

}  // namespace tovek
