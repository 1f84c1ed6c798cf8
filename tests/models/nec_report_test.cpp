// What `tovek nec --summary` says of a solution where nec2c found no field
// or no match at all.
#include "models/nec_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovek::nec {
namespace {

// A model of one design frequency, swept at `points` steps from 14 MHz.
Model OneFrequency(int points) {
  Model m;
  m.name = "test";
  m.design_mhz = {14.2};
  m.deck.sweep = {14, 0.2, points};
  m.deck.pattern_mhz = {14.2};
  return m;
}

FrequencyResult At(double mhz, std::complex<double> z, double gain_db) {
  FrequencyResult r;
  r.mhz = mhz;
  r.feeds = {{1, 1, z}};
  r.pattern = {{90, 0, gain_db, gain_db, gain_db}};
  r.average_gain = 0;
  return r;
}

// nec2c prints -999.99 dB where there is no field: JSON says null for it.
TEST(SummaryJson, NoFieldIsNull) {
  const Model m = OneFrequency(2);
  Summary s = Summarise(m, {At(14, 50, -999.99), At(14.2, 50, -999.99), At(14.2, 50, -999.99)});
  s.comparison = Comparison{"dipole", "broadside", -999.99, 2.1};
  const auto j = nlohmann::json::parse(SummaryJson(m, s, "Test"));
  const auto& d = j["design"][0];
  for (const char* key : {"gain_dbi", "back_dbi", "broadside_dbi", "broadside_vertical_dbi"}) {
    EXPECT_TRUE(d[key].is_null()) << key << " = " << d[key];
  }
  EXPECT_TRUE(j["comparison"]["design_dbi"].is_null());
  EXPECT_EQ(j["comparison"]["yardstick_dbi"], 2.1);
  EXPECT_TRUE(j["comparison"]["difference_db"].is_null());
}

// The text says there is no field rather than print nec2c's marker as a
// gain.
TEST(SummaryText, NoFieldIsSaid) {
  const Model m = OneFrequency(2);
  Summary s = Summarise(m, {At(14, 50, -999.99), At(14.2, 50, -999.99), At(14.2, 50, -999.99)});
  s.comparison = Comparison{"dipole", "broadside", -999.99, 2.1};
  const std::string text = SummaryText(m, s);
  EXPECT_EQ(text.find("-999"), std::string::npos) << text;
  EXPECT_NE(text.find("   no field anywhere on the pattern's grid"), std::string::npos) << text;
  EXPECT_NE(text.find(" broadside gain no field beside a "), std::string::npos) << text;
  EXPECT_NE(text.find("'s 2.10 dBi\n"), std::string::npos) << text;
}

// Where no point of the sweep matches at all, the lowest SWR is infinite
// at a frequency of the sweep, not at 0 MHz.
TEST(SummaryText, NoMatchStaysInTheSweep) {
  const Model m = OneFrequency(2);
  const std::complex<double> shorted = -1.0;  // a negative resistance reflects it all
  const Summary s = Summarise(m, {At(14, shorted, 0), At(14.2, shorted, 0), At(14.2, shorted, 0)});
  EXPECT_EQ(s.lowest_swr_at.mhz, 14);
  EXPECT_NE(SummaryText(m, s).find(" lowest SWR infinite at 14.000 MHz"), std::string::npos)
      << SummaryText(m, s);
}

}  // namespace
}  // namespace tovek::nec
