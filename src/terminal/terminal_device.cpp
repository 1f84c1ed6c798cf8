#include "terminal/terminal_device.h"

#include <signal.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include "console/stop.h"
#include "terminal/terminfo.h"

namespace tovek {
namespace {

// Keys typed while the page cannot be shown wait, in order, for it to be
// shown again; past this many the rest wait in the terminal.
constexpr std::size_t kMostHeldKeys = 4096;

}  // namespace

TerminalDevice::TerminalDevice(int in_fd, int out_fd, Charset charset)
    : Device(false),  // the page is all a terminal is sent
      out_fd_(out_fd),
      signals_(tty::Watch::kTerminal),
      keyboard_(in_fd),
      output_(out_fd),
      // Known before the first frame: the title is a clear in its colours
      // and its text, where the terminal erases in the current background.
      renderer_(std::move(charset), LookUpTerminalCaps()) {
  signals_.SetDisplay(output_.fd());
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
  renderer_.SetWindow(cols_, rows_);
}

bool TerminalDevice::WindowTooSmall() const { return cols_ < Page::kCols || rows_ < kLeastRows; }

void TerminalDevice::BeginEnding() {
  if (!ending_deadline_) ending_deadline_ = std::chrono::steady_clock::now() + kEndingGrace;
}

bool TerminalDevice::WaitToWrite() {
  // Already ending: the last bytes get a short while, no more. Otherwise
  // the wait is as long as the terminal takes, but an ending that comes
  // meanwhile (a signal, or the break key, which is read here as nothing
  // else reads it) stops it.
  const bool already_ending = ending_deadline_.has_value();
  for (;;) {
    if (!already_ending) {
      if (const int sig = signals_.TakeEnding(); sig != 0 && ending_signal_ == 0) ending_signal_ = sig;
      if (ending_signal_ != 0 || signals_.EndingPending() || keyboard_.BreakQueued()) {
        BeginEnding();
        return false;
      }
    }
    switch (keyboard_.WaitForOutput(output_.fd(), signals_, true, ending_deadline_)) {
      case Keyboard::OutputWait::kWritable:
        return true;
      case Keyboard::OutputWait::kTimedOut:
      case Keyboard::OutputWait::kGone:
        return false;  // the terminal is gone, or the run's last moment is up
      case Keyboard::OutputWait::kWoken:
        // Continued from a stop: the raw modes at once, as the terminal may
        // be held by flow control the shell's modes allowed; the redraw
        // follows once the wait is over.
        if (signals_.TakeContinue()) {
          keyboard_.raw().Reapply();
          redraw_pending_ = true;
        }
        break;
    }
  }
}

bool TerminalDevice::Flush() {
  const bool had_cancel = cancel_pending_;
  if (had_cancel && !out_.empty()) out_ = std::string(ansi::kCancel) + out_;
  std::size_t done = 0;
  while (done < out_.size()) {
    const ssize_t n = output_.WriteSome(std::string_view(out_).substr(done));
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if ((n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) && WaitToWrite()) continue;
    break;  // given up, or the terminal is gone (hang-up)
  }
  const bool whole = done == out_.size();
  if (!out_.empty()) cancel_pending_ = !whole && (done > 0 || had_cancel);
  out_.clear();
  return whole;
}

void TerminalDevice::Render(const Page& page) {
  if (WindowTooSmall()) {
    // The page goes on changing unseen; it is drawn whole once the window
    // is large enough again.
    if (!notice_shown_) out_ += renderer_.TooSmall(cols_, rows_, keyboard_.BreakKeyName());
    notice_shown_ = true;
  } else {
    notice_shown_ = false;
    view_ = ViewFor(page, rows_, view_);
    out_ += renderer_.Frame(page, view_);
  }
  if (!Flush()) {
    // Never taken as shown what the terminal did not get.
    renderer_.Invalidate();
    notice_shown_ = false;
  }
}

void TerminalDevice::Show(const Page& page) { Render(page); }

void TerminalDevice::GiveBack() {
  out_ += HandBack(WindowTooSmall(), rows_);
  const bool written = Flush();
  keyboard_.raw().Leave(written && !ending_deadline_);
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
  // The page as it stands stays in view while stopped.
  Render(page);
  GiveBack();
  // A continue that came while the terminal was given back ends the stop
  // before it began.
  if (!signals_.TakeContinue()) ::raise(SIGSTOP);
  // Continued: the terminal may have been used meanwhile, and resized.
  signals_.TakeContinue();
  keyboard_.raw().Enter();
  MeasureWindow();
  Render(page);
}

void TerminalDevice::ActOnSignals(const Page& page) {
  if (const int sig = signals_.TakeEnding(); sig != 0 && ending_signal_ == 0) ending_signal_ = sig;
  if (ending_signal_ != 0 && !stopping_) {
    stopping_ = true;
    BeginEnding();
    // Unwinds to the program's end, which gives the terminal back; main
    // then dies of the same signal.
    StopProgram(128 + ending_signal_);
  }
  if (signals_.TakeSuspend()) Suspend(page);
  const bool continued = signals_.TakeContinue() || std::exchange(redraw_pending_, false);
  // Stopped and continued from outside: whoever had the terminal meanwhile
  // may have set other modes.
  if (continued) keyboard_.raw().Reapply();
  if (signals_.TakeResize() || continued) {
    MeasureWindow();
    renderer_.Invalidate();
    notice_shown_ = false;
    Render(page);
  }
}

Key TerminalDevice::NextKey(const Page& page) {
  bool drawn = false;
  for (;;) {
    // An ending that cut the output short comes before any key typed ahead.
    if (ending_deadline_) ActOnSignals(page);
    if (TakeBreak()) return Key::Break();
    // While the notice shows, keys are not acted on unseen: they wait in
    // order (only the break key is taken at once).
    const bool visible = !WindowTooSmall();
    // Keys typed ahead (a paste, a script) are acted on without a frame
    // for each: the page is drawn once they run out.
    if (visible) {
      if (auto key = keyboard_.Take()) return *key;
    }
    ActOnSignals(page);
    if (visible && keyboard_.Ended()) {
      keyboard_.Finish();
      if (auto key = keyboard_.Take()) return *key;
      throw EndOfInput{};
    }
    const bool read_input = visible || keyboard_.Queued() < kMostHeldKeys;
    if (read_input && keyboard_.ReadWaiting()) continue;
    if (!drawn) {
      // Nothing more has come: the page is shown before the wait. Writing
      // it may have read keys or met an ending, so all is looked at again.
      Render(page);
      drawn = true;
      continue;
    }
    // Whatever a write noted while it waited (keys, the break key, an
    // ending, a continue) is acted on before any sleep: nothing is left to
    // wait for the next event.
    if (Noted(visible)) continue;
    keyboard_.Wait(signals_, read_input);
  }
}

bool TerminalDevice::Noted(bool visible) const {
  return (visible && (keyboard_.HasKey() || keyboard_.Ended())) || keyboard_.BreakQueued() ||
         (ending_signal_ != 0 && !stopping_) || redraw_pending_;
}

std::size_t TerminalDevice::TakeTypedAhead(std::span<Key> keys) {
  // Only keys NextKey would hand over at once; a break key among them, an
  // ending, a signal or a page that cannot be seen leave it to NextKey.
  if (ending_deadline_ || signals_.EndingPending() || keyboard_.BreakQueued() || WindowTooSmall()) return 0;
  return keyboard_.TakeKeys(keys);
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

bool TerminalDevice::TakeBreak() {
  // A break key typed ahead is taken in its turn, unless the keys before
  // it are not being acted on: the page cannot be seen, or the terminal
  // takes no output.
  const bool at_once = keyboard_.BreakQueued() && (WindowTooSmall() || ending_deadline_);
  if (!at_once && !signals_.TakeInterrupt()) return false;
  BeginEnding();
  return true;
}

void TerminalDevice::DropTypeahead() { keyboard_.DropTypeahead(); }

}  // namespace tovek
