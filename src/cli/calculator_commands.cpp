// The calculators' commands: sunrise and sunset, the quarter-wave section,
// solar flux, L C F and transmission lines, each by its screen's rules.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/catalogue.h"
#include "calculators/computations.h"
#include "cli/command.h"
#include "console/numbers.h"

namespace tovek::cli {
namespace {

constexpr std::string_view kLineKinds[] = {"open-wire", "quarter", "half"};

Report CalculatorReport(std::string_view name, std::optional<std::string> mode, Sheet sheet,
                        std::vector<Input> inputs) {
  const CalculatorEntry* entry = FindCalculator(name);
  return {std::string(name), std::move(mode), entry->menu, std::move(sheet), std::move(inputs), {}, {}};
}

// YYYY-MM-DD as the day of its year (1 January is day 1), or nothing when
// the text does not have that shape.
std::optional<int> DayOfYear(const Arguments& args, const std::string& text, const std::string& help) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  using namespace std::chrono;
  const year y(std::stoi(text.substr(0, 4)));
  const year_month_day date{y, month(static_cast<unsigned>(std::stoi(text.substr(5, 2)))),
                            day(static_cast<unsigned>(std::stoi(text.substr(8, 2))))};
  if (!date.ok()) throw UsageError{"DAY " + Quoted(args, text) + ": no such date", help};
  return (sys_days(date) - sys_days(y / January / 1)).count() + 1;
}

}  // namespace

void DeclareSun(CLI::App& command, Arguments& args) {
  DeclareCommon(command, args);
  Positional(command, args, "LAT", "north latitude, degrees: must be " + RuleText(LatitudeRules()));
  Positional(command, args, "LON", "west longitude, degrees: must be " + RuleText(LongitudeRules()));
  Positional(command, args, "DAY",
             "day number, " + RuleText(DayRules()) + ", or a date YYYY-MM-DD (its day of the year)");
}

std::string RunSun(const Context& context) {
  const Arguments& args = context.args;
  const std::string help = "sun";
  constexpr std::string_view kNames[] = {"LAT", "LON", "DAY"};
  ExpectValues(args, args.words, kNames, help);
  const Real latitude = ReadNumber(args, "LAT", args.words[0], "latitude", LatitudeRules(), help);
  const Real longitude = ReadNumber(args, "LON", args.words[1], "longitude", LongitudeRules(), help);
  const std::string& day_text = args.words[2];
  Real day;
  std::optional<std::string> date;
  if (const auto ordinal = DayOfYear(args, day_text, help)) {
    // A date's day number needs no check: a leap year's 31 December is day 366.
    day = *ordinal;
    date = day_text;
  } else if (ParseReal(day_text)) {
    day = ReadNumber(args, "DAY", day_text, "day number", DayRules(), help);
  } else {
    throw UsageError{"DAY " + Quoted(args, day_text) + ": not a number or a date (YYYY-MM-DD)", help};
  }
  Report report =
      CalculatorReport("sun", std::nullopt, SunriseSheet(ComputeSunrise(latitude, longitude, day)),
                       {{"lat_deg", latitude.value()}, {"lon_deg", longitude.value()}, {"day", day.value()}});
  report.date = date;
  return Print(context, report);
}

void DeclareQuarterWave(CLI::App& command, Arguments& args) {
  DeclareCommon(command, args);
  Positional(command, args, "ZLOAD", "load impedance, ohms: must be " + RuleText(LoadImpedanceRules()));
  Positional(command, args, "ZSOURCE", "source impedance, ohms: must be " + RuleText(SourceImpedanceRules()));
}

std::string RunQuarterWave(const Context& context) {
  const Arguments& args = context.args;
  const std::string help = "qwave";
  constexpr std::string_view kNames[] = {"ZLOAD", "ZSOURCE"};
  ExpectValues(args, args.words, kNames, help);
  const Real load = ReadNumber(args, "ZLOAD", args.words[0], "load impedance", LoadImpedanceRules(), help);
  const Real source =
      ReadNumber(args, "ZSOURCE", args.words[1], "source impedance", SourceImpedanceRules(), help);
  return Print(context,
               CalculatorReport("qwave", std::nullopt, QuarterWaveSheet(ComputeQuarterWave(load, source)),
                                {{"zload_ohm", load.value()}, {"zsource_ohm", source.value()}}));
}

void DeclareFlux(CLI::App& command, Arguments& args) {
  DeclareCommon(command, args);
  Valued(command, args, "--sfu", "SF", "solar flux to sunspot number: must be " + RuleText(SolarFluxRules()));
  Valued(command, args, "--ssn", "SSN",
         "sunspot number to solar flux: must be " + RuleText(SunspotNumberRules()));
}

