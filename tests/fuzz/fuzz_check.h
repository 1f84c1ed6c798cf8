// What the fuzz targets share: reading the fuzzer's bytes in order, and
// stopping with a message when a property breaks (libFuzzer keeps the
// input that did it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// For the checking code itself: the fuzzer learns nothing from how a check
// compares, and the comparisons of a whole-page check would cost most of
// each run. Not inlined, or the caller's coverage would take it in again.
#define FUZZ_NOT_GUIDED __attribute__((no_sanitize("coverage"), noinline))

// Stops unless `holds`; the message is only built for a broken property,
// which keeps the checks cheap enough to run at every key and cell.
#define FUZZ_CHECK(holds, what)              \
  do {                                       \
    if (!(holds)) ::tovek::fuzz::Fail(what); \
  } while (false)

namespace tovek::fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "property broken: %s\n", what.c_str());
  std::abort();
}

// The fuzzer's input consumed from the front; reads past the end give 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }
  std::size_t left() const { return empty() ? 0 : size_ - pos_; }
  std::uint8_t Take() { return empty() ? 0 : data_[pos_++]; }
  std::uint64_t Take64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | Take();
    return v;
  }
  // The rest of the input as text.
  std::string_view Rest() {
    const std::string_view rest(reinterpret_cast<const char*>(data_ + pos_), left());
    pos_ = size_;
    return rest;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A small generator for choices the fuzzer steers through a seed it chose.
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t state_;
};

}  // namespace tovek::fuzz
