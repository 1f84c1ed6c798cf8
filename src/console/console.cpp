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

void Console::Put(std::string_view utf8, bool line_end) {
  // The page looks at every byte: the device is told what it found.
  const bool glyphs = page_.Write(utf8);
  if (line_end) page_.EndLine();
  if (!device_.TakesText()) return;
  if (glyphs) {
    device_.WroteGlyphs(utf8, line_end);
  } else if (line_end) {
    device_.WroteLine(utf8);
  } else {
    device_.Wrote(utf8);
  }
}

void Console::Echo(std::string_view utf8) { Put(utf8, false); }

void Console::WriteText(std::string_view utf8) {
  Echo(utf8);
  CheckBreak();
}

void Console::WriteLine(std::string_view utf8) {
  Put(utf8, true);
  CheckBreak();
}

void Console::WriteLines(std::span<const std::string_view> lines) {
  for (const std::string_view line : lines) Put(line, true);
  CheckBreak();
}

void Console::CheckBreak() {
  if (device_.TakeBreak()) Break();
}

void Console::Break() {
  typed_at_ = typed_count_ = 0;
  device_.DropTypeahead();
  Echo("^C\r\n");
  StopProgram(kStatusBreak);
}

Key Console::NextKey() {
  if (typed_at_ == typed_count_) {
    CheckBreak();
    typed_at_ = 0;
    typed_count_ = device_.TakeTypedAhead(typed_);
  }
  const Key key = typed_at_ < typed_count_ ? typed_[typed_at_++] : device_.NextKey(page_);
  if (key.kind == Key::Kind::kBreak) Break();
  return key;
}

std::string Console::ReadLine() { return std::string(ReadLineInPlace()); }

std::string_view Console::ReadLineInPlace() {
  if (input_ended_) StopProgram(kStatusNormal);
  std::size_t length = 0;
  auto type = [&](char c) {
    if (length >= kLineCapacity) return;
    buffer_[length++] = c;
    // One printable character: its cell, without the text's decoding.
    page_.PutGlyph(static_cast<unsigned char>(c));
    if (device_.TakesText()) device_.Typed(c);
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
        page_.EndLine();
        if (device_.TakesText()) device_.WroteGlyphs({}, true);
        previous_length_ = length;
        return std::string_view(buffer_.data(), length);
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
void WriteLines(std::span<const std::string_view> lines) { CurrentConsole().WriteLines(lines); }
std::string ReadLine() { return CurrentConsole().ReadLine(); }
void SkipLine() { CurrentConsole().ReadLine(); }
void PlayTone(int hertz, std::chrono::milliseconds duration) { CurrentConsole().PlayTone(hertz, duration); }
void ConsoleDone() { CurrentConsole().Done(); }

std::string_view Console::ReadEntry(std::size_t max_chars) {
  for (;;) {
    const std::string_view entry = EntryOf(ReadLineInPlace(), max_chars);
    if (!entry.empty()) return entry;
  }
}

std::int16_t ReadInt() {
  const auto value = ParseSelection(CurrentConsole().ReadEntry(kIntEntryChars));
  if (!value) StopWithError(kErrorBadEntry);
  return *value;
}

Real ReadReal() {
  const auto value = ParseReal(CurrentConsole().ReadEntry(kRealEntryChars));
  if (!value) StopWithError(kErrorBadEntry);
  return Real(*value);
}

}  // namespace tovek
