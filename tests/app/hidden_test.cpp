#include <gtest/gtest.h>

#include "console/page.h"
#include "app/hidden.h"
#include "support/scripted.h"

namespace tovek {
namespace {

using testing::RunScreen;
using testing::RunWholeProgram;

bool WholePageHasBackground(const Page& page, int colour) {
  for (int row = 1; row <= Page::kRows; ++row) {
    for (int col = 1; col <= Page::kCols; ++col) {
      if (Background(page.At(col, row).attr) != colour) return false;
    }
  }
  return true;
}

TEST(AboutScreen, FitsWithoutScrolling) {
  const auto run = RunScreen(AboutScreen, "");
  const auto rows = run.Rows();
  // Rows 1-19 are the page, 20 the pause's empty line, 21 its prompt.
  for (int empty : {1, 3, 5, 6, 7, 10, 12, 14, 16, 18, 20}) {
    EXPECT_EQ(rows[empty - 1], "") << "row " << empty;
  }
  for (int text : {2, 4, 8, 9}) {
    EXPECT_EQ(rows[text - 1].rfind(" ", 0), 0u) << "row " << text;
    EXPECT_NE(rows[text - 1].substr(1, 1), " ") << "row " << text;
  }
  // Contact lines: five blanks of indent.
  for (int contact : {13, 15, 17}) {
    EXPECT_EQ(rows[contact - 1].rfind("     ", 0), 0u) << "row " << contact;
    EXPECT_NE(rows[contact - 1][5], ' ') << "row " << contact;
  }
  EXPECT_EQ(rows[10], " The author may be contacted via:");
  EXPECT_EQ(rows[18], " All comments or suggestions are welcomed!");
  EXPECT_EQ(rows[20], " <enter> for Main Menu...");
  EXPECT_EQ(run.RowsFrom(22), std::vector<std::string>{});
  // Row 6 holds a single blank: written, so the cursor passed it.
  EXPECT_EQ(run.page.RowText(6), std::string(80, ' '));
  EXPECT_EQ(run.CursorRow(), 21);
  EXPECT_EQ(run.CursorCol(), 26);
  EXPECT_TRUE(WholePageHasBackground(run.page, 1));
}

TEST(GotchaScreen, RedPageThenToneThenText) {
  const auto run = RunScreen(GotchaScreen, "");
  ASSERT_EQ(run.tones.size(), 1u);
  EXPECT_EQ(run.tones[0].hertz, 800);
  EXPECT_EQ(run.tones[0].duration.count(), 50);
  // At the tone the page is already red and still empty.
  const Page& at_tone = run.tones[0].page;
  EXPECT_TRUE(WholePageHasBackground(at_tone, 4));
  for (int row = 1; row <= Page::kRows; ++row) {
    EXPECT_EQ(testing::TrimRight(at_tone.RowText(row)), "") << "row " << row;
  }

  const std::vector<std::string> expected = {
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
      " <enter> and return to the real world...",
  };
  EXPECT_EQ(run.RowsFrom(1), expected);
  EXPECT_TRUE(WholePageHasBackground(run.page, 4));
  EXPECT_EQ(run.CursorRow(), 11);
  EXPECT_EQ(run.CursorCol(), 41);
  EXPECT_TRUE(run.exhausted);
}

TEST(GotchaScreen, MenuAfterIsBlue) {
  const auto run = RunWholeProgram("\n666\n\n");
  EXPECT_TRUE(run.exhausted);
  ASSERT_EQ(run.tones.size(), 1u);
  EXPECT_TRUE(WholePageHasBackground(run.tones[0].page, 4));
  EXPECT_TRUE(WholePageHasBackground(run.page, 1));
  EXPECT_NE(run.Row(6).find("TOVEK v1.6"), std::string::npos);
  EXPECT_EQ(run.Row(22), "          Selection:");
}

}  // namespace
}  // namespace tovek
