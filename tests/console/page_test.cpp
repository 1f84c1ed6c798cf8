#include "console/page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

// A renderer passes over the rows whose stamps it has seen: a stamp must
// change with every change to its row, never with a change elsewhere, and
// never be the same for two pages that differ.
TEST(Page, StampsChangeWithTheirRows) {
  Page page;
  auto stamps = [&] {
    std::vector<Page::Stamp> all;
    for (int row = 1; row <= Page::kRows; ++row) all.push_back(page.RowStamp(row));
    return all;
  };
  auto changed_rows = [&](const std::vector<Page::Stamp>& before) {
    std::vector<int> rows;
    for (int row = 1; row <= Page::kRows; ++row) {
      if (page.RowStamp(row) != before[static_cast<std::size_t>(row - 1)]) rows.push_back(row);
    }
    return rows;
  };
  page.Write("abc");
  std::vector<Page::Stamp> before = stamps();
  page.Write("d");
  EXPECT_EQ(changed_rows(before), std::vector<int>{1});
  before = stamps();
  page.Write("\r\n\r\n");  // the cursor moves, no cell changes
  page.SetBackground(4);
  EXPECT_EQ(changed_rows(before), std::vector<int>{});
  page.Write("x\by");  // twice on one row between two looks
  EXPECT_EQ(changed_rows(before), std::vector<int>{3});
  before = stamps();
  page.ClearScreen();
  EXPECT_EQ(changed_rows(before).size(), 25u);
  before = stamps();
  page.ClearScreen();  // nothing to clear: every row is blank already
  EXPECT_EQ(changed_rows(before), std::vector<int>{});
  page.Write("\r\n\r\nx");
  before = stamps();
  page.ClearScreen();
  EXPECT_EQ(changed_rows(before), std::vector<int>{3});
  EXPECT_EQ(page.At(1, 3), (Cell{U' ', 0x47}));
  before = stamps();
  for (int i = 0; i < 25; ++i) page.Write("\n");  // scrolls from row 25 on
  EXPECT_EQ(changed_rows(before).size(), 25u);
  page.Write("\r\n" + std::string(80, '#'));  // row 24 full, the cursor on 25
  for (int i = 0; i < 3; ++i) page.Write("\n");
  page.ClearScreen();  // the full row has scrolled up to row 21, and is cleared there
  EXPECT_EQ(page.RowText(21), std::string(80, ' '));
}

// Write takes shortcuts for the common texts (ASCII a row at a time, a
// clear that fills only the rows written); every text must leave the page
// as putting its characters one by one does, and every clear a page wholly
// blank, whatever was written, scrolled or recoloured before.
TEST(Page, WriteIsPutOneByOne) {
  const std::vector<std::string> pieces = {
      "a", "Tovek v1.6 ", "0123456789abcdef", std::string(79, '-'), std::string(81, '='), "\r\n", "\r", "\n",
      "\b", "\x01", "\x7f", "\xc2\xb5H", "\xe2\x95\x91", "\xb5", "\xe2\x95",  // a stray byte, a cut-off glyph
  };
  std::mt19937 random(2577);
  Page fast;
  Page slow;
  for (int step = 0; step < 4000; ++step) {
    switch (random() % 16) {
      case 0:
        fast.ClearScreen();
        slow.ClearScreen();
        for (int row = 1; row <= Page::kRows; ++row) {
          ASSERT_EQ(fast.RowText(row), std::string(80, ' ')) << "row " << row << " at step " << step;
          for (int col = 1; col <= Page::kCols; ++col) ASSERT_EQ(fast.At(col, row).attr, fast.TextAttr());
        }
        break;
      case 1: {
        const int colour = static_cast<int>(random() % 8);
        fast.SetBackground(colour);
        slow.SetBackground(colour);
        break;
      }
      default: {
        std::string text;
        for (int k = static_cast<int>(random() % 4); k >= 0; --k) text += pieces[random() % pieces.size()];
        const int row = fast.CursorRow();
        // A text said to be glyphs alone is passed on unsearched: it must be.
        if (fast.Write(text)) {
          ASSERT_TRUE(std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
              << text;
          ASSERT_EQ(fast.CursorRow(), row) << text;
        }
        for (const char32_t ch : DecodeUtf8(text)) slow.Put(ch);
        ASSERT_TRUE(fast == slow) << "after writing \"" << text << "\" at step " << step;
      }
    }
  }
}

TEST(Page, DivergedCopiesDifferInStamp) {
  Page page;
  page.Write("same");
  const Page copy = page;
  EXPECT_EQ(copy.RowStamp(1), page.RowStamp(1));
  EXPECT_TRUE(copy == page);
  Page left = page;
  Page right = page;
  left.Write("L");
  right.Write("R");
  EXPECT_NE(left.RowStamp(1), right.RowStamp(1));
  EXPECT_NE(left.RowStamp(1), page.RowStamp(1));
  right = left;
  EXPECT_TRUE(right == left);
  left.Write("1");
  right.Write("2");
  EXPECT_NE(left.RowStamp(1), right.RowStamp(1));
  // Two fresh pages are alike, stamps and all.
  EXPECT_EQ(Page().RowStamp(5), Page().RowStamp(5));
}

}  // namespace
}  // namespace tovek
