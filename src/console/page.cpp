#include "console/page.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A cell as one 64-bit word, the glyph in the low half and the attribute
// above it, so a run of cells is written a word at a time.
static_assert(sizeof(Cell) == 8 && offsetof(Cell, ch) == 0 && offsetof(Cell, attr) == 4);

constexpr std::uint64_t CellBits(char32_t ch, Attr attr) { return std::uint64_t{attr} << 32 | ch; }

inline void StoreCell(Cell* cell, std::uint64_t bits) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(static_cast<void*>(cell), &bits, sizeof bits);
  } else {
    *cell = Cell{static_cast<char32_t>(bits & 0xFFFFFFFFu), static_cast<Attr>(bits >> 32)};
  }
}

// How many of the first `limit` bytes at `in` are printable ASCII (or DEL):
// glyphs of one cell that need no decoding. Eight at a time while they
// last (a byte below 0x20 borrows into its top bit, one above 0x7F has it).
// The flagged byte lowest in the word is exact (a borrow only runs upwards),
// so on a little-endian machine it counts the plain bytes before it.
constexpr std::uint64_t NotPlain(std::uint64_t word) {
  return (word | (word - 0x2020202020202020u)) & 0x8080808080808080u;
}

inline std::size_t PlainRun(const char* in, std::size_t limit) {
#if defined(__SSE2__)
  if (limit >= 16) {
    // Sixteen at a time: 0x20-0x7F are the bytes above 0x1F as signed.
    const __m128i floor = _mm_set1_epi8(0x1F);
    auto plain_bits = [&](const char* at) {
      return static_cast<unsigned>(
          _mm_movemask_epi8(_mm_cmpgt_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), floor)));
    };
    std::size_t n = 0;
    for (; limit - n >= 16; n += 16) {
      if (const unsigned plain = plain_bits(in + n); plain != 0xFFFFu) {
        return n + static_cast<std::size_t>(std::countr_one(plain));
      }
    }
    if (n == limit) return n;
    // The last ones, in the sixteen bytes that end with them; those before
    // them are known to be plain already.
    const unsigned known = (1u << (16 - (limit - n))) - 1;
    return limit - 16 + static_cast<std::size_t>(std::countr_one(plain_bits(in + limit - 16) | known));
  }
#endif
  std::size_t n = 0;
  for (; limit - n >= 8; n += 8) {
    std::uint64_t word;
    std::memcpy(&word, in + n, sizeof word);
    if (const std::uint64_t flagged = NotPlain(word); flagged != 0) {
      if constexpr (std::endian::native == std::endian::little) {
        return n + static_cast<std::size_t>(std::countr_zero(flagged) / 8);
      }
      break;
    }
  }
  if (std::endian::native == std::endian::little && n < limit && limit >= 8) {
    // The last bytes, read as the word that ends with them and shifted
    // down: the zeros shifted in above them are not plain.
    std::uint64_t word;
    std::memcpy(&word, in + limit - 8, sizeof word);
    word >>= 8 * (8 - (limit - n));
    return n + static_cast<std::size_t>(std::countr_zero(NotPlain(word)) / 8);
  }
  while (n < limit && static_cast<unsigned char>(in[n]) - 0x20u < 0x60u) ++n;
  return n;
}

// Eight plain bytes as eight cells in `attr`.
inline void StoreEight(Cell* cell, const char* in, Attr attr) {
#if defined(__SSE2__)
  if constexpr (std::endian::native == std::endian::little) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i attrs = _mm_set1_epi32(attr);
    const __m128i wide = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in)), zero);
    const __m128i low = _mm_unpacklo_epi16(wide, zero);
    const __m128i high = _mm_unpackhi_epi16(wide, zero);
    auto* out = reinterpret_cast<__m128i*>(static_cast<void*>(cell));
    _mm_storeu_si128(out, _mm_unpacklo_epi32(low, attrs));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi32(low, attrs));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi32(high, attrs));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi32(high, attrs));
    return;
  }
#endif
  const std::uint64_t attr_bits = CellBits(0, attr);
  for (int k = 0; k < 8; ++k) StoreCell(cell + k, attr_bits | static_cast<unsigned char>(in[k]));
}

// The 80 cells of a row as `bits`: two cells to a store, unrolled.
inline void FillRow(Cell* cells, std::uint64_t bits) {
#if defined(__SSE2__)
  if constexpr (std::endian::native == std::endian::little) {
    const __m128i pair = _mm_set1_epi64x(static_cast<long long>(bits));
    auto* out = reinterpret_cast<__m128i*>(static_cast<void*>(cells));
#pragma GCC unroll 40
    for (int k = 0; k < Page::kCols / 2; ++k) _mm_storeu_si128(out + k, pair);
    return;
  }
#endif
  for (int col = 0; col < Page::kCols; ++col) StoreCell(cells + col, bits);
}

