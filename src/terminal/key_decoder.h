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
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "console/keys.h"

namespace tovek {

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
  bool HasKey() const { return !keys_.empty(); }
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
  std::deque<Key> keys_;
  // Break keys among keys_, so asking for one costs nothing per key.
  std::size_t breaks_ = 0;
};

}  // namespace tovek
