// Terminal bytes to keys: a pure state machine fed bytes and idle time, so
// it survives a sequence split across reads and is tested without a tty.
//
//   DEL (127), BS (8)         Backspace
//   CR, LF, CR LF             one Enter
//   ESC [ ... final 0x40-0x7E one ignored key (CSI, ECMA-48 5.4)
//   ESC O x                   one ignored key (SS3, ECMA-48 8.3.141)
//   ESC, then kEscWait idle   Esc (the erase-line key)
//   ESC, then any other byte  Esc, then that byte's own key
//   UTF-8 character           one ignored key, however many bytes
//   the interrupt character   Break (unless there is none)
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "console/keys.h"

namespace tovek {

// Decoded keys waiting to be taken, first in first out: a ring that doubles
// when full, so keys typed ahead cost no allocation each.
class KeyQueue {
 public:
  KeyQueue() : keys_(Allocate(kFirstCapacity)), capacity_(kFirstCapacity) {}

  std::size_t size() const { return size_; }
  void push_back(Key key) {
    if (size_ == capacity_) Grow();
    keys_[(first_ + size_) & (capacity_ - 1)] = key;
    ++size_;
  }
  // The first key; the queue must not be empty.
  Key pop_front() {
    const Key key = keys_[first_];
    first_ = (first_ + 1) & (capacity_ - 1);
    --size_;
    return key;
  }
  void clear() { first_ = size_ = 0; }

 private:
  static constexpr std::size_t kFirstCapacity = 256;  // a power of two, as every capacity
  void Grow();
  // Room for `n` keys, not filled in: a key is written before it is read
  // (keys are implicit-lifetime objects), so a large ring costs no fill.
  struct Free {
    void operator()(Key* keys) const { std::free(keys); }
  };
  using Storage = std::unique_ptr<Key[], Free>;
  static Storage Allocate(std::size_t n);

  Storage keys_;
  std::size_t capacity_;
  std::size_t first_ = 0;
  std::size_t size_ = 0;
};

class KeyDecoder {
 public:
  // A terminal sends the bytes of one key together, well inside this time;
  // a person pressing Esc and then another key takes longer. 40 ms keeps the
  // erase-line key prompt while leaving slack for a slow link.
  static constexpr std::chrono::milliseconds kEscWait{40};
  static constexpr unsigned char kDefaultInterrupt = 0x03;  // Ctrl-C
  // No byte is the break key (input that is not a terminal).
  static constexpr int kNoInterrupt = -1;

  explicit KeyDecoder(int interrupt = kDefaultInterrupt) : interrupt_(interrupt) {}

  void Feed(unsigned char byte);
  void Feed(std::string_view bytes);
  // No byte came for `idle` (added to earlier idle time since the last
  // byte); once it reaches kEscWait a started sequence is taken as it
  // stands: a lone ESC is Esc, anything longer one ignored key.
  void Idle(std::chrono::milliseconds idle);
  // The input has ended: a started sequence is taken as it stands at once.
  void Finish();

  // True while a sequence is started and waits for more bytes or time.
  bool Pending() const { return state_ != State::kGround; }
  // Idle time left before a started sequence is taken as it stands.
  std::chrono::milliseconds Remaining() const;

  std::optional<Key> Take();
  // As many decoded keys as fit, in order.
  std::size_t TakeKeys(std::span<Key> keys);
  bool HasKey() const { return keys_.size() != 0; }
  std::size_t Queued() const { return keys_.size(); }
  // True while a break key waits among the decoded keys.
  bool HasBreak() const { return breaks_ > 0; }
  // Forgets decoded keys and any started sequence (typeahead dropped).
  void Clear();

 private:
  enum class State : std::uint8_t { kGround, kEscape, kCsi, kSs3, kUtf8 };

  void Ground(unsigned char byte);
  void Emit(Key key) {
    keys_.push_back(key);
    if (key.kind == Key::Kind::kBreak) ++breaks_;
  }
  // Ends a started sequence as it stands.
  void Flush();

  int interrupt_;
  State state_ = State::kGround;
  int utf8_left_ = 0;
  bool after_cr_ = false;
  std::chrono::milliseconds idle_{0};
  KeyQueue keys_;
  // Break keys among keys_, so asking for one costs nothing per key.
  std::size_t breaks_ = 0;
};

}  // namespace tovek
