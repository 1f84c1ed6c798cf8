#include "console/stream_device.h"

#include <unistd.h>

#include <cerrno>
#include <thread>

namespace tovek {

Key StreamDevice::NextKey(const Page& page) {
  Show(page);
  for (;;) {
    unsigned char byte = 0;
    const ssize_t n = ::read(in_fd_, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw EndOfInput{};
    const bool was_cr = after_cr_;
    after_cr_ = byte == '\r';
    if (byte == '\n' && was_cr) continue;  // CR LF is one Enter
    if (byte == '\r' || byte == '\n') return Key::Code(keycode::kEnter);
    if (byte == 0x7F) return Key::Code(keycode::kBackspace);
    if (byte >= 0x80) return Key::Ignored();
    return Key::Code(static_cast<char>(byte));
  }
}

void StreamDevice::Show(const Page&) { std::fflush(out_); }

void StreamDevice::Wrote(std::u32string_view text) {
  std::string bytes;
  for (char32_t ch : text) AppendUtf8(bytes, ch);
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
}

void StreamDevice::Cleared() { std::fputc('\f', out_); }

void StreamDevice::Tone(int, std::chrono::milliseconds duration, const Page& page) {
  Show(page);
  std::this_thread::sleep_for(duration);
}

void StreamDevice::Restore(const Page& page) { Show(page); }

}  // namespace tovek
