// The plain transcript's bytes: the character stream the console writes,
// with LF line ends (a CR before an LF is dropped), a form feed for each
// clear, in the output's codeset, queued until the stream device writes
// them. Pure: the stream devices write what it holds.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "terminal/charset.h"

namespace tovek {

// Bytes waiting to be written: appended with no more than a look at the
// room left, grown only for a text longer than a whole block.
class OutputQueue {
 public:
  explicit OutputQueue(std::size_t capacity) : data_(new char[capacity]), capacity_(capacity) {}

  void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > capacity_ - size_) Grow(bytes.size());
    std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  void Append(char c) {
    if (size_ == capacity_) Grow(1);
    data_[size_++] = c;
  }
  std::string_view View() const { return {data_.get(), size_}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void Clear() { size_ = 0; }

 private:
  void Grow(std::size_t more);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_;
};

class Transcript {
 public:
  // Queued bytes are written at the latest at this size, between prompts.
  static constexpr std::size_t kFlushAt = 64 * 1024;

  explicit Transcript(Charset charset = {}) : charset_(std::move(charset)) {}

  // Appends `utf8` as the transcript has it. A CR that ends the text is
  // held back: with the LF after it, it is one LF.
  void Add(std::string_view utf8);
  // A whole line and its end.
  void AddLine(std::string_view utf8);
  // Add or AddLine for a text known to hold no CR and no LF (glyphs, a
  // form feed): nothing in it to look for.
  void AddPlain(std::string_view utf8, bool line_end) {
    if (!charset_.utf8()) {
      line_end ? AddLine(utf8) : Add(utf8);
      return;
    }
    if (utf8.empty() && !line_end) return;
    SettleHeldCr();  // what follows it is no LF
    out_.Append(utf8);
    if (line_end) out_.Append('\n');
  }
  // A typed character: ASCII, itself in every codeset.
  void AddTyped(char c) {
    SettleHeldCr();
    out_.Append(c);
  }
  // A CR held back goes out as a CR: what follows is not its LF.
  void SettleHeldCr() {
    if (held_cr_) {
      held_cr_ = false;
      out_.Append('\r');
    }
  }

  // What is queued, and whether it is time to write it.
  std::string_view Bytes() const { return out_.View(); }
  bool Full() const { return out_.size() >= kFlushAt; }
  void Written() { out_.Clear(); }

 private:
  Charset charset_;
  // Room for a whole block and the text that takes it past the mark.
  OutputQueue out_{kFlushAt + 4096};
  bool held_cr_ = false;
};

}  // namespace tovek
