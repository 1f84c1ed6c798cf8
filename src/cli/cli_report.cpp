#include "cli/cli_report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "console/stop.h"

namespace tovek {
namespace {

using Json = nlohmann::ordered_json;

struct EvaluatedLine {
  const ResultLine* line;
  std::vector<FigureText> figures;
};

std::vector<EvaluatedLine> EvaluateAll(const Sheet& sheet) {
  std::vector<EvaluatedLine> lines;
  for (const ResultLine& line : sheet.lines) {
    EvaluatedLine evaluated{&line, {}};
    try {
      for (const Figure& figure : line.figures) evaluated.figures.push_back(Evaluate(figure));
    } catch (const ProgramStop& stop) {
      throw Fault{stop.status, CleanLabel(line.label)};
    }
    lines.push_back(std::move(evaluated));
  }
  return lines;
}

// Hours x 100 + minutes as "HH:MM".
std::string ClockTime(Real hhmm) {
  const int value = Truncate(hhmm);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", value / 100 % 100, value % 100);
  return text;
}

// The line as the page writes it, without the drawing in front; a time
// also as a clock reads it, since the page's 42 UTC is 00:42.
std::string LineText(const EvaluatedLine& evaluated) {
  std::string text(evaluated.line->label.text());
  std::string clock;
  for (std::size_t i = 0; i < evaluated.figures.size(); ++i) {
    text += evaluated.figures[i].text;
    text += evaluated.line->figures[i].after;
    if (evaluated.line->figures[i].notation == Notation::kClock) {
      clock += " (" + ClockTime(evaluated.figures[i].value) + ")";
    }
  }
  return text + clock;
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::vector<std::string_view> TrimmedNotes(std::vector<std::string_view> notes) {
  while (!notes.empty() && Trim(notes.back()).empty()) notes.pop_back();
  return notes;
}

struct FigureJson {
  double value;
  std::string_view unit;
  std::string text;
  std::optional<std::string> time;
};

void to_json(Json& json, const FigureJson& figure) {
  json = {{"value", figure.value}, {"unit", figure.unit}, {"text", figure.text}};
  if (figure.time) json["time"] = *figure.time;
}

struct ResultJson {
  std::string label;
  std::string line;
  std::vector<FigureJson> figures;
};

// A figure's member name beside the list: its unit ("ft", "mhz"), or
// "value" for a plain number.
std::string FigureName(std::string_view unit) {
  std::string name = unit.empty() ? "value" : std::string(unit);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

void to_json(Json& json, const ResultJson& result) {
  json = {{"label", result.label}, {"line", result.line}, {"figures", result.figures}};
  for (const FigureJson& figure : result.figures) {
    const std::string name = FigureName(figure.unit);
    if (!json.contains(name)) json[name] = figure.value;
  }
}

// Twelve significant digits: what the program's real type holds.
double Rounded(double value) {
  if (!std::isfinite(value) || value == 0) return value;
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", value);
  return std::strtod(text, nullptr);
}

void RoundNumbers(Json& json) {
  if (json.is_number_float()) {
    json = Rounded(json.get<double>());
  } else if (json.is_structured()) {
    for (Json& member : json) RoundNumbers(member);
  }
}

}  // namespace

std::string CleanLabel(std::string_view label) {
  std::string text = Trim(label);
  while (!text.empty() &&
         (text.back() == '=' || text.back() == ':' || text.back() == '<' || text.back() == ' ')) {
    text.pop_back();
  }
  std::string clean;
  for (char c : text) {
    if (c == ' ' && !clean.empty() && clean.back() == ' ') continue;
    clean += c;
  }
  return clean;
}

std::string ReportText(const Report& report) {
  const auto lines = EvaluateAll(report.sheet);
  std::string text = std::string(report.sheet.title) + "\n";
  if (!lines.empty()) text += "\n";
  for (const EvaluatedLine& line : lines) text += LineText(line) + "\n";
  const auto notes = TrimmedNotes(report.notes);
  if (!notes.empty()) text += "\n";
  for (std::string_view note : notes) text += std::string(note) + "\n";
  return text;
}

std::string ReportJson(const Report& report) {
  const auto lines = EvaluateAll(report.sheet);
  Json inputs = InputsJson(report.inputs);
  if (report.date) inputs["date"] = *report.date;

  Json results = Json::object();
  std::vector<std::string> remarks;
  for (const EvaluatedLine& evaluated : lines) {
    const ResultLine& line = *evaluated.line;
    if (line.IsText()) remarks.push_back(Trim(line.label));
    if (line.figures.empty()) continue;
    ResultJson result{CleanLabel(line.label), LineText(evaluated), {}};
    for (std::size_t i = 0; i < line.figures.size(); ++i) {
      const FigureText& figure = evaluated.figures[i];
      result.figures.push_back({figure.value.value(), line.figures[i].unit, Trim(figure.text),
                                line.figures[i].notation == Notation::kClock
                                    ? std::optional<std::string>(ClockTime(figure.value))
                                    : std::nullopt});
    }
    results[std::string(line.key)] = result;
  }

  Json json;
  json["schema"] = kJsonSchema;
  json["name"] = report.name;
  json["mode"] = report.mode ? Json(*report.mode) : Json(nullptr);
  json["menu"] = report.menu ? Json(*report.menu) : Json(nullptr);
  json["title"] = Trim(report.sheet.title);
  json["inputs"] = inputs;
  json["results"] = results;
  json["remarks"] = remarks;
  json["notes"] = TrimmedNotes(report.notes);
  return DumpJson(json);
}

Json InputsJson(const std::vector<Input>& inputs) {
  Json json = Json::object();
  for (const Input& input : inputs) json[input.key] = input.list.empty() ? Json(input.value) : Json(input.list);
  return json;
}

std::string DumpJson(const Json& json) {
  Json rounded = json;
  RoundNumbers(rounded);
  return rounded.dump(2) + "\n";
}

}  // namespace tovek
