#include "terminal/stream_device.h"

#include <unistd.h>

#include <cerrno>
#include <thread>

namespace tovek {
namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) { interrupted = 1; }

}  // namespace

StreamDevice::StreamDevice(int in_fd, std::FILE* out) : in_fd_(in_fd), out_(out) {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns at once
  if (::sigaction(SIGINT, nullptr, &previous_interrupt_) == 0 && previous_interrupt_.sa_handler != SIG_IGN) {
    watching_interrupt_ = ::sigaction(SIGINT, &action, nullptr) == 0;
  }
}

StreamDevice::~StreamDevice() {
  if (watching_interrupt_) ::sigaction(SIGINT, &previous_interrupt_, nullptr);
}

bool StreamDevice::TakeBreak() {
  if (interrupted == 0) return false;
  interrupted = 0;
  return true;
}

Key StreamDevice::NextKey(const Page& page) {
  Show(page);
  for (;;) {
    if (TakeBreak()) return Key::Break();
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
