#include "terminal/renderer.h"

#include <array>

namespace tovek {

std::string ansi::CursorTo(int col, int row) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

int Ecma48Colour(int pc_colour) {
  // The PC palette puts blue in bit 0 and red in bit 2; ECMA-48 the other
  // way round.
  static constexpr std::array<int, 8> kEcma48 = {0, 4, 2, 6, 1, 5, 3, 7};
  return kEcma48[static_cast<std::size_t>(pc_colour & 0x07)];
}

std::string ansi::Colours(Attr attr) {
  const int fg = Foreground(attr);
  const int fg_code = (fg < 8 ? 30 : 90) + Ecma48Colour(fg);
  const int bg_code = 40 + Ecma48Colour(Background(attr));
  return "\x1b[" + std::to_string(fg_code) + ";" + std::to_string(bg_code) + "m";
}

void Renderer::Invalidate() {
  shown_.reset();
  colours_.reset();
  term_col_ = 0;
  term_row_ = 0;
}

namespace {

// A control character would move the terminal's cursor; the page never
// holds one, but a blank keeps the grid whole if it did.
void AppendGlyph(std::string& out, char32_t ch) {
  AppendUtf8(out, ch < 0x20 || (ch >= 0x7F && ch < 0xA0) ? U' ' : ch);
}

}  // namespace

void Renderer::MoveTo(std::string& out, const Page& page, int col, int row) {
  if (col == term_col_ && row == term_row_) return;
  const std::string cup = ansi::CursorTo(col, row);
  // A short run of unchanged cells in the current colours (the blank
  // between two words) is cheaper written again than jumped over.
  if (row == term_row_ && term_col_ != 0 && term_col_ < col && colours_) {
    std::string gap;
    for (int c = term_col_; c < col && gap.size() < cup.size(); ++c) {
      const Cell& cell = page.At(c, row);
      if ((cell.attr & 0x7F) != *colours_) {
        gap = cup;  // colours differ: jump
        break;
      }
      AppendGlyph(gap, cell.ch);
    }
    if (gap.size() < cup.size()) {
      out += gap;
      term_col_ = col;
      return;
    }
  }
  out += cup;
  term_col_ = col;
  term_row_ = row;
}

void Renderer::Glyph(std::string& out, const Page& page, int col, int row) {
  MoveTo(out, page, col, row);
  const Cell& cell = page.At(col, row);
  const Attr colours = cell.attr & 0x7F;
  if (colours_ != colours) {
    out += ansi::Colours(colours);
    colours_ = colours;
  }
  AppendGlyph(out, cell.ch);
  // After the last column the terminal waits to wrap; where its cursor
  // then stands differs between terminals, so it is not relied on.
  term_col_ = col < Page::kCols ? col + 1 : 0;
  term_row_ = col < Page::kCols ? row : 0;
}

std::string Renderer::Frame(const Page& page) {
  std::string cells;
  const bool whole = !shown_;
  if (whole) {
    // The terminal may be larger than the page; what lies outside it is
    // erased in the terminal's own colours.
    cells += ansi::kResetAttrs;
    cells += ansi::kEraseDisplay;
    colours_.reset();
    term_col_ = 0;
    term_row_ = 0;
  }
  for (int row = 1; row <= Page::kRows; ++row) {
    for (int col = 1; col <= Page::kCols; ++col) {
      if (whole || page.At(col, row) != shown_->At(col, row)) Glyph(cells, page, col, row);
    }
  }
  std::string out;
  if (!cells.empty()) {
    out += ansi::kHideCursor;
    out += cells;
  }
  if (page.CursorCol() != term_col_ || page.CursorRow() != term_row_) {
    out += ansi::CursorTo(page.CursorCol(), page.CursorRow());
    term_col_ = page.CursorCol();
    term_row_ = page.CursorRow();
  }
  if (!cells.empty()) out += ansi::kShowCursor;
  shown_ = page;
  return out;
}

std::string Renderer::TooSmall(int cols, int rows) {
  Invalidate();
  std::string out(ansi::kResetAttrs);
  out += ansi::kEraseDisplay;
  out += ansi::CursorTo(1, 1);
  out += "Tovek needs a window of at least " + std::to_string(Page::kCols) + " x " +
         std::to_string(Page::kRows) + "; this one is " + std::to_string(cols) + " x " +
         std::to_string(rows) + ".";
  return out;
}

}  // namespace tovek
