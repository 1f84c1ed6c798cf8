// The page as terminal bytes: the frame last shown and a new page in, the
// ECMA-48 bytes that bring the terminal from one to the other out. No I/O;
// the terminal device writes what it returns in one go.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/page.h"

namespace tovek {

// Every sequence the terminal backend sends.
namespace ansi {
inline constexpr std::string_view kHideCursor = "\x1b[?25l";  // DECTCEM off
inline constexpr std::string_view kShowCursor = "\x1b[?25h";  // DECTCEM on
inline constexpr std::string_view kResetAttrs = "\x1b[0m";    // SGR 0, ECMA-48 8.3.117
inline constexpr std::string_view kEraseDisplay = "\x1b[2J";  // ED 2, ECMA-48 8.3.39
inline constexpr std::string_view kBell = "\a";               // BEL, ECMA-48 8.3.3
// CUP, ECMA-48 8.3.21; columns and rows count from 1.
std::string CursorTo(int col, int row);
// SGR with the foreground (30-37, bright 90-97) and background (40-47)
// of a PC attribute; the blink bit is not shown.
std::string Colours(Attr attr);
}  // namespace ansi

// PC palette index 0-7 to its ECMA-48 colour number.
int Ecma48Colour(int pc_colour);

class Renderer {
 public:
  // Bytes that turn the last frame into `page`. The first frame (and the
  // first after Invalidate) clears the terminal and draws every cell; later
  // ones draw only the cells that changed. Empty when nothing changed.
  std::string Frame(const Page& page);
  // The terminal no longer shows the last frame (resumed, resized, or
  // overwritten); the next frame is drawn whole.
  void Invalidate();
  // A window too small for the page: one line asking for a larger one, on
  // an otherwise cleared terminal. The next frame is drawn whole.
  std::string TooSmall(int cols, int rows);

 private:
  void MoveTo(std::string& out, const Page& page, int col, int row);
  void Glyph(std::string& out, const Page& page, int col, int row);

  std::optional<Page> shown_;
  // Colours the terminal is set to, as the attribute without blink.
  std::optional<Attr> colours_;
  // Where the terminal's cursor is; 0 when not known.
  int term_col_ = 0;
  int term_row_ = 0;
};

}  // namespace tovek
