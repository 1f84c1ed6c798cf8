#include <gtest/gtest.h>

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
      " <enter> for Main Menu...",
  };
  EXPECT_EQ(run.RowsFrom(1), expected);
  EXPECT_TRUE(run.exhausted);
  EXPECT_EQ(run.CursorRow(), 16);
  EXPECT_EQ(run.CursorCol(), 26);
}

TEST(ExtendedDoubleZepp, DimensionFigures) {
  struct Case {
    const char* freq;
    const char* line;
  };
  for (const Case& c : {Case{"7.15", " Dimensions: A = 88.08 ft  <26.85 m>"},
                        Case{"0.1", " Dimensions: A = 6297.60 ft  <1920.00 m>"}}) {
    const auto run = RunScreen(ExtendedDoubleZepp, std::string(c.freq) + "\n");
    EXPECT_EQ(run.Row(14), c.line) << c.freq;
  }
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

}  // namespace
}  // namespace tovek
