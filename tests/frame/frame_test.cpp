#include <gtest/gtest.h>

#include "frame/frame.h"
#include "support/scripted.h"

namespace tovek {
namespace {

using testing::RunScreen;

TEST(AskDesignFrequency, RetriesOnSamePage) {
  const auto run = RunScreen(AskDesignFrequency, "30\n0\n-5\n29.999\n");
  const std::vector<std::string> expected = {
      " Enter design frequency <mhz>: 30",
      " Entry error!  Must be < 30",
      "",
      " Enter design frequency <mhz>: 0",
      " Entry error!  Must be > 0",
      "",
      " Enter design frequency <mhz>: -5",
      " Entry error!  Must be > 0",
      "",
      " Enter design frequency <mhz>: 29.999",
  };
  EXPECT_EQ(run.RowsFrom(1), expected);
  ASSERT_EQ(run.tones.size(), 3u);
  EXPECT_EQ(run.tones[0].hertz, 800);
  EXPECT_EQ(run.tones[0].duration.count(), 50);
  EXPECT_FALSE(run.exhausted);
  EXPECT_EQ(Freq, 29.999);
}

TEST(AskDesignFrequency, EnterWaitsBelow) {
  const auto run = RunScreen(AskDesignFrequency, "\n\n");
  EXPECT_TRUE(run.exhausted);
  EXPECT_TRUE(run.tones.empty());
  EXPECT_EQ(run.CursorRow(), 3);
  EXPECT_EQ(run.CursorCol(), 1);
}

TEST(AskDesignFrequency, RefusedInFreq) {
  RunScreen(AskDesignFrequency, "42\n");
  EXPECT_EQ(Freq, 42);
}

TEST(AskDesignFrequency, NonNumber106) {
  const auto run = RunScreen(AskDesignFrequency, "14,2\n");
  EXPECT_EQ(run.status, 106);
  EXPECT_EQ(run.Row(2), "Runtime error 106 at 0000:0000.");
}

TEST(ShowFreqLambda, TinyFreqLongLambda) {
  const auto run = RunScreen(
      [] {
        AskDesignFrequency();
        Lambda = 300 / Freq;
        ShowFreqLambda();
      },
      "0.001\n");
  EXPECT_EQ(run.Row(3), " freq  : 0.001 mhz");
  EXPECT_EQ(run.Row(4), " lambda: 300000.000 meters");
}

}  // namespace
}  // namespace tovek
