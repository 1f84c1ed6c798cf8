#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tovek {
namespace {

// Just enough of an ECMA-48 terminal to replay the renderer's bytes: CUP,
// SGR colours, ED 2, cursor show/hide, UTF-8 glyphs with the deferred wrap
// at the last column. Anything else it does not know is recorded as a fault.
class FakeTerminal {
 public:
  static constexpr int kDefault = -1;  // the terminal's own colour

  struct Cell {
    char32_t ch = U' ';
    int fg = kDefault;
    int bg = kDefault;
  };

  FakeTerminal(int cols, int rows)
      : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols * rows)) {}

  void Play(std::string_view bytes) {
    const std::u32string text = DecodeUtf8(bytes);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != U'\x1b') {
        Put(text[i]);
        continue;
      }
      if (i + 1 >= text.size() || text[i + 1] != U'[') {
        faults.push_back("ESC not followed by [");
        continue;
      }
      std::string params;
      std::size_t j = i + 2;
      while (j < text.size() && text[j] >= 0x20 && text[j] <= 0x3F) params += char(text[j++]);
      if (j >= text.size()) {
        faults.push_back("unfinished sequence");
        return;
      }
      Control(params, static_cast<char>(text[j]));
      i = j;
    }
  }

  const Cell& At(int col, int row) const {
    return cells_[static_cast<std::size_t>((row - 1) * cols_ + (col - 1))];
  }

  int col = 1;
  int row = 1;
  bool cursor_visible = true;
  std::vector<std::string> faults;

 private:
  static std::vector<int> Numbers(const std::string& params) {
    std::vector<int> numbers{0};
    for (char c : params) {
      if (c == ';') {
        numbers.push_back(0);
      } else {
        numbers.back() = numbers.back() * 10 + (c - '0');
      }
    }
    return numbers;
  }

  void Control(const std::string& params, char final) {
    pending_wrap_ = false;
    if (params == "?25" && (final == 'h' || final == 'l')) {
      cursor_visible = final == 'h';
      return;
    }
    const std::vector<int> n = Numbers(params);
    switch (final) {
      case 'H':
        row = std::clamp(n[0], 1, rows_);
        col = std::clamp(n.size() > 1 ? n[1] : 1, 1, cols_);
        return;
      case 'J':
        if (n[0] != 2) break;
        std::fill(cells_.begin(), cells_.end(), Cell{U' ', fg_, bg_});
        return;
      case 'm':
        for (int code : n) {
          if (code == 0) {
            fg_ = bg_ = kDefault;
          } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
            fg_ = code;
          } else if (code >= 40 && code <= 47) {
            bg_ = code;
          } else {
            faults.push_back("SGR " + std::to_string(code));
          }
        }
        return;
      default:
        break;
    }
    faults.push_back("sequence " + params + final);
  }

  void Put(char32_t ch) {
    if (ch < 0x20) {
      faults.push_back("control character " + std::to_string(int(ch)));
      return;
    }
    if (pending_wrap_) {
      pending_wrap_ = false;
      col = 1;
      if (row == rows_) {
        faults.push_back("scrolled");
      } else {
        ++row;
      }
    }
    cells_[static_cast<std::size_t>((row - 1) * cols_ + (col - 1))] = Cell{ch, fg_, bg_};
    if (col == cols_) {
      pending_wrap_ = true;
    } else {
      ++col;
    }
  }

  int cols_;
  int rows_;
  std::vector<Cell> cells_;
  int fg_ = kDefault;
  int bg_ = kDefault;
  bool pending_wrap_ = false;
};

constexpr std::array<int, 16> kForeground = {30, 34, 32, 36, 31, 35, 33, 37,
                                             90, 94, 92, 96, 91, 95, 93, 97};
constexpr std::array<int, 8> kBackground = {40, 44, 42, 46, 41, 45, 43, 47};

