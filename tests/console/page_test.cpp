#include "console/page.h"

#include <gtest/gtest.h>

#include <string>

namespace tovek {
namespace {

TEST(Page, ClearFillsAndHomesTheCursor) {
  Page page;
  page.Write("abc");
  page.SetBackground(4);
  page.ClearScreen();
  EXPECT_EQ(page.CursorCol(), 1);
  EXPECT_EQ(page.CursorRow(), 1);
  for (int row : {1, 25}) {
    for (int col : {1, 80}) {
      EXPECT_EQ(page.At(col, row).ch, U' ');
      EXPECT_EQ(page.At(col, row).attr, 0x47);
    }
  }
}

TEST(Page, SetBackgroundChangesNoCell) {
  Page page;
  page.SetTextAttr(0x8E);
  page.Write("x");
  page.SetBackground(9);  // colour numbers count mod 8
  EXPECT_EQ(page.TextAttr(), 0x9E);
  EXPECT_EQ(page.At(1, 1).attr, 0x8E);
}

TEST(Page, ControlCharactersMoveTheCursor) {
  Page page;
  page.Write("abc\b\bX\rY\nZ");
  EXPECT_EQ(page.RowText(1).substr(0, 3), "YXc");
  EXPECT_EQ(page.At(2, 2).ch, U'Z');
  page.ClearScreen();
  page.Write("\b");
  EXPECT_EQ(page.CursorCol(), 1);
}

TEST(Page, FullLineThenLineEndSkipsARow) {
  Page page;
  page.Write(std::string(80, '=') + "\r\n");
  EXPECT_EQ(page.CursorRow(), 3);
  EXPECT_EQ(page.CursorCol(), 1);
  page.Write("x");
  EXPECT_EQ(page.At(1, 3).ch, U'x');
  EXPECT_EQ(page.At(1, 2).ch, U' ');
}

TEST(Page, PastRow25ScrollsInBackground) {
  Page page;
  page.SetBackground(1);
  page.ClearScreen();
  for (int i = 1; i <= 25; ++i) page.Write("line " + std::to_string(i) + "\r\n");
  EXPECT_EQ(page.RowText(1).substr(0, 6), "line 2");
  EXPECT_EQ(page.RowText(24).substr(0, 7), "line 25");
  EXPECT_EQ(page.CursorRow(), 25);
  EXPECT_EQ(page.At(1, 25).attr, 0x17);
  EXPECT_EQ(page.At(1, 25).ch, U' ');
}

TEST(Page, WrapOnTheLastCellScrolls) {
  Page page;
  for (int i = 1; i < 25; ++i) page.Write("\n");
  page.Write(std::string(79, '-') + "#");
  EXPECT_EQ(page.At(80, 24).ch, U'#');
  EXPECT_EQ(page.CursorRow(), 25);
  EXPECT_EQ(page.CursorCol(), 1);
}

TEST(Page, BoxGlyphsTakeOneCellEach) {
  Page page;
  page.Write("╔═µΩ°∙╝");
  EXPECT_EQ(page.CursorCol(), 8);
  EXPECT_EQ(page.At(3, 1).ch, U'µ');
  EXPECT_EQ(page.At(6, 1).ch, U'∙');
  EXPECT_EQ(CellWidth("╔═µΩ°∙╝"), 7u);
}

}  // namespace
}  // namespace tovek
