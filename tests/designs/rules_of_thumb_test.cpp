// The designs the menu does not list print what their published rules of
// thumb give: each length worked out here again from the reference's own
// formula, at the three bands builders use most and with the options a
// builder changes. Their notes fit a page and name where the rule is from.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "console/numbers.h"
#include "designs/catalogue.h"
#include "frame/results.h"

namespace tovek {
namespace {

constexpr double kPiHere = 3.14159265358979323846;
double Degrees(double d) { return d * kPiHere / 180; }

// The options a case sets, by field.
struct Options {
  double apex = 0, short_leg = 0, awg = 0, radials = 0, slope = 0;
};

DesignInput InputFor(const DesignEntry& design, double mhz, const Options& o) {
  DesignInput in = InputAt(design, mhz);
  if (design.needs == DesignNeeds::kBands) in.bands = {mhz, 2 * mhz};
  if (o.apex > 0) in.apex_angle = o.apex;
  if (o.short_leg > 0) in.short_leg = o.short_leg;
  if (o.awg > 0) in.awg = o.awg;
  if (o.radials > 0) in.radials = o.radials;
  if (o.slope > 0) in.radial_slope = o.slope;
  return in;
}

// L. B. Cebik's Moxon program (QST, June 2000), as its listing has it: the
// dimension in feet of `letter` for a wire of `mm` at `f` MHz.
double CebikFeet(char letter, double f, double mm) {
  const double d1 = 0.4342945 * std::log(mm / (299792.5 / f));
  const double a = -0.0008571428571 * d1 * d1 - 0.009571428571 * d1 + 0.3398571429;
  const double b = -0.002142857143 * d1 * d1 - 0.02035714286 * d1 + 0.008285714286;
  const double c = 0.001809523381 * d1 * d1 + 0.01780952381 * d1 + 0.05164285714;
  const double d = 0.001 * d1 + 0.07178571429;
  const double wavelengths = letter == 'a' ? a : letter == 'b' ? b : letter == 'c' ? c : letter == 'd' ? d : b + c + d;
  return wavelengths * 983.5592 / f;
}
// #14 and #10, as the American wire gauge has them.
constexpr double kAwg14Mm = 1.628;
constexpr double kAwg10Mm = 2.588;

struct RuleCase {
  const char* design;
  const char* key;
  std::function<double(double f)> feet;  // the reference's figure
  Options options = {};
};

const RuleCase kRules[] = {
    // The ARRL Antenna Book's half wave, 468 / f ft, and its quarter wave.
    {"dipole", "leg", [](double f) { return 234 / f; }},
    {"dipole", "total", [](double f) { return 468 / f; }},
    {"inverted-v", "leg", [](double f) { return 234 / f; }},
    {"inverted-v", "span", [](double f) { return 2 * 234 / f * std::sin(Degrees(60)); }},
    {"inverted-v", "drop", [](double f) { return 234 / f * std::cos(Degrees(60)); }},
    {"inverted-v", "span", [](double f) { return 2 * 234 / f * std::sin(Degrees(45)); }, {.apex = 90}},
    {"inverted-v", "drop", [](double f) { return 234 / f * std::cos(Degrees(45)); }, {.apex = 90}},
    {"efhw", "radiator", [](double f) { return 468 / f; }},
    // AA5TB's counterpoise, 0.05 of a wavelength of 984 / f ft.
    {"efhw", "counterpoise", [](double f) { return 0.05 * 984 / f; }},
    // Fed a third of the way along, or at the 36 % a builder may choose.
    {"ocf", "short_leg", [](double f) { return 468 / f / 3; }},
    {"ocf", "long_leg", [](double f) { return 468 / f * 2 / 3; }},
    {"ocf", "short_leg", [](double f) { return 468 / f * 0.36; }, {.short_leg = 36}},
    {"ocf", "long_leg", [](double f) { return 468 / f * 0.64; }, {.short_leg = 36}},
    // Each band's pair: the band and the one an octave up.
    {"fan", "band_1", [](double f) { return 234 / f; }},
    {"fan", "band_2", [](double f) { return 234 / (2 * f); }},
    // The full-wave loop, 1005 / f ft, in three equal sides.
    {"delta-loop", "total", [](double f) { return 1005 / f; }},
    {"delta-loop", "side", [](double f) { return 1005 / f / 3; }},
    {"delta-loop", "apex_height", [](double f) { return 1005 / f / 3 * std::sqrt(3.0) / 2; }},
    {"moxon", "a", [](double f) { return CebikFeet('a', f, kAwg14Mm); }},
    {"moxon", "b", [](double f) { return CebikFeet('b', f, kAwg14Mm); }},
    {"moxon", "c", [](double f) { return CebikFeet('c', f, kAwg14Mm); }},
    {"moxon", "d", [](double f) { return CebikFeet('d', f, kAwg14Mm); }},
    {"moxon", "e", [](double f) { return CebikFeet('e', f, kAwg14Mm); }},
    {"moxon", "a", [](double f) { return CebikFeet('a', f, kAwg10Mm); }, {.awg = 10}},
    {"moxon", "c", [](double f) { return CebikFeet('c', f, kAwg10Mm); }, {.awg = 10}},
    {"ground-plane", "radiator", [](double f) { return 234 / f; }},
    {"ground-plane", "radial", [](double f) { return 234 / f; }},
    {"ground-plane", "tip_drop", [](double f) { return 234 / f * std::sin(Degrees(45)); }},
    {"ground-plane", "tip_reach", [](double f) { return 234 / f * std::cos(Degrees(45)); }},
    {"ground-plane", "tip_drop", [](double f) { return 234 / f * std::sin(Degrees(30)); }, {.radials = 3, .slope = 30}},
};

TEST(RulesOfThumb, AsTheReferenceGives) {
  for (const RuleCase& c : kRules) {
    const DesignEntry* design = FindDesign(c.design);
    ASSERT_NE(design, nullptr) << c.design;
    for (double f : {3.8, 7.1, 14.2}) {
      SCOPED_TRACE(std::string(c.design) + " " + c.key + " at " + std::to_string(f));
      const Sheet sheet = design->sheet(InputFor(*design, f, c.options));
      const ResultLine& line = sheet.Line(SheetKey(c.key));
      ASSERT_GE(line.figures.size(), 1u);
      EXPECT_EQ(line.figures[0].unit, "ft");
      EXPECT_EQ(Evaluate(line.figures[0]).text, FormatFixed(c.feet(f), 3, 2));
    }
  }
}

// Every design the menu does not list says where its rule is from, in its
// help and its notes, and its notes fit the page the menu's designs have.
TEST(RulesOfThumb, NamedAndFitThePage) {
  struct Source {
    const char* design;
    const char* named;  // in the rule and in the notes
  } sources[] = {
      {"dipole", "ARRL"}, {"inverted-v", "ARRL"}, {"efhw", "AA5TB"},      {"ocf", "ARRL"},
      {"fan", "ARRL"},    {"delta-loop", "ARRL"}, {"moxon", "Cebik"},     {"ground-plane", "ARRL"},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.design);
    const DesignEntry* design = FindDesign(s.design);
    ASSERT_NE(design, nullptr);
    EXPECT_FALSE(design->menu);
    EXPECT_NE(design->rule.find(s.named), std::string_view::npos) << design->rule;
    std::string notes;
    for (std::string_view line : design->notes()) notes += std::string(line) + "\n";
    EXPECT_NE(notes.find(s.named), std::string::npos);
  }
  for (const DesignEntry& design : Designs()) {
    SCOPED_TRACE(std::string(design.name));
    EXPECT_EQ(design.rule.empty(), design.menu.has_value()) << "a rule of thumb for each design the menu does not list";
    for (std::string_view line : design.notes()) {
      EXPECT_LE(line.size(), 79u) << line;
      EXPECT_TRUE(line.empty() || line.front() == ' ') << line;
    }
  }
}

// The fan lists its bands lowest first, whatever order they are given in,
// each with its frequency as the frequency block prints it.
TEST(RulesOfThumb, FanBandsInOrder) {
  const DesignEntry* fan = FindDesign("fan");
  ASSERT_NE(fan, nullptr);
  DesignInput in;
  in.bands = {21.2, 7.1, 14.2};
  const Sheet sheet = fan->sheet(in);
  ASSERT_EQ(sheet.lines.size(), 3u);
  std::vector<std::string> labels;
  for (const ResultLine& line : sheet.lines) labels.emplace_back(line.label.text());
  EXPECT_EQ(labels, (std::vector<std::string>{" Band 1:  7.100 mhz, each leg = ", " Band 2: 14.200 mhz, each leg = ",
                                               " Band 3: 21.200 mhz, each leg = "}));
  EXPECT_EQ(Evaluate(sheet.Line(SheetKey("band_3")).figures[0]).text, FormatFixed(234 / 21.2, 3, 2));
}

}  // namespace
}  // namespace tovek
