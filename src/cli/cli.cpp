#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/command.h"
#include "console/numbers.h"
#include "console/stop.h"
#include "models/child_process.h"
#include "models/nec_engine.h"

namespace tovek {
namespace cli {
namespace {

constexpr std::string_view kVersion = "tovek 1.6";

// An option's spelling rather than a value: "-x", "--json"; not "-20".
bool IsOptionWord(const std::string& word) {
  return word.size() > 1 && word[0] == '-' && !ShapedLikeNumber(word);
}

bool TakesValue(const ArgumentDef* def) { return def != nullptr && def->kind == ArgumentKind::kOption; }

// The parser reads "-.5" as an option; the same number as "-0.5" it leaves
// as a value. The typed spelling is kept for messages.
std::vector<std::string> ProtectNegativeNumbers(std::span<const std::string> args, Invocation& invocation) {
  std::vector<std::string> protected_args;
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-' && arg[1] == '.' && ShapedLikeNumber(arg)) {
      const std::string spelled = "-0" + arg.substr(1);
      invocation.typed[spelled] = arg;
      protected_args.push_back(spelled);
    } else {
      protected_args.push_back(arg);
    }
  }
  return protected_args;
}

// The subject as it stands before parsing, so that a message about a
// missing option value can already point to the subject's own help.
std::string_view FirstWord(const std::vector<std::string>& args, CommandId command) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") return i + 1 < args.size() ? std::string_view(args[i + 1]) : std::string_view();
    if (!IsOptionWord(args[i])) return args[i];
    const ArgumentDef* def = FindArgument(args[i]);
    if (TakesValue(def) && (def->commands & Of(command)) != 0) ++i;
  }
  return {};
}

// An option that takes a value must have one; the parser would take the
// next option for it, or fail in its own words.
void CheckOptionValues(const std::vector<std::string>& args, const Invocation& invocation) {
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    // "--angle=20" carries its value; "--angle=" has none.
    const auto equals = args[i].find('=');
    const ArgumentDef* def = FindArgument(args[i].substr(0, equals));
    if (!TakesValue(def) || (def->commands & Of(invocation.subject.command)) == 0) continue;
    const bool joined = equals != std::string::npos;
    if (joined && equals + 1 < args[i].size()) continue;
    if (joined || i + 1 == args.size() || IsOptionWord(args[i + 1]) || args[i + 1] == "--") {
      throw UsageError{std::string(def->name) + " " + std::string(def->value) + ": the " +
                           std::string(def->meaning) + " is missing",
                       invocation.HelpLine()};
    }
    ++i;
  }
}

std::string Joined(std::span<const std::string> words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

const ArgumentDef& SubjectDef(CommandId command) {
  for (const ArgumentDef& def : Arguments()) {
    if (def.kind == ArgumentKind::kSubject && (def.commands & Of(command)) != 0) return def;
  }
  throw std::logic_error("no subject");
}

}  // namespace

void CheckSubject(Invocation& invocation) {
  const CommandId command = invocation.subject.command;
  const std::vector<std::string_view> subjects = SubjectsOf(command);
  if (subjects.empty()) return;
  const ArgumentDef& def = SubjectDef(command);
  if (invocation.words.empty()) {
    if (command == CommandId::kHelp || invocation.Flag("--help")) return;
    std::string message = "missing " + std::string(def.name);
    if (subjects.size() <= 5) message += ": " + Listed(subjects, " or ");
    throw UsageError{message, invocation.HelpLine()};
  }
  const std::string& word = invocation.words.front();
  invocation.subject = SubjectFor(command, word);
  if (std::find(subjects.begin(), subjects.end(), word) != subjects.end()) return;
  const std::string head = std::string(def.name) + " " + Quoted(invocation, word) + ": ";
  if (const DesignEntry* entry = FindDesign(word)) {
    // A design that this command does not take: the one without figures.
    invocation.subject = {command, {}};
    throw UsageError{std::string(entry->name) + (entry->needs == DesignNeeds::kNothing
                                                     ? " has no dimensions: there is nothing to model"
                                                     : " has no model"),
                     invocation.HelpLine()};
  }
  invocation.subject = {command, {}};
  std::string reason;
  if (command == CommandId::kHelp) {
    reason = "no such command or design";
  } else if (command == CommandId::kLine) {
    reason = "must be " + Listed(subjects, " or ");
  } else {
    reason = "no such design";
  }
  throw UsageError{head + reason + DidYouMean(word, subjects), invocation.HelpLine()};
}

