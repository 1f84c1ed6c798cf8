// The built program on an 80 x 25 terminal: its pages, colours, the ways it
// ends and the terminal it leaves behind.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>

#include "tovek_session.h"

namespace tovek::e2e {
namespace {

TEST(ProgramFlow, TitleMenuExitScreen) {
  auto tty = StartTovek();
  ASSERT_TRUE(tty->WaitForText(kTitlePrompt)) << tty->Dump();
  ASSERT_TRUE(tty->WaitQuiet());
  EXPECT_EQ(tty->Row(9), "          ║                    TOVEK v1.6                      ║");
  EXPECT_EQ(tty->Row(17), "                          <enter> to continue...");
  EXPECT_EQ(tty->CursorRow(), 17);
  EXPECT_EQ(tty->CursorCol(), 49);
  EXPECT_EQ(CellsNotOnBackground(*tty, kBlue), "");

  tty->Type(kEnter);
  ASSERT_TRUE(tty->WaitForRow(kMenuPromptRow, "Selection:")) << tty->Dump();
  ASSERT_TRUE(tty->WaitQuiet());
  EXPECT_EQ(tty->Row(5), "          ╔═══════════════════════════════════════════════════════════╗");
  EXPECT_EQ(tty->Row(12), "          ║ <4> Bobtail Curtain         ╟─────────────────────────────╢");
  EXPECT_EQ(tty->FindRow(kTitlePrompt), 0) << "the title must be cleared away\n" << tty->Dump();
  EXPECT_EQ(tty->CursorRow(), kMenuPromptRow);
  EXPECT_EQ(tty->CursorCol(), 22);
  EXPECT_EQ(CellsNotOnBackground(*tty, kBlue), "");

  tty->Type("99");
  tty->Type(kEnter);
  EXPECT_EQ(tty->WaitExit(), Exited(0));
  EXPECT_EQ(tty->Row(1), "");
  EXPECT_EQ(tty->Row(2), " Thank you for choosing Tovek...");
  EXPECT_EQ(tty->Row(3), "");
  for (int row : {4, 5}) {  // the two notice lines, each after one blank
    EXPECT_GT(tty->Row(row).size(), 1u);
    EXPECT_EQ(tty->Row(row).front(), ' ');
  }
  EXPECT_EQ(tty->Row(6), "");
  EXPECT_EQ(tty->FindRow("Selection:"), 0) << tty->Dump();
  EXPECT_EQ(CellsNotOnBackground(*tty, kBlack), "");
  EXPECT_TRUE(ShowsForeground(*tty, 2, 2, kLightGrey));
  ExpectTerminalGivenBack(*tty);
}

// Every way out of a prompt: its status, what it writes, and the terminal
// given back each time.
TEST(ProgramFlow, EveryEndGivesItBack) {
  struct Case {
    const char* name;
    const char* keys;
    int signal;           // sent instead of keys when not 0
    const char* row23;    // regex for the row below the prompt, or null
    const char* row22;    // regex for the prompt row, or null
    std::optional<ProcessEnd> end;  // null: any end will do
  };
  const Case cases[] = {
      {"unreadable selection", "14.0\r", 0, R"(Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\.)",
       nullptr, Exited(106)},
      {"break key", "\x03", 0, "", R"(          Selection: \^C)", Exited(255)},
      {"break key after typing", "12\x03", 0, "", R"(          Selection: 12\^C)", Exited(255)},
      {"SIGTERM", "", SIGTERM, nullptr, nullptr, std::nullopt},
      {"SIGHUP", "", SIGHUP, nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tty = StartAtMenu();
    if (c.signal != 0) {
      tty->Signal(c.signal);
    } else {
      tty->Type(c.keys);
    }
    const auto end = tty->WaitExit();
    ASSERT_TRUE(end.has_value()) << "still running\n" << tty->Dump();
    if (c.end) {
      EXPECT_EQ(end, c.end) << Describe(*end);
    }
    if (c.row22) {
      EXPECT_TRUE(std::regex_match(tty->Row(22), std::regex(c.row22))) << tty->Dump();
    }
    if (c.row23) {
      EXPECT_TRUE(std::regex_match(tty->Row(23), std::regex(c.row23))) << tty->Dump();
    }
    ExpectTerminalGivenBack(*tty);
  }
}

TEST(ProgramFlow, ClosedTerminalEndsTheRun) {
  auto tty = StartAtMenu();
  tty->HangUp();
  EXPECT_TRUE(tty->WaitExit().has_value()) << "still running after the terminal closed";
}

TEST(ProgramFlow, BreakDropsTypeahead) {
  auto tty = StartAtMenu();
  tty->Type("\x03" "99\r");
  EXPECT_EQ(tty->WaitExit(), Exited(255));
  EXPECT_EQ(tty->Row(22), "          Selection: ^C");
  EXPECT_EQ(tty->Row(23), "");
}

TEST(ProgramFlow, ZeppOnABluePage) {
  auto tty = StartAtMenu();
  tty->Type("0\r");
  ASSERT_TRUE(tty->WaitForText(" Enter design frequency <mhz>:")) << tty->Dump();
  tty->Type("14.2\r");
  ASSERT_TRUE(tty->WaitForText(" <enter> for Main Menu...")) << tty->Dump();
  ASSERT_TRUE(tty->WaitQuiet());

  EXPECT_EQ(tty->Row(6), " freq  : 14.200 mhz");
  EXPECT_EQ(tty->Row(7), " lambda: 21.127 meters");
  EXPECT_EQ(tty->Row(11), "  o────────<A>─────────┐┌───────<A>──────────o");
  EXPECT_EQ(tty->Row(12), "                      feed");
  EXPECT_EQ(tty->Row(14), " Dimensions: A = 44.35 ft  <13.52 m>");
  EXPECT_EQ(tty->Cell(11, 3).text, "o");
  EXPECT_EQ(tty->Cell(11, 4).text, "─");
  EXPECT_EQ(tty->Cell(11, 24).text, "┐");
  EXPECT_EQ(tty->Cell(11, 25).text, "┌");
  EXPECT_EQ(tty->Row(17), " <enter> for Main Menu...");
  EXPECT_EQ(tty->CursorRow(), 17);
  EXPECT_EQ(tty->CursorCol(), 26);
  EXPECT_EQ(CellsNotOnBackground(*tty, kBlue), "");
  for (int col = 1; col <= 46; ++col) {
    EXPECT_TRUE(ShowsForeground(*tty, 11, col, kLightGrey))
        << "column " << col << " " << Describe(tty->Cell(11, col).fg);
  }

  tty->Type(kEnter);
  ASSERT_TRUE(tty->WaitForRow(kMenuPromptRow, "Selection:")) << tty->Dump();
  ASSERT_TRUE(tty->WaitQuiet());
  EXPECT_EQ(tty->FindRow("Dimensions"), 0) << tty->Dump();
  EXPECT_EQ(CellsNotOnBackground(*tty, kBlue), "");
}

TEST(ProgramFlow, EntryErrorSoundsTheBell) {
  auto tty = StartAtMenu();
  tty->Type("0\r");
  ASSERT_TRUE(tty->WaitForText(" Enter design frequency <mhz>:")) << tty->Dump();
  ASSERT_TRUE(tty->WaitQuiet());
  const int bells = tty->bells();
  tty->Type("30\r");
  ASSERT_TRUE(tty->WaitForText(" Entry error!  Must be < 30")) << tty->Dump();
  ASSERT_TRUE(tty->WaitQuiet());
  EXPECT_EQ(tty->bells(), bells + 1);
  EXPECT_EQ(tty->Row(6), " Enter design frequency <mhz>: 30");
  EXPECT_EQ(tty->Row(7), " Entry error!  Must be < 30");
  EXPECT_EQ(tty->Row(8), "");
  EXPECT_EQ(tty->Row(9), " Enter design frequency <mhz>:");
}

TEST(ProgramFlow, Selection666IsRed) {
  auto tty = StartAtMenu();
  tty->Type("666\r");
  ASSERT_TRUE(tty->WaitForText(" GOTCHA !!!")) << tty->Dump();
  ASSERT_TRUE(tty->WaitForText(" <enter> and return to the real world...")) << tty->Dump();
  ASSERT_TRUE(tty->WaitQuiet());
  EXPECT_EQ(tty->Row(2), " GOTCHA !!!");
  EXPECT_EQ(CellsNotOnBackground(*tty, kRed), "");
  EXPECT_TRUE(ShowsForeground(*tty, 2, 2, kLightGrey));
  EXPECT_GE(tty->bells(), 1);

  tty->Type(kEnter);
  ASSERT_TRUE(tty->WaitForRow(kMenuPromptRow, "Selection:")) << tty->Dump();
  ASSERT_TRUE(tty->WaitQuiet());
  EXPECT_EQ(CellsNotOnBackground(*tty, kBlue), "");
}

}  // namespace
}  // namespace tovek::e2e
