// The console on a real terminal: keys as the terminal sends them, the
// line discipline's own keys, and changes of the window size.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include "support/scripted.h"
#include "tovek_session.h"

namespace tovek::e2e {
namespace {

constexpr std::string_view kEmptyPrompt = "          Selection:";  // trailing blank trimmed

TEST(Terminal, CursorKeysIgnoredWhole) {
  const char* const sequences[] = {
      "\x1b[A",     // cursor up
      "\x1b[D",     // cursor left
      "\x1bOA",     // cursor up, application mode
      "\x1bOP",     // F1
      "\x1b[15~",   // F5
      "\x1b[3~",    // Delete
      "\x1b[1;5C",  // Ctrl-right
      "\x1b[H",     // Home
  };
  auto tty = StartAtMenu();
  tty->Type("9");
  ASSERT_TRUE(tty->WaitForRow(kMenuPromptRow, "Selection: 9")) << tty->Dump();
  for (const char* keys : sequences) {
    SCOPED_TRACE(::testing::PrintToString(std::string(keys)));
    tty->Type(keys);
    ASSERT_TRUE(tty->WaitQuiet());
    EXPECT_EQ(tty->Row(kMenuPromptRow), std::string(kEmptyPrompt) + " 9") << tty->Dump();
    EXPECT_EQ(tty->CursorRow(), kMenuPromptRow);
    EXPECT_EQ(tty->CursorCol(), 23);
  }
  tty->Type("9\r");
  EXPECT_EQ(tty->WaitExit(), Exited(0)) << tty->Dump();
}

TEST(Terminal, LoneEscErasesTheLine) {
  auto tty = StartAtMenu();
  tty->Type("14.2");
  ASSERT_TRUE(tty->WaitForRow(kMenuPromptRow, "Selection: 14.2")) << tty->Dump();
  tty->Type("\x1b");
  EXPECT_TRUE(tty->WaitFor([&] { return tty->Row(kMenuPromptRow) == kEmptyPrompt; }))
      << tty->Dump();
  ASSERT_TRUE(tty->WaitQuiet());
  EXPECT_EQ(tty->CursorCol(), 22);
  // Had the Esc waited for more bytes, "99" would be lost or taken as part
  // of a sequence.
  tty->Type("99\r");
  EXPECT_EQ(tty->WaitExit(), Exited(0)) << tty->Dump();
}

// Keys that a terminal in its usual mode would act on itself (flow control,
// suspend, quit, literal-next, discard) must reach the line editor.
TEST(Terminal, TtyKeysReachTheEditor) {
  struct Case {
    const char* name;
    const char* keys;  // typed after "12"
    const char* row;   // the prompt row then
  };
  const Case cases[] = {
      {"Ctrl-S erases", "\x13", "          Selection: 1"},
      {"Ctrl-Z ignored", "\x1a", "          Selection: 12"},
      {"Ctrl-\\ ignored", "\x1c", "          Selection: 12"},
      {"Ctrl-Q ignored", "\x11", "          Selection: 12"},
      {"Ctrl-O ignored", "\x0f", "          Selection: 12"},
      {"Ctrl-U and Ctrl-W ignored", "\x15\x17", "          Selection: 12"},
      {"Ctrl-V then Ctrl-A erases", "\x16\x01", "          Selection:"},
      {"Ctrl-D with no previous line", "\x04", "          Selection: 12"},
      {"Ctrl-H erases", "\x08", "          Selection: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tty = StartAtMenu();
    tty->Type("12");
    ASSERT_TRUE(tty->WaitForRow(kMenuPromptRow, "Selection: 12")) << tty->Dump();
    tty->Type(c.keys);
    ASSERT_TRUE(tty->WaitQuiet());
    EXPECT_EQ(tty->Row(kMenuPromptRow), c.row) << tty->Dump();
    EXPECT_EQ(ProcState(tty->pid()), 'S') << "the program should be waiting for a key";
    ExpectStillServing(*tty);
  }
}

TEST(Terminal, RecallKeysCopyTheLine) {
  auto tty = StartAtMenu();
  tty->Type("0\r");
  ASSERT_TRUE(tty->WaitForText(" Enter design frequency <mhz>:")) << tty->Dump();
  tty->Type("30\r");
  ASSERT_TRUE(tty->WaitForRow(9, " Enter design frequency <mhz>:")) << tty->Dump();
  tty->Type("\x04");  // one character of "30"
  ASSERT_TRUE(tty->WaitForRow(9, "<mhz>: 3")) << tty->Dump();
  tty->Type("\x06");  // the rest of it
  ASSERT_TRUE(tty->WaitForRow(9, "<mhz>: 30")) << tty->Dump();
  tty->Type("\x7f\x7f" "14.2\r");
  ASSERT_TRUE(tty->WaitForText(" Dimensions: A = 44.35 ft  <13.52 m>")) << tty->Dump();
}

// A resize sends SIGWINCH; the page is drawn again whole, the typed part of
// the line included, wherever the emulated terminal lost or kept cells.
TEST(Terminal, ResizeRedrawsThePage) {
  struct Size {
    int rows, cols;
  };
  for (const Size size : {Size{30, 100}, Size{20, 60}, Size{24, 80}}) {
    SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.rows));
    auto tty = StartAtMenu();
    tty->Type("9");
    ASSERT_TRUE(tty->WaitForRow(kMenuPromptRow, "Selection: 9")) << tty->Dump();
    ASSERT_TRUE(tty->WaitQuiet());
    const std::vector<std::string> page = tty->Rows();

    tty->Resize(size.rows, size.cols);
    ASSERT_TRUE(tty->WaitQuiet());
    if (size.rows >= 25 && size.cols >= 80) {
      // A larger terminal shows the page in its top 25 rows.
      for (int row = 1; row <= 25; ++row) EXPECT_EQ(tty->Row(row), page[row - 1]) << row;
      for (int row = 26; row <= size.rows; ++row) EXPECT_EQ(tty->Row(row), "") << row;
    }
    EXPECT_EQ(ProcState(tty->pid()), 'S');

    tty->Resize(25, 80);
    EXPECT_TRUE(tty->WaitFor([&] { return tty->Rows() == page; })) << tty->Dump();
    ASSERT_TRUE(tty->WaitQuiet());
    EXPECT_EQ(tty->Rows(), page);
    EXPECT_EQ(tty->CursorRow(), kMenuPromptRow);
    EXPECT_EQ(tty->CursorCol(), 23);
    EXPECT_EQ(CellsNotOnBackground(*tty, kBlue), "");

    tty->Type("9\r");
    EXPECT_EQ(tty->WaitExit(), Exited(0)) << tty->Dump();
  }
}

TEST(Terminal, LargerUsesTheTopRows) {
  auto tty = StartTovek(30, 100);
  ASSERT_TRUE(tty->WaitForRow(17, kTitlePrompt)) << tty->Dump();
  ASSERT_TRUE(tty->WaitQuiet());
  tty->Type(kEnter);
  ASSERT_TRUE(tty->WaitForRow(kMenuPromptRow, "Selection:")) << tty->Dump();
  ASSERT_TRUE(tty->WaitQuiet());
  EXPECT_EQ(CellsNotOnBackground(*tty, kBlue), "");
  // Past the page's last row a line end scrolls the page, not the terminal.
  tty->Type("\r\r\r\r\r\r\r");
  ASSERT_TRUE(tty->WaitQuiet());
  EXPECT_EQ(tty->CursorRow(), 25);
  EXPECT_EQ(tty->Row(1), "          ╔═══════════════════════════════════════════════════════════╗");
  for (int row = 26; row <= 30; ++row) EXPECT_EQ(tty->Row(row), "") << row << "\n" << tty->Dump();
  tty->Type("99\r");
  EXPECT_EQ(tty->WaitExit(), Exited(0));
}

// A window too small for the page shows a notice that fits it. Keys typed
// meanwhile are not acted on unseen: they wait, in order, and act once the
// window is large enough again.
TEST(Notice, HeldKeysActAfterGrowing) {
  struct Case {
    const char* name;
    const char* at_60x20;
    const char* at_40x10;
    const char* keys;  // the whole run's keys, for the page it must end on
    std::optional<ProcessEnd> end;
  };
  const Case cases[] = {
      {"a design", "0\r", "14.2\r", "\n0\n14.2\n", std::nullopt},
      {"an unreadable entry", "x", "\r", "\nx\n", Exited(106)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tty = StartAtMenu();
    tty->Resize(20, 60);
    ASSERT_TRUE(tty->WaitForText("Tovek needs a window")) << tty->Dump();
    ASSERT_TRUE(tty->WaitQuiet());
    // The sizes whole on their rows, and the way out.
    EXPECT_NE(tty->FindRow("80 x 24;"), 0) << tty->Dump();
    EXPECT_NE(tty->FindRow("60 x 20."), 0) << tty->Dump();
    EXPECT_NE(tty->FindRow("press Ctrl-C to leave."), 0) << tty->Dump();
    ASSERT_TRUE(TypeAndWaitRead(*tty, c.at_60x20));
    ASSERT_TRUE(tty->WaitQuiet());
    tty->Resize(10, 40);
    ASSERT_TRUE(tty->WaitForText("40 x 10.")) << tty->Dump();
    ASSERT_TRUE(TypeAndWaitRead(*tty, c.at_40x10));
    ASSERT_TRUE(tty->WaitQuiet());
    EXPECT_NE(tty->FindRow("Tovek needs"), 0) << tty->Dump();
    EXPECT_TRUE(tty->running()) << "keys acted on behind the notice";

    tty->Resize(25, 80);
    const testing::RunResult model = testing::RunWholeProgram(c.keys);
    EXPECT_TRUE(tty->WaitFor([&] { return Differences(*tty, model.page, 1, model.stopped).empty(); }))
        << Differences(*tty, model.page, 1, model.stopped) << tty->Dump();
    if (c.end) {
      EXPECT_EQ(tty->WaitExit(), c.end);
    } else {
      tty->Type("\r");
      ASSERT_TRUE(tty->WaitForRow(kMenuPromptRow, "Selection:")) << tty->Dump();
      ExpectStillServing(*tty);
    }
  }
}

TEST(Notice, BreakKeyEndsAtOnce) {
  auto tty = StartAtMenu();
  tty->Type("12");
  tty->Resize(20, 60);
  ASSERT_TRUE(tty->WaitForText("Tovek needs a window")) << tty->Dump();
  tty->Type("\x03");
  EXPECT_EQ(tty->WaitExit(), Exited(255));
  ExpectTerminalGivenBack(*tty);
}

// The break key typed while the program was stopped, the window shrunk
// before it continued: the key is read with the page already out of sight,
// behind a key that waits, and still ends the run at once.
TEST(Notice, BreakTypedBeforeShrinking) {
  auto tty = StartAtMenu();
  tty->Signal(SIGSTOP);
  ASSERT_TRUE(tty->WaitFor([&] { return ProcState(tty->pid()) == 'T'; }));
  tty->Type("1\x03");
  tty->Resize(20, 60);
  tty->Signal(SIGCONT);
  EXPECT_EQ(tty->WaitExit(), Exited(255)) << tty->Dump();
  ExpectTerminalGivenBack(*tty);
}

// On a window of exactly the page's rows (or one short) the shell's prompt
// comes back on the cursor's row: the rest of it is in the terminal's own
// colours, not on a blue or black band.
TEST(EndOfRun, RestOfRowInOwnColours) {
  struct Ending {
    const char* name;
    const char* keys;
    ProcessEnd end;
  };
  const Ending endings[] = {
      {"exit", "99\r", Exited(0)},
      {"break key", "12\x03", Exited(255)},
      {"run-time error", "x\r", Exited(106)},
  };
  for (int rows : {25, 24}) {
    for (const Ending& e : endings) {
      SCOPED_TRACE(std::to_string(rows) + " rows, " + e.name);
      auto tty = StartAtMenu(TovekOptions(rows));
      tty->Type(e.keys);
      ASSERT_EQ(tty->WaitExit(), e.end) << tty->Dump();
      const int row = tty->CursorRow();
      for (int col = tty->CursorCol(); col <= 80; ++col) {
        EXPECT_TRUE(tty->Cell(row, col).bg_default) << row << ":" << col;
      }
      if (e.end != Exited(0)) {
        EXPECT_TRUE(ShowsBackground(*tty, row - 1, 80, kBlue)) << "the page above stays blue";
      }
      ExpectTerminalGivenBack(*tty);
    }
  }
}

}  // namespace
}  // namespace tovek::e2e
