#include "terminal/key_decoder.h"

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

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) Feed(static_cast<unsigned char>(c));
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
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  if (key.kind == Key::Kind::kBreak) --breaks_;
  return key;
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
