// The renderer against a real terminal emulator (libvterm). Input: a byte
// for the terminal's size and what it erases with, then steps that change a
// page (text, clears, backgrounds, any attribute) and now and then render
// it, mark the terminal as overwritten, or put up the window-too-small
// notice.
//
// Properties: after every frame the emulated terminal shows the page rows
// in view cell for cell (glyph, foreground, background, no other attribute)
// with the cursor visible where the page has it, everything outside the
// page is blank in the terminal's own colours, a frame of an unchanged page
// sends nothing, and without back-colour-erase nothing is erased but in the
// terminal's own colours.
#include <vterm.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/page.h"
#include "fuzz_check.h"
#include "terminal/renderer.h"

namespace tovek::fuzz {
namespace {

// The PC palette puts blue in bit 0 and red in bit 2; the terminal's
// indexed colours the other way round.
constexpr std::array<int, 8> kTerminalColour = {0, 4, 2, 6, 1, 5, 3, 7};

class Terminal {
 public:
  Terminal(int rows, int cols) : rows_(rows), cols_(cols), vterm_(vterm_new(rows, cols)) {
    vterm_set_utf8(vterm_, 1);
    screen_ = vterm_obtain_screen(vterm_);
    static const VTermScreenCallbacks kCallbacks = {
        .damage = nullptr,
        .moverect = nullptr,
        .movecursor = nullptr,
        .settermprop = &Terminal::SetTermProp,
        .bell = nullptr,
        .resize = nullptr,
        .sb_pushline = &Terminal::PushLine,
        .sb_popline = nullptr,
    };
    vterm_screen_set_callbacks(screen_, &kCallbacks, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Terminal() { vterm_free(vterm_); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void Play(std::string_view bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }

  // Compares the whole screen with the page rows in `view`.
  FUZZ_NOT_GUIDED void CheckShows(const Page& page, const View& view) const {
    FUZZ_CHECK(!scrolled_, "the terminal scrolled");
    FUZZ_CHECK(cursor_visible_, "cursor hidden after a frame");
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &cursor);
    const int cursor_row = view.TerminalRow(page.CursorRow());
    FUZZ_CHECK(cursor.col + 1 == page.CursorCol() && cursor.row + 1 == cursor_row,
               "cursor at column " + std::to_string(cursor.col + 1) + ", row " + std::to_string(cursor.row + 1) +
                   ", the page has it at " + std::to_string(page.CursorCol()) + ", " + std::to_string(cursor_row));
    for (int row = 1; row <= rows_; ++row) {
      for (int col = 1; col <= cols_; ++col) CheckCell(page, view, col, row);
    }
  }

  // Without back-colour-erase a terminal fills erased cells with its own
  // colours: an erase is right only while those are set (after SGR 0).
  FUZZ_NOT_GUIDED void CheckErases(std::string_view bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
      if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
      std::size_t j = i + 2;
      while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x3F) ++j;
      if (j >= bytes.size()) return;
      const std::string_view params = bytes.substr(i + 2, j - i - 2);
      if (bytes[j] == 'm') own_colours_ = params.empty() || params == "0";
      FUZZ_CHECK(own_colours_ || (bytes[j] != 'X' && bytes[j] != 'K' && bytes[j] != 'J'),
                 "an erase in page colours without bce");
      i = j;
    }
  }

 private:
  static int SetTermProp(VTermProp prop, VTermValue* value, void* self) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Terminal*>(self)->cursor_visible_ = value->boolean != 0;
    return 1;
  }
  static int PushLine(int, const VTermScreenCell*, void* self) {
    static_cast<Terminal*>(self)->scrolled_ = true;
    return 1;
  }

