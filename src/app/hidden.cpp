// The About page and the red page: fixed text, a pause, back to the menu.
#include "app/hidden.h"

#include "frame/frame.h"

namespace tovek {
namespace {

constexpr int kRed = 4;

// The blank-line pattern is fixed; line 6 is a lone blank, not empty.
constexpr std::string_view kAboutLines[] = {
    "",
    " Tovek v1.6  Copyright 2026 the Tovek contributors, free software, MIT licence",
    "",
    " Written in C++20, built with CMake and tested with GoogleTest.",
    "",
    " ",
    "",
    " The current version can be obtained from the project's source repository,",
    " where this copy came from; copy, change and share it under the licence.",
    "",
    " The author may be contacted via:",
    "",
    "     Bug reports:      the issue tracker of the project's source repository",
    "",
    "     Suggestions:      the same tracker, or a pull request with your change",
    "",
    "     Other questions:  a new issue in that tracker, read by the maintainers",
    "",
    " All comments or suggestions are welcomed!",
};

constexpr std::string_view kGotchaLines[] = {
    "",
    " GOTCHA !!!",
    "",
    " I knew someone was bound to try menu option <666>.",
    " Since I was pushing a deadline <ha ha> on this release",
    " I didn`t have time to create a \"flashing monster\" screen.",
    "",
    " Now you`ll have to look for the next version to see what",
    " I came up with!",
    "",
};

}  // namespace

void AboutScreen() {
  ClearPage();
  WriteLines(kAboutLines);
  PauseForMainMenu();
}

void GotchaScreen() {
  SetBackground(kRed);
  ClearScreen();
  // The tone comes after the clear, so it sounds over the red page.
  Beep();
  WriteLines(kGotchaLines);
  WriteText(" <enter> and return to the real world...");
  SkipLine();
}

}  // namespace tovek
