// The page as terminal bytes: the frame last shown and a new page in, the
// ECMA-48 bytes that bring the terminal from one to the other out. No I/O;
// the terminal device decides which rows are shown and in which codeset,
// and writes what it returns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/page.h"
#include "terminal/charset.h"

namespace tovek {

// Every sequence the terminal backend sends.
namespace ansi {
inline constexpr std::string_view kHideCursor = "\x1b[?25l";  // DECTCEM off
inline constexpr std::string_view kShowCursor = "\x1b[?25h";  // DECTCEM on
inline constexpr std::string_view kResetAttrs = "\x1b[0m";    // SGR 0, ECMA-48 8.3.117
inline constexpr std::string_view kEraseDisplay = "\x1b[2J";  // ED 2, ECMA-48 8.3.39
inline constexpr std::string_view kEraseLine = "\x1b[K";      // EL 0, ECMA-48 8.3.41
inline constexpr std::string_view kBell = "\a";               // BEL, ECMA-48 8.3.3
// CAN, ECMA-48 8.3.6: ends a control sequence cut off half-way.
inline constexpr std::string_view kCancel = "\x18";
// CUP, ECMA-48 8.3.21; columns and rows count from 1.
std::string CursorTo(int col, int row);
// SGR with the foreground (30-37, bright 90-97) and background (40-47)
// of a PC attribute; the blink bit is not shown.
std::string Colours(Attr attr);
}  // namespace ansi

// PC palette index 0-7 to its ECMA-48 colour number.
int Ecma48Colour(int pc_colour);

// The page rows a terminal shows: `rows` of them from `first`, on the
// terminal's rows 1 to `rows`.
struct View {
  int first = 1;
  int rows = Page::kRows;
  // The terminal row that shows page row `row`.
  int TerminalRow(int row) const { return row - first + 1; }
  friend bool operator==(const View&, const View&) = default;
};

// The fewest terminal rows the page can be shown on: all but one of its own.
inline constexpr int kLeastRows = Page::kRows - 1;

// The view for a terminal of `terminal_rows` rows, at least kLeastRows:
// the whole page when it fits. One row short, the view holds the cursor's
// row and hides a blank row rather than one with text; where either row
// would do, it stays as `current` has it.
View ViewFor(const Page& page, int terminal_rows, const View& current);

class Renderer {
 public:
  explicit Renderer(Charset charset = {}) : charset_(std::move(charset)) {}

  // Bytes that turn the last frame into `page` seen through `view`. The
  // first frame (and the first after Invalidate) clears the terminal and
  // draws every cell; later ones draw only the cells that changed, the
  // rows that moved in the view included. Empty when nothing changed.
  std::string Frame(const Page& page, const View& view = {});
  // The terminal no longer shows the last frame (resumed, resized, or
  // overwritten); the next frame is drawn whole.
  void Invalidate();
  // A window too small for the page: what it needs and how to leave (by
  // `leave_key`, the break key's name), wrapped at word boundaries to
  // `cols` columns on an otherwise cleared terminal, cut to its `rows`.
  // The next frame is drawn whole.
  std::string TooSmall(int cols, int rows, std::string_view leave_key = "Ctrl-C");

 private:
  const Cell& Shown(int col, int term_row) const;
  void MoveTo(std::string& out, const Page& page, int col, int term_row);
  void Glyph(std::string& out, const Page& page, int col, int term_row);
  void AppendGlyph(std::string& out, char32_t ch) const;

  Charset charset_;
  std::optional<Page> shown_;
  View shown_view_;
  // The view of the frame being drawn.
  View view_;
  // Colours the terminal is set to, as the attribute without blink.
  std::optional<Attr> colours_;
  // Where the terminal's cursor is; 0 when not known.
  int term_col_ = 0;
  int term_row_ = 0;
};

}  // namespace tovek
