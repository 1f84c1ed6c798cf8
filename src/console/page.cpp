#include "console/page.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace tovek {
namespace {

// Stamps are drawn from one count for every page, so no two pages (nor a
// page and its copy, once either changes) ever hand out the same one.
std::atomic<Page::Stamp> last_stamp{0};

constexpr bool MovesCursor(char32_t ch) {
  return ch <= U'\r' && (ch == U'\r' || ch == U'\n' || ch == U'\b');
}

// The code point at `in`, which moves past it. A stray continuation byte is
// U+FFFD; a character cut off by the end is taken as far as it goes.
inline char32_t NextCodePoint(const char*& in, const char* end) {
  const auto b = static_cast<unsigned char>(*in++);
  if (b < 0x80) return b;
  int extra = 0;
  char32_t cp = b;
  if (b >= 0xF0) {
    extra = 3;
    cp = b & 0x07;
  } else if (b >= 0xE0) {
    extra = 2;
    cp = b & 0x0F;
  } else if (b >= 0xC0) {
    extra = 1;
    cp = b & 0x1F;
  } else {
    return U'\uFFFD';
  }
  for (; extra > 0 && in != end; --extra) cp = (cp << 6) | (static_cast<unsigned char>(*in++) & 0x3F);
  return cp;
}

}  // namespace

Page::Page(const Page& other)
    : cells_(other.cells_),
      col_(other.col_),
      row_(other.row_),
      attr_(other.attr_),
      row_stamps_(other.row_stamps_),
      stamp_(other.stamp_),
      blank_in_(other.blank_in_) {
  other.stamp_seen_ = true;
}

Page& Page::operator=(const Page& other) {
  if (this == &other) return *this;
  cells_ = other.cells_;
  col_ = other.col_;
  row_ = other.row_;
  attr_ = other.attr_;
  row_stamps_ = other.row_stamps_;
  stamp_ = other.stamp_;
  blank_in_ = other.blank_in_;
  stamp_seen_ = true;
  other.stamp_seen_ = true;
  return *this;
}

bool operator==(const Page& a, const Page& b) {
  return a.cells_ == b.cells_ && a.col_ == b.col_ && a.row_ == b.row_ && a.attr_ == b.attr_;
}

const Cell& Page::At(int col, int row) const {
  if (col < 1 || col > kCols || row < 1 || row > kRows) {
    throw std::out_of_range("page cell outside 80 x 25");
  }
  return cells_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))];
}

const Cell* Page::RowCells(int row) const {
  if (row < 1 || row > kRows) throw std::out_of_range("page row outside 1 to 25");
  return cells_.data() + static_cast<std::size_t>((row - 1) * kCols);
}

Page::Stamp Page::RowStamp(int row) const {
  if (row < 1 || row > kRows) throw std::out_of_range("page row outside 1 to 25");
  stamp_seen_ = true;
  return row_stamps_[static_cast<std::size_t>(row - 1)];
}

void Page::Changed(int first, int last) {
  if (stamp_seen_) {
    stamp_ = last_stamp.fetch_add(1, std::memory_order_relaxed) + 1;
    stamp_seen_ = false;
  }
  std::fill(row_stamps_.begin() + (first - 1), row_stamps_.begin() + last, stamp_);
}

void Page::SetBackground(int colour) {
  attr_ = static_cast<Attr>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

void Page::ClearScreen() {
  // A page is cleared for every screen: the rows still blank in the same
  // attribute are left as they are (and keep their stamps).
  std::array<Cell, kCols> blank;
  blank.fill(Cell{U' ', attr_});
  for (int row = 1; row <= kRows; ++row) {
    auto& blank_in = blank_in_[static_cast<std::size_t>(row - 1)];
    if (blank_in == attr_) continue;
    std::memcpy(cells_.data() + static_cast<std::size_t>((row - 1) * kCols), blank.data(), sizeof blank);
    blank_in = attr_;
    Changed(row, row);
  }
  col_ = 1;
  row_ = 1;
}

void Page::Scroll() {
  std::copy(cells_.begin() + kCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kCols, cells_.end(), Cell{U' ', attr_});
  std::copy(blank_in_.begin() + 1, blank_in_.end(), blank_in_.begin());
  blank_in_.back() = attr_;
  Changed(1, kRows);
}

void Page::Touched() {
  Changed(row_, row_);
  blank_in_[static_cast<std::size_t>(row_ - 1)] = kNotBlank;
}

void Page::LineFeed() {
  if (row_ == kRows) {
    Scroll();
  } else {
    ++row_;
  }
}

void Page::Put(char32_t ch) {
  switch (ch) {
    case U'\r':
      col_ = 1;
      return;
    case U'\n':
      LineFeed();
      return;
    case U'\b':
      if (col_ > 1) --col_;
      return;
    default:
      cells_[static_cast<std::size_t>((row_ - 1) * kCols + (col_ - 1))] = Cell{ch, attr_};
      Touched();
      if (col_ == kCols) {
        col_ = 1;
        LineFeed();
      } else {
        ++col_;
      }
  }
}

void Page::Write(std::string_view utf8) {
  // Decoded on the way, a run of glyphs at a time as far as the row goes:
  // stamped once, written in a row, wrapped after the last column as Put does.
  const char* in = utf8.data();
  const char* const end = in + utf8.size();
  while (in != end) {
    if (MovesCursor(static_cast<unsigned char>(*in))) {
      Put(static_cast<unsigned char>(*in++));
      continue;
    }
    Touched();
    Cell* const row_start = cells_.data() + static_cast<std::size_t>((row_ - 1) * kCols);
    Cell* cell = row_start + (col_ - 1);
    Cell* const row_end = row_start + kCols;
    const Attr attr = attr_;
    while (in != end && cell != row_end) {
      // Eight printable ASCII bytes at a time while there are (a byte
      // below 0x20 borrows into its top bit, one above 0x7F has it set).
      while (end - in >= 8 && row_end - cell >= 8) {
        std::uint64_t word;
        std::memcpy(&word, in, sizeof word);
        if ((word | (word - 0x2020202020202020u)) & 0x8080808080808080u) break;
        for (int k = 0; k < 8; ++k) cell[k] = Cell{static_cast<unsigned char>(in[k]), attr};
        in += 8;
        cell += 8;
      }
      if (in == end || cell == row_end) break;
      const auto b = static_cast<unsigned char>(*in);
      if (b >= 0x80) {
        *cell++ = Cell{NextCodePoint(in, end), attr};
        continue;
      }
      if (MovesCursor(b)) break;
      *cell++ = Cell{b, attr};
      ++in;
    }
    col_ = static_cast<int>(cell - row_start) + 1;
    if (cell == row_end) {
      col_ = 1;
      LineFeed();
    }
  }
}

std::string Page::RowText(int row) const {
  std::string out;
  for (int col = 1; col <= kCols; ++col) AppendUtf8(out, At(col, row).ch);
  return out;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  const char* in = s.data();
  const char* const end = in + s.size();
  while (in != end) out.push_back(NextCodePoint(in, end));
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t ch : text) AppendUtf8(out, ch);
  return out;
}

std::size_t CellWidth(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace tovek
