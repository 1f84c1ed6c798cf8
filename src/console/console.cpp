#include "console/console.h"

#include "console/numbers.h"
#include "console/stop.h"

namespace tovek {
namespace {

Console* current_console = nullptr;

}  // namespace

void Console::ClearScreen() {
  page_.ClearScreen();
  device_.Cleared();
}

void Console::Echo(std::string_view utf8) {
  page_.Write(utf8);
  device_.Wrote(utf8);
}

void Console::WriteText(std::string_view utf8) {
  Echo(utf8);
  CheckBreak();
}

void Console::WriteLine(std::string_view utf8) {
  line_.assign(utf8);
  line_ += "\r\n";
  Echo(line_);
  CheckBreak();
}

void Console::CheckBreak() {
  if (device_.TakeBreak()) Break();
}

void Console::Break() {
  device_.DropTypeahead();
  Echo("^C\r\n");
  StopProgram(kStatusBreak);
}

Key Console::NextKey() {
  CheckBreak();
  const Key key = device_.NextKey(page_);
  if (key.kind == Key::Kind::kBreak) Break();
  return key;
}

std::string Console::ReadLine() {
  if (input_ended_) StopProgram(kStatusNormal);
  std::size_t length = 0;
  auto type = [&](char c) {
    if (length >= kLineCapacity) return;
    buffer_[length++] = c;
    Echo(std::string_view(&c, 1));
  };
  auto erase = [&] {
    if (length == 0) return;
    --length;
    Echo("\b \b");
  };
  for (;;) {
    Key key;
    try {
      key = NextKey();
    } catch (const EndOfInput&) {
      // A last line without its line end still counts; the read after it
      // ends the run.
      input_ended_ = true;
      if (length == 0) StopProgram(kStatusNormal);
      key = Key::Code(keycode::kEnter);
    }
    if (key.kind != Key::Kind::kCode) continue;
    const char c = key.code;
    if (c >= 32 && c < 127) {
      type(c);
      continue;
    }
    switch (c) {
      case keycode::kEnter:
        Echo("\r\n");
        previous_length_ = length;
        return std::string(buffer_.data(), length);
      case keycode::kBackspace:
      case keycode::kCtrlS:
        erase();
        break;
      case keycode::kEsc:
      case keycode::kCtrlA:
        while (length > 0) erase();
        break;
      case keycode::kCtrlD:
        if (length < previous_length_) type(buffer_[length]);
        break;
      case keycode::kCtrlF:
        while (length < previous_length_ && length < kLineCapacity) type(buffer_[length]);
        break;
      default:
        break;  // every other control key, Ctrl-Z included, is ignored
    }
  }
}

void Console::PlayTone(int hertz, std::chrono::milliseconds duration) {
  device_.Tone(hertz, duration, page_);
  CheckBreak();
}

void Console::ReportError(int code) {
  std::string line = "Runtime error ";
  const std::string digits = std::to_string(code);
  line += std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
  line += " at 0000:0000.\r\n";
  Echo(line);
}

void Console::Done() { device_.Restore(page_); }

ConsoleScope::ConsoleScope(Console& console) : previous_(current_console) { current_console = &console; }
ConsoleScope::~ConsoleScope() { current_console = previous_; }

Console& CurrentConsole() { return *current_console; }

void SetBackground(int colour) { CurrentConsole().SetBackground(colour); }
void ClearScreen() { CurrentConsole().ClearScreen(); }
void WriteText(std::string_view utf8) { CurrentConsole().WriteText(utf8); }
void WriteLine(std::string_view utf8) { CurrentConsole().WriteLine(utf8); }
std::string ReadLine() { return CurrentConsole().ReadLine(); }
void SkipLine() { CurrentConsole().ReadLine(); }
void PlayTone(int hertz, std::chrono::milliseconds duration) { CurrentConsole().PlayTone(hertz, duration); }
void ConsoleDone() { CurrentConsole().Done(); }

namespace {

std::string NextEntry(std::size_t max_chars) {
  for (;;) {
    const std::string line = ReadLine();
    const std::string_view entry = EntryOf(line, max_chars);
    if (!entry.empty()) return std::string(entry);
  }
}

}  // namespace

std::int16_t ReadInt() {
  const auto value = ParseSelection(NextEntry(kIntEntryChars));
  if (!value) StopWithError(kErrorBadEntry);
  return *value;
}

Real ReadReal() {
  const auto value = ParseReal(NextEntry(kRealEntryChars));
  if (!value) StopWithError(kErrorBadEntry);
  return Real(*value);
}

}  // namespace tovek
