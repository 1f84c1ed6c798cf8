#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string_view>

#include "cli/cli_report.h"
#include "calculators/catalogue.h"
#include "calculators/computations.h"
#include "console/numbers.h"
#include "console/stop.h"
#include "designs/catalogue.h"
#include "models/geometry.h"
#include "models/nec_engine.h"
#include "models/nec_report.h"

namespace tovek {
namespace {

constexpr std::string_view kVersion = "tovek 1.6";

// A bad argument: reported on one line with a pointer to the help that
// explains it.
struct UsageError {
  std::string message;
  std::string help;  // the command line whose --help to point to: "design zepp", "sun", ""
};

struct Arguments {
  std::vector<std::string> words;              // positional arguments, in order
  std::map<std::string, std::string> options;  // "--angle" -> its value
  bool json = false;
  bool notes = false;
  bool summary = false;
  bool help = false;
  // Arguments that were given to the parser in another spelling, as typed.
  std::map<std::string, std::string> typed;
};

struct Context {
  const Arguments& args;
  const CLI::App& app;
  const CLI::App& command;
};

// One subcommand: what it is called, what it declares to the parser and
// what it prints on standard output. A run throws UsageError for a bad
// argument and stops with ProgramStop or Fault when the arithmetic faults.
struct Command {
  std::string_view name;
  std::string_view summary;
  void (*declare)(CLI::App& command, Arguments& args);
  std::string (*run)(const Context& context);
  // The words its first argument may be (a design's name, a line's kind),
  // for the shell's completion; null when any value will do.
  std::vector<std::string_view> (*first_words)() = nullptr;
};

std::vector<std::string_view> DesignNames() {
  std::vector<std::string_view> names;
  for (const DesignEntry& entry : Designs()) names.push_back(entry.name);
  return names;
}

constexpr std::string_view kLineKinds[] = {"open-wire", "quarter", "half"};
std::vector<std::string_view> LineKinds() { return {std::begin(kLineKinds), std::end(kLineKinds)}; }

std::string Quoted(const Arguments& args, const std::string& text) {
  const auto typed = args.typed.find(text);
  return "\"" + (typed == args.typed.end() ? text : typed->second) + "\"";
}

// The bounds of a prompt as words: "< 30 and > 0".
std::string RuleText(const EntryRules& rules) {
  std::string text;
  for (const EntryRule& rule : rules) text += (text.empty() ? "" : " and ") + rule.must_be;
  return text;
}

// Reads a whole argument in the program's number syntax and checks it by
// the screen's rules; `what` names the quantity in the message.
Real ReadNumber(const Arguments& args, std::string_view name, const std::string& text, std::string_view what,
                const EntryRules& rules, const std::string& help) {
  const auto value = ParseReal(text);
  if (!value) throw UsageError{std::string(name) + " " + Quoted(args, text) + ": not a number", help};
  if (const EntryRule* rule = Refusal(rules, *value)) {
    throw UsageError{
        std::string(name) + " " + Quoted(args, text) + ": " + std::string(what) + " must be " + rule->must_be,
        help};
  }
  return *value;
}

// The positional values after the ones a command has taken, by name.
void ExpectValues(const Arguments& args, const std::vector<std::string>& values,
                  std::span<const std::string_view> names, const std::string& help) {
  if (values.size() < names.size()) throw UsageError{"missing " + std::string(names[values.size()]), help};
  if (values.size() > names.size()) {
    throw UsageError{"unexpected argument " + Quoted(args, values[names.size()]), help};
  }
}

std::string Print(const Context& context, const Report& report) {
  return context.args.json ? ReportJson(report) : ReportText(report);
}

// The options and flags every command has.
void DeclareCommon(CLI::App& command, Arguments& args, bool json = true) {
  command.set_help_flag();
  command.add_flag("-h,--help", args.help, "Print this help and exit");
  if (json) command.add_flag("--json", args.json, "Print one JSON object instead of the page's lines");
  command.allow_extras();
}

void Positional(CLI::App& command, Arguments& args, const std::string& name, const std::string& description) {
  command
      .add_option_function<std::string>(
          name, [&args](const std::string& value) { args.words.push_back(value); }, description)
      ->type_name("");
}

void RestOfPositionals(CLI::App& command, Arguments& args, const std::string& name,
                       const std::string& description) {
  command
      .add_option_function<std::vector<std::string>>(
          name,
          [&args](const std::vector<std::string>& values) {
            args.words.insert(args.words.end(), values.begin(), values.end());
          },
          description)
      ->type_name("");
}

void Valued(CLI::App& command, Arguments& args, const std::string& name, const std::string& value_name,
            const std::string& description) {
  command
      .add_option_function<std::string>(
          name, [&args, name](const std::string& value) { args.options[name] = value; }, description)
      ->type_name(value_name);
}

std::optional<std::string> Option(const Arguments& args, const std::string& name) {
  const auto found = args.options.find(name);
  if (found == args.options.end()) return std::nullopt;
  return found->second;
}

// The first argument the parser left over, as an error of its command.
UsageError Leftover(const Arguments& args, const std::string& leftover, const std::string& help,
                    bool command) {
  if (!leftover.empty() && leftover[0] == '-' && !ParseReal(leftover)) {
    return {"unknown option " + Quoted(args, leftover), help};
  }
  if (command) return {"unknown command " + Quoted(args, leftover), help};
  return {"unexpected argument " + Quoted(args, leftover), help};
}

// What the parser could not place, the command's and, after a "--" that
// ends it, the program's, without the "--" itself.
std::vector<std::string> Leftovers(const Context& context) {
  std::vector<std::string> leftovers;
  for (const CLI::App* app : {&context.command, &context.app}) {
    for (const std::string& item : app->remaining()) {
      if (item != "--") leftovers.push_back(item);
    }
  }
  return leftovers;
}

std::string CommandHelp(const CLI::App& command) {
  return command.get_formatter()->make_help(&command, "tovek " + command.get_name(),
                                            CLI::AppFormatMode::Normal);
}

// ---- designs

// What a design's arguments are called and checked against.
struct DesignValue {
  std::string_view name;  // "MHZ", or "--angle" for the option
  std::string_view what;  // "frequency"
  std::string_view key;   // its name among the JSON inputs
};

constexpr DesignValue kFrequencyValue = {"MHZ", "frequency", "freq_mhz"};
constexpr DesignValue kLowValue = {"LOW_MHZ", "lowest frequency", "low_mhz"};
constexpr DesignValue kHighValue = {"HIGH_MHZ", "highest frequency", "high_mhz"};
constexpr DesignValue kAngleValue = {"--angle", "wave angle", "angle_deg"};

std::vector<std::string_view> PositionalNames(DesignNeeds needs) {
  switch (needs) {
    case DesignNeeds::kNothing:
      return {};
    case DesignNeeds::kBand:
      return {kLowValue.name, kHighValue.name};
    case DesignNeeds::kFrequency:
    case DesignNeeds::kFrequencyAndAngle:
      break;
  }
  return {kFrequencyValue.name};
}

std::vector<std::string_view> InputKeys(DesignNeeds needs) {
  switch (needs) {
    case DesignNeeds::kNothing:
      return {};
    case DesignNeeds::kBand:
      return {kLowValue.key, kHighValue.key};
    case DesignNeeds::kFrequencyAndAngle:
      return {kFrequencyValue.key, kAngleValue.key};
    case DesignNeeds::kFrequency:
      break;
  }
  return {kFrequencyValue.key};
}

// "MHZ --angle DEG"
std::string DesignArguments(const DesignEntry& entry) {
  std::string text;
  for (std::string_view name : PositionalNames(entry.needs)) text += " " + std::string(name);
  if (entry.needs == DesignNeeds::kFrequencyAndAngle) text += " --angle DEG";
  return text;
}

std::string DesignHelp(const DesignEntry& entry) {
  std::string text = "Usage: tovek design " + std::string(entry.name) + DesignArguments(entry) +
                     " [--json] [--notes]\n\n" + std::string(CleanLabel(entry.title)) + ", main menu " +
                     std::to_string(entry.menu) + ".\n\n";
  auto row = [&text](std::string_view name, const std::string& description) {
    std::string padded(name);
    padded.resize(std::max<std::size_t>(padded.size() + 2, 14), ' ');
    text += "  " + padded + description + "\n";
  };
  switch (entry.needs) {
    case DesignNeeds::kNothing:
      text += "  It takes no values: its pages are a fixed description, printed with --notes.\n\n";
      break;
    case DesignNeeds::kBand:
      row(kLowValue.name, "lowest design frequency, MHz: must be " + RuleText(LowestFrequencyRules()));
      row(kHighValue.name, "highest design frequency, MHz: must be < 30 and > LOW_MHZ");
      break;
    case DesignNeeds::kFrequencyAndAngle:
      row(kFrequencyValue.name, "design frequency, MHz: must be " + RuleText(DesignFrequencyRules()));
      row("--angle DEG", "desired wave angle, degrees: must be " + RuleText(WaveAngleRules()));
      break;
    case DesignNeeds::kFrequency:
      row(kFrequencyValue.name, "design frequency, MHz: must be " + RuleText(DesignFrequencyRules()));
      break;
  }
  row("--json", "print one JSON object instead of the page's lines");
  row("--notes", entry.notes().empty() ? "add the notes page's text (this design has none)"
                                       : "add the text of the notes pages");
  return text;
}

std::string DesignsFooter() {
  std::string text = "\nDesigns (tovek help NAME says what one needs):\n";
  for (const DesignEntry& entry : Designs()) {
    std::string name(entry.name);
    name.resize(12, ' ');
    const std::string arguments = DesignArguments(entry);
    text += "  " + name + (arguments.empty() ? " (nothing)" : arguments) + "\n";
  }
  return text;
}

void DeclareDesign(CLI::App& command, Arguments& args) {
  DeclareCommon(command, args);
  Positional(command, args, "NAME", "the design, one of the names below");
  RestOfPositionals(command, args, "MHZ", "design frequency in MHz (lpda: lowest and highest)");
  Valued(command, args, "--angle", "DEG", "desired wave angle in degrees (rhombic)");
  command.add_flag("--notes", args.notes, "Add the text of the design's notes pages");
  command.footer(DesignsFooter());
}

std::string RunDesign(const Context& context) {
  const Arguments& args = context.args;
  if (args.help && args.words.empty()) return CommandHelp(context.command);
  if (args.words.empty()) throw UsageError{"missing NAME", "design"};
  const std::string& name = args.words[0];
  const DesignEntry* entry = FindDesign(name);
  if (entry == nullptr) throw UsageError{"NAME " + Quoted(args, name) + ": no such design", "design"};
  const std::string help = "design " + name;
  if (args.help) return DesignHelp(*entry);
  if (const auto leftover = Leftovers(context); !leftover.empty()) {
    throw Leftover(args, leftover.front(), help, false);
  }

  const std::vector<std::string> values(args.words.begin() + 1, args.words.end());
  const std::vector<std::string_view> names = PositionalNames(entry->needs);
  ExpectValues(args, values, names, help);
  const auto angle = Option(args, "--angle");
  if (entry->needs == DesignNeeds::kFrequencyAndAngle && !angle)
    throw UsageError{"missing --angle DEG", help};
  if (entry->needs != DesignNeeds::kFrequencyAndAngle && angle) {
    throw UsageError{"--angle " + Quoted(args, *angle) + ": only the rhombic takes a wave angle", help};
  }

  DesignInput input;
  std::vector<Real> given;
  switch (entry->needs) {
    case DesignNeeds::kNothing:
      break;
    case DesignNeeds::kBand:
      input.freq = ReadNumber(args, kLowValue.name, values[0], kLowValue.what, LowestFrequencyRules(), help);
      input.high = ReadNumber(args, kHighValue.name, values[1], kHighValue.what,
                              HighestFrequencyRules(input.freq), help);
      given = {input.freq, input.high};
      break;
    case DesignNeeds::kFrequencyAndAngle:
      input.freq = ReadNumber(args, kFrequencyValue.name, values[0], kFrequencyValue.what,
                              DesignFrequencyRules(), help);
      input.wave_angle = ReadNumber(args, kAngleValue.name, *angle, kAngleValue.what, WaveAngleRules(), help);
      given = {input.freq, input.wave_angle};
      break;
    case DesignNeeds::kFrequency:
      input.freq = ReadNumber(args, kFrequencyValue.name, values[0], kFrequencyValue.what,
                              DesignFrequencyRules(), help);
      given = {input.freq};
      break;
  }

  Report report{std::string(entry->name), std::nullopt, entry->menu, entry->sheet(input), {}, {}, {}};
  const auto keys = InputKeys(entry->needs);
  for (std::size_t i = 0; i < keys.size(); ++i)
    report.inputs.push_back({std::string(keys[i]), given[i].value()});
  if (args.notes) report.notes = entry->notes();
  return Print(context, report);
}

// ---- calculators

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

// ---- NEC models

void DeclareNec(CLI::App& command, Arguments& args) {
  DeclareCommon(command, args, false);
  Positional(command, args, "NAME", "the design, as for 'tovek design'");
  RestOfPositionals(command, args, "MHZ", "design frequency in MHz (lpda: lowest and highest)");
  Valued(command, args, "--angle", "DEG", "desired wave angle in degrees (rhombic)");
  Valued(command, args, "--height", "M",
         "metres from the ground to the lowest wire (the quad's boom); default half the page's "
         "wavelength, the rhombic's printed height");
  Valued(command, args, "--ground", "G",
         "free, perfect, average (Sommerfeld, er 13, 0.005 S/m), poor (er 13, 0.002 S/m) or good "
         "(er 20, 0.0303 S/m); default average, perfect for the ground-fed bobtail and vertical");
  Valued(command, args, "--wire-mm", "D", "copper wire of D mm diameter; default #14, #12 for the lpda");
  Valued(command, args, "--awg", "N", "copper wire of gauge N, 0 to 40");
  Valued(command, args, "--sweep", "PCT",
         "impedance from PCT % below to PCT % above the design frequencies, 0 to under 50; default 5");
  Valued(command, args, "--feed", "WHERE", "another feed the notes offer (below)");
  command.add_flag("--summary", args.summary, "Solve the deck with nec2c and print its figures");
  command.add_flag("--json", args.json, "With --summary: print one JSON object");
  std::string feeds;
  for (const nec::ModelledDesign& d : nec::ModelledDesigns()) {
    if (d.feeds.size() < 2) continue;
    std::string list;
    for (std::string_view f : d.feeds) list += (list.empty() ? "" : " or ") + std::string(f);
    feeds += "\n  " + std::string(d.name) + " --feed " + list + " (the first as drawn)";
  }
  command.footer(
      "\nThe deck goes to standard output, wires in metres from the feet the page prints. With\n"
      "--summary nec2c (Debian package nec2c) solves it, and the feed impedance at each design\n"
      "frequency, resonance, lowest SWR, maximum gain and front-to-back are printed instead;\n"
      "--json gives them as one JSON object. The bobtail and vertical stand on the ground and\n"
      "take no --height.\n\nFeeds:" +
      feeds);
}

// A number option of the nec command, in the program's number syntax.
std::optional<double> NecNumber(const Arguments& args, const std::string& name, std::string_view what,
                                double low, bool low_allowed, std::optional<double> high) {
  const auto text = Option(args, name);
  if (!text) return std::nullopt;
  const auto value = ParseReal(*text);
  if (!value) throw UsageError{name + " " + Quoted(args, *text) + ": not a number", "nec"};
  const bool too_low = low_allowed ? *value < low : *value <= low;
  if (too_low) {
    throw UsageError{name + " " + Quoted(args, *text) + ": " + std::string(what) + " must be " +
                         (low_allowed ? ">= " : "> ") + FormatFixed(low, 1, 0),
                     "nec"};
  }
  if (high && *value >= *high) {
    throw UsageError{name + " " + Quoted(args, *text) + ": " + std::string(what) + " must be < " +
                         FormatFixed(*high, 1, 0),
                     "nec"};
  }
  return *value;
}

nec::ModelRequest NecModelRequest(const Arguments& args) {
  nec::ModelRequest request;
  request.height_m = NecNumber(args, "--height", "height", 0, false, std::nullopt);
  request.wire_mm = NecNumber(args, "--wire-mm", "wire diameter", 0, false, 1000);
  if (const auto awg = Option(args, "--awg")) {
    if (request.wire_mm) throw UsageError{"--wire-mm and --awg: give one of them, not both", "nec"};
    const auto gauge = ParseInteger(*awg);
    if (!gauge || *gauge < 0 || *gauge > 40) {
      throw UsageError{"--awg " + Quoted(args, *awg) + ": gauge must be a whole number from 0 to 40", "nec"};
    }
    request.awg = *gauge;
  }
  if (const auto sweep = NecNumber(args, "--sweep", "sweep", 0, true, 50)) request.sweep_pct = *sweep;
  if (const auto ground = Option(args, "--ground")) {
    const nec::GroundModel* g = nec::FindGround(*ground);
    if (g == nullptr) {
      throw UsageError{"--ground " + Quoted(args, *ground) + ": must be free, perfect, average, poor or good",
                       "nec"};
    }
    request.ground = static_cast<nec::GroundChoice>(g - &nec::GroundFor(nec::GroundChoice::kFree));
  }
  if (const auto feed = Option(args, "--feed")) request.feed = *feed;
  return request;
}

std::string RunNec(const Context& context) {
  const Arguments& args = context.args;
  if (args.words.empty()) throw UsageError{"missing NAME", "nec"};
  const std::string& name = args.words[0];
  const DesignEntry* entry = FindDesign(name);
  if (entry == nullptr) throw UsageError{"NAME " + Quoted(args, name) + ": no such design", "nec"};
  if (entry->needs == DesignNeeds::kNothing) {
    throw UsageError{name + " has no dimensions: there is nothing to model", "nec"};
  }
  const std::vector<std::string> values(args.words.begin() + 1, args.words.end());
  ExpectValues(args, values, PositionalNames(entry->needs), "nec");
  const auto angle = Option(args, "--angle");
  if (entry->needs == DesignNeeds::kFrequencyAndAngle && !angle) throw UsageError{"missing --angle DEG", "nec"};
  if (entry->needs != DesignNeeds::kFrequencyAndAngle && angle) {
    throw UsageError{"--angle " + Quoted(args, *angle) + ": only the rhombic takes a wave angle", "nec"};
  }

  nec::NecRequest request;
  request.design = entry;
  switch (entry->needs) {
    case DesignNeeds::kNothing:
      break;
    case DesignNeeds::kBand:
      request.input.freq =
          ReadNumber(args, kLowValue.name, values[0], kLowValue.what, LowestFrequencyRules(), "nec");
      request.input.high = ReadNumber(args, kHighValue.name, values[1], kHighValue.what,
                                      HighestFrequencyRules(request.input.freq), "nec");
      break;
    case DesignNeeds::kFrequencyAndAngle:
      request.input.wave_angle =
          ReadNumber(args, kAngleValue.name, *angle, kAngleValue.what, WaveAngleRules(), "nec");
      [[fallthrough]];
    case DesignNeeds::kFrequency:
      request.input.freq =
          ReadNumber(args, kFrequencyValue.name, values[0], kFrequencyValue.what, DesignFrequencyRules(), "nec");
      break;
  }
  request.model = NecModelRequest(args);
  request.summary = args.summary;
  request.json = args.json;
  if (request.json && !request.summary) throw UsageError{"--json goes with --summary: the deck is text", "nec"};
  try {
    return nec::NecOutput(request);
  } catch (const nec::ModelError& e) {
    throw UsageError{e.what(), "nec"};
  } catch (const nec::EngineMissing& e) {
    throw UsageError{e.what(), "nec"};
  }
}

// ---- list and help

void DeclareList(CLI::App& command, Arguments& args) { DeclareCommon(command, args); }

std::vector<std::string_view> CalculatorModes(std::string_view name) {
  if (name == "flux") return {"sfu-to-ssn", "ssn-to-sfu"};
  if (name == "lcf") return {"find-l", "find-c", "find-f"};
  if (name == "line") return LineKinds();
  return {};
}

std::string RunList(const Context& context) {
  ExpectValues(context.args, context.args.words, {}, "list");
  if (context.args.json) {
    nlohmann::ordered_json designs = nlohmann::ordered_json::array();
    for (const DesignEntry& entry : Designs()) {
      designs.push_back({{"name", entry.name},
                         {"menu", entry.menu},
                         {"title", CleanLabel(entry.title)},
                         {"inputs", InputKeys(entry.needs)}});
    }
    nlohmann::ordered_json calculators = nlohmann::ordered_json::array();
    for (const CalculatorEntry& entry : Calculators()) {
      calculators.push_back({{"name", entry.name},
                             {"menu", entry.menu},
                             {"title", CleanLabel(entry.title)},
                             {"modes", CalculatorModes(entry.name)}});
    }
    return nlohmann::ordered_json{{"designs", designs}, {"calculators", calculators}}.dump(2) + "\n";
  }
  std::string text;
  auto row = [&text](int menu, std::string_view name, std::string_view title) {
    std::string number = std::to_string(menu);
    number.insert(0, 2 - std::min<std::size_t>(number.size(), 2), ' ');
    std::string padded(name);
    padded.resize(12, ' ');
    text += number + "  " + padded + CleanLabel(title) + "\n";
  };
  for (const DesignEntry& entry : Designs()) row(entry.menu, entry.name, entry.title);
  for (const CalculatorEntry& entry : Calculators()) row(entry.menu, entry.name, entry.title);
  return text;
}

void DeclareHelp(CLI::App& command, Arguments& args) {
  DeclareCommon(command, args, false);
  Positional(command, args, "TOPIC", "a command or a design name");
}

std::string TopHelp(const CLI::App& app) {
  return app.get_formatter()->make_help(&app, "tovek", CLI::AppFormatMode::Normal);
}

std::string RunHelp(const Context& context) {
  const Arguments& args = context.args;
  // The parser takes a command's name as that command: "help list" selects both.
  if (const auto selected = context.app.get_subcommands(); selected.size() > 1) {
    return CommandHelp(*selected[1]);
  }
  if (args.words.empty()) return TopHelp(context.app);
  constexpr std::string_view kNames[] = {"TOPIC"};
  ExpectValues(args, args.words, kNames, "help");
  const std::string& topic = args.words[0];
  if (const DesignEntry* entry = FindDesign(topic)) return DesignHelp(*entry);
  try {
    return CommandHelp(*context.app.get_subcommand(topic));
  } catch (const CLI::OptionNotFound&) {
  }
  throw UsageError{"TOPIC " + Quoted(args, topic) + ": no such command or design", ""};
}

std::vector<std::string_view> HelpTopics();

constexpr Command kCommands[] = {
    {"list", "Every design and calculator: name, menu number, title", DeclareList, RunList},
    {"design", "A design's frequency block and dimensions: design NAME MHZ", DeclareDesign, RunDesign,
     DesignNames},
    {"sun", "Sunrise and sunset, UTC: sun LAT LON DAY", DeclareSun, RunSun},
    {"qwave", "Quarter-wave matching section: qwave ZLOAD ZSOURCE", DeclareQuarterWave, RunQuarterWave},
    {"flux", "Solar flux and sunspot number: flux --sfu SF | --ssn SSN", DeclareFlux, RunFlux},
    {"lcf", "The missing one of L, C and F: lcf --l UH --c PF | --l UH --f KHZ | --c PF --f KHZ", DeclareLCF,
     RunLCF},
    {"line", "Transmission lines: line open-wire Z | quarter MHZ VF | half MHZ VF", DeclareLine, RunLine,
     LineKinds},
    {"nec", "A NEC-2 model of a design, solved by nec2c with --summary: nec NAME MHZ", DeclareNec, RunNec,
     DesignNames},
    {"help", "What a command or a design needs: help NAME", DeclareHelp, RunHelp, HelpTopics},
};

std::vector<std::string_view> HelpTopics() {
  std::vector<std::string_view> topics;
  for (const Command& command : kCommands) topics.push_back(command.name);
  for (std::string_view name : DesignNames()) topics.push_back(name);
  return topics;
}

// CLI11 reads "-.5" as an option; the same number as "-0.5" it leaves as a
// value. The typed spelling is kept for messages.
std::vector<std::string> ProtectNegativeNumbers(const std::vector<std::string>& args, Arguments& arguments) {
  std::vector<std::string> protected_args;
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-' && arg[1] == '.' && ParseReal(arg)) {
      const std::string spelled = "-0" + arg.substr(1);
      arguments.typed[spelled] = arg;
      protected_args.push_back(spelled);
    } else {
      protected_args.push_back(arg);
    }
  }
  return protected_args;
}

