// The 25 x 80 text page: cells, cursor and the current attribute. A pure
// model with no I/O; backends render it and tests read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovek {

// Attribute byte: bits 0-3 foreground, 4-6 background, 7 blink.
using Attr = std::uint8_t;

constexpr int Foreground(Attr a) { return a & 0x0F; }
constexpr int Background(Attr a) { return (a >> 4) & 0x07; }

struct Cell {
  char32_t ch = U' ';
  Attr attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Page {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  // Tells a row's states apart: two looks at a row (of this page or of a
  // copy of it) give the same stamp only when its cells are the same.
  using Stamp = std::uint64_t;

  Page() = default;
  // A copy starts out with the same stamps as its source; whichever of the
  // two changes a row afterwards stamps it anew.
  Page(const Page& other);
  Page& operator=(const Page& other);

  // Columns and rows count from 1 at the top left.
  const Cell& At(int col, int row) const;
  // The 80 cells of `row`, left to right.
  const Cell* RowCells(int row) const;
  // The row's stamp as it stands: a renderer keeps it to pass over the rows
  // that have not changed since it drew them.
  Stamp RowStamp(int row) const;
  int CursorCol() const { return col_; }
  int CursorRow() const { return row_; }
  Attr TextAttr() const { return attr_; }

  void SetTextAttr(Attr a) { attr_ = a; }
  void SetBackground(int colour);
  void ClearScreen();
  // One character: CR, LF and BS move the cursor, anything else is a glyph.
  void Put(char32_t ch);
  // One glyph that is no control character (a typed key's echo).
  void PutGlyph(char32_t ch) {
    cells_[static_cast<std::size_t>((row_ - 1) * kCols + (col_ - 1))] = Cell{ch, attr_};
    Touched();
    if (col_ == kCols) {
      col_ = 1;
      LineFeed();
    } else {
      ++col_;
    }
  }
  // True when the text was glyphs alone, ending before the row does: no
  // control character, no wrap (a caller then need not look at it again).
  bool Write(std::string_view utf8);
  // CR LF: column 1 of the next row, scrolling on the last.
  void EndLine() {
    col_ = 1;
    LineFeed();
  }

  // A row's glyphs as UTF-8, trailing blanks kept (80 cells).
  std::string RowText(int row) const;

  // The same cells, cursor and attribute; stamps are not compared.
  friend bool operator==(const Page& a, const Page& b);

 private:
  // Write for any text: control characters, UTF-8, wrapping.
  void WriteAny(std::string_view utf8);
  // The rest of a Write from `in` on, put from `cell` on in the cursor's row.
  bool WriteRest(Cell* cell, const char* in, const char* end);
  void LineFeed() {
    if (row_ == kRows) {
      Scroll();
    } else {
      ++row_;
    }
  }
  void Scroll();
  // Stamps rows `first` to `last` as changed.
  void Changed(int first, int last);
  // A glyph is put on the cursor's row.
  void Touched() {
    if (stamp_seen_) NewStamp();
    const auto row = static_cast<std::size_t>(row_ - 1);
    row_stamps_[row] = stamp_;
    blank_in_[row] = kNotBlank;
    written_rows_ |= std::uint32_t{1} << row;
  }
  // The stamp the next changes are stamped with.
  void NewStamp();

  std::array<Cell, kRows * kCols> cells_{};
  int col_ = 1;
  int row_ = 1;
  Attr attr_ = 0x07;
  std::array<Stamp, kRows> row_stamps_{};
  // Changes are stamped with `stamp_` until a stamp is looked at (or the
  // page copied); the next change then takes a new one.
  Stamp stamp_ = 0;
  mutable bool stamp_seen_ = true;
  // For each row, the attribute it is all blanks in, or kNotBlank.
  static constexpr int kNotBlank = -1;
  std::array<int, kRows> blank_in_ = FilledWith(0x07);
  // The rows written since they were last blank (bit 0 for row 1), and
  // the attribute every other row is blank in, or kNotBlank when they
  // differ: a clear then needs to look at the written rows only.
  std::uint32_t written_rows_ = 0;
  int unwritten_blank_in_ = 0x07;
  static constexpr std::array<int, kRows> FilledWith(int value) {
    std::array<int, kRows> all{};
    all.fill(value);
    return all;
  }
};

// UTF-8 helpers shared by the page, the renderers and the tests.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t ch);
std::string EncodeUtf8(std::u32string_view text);
// Number of cells a UTF-8 text takes on the page (one per code point).
std::size_t CellWidth(std::string_view utf8);

}  // namespace tovek
