// What every command of the command line is built from: the arguments as
// the parser leaves them, the error a bad one raises, the helpers that read
// and check them by the screens' own rules, and the commands themselves
// (design_commands.cpp, calculator_commands.cpp, nec_command.cpp), which
// cli.cpp puts in its table.
#pragma once

#include <CLI/CLI.hpp>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_report.h"
#include "console/real.h"
#include "designs/catalogue.h"
#include "frame/frame.h"

namespace tovek::cli {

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

// ---- reading arguments

// `text` as the user typed it, in quotes, for a message.
std::string Quoted(const Arguments& args, const std::string& text);
// The bounds of a prompt as words: "< 30 and > 0".
std::string RuleText(const EntryRules& rules);
// Reads a whole argument in the program's number syntax and checks it by
// the screen's rules; `what` names the quantity in the message.
Real ReadNumber(const Arguments& args, std::string_view name, const std::string& text, std::string_view what,
                const EntryRules& rules, const std::string& help);
// The positional values after the ones a command has taken, by name.
void ExpectValues(const Arguments& args, const std::vector<std::string>& values,
                  std::span<const std::string_view> names, const std::string& help);
std::optional<std::string> Option(const Arguments& args, const std::string& name);
// The first argument the parser left over, as an error of its command.
UsageError Leftover(const Arguments& args, const std::string& leftover, const std::string& help,
                    bool command);
// What the parser could not place, the command's and, after a "--" that
// ends it, the program's, without the "--" itself.
std::vector<std::string> Leftovers(const Context& context);

// ---- declaring arguments and printing

// The options and flags every command has.
void DeclareCommon(CLI::App& command, Arguments& args, bool json = true);
void Positional(CLI::App& command, Arguments& args, const std::string& name, const std::string& description);
void RestOfPositionals(CLI::App& command, Arguments& args, const std::string& name,
                       const std::string& description);
void Valued(CLI::App& command, Arguments& args, const std::string& name, const std::string& value_name,
            const std::string& description);
std::string Print(const Context& context, const Report& report);
std::string CommandHelp(const CLI::App& command);

// ---- the designs' arguments

// What a design's arguments are called and checked against.
struct DesignValue {
  std::string_view name;  // "MHZ", or "--angle" for the option
  std::string_view what;  // "frequency"
  std::string_view key;   // its name among the JSON inputs
};
inline constexpr DesignValue kFrequencyValue = {"MHZ", "frequency", "freq_mhz"};
inline constexpr DesignValue kLowValue = {"LOW_MHZ", "lowest frequency", "low_mhz"};
inline constexpr DesignValue kHighValue = {"HIGH_MHZ", "highest frequency", "high_mhz"};
inline constexpr DesignValue kAngleValue = {"--angle", "wave angle", "angle_deg"};

// The positional values a design takes, by name; and their JSON keys.
std::vector<std::string_view> PositionalNames(DesignNeeds needs);
std::vector<std::string_view> InputKeys(DesignNeeds needs);
std::string DesignHelp(const DesignEntry& entry);
std::vector<std::string_view> DesignNames();

// ---- the commands

void DeclareDesign(CLI::App& command, Arguments& args);
std::string RunDesign(const Context& context);
void DeclareSun(CLI::App& command, Arguments& args);
std::string RunSun(const Context& context);
void DeclareQuarterWave(CLI::App& command, Arguments& args);
std::string RunQuarterWave(const Context& context);
void DeclareFlux(CLI::App& command, Arguments& args);
std::string RunFlux(const Context& context);
void DeclareLCF(CLI::App& command, Arguments& args);
std::string RunLCF(const Context& context);
void DeclareLine(CLI::App& command, Arguments& args);
std::string RunLine(const Context& context);
// The kinds `line` takes as its first argument.
std::vector<std::string_view> LineKinds();
void DeclareNec(CLI::App& command, Arguments& args);
std::string RunNec(const Context& context);

}  // namespace tovek::cli
