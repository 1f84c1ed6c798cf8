#include "terminal/stream_device.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "console/stop.h"

namespace tovek {
StreamDevice::StreamDevice(int in_fd, int out_fd, Charset charset)
    // Terminate, hang-up and stop are caught only when a keyboard in raw
    // mode must be given back; otherwise they end or stop the run at once.
    : signals_(::isatty(in_fd) == 1 ? tty::Watch::kKeyboard : tty::Watch::kInterrupt),
      keyboard_(in_fd),
      output_(out_fd),
      transcript_(std::move(charset)) {}

StreamDevice::~StreamDevice() {
  if (!restored_) keyboard_.raw().Leave();
}

void StreamDevice::BeginEnding() {
  if (!ending_deadline_) ending_deadline_ = std::chrono::steady_clock::now() + kEndingGrace;
}

bool StreamDevice::WaitToWrite() {
  // As on a terminal: a reader that takes nothing is waited for, but an
  // ending that comes meanwhile (a signal, or the break key typed on a
  // keyboard) stops the wait, and the last bytes get a short while only.
  const bool already_ending = ending_deadline_.has_value();
  for (;;) {
    if (!already_ending && (signals_.EndingPending() || keyboard_.BreakQueued())) {
      BeginEnding();
      return false;
    }
    switch (keyboard_.WaitForOutput(output_.fd(), signals_, keyboard_.IsTerminal(), ending_deadline_)) {
      case Keyboard::OutputWait::kWritable:
      case Keyboard::OutputWait::kGone:
        return true;  // the write tells
      case Keyboard::OutputWait::kTimedOut:
        return false;
      case Keyboard::OutputWait::kWoken:
        if (signals_.TakeContinue()) keyboard_.raw().Reapply();
        break;
    }
  }
}

void StreamDevice::Flush() {
  std::size_t done = 0;
  const std::string_view bytes = transcript_.Bytes();
  while (done < bytes.size() && write_error_ == 0) {
    const ssize_t n = output_.WriteSome(bytes.substr(done));
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitToWrite()) break;
    } else {
      write_error_ = errno;
    }
  }
  transcript_.Written();
  if (write_error_ != 0 && !stopping_ && !restored_) {
    stopping_ = true;
    StopProgram(kStatusWriteError);
  }
}

void StreamDevice::Wrote(std::string_view utf8) {
  transcript_.Add(utf8);
  if (transcript_.Full()) Flush();
}

void StreamDevice::WroteLine(std::string_view utf8) {
  transcript_.AddLine(utf8);
  if (transcript_.Full()) Flush();
}

void StreamDevice::WroteGlyphs(std::string_view utf8, bool line_end) {
  transcript_.AddPlain(utf8, line_end);
  if (transcript_.Full()) Flush();
}

void StreamDevice::Typed(char c) {
  transcript_.AddTyped(c);
  if (transcript_.Full()) Flush();
}

void StreamDevice::Cleared() {
  transcript_.AddPlain("\f", false);
  if (transcript_.Full()) Flush();
}

void StreamDevice::SettleHeldCr() { transcript_.SettleHeldCr(); }

void StreamDevice::Show(const Page&) {
  SettleHeldCr();
  Flush();
}

void StreamDevice::ActOnSignals() {
  if (const int sig = signals_.TakeEnding(); sig != 0 && !stopping_) {
    ending_signal_ = sig;
    stopping_ = true;
    BeginEnding();
    // Unwinds to the program's end; main then dies of the same signal.
    StopProgram(128 + sig);
  }
  if (signals_.TakeSuspend()) {
    keyboard_.raw().Leave();
    if (!signals_.TakeContinue()) ::raise(SIGSTOP);
    signals_.TakeContinue();
    keyboard_.raw().Enter();
  }
  // Stopped and continued from outside: the modes may have been changed.
  if (signals_.TakeContinue()) keyboard_.raw().Reapply();
}

Key StreamDevice::NextKey(const Page& page) {
  // A CR before a key is a CR, whenever the key comes.
  SettleHeldCr();
  for (;;) {
    // An ending that cut the output short comes before any key typed ahead.
    if (ending_deadline_) ActOnSignals();
    if (TakeBreak()) return Key::Break();
    // Keys already read, or waiting to be read, are taken with the output
    // still queued: it is written in blocks, and before any wait.
    if (auto key = keyboard_.Take()) return *key;
    ActOnSignals();
    if (keyboard_.Ended()) {
      keyboard_.Finish();
      if (auto key = keyboard_.Take()) return *key;
      throw EndOfInput{};
    }
    if (keyboard_.ReadWaiting()) continue;
    Show(page);
    // Writing may have read keys or met an ending: those come first.
    if (keyboard_.HasKey() || keyboard_.Ended()) continue;
    keyboard_.Wait(signals_);
  }
}

std::size_t StreamDevice::TakeTypedAhead(std::span<Key> keys) {
  // What NextKey would return at once, in the same order; a break key, an
  // ending or a signal is left for it.
  if (ending_deadline_ || signals_.EndingPending() || keyboard_.BreakQueued()) return 0;
  SettleHeldCr();
  return keyboard_.TakeKeys(keys);
}

void StreamDevice::Tone(int, std::chrono::milliseconds duration, const Page& page) {
  Show(page);
  std::this_thread::sleep_for(duration);
  ActOnSignals();
}

void StreamDevice::Restore(const Page& page) {
  if (restored_) return;
  restored_ = true;
  Show(page);
  keyboard_.raw().Leave();
}

bool StreamDevice::TakeBreak() {
  // A break key typed ahead is taken in its turn, unless the output could
  // not be written meanwhile.
  const bool at_once = keyboard_.BreakQueued() && ending_deadline_;
  if (!at_once && !signals_.TakeInterrupt()) return false;
  BeginEnding();
  return true;
}

void StreamDevice::DropTypeahead() { keyboard_.DropTypeahead(); }

}  // namespace tovek