std::string FaultName(int code) {
  switch (code) {
    case kErrorDivisionByZero:
      return "division by zero";
    case kErrorOverflow:
      return "floating-point overflow";
    case kErrorInvalidOperation:
      return "invalid floating-point operation";
    default:
      return "run-time error";
  }
}

std::string Hint(const std::string& help) {
  return " (see 'tovek " + (help.empty() ? std::string() : help + " ") + "--help')";
}

// Parses the arguments (the parser fills `arguments` in) and runs the
// command they name; returns what goes to standard output.
std::string Dispatch(CLI::App& app, const std::vector<std::string>& parsed_args, const Arguments& arguments,
                     const std::map<const CLI::App*, const Command*>& commands) {
  std::vector<const char*> argv = {"tovek"};
  for (const std::string& arg : parsed_args) argv.push_back(arg.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    return TopHelp(app);
  } catch (const CLI::CallForVersion&) {
    return std::string(kVersion) + "\n";
  } catch (const CLI::ParseError& e) {
    // An option without its value, or given twice.
    const auto selected = app.get_subcommands();
    throw UsageError{e.what(), selected.empty() ? "" : selected.front()->get_name()};
  }
  const auto selected = app.get_subcommands();
  if (selected.empty()) {
    const auto leftover = app.remaining();
    throw Leftover(arguments, leftover.empty() ? "" : leftover.front(), "", true);
  }
  const CLI::App& command = *selected.front();
  // The design command answers for its names' help and leftovers itself.
  if (command.get_name() != "design") {
    if (arguments.help) return CommandHelp(command);
    if (const auto leftover = Leftovers({arguments, app, command}); !leftover.empty()) {
      throw Leftover(arguments, leftover.front(), command.get_name(), false);
    }
  }
  return commands.at(&command)->run({arguments, app, command});
}

