#include "frame/results.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scripted.h"

namespace tovek {
namespace {

using testing::RunScreen;

TEST(WriteResult, DrawingLabelAndFigures) {
  ResultLine line = LengthLine(SheetKey{"a"}, " A = ", 44.3478, {.tail = " m> <see below>"});
  line.drawing = "  ──┤├── ";
  const auto run = RunScreen([&] { WriteResult(line); }, "");
  EXPECT_EQ(run.Row(1), "  ──┤├──  A = 44.35 ft  <13.52 m> <see below>");
  EXPECT_EQ(run.CursorRow(), 2);
}

TEST(WriteResult, FaultKeepsWhatWasWritten) {
  const Figure overflows{[] { return Real(1e38) * 10; }, 3, 2, {}, {}};
  const ResultLine line{SheetKey{"x"}, " X = ", {Fixed(2, 3, 1, " and ", ""), overflows}, {}};
  const auto run = RunScreen([&] { WriteResult(line); }, "");
  EXPECT_EQ(run.status, 205);
  EXPECT_EQ(run.Row(1), " X = 2.0 and Runtime error 205 at 0000:0000.");
}

TEST(WriteResult, AnyCallableIsAFigure) {
  // A figure that captures more than a few numbers is held on the heap;
  // the copies of its line share it and print the same.
  const std::string typed = "12.25";
  const ResultLine held = ValueLine(SheetKey{"x"}, " X = ", {[typed] { return Real(std::stod(typed)); }, 3, 1, " V", "V"});
  const ResultLine copy = held;
  const std::function<Real()> function = [] { return Real(2.0); };
  const ResultLine wrapped = ValueLine(SheetKey{"y"}, " Y = ", {function, 6, 3, {}, {}});
  const auto run = RunScreen([&] { WriteResults(std::vector<ResultLine>{copy, held, wrapped}); }, "");
  EXPECT_EQ(run.Rows()[0], " X = 12.3 V");
  EXPECT_EQ(run.Rows()[1], " X = 12.3 V");
  EXPECT_EQ(run.Rows()[2], " Y =  2.000");
  EXPECT_THROW((Figures{Fixed(1, 3, 2, {}, {}), Fixed(2, 3, 2, {}, {}), Fixed(3, 3, 2, {}, {})}), std::length_error);
}

// A label put together at run time is held by its line, a literal only
// pointed at: either kind keeps its text through the copies and moves of
// building sheets one after another (short held texts sit in the string
// itself, so a label must not point into the one it was moved from).
TEST(WriteResult, LabelsSurviveMoves) {
  std::string built = " B";
  built += " = ";
  const std::string long_built = built + std::string(30, '.');
  std::vector<Sheet> sheets;
  for (int i = 0; i < 40; ++i) {  // the vector moves its sheets as it grows
    sheets.push_back({"", {LengthLine(SheetKey{"a"}, " A = ", 1), LengthLine(SheetKey{"b"}, built, 2),
                           ValueLine(SheetKey{"c"}, long_built, Fixed(3, 3, 1, {}, {})),
                           ValueLine(SheetKey{"d"}, Label::Literal(" D = "), Fixed(4, 3, 1, {}, {}))}});
  }
  sheets.erase(sheets.begin(), sheets.begin() + 39);
  const ResultLines copy = sheets.back().lines;
  const auto run = RunScreen([&] { WriteResults(copy); }, "");
  EXPECT_EQ(run.Rows()[0], " A = 1.00 ft  <0.30 m>");
  EXPECT_EQ(run.Rows()[1], " B = 2.00 ft  <0.61 m>");
  EXPECT_EQ(run.Rows()[2], long_built + "3.0");
  EXPECT_EQ(run.Rows()[3], " D = 4.0");
  EXPECT_EQ(copy[1].label, " B = ");
  EXPECT_TRUE(Label().empty());
}

}  // namespace
}  // namespace tovek
