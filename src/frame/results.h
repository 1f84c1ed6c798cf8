// Result lines: what a design or calculator computes, as data. A screen
// writes them on its page between its drawings; the command line prints the
// very same lines as text or JSON, so both show the same labels and digits.
//
// A line is a label and up to two figures, each followed by its text:
//   " Dimensions: A = " {44.35} " ft  <" {13.52} " m>"
// A figure's value is computed only when the line reaches it, after the
// label (and the figure before it) has been written, so an arithmetic fault
// stops the run with the label already on the page.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "console/real.h"

namespace tovek {

// Feet to metres, and back (the rhombic works in metres).
inline constexpr double kFeetPerMetre = 3.28;

// American wire gauge to a diameter in millimetres.
double AwgDiameterMm(int gauge);

enum class Notation {
  kFixed,  // FormatFixed(value, width, decimals)
  kClock,  // hours x 100 + minutes as a whole number, no padding
};

// A figure's value: a small computation over the numbers it captured,
// run when its line is printed. Kept in place when it is a plain copy of
// a few numbers, as nearly every one is; anything else is held once on
// the heap and shared by the copies (a value is computed, never changed).
class FigureValue {
 public:
  FigureValue() = default;
  template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, FigureValue> && std::is_invocable_r_v<Real, const std::decay_t<F>&>)
  FigureValue(F&& f) {  // NOLINT(google-explicit-constructor): a lambda is written where a figure is
    using Callable = std::decay_t<F>;
    if constexpr (std::is_trivially_copyable_v<Callable> && sizeof(Callable) <= kInPlace &&
                  alignof(Callable) <= kInPlaceAlign) {
      ::new (static_cast<void*>(in_place_)) Callable(std::forward<F>(f));
      call_ = [](const FigureValue& v) -> Real {
        return (*std::launder(reinterpret_cast<const Callable*>(v.in_place_)))();
      };
    } else {
      held_ = std::make_shared<const Callable>(std::forward<F>(f));
      call_ = [](const FigureValue& v) -> Real { return (*static_cast<const Callable*>(v.held_.get()))(); };
    }
  }

  Real operator()() const;
  explicit operator bool() const { return call_ != nullptr; }

 private:
  // Room for four numbers, as many as a figure captures.
  static constexpr std::size_t kInPlace = 32;
  static constexpr std::size_t kInPlaceAlign = alignof(double);
  alignas(kInPlaceAlign) unsigned char in_place_[kInPlace] = {};
  Real (*call_)(const FigureValue&) = nullptr;
  std::shared_ptr<const void> held_;
};

struct Figure {
  FigureValue value;
  int width = 3;
  int decimals = 2;
  std::string_view after;  // the text that follows the number on its line
  std::string_view unit;   // the unit alone ("ft"); empty for a plain number
  Notation notation = Notation::kFixed;
};

// A figure that is already known.
Figure Fixed(Real value, int width, int decimals, std::string_view after, std::string_view unit);

// A figure computed and formatted, as the page prints it.
struct FigureText {
  Real value;
  std::string text;  // padded on the left to the figure's width
};
FigureText Evaluate(const Figure& figure);

// The stable name of a result line ("a", "lambda"): its member in the JSON
// output, and what a screen or a model asks a sheet for. Each is a named
// constant beside the design or calculator that prints the line, so a key
// renamed where the line is made and not where it is read does not compile.
class SheetKey {
 public:
  constexpr SheetKey() = default;
  constexpr explicit SheetKey(std::string_view name) : name_(name) {}
  constexpr std::string_view name() const { return name_; }
  constexpr bool empty() const { return name_.empty(); }
  // Reads as its name.
  constexpr operator std::string_view() const { return name_; }
  friend constexpr bool operator==(SheetKey, SheetKey) = default;

 private:
  std::string_view name_;
};

// The keys of the frequency and wavelength lines.
inline constexpr SheetKey kFreqKey{"freq"};
inline constexpr SheetKey kLambdaKey{"lambda"};

// A line's figures, at most two, kept in the line itself; only those it
// has are built, copied and moved.
class Figures {
 public:
  static constexpr std::size_t kMost = 2;

  Figures() = default;
  Figures(std::initializer_list<Figure> figures);
  Figures(const Figures& other) { Append(other); }
  Figures(Figures&& other) noexcept { Take(other); }
  Figures& operator=(const Figures& other) {
    if (this != &other) {
      Clear();
      Append(other);
    }
    return *this;
  }
  Figures& operator=(Figures&& other) noexcept {
    if (this != &other) {
      Clear();
      Take(other);
    }
    return *this;
  }
  ~Figures() { Clear(); }

  void push_back(const Figure& figure);
  void push_back(Figure&& figure);
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Figure& operator[](std::size_t i) const { return begin()[i]; }
  const Figure& at(std::size_t i) const;
  const Figure* begin() const { return std::launder(reinterpret_cast<const Figure*>(storage_)); }
  const Figure* end() const { return begin() + size_; }

