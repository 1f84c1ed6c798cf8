// The console every screen talks to: the page, the line editor, number
// reads, the tone and the break key, over whichever Device is attached.
// Screens use the free functions below, which act on the current console.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/device.h"
#include "console/page.h"
#include "console/real.h"

namespace tovek {

class Console {
 public:
  static constexpr std::size_t kLineCapacity = 126;

  explicit Console(Device& device) : device_(device) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  const Page& page() const { return page_; }

  void SetBackground(int colour) { page_.SetBackground(colour); }
  void ClearScreen();
  void WriteText(std::string_view utf8);
  void WriteLine(std::string_view utf8);
  // Each with a line end, the break flag looked at after the last.
  void WriteLines(std::span<const std::string_view> lines);
  std::string ReadLine();
  // The first run of characters above code 32 on the next line that has
  // one, cut to `max_chars`; valid until the next read.
  std::string_view ReadEntry(std::size_t max_chars);
  void PlayTone(int hertz, std::chrono::milliseconds duration);
  // Writes the report line of a run-time error at the cursor.
  void ReportError(int code);
  void Done();

 private:
  // The line as typed, in the input line itself: valid until the next read.
  std::string_view ReadLineInPlace();
  Key NextKey();
  [[noreturn]] void Break();
  void CheckBreak();
  void Echo(std::string_view utf8);
  // A text, and its line end when asked, on the page and to the device.
  void Put(std::string_view utf8, bool line_end);

  Device& device_;
  Page page_;
  // The input line keeps the previous line's characters at their positions
  // until they are typed over; the recall keys copy from them.
  std::array<char, kLineCapacity> buffer_{};
  std::size_t previous_length_ = 0;
  bool input_ended_ = false;
  // Keys taken from the device in one go, acted on in turn; the break
  // flag is looked at once a batch (and after every write).
  std::array<Key, 32> typed_{};
  std::size_t typed_at_ = 0;
  std::size_t typed_count_ = 0;
};

// Makes `console` the one the free functions use, for this object's lifetime.
class ConsoleScope {
 public:
  explicit ConsoleScope(Console& console);
  ~ConsoleScope();
  ConsoleScope(const ConsoleScope&) = delete;
  ConsoleScope& operator=(const ConsoleScope&) = delete;

 private:
  Console* previous_;
};

Console& CurrentConsole();

void SetBackground(int colour);
void ClearScreen();
void WriteText(std::string_view utf8);
void WriteLine(std::string_view utf8 = {});
void WriteLines(std::span<const std::string_view> lines);
std::string ReadLine();
void SkipLine();
void PlayTone(int hertz, std::chrono::milliseconds duration);
// Reads one number from the keyboard, skipping empty lines, and discards
// the rest of its line; an entry that is not a number stops with 106.
std::int16_t ReadInt();
Real ReadReal();
void ConsoleDone();

}  // namespace tovek
