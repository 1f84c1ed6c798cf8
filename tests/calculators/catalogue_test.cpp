#include "calculators/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calculators/computations.h"
#include "console/numbers.h"
#include "support/scripted.h"

namespace tovek {
namespace {

using testing::RunWholeProgram;

TEST(CalculatorCatalogue, MenuSelection) {
  std::set<std::string_view> names;
  for (const CalculatorEntry& entry : Calculators()) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_TRUE(names.insert(entry.name).second) << "name used twice";
    EXPECT_EQ(FindCalculator(entry.name), &entry);
    EXPECT_EQ(RunWholeProgram("\n" + std::to_string(entry.menu) + "\n").Showing(), entry.title);
  }
  EXPECT_EQ(names.size(), 5u);
  EXPECT_EQ(FindCalculator("zepp"), nullptr);
}

TEST(CalculatorFigures, WorkingUnits) {
  const auto sun = ComputeSunrise(35.9, 80.5, 172);
  EXPECT_TRUE(sun.crosses_horizon);
  EXPECT_EQ(sun.rise, 10 * 60 + 6);  // minutes; the page prints 1006
  EXPECT_EQ(sun.set, 42);
  EXPECT_FALSE(ComputeSunrise(90, 0, 100).crosses_horizon);

  const auto lcf = ComputeInductance(100, 7000);
  EXPECT_EQ(FormatFixed(lcf.l * 1e6, 0, 6), "5.169448");                             // henries
  EXPECT_EQ(FormatFixed(ComputeCapacitance(5, 7000).c, 0, 6), "103.388963");         // picofarads
  EXPECT_EQ(FormatFixed(ComputeFrequency(10, 100).f, 0, 0), "5032921");              // hertz
  EXPECT_EQ(FormatFixed(ComputeOpenWire(600).spacing[5], 0, 2), "2.51");             // #20, inches
  EXPECT_EQ(FormatFixed(ComputeHalfWaveLength(14.2, 0.66).length, 0, 3), "22.868");  // feet
}

}  // namespace
}  // namespace tovek