// The program's options and every command of the table, as the parser
// knows them; the parser fills `arguments` in.
std::map<const CLI::App*, const Command*> DeclareCommands(CLI::App& app, Arguments& arguments) {
  app.set_version_flag("-V,--version", std::string(kVersion), "Print the version and exit");
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.allow_extras();
  std::map<const CLI::App*, const Command*> commands;
  for (const Command& command : kCommands) {
    CLI::App* sub = app.add_subcommand(std::string(command.name), std::string(command.summary));
    command.declare(*sub, arguments);
    commands[sub] = &command;
  }
  // Set last, or the subcommands would take it over.
  app.footer(
      "\nWithout arguments tovek is the interactive program. Numbers are written as at its prompts\n"
      "(14.2, .5, 1.5E-3) and must pass the same range rules. Exit status: 0 with a complete\n"
      "result, 1 when the arithmetic faults, 2 for a bad argument.");
  return commands;
}

// An app's named options, and those of them that take a value.
struct OptionNames {
  std::vector<std::string> all;
  std::vector<std::string> valued;
};

OptionNames NamesOf(const CLI::App& app) {
  OptionNames names;
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_positional()) continue;
    std::vector<std::string> spelled;
    for (const std::string& name : option->get_snames()) spelled.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) spelled.push_back("--" + name);
    names.all.insert(names.all.end(), spelled.begin(), spelled.end());
    if (option->get_items_expected_max() > 0) {
      names.valued.insert(names.valued.end(), spelled.begin(), spelled.end());
    }
  }
  return names;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

}  // namespace

