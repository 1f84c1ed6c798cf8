#include "terminal/renderer.h"

#include <algorithm>
#include <array>
#include <vector>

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

namespace {

bool RowIsBlank(const Page& page, int row) {
  for (int col = 1; col <= Page::kCols; ++col) {
    if (page.At(col, row).ch != U' ') return false;
  }
  return true;
}

}  // namespace

View ViewFor(const Page& page, int terminal_rows, const View& current) {
  if (terminal_rows >= Page::kRows) return View{};
  const View top{1, kLeastRows};
  const View bottom{2, kLeastRows};
  const int cursor = page.CursorRow();
  if (cursor == 1) return top;
  if (cursor == Page::kRows) return bottom;
  const bool first_blank = RowIsBlank(page, 1);
  const bool last_blank = RowIsBlank(page, Page::kRows);
  if (first_blank != last_blank) return first_blank ? bottom : top;
  // Either would do: moving would only shake the page.
  if (current == top || current == bottom) return current;
  return top;
}

void Renderer::Invalidate() {
  shown_.reset();
  colours_.reset();
  term_col_ = 0;
  term_row_ = 0;
}

const Cell& Renderer::Shown(int col, int term_row) const {
  return shown_->At(col, term_row + shown_view_.first - 1);
}

// A control character would move the terminal's cursor; the page never
// holds one, but a blank keeps the grid whole if it did.
void Renderer::AppendGlyph(std::string& out, char32_t ch) const {
  charset_.Append(out, ch < 0x20 || (ch >= 0x7F && ch < 0xA0) ? U' ' : ch);
}

void Renderer::MoveTo(std::string& out, const Page& page, int col, int term_row) {
  if (col == term_col_ && term_row == term_row_) return;
  const std::string cup = ansi::CursorTo(col, term_row);
  // A short run of unchanged cells in the current colours (the blank
  // between two words) is cheaper written again than jumped over.
  if (term_row == term_row_ && term_col_ != 0 && term_col_ < col && colours_) {
    const int row = term_row + view_.first - 1;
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
  term_row_ = term_row;
}

void Renderer::Glyph(std::string& out, const Page& page, int col, int term_row) {
  MoveTo(out, page, col, term_row);
  const Cell& cell = page.At(col, term_row + view_.first - 1);
  const Attr colours = cell.attr & 0x7F;
  if (colours_ != colours) {
    out += ansi::Colours(colours);
    colours_ = colours;
  }
  AppendGlyph(out, cell.ch);
  // After the last column the terminal waits to wrap; where its cursor
  // then stands differs between terminals, so it is not relied on.
  term_col_ = col < Page::kCols ? col + 1 : 0;
  term_row_ = col < Page::kCols ? term_row : 0;
}

std::string Renderer::Frame(const Page& page, const View& view) {
  view_ = view;
  std::string cells;
  const bool whole = !shown_ || shown_view_.rows != view.rows;
  if (whole) {
    // The terminal may be larger than the page; what lies outside it is
    // erased in the terminal's own colours.
    cells += ansi::kResetAttrs;
    cells += ansi::kEraseDisplay;
    colours_.reset();
    term_col_ = 0;
    term_row_ = 0;
  }
  for (int term_row = 1; term_row <= view.rows; ++term_row) {
    const int row = term_row + view.first - 1;
    for (int col = 1; col <= Page::kCols; ++col) {
      if (whole || page.At(col, row) != Shown(col, term_row)) Glyph(cells, page, col, term_row);
    }
  }
  std::string out;
  if (!cells.empty()) {
    out += ansi::kHideCursor;
    out += cells;
  }
  const int cursor_row = std::clamp(view.TerminalRow(page.CursorRow()), 1, view.rows);
  if (page.CursorCol() != term_col_ || cursor_row != term_row_) {
    out += ansi::CursorTo(page.CursorCol(), cursor_row);
    term_col_ = page.CursorCol();
    term_row_ = cursor_row;
  }
  if (!cells.empty()) out += ansi::kShowCursor;
  shown_ = page;
  shown_view_ = view;
  return out;
}

std::string Renderer::TooSmall(int cols, int rows, std::string_view leave_key) {
  Invalidate();
  // Each size is one word, so it is never broken across lines.
  auto size = [](int c, int r) { return std::to_string(c) + " x " + std::to_string(r); };
  const std::vector<std::string> words = {
      "Tovek", "needs", "a", "window", "of", "at", "least", size(Page::kCols, kLeastRows) + ";",
      "this", "one", "is", size(cols, rows) + ".", "Make", "it", "larger,", "or", "press",
      std::string(leave_key), "to", "leave."};
  const auto width = static_cast<std::size_t>(std::max(cols, 1));
  std::vector<std::string> lines;
  std::string line;
  for (std::string word : words) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    // Only a word wider than the whole window is cut.
    while (line.size() + word.size() > width) {
      const std::size_t take = width - line.size();
      lines.push_back(line + word.substr(0, take));
      line.clear();
      word.erase(0, take);
    }
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  std::string out(ansi::kResetAttrs);
  out += ansi::kEraseDisplay;
  const auto shown = std::min(lines.size(), static_cast<std::size_t>(std::max(rows, 1)));
  for (std::size_t i = 0; i < shown; ++i) {
    out += ansi::CursorTo(1, static_cast<int>(i) + 1);
    out += lines[i];
  }
  return out;
}

}  // namespace tovek
