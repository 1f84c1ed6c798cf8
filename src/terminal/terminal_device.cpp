#include "terminal/terminal_device.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "console/stop.h"

namespace tovek {

TerminalDevice::TerminalDevice(int in_fd, int out_fd)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      signals_(out_fd),
      raw_(in_fd),
      decoder_(raw_.InterruptChar()) {
  MeasureWindow();
}

TerminalDevice::~TerminalDevice() {
  // A way out that did not pass Restore (an exception escaping): give the
  // terminal back all the same, without a last frame.
  if (!restored_) GiveBack();
}

void TerminalDevice::MeasureWindow() {
  winsize size{};
  if (::ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    cols_ = size.ws_col;
    rows_ = size.ws_row;
  } else {
    // A terminal that cannot tell is taken to be the page's size.
    cols_ = Page::kCols;
    rows_ = Page::kRows;
  }
}

bool TerminalDevice::WindowTooSmall() const { return cols_ < Page::kCols || rows_ < Page::kRows; }

void TerminalDevice::Flush() {
  std::size_t done = 0;
  while (done < out_.size()) {
    const ssize_t n = ::write(out_fd_, out_.data() + done, out_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // the terminal is gone (hang-up); nothing more can be shown
    }
  }
  out_.clear();
}

void TerminalDevice::Render(const Page& page) {
  if (WindowTooSmall()) {
    // The page goes on changing unseen; it is drawn whole once the window
    // is large enough again.
    if (!notice_shown_) out_ += renderer_.TooSmall(cols_, rows_);
    notice_shown_ = true;
  } else {
    notice_shown_ = false;
    out_ += renderer_.Frame(page);
  }
  Flush();
}

void TerminalDevice::Show(const Page& page) { Render(page); }

void TerminalDevice::GiveBack() {
  out_ += ansi::kResetAttrs;
  out_ += ansi::kShowCursor;
  if (WindowTooSmall()) {
    out_ += "\r\n";  // below the notice
  } else if (rows_ > Page::kRows) {
    // Below the page, so what comes next does not scroll it away; on a
    // terminal of exactly 25 rows the cursor stays at the page's cursor.
    out_ += ansi::CursorTo(1, Page::kRows + 1);
  }
  Flush();
  raw_.Leave();
  // Whatever the terminal shows now is not the renderer's to rely on.
  renderer_.Invalidate();
  notice_shown_ = false;
}

void TerminalDevice::Restore(const Page& page) {
  if (restored_) return;
  restored_ = true;
  Render(page);
  GiveBack();
}

void TerminalDevice::Suspend(const Page& page) {
  GiveBack();
  ::raise(SIGSTOP);
  // Continued: the terminal may have been used meanwhile, and resized.
  signals_.TakeContinue();
  raw_.Enter();
  MeasureWindow();
  Render(page);
}

void TerminalDevice::ActOnSignals(const Page& page) {
  if (const int sig = signals_.TakeEnding(); sig != 0) {
    ending_signal_ = sig;
    // Unwinds to the program's end, which gives the terminal back; main
    // then dies of the same signal.
    StopProgram(128 + sig);
  }
  if (signals_.TakeSuspend()) Suspend(page);
  const bool continued = signals_.TakeContinue();
  if (continued) raw_.Enter();  // stopped and continued from outside
  if (signals_.TakeResize() || continued) {
    MeasureWindow();
    renderer_.Invalidate();
    notice_shown_ = false;
    Render(page);
  }
}

void TerminalDevice::WaitForInput() {
  using std::chrono::milliseconds;
  const bool pending = decoder_.Pending();
  const milliseconds timeout = pending ? decoder_.Remaining() : milliseconds{-1};
  pollfd fds[2] = {{in_fd_, POLLIN, 0}, {signals_.WakeFd(), POLLIN, 0}};
  const auto start = std::chrono::steady_clock::now();
  const int ready = ::poll(fds, signals_.WakeFd() >= 0 ? 2 : 1, static_cast<int>(timeout.count()));
  const auto waited = std::chrono::ceil<milliseconds>(std::chrono::steady_clock::now() - start);

  if (ready < 0) {
    if (errno != EINTR) input_ended_ = true;
    if (pending) decoder_.Idle(waited);
    return;
  }
  if (ready == 0) {
    decoder_.Idle(std::max(waited, timeout));
    return;
  }
  if (fds[1].revents != 0) signals_.Drain();
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
    char bytes[256];
    const ssize_t n = ::read(in_fd_, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      input_ended_ = true;  // end of file, or EIO once the terminal hung up
    }
  } else if (pending) {
    decoder_.Idle(waited);
  }
}

Key TerminalDevice::NextKey(const Page& page) {
  Render(page);
  for (;;) {
    if (auto key = decoder_.Take()) return *key;
    ActOnSignals(page);
    if (signals_.TakeInterrupt()) return Key::Break();
    if (input_ended_) {
      decoder_.Finish();
      if (auto key = decoder_.Take()) return *key;
      throw EndOfInput{};
    }
    WaitForInput();
  }
}

void TerminalDevice::Tone(int, std::chrono::milliseconds duration, const Page& page) {
  // A terminal has no tone of a chosen pitch; the bell stands in for it,
  // and the call still lasts the tone's time.
  Render(page);
  out_ += ansi::kBell;
  Flush();
  std::this_thread::sleep_for(duration);
  // The break flag stays for the console to take; the rest is acted on now.
  ActOnSignals(page);
}

bool TerminalDevice::TakeBreak() { return signals_.TakeInterrupt(); }

void TerminalDevice::DropTypeahead() {
  if (raw_.Available()) ::tcflush(in_fd_, TCIFLUSH);
  decoder_.Clear();
}

}  // namespace tovek