namespace {

std::vector<std::string_view> OptionNames(CommandId command) {
  std::vector<std::string_view> names;
  for (const ArgumentDef* def : OptionsOfCommand(command)) names.push_back(def->name);
  return names;
}

// Options the parser did not know: this command has none of that name.
// "--angle "20": zepp takes no wave angle (only rhombic does)"
UsageError NotTaken(const ArgumentDef& def, const std::string& given, const Invocation& invocation) {
  const Subject& subject = invocation.subject;
  const auto taking = DesignsTaking(def, subject.command);
  std::string message = given + ": " + std::string(subject.design->name) + " takes no " + std::string(def.meaning);
  // The few that do; where most do, the list would say nothing.
  if (!taking.empty() && taking.size() <= 3) {
    message += " (only " + Listed(taking, " and ") + (taking.size() == 1 ? " does)" : " do)");
  }
  return {message, invocation.HelpLine()};
}

// Options the parser was not told of: another design's (it was told only
// this one's), another command's, or none at all.
void CheckUnknownOptions(const CLI::App& app, const Invocation& invocation, const std::vector<std::string>& args) {
  for (const std::string& item : app.remaining()) {
    if (item == "--") continue;
    const ArgumentDef* own = FindArgument(item.substr(0, item.find('=')));
    if (own != nullptr && (own->commands & Of(invocation.subject.command)) != 0) {
      // Named with the value that follows it, as it was typed.
      std::string given = item;
      const auto at = std::find(args.begin(), args.end(), item);
      if (own->kind == ArgumentKind::kOption && item.find('=') == std::string::npos && at + 1 < args.end()) {
        given += " " + Quoted(invocation, *(at + 1));
      }
      throw NotTaken(*own, given, invocation);
    }
    std::string message = "unknown option " + Quoted(invocation, item);
    if (const ArgumentDef* def = FindArgument(item)) {
      for (const CommandDef& other : Commands()) {
        if ((def->commands & Of(other.id)) != 0) {
          message += "; it goes with " + std::string(other.name);
          break;
        }
      }
    } else {
      message += DidYouMean(item.substr(0, item.find('=')), OptionNames(invocation.subject.command));
    }
    throw UsageError{message, invocation.HelpLine()};
  }
}

// What the options given say together: each one for this subject, each
// once, a value from its set, no more of a group than it allows.
void CheckOptions(const Invocation& invocation) {
  const Subject& subject = invocation.subject;
  std::map<Group, std::vector<std::string_view>> groups;
  for (const ArgumentDef* def : OptionsOfCommand(subject.command)) {
    const bool flag = def->kind == ArgumentKind::kFlag;
    if (flag ? !invocation.Flag(def->name) : !invocation.Option(def->name)) continue;
    const std::string name(def->name);
    const std::string given = flag ? name : name + " " + Quoted(invocation, *invocation.Option(def->name));
    if (subject.design != nullptr && !Applies(*def, subject)) throw NotTaken(*def, given, invocation);
    if (!flag && invocation.options.at(def->name).size() > 1) {
      throw UsageError{name + " given twice: give it once", invocation.HelpLine()};
    }
    if (!flag && def->choices != nullptr) {
      const auto choices = def->choices(subject);
      const std::string value = *invocation.Option(def->name);
      if (std::find(choices.begin(), choices.end(), value) == choices.end()) {
        throw UsageError{given + ": must be " + Listed(choices, " or ") + DidYouMean(value, choices),
                         invocation.HelpLine()};
      }
    }
    if (def->group != Group::kNone) groups[def->group].push_back(def->name);
  }
  for (const auto& [group, given] : groups) {
    const int most = GroupMost(group);
    if (static_cast<int>(given.size()) <= most) continue;
    std::vector<std::string_view> all;
    for (const ArgumentDef* def : OptionsOfCommand(subject.command)) {
      if (def->group == group) all.push_back(def->name);
    }
    static constexpr std::string_view kCounts[] = {"none", "one", "two", "three"};
    throw UsageError{Listed(all, " and ") + ": give " + std::string(kCounts[most]) + " of them, not " +
                         (all.size() == 2 ? "both" : "all " + std::string(kCounts[all.size()])),
                     invocation.HelpLine()};
  }
}

// Declares the command's own arguments to the parser, and no other
// command's, parses the rest of the line and checks what it found.
Invocation Parse(const CommandDef& command, std::span<const std::string> rest) {
  Invocation invocation;
  invocation.subject = {command.id, {}};
  const std::vector<std::string> args = ProtectNegativeNumbers(rest, invocation);
  const Subject first = SubjectFor(command.id, FirstWord(args, command.id));
  invocation.subject = first;
  CheckOptionValues(args, invocation);
  invocation.subject = {command.id, {}};

  CLI::App app{"", "tovek " + std::string(command.name)};
  app.allow_extras();
  app.add_option("words", invocation.words);
  for (const ArgumentDef* def : OptionsOfCommand(command.id)) {
    if (def->name == "--help") continue;  // the parser's own
    // Of a design's own options, only those of the design named.
    if (first.design != nullptr && !Applies(*def, first)) continue;
    const std::string name(def->name);
    if (def->kind == ArgumentKind::kFlag) {
      app.add_flag(name, invocation.flags[def->name]);
    } else {
      // One value each time it is given; the words after it are positional.
      app.add_option(name, invocation.options[def->name])
          ->expected(1)
          ->allow_extra_args(false)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
  }
  std::vector<const char*> argv = {"tovek"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    invocation.flags["--help"] = 1;
  } catch (const CLI::ParseError& e) {
    // What the checks above do not foresee, in the parser's words.
    throw UsageError{e.what(), std::string(command.name)};
  }
  // An option meant for another design stands before the words it pushed
  // out of place (its value among the positional ones).
  invocation.subject = first;
  CheckUnknownOptions(app, invocation, args);
  invocation.subject = {command.id, {}};
  CheckSubject(invocation);
  CheckOptions(invocation);
  return invocation;
}

}  // namespace
}  // namespace cli

