#include "frame/results.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "console/console.h"
#include "console/numbers.h"

namespace tovek {

double AwgDiameterMm(int gauge) { return 0.127 * std::pow(92.0, (36.0 - gauge) / 39.0); }
Real FigureValue::operator()() const {
  if (call_ == nullptr) throw std::bad_function_call();
  return call_(*this);
}

Figures::Figures(std::initializer_list<Figure> figures) {
  for (const Figure& figure : figures) push_back(figure);
}

void Figures::push_back(const Figure& figure) {
  if (size_ == kMost) throw std::length_error("a result line has at most two figures");
  ::new (static_cast<void*>(Slot(size_))) Figure(figure);
  ++size_;
}

void Figures::push_back(Figure&& figure) {
  if (size_ == kMost) throw std::length_error("a result line has at most two figures");
  ::new (static_cast<void*>(Slot(size_))) Figure(std::move(figure));
  ++size_;
}

const Figure& Figures::at(std::size_t i) const {
  if (i >= size_) throw std::out_of_range("no such figure on the line");
  return begin()[i];
}

Figure Fixed(Real value, int width, int decimals, std::string_view after, std::string_view unit) {
  return Figure{[value] { return value; }, width, decimals, after, unit};
}

namespace {

// The figure's number, computed now, as the page prints it.
Real AppendFigure(std::string& out, const Figure& figure) {
  const Real value = figure.value();
  if (figure.notation == Notation::kClock) {
    AppendInt(out, Truncate(value), 0);
  } else {
    AppendFixed(out, value.value(), figure.width, figure.decimals);
  }
  return value;
}

}  // namespace

FigureText Evaluate(const Figure& figure) {
  FigureText text;
  text.value = AppendFigure(text.text, figure);
  return text;
}

const ResultLine& Sheet::Line(SheetKey key) const {
  for (const ResultLine& line : lines) {
    if (line.key == key) return line;
  }
  throw std::out_of_range("no result line named " + std::string(key.name()));
}

ResultLine LengthLine(SheetKey key, Label label, Real feet, const LengthStyle& style) {
  return {key,
          std::move(label),
          {Fixed(feet, 3, style.decimals, style.feet_text, "ft"),
           {[feet] { return feet / kFeetPerMetre; }, 3, style.decimals, style.tail, "m"}},
          {}};
}

ResultLine FeetMetresLine(SheetKey key, Label label, Real feet, Real metres,
                          const LengthStyle& style) {
  return {key,
          std::move(label),
          {Fixed(feet, 3, style.decimals, style.feet_text, "ft"),
           Fixed(metres, 3, style.decimals, style.tail, "m")},
          {}};
}

ResultLine ValueLine(SheetKey key, Label label, Figure figure) {
  ResultLine line{key, std::move(label), {}, {}};
  line.figures.push_back(std::move(figure));
  return line;
}

ResultLine TextLine(Label text) { return {{}, std::move(text), {}, {}}; }

ResultLine EmptyLine() { return {}; }

ResultLine FreqLine(Real freq) { return ValueLine(kFreqKey, " freq  : ", Fixed(freq, 3, 3, " mhz", "MHz")); }

ResultLine LambdaLine(Real lambda) {
  return ValueLine(kLambdaKey, " lambda: ", Fixed(lambda, 3, 3, " meters", "m"));
}

void WriteResult(const ResultLine& line) {
  // One buffer for every line: written whole, it costs one write.
  static std::string text;
  text.assign(line.drawing);
  text += line.label.text();
  for (const Figure& figure : line.figures) {
    try {
      AppendFigure(text, figure);
    } catch (...) {
      // The run stops at this figure: what the line had so far stays.
      WriteText(text);
      throw;
    }
    text += figure.after;
  }
  WriteLine(text);
}

void WriteResults(std::span<const ResultLine> lines) {
  for (const ResultLine& line : lines) WriteResult(line);
}

void WriteResults(const Sheet& sheet, std::initializer_list<SheetKey> keys) {
  for (SheetKey key : keys) WriteResult(sheet.Line(key));
}

}  // namespace tovek