 private:
  Figure* Slot(std::size_t i) { return reinterpret_cast<Figure*>(storage_) + i; }
  void Append(const Figures& other) {
    for (const Figure& figure : other) ::new (static_cast<void*>(Slot(size_++))) Figure(figure);
  }
  void Take(Figures& other) noexcept {
    for (std::size_t i = 0; i < other.size_; ++i) {
      ::new (static_cast<void*>(Slot(i))) Figure(std::move(*std::launder(other.Slot(i))));
    }
    size_ = other.size_;
    other.Clear();
  }
  void Clear() noexcept {
    for (std::size_t i = 0; i < size_; ++i) std::launder(Slot(i))->~Figure();
    size_ = 0;
  }

  alignas(Figure) unsigned char storage_[kMost * sizeof(Figure)];
  std::size_t size_ = 0;
};

// A line's text before its figures. Nearly every label is a literal, only
// pointed at; one put together as the program runs is held in the label,
// so building a sheet allocates only for those.
class Label {
 public:
  Label() = default;
  template <std::size_t N>
  Label(const char (&literal)[N])  // NOLINT(google-explicit-constructor): a label is written as a literal
      : literal_(literal, N - 1) {}
  Label(std::string text) : held_(std::move(text)) {}  // NOLINT(google-explicit-constructor)
  // Text that lasts as long as the program does: a literal's view.
  static Label Literal(std::string_view literal) {
    Label label;
    label.literal_ = literal.data() == nullptr ? std::string_view("") : literal;
    return label;
  }

  std::string_view text() const { return literal_.data() != nullptr ? literal_ : std::string_view(held_); }
  operator std::string_view() const { return text(); }  // NOLINT(google-explicit-constructor)
  bool empty() const { return text().empty(); }
  friend bool operator==(const Label& a, std::string_view b) { return a.text() == b; }

 private:
  std::string_view literal_;  // points nowhere when the text is held
  std::string held_;
};

struct ResultLine {
  SheetKey key;  // empty for a line of text alone
  Label label;
  Figures figures;
  // Page only: the piece of drawing the row begins with, before the label.
  std::string_view drawing;

  bool IsEmpty() const { return label.empty() && figures.empty(); }
  bool IsText() const { return !label.empty() && figures.empty(); }
};

// A sheet's lines. A braced list of freshly built lines moves them in
// (an initializer list would copy each one). Sheets are built and dropped
// one after another: the storage of the last one dropped is kept for the
// next one built, so a screen shown again and again allocates none.
class ResultLines : public std::vector<ResultLine> {
 public:
  ResultLines() = default;
  template <typename... Lines>
    requires(sizeof...(Lines) > 0 && (std::is_same_v<std::remove_cvref_t<Lines>, ResultLine> && ...))
  ResultLines(Lines&&... lines) {  // NOLINT(google-explicit-constructor): a sheet lists its lines in braces
    swap(Spare());
    reserve(sizeof...(Lines));
    (emplace_back(std::forward<Lines>(lines)), ...);
  }
  ResultLines(const ResultLines&) = default;
  ResultLines(ResultLines&&) noexcept = default;
  ResultLines& operator=(const ResultLines&) = default;
  ResultLines& operator=(ResultLines&&) noexcept = default;
  ~ResultLines() {
    clear();
    if (capacity() > Spare().capacity()) swap(Spare());
  }

 private:
  // Empty storage waiting for the next sheet, one for each thread (no
  // sheet is static, so none is dropped after its thread's is gone).
  static std::vector<ResultLine>& Spare() {
    thread_local std::vector<ResultLine> spare;
    return spare;
  }
};

// The title a screen writes and its result lines in page order; empty
// lines stand where the page leaves a gap between groups.
struct Sheet {
  std::string_view title;
  ResultLines lines;

  // The line named `key`; every key a screen asks for is on its sheet.
  const ResultLine& Line(SheetKey key) const;
};

// How a length in feet and its metre figure are printed.
struct LengthStyle {
  std::string_view feet_text = " ft  <";
  std::string_view tail = " m>";
  int decimals = 2;
};

// A length in feet, then feet / 3.28 in metres, computed when printed.
ResultLine LengthLine(SheetKey key, Label label, Real feet, const LengthStyle& style = {});
// Both figures given, for the design that works in metres.
ResultLine FeetMetresLine(SheetKey key, Label label, Real feet, Real metres,
                          const LengthStyle& style);
ResultLine ValueLine(SheetKey key, Label label, Figure figure);
ResultLine TextLine(Label text);
ResultLine EmptyLine();

// The frequency and wavelength lines of a design page.
ResultLine FreqLine(Real freq);
ResultLine LambdaLine(Real lambda);

// Writes one line on the page: drawing, label, then each figure as it is
// computed and formatted, followed by its text; then the line end. The
// line is put together in one buffer and written once; a figure that
// faults has what came before it written first.
void WriteResult(const ResultLine& line);
void WriteResults(std::span<const ResultLine> lines);
// The lines of `sheet` named by `keys`, in that order.
void WriteResults(const Sheet& sheet, std::initializer_list<SheetKey> keys);

}  // namespace tovek
