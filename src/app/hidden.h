// Screens the main menu runs for selections it does not list.
#pragma once

namespace tovek {

void AboutScreen();   // 14
void GotchaScreen();  // 666

}  // namespace tovek