// Every cell of the page rows in `view` on the terminal with its colours,
// and the cursor where the page has it.
void ExpectShows(const FakeTerminal& term, const Page& page, const View& view = {}) {
  EXPECT_TRUE(term.faults.empty()) << term.faults.front();
  int wrong = 0;
  for (int term_row = 1; term_row <= view.rows; ++term_row) {
    const int row = term_row + view.first - 1;
    for (int col = 1; col <= Page::kCols; ++col) {
      const Cell& want = page.At(col, row);
      const FakeTerminal::Cell& got = term.At(col, term_row);
      if (got.ch != want.ch || got.fg != kForeground[Foreground(want.attr)] ||
          got.bg != kBackground[Background(want.attr)]) {
        if (++wrong <= 3) ADD_FAILURE() << "cell " << col << "," << row << " differs";
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(term.col, page.CursorCol());
  EXPECT_EQ(term.row, view.TerminalRow(page.CursorRow()));
  EXPECT_TRUE(term.cursor_visible);
}

std::size_t Count(std::string_view haystack, std::string_view needle) {
  std::size_t n = 0;
  for (auto at = haystack.find(needle); at != std::string_view::npos;
       at = haystack.find(needle, at + 1)) {
    ++n;
  }
  return n;
}

Page BluePage() {
  Page page;
  page.SetBackground(1);
  page.ClearScreen();
  return page;
}

TEST(Renderer, ReplayedFramesShowEveryPage) {
  FakeTerminal term(Page::kCols, Page::kRows);
  Renderer renderer;
  Page page;
  auto step = [&](const char* what) {
    SCOPED_TRACE(what);
    term.Play(renderer.Frame(page));
    ExpectShows(term, page);
  };
  step("the page as found");
  page.SetBackground(1);
  page.ClearScreen();
  page.Write("╔══════╗\r\n║ 14.2 ║\r\n╚══════╝\r\n Freq: ");
  step("a blue page with box glyphs");
  page.Write(std::string(Page::kCols, 'x'));
  step("a full row, so the last column is written");
  for (int i = 0; i < 30; ++i) page.Write("line " + std::to_string(i) + "\r\n");
  step("scrolled past row 25");
  page.SetTextAttr(0x4E);  // bright yellow on red
  page.Write("µΩ°∙");
  step("bright foreground on red");
  page.Write("\b\b  ");
  step("erased by the editor");
  page.SetTextAttr(0x17);
  page.Write("\r\nab");
  page.SetTextAttr(0x4E);
  page.Write("X");
  page.SetTextAttr(0x17);
  page.Write("cd");
  step("a row in two colours");
  page.Write("\rAb");
  page.SetTextAttr(0x4E);
  page.Write("X");
  page.SetTextAttr(0x17);
  page.Write("C");
  step("cells changed either side of cells in other colours");
  page.SetBackground(0);
  page.ClearScreen();
  step("cleared to black");
}

TEST(Renderer, EachColourMapsToItsEcma48Number) {
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      Page page;
      page.SetTextAttr(static_cast<Attr>(bg << 4 | fg));
      page.Write("A");
      FakeTerminal term(Page::kCols, Page::kRows);
      Renderer renderer;
      term.Play(renderer.Frame(page));
      EXPECT_EQ(term.At(1, 1).fg, kForeground[fg]) << fg;
      EXPECT_EQ(term.At(1, 1).bg, kBackground[bg]) << bg;
    }
  }
}

TEST(Renderer, BlinkBitShowsNoDifferentColours) {
  Page page;
  page.SetTextAttr(0x9F);
  page.Write("A");
  FakeTerminal term(Page::kCols, Page::kRows);
  term.Play(Renderer().Frame(page));
  EXPECT_TRUE(term.faults.empty());
  EXPECT_EQ(term.At(1, 1).fg, 97);
  EXPECT_EQ(term.At(1, 1).bg, 44);
}

TEST(Renderer, FirstFrameClearsThenDrawsWithOneColourChangePerRun) {
  const std::string bytes = Renderer().Frame(BluePage());
  EXPECT_EQ(bytes.find(std::string(ansi::kHideCursor) + std::string(ansi::kResetAttrs) +
                       std::string(ansi::kEraseDisplay)),
            0u);
  // One colour run covers the whole uniform page.
  EXPECT_EQ(Count(bytes, "m"), 2u);  // SGR 0 before the erase, then 37;44
  EXPECT_EQ(Count(bytes, ansi::Colours(0x17)), 1u);
  EXPECT_EQ(bytes.substr(bytes.size() - ansi::kShowCursor.size()), ansi::kShowCursor);
}

TEST(Renderer, UnchangedPageSendsNothing) {
  Renderer renderer;
  const Page page = BluePage();
  renderer.Frame(page);
  EXPECT_EQ(renderer.Frame(page), "");
}

TEST(Renderer, OneTypedCharacterSendsOnlyThatCell) {
  Renderer renderer;
  Page page = BluePage();
  page.Write(" Selection: ");
  renderer.Frame(page);
  page.Write("7");
  // The terminal's cursor already stands on the cell and moves on with the
  // glyph as the page's does, and the colours are still set.
  EXPECT_EQ(renderer.Frame(page),
            std::string(ansi::kHideCursor) + "7" + std::string(ansi::kShowCursor));
}

TEST(Renderer, CursorMoveAloneSendsOnlyCup) {
  Renderer renderer;
  Page page = BluePage();
  page.Write("ab");
  renderer.Frame(page);
  page.Write("\b");
  EXPECT_EQ(renderer.Frame(page), ansi::CursorTo(2, 1));
}

TEST(Renderer, ShortUnchangedGapIsWrittenAgainNotJumped) {
  Renderer renderer;
  Page page = BluePage();
  renderer.Frame(page);
  page.Write("\r\n Entry error!  Must be");
  EXPECT_EQ(renderer.Frame(page), std::string(ansi::kHideCursor) + ansi::CursorTo(2, 2) +
                                      "Entry error!  Must be" + std::string(ansi::kShowCursor));
}

TEST(Renderer, ChangedCellsApartAreReachedWithCup) {
  Renderer renderer;
  Page page = BluePage();
  renderer.Frame(page);
  page.Write("A\r\n\r\n          B");
  // The terminal's cursor stood on A's cell already; B needs a CUP; the
  // colours are those of the frame before.
  EXPECT_EQ(renderer.Frame(page), std::string(ansi::kHideCursor) + "A" + ansi::CursorTo(11, 3) +
                                      "B" + std::string(ansi::kShowCursor));
}

TEST(Renderer, InvalidateDrawsWholeAgain) {
  Renderer renderer;
  const Page page = BluePage();
  renderer.Frame(page);
  renderer.Invalidate();
  FakeTerminal term(Page::kCols, Page::kRows);  // a terminal showing nothing of it
  term.Play(renderer.Frame(page));
  ExpectShows(term, page);
}

TEST(Renderer, LargerTerminalKeepsPageTopLeftAndRestErased) {
  FakeTerminal term(100, 40);
  term.Play("\x1b[44m\x1b[2J");  // leftovers in some colour
  Renderer renderer;
  Page page = BluePage();
  page.Write(std::string(Page::kCols, '#'));
  term.Play(renderer.Frame(page));
  ExpectShows(term, page);
  EXPECT_EQ(term.At(81, 1).ch, U' ');
  EXPECT_EQ(term.At(81, 1).bg, FakeTerminal::kDefault);
  EXPECT_EQ(term.At(1, 26).bg, FakeTerminal::kDefault);
}

// The notice fits the window: wrapped between words, each size whole, cut
// to the rows there are, and never scrolling the terminal.
TEST(Renderer, TooSmallNoticeFitsTheWindow) {
  struct Size {
    int cols, rows;
    bool whole;  // room for all of it
  };
  for (const Size size : {Size{60, 20, true}, Size{40, 10, true}, Size{79, 30, true},
                          Size{12, 4, false}, Size{5, 2, false}}) {
    const std::string here = std::to_string(size.cols) + " x " + std::to_string(size.rows);
    SCOPED_TRACE(here);
    FakeTerminal term(size.cols, size.rows);
    term.Play(Renderer().TooSmall(size.cols, size.rows));
    EXPECT_TRUE(term.faults.empty()) << term.faults.front();
    std::string text;
    std::vector<std::string> lines;
    for (int row = 1; row <= size.rows; ++row) {
      std::string line;
      for (int col = 1; col <= size.cols; ++col) line += static_cast<char>(term.At(col, row).ch);
      line.erase(line.find_last_not_of(' ') + 1);
      if (line.empty()) continue;
      lines.push_back(line);
      text += (text.empty() ? "" : " ") + line;
    }
    const std::string full = "Tovek needs a window of at least 80 x 24; this one is " + here +
                             ". Make it larger, or press Ctrl-C to leave.";
    if (size.whole) {
      EXPECT_EQ(text, full);
      for (const std::string& line : lines) {
        EXPECT_TRUE(line.find("80 x 24") != std::string::npos || line.find("80") == std::string::npos)
            << line;
        EXPECT_TRUE(line.find(here) != std::string::npos ||
                    line.find(std::to_string(size.cols)) == std::string::npos)
            << line;
      }
    } else {
      // Only the rows there are; a word wider than the window is cut.
      EXPECT_EQ(lines.size(), static_cast<std::size_t>(size.rows));
      EXPECT_EQ(full.find(lines.front()), 0u) << lines.front();
    }
  }
}

TEST(Renderer, TooSmallNoticeThenWholePageWhenLargeEnough) {
  Renderer renderer;
  Page page = BluePage();
  page.Write("kept");
  renderer.Frame(page);
  const std::string notice = renderer.TooSmall(60, 20, "Ctrl-X");
  EXPECT_NE(notice.find("press Ctrl-X to leave."), std::string::npos);
  FakeTerminal large(Page::kCols, Page::kRows);
  large.Play(notice);
  large.Play(renderer.Frame(page));
  ExpectShows(large, page);
}

// A page written line after line until it scrolls, on a terminal one row
// short: each frame, drawn only where it changed, shows the rows the view
// holds, the cursor's row always among them.
TEST(Renderer, ShortWindowFollowsCursor) {
  FakeTerminal term(Page::kCols, kLeastRows);
  Renderer renderer;
  Page page = BluePage();
  View view{1, kLeastRows};
  std::vector<int> firsts;
  auto step = [&] {
    view = ViewFor(page, kLeastRows, view);
    term.Play(renderer.Frame(page, view));
    ExpectShows(term, page, view);
    if (firsts.empty() || firsts.back() != view.first) firsts.push_back(view.first);
  };
  step();
  page.Write("\r\n Freq: 14.2\r\n");
  step();
  for (int i = 3; i <= 30; ++i) {
    page.Write(" line " + std::to_string(i) + "\r\n");
    step();
  }
  page.Write(" last");
  step();
  page.ClearScreen();
  step();
  EXPECT_EQ(firsts, (std::vector<int>{1, 2, 1}));
}

TEST(Renderer, ViewHidesABlankRow) {
  const View top{1, kLeastRows};
  const View bottom{2, kLeastRows};
  struct Case {
    const char* name;
    const char* text;  // written on a cleared page
    int terminal_rows;
    View current;
    View want;
  };
  const Case cases[] = {
      {"the whole page when it fits", "\r\n\r\nx", 25, top, View{}},
      {"a larger terminal too", "x", 40, bottom, View{}},
      {"cursor on row 1", "abc", 24, bottom, top},
      {"text on row 1 is kept", "menu\r\n\r\n", 24, bottom, top},
      {"blank row 1 and 25: stays", "\r\n\r\nprompt", 24, bottom, bottom},
      {"blank row 1 and 25: stays, top", "\r\n\r\nprompt", 24, top, top},
      {"no view yet", "\r\n\r\nprompt", 24, View{}, top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.Write(c.text);
    EXPECT_EQ(ViewFor(page, c.terminal_rows, c.current), c.want);
  }
  Page scrolled;
  for (int i = 0; i < 30; ++i) scrolled.Write("row " + std::to_string(i) + "\r\n");
  // Row 1 holds text, but the cursor's row 25 must be seen.
  EXPECT_EQ(ViewFor(scrolled, 24, top), bottom);
}

TEST(Renderer, AsciiCodesetOneByteACell) {
  Page page = BluePage();
  page.Write("╔══╦══╗\r\n║5°║µΩ║∙\r\n╚══╩══╝");
  const std::string bytes = Renderer(Charset("ANSI_X3.4-1968")).Frame(page);
  for (unsigned char byte : bytes) ASSERT_LT(byte, 0x80) << "in " << bytes;
  FakeTerminal term(Page::kCols, Page::kRows);
  term.Play(bytes);
  EXPECT_TRUE(term.faults.empty());
  std::string row2;
  for (int col = 1; col <= 10; ++col) row2 += static_cast<char>(term.At(col, 2).ch);
  EXPECT_EQ(row2, "|5o|uO|.  ");
  EXPECT_EQ(term.At(1, 1).ch, U'+');
  EXPECT_EQ(term.At(2, 1).ch, U'=');
  EXPECT_EQ(term.At(4, 3).ch, U'+');
}

TEST(Renderer, ControlCharacterInACellIsDrawnBlank) {
  Page page;
  page.Put(U'\a');
  FakeTerminal term(Page::kCols, Page::kRows);
  term.Play(Renderer().Frame(page));
  EXPECT_TRUE(term.faults.empty());
  EXPECT_EQ(term.At(1, 1).ch, U' ');
}

}  // namespace
}  // namespace tovek
