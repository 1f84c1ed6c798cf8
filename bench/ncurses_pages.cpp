// The anchor for the bytes a page costs: ncurses drawing the same page
// states, each cell's glyph and colours and the cursor, one refresh a state,
// for the terminal type given (xterm-256color in the benchmarks).
//
//   ncurses_pages <states file> <terminal type> > <terminal bytes>
//
// The states file holds, for each state, the cursor's column and row and the
// 25 x 80 cells (code point, PC attribute), as bench_session_bytes writes
// it. One line on standard error per state: the bytes its refresh sent.
// What ncurses sends to set the terminal up and clear it is left out.
#include <curses.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;

struct State {
  std::int32_t col = 1;
  std::int32_t row = 1;
  std::array<std::uint32_t, kRows * kCols> glyphs{};
  std::array<std::uint8_t, kRows * kCols> attrs{};
};

bool Read(std::FILE* in, State& state) {
  return std::fread(&state.col, sizeof state.col, 1, in) == 1 &&
         std::fread(&state.row, sizeof state.row, 1, in) == 1 &&
         std::fread(state.glyphs.data(), sizeof state.glyphs[0], state.glyphs.size(), in) == state.glyphs.size() &&
         std::fread(state.attrs.data(), sizeof state.attrs[0], state.attrs.size(), in) == state.attrs.size();
}

// PC colours to the terminal's: blue is bit 0 on a PC and colour 4 here.
constexpr std::array<short, 8> kColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                          COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short PairOf(std::uint8_t attr) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  return static_cast<short>(1 + fg * 8 + bg);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <states file> <terminal type>\n", argv[0]);
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) return 2;
  std::vector<State> states;
  for (State state; Read(in, state);) states.push_back(state);
  std::fclose(in);

  std::setlocale(LC_ALL, "C.UTF-8");
  // The size of the page, whatever the output is.
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  SCREEN* screen = newterm(argv[2], stdout, stdin);
  if (screen == nullptr) return 3;
  start_color();
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const short fg_colour = static_cast<short>(kColour[static_cast<std::size_t>(fg & 7)] + (fg & 8));
      init_pair(PairOf(static_cast<std::uint8_t>(bg << 4 | fg)), fg_colour, kColour[static_cast<std::size_t>(bg)]);
    }
  }
  noecho();
  curs_set(1);
  refresh();
  std::fflush(stdout);
  long before = std::ftell(stdout);

  for (const State& state : states) {
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kCols; ++col) {
        const std::size_t i = static_cast<std::size_t>(row * kCols + col);
        const wchar_t text[2] = {static_cast<wchar_t>(state.glyphs[i]), L'\0'};
        cchar_t cell;
        setcchar(&cell, text, A_NORMAL, PairOf(state.attrs[i]), nullptr);
        mvadd_wch(row, col, &cell);
      }
    }
    move(state.row - 1, state.col - 1);
    refresh();
    std::fflush(stdout);
    const long after = std::ftell(stdout);
    std::fprintf(stderr, "%ld\n", after - before);
    before = after;
  }
  endwin();
  delscreen(screen);
  return 0;
}