std::string RunFlux(const Context& context) {
  const Arguments& args = context.args;
  const std::string help = "flux";
  const auto sfu = Option(args, "--sfu");
  const auto ssn = Option(args, "--ssn");
  if (sfu && ssn) throw UsageError{"--sfu and --ssn: give one of them, not both", help};
  if (!sfu && !ssn) throw UsageError{"missing --sfu SF or --ssn SSN", help};
  ExpectValues(args, args.words, {}, help);
  if (sfu) {
    const Real sf = ReadNumber(args, "--sfu", *sfu, "solar flux", SolarFluxRules(), help);
    return Print(context, CalculatorReport("flux", "sfu-to-ssn", FluxToSunspotSheet(sf, SunspotsFromFlux(sf)),
                                           {{"sfu", sf.value()}}));
  }
  const Real n = ReadNumber(args, "--ssn", *ssn, "sunspot number", SunspotNumberRules(), help);
  return Print(context, CalculatorReport("flux", "ssn-to-sfu", SunspotToFluxSheet(n, FluxFromSunspots(n)),
                                         {{"ssn", n.value()}}));
}

void DeclareLCF(CLI::App& command, Arguments& args) {
  DeclareCommon(command, args);
  const std::string rule = ": must be " + RuleText(TunedCircuitRules());
  Valued(command, args, "--l", "UH", "inductance, microhenries" + rule);
  Valued(command, args, "--c", "PF", "capacitance, picofarads" + rule);
  Valued(command, args, "--f", "KHZ", "frequency, kilohertz" + rule);
  command.footer("\nGive two of --l, --c and --f; the third is computed.");
}

std::string RunLCF(const Context& context) {
  const Arguments& args = context.args;
  const std::string help = "lcf";
  const auto l = Option(args, "--l");
  const auto c = Option(args, "--c");
  const auto f = Option(args, "--f");
  const int given = (l ? 1 : 0) + (c ? 1 : 0) + (f ? 1 : 0);
  if (given < 2) throw UsageError{"missing a value: give two of --l, --c and --f", help};
  if (given > 2) throw UsageError{"--l, --c and --f: give two of them, not all three", help};
  ExpectValues(args, args.words, {}, help);
  auto read = [&](const char* name, const std::string& text, const char* what) {
    return ReadNumber(args, name, text, what, TunedCircuitRules(), help);
  };
  if (!l) {
    const Real pf = read("--c", *c, "capacitance");
    const Real khz = read("--f", *f, "frequency");
    return Print(context, CalculatorReport("lcf", "find-l", InductanceSheet(ComputeInductance(pf, khz)),
                                           {{"c_pf", pf.value()}, {"f_khz", khz.value()}}));
  }
  const Real uh = read("--l", *l, "inductance");
  if (!c) {
    const Real khz = read("--f", *f, "frequency");
    return Print(context, CalculatorReport("lcf", "find-c", CapacitanceSheet(ComputeCapacitance(uh, khz)),
                                           {{"l_uh", uh.value()}, {"f_khz", khz.value()}}));
  }
  const Real pf = read("--c", *c, "capacitance");
  return Print(context, CalculatorReport("lcf", "find-f", FrequencySheet(ComputeFrequency(uh, pf)),
                                         {{"l_uh", uh.value()}, {"c_pf", pf.value()}}));
}

void DeclareLine(CLI::App& command, Arguments& args) {
  DeclareCommon(command, args);
  Positional(command, args, "KIND", "open-wire, quarter or half");
  RestOfPositionals(command, args, "VALUES", "open-wire: Z; quarter and half: MHZ VF");
  command.footer("\n  open-wire Z    impedance, ohms: must be " + RuleText(LineImpedanceRules()) +
                 "\n  quarter MHZ VF, half MHZ VF\n                 frequency: must be " +
                 RuleText(DesignFrequencyRules()) + "; velocity factor: must be " +
                 RuleText(VelocityFactorRules()));
}

std::string RunLine(const Context& context) {
  const Arguments& args = context.args;
  const std::string help = "line";
  if (args.words.empty()) throw UsageError{"missing KIND: open-wire, quarter or half", help};
  const std::string& kind = args.words[0];
  const std::vector<std::string> values(args.words.begin() + 1, args.words.end());
  if (kind == "open-wire") {
    constexpr std::string_view kNames[] = {"Z"};
    ExpectValues(args, values, kNames, help);
    const Real z = ReadNumber(args, "Z", values[0], "impedance", LineImpedanceRules(), help);
    return Print(context,
                 CalculatorReport("line", kind, OpenWireSheet(ComputeOpenWire(z)), {{"z_ohm", z.value()}}));
  }
  if (kind != "quarter" && kind != "half") {
    throw UsageError{"KIND " + Quoted(args, kind) + ": must be open-wire, quarter or half", help};
  }
  constexpr std::string_view kNames[] = {"MHZ", "VF"};
  ExpectValues(args, values, kNames, help);
  const Real freq = ReadNumber(args, "MHZ", values[0], "frequency", DesignFrequencyRules(), help);
  const Real vf = ReadNumber(args, "VF", values[1], "velocity factor", VelocityFactorRules(), help);
  const Sheet sheet = kind == "quarter" ? QuarterWaveLengthSheet(ComputeQuarterWaveLength(freq, vf))
                                        : HalfWaveLengthSheet(ComputeHalfWaveLength(freq, vf));
  return Print(context,
               CalculatorReport("line", kind, sheet, {{"freq_mhz", freq.value()}, {"vf", vf.value()}}));
}


std::vector<std::string_view> LineKinds() { return {std::begin(kLineKinds), std::end(kLineKinds)}; }

}  // namespace tovek::cli
