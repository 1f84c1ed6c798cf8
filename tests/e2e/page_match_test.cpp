// What the terminal shows must be the page the program holds: every cell's
// glyph and colours and the cursor, at every prompt of a run. The scripted
// console runs the same keys in-process and gives the page to compare with.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/scripted.h"
#include "tovek_session.h"

namespace tovek::e2e {
namespace {

// Keys as the terminal sends them: Enter is CR.
std::string AsTyped(std::string keys) {
  for (char& c : keys) {
    if (c == '\n') c = '\r';
  }
  return keys;
}

struct Scenario {
  const char* name;
  // Keys typed in steps ('\n' for Enter); the screen is compared after
  // the title and after each step.
  std::vector<std::string> steps;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// Types the scenario a step at a time; after the title and after each step
// `check` gets the scripted run of the keys typed so far.
void EachStep(PtySession& tty, const Scenario& scenario,
              const std::function<void(const testing::RunResult&)>& check) {
  std::string keys;
  for (std::size_t step = 0; step <= scenario.steps.size(); ++step) {
    if (step > 0) {
      keys += scenario.steps[step - 1];
      tty.Type(AsTyped(scenario.steps[step - 1]));
    }
    SCOPED_TRACE("after " + ::testing::PrintToString(keys));
    check(testing::RunWholeProgram(keys));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

class Pages : public ::testing::TestWithParam<Scenario> {};

TEST_P(Pages, Match) {
  const Scenario& scenario = GetParam();
  auto tty = StartTovek();
  ASSERT_TRUE(tty->WaitForText(kTitlePrompt)) << tty->Dump();
  EachStep(*tty, scenario, [&](const testing::RunResult& model) {
    const bool ended = model.stopped;
    tty->WaitFor([&] { return Differences(*tty, model.page, 1, ended).empty(); });
    ASSERT_TRUE(tty->WaitQuiet());
    const std::string differences = Differences(*tty, model.page, 1, ended);
    ASSERT_EQ(differences, "") << "terminal:\n" << tty->Dump() << "page:\n" << PageDump(model.page);
    if (model.stopped) {
      EXPECT_EQ(tty->WaitExit(), Exited(model.status));
    } else {
      EXPECT_TRUE(tty->running());
    }
  });
}

const Scenario kScenarios[] = {
    {"MenuAndUnknown", {"\n", "20\n", "-1\n", "100\n", "\n\n\n", "3 and more\n"}},
    {"ExtendedDoubleZepp", {"\n", "0\n", "30\n", "-5\n", "14.2\n", "\n", "99\n"}},
    {"ThreeHalfWavesNotes", {"\n", "1\n", "7.15\n", "\n", "\n"}},
    {"W8JKArray", {"\n", "2\n", "14.2\n", "\n", "\n"}},
    // Errors pile up until the page scrolls; new rows come in blue.
    {"ErrorsScroll",
     {"\n", "0\n", "30\n", "30\n", "30\n", "30\n", "30\n", "30\n", "30\n", "0.1\n"}},
    // Editing keys through the terminal: Backspace (DEL), Ctrl-S, Ctrl-A,
    // Ctrl-D, Ctrl-F and Ctrl-Z.
    {"LineEditorKeys",
     {"\n", "0\n", "14.2\x7f\x7f", "\x13", "\x01", "30\n", "\x04", "\x06", "\x1a",
      "\x7f\x7f" "7.15\n"}},
    // A line longer than a row wraps at column 80; 126 characters at most.
    {"LongLineWraps", {"\n", "0\n", std::string(70, '1'), std::string(60, '2'), "\x01"}},
    {"HiddenSelections", {"\n", "14\n", "\n", "666\n", "\n"}},
    // Glyphs of two and three bytes beside the box drawing: ° ∙ Ω µ.
    {"LinearLoadedVertical", {"\n", "13\n", "14.2\n", "\n"}},
    {"HorizontalRhombic", {"\n", "12\n", "14.2\n", "10\n", "\n"}},
    {"LCFSubMenu", {"\n", "18\n", "3\n", "10\n", "100\n", "1\n", "9\n"}},
    {"HexadecimalExit", {"\n", "$63\n"}},
    {"UnreadableEntry", {"\n", "0\n", "14,2\n"}},
};

INSTANTIATE_TEST_SUITE_P(Pty, Pages, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// A window one row short shows 24 of the page's rows: always the cursor's,
// and the one it hides is blank unless the cursor stands on row 25.
class View : public ::testing::TestWithParam<Scenario> {};

TEST_P(View, Follows) {
  const Scenario& scenario = GetParam();
  auto tty = StartTovek(24, 80);
  ASSERT_TRUE(tty->WaitForText(kTitlePrompt)) << tty->Dump();
  EachStep(*tty, scenario, [&](const testing::RunResult& model) {
    auto shown_from = [&]() -> int {
      for (int first : {1, 2}) {
        if (Differences(*tty, model.page, first, model.stopped).empty()) return first;
      }
      return 0;
    };
    tty->WaitFor([&] { return shown_from() != 0; });
    ASSERT_TRUE(tty->WaitQuiet());
    const int first = shown_from();
    ASSERT_NE(first, 0) << "terminal:\n" << tty->Dump() << "page:\n" << PageDump(model.page);
    const int hidden = first == 1 ? Page::kRows : 1;
    if (model.page.CursorRow() != Page::kRows) {
      EXPECT_EQ(model.Row(hidden), "") << "row " << hidden << " hidden";
    }
    if (model.stopped) {
      EXPECT_EQ(tty->WaitExit(), Exited(model.status));
    }
  });
}

const Scenario kShortWindow[] = {
    {"Menu", {"\n", "20\n", "\n\n"}},
    {"ErrorsScroll", {"\n", "0\n", "30\n", "30\n", "30\n", "30\n", "30\n", "30\n", "30\n",
                      "14.2\n", "\n", "99\n"}},
    {"Sterba", {"\n", "6\n", "14.2\n", "\n", "\n"}},
    {"LongLine", {"\n", "0\n", std::string(70, '1'), std::string(60, '2'), "\x01", "7\n"}},
    {"Lcf", {"\n", "18\n", "3\n", "10\n", "100\n", "1\n", "9\n"}},
    {"Unreadable", {"\n", "0\n", "14,2\n"}},
};

INSTANTIATE_TEST_SUITE_P(At24, View, ::testing::ValuesIn(kShortWindow),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovek::e2e
