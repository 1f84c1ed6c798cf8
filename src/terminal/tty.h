// The terminal's modes and the signals that concern it. Signal handlers
// only set flags and wake the main flow through a self-pipe; the terminal
// device acts on them. Raw mode is undone by its guard on every normal path
// and, on a crash, by one async-signal-safe write and tcsetattr.
#pragma once

#include <termios.h>

namespace tovek::tty {

// Catches the signals the terminal device acts on (interrupt, terminate,
// hang-up, stop, continue, window size) and the crashes that must give the
// terminal back before the process dies. One at a time; the previous
// dispositions come back when it is destroyed.
class SignalWatch {
 public:
  // A crash writes the bytes that reset colours and cursor to `display`.
  explicit SignalWatch(int display);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable after any watched signal; for poll() beside the input.
  int WakeFd() const;
  void Drain();

  // Each returns what came since it was last asked, and clears it.
  bool TakeInterrupt();
  // SIGTERM or SIGHUP, or 0.
  int TakeEnding();
  bool TakeSuspend();
  bool TakeContinue();
  bool TakeResize();
};

// Raw mode on a terminal, built from the modes found there. Inactive (and
// harmless) when the descriptor is not a terminal.
class RawMode {
 public:
  explicit RawMode(int fd);
  ~RawMode() { Leave(); }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  bool Available() const { return available_; }
  // The terminal's interrupt character, the break key (Ctrl-C when unset).
  unsigned char InterruptChar() const;
  // Enters raw mode (again, after a stop); no-op when already in it.
  void Enter();
  // Back to the modes found; no-op when not in raw mode.
  void Leave();

 private:
  int fd_;
  bool available_ = false;
  bool raw_ = false;
  termios saved_{};
};

}  // namespace tovek::tty
