#include "cli/command.h"

#include "console/numbers.h"

namespace tovek::cli {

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
void DeclareCommon(CLI::App& command, Arguments& args, bool json) {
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

}  // namespace tovek::cli
