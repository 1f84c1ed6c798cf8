#include <gtest/gtest.h>

#include <string>

#include "console/page.h"
#include "app/program.h"
#include "support/scripted.h"

namespace tovek {
namespace {

using testing::RunWholeProgram;

constexpr const char* kMenuTop = "          ║                        TOVEK v1.6                         ║";
constexpr const char* kSelectionPrompt = "          Selection:";

TEST(TitleScreen, WaitsForEnterOnABluePage) {
  const auto run = RunWholeProgram("");
  EXPECT_EQ(run.Row(7), "          ╔════════════════════════════════════════════════════╗");
  EXPECT_EQ(run.Row(9), "          ║                    TOVEK v1.6                      ║");
  EXPECT_EQ(run.Row(11), "          ║           High Frequency Antenna Design            ║");
  EXPECT_EQ(run.Row(15), "          ╚════════════════════════════════════════════════════╝");
  EXPECT_EQ(run.Row(17), "                          <enter> to continue...");
  EXPECT_EQ(CellWidth(run.page.RowText(13)), 80u);
  EXPECT_EQ(run.Row(13).substr(0, 13), "          ║");
  EXPECT_EQ(run.CursorRow(), 17);
  EXPECT_EQ(run.CursorCol(), 49);
  EXPECT_EQ(run.page.At(1, 1).attr, 0x17);
  EXPECT_EQ(run.page.At(80, 25).attr, 0x17);
}

TEST(MainMenu, LayoutAndPrompt) {
  const auto run = RunWholeProgram("\n");
  EXPECT_EQ(run.Row(4), "");
  EXPECT_EQ(run.Row(5), "          ╔═══════════════════════════════════════════════════════════╗");
  EXPECT_EQ(run.Row(6), kMenuTop);
  EXPECT_EQ(run.Row(12), "          ║ <4> Bobtail Curtain         ╟─────────────────────────────╢");
  EXPECT_EQ(run.Row(20), "          ╚═════════════════════════════╩═════════════════════════════╝");
  EXPECT_EQ(run.Row(21), "");
  EXPECT_EQ(run.Row(22), kSelectionPrompt);
  EXPECT_EQ(run.CursorRow(), 22);
  EXPECT_EQ(run.CursorCol(), 22);
  // The notice cell keeps its box width.
  EXPECT_EQ(run.page.At(41, 19).ch, U'║');
  EXPECT_EQ(run.page.At(71, 19).ch, U'║');
}

struct ExitCase {
  const char* typed;
  int status;
};

TEST(MainMenu, WaysOut) {
  const ExitCase cases[] = {
      {"99\n", 0}, {"$63\n", 0}, {"14.0\n", 106}, {"1e1\n", 106}, {"2147483648\n", 106}, {"abc\n", 106},
  };
  for (const ExitCase& c : cases) {
    const auto run = RunWholeProgram(std::string("\n") + c.typed);
    EXPECT_TRUE(run.stopped) << c.typed;
    EXPECT_EQ(run.status, c.status) << c.typed;
  }
}

TEST(ExitScreen, StaysOnABlackPage) {
  const auto run = RunWholeProgram("\n99\n");
  EXPECT_EQ(run.Row(1), "");
  EXPECT_EQ(run.Row(2), " Thank you for choosing Tovek...");
  EXPECT_EQ(run.Row(3), "");
  EXPECT_FALSE(run.Row(4).empty());
  EXPECT_FALSE(run.Row(5).empty());
  EXPECT_EQ(run.Row(6), "");
  EXPECT_EQ(run.CursorRow(), 7);
  EXPECT_EQ(Background(run.page.At(1, 1).attr), 0);
  EXPECT_EQ(Foreground(run.page.At(1, 1).attr), 7);
  EXPECT_EQ(run.transcript.back(), '\n');
}

TEST(MainMenu, BadEntryReportsBelow) {
  const auto run = RunWholeProgram("\n14.0\n");
  EXPECT_EQ(run.Row(22), "          Selection: 14.0");
  EXPECT_EQ(run.Row(23), "Runtime error 106 at 0000:0000.");
}

TEST(MainMenu, UnlistedRedrawsAtOnce) {
  for (const char* typed : {"20", "-1", "100", "15 9", "-32768"}) {
    const auto run = RunWholeProgram(std::string("\n") + typed + "\n");
    EXPECT_TRUE(run.exhausted) << typed;
    if (std::string(typed) == "15 9") continue;  // 15 is a calculator, checked elsewhere
    EXPECT_EQ(run.Row(6), kMenuTop) << typed;
    EXPECT_EQ(run.Row(22), kSelectionPrompt) << typed;
    EXPECT_TRUE(run.tones.empty()) << typed;
  }
}

TEST(MainMenu, SelectionsReachTheirScreens) {
  struct Case {
    const char* typed;
    int row;
    const char* shows;
  };
  // 65536 keeps its low 16 bits: selection 0; a blank ends the entry.
  for (const Case& c : {Case{"0", 4, " Extended Double Zepp Design"}, Case{"65536", 4, " Extended Double Zepp Design"},
                        Case{"  0 and more", 4, " Extended Double Zepp Design"}}) {
    const auto run = RunWholeProgram(std::string("\n") + c.typed + "\n");
    EXPECT_EQ(run.Row(c.row), c.shows) << c.typed;
  }
}

TEST(MainMenu, EmptyLinesWaitOnTheNextRows) {
  const auto run = RunWholeProgram("\n\n\n");
  EXPECT_EQ(run.CursorRow(), 24);
  EXPECT_EQ(run.CursorCol(), 1);
}

TEST(MainMenu, BlueAgainAfterADesign) {
  const auto run = RunWholeProgram("\n0\n14.2\n\n");
  EXPECT_EQ(run.Row(6), kMenuTop);
  EXPECT_EQ(run.page.At(1, 1).attr, 0x17);
}

TEST(MainMenu, ManyPassesDoNotGrowTheStack) {
  std::string keys = "\n";
  for (int i = 0; i < 20000; ++i) keys += "20\n";
  keys += "99\n";
  const auto run = RunWholeProgram(keys);
  EXPECT_TRUE(run.stopped);
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace tovek
