#include "terminal/key_decoder.h"

#include <algorithm>
#include <new>
#include <utility>

namespace tovek {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kDel = 0x7F;

constexpr bool IsControl(unsigned char byte) { return byte < 0x20 || byte == kDel; }

// Continuation bytes a UTF-8 lead byte announces; 0 for a byte that cannot
// start a character (a stray continuation, an overlong or out-of-range lead).
constexpr int Utf8Continuations(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

}  // namespace

KeyQueue::Storage KeyQueue::Allocate(std::size_t n) {
  Storage keys(static_cast<Key*>(std::malloc(n * sizeof(Key))));
  if (!keys) throw std::bad_alloc();
  return keys;
}

void KeyQueue::Grow() {
  // Unrolled into the new ring, first key first: from the first to the
  // end of the old one, then what wrapped round to its start.
  Storage keys = Allocate(capacity_ * 2);
  const std::size_t to_end = std::min(size_, capacity_ - first_);
  std::copy_n(keys_.get() + first_, to_end, keys.get());
  std::copy_n(keys_.get(), size_ - to_end, keys.get() + to_end);
  keys_ = std::move(keys);
  capacity_ *= 2;
  first_ = 0;
}

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Most typed keys are printable ASCII between sequences: their own key.
    if (state_ == State::kGround && byte >= 0x20 && byte < kDel && byte != interrupt_) {
      after_cr_ = false;
      keys_.push_back(Key::Code(static_cast<char>(byte)));
    } else {
      Feed(byte);
    }
  }
  if (!bytes.empty()) idle_ = std::chrono::milliseconds{0};
}

void KeyDecoder::Feed(unsigned char byte) {
  idle_ = std::chrono::milliseconds{0};
  // The break key wins over whatever sequence it cuts into.
  if (byte == interrupt_) {
    Flush();
    after_cr_ = false;
    Emit(Key::Break());
    return;
  }
  switch (state_) {
    case State::kGround:
      Ground(byte);
      return;
    case State::kEscape:
      if (byte == '[') {
        state_ = State::kCsi;
      } else if (byte == 'O') {
        state_ = State::kSs3;
      } else {
        // Only CSI and SS3 introduce a key sequence. Anything else after
        // ESC was typed as its own key right after Esc (a script or a fast
        // typist sends "Esc 7" in one go): keep both.
        Flush();
        Ground(byte);
      }
      return;
    case State::kCsi:
      // Parameter and intermediate bytes 0x20-0x3F, then one final byte
      // 0x40-0x7E (ECMA-48 5.4); any other byte breaks the sequence off.
      if (byte >= 0x40 && byte <= 0x7E) {
        state_ = State::kGround;
        Emit(Key::Ignored());
      } else if (byte < 0x20 || byte > 0x7E) {
        Flush();
        Ground(byte);
      }
      return;
    case State::kSs3:
      if (IsControl(byte) || byte >= 0x80) {
        Flush();
        Ground(byte);
      } else {
        state_ = State::kGround;
        Emit(Key::Ignored());
      }
      return;
    case State::kUtf8:
      if ((byte & 0xC0) == 0x80) {
        if (--utf8_left_ == 0) {
          state_ = State::kGround;
          Emit(Key::Ignored());
        }
      } else {
        Flush();  // a cut-off character is still one ignored key
        Ground(byte);
      }
      return;
  }
}

void KeyDecoder::Ground(unsigned char byte) {
  const bool after_cr = after_cr_;
  after_cr_ = byte == '\r';
  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte == '\n' && after_cr) {
    // CR LF is one Enter.
  } else if (byte == '\r' || byte == '\n') {
    Emit(Key::Code(keycode::kEnter));
  } else if (byte == kDel || byte == keycode::kBackspace) {
    Emit(Key::Code(keycode::kBackspace));
  } else if (byte < 0x80) {
    Emit(Key::Code(static_cast<char>(byte)));
  } else if (const int left = Utf8Continuations(byte); left > 0) {
    state_ = State::kUtf8;
    utf8_left_ = left;
  } else {
    Emit(Key::Ignored());
  }
}

void KeyDecoder::Flush() {
  if (state_ == State::kEscape) {
    Emit(Key::Code(keycode::kEsc));
  } else if (state_ != State::kGround) {
    Emit(Key::Ignored());
  }
  state_ = State::kGround;
  idle_ = std::chrono::milliseconds{0};
}

void KeyDecoder::Idle(std::chrono::milliseconds idle) {
  if (!Pending()) return;
  idle_ += idle;
  if (idle_ >= kEscWait) Flush();
}

void KeyDecoder::Finish() { Flush(); }

std::chrono::milliseconds KeyDecoder::Remaining() const {
  return idle_ >= kEscWait ? std::chrono::milliseconds{0} : kEscWait - idle_;
}

std::optional<Key> KeyDecoder::Take() {
  if (keys_.size() == 0) return std::nullopt;
  const Key key = keys_.pop_front();
  if (key.kind == Key::Kind::kBreak) --breaks_;
  return key;
}

std::size_t KeyDecoder::TakeKeys(std::span<Key> keys) {
  const std::size_t n = std::min(keys.size(), keys_.size());
  for (std::size_t i = 0; i < n; ++i) {
    keys[i] = keys_.pop_front();
    if (keys[i].kind == Key::Kind::kBreak) --breaks_;
  }
  return n;
}

void KeyDecoder::Clear() {
  keys_.clear();
  breaks_ = 0;
  state_ = State::kGround;
  utf8_left_ = 0;
  after_cr_ = false;
  idle_ = std::chrono::milliseconds{0};
}

}  // namespace tovek
