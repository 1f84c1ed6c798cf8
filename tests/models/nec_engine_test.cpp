#include "models/nec_engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tovek::nec {
namespace {

// The parts of a nec2c run the reader uses, as nec2c prints them: one
// frequency with its feed, power budget, a four-point pattern and its mean.
constexpr std::string_view kOneFrequency = R"(
                               --------- FREQUENCY --------
                                FREQUENCY : 1.4100E+01 MHz
                                WAVELENGTH: 2.1262E+01 Mtr

                        --------- ANTENNA INPUT PARAMETERS ---------
  TAG   SEG       VOLTAGE (VOLTS)         CURRENT (AMPS)         IMPEDANCE (OHMS)        ADMITTANCE (MHOS)     POWER
  No:   No:     REAL      IMAGINARY     REAL      IMAGINARY     REAL      IMAGINARY    REAL       IMAGINARY   (WATTS)
    1     6  1.0000E+00  0.0000E+00  1.1699E-02 -2.9762E-03  8.0281E+01  2.0423E+01  1.1699E-02 -2.9762E-03  5.8495E-03


                               ---------- POWER BUDGET ---------
                               INPUT POWER   =  5.8495E-03 Watts
                               RADIATED POWER=  5.7728E-03 Watts
                               STRUCTURE LOSS=  7.6695E-05 Watts
                               NETWORK LOSS  =  0.0000E+00 Watts
                               EFFICIENCY    =   98.69 Percent


                             ---------- RADIATION PATTERNS -----------

 ---- ANGLES -----     ----- POWER GAINS -----       ---- POLARIZATION ----   ---- E(THETA) ----    ----- E(PHI) ------
  THETA      PHI       VERTC    HORIZ    TOTAL       AXIAL      TILT  SENSE   MAGNITUDE    PHASE    MAGNITUDE     PHASE
 DEGREES   DEGREES        DB       DB       DB       RATIO   DEGREES            VOLTS/M   DEGREES     VOLTS/M   DEGREES
    0.00      0.00   -999.99    -6.68    -6.68      0.0000     90.00 LINEAR  0.0000E+00      0.00  2.7456E-01    -16.13
   90.00      0.00   -999.99  -999.99  -999.99      0.0000      0.00         0.0000E+00      0.00  2.2328E-11    163.87
    0.00    180.00   -999.99    -6.68    -6.68      0.0000     90.00 LINEAR  2.8023E-12    163.87  2.7456E-01    163.87
   90.00    180.00   -999.99  -999.99  -999.99      0.0000      0.00         1.1630E-33    163.87  2.2328E-11    -16.13



  AVERAGE POWER GAIN:  6.2951E-02 - SOLID ANGLE USED IN AVERAGING: (+1.0000)*PI STERADIANS
)";

TEST(EngineOutput, ReadsARun) {
  const auto results = ParseEngineOutput(kOneFrequency);
  ASSERT_EQ(results.size(), 1u);
  const FrequencyResult& r = results[0];
  EXPECT_DOUBLE_EQ(r.mhz, 14.1);
  ASSERT_EQ(r.feeds.size(), 1u);
  EXPECT_EQ(r.feeds[0].tag, 1);
  EXPECT_EQ(r.feeds[0].segment, 6);
  EXPECT_DOUBLE_EQ(r.feeds[0].impedance.real(), 80.281);
  EXPECT_DOUBLE_EQ(r.feeds[0].impedance.imag(), 20.423);
  EXPECT_DOUBLE_EQ(r.input_power, 5.8495e-3);
  EXPECT_DOUBLE_EQ(r.radiated_power, 5.7728e-3);
  EXPECT_DOUBLE_EQ(r.efficiency, 0.9869);
  ASSERT_EQ(r.pattern.size(), 4u);
  EXPECT_DOUBLE_EQ(r.pattern[2].phi, 180);
  EXPECT_DOUBLE_EQ(r.pattern[2].horizontal_db, -6.68);
  EXPECT_DOUBLE_EQ(r.pattern[1].total_db, -999.99);
  ASSERT_TRUE(r.average_gain.has_value());
  EXPECT_DOUBLE_EQ(*r.average_gain, 0.062951);
  EXPECT_DOUBLE_EQ(r.averaged_solid_angle, M_PI);
}

// What nec2c prints when it has no solution must never pass as one.
TEST(EngineOutput, RefusesNoSolution) {
  auto replaced = [](std::string_view from, std::string_view to) {
    std::string text(kOneFrequency);
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"no frequency at all", "nothing here\n", "no results"},
      {"impedance not a number", replaced("8.0281E+01  2.0423E+01", "      -NAN        -NAN"), "not a number"},
      {"efficiency not a number", replaced("98.69", "-nan"), "not a number"},
      {"average gain not a number", replaced("6.2951E-02", "-NAN"), "not a number"},
      {"no power budget", replaced("EFFICIENCY    =", "SOMETHING ELSE "), "no power budget"},
      {"no feed",
       replaced("    1     6  1.0000E+00  0.0000E+00  1.1699E-02 -2.9762E-03  8.0281E+01  2.0423E+01  1.1699E-02 "
                "-2.9762E-03  5.8495E-03",
                ""),
       "no feed impedance"},
  };
  for (const Case& c : cases) {
    try {
      ParseEngineOutput(c.text);
      ADD_FAILURE() << c.what << " was read as a solution";
    } catch (const EngineError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(EngineRun, NamesWhatWentWrong) {
  EXPECT_THROW(RunEngine("EN\n", {.program = "no-such-nec-engine-here"}), EngineMissing);
  try {
    // The source names a wire the deck does not have.
    RunEngine("CE\nGW 1 5 0 0 0 0 1 0 0.001\nGE 0\nEX 0 2 3 0 1 0\nFR 0 1 0 0 14 0\nXQ\nEN\n");
    FAIL() << "nec2c should refuse the deck";
  } catch (const EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("NO SEGMENT HAS AN ITAG OF 2"), std::string::npos) << e.what();
  }
}

// A run that hangs is stopped at the time limit, not waited for.
TEST(EngineRun, StopsAHungRun) {
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("tovek-hung-engine-" + std::to_string(getpid()));
  {
    std::ofstream out(script);
    out << "#!/bin/sh\nexec sleep 30\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  try {
    RunEngine("EN\n", {.program = script.string(), .timeout = std::chrono::seconds(1)});
    ADD_FAILURE() << "the run should have been stopped";
  } catch (const EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("did not finish within 1 s"), std::string::npos) << e.what();
  }
  std::filesystem::remove(script);
}

}  // namespace
}  // namespace tovek::nec
