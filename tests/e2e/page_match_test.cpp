// What the terminal shows must be the page the program holds: every cell's
// glyph and colours and the cursor, at every prompt of a run. The scripted
// console runs the same keys in-process and gives the page to compare with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted.h"
#include "tovek_session.h"

namespace tovek::e2e {
namespace {

// PC colour numbers to ECMA-48 ones; 8-15 are the bright 0-7.
constexpr int kEcmaOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
int EcmaForeground(int pc) { return pc < 8 ? kEcmaOf[pc] : 8 + kEcmaOf[pc - 8]; }

// Up to a few differences between the terminal and the page, one a line.
std::string Differences(const PtySession& tty, const Page& page) {
  std::string out;
  int count = 0;
  auto note = [&](const std::string& what) {
    if (++count <= 8) out += what + "\n";
  };
  for (int row = 1; row <= Page::kRows; ++row) {
    for (int col = 1; col <= Page::kCols; ++col) {
      const Cell& want = page.At(col, row);
      const ScreenCell got = tty.Cell(row, col);
      const std::string where = std::to_string(row) + ":" + std::to_string(col) + " ";
      const std::string glyph = EncodeUtf8(std::u32string(1, want.ch));
      if (got.text != glyph) note(where + "glyph '" + got.text + "' want '" + glyph + "'");
      const Rgb bg = tty.Palette(kEcmaOf[Background(want.attr)]);
      if (got.bg != bg) note(where + "background " + Describe(got.bg) + " want " + Describe(bg));
      const Rgb fg = tty.Palette(EcmaForeground(Foreground(want.attr)));
      if (got.fg != fg) note(where + "foreground " + Describe(got.fg) + " want " + Describe(fg));
    }
  }
  if (tty.CursorRow() != page.CursorRow() || tty.CursorCol() != page.CursorCol()) {
    note("cursor " + std::to_string(tty.CursorRow()) + ":" + std::to_string(tty.CursorCol()) +
         " want " + std::to_string(page.CursorRow()) + ":" + std::to_string(page.CursorCol()));
  }
  if (count > 8) out += "and " + std::to_string(count - 8) + " more\n";
  return out;
}

std::string PageDump(const Page& page) {
  std::string text;
  for (int row = 1; row <= Page::kRows; ++row) {
    text += (row < 10 ? " " : "") + std::to_string(row) + "|" +
            testing::TrimRight(page.RowText(row)) + "\n";
  }
  return text;
}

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

class PageMatch : public ::testing::TestWithParam<Scenario> {};

TEST_P(PageMatch, TerminalShowsThePage) {
  const Scenario& scenario = GetParam();
  auto tty = StartTovek();
  ASSERT_TRUE(tty->WaitForText(kTitlePrompt)) << tty->Dump();
  std::string keys;
  for (std::size_t step = 0; step <= scenario.steps.size(); ++step) {
    if (step > 0) {
      keys += scenario.steps[step - 1];
      tty->Type(AsTyped(scenario.steps[step - 1]));
    }
    SCOPED_TRACE("after " + ::testing::PrintToString(keys));
    const testing::RunResult model = testing::RunWholeProgram(keys);
    tty->WaitFor([&] { return Differences(*tty, model.page).empty(); });
    ASSERT_TRUE(tty->WaitQuiet());
    const std::string differences = Differences(*tty, model.page);
    ASSERT_EQ(differences, "") << "terminal:\n" << tty->Dump() << "page:\n" << PageDump(model.page);
    if (model.stopped) {
      EXPECT_EQ(tty->WaitExit(), Exited(model.status));
    } else {
      EXPECT_TRUE(tty->running());
    }
  }
}

const Scenario kScenarios[] = {
    {"MenuAndUnknownSelections", {"\n", "20\n", "-1\n", "100\n", "\n\n\n", "3 and more\n"}},
    {"ExtendedDoubleZepp", {"\n", "0\n", "30\n", "-5\n", "14.2\n", "\n", "99\n"}},
    {"ThreeHalfWavesWithNotes", {"\n", "1\n", "7.15\n", "\n", "\n"}},
    {"W8JKArray", {"\n", "2\n", "14.2\n", "\n", "\n"}},
    // Errors pile up until the page scrolls; new rows come in blue.
    {"EntryErrorsScrollThePage",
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

INSTANTIATE_TEST_SUITE_P(Runs, PageMatch, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovek::e2e