  FUZZ_NOT_GUIDED void CheckCell(const Page& page, const View& view, int col, int row) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    auto where = [&] { return "column " + std::to_string(col) + ", row " + std::to_string(row); };
    const char32_t shown = cell.chars[0] == 0 ? U' ' : cell.chars[0];
    FUZZ_CHECK(cell.chars[0] == 0 || cell.chars[1] == 0, where() + ": more than one character");
    FUZZ_CHECK(cell.width == 1, where() + ": width " + std::to_string(cell.width));
    FUZZ_CHECK(!cell.attrs.bold && !cell.attrs.underline && !cell.attrs.italic && !cell.attrs.blink &&
                   !cell.attrs.reverse && !cell.attrs.strike,
               where() + ": an attribute the page does not have");
    if (col > Page::kCols || row > view.rows) {
      FUZZ_CHECK(shown == U' ' && VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg),
                 where() + ": outside the page and not blank in the terminal's colours");
      return;
    }
    const Cell& want = page.At(col, row + view.first - 1);
    // Control characters have no glyph; they show as blanks.
    const bool control = want.ch < 0x20 || (want.ch >= 0x7F && want.ch < 0xA0);
    const char32_t glyph = control ? U' ' : want.ch;
    FUZZ_CHECK(shown == glyph, where() + ": shows U+" + std::to_string(static_cast<unsigned>(shown)) +
                                   ", the page has U+" + std::to_string(static_cast<unsigned>(glyph)));
    const int fg = Foreground(want.attr);
    const int fg_index = kTerminalColour[static_cast<std::size_t>(fg & 7)] + (fg & 8);
    const int bg_index = kTerminalColour[static_cast<std::size_t>(Background(want.attr))];
    FUZZ_CHECK(VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == fg_index,
               where() + ": foreground is not colour " + std::to_string(fg_index));
    FUZZ_CHECK(VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == bg_index,
               where() + ": background is not colour " + std::to_string(bg_index));
  }

  int rows_;
  int cols_;
  VTerm* vterm_;
  VTermScreen* screen_ = nullptr;
  bool cursor_visible_ = true;
  bool scrolled_ = false;
  bool own_colours_ = true;
};

// Page text: printable ASCII, the program's glyphs, the characters that
// move the cursor, and a few control characters the page would keep.
std::u32string Text(Bytes& in) {
  static constexpr std::array<char32_t, 16> kOthers = {U'│',  U'═',  U'╔',  U'┼',  U'°',  U'Ω', U'µ', U'∙',
                                                       U'\r', U'\n', U'\b', U'\n', U'\t', 0x1B, 0x7F, 0x9B};
  std::u32string text;
  for (std::size_t n = in.Take() % 128; n > 0 && !in.empty(); --n) {
    const std::uint8_t b = in.Take();
    text.push_back(b < 0xC0 ? static_cast<char32_t>(U' ' + b % 95) : kOthers[b % kOthers.size()]);
  }
  return text;
}

}  // namespace
}  // namespace tovek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovek;
  using namespace tovek::fuzz;
  Bytes in(data, size);
  // The page is the top left of a terminal at least its size, or its rows
  // but the one the view leaves out; the terminal erases in the current
  // background (with ECH or without) or does not.
  const std::uint8_t shape = in.Take();
  static constexpr std::array<int, 4> kRows = {Page::kRows, kLeastRows, Page::kRows + 1, 40};
  static constexpr std::array<int, 4> kCols = {Page::kCols, Page::kCols, Page::kCols + 1, 132};
  static constexpr std::array<EraseCaps, 4> kCaps = {EraseCaps{}, EraseCaps{true, true}, EraseCaps{true, false},
                                                     EraseCaps{true, true}};
  const int rows = kRows[shape & 3];
  const int cols = kCols[(shape >> 2) & 3];
  const EraseCaps caps = kCaps[(shape >> 4) & 3];
  Terminal terminal(rows, cols);
  Renderer renderer({}, caps);
  renderer.SetWindow(cols, rows);
  Page page;
  View view;
  auto frame = [&] {
    view = ViewFor(page, rows, view);
    const std::string bytes = renderer.Frame(page, view);
    if (!caps.back_colour_erase) terminal.CheckErases(bytes);
    terminal.Play(bytes);
    terminal.CheckShows(page, view);
    FUZZ_CHECK(renderer.Frame(page, view).empty(), "a frame of an unchanged page sends bytes");
  };

  while (!in.empty()) {
    const std::uint8_t step = in.Take();
    switch (step & 7) {
      case 0:
      case 1:
        page.Write(Text(in));
        break;
      case 2:
        page.ClearScreen();
        break;
      case 3:
        page.SetBackground(in.Take());
        break;
      case 4:
        page.SetTextAttr(in.Take());
        break;
      case 5:
        // Something else wrote on the terminal; the renderer is told so.
        terminal.Play("\x1b[H\x1b[7mX\r\n");
        renderer.Invalidate();
        break;
      case 6: {
        const int notice_cols = in.Take();
        const int notice_rows = in.Take() % 25;
        const std::string notice = renderer.TooSmall(notice_cols, notice_rows);
        if (!caps.back_colour_erase) terminal.CheckErases(notice);
        terminal.Play(notice);
        break;
      }
      case 7:
        frame();
        break;
    }
    if (step & 0x80) frame();
  }
  frame();
  return 0;
}