#if defined(__SSE2__)
// The bytes of sixteen that are plain (0x20-0x7F), a bit each.
inline unsigned PlainBits(__m128i bytes) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1F))));
}

// Sixteen plain bytes as sixteen cells, `attrs` holding the attribute in
// each 32-bit lane.
inline void StoreSixteen(Cell* cell, __m128i bytes, __m128i attrs) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_unpacklo_epi8(bytes, zero);
  const __m128i high = _mm_unpackhi_epi8(bytes, zero);
  const __m128i glyphs[4] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                             _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
  auto* out = reinterpret_cast<__m128i*>(static_cast<void*>(cell));
  for (int k = 0; k < 4; ++k) {
    _mm_storeu_si128(out + 2 * k, _mm_unpacklo_epi32(glyphs[k], attrs));
    _mm_storeu_si128(out + 2 * k + 1, _mm_unpackhi_epi32(glyphs[k], attrs));
  }
}
#endif

// The commonest text of all, eight or more plain bytes, checked and stored
// in one pass sixteen at a time, the last block overlapping the ones before.
// Returns how many bytes it stored as cells: all of them, or the whole
// blocks before the first that is not plain (none for a short text).
inline std::size_t StoreLeadingPlain(Cell* cell, const char* in, std::size_t n, Attr attr) {
#if defined(__SSE2__)
  if constexpr (std::endian::native == std::endian::little) {
    if (n < 16) {
      // Eight to fifteen: two blocks of eight, overlapping.
      if (n < 8) return 0;
      const auto bits = [](const char* at) {
        return PlainBits(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at))) & 0xFFu;
      };
      if ((bits(in) & bits(in + n - 8)) != 0xFFu) return 0;
      StoreEight(cell, in, attr);
      StoreEight(cell + n - 8, in + n - 8, attr);
      return n;
    }
    const __m128i attrs = _mm_set1_epi32(attr);
    std::size_t done = 0;
    for (; n - done >= 16; done += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
      if (PlainBits(bytes) != 0xFFFFu) return done;
      StoreSixteen(cell + done, bytes, attrs);
    }
    if (done == n) return n;
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + n - 16));
    if (PlainBits(last) != 0xFFFFu) return done;
    StoreSixteen(cell + n - 16, last, attrs);
    return n;
  }
#endif
  static_cast<void>(cell);
  static_cast<void>(in);
  static_cast<void>(n);
  static_cast<void>(attr);
  return 0;
}

// A run of `n` plain bytes as cells: eight at a time, the last eight
// overlapping the ones before where n is no multiple of eight.
inline void StorePlain(Cell* cell, const char* in, std::size_t n, Attr attr) {
  if (n < 8) {
    const std::uint64_t attr_bits = CellBits(0, attr);
    for (std::size_t k = 0; k < n; ++k) StoreCell(cell + k, attr_bits | static_cast<unsigned char>(in[k]));
    return;
  }
  for (std::size_t k = 0; k + 8 < n; k += 8) StoreEight(cell + k, in + k, attr);
  StoreEight(cell + n - 8, in + n - 8, attr);
}

}  // namespace

