#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/page.h"
#include "designs/designs.h"
#include "support/scripted.h"

namespace tovek {
namespace {

using testing::RunScreen;

TEST(ExtendedDoubleZepp, DesignPageAt14_2) {
  const auto run = RunScreen(ExtendedDoubleZepp, "14.2\n");
  const std::vector<std::string> expected = {
      "",
      " Tovek v1.6",
      "",
      " Extended Double Zepp Design",
      "",
      " freq  : 14.200 mhz",
      " lambda: 21.127 meters",
      "",
      "",
      "",
      "  o────────<A>─────────┐┌───────<A>──────────o",
      "                      feed",
      "",
      " Dimensions: A = 44.35 ft  <13.52 m>",
      "",
      "",
      " <enter> for Main Menu...",
  };
  EXPECT_EQ(run.RowsFrom(1), expected);
  EXPECT_TRUE(run.exhausted);
  EXPECT_EQ(run.CursorRow(), 17);
  EXPECT_EQ(run.CursorCol(), 26);
}

TEST(ExtendedDoubleZepp, ReturnsAfterEnterAtThePause) {
  const auto run = RunScreen(ExtendedDoubleZepp, "14.2\n\n");
  EXPECT_FALSE(run.exhausted);
  EXPECT_FALSE(run.stopped);
}

TEST(ExtendedDoubleZepp, OverflowAtTheWavelengthLeavesTheInputPage) {
  const auto run = RunScreen(ExtendedDoubleZepp, "1e-37\n");
  EXPECT_EQ(run.status, 205);
  EXPECT_EQ(run.Row(6), " Enter design frequency <mhz>: 1e-37");
  EXPECT_EQ(run.Row(7), "Runtime error 205 at 0000:0000.");
}

TEST(ThreeHalfWaves, DesignPageAt14_2) {
  const auto run = RunScreen(ThreeHalfWaves, "14.2\n");
  const std::vector<std::string> expected = {
      "",
      " Tovek v1.6",
      "",
      " Three Half Waves in Phase Design",
      "",
      " freq  : 14.200 mhz",
      " lambda: 21.127 meters",
      "",
      "",
      "  o──────<A>──────┐┌────<B>──┐┌──<B>───┐┌──────<A>──────o",
      "                  ││        feed       ││",
      "                  ││                   ││",
      "             C => ││              C => ││",
      "                  ││                   ││",
      "                  └┘                   └┘",
      "",
      " Dimensions:  A = 32.96 ft  <10.05 m>",
      "              B = 16.48 ft  <5.02 m>",
      "              C = 16.48 ft  <5.02 m> <see below>",
      "",
      " Phasing lines: Lines are electrical 1/4 wavelength of twinlead shorted",
      "                at the bottom end for a total length of 1/2 wavelength.",
      "",
      " <enter> for more data...",
  };
  EXPECT_EQ(run.RowsFrom(1), expected);
  EXPECT_TRUE(run.exhausted);
  EXPECT_EQ(run.CursorRow(), 24);
  EXPECT_EQ(run.CursorCol(), 26);
}

TEST(W8JKArray, DesignPageAt14_2) {
  const auto run = RunScreen(W8JKArray, "14.2\n");
  const std::vector<std::string> expected = {
      "",
      " Tovek v1.6",
      "",
      " W8JK or Lazy H Design",
      "",
      " freq  : 14.200 mhz",
      " lambda: 21.127 meters",
      "",
      "     o───────<A>───────┐┌───────<A>───────o",
      "                       ││",
      "                       ││",
      "                       ││",
      "                  B => ││ feed",
      "                       ││",
      "                       ││",
      "                       └┐",
      "     o───────<A>───────┘└───────<A>───────o",
      "",
      " Dimensions: A = 29.08 ft  <8.87 m>",
      "             B = 8.38 ft  <2.55 m> <see below>",
      "",
      " Phasing line: electrical 1/8 wavelength twinlead with",
      "               a half-twist between dipoles.",
      "",
      " <enter> for more data...",
  };
  // The page is full to the last row: nothing may have scrolled off.
  EXPECT_EQ(run.Rows(), expected);
  EXPECT_TRUE(run.exhausted);
  EXPECT_EQ(run.CursorRow(), 25);
  EXPECT_EQ(run.CursorCol(), 26);
}

struct FigureCase {
  const char* design;
  std::function<void()> screen;
  const char* freq;
  int first_row;
  std::vector<std::string> lines;
};

TEST(WireAntennas, DimensionFigures) {
  const std::vector<FigureCase> cases = {
      {"Zepp", ExtendedDoubleZepp, "7.15", 14, {" Dimensions: A = 88.08 ft  <26.85 m>"}},
      {"Zepp", ExtendedDoubleZepp, "0.1", 14, {" Dimensions: A = 6297.60 ft  <1920.00 m>"}},
      {"3/2", ThreeHalfWaves, "7.15", 17,
       {" Dimensions:  A = 65.45 ft  <19.96 m>", "              B = 32.73 ft  <9.98 m>",
        "              C = 32.73 ft  <9.98 m> <see below>"}},
      {"W8JK", W8JKArray, "7.15", 19,
       {" Dimensions: A = 57.76 ft  <17.61 m>",
        "             B = 16.64 ft  <5.07 m> <see below>"}},
  };
  for (const FigureCase& c : cases) {
    const auto run = RunScreen(c.screen, std::string(c.freq) + "\n");
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(run.Row(c.first_row + static_cast<int>(i)), c.lines[i])
          << c.design << " at " << c.freq;
    }
  }
}

// What follows the second label of a dimension line: "x ft  <y m>...".
std::string Figures(const std::string& row, std::size_t label_width) {
  return row.size() > label_width ? row.substr(label_width) : std::string();
}

TEST(ThreeHalfWaves, PhasingLineShowsTheFiguresOfTheMiddleElement) {
  for (const char* freq : {"14.2", "7.15", "29.999", "0.1", "1.234567", "0.00003"}) {
    const auto run = RunScreen(ThreeHalfWaves, std::string(freq) + "\n");
    const std::string b = Figures(run.Row(18), 18);
    const std::string c = Figures(run.Row(19), 18);
    ASSERT_FALSE(b.empty()) << freq;
    EXPECT_EQ(c, b + " <see below>") << freq;
  }
}

// The page trims trailing blanks; the written text keeps them, so drawings
// are checked there, line end included, with the stated character counts.
struct DrawingCase {
  const char* design;
  std::function<void()> screen;
  std::vector<std::pair<std::string, std::size_t>> lines;
};

void ExpectDrawing(const DrawingCase& c) {
  const auto run = RunScreen(c.screen, "14.2\n");
  std::string block;
  for (const auto& [line, count] : c.lines) {
    EXPECT_EQ(DecodeUtf8(line).size(), count) << c.design << ": " << line;
    block += line + "\r\n";
  }
  EXPECT_NE(run.transcript.find(block), std::string::npos) << c.design;
}

TEST(WireAntennas, DrawingsAreWrittenCharacterForCharacter) {
  const std::string w8jk_side = "                       ││                  ";
  const std::vector<DrawingCase> cases = {
      {"Zepp",
       ExtendedDoubleZepp,
       {{"  o────────<A>─────────┐┌───────<A>──────────o", 46},
        {"                      feed", 26}}},
      {"3/2",
       ThreeHalfWaves,
       {{"  o──────<A>──────┐┌────<B>──┐┌──<B>───┐┌──────<A>──────o", 57},
        {"                  ││        feed       ││", 41},
        {"                  ││                   ││", 41},
        {"             C => ││              C => ││", 41},
        {"                  ││                   ││", 41},
        {"                  └┘                   └┘", 41}}},
      {"W8JK",
       W8JKArray,
       {{"     o───────<A>───────┐┌───────<A>───────o", 43},
        {w8jk_side, 43},
        {w8jk_side, 43},
        {w8jk_side, 43},
        {"                  B => ││ feed             ", 43},
        {w8jk_side, 43},
        {w8jk_side, 43},
        {"                       └┐                  ", 43},
        {"     o───────<A>───────┘└───────<A>───────o", 43}}},
  };
  for (const DrawingCase& c : cases) ExpectDrawing(c);
}

// A notes page from the row under its title to the pause prompt, one letter
// a row: 'n' a notes line (one blank, then text), '-' an empty row, 'P' the
// prompt.
struct NotesCase {
  const char* design;
  std::function<void()> screen;
  std::string title;
  std::string layout;
  std::vector<std::string> figures;  // each must appear somewhere in the notes
};

void ExpectNotes(const NotesCase& c) {
  const auto run = RunScreen(c.screen, "14.2\n\n");
  EXPECT_TRUE(run.exhausted) << c.design;
  const auto rows = run.Rows();
  EXPECT_EQ(rows[1], " Tovek v1.6") << c.design;
  EXPECT_EQ(rows[3], c.title) << c.design;
  std::string text;
  std::string layout;
  for (std::size_t r = 4; r < rows.size(); ++r) {
    const std::string& row = rows[r];
    if (row == " <enter> for Main Menu...") {
      layout += 'P';
      EXPECT_EQ(run.RowsFrom(static_cast<int>(r) + 2), std::vector<std::string>{}) << c.design;
      break;
    }
    if (row.empty()) {
      layout += '-';
      continue;
    }
    layout += 'n';
    EXPECT_TRUE(row.size() > 1 && row[0] == ' ' && row[1] != ' ') << c.design << ": " << row;
    EXPECT_LE(DecodeUtf8(row).size(), 79u) << c.design << ": " << row;
    text += row + ' ';
  }
  EXPECT_EQ(layout, c.layout) << c.design;
  for (const std::string& figure : c.figures) {
    EXPECT_NE(text.find(figure), std::string::npos) << c.design << ": " << figure;
  }
}

TEST(WireAntennas, NotesPages) {
  const std::vector<NotesCase> cases = {
      {"3/2", ThreeHalfWaves, " Three Half Waves cont.", "-nnnnnnnnn-nn-P",
       {"half the design frequency", "grid dip meter", "rolled up", "de-tunes", "#12",
        "ladder line", "open-wire line", "balun and coax"}},
      {"W8JK", W8JKArray, " W8JK array cont.", "-nnn-nnnnn--P",
       {"halfway between", "twinlead", "balun and coax", "1/2 wavelength above ground",
        "bi-directional", "rotatable mast", "two-element beam"}},
  };
  for (const NotesCase& c : cases) ExpectNotes(c);
}

TEST(WireAntennas, PausesForMoreThenForTheMainMenuThenReturns) {
  for (const auto& [design, screen] :
       std::vector<std::pair<const char*, std::function<void()>>>{
           {"3/2", ThreeHalfWaves}, {"W8JK", W8JKArray}}) {
    const auto design_page = RunScreen(screen, "14.2\n");
    EXPECT_EQ(design_page.Row(design_page.CursorRow()), " <enter> for more data...") << design;
    const auto notes_page = RunScreen(screen, "14.2\n\n");
    EXPECT_EQ(notes_page.Row(notes_page.CursorRow()), " <enter> for Main Menu...") << design;
    const auto done = RunScreen(screen, "14.2\n\n\n");
    EXPECT_FALSE(done.exhausted) << design;
    EXPECT_FALSE(done.stopped) << design;
  }
}

}  // namespace
}  // namespace tovek
