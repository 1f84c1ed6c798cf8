#include "designs/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/numbers.h"
#include "designs/computations.h"
#include "support/scripted.h"

namespace tovek {
namespace {

using testing::RunScreen;
using testing::RunWholeProgram;

TEST(DesignCatalogue, MenuAndScreen) {
  std::set<std::string_view> names;
  for (const DesignEntry& entry : Designs()) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_TRUE(names.insert(entry.name).second) << "name used twice";
    EXPECT_EQ(FindDesign(entry.name), &entry);
    const auto via_menu = RunWholeProgram("\n" + std::to_string(entry.menu) + "\n");
    EXPECT_EQ(via_menu.Showing(), entry.title);
    EXPECT_EQ(RunScreen(entry.screen, "").Row(4), entry.title);
  }
  EXPECT_EQ(names.size(), 14u);
  EXPECT_EQ(FindDesign("dipole"), nullptr);
}

// The typed figures, in their own units, give the numbers the pages print.
TEST(DesignFigures, InTheirNamedUnits) {
  const auto lpda = ComputeLogPeriodicYagi5(14, 28);
  const auto rhombic = ComputeHorizontalRhombic(14.2, 20);
  const auto w2pv = ComputeW2PVYagi(14.2);
  const auto quad = ComputeTwoElementQuad(14.2);
  const auto zl = ComputeZLSpecial(14.2);
  const auto vertical = ComputeLinearLoadedVertical(7.15);
  struct Case {
    const char* what;
    Real value;
    int decimals;
    const char* printed;
  };
  const Case cases[] = {
      {"zepp a", ComputeExtendedDoubleZepp(14.2).a, 2, "44.35"},
      {"zepp lambda, metres", ComputeExtendedDoubleZepp(14.2).lambda, 3, "21.127"},
      {"collinear b", ComputeThreeHalfWaves(14.2).b, 2, "16.48"},
      {"w8jk b", ComputeW8JKArray(14.2).b, 2, "8.38"},
      {"zl-special c", zl.c, 2, "8.40"},
      {"bobtail b", ComputeBobtailCurtain(14.2).b, 2, "15.85"},
      {"bruce a", ComputeBruceArray(14.2).a, 2, "16.48"},
      {"sterba b", ComputeSterbaCurtain(14.2).b, 2, "32.96"},
      {"curtain b, the row spacing", ComputeDipoleCurtain2x2(14.2).b, 2, "32.96"},
      {"quad c, the loop spacing", quad.c, 2, "13.86"},
      {"vertical a", vertical.a, 3, "4.909"},
      {"vertical c", vertical.c, 3, "22.909"},
      // The page shows half-lengths; the figures are whole elements.
      {"lpda la, full length", lpda.la, 2, "24.27"},
      {"lpda le, full length", lpda.le, 2, "36.99"},
      {"lpda s4", lpda.s4, 2, "3.70"},
      {"lpda length", lpda.length, 2, "12.72"},
      {"lpda z0, ohms", lpda.z0, 2, "570.77"},
      {"lpda d, inches", lpda.d, 2, "4.96"},
      {"w2pv director", w2pv.director, 2, "32.50"},
      {"w2pv spacing", w2pv.spacing, 2, "10.39"},
      {"rhombic side, feet", rhombic.side_ft, 3, "296.192"},
      {"rhombic side, metres", rhombic.side_m, 3, "90.302"},
      {"rhombic a, degrees", rhombic.a, 1, "140.0"},
      {"rhombic height, metres", rhombic.height_m, 3, "15.443"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, 0, c.decimals), c.printed) << c.what;
}

TEST(DesignRules, HighestAboveLowest) {
  const EntryRules rules = HighestFrequencyRules(14);
  ASSERT_NE(Refusal(rules, 14), nullptr);
  EXPECT_EQ(Refusal(rules, 14)->must_be, "> 14.00");
  EXPECT_EQ(Refusal(rules, 30)->must_be, "< 30");
  EXPECT_EQ(Refusal(rules, 14.35), nullptr);
}

}  // namespace
}  // namespace tovek