Page::Page(const Page& other)
    : cells_(other.cells_),
      col_(other.col_),
      row_(other.row_),
      attr_(other.attr_),
      row_stamps_(other.row_stamps_),
      stamp_(other.stamp_),
      blank_in_(other.blank_in_),
      written_rows_(other.written_rows_),
      unwritten_blank_in_(other.unwritten_blank_in_) {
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
  written_rows_ = other.written_rows_;
  unwritten_blank_in_ = other.unwritten_blank_in_;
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

void Page::NewStamp() {
  stamp_ = last_stamp.fetch_add(1, std::memory_order_relaxed) + 1;
  stamp_seen_ = false;
}

void Page::Changed(int first, int last) {
  if (stamp_seen_) NewStamp();
  std::fill(row_stamps_.begin() + (first - 1), row_stamps_.begin() + last, stamp_);
}

void Page::SetBackground(int colour) {
  attr_ = static_cast<Attr>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

void Page::ClearScreen() {
  // A page is cleared for every screen: the rows still blank in the same
  // attribute are left as they are (and keep their stamps).
  // Those are all but the rows written since, as long as the unwritten
  // ones are blank in this attribute.
  std::uint32_t rows = written_rows_;
  if (unwritten_blank_in_ != attr_) {
    for (std::size_t r = 0; r < kRows; ++r) {
      if (blank_in_[r] != attr_) rows |= std::uint32_t{1} << r;
    }
  }
  const std::uint64_t blank = CellBits(U' ', attr_);
  for (; rows != 0; rows &= rows - 1) {
    const int r = std::countr_zero(rows);
    FillRow(cells_.data() + static_cast<std::size_t>(r * kCols), blank);
    blank_in_[static_cast<std::size_t>(r)] = attr_;
    Changed(r + 1, r + 1);
  }
  written_rows_ = 0;
  unwritten_blank_in_ = attr_;
  col_ = 1;
  row_ = 1;
}

void Page::Scroll() {
  std::copy(cells_.begin() + kCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kCols, cells_.end(), Cell{U' ', attr_});
  std::copy(blank_in_.begin() + 1, blank_in_.end(), blank_in_.begin());
  blank_in_.back() = attr_;
  written_rows_ >>= 1;
  if (unwritten_blank_in_ != attr_) unwritten_blank_in_ = kNotBlank;
  Changed(1, kRows);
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
      PutGlyph(ch);
  }
}

bool Page::Write(std::string_view utf8) {
  // Most texts are glyphs that end before the row does (fewer bytes than
  // the cells left): written at once, a run of ASCII at a time.
  const std::size_t n = utf8.size();
  if (n == 0) return true;
  const auto col = static_cast<std::size_t>(col_ - 1);
  if (n >= kCols - col || static_cast<unsigned char>(utf8[0]) < 0x20) {
    WriteAny(utf8);
    return false;
  }
  Touched();
  Cell* const cell = cells_.data() + static_cast<std::size_t>((row_ - 1) * kCols) + col;
  const std::size_t plain = StoreLeadingPlain(cell, utf8.data(), n, attr_);
  if (plain == n) {
    col_ += static_cast<int>(n);
    return true;
  }
  return WriteRest(cell + plain, utf8.data() + plain, utf8.data() + n);
}

bool Page::WriteRest(Cell* cell, const char* in, const char* const end) {
  Cell* const row_start = cells_.data() + static_cast<std::size_t>((row_ - 1) * kCols);
  // A character cut off takes the bytes after it into its cell, whatever
  // they are: a control byte among them is no longer glyphs alone.
  bool glyphs = true;
  for (;;) {
    const std::size_t plain = PlainRun(in, static_cast<std::size_t>(end - in));
    StorePlain(cell, in, plain, attr_);
    in += plain;
    cell += plain;
    if (in == end) break;
    if (static_cast<unsigned char>(*in) < 0x80) {
      // A control character: the rest as any text is written.
      col_ = static_cast<int>(cell - row_start) + 1;
      WriteAny(std::string_view(in, static_cast<std::size_t>(end - in)));
      return false;
    }
    const char* const lead = in;
    StoreCell(cell++, CellBits(NextCodePoint(in, end), attr_));
    for (const char* p = lead + 1; p != in; ++p) glyphs = glyphs && static_cast<unsigned char>(*p) >= 0x20;
    if (in == end) break;
  }
  col_ = static_cast<int>(cell - row_start) + 1;
  return glyphs;
}

void Page::WriteAny(std::string_view utf8) {
  // Decoded on the way, a run of glyphs at a time as far as the row goes:
  // stamped once, written in a row, wrapped after the last column as Put does.
  const char* in = utf8.data();
  const char* const end = in + utf8.size();
  while (in != end) {
    const auto first = static_cast<unsigned char>(*in);
    if (MovesCursor(first)) {
      ++in;
      if (first == '\r' && in != end && *in == '\n') {
        // The line end, the commonest pair of all.
        col_ = 1;
        LineFeed();
        ++in;
      } else {
        Put(first);
      }
      continue;
    }
    Touched();
    Cell* const row_start = cells_.data() + static_cast<std::size_t>((row_ - 1) * kCols);
    Cell* cell = row_start + (col_ - 1);
    Cell* const row_end = row_start + kCols;
    const std::uint64_t attr_bits = CellBits(0, attr_);
    while (in != end && cell != row_end) {
      const std::size_t plain =
          PlainRun(in, std::min(static_cast<std::size_t>(end - in), static_cast<std::size_t>(row_end - cell)));
      StorePlain(cell, in, plain, attr_);
      in += plain;
      cell += plain;
      if (in == end || cell == row_end) break;
      const auto b = static_cast<unsigned char>(*in);
      if (b >= 0x80) {
        StoreCell(cell++, attr_bits | NextCodePoint(in, end));
        continue;
      }
      if (MovesCursor(b)) break;
      StoreCell(cell++, attr_bits | b);  // any other control character is a glyph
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
