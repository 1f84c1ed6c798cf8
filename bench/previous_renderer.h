// The renderer as it was before pages stamped their rows, kept as the
// anchor for the cost of a frame: every frame compares all 2,000 cells with
// a whole copy of the page last drawn, copies the page, and hides the cursor
// around any change. Only its whole-page view is kept.
#pragma once

#include <optional>
#include <string>

#include "console/page.h"
#include "terminal/renderer.h"

namespace tovek::bench {

class PreviousRenderer {
 public:
  std::string Frame(const Page& page) {
    std::string cells;
    const bool whole = !shown_;
    if (whole) {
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
      out += CursorTo(page.CursorCol(), page.CursorRow());
      term_col_ = page.CursorCol();
      term_row_ = page.CursorRow();
    }
    if (!cells.empty()) out += ansi::kShowCursor;
    shown_ = page;
    return out;
  }

 private:
  static std::string CursorTo(int col, int row) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
  }

  void AppendGlyph(std::string& out, char32_t ch) const {
    charset_.Append(out, ch < 0x20 || (ch >= 0x7F && ch < 0xA0) ? U' ' : ch);
  }

  void MoveTo(std::string& out, const Page& page, int col, int row) {
    if (col == term_col_ && row == term_row_) return;
    const std::string cup = CursorTo(col, row);
    if (row == term_row_ && term_col_ != 0 && term_col_ < col && colours_) {
      std::string gap;
      for (int c = term_col_; c < col && gap.size() < cup.size(); ++c) {
        const Cell& cell = page.At(c, row);
        if ((cell.attr & 0x7F) != *colours_) {
          gap = cup;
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

  void Glyph(std::string& out, const Page& page, int col, int row) {
    MoveTo(out, page, col, row);
    const Cell& cell = page.At(col, row);
    const Attr colours = cell.attr & 0x7F;
    if (colours_ != colours) {
      out += ansi::Colours(colours);
      colours_ = colours;
    }
    AppendGlyph(out, cell.ch);
    term_col_ = col < Page::kCols ? col + 1 : 0;
    term_row_ = col < Page::kCols ? row : 0;
  }

  Charset charset_;
  std::optional<Page> shown_;
  std::optional<Attr> colours_;
  int term_col_ = 0;
  int term_row_ = 0;
};

}  // namespace tovek::bench
