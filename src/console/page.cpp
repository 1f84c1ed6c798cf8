#include "console/page.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace tovek {
namespace {

// Stamps are drawn from one count for every page, so no two pages (nor a
// page and its copy, once either changes) ever hand out the same one.
std::atomic<Page::Stamp> last_stamp{0};

}  // namespace

Page::Page(const Page& other)
    : cells_(other.cells_),
      col_(other.col_),
      row_(other.row_),
      attr_(other.attr_),
      row_stamps_(other.row_stamps_),
      stamp_(other.stamp_) {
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
  cells_.fill(Cell{U' ', attr_});
  Changed(1, kRows);
  col_ = 1;
  row_ = 1;
}

void Page::Scroll() {
  std::copy(cells_.begin() + kCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kCols, cells_.end(), Cell{U' ', attr_});
  Changed(1, kRows);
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
      Changed(row_, row_);
      if (col_ == kCols) {
        col_ = 1;
        LineFeed();
      } else {
        ++col_;
      }
  }
}

void Page::Write(std::u32string_view text) {
  for (char32_t ch : text) Put(ch);
}

void Page::Write(std::string_view utf8) { Write(DecodeUtf8(utf8)); }

std::string Page::RowText(int row) const {
  std::string out;
  for (int col = 1; col <= kCols; ++col) AppendUtf8(out, At(col, row).ch);
  return out;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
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
    } else if (b >= 0x80) {
      cp = U'\uFFFD';  // stray continuation byte
    }
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    out.push_back(cp);
  }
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