std::string BashCompletion() {
  Arguments arguments;
  CLI::App app{"", "tovek"};
  DeclareCommands(app, arguments);

  std::vector<std::string> top;
  for (const Command& command : kCommands) top.emplace_back(command.name);
  const OptionNames program_options = NamesOf(app);
  top.insert(top.end(), program_options.all.begin(), program_options.all.end());

  std::vector<std::string> valued;  // "design:--angle": the word after it is its value
  std::string cases;
  for (const Command& command : kCommands) {
    const std::string name(command.name);
    const OptionNames options = NamesOf(*app.get_subcommand(name));
    for (const std::string& option : options.valued) valued.push_back(name + ":" + option);
    cases += "    " + name + ")\n      words='" + Joined(options.all) + "'\n";
    if (command.first_words != nullptr) {
      std::vector<std::string> first;
      for (std::string_view word : command.first_words()) first.emplace_back(word);
      cases += "      [[ $first == 1 && $cur != -* ]] && words='" + Joined(first) + "'\n";
    }
    cases += "      ;;\n";
  }
  std::string skip_value;
  for (const std::string& word : valued) {
    if (!skip_value.empty()) skip_value += '|';
    skip_value += word;
  }

  return "# Bash completion for tovek, written from the program's own command table\n"
         "# (tovek_completion): the commands, their options, the design names and the\n"
         "# kinds of transmission line.\n"
         "_tovek() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} command='' words='' first=1 i\n"
         "  # The command is the first word that is not an option; `first` stays 1\n"
         "  # while no argument of the command has been typed before the cursor.\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    local word=${COMP_WORDS[i]}\n"
         "    if [[ -z $command ]]; then\n"
         "      [[ $word == -* ]] || command=$word\n"
         "      continue\n"
         "    fi\n"
         "    case $command:$word in\n" +
         (skip_value.empty() ? std::string() : "      " + skip_value + ") ((i++)) ;;\n") +
         "      *:-*) ;;\n"
         "      *) first=0 ;;\n"
         "    esac\n"
         "  done\n"
         "  case $command in\n"
         "    '')\n"
         "      words='" + Joined(top) + "'\n"
         "      ;;\n" +
         cases +
         "  esac\n"
         "  COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
         "}\n"
         "complete -F _tovek tovek\n";
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Arguments arguments;
  const std::vector<std::string> parsed_args = ProtectNegativeNumbers(args, arguments);

  CLI::App app{"Antenna designs and calculators for the HF amateur bands, as commands.", "tovek"};
  const auto commands = DeclareCommands(app, arguments);

  try {
    // Printed only once complete: a fault leaves standard output empty.
    out << Dispatch(app, parsed_args, arguments, commands);
    return kStatusNormal;
  } catch (const UsageError& e) {
    err << "tovek: " << e.message << Hint(e.help) << "\n";
    return kExitUsage;
  } catch (const Fault& fault) {
    err << "tovek: run-time error " << fault.code << ", " << FaultName(fault.code);
    if (!fault.where.empty()) err << ", at \"" << fault.where << "\"";
    err << "\n";
    return kExitFault;
  } catch (const ProgramStop& stop) {
    err << "tovek: run-time error " << stop.status << ", " << FaultName(stop.status) << "\n";
    return kExitFault;
  } catch (const nec::EngineError& e) {
    err << "tovek: " << e.what() << "\n";
    return kExitFault;
  }
}

int RunCommandLine(int argc, char** argv) {
  const int status = RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  // A result that did not reach standard output (a full disk, a closed
  // descriptor) is no success.
  if (!std::cout.flush()) {
    std::cerr << "tovek: cannot write the result to standard output\n";
    return kStatusWriteError;
  }
  return status;
}

}  // namespace tovek
