// The line editor on the page model. Input: a program of steps (read a
// line, read a number, write text, clear, set a background) whose reads
// take their keys from the bytes that follow, until the input ends.
//
// Properties: the cursor stays on the page at every key and every echo;
// no control character reaches the page; a line is at most 126 printable
// characters; a line that never reached the end of its row stands on the
// page as returned, with the cursor after it until Enter; and the run ends
// only as a normal end, a bad entry or the break key.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "console/device.h"
#include "console/page.h"
#include "console/stop.h"
#include "fuzz_check.h"

namespace tovek::fuzz {
namespace {

void CheckCursor(const Page& page) {
  FUZZ_CHECK(page.CursorCol() >= 1 && page.CursorCol() <= Page::kCols && page.CursorRow() >= 1 &&
                 page.CursorRow() <= Page::kRows,
             "cursor at column " + std::to_string(page.CursorCol()) + ", row " + std::to_string(page.CursorRow()));
}

// Keys from the fuzzer's bytes: ASCII codes as themselves, DEL as a key
// that means nothing here; above 127 mostly codes again, and now and then
// the break key or a break that arrives while the program writes.
class FuzzDevice : public Device {
 public:
  explicit FuzzDevice(Bytes& in) : in_(in) {}
  // The console's page, which the echo hook reads.
  void Watch(const Page& page) { page_ = &page; }

  Key NextKey(const Page& page) override {
    CheckCursor(page);
    if (in_.empty()) throw EndOfInput{};
    const std::uint8_t b = in_.Take();
    if (b < 0x7F) return Key::Code(static_cast<char>(b));
    switch (b & 0x0F) {
      case 0:
        return Key::Break();
      case 1:
        break_ = true;
        return Key::Ignored();
      case 2:
        return Key::Ignored();
      default:
        return (b & 0x7F) == 0x7F ? Key::Ignored() : Key::Code(static_cast<char>(b & 0x7F));
    }
  }
  void Show(const Page& page) override { CheckCursor(page); }
  void Wrote(std::string_view utf8) override {
    const std::u32string text = DecodeUtf8(utf8);
    CheckCursor(*page_);
    // Every text reaches the page through here; of the control characters
    // only the line end and the editor's backspace may be among it.
    for (char32_t ch : text) {
      FUZZ_CHECK(ch >= 32 ? ch != 127 : ch == U'\r' || ch == U'\n' || ch == U'\b',
                 "control character " + std::to_string(static_cast<unsigned>(ch)) + " written");
    }
    // A typed character echoed at column 80 leaves the cursor on column 1.
    if (text.size() == 1 && text[0] >= 32 && page_->CursorCol() == 1) wrapped_ = true;
    if (!wrapped_) furthest_col_ = std::max(furthest_col_, page_->CursorCol());
  }
  void Tone(int, std::chrono::milliseconds, const Page& page) override { CheckCursor(page); }
  bool TakeBreak() override { return std::exchange(break_, false); }

  // Watching one read: whether the line reached the next row, and the
  // furthest column the cursor stood on before it did.
  void StartLine() {
    wrapped_ = false;
    furthest_col_ = page_->CursorCol();
  }
  bool wrapped() const { return wrapped_; }
  int furthest_col() const { return furthest_col_; }

 private:
  Bytes& in_;
  const Page* page_ = nullptr;
  bool break_ = false;
  bool wrapped_ = false;
  int furthest_col_ = 1;
};

// Text as the program writes it: printable ASCII and the box and sign
// glyphs of its pages.
std::string Text(Bytes& in) {
  static constexpr std::array<std::string_view, 8> kGlyphs = {"│", "═", "╔", "┼", "°", "Ω", "µ", "∙"};
  std::string text;
  for (std::size_t n = in.Take() % 100; n > 0 && !in.empty(); --n) {
    const std::uint8_t b = in.Take();
    if (b < 95) {
      text.push_back(static_cast<char>(' ' + b));
    } else {
      text += kGlyphs[b % kGlyphs.size()];
    }
  }
  return text;
}

FUZZ_NOT_GUIDED void CheckPage(const Page& page) {
  CheckCursor(page);
  for (int row = 1; row <= Page::kRows; ++row) {
    for (int col = 1; col <= Page::kCols; ++col) {
      const char32_t ch = page.At(col, row).ch;
      FUZZ_CHECK(ch >= 32 && ch != 127,
                 "control character at column " + std::to_string(col) + ", row " + std::to_string(row));
    }
  }
}

void ReadCheckedLine(Console& console, FuzzDevice& device) {
  const Page& page = console.page();
  const int col = page.CursorCol();
  const int row = page.CursorRow();
  device.StartLine();
  const std::string line = console.ReadLine();
  FUZZ_CHECK(line.size() <= Console::kLineCapacity, "line of " + std::to_string(line.size()) + " characters");
  for (char c : line) FUZZ_CHECK(c >= 32 && c < 127, "a control character in the line");
  if (device.wrapped()) return;
  // Enter moved the cursor to the next row, scrolling once from row 25.
  const int line_row = row == Page::kRows ? row - 1 : row;
  FUZZ_CHECK(page.CursorCol() == 1 && page.CursorRow() == std::min(row + 1, Page::kRows),
             "Enter leaves the cursor below");
  FUZZ_CHECK(col + static_cast<int>(line.size()) <= Page::kCols, "a line past its row's end that did not wrap");
  for (std::size_t i = 0; i < line.size(); ++i) {
    const Cell& cell = page.At(col + static_cast<int>(i), line_row);
    FUZZ_CHECK(
        cell.ch == static_cast<unsigned char>(line[i]) && cell.attr == page.TextAttr(),
        "the page does not show the line \"" + line + "\" at column " + std::to_string(col + static_cast<int>(i)));
  }
  // What was typed and erased again is blank.
  for (int c = col + static_cast<int>(line.size()); c < device.furthest_col(); ++c) {
    FUZZ_CHECK(page.At(c, line_row).ch == U' ', "an erased character left at column " + std::to_string(c));
  }
}

void RunSteps(Bytes& in, Console& console, FuzzDevice& device) {
  while (!in.empty()) {
    const std::uint8_t step = in.Take();
    switch (step % 8) {
      case 0:
      case 1:
      case 2:
        ReadCheckedLine(console, device);
        break;
      case 3:
        console.WriteText(Text(in));
        break;
      case 4:
        console.WriteLine(Text(in));
        break;
      case 5:
        if (step & 0x80) {
          console.SetBackground(in.Take());
        } else {
          console.ClearScreen();
        }
        break;
      case 6:
        (void)ReadInt();
        break;
      case 7:
        (void)ReadReal();
        break;
    }
  }
  CheckPage(console.page());
}

}  // namespace
}  // namespace tovek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovek;
  using namespace tovek::fuzz;
  Bytes in(data, size);
  FuzzDevice device(in);
  Console console(device);
  device.Watch(console.page());
  ConsoleScope scope(console);
  try {
    RunSteps(in, console, device);
  } catch (const ProgramStop& stop) {
    FUZZ_CHECK(stop.status == kStatusNormal || stop.status == kErrorBadEntry || stop.status == kStatusBreak,
               "the run ended with status " + std::to_string(stop.status));
    CheckPage(console.page());
  }
  return 0;
}
