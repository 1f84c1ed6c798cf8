#include "terminal/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <initializer_list>

namespace tovek::tty {
namespace {

// Flags set by the handlers and taken by the main flow.
volatile sig_atomic_t interrupted = 0;
volatile sig_atomic_t ending = 0;
volatile sig_atomic_t suspended = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t resized = 0;
int wake_pipe[2] = {-1, -1};

// What the crash path needs, filled in by the main flow while it is
// disarmed and only read by the handler.
volatile sig_atomic_t display_armed = 0;
int display_fd = -1;
volatile sig_atomic_t modes_armed = 0;
termios emergency_modes{};
int emergency_tty_fd = -1;
// Plain colours and a visible cursor, on a fresh line for the crash report;
// CAN first ends a sequence the crash may have cut off half-way.
constexpr char kEmergencyReset[] = "\x18\x1b[0m\x1b[?25h\r\n";
// How long a crash waits for a terminal that takes no output to take those
// bytes, as the last bytes of an ending do.
constexpr int kEmergencyGraceMs = 500;

constexpr std::array kWatched = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array kCrashes = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};
struct sigaction previous_watched[kWatched.size()];
struct sigaction previous_crashes[kCrashes.size()];
bool installed_watched[kWatched.size()] = {};
bool installed_crashes = false;
bool watch_active = false;

bool Watched(Watch watch, int sig) {
  switch (sig) {
    case SIGINT:
      return true;
    case SIGWINCH:
      return watch == Watch::kTerminal;
    default:
      return watch != Watch::kInterrupt;
  }
}

// Dispositions found ignored that the run keeps ignored.
bool KeptIgnored(int sig) { return sig == SIGINT || sig == SIGHUP || sig == SIGTSTP; }

// Room to run the crash handler when the stack itself overflowed.
alignas(16) char alternate_stack[64 * 1024];

extern "C" void OnSignal(int sig) {
  const int saved_errno = errno;
  switch (sig) {
    case SIGINT:
      interrupted = 1;
      break;
    case SIGTERM:
    case SIGHUP:
      ending = sig;
      break;
    case SIGTSTP:
      // A continue that came before the stop was asked for is over; only
      // one that comes after it ends the stop.
      continued = 0;
      suspended = 1;
      break;
    case SIGCONT:
      suspended = 0;
      continued = 1;
      break;
    case SIGWINCH:
      resized = 1;
      break;
    default:
      break;
  }
  if (wake_pipe[1] >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(wake_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

// 64 bits wide: a 32-bit long of milliseconds since boot runs out after
// 24 days, and a Pi is left running longer than that.
std::int64_t MonotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Writes `bytes` to the display, which never blocks: a terminal that is
// not reading (a stalled link, flow control) is polled for a short while.
void WriteEmergency(int fd, const char* bytes, std::size_t size) {
  const std::int64_t deadline = MonotonicMs() + kEmergencyGraceMs;
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n > 0) {
      bytes += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
    const std::int64_t left = deadline - MonotonicMs();
    if (left <= 0) return;
    pollfd room{fd, POLLOUT, 0};
    if (::poll(&room, 1, static_cast<int>(left)) < 0 && errno != EINTR) return;
    if (room.revents & (POLLERR | POLLHUP | POLLNVAL)) return;
  }
}

// Only async-signal-safe calls: write, poll, clock_gettime, tcsetattr,
// signal, raise.
extern "C" void OnCrash(int sig) {
  if (display_armed && display_fd >= 0) {
    display_armed = 0;
    WriteEmergency(display_fd, kEmergencyReset, sizeof kEmergencyReset - 1);
  }
  if (modes_armed) {
    modes_armed = 0;
    ::tcsetattr(emergency_tty_fd, TCSANOW, &emergency_modes);
  }
  // Die of the signal as if it had not been caught; it is delivered again
  // when this handler returns (or the faulting instruction re-runs).
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

bool Take(volatile sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  return true;
}

}  // namespace

int Reopen(int fd, int flags) {
  struct stat found {};
  if (::fstat(fd, &found) != 0 || !S_ISCHR(found.st_mode)) return -1;
  // The controlling terminal, most often the very one: opened through
  // /dev/tty, which the kernel tells the device of, without the walk
  // through /proc that naming the terminal takes.
  if (const int own = ::open("/dev/tty", flags | O_NOCTTY | O_CLOEXEC); own >= 0) {
    unsigned int device = 0;
    if (::ioctl(own, TIOCGDEV, &device) == 0 && static_cast<dev_t>(device) == found.st_rdev) return own;
    ::close(own);
  }
  // ttyname_r fails on anything but a terminal.
  std::array<char, 256> name{};
  if (::ttyname_r(fd, name.data(), name.size()) != 0) return -1;
  const int own = ::open(name.data(), flags | O_NOCTTY | O_CLOEXEC);
  if (own < 0) return -1;
  struct stat opened {};
  if (::fstat(own, &opened) != 0 || opened.st_rdev != found.st_rdev) {
    ::close(own);
    return -1;
  }
  return own;
}

SignalWatch::SignalWatch(Watch watch) {
  assert(!watch_active);
  watch_active = true;
  display_armed = 0;
  display_fd = -1;
  for (volatile sig_atomic_t* flag : {&interrupted, &ending, &suspended, &continued, &resized}) {
    *flag = 0;
  }
  if (::pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) wake_pipe[0] = wake_pipe[1] = -1;

  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    const int sig = kWatched[i];
    if (!Watched(watch, sig)) continue;
    if (KeptIgnored(sig)) {
      // Looked at before it is caught, so one found ignored is never
      // caught, not even for a moment.
      ::sigaction(sig, nullptr, &previous_watched[i]);
      if (previous_watched[i].sa_handler == SIG_IGN) continue;
      ::sigaction(sig, &action, nullptr);
    } else {
      ::sigaction(sig, &action, &previous_watched[i]);
    }
    installed_watched[i] = true;
  }

  if (watch == Watch::kInterrupt) return;  // nothing to give back on a crash
  installed_crashes = true;
  stack_t stack{};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof alternate_stack;
  ::sigaltstack(&stack, nullptr);
  for (std::size_t i = 0; i < kCrashes.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = OnCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    ::sigaction(kCrashes[i], &action, &previous_crashes[i]);
  }
}

SignalWatch::~SignalWatch() {
  display_armed = 0;
  if (installed_crashes) {
    for (std::size_t i = 0; i < kCrashes.size(); ++i) {
      ::sigaction(kCrashes[i], &previous_crashes[i], nullptr);
    }
  }
  installed_crashes = false;
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    if (installed_watched[i]) ::sigaction(kWatched[i], &previous_watched[i], nullptr);
    installed_watched[i] = false;
  }
  for (int& fd : wake_pipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  watch_active = false;
}

void SignalWatch::SetDisplay(int display) {
  display_armed = 0;
  display_fd = display;
  display_armed = display >= 0 ? 1 : 0;
}

int SignalWatch::WakeFd() const { return wake_pipe[0]; }

void SignalWatch::Drain() {
  char bytes[64];
  while (wake_pipe[0] >= 0 && ::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

bool SignalWatch::TakeInterrupt() { return Take(interrupted); }
bool SignalWatch::TakeSuspend() { return Take(suspended); }
bool SignalWatch::TakeContinue() { return Take(continued); }
bool SignalWatch::TakeResize() { return Take(resized); }

bool SignalWatch::EndingPending() const { return interrupted != 0 || ending != 0; }

bool SignalWatch::AnyNoted() const {
  return interrupted != 0 || ending != 0 || suspended != 0 || continued != 0 || resized != 0;
}

int SignalWatch::TakeEnding() {
  const int sig = ending;
  ending = 0;
  return sig;
}

RawMode::RawMode(int fd) : fd_(fd) {
  // tcgetattr fails on anything but a terminal.
  available_ = ::tcgetattr(fd, &saved_) == 0;
  Enter();
}

unsigned char RawMode::InterruptChar() const {
  if (!available_ || saved_.c_cc[VINTR] == _POSIX_VDISABLE) return 0x03;
  return saved_.c_cc[VINTR];
}

void RawMode::Enter() {
  if (!raw_) Reapply();
}

void RawMode::Reapply() {
  if (!available_) return;
  termios raw = saved_;
  raw.c_lflag &= ~ICANON;  // key by key, not a line at a time
  raw.c_lflag &= ~ECHO;    // the line editor does its own echo
  raw.c_lflag &= ~ISIG;    // Ctrl-C and Ctrl-Z arrive as bytes, not signals
  raw.c_lflag &= ~IEXTEN;  // Ctrl-V and Ctrl-O arrive as bytes too
  raw.c_iflag &= ~IXON;    // Ctrl-S and Ctrl-Q reach the editor, not flow control
  raw.c_iflag &= ~ICRNL;   // CR stays CR; the decoder folds CR, LF and CR LF
  raw.c_iflag &= ~INLCR;   // LF stays LF
  raw.c_iflag &= ~IGNCR;   // CR is not dropped
  raw.c_iflag &= ~ISTRIP;  // all eight bits, for UTF-8
  raw.c_cc[VMIN] = 1;      // a read returns as soon as one byte is there;
  raw.c_cc[VTIME] = 0;     // the Esc wait is timed by poll, not the driver
  // Output processing stays as found, so a crash report still reads right.

  // Armed before the switch: a crash in between restores modes that are
  // already the saved ones, which is harmless.
  modes_armed = 0;
  emergency_modes = saved_;
  emergency_tty_fd = fd_;
  modes_armed = 1;
  // TCSANOW keeps keys typed before start-up.
  if (::tcsetattr(fd_, TCSANOW, &raw) == 0) {
    raw_ = true;
  } else if (!raw_) {
    modes_armed = 0;
  }
}

void RawMode::Leave(bool drain) {
  if (!raw_) return;
  modes_armed = 0;
  // TCSADRAIN: the last frame reaches the terminal under the modes it was
  // written for.
  ::tcsetattr(fd_, drain ? TCSADRAIN : TCSANOW, &saved_);
  raw_ = false;
}

}  // namespace tovek::tty