namespace {

using namespace cli;

UsageError UnknownCommand(std::span<const std::string> args) {
  const std::string& word = args.front();
  const std::string quoted = "\"" + word + "\"";
  if (IsOptionWord(word)) {
    constexpr std::string_view kOptions[] = {"--help", "--version"};
    return {"unknown option " + quoted + DidYouMean(word, kOptions), ""};
  }
  if (FindDesign(word) != nullptr) {
    return {"unknown command " + quoted + "; did you mean \"tovek design " + Joined(args) + "\"?", ""};
  }
  std::vector<std::string_view> names;
  for (const CommandDef& command : Commands()) names.push_back(command.name);
  return {"unknown command " + quoted + DidYouMean(word, names), ""};
}

// Runs the command the first argument names; returns what goes to
// standard output.
std::string Dispatch(const std::vector<std::string>& args) {
  if (args.empty()) return ProgramHelp();
  const std::string& first = args.front();
  const std::span<const std::string> rest(args.begin() + 1, args.end());
  if (first == "-V" || first == "--version") {
    if (!rest.empty()) throw UsageError{"unexpected argument \"" + rest.front() + "\" after " + first, ""};
    return std::string(kVersion) + "\n";
  }
  // "--help design" asks what "help design" does.
  const CommandDef* command =
      first == "-h" || first == "--help" ? &CommandOf(CommandId::kHelp) : FindCommand(first);
  if (command == nullptr) throw UnknownCommand(args);
  Invocation invocation = Parse(*command, rest);
  // A command's --help is its own help ("tovek --help --help" is still the
  // program's).
  const bool own_help = command->id != CommandId::kHelp || first == "help";
  if (invocation.Flag("--help") && own_help) return CommandHelp(invocation.subject);
  return command->run(invocation);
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

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    // Printed only once complete: a fault leaves standard output empty.
    out << Dispatch(args);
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
  } catch (const nec::EngineMissing& e) {
    err << "tovek: " << e.what() << "\n";
    return kExitUnavailable;
  }
}

int RunCommandLine(int argc, char** argv) {
  int status = kExitFault;
  try {
    status = RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  } catch (const nec::EngineStopped& stop) {
    // nec2c has been ended and its folder removed; now end the way the
    // signal would have, so that the parent sees it.
    nec::EndAsSignalled(stop.signal);
    return 128 + stop.signal;
  }
  // A result that did not reach standard output (a full disk, a closed
  // descriptor) is no success.
  if (!std::cout.flush()) {
    std::cerr << "tovek: cannot write the result to standard output\n";
    return kStatusWriteError;
  }
  return status;
}

}  // namespace tovek
