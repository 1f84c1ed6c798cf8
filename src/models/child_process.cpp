// The POSIX child: fork, then in the child its own process group, the
// resource limits, the folder and the descriptors, then exec; the parent
// waits in ppoll with the held signals open, so that the child's output, its
// end (SIGCHLD), an ending signal and the time bound all wake it.
#include "models/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace tovek::nec {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr std::size_t kEndingCount = std::size(kEndingSignals);

// The held state, one for the process: signals are per process, and only
// the outermost EndingSignalsHeld sets it up and puts it back.
struct Held {
  int depth = 0;
  struct sigaction ending[kEndingCount];
  bool caught[kEndingCount];
  struct sigaction child;
  sigset_t mask;       // as found
  sigset_t wait_mask;  // while waiting: as found, with SIGCHLD open
};
Held held;

volatile std::sig_atomic_t noted_ending = 0;

extern "C" void NoteEnding(int signal) { noted_ending = signal; }
// Only there to wake the wait.
extern "C" void NoteChild(int) {}

// Lets an ending signal that is waiting be delivered; true when one was.
bool EndingNoted() {
  const timespec now{0, 0};
  ::ppoll(nullptr, 0, &now, &held.wait_mask);
  return noted_ending != 0;
}

bool IsProgram(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

rlimit Bounded(int resource, std::uint64_t bound) {
  rlimit limit{};
  ::getrlimit(resource, &limit);
  const rlim_t wanted =
      bound > static_cast<std::uint64_t>(RLIM_INFINITY - 1) ? RLIM_INFINITY - 1 : static_cast<rlim_t>(bound);
  // Never above what this process was given.
  const rlim_t most = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(limit.rlim_max, wanted);
  return {most, most};
}

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }

 private:
  int fd_ = -1;
};

bool Pipe(Descriptor& read_end, Descriptor& write_end) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  read_end.Reset(fds[0]);
  write_end.Reset(fds[1]);
  return true;
}

// One pipe from the child, read as far as it has been written. All of it
// counts against `bound`; only its last `keep` bytes are kept.
struct PipeReader {
  PipeReader(std::uint64_t most, std::size_t last) : bound(most), keep(last) {}

  Descriptor fd;
  std::uint64_t bound;
  std::size_t keep;
  bool open = true;
  std::uint64_t total = 0;
  std::string kept;

  // False once more than `bound` has come.
  bool Read() {
    char buffer[65536];
    while (open) {
      const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n > 0) {
        total += static_cast<std::uint64_t>(n);
        kept.append(buffer, static_cast<std::size_t>(n));
        if (kept.size() > keep) kept.erase(0, kept.size() - keep);
        if (total > bound) return false;
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
        open = false;
      } else if (errno != EINTR) {
        break;
      }
    }
    return true;
  }
};

// Ends every process of the group that `pid` leads and reaps `pid`. The
// leader is reaped last, so that the group's number cannot go to another
// process before the signal reaches the rest.
int EndAndReap(pid_t pid) {
  ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

[[noreturn]] void ChildFails(int report) {
  const int error = errno;
  (void)!::write(report, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

const HostSystem kHostSystem = HostSystem::kPosix;

EndingSignalsHeld::EndingSignalsHeld() {
  if (held.depth++ > 0) return;
  sigset_t signals;
  sigemptyset(&signals);
  for (int s : kEndingSignals) sigaddset(&signals, s);
  sigaddset(&signals, SIGCHLD);
  ::pthread_sigmask(SIG_BLOCK, &signals, &held.mask);
  held.wait_mask = held.mask;
  sigdelset(&held.wait_mask, SIGCHLD);

  struct sigaction note {};
  note.sa_handler = NoteEnding;
  note.sa_mask = signals;
  for (std::size_t i = 0; i < kEndingCount; ++i) {
    ::sigaction(kEndingSignals[i], nullptr, &held.ending[i]);
    // A signal this program was started ignoring (nohup, a background
    // job) stays ignored.
    held.caught[i] = held.ending[i].sa_handler != SIG_IGN;
    if (held.caught[i]) ::sigaction(kEndingSignals[i], &note, nullptr);
  }
  // Not SIG_IGN while a child runs, or the system reaps it unasked.
  struct sigaction child {};
  child.sa_handler = NoteChild;
  child.sa_mask = signals;
  child.sa_flags = SA_NOCLDSTOP;
  ::sigaction(SIGCHLD, &child, &held.child);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  if (--held.depth > 0) return;
  // The handlers first: a signal still waiting then does what it would
  // have done without them.
  ::sigaction(SIGCHLD, &held.child, nullptr);
  for (std::size_t i = 0; i < kEndingCount; ++i) {
    if (held.caught[i]) ::sigaction(kEndingSignals[i], &held.ending[i], nullptr);
  }
  noted_ending = 0;
  ::pthread_sigmask(SIG_SETMASK, &held.mask, nullptr);
}

std::optional<std::string> FindOnPath(std::string_view name, std::string_view path) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    std::string as_given(name);
    return IsProgram(as_given) ? std::optional(as_given) : std::nullopt;
  }
  for (std::size_t start = 0;;) {
    const auto colon = path.find(':', start);
    const std::string_view folder =
        path.substr(start, colon == std::string_view::npos ? colon : colon - start);
    if (!folder.empty()) {
      std::string candidate = std::string(folder) + "/" + std::string(name);
      // Absolute, for the child runs it from its own folder.
      if (IsProgram(candidate)) return std::filesystem::absolute(candidate).string();
    }
    if (colon == std::string_view::npos) return std::nullopt;
    start = colon + 1;
  }
}

std::optional<std::string> FindProgram(std::string_view name) {
  if (const char* path = std::getenv("PATH")) return FindOnPath(name, path);
  char fallback[256] = "/bin:/usr/bin";
  ::confstr(_CS_PATH, fallback, sizeof fallback);
  return FindOnPath(name, fallback);
}

std::string SignalName(int code) {
  const char* name = ::strsignal(code);
  return name != nullptr ? name : "signal " + std::to_string(code);
}

void EndAsSignalled(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

ChildResult RunChild(const std::vector<std::string>& argv, const std::string& directory,
                     const ChildBounds& bounds) {
  ChildResult result;
  auto not_started = [&result](int error) {
    result.end = ChildEnd::kNotStarted;
    result.code = error;
    return result;
  };
  if (argv.empty()) return not_started(EINVAL);
  // A path is taken as it is: exec says what is wrong with it.
  const auto program =
      argv.front().find('/') != std::string::npos ? std::optional(argv.front()) : FindProgram(argv.front());
  if (!program) return not_started(ENOENT);

  const EndingSignalsHeld signals_held;
  if (EndingNoted()) {
    result.end = ChildEnd::kStopped;
    result.code = noted_ending;
    return result;
  }

  // Everything the child needs is made before the fork: after it, only
  // calls that are safe in a copy of a process.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.front() = const_cast<char*>(program->c_str());
  args.push_back(nullptr);
  const rlimit memory = Bounded(RLIMIT_AS, bounds.memory_bytes);
  const rlimit files = Bounded(RLIMIT_FSIZE, bounds.output_bytes);
  const rlimit no_core{0, 0};
  PipeReader output(bounds.output_bytes, kKeptOutput);
  // Where the child says why exec failed: one int, or nothing.
  PipeReader report(sizeof(int), sizeof(int));
  Descriptor output_end, report_end;
  if (!Pipe(output.fd, output_end) || !Pipe(report.fd, report_end)) return not_started(errno);
  const pid_t parent = ::getpid();

  const pid_t pid = ::fork();
  if (pid < 0) return not_started(errno);
  if (pid == 0) {
    ::setpgid(0, 0);
#ifdef __linux__
    // Gone with this program, even when it is killed outright.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
#endif
    ::pthread_sigmask(SIG_SETMASK, &held.mask, nullptr);
    ::setrlimit(RLIMIT_AS, &memory);
    ::setrlimit(RLIMIT_FSIZE, &files);
    ::setrlimit(RLIMIT_CORE, &no_core);
    const int null = ::open("/dev/null", O_RDONLY);
    if (null < 0 || ::dup2(null, STDIN_FILENO) < 0) ChildFails(report_end.get());
    if (::dup2(output_end.get(), STDOUT_FILENO) < 0 || ::dup2(output_end.get(), STDERR_FILENO) < 0) {
      ChildFails(report_end.get());
    }
    if (::chdir(directory.c_str()) != 0) ChildFails(report_end.get());
    ::execve(args.front(), args.data(), environ);
    ChildFails(report_end.get());
  }
  // Both sides set the group, so that it is there whichever runs first.
  ::setpgid(pid, pid);
  output_end.Reset();
  report_end.Reset();
  ::fcntl(output.fd.get(), F_SETFL, O_NONBLOCK);
  ::fcntl(report.fd.get(), F_SETFL, O_NONBLOCK);

  const auto deadline = std::chrono::steady_clock::now() + bounds.time;
  auto ended = [&](ChildEnd end, int code) {
    EndAndReap(pid);
    result.end = end;
    result.code = code;
    result.output = std::move(output.kept);
    return result;
  };
  for (;;) {
    report.Read();
    if (!output.Read()) return ended(ChildEnd::kTooMuchOutput, 0);
    // Looked at without reaping it: its group stays while the rest of it
    // is ended.
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid) {
      break;
    }
    if (noted_ending != 0) return ended(ChildEnd::kStopped, noted_ending);
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds::zero()) return ended(ChildEnd::kTimedOut, 0);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    const timespec wait{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    pollfd fds[2];
    nfds_t count = 0;
    if (output.open) fds[count++] = {output.fd.get(), POLLIN, 0};
    if (report.open) fds[count++] = {report.fd.get(), POLLIN, 0};
    ::ppoll(fds, count, &wait, &held.wait_mask);
  }

  // It has ended: whatever it left running goes too, and what it wrote
  // last is read.
  const int status = EndAndReap(pid);
  const bool within = output.Read();
  report.Read();
  result.output = std::move(output.kept);
  if (!within) {
    result.end = ChildEnd::kTooMuchOutput;
    return result;
  }
  if (report.kept.size() == sizeof(int)) {
    int exec_error = 0;
    std::memcpy(&exec_error, report.kept.data(), sizeof exec_error);
    return not_started(exec_error);
  }
  if (WIFSIGNALED(status)) {
    // The system's own end for a file grown past its limit.
    result.end = WTERMSIG(status) == SIGXFSZ ? ChildEnd::kTooMuchOutput : ChildEnd::kSignalled;
    result.code = result.end == ChildEnd::kSignalled ? WTERMSIG(status) : 0;
    return result;
  }
  result.end = ChildEnd::kExited;
  result.code = WEXITSTATUS(status);
  return result;
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + std::string(prefix) + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder " + pattern);
  }
  path_ = std::filesystem::absolute(pattern).string();
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadBounded(const std::string& path, std::uint64_t bound) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) throw std::system_error(errno, std::generic_category(), "cannot read " + path);
  std::string text;
  struct stat st;
  if (::fstat(file.get(), &st) == 0 && st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) <= bound) {
    text.reserve(static_cast<std::size_t>(st.st_size));
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n == 0) return text;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "cannot read " + path);
    }
    if (text.size() + static_cast<std::size_t>(n) > bound) {
      throw std::length_error(path + " holds more than " + std::to_string(bound) + " bytes");
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

void WriteWhole(const std::string& path, std::string_view text) {
  const Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (file.get() < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + path);
  while (!text.empty()) {
    const ssize_t n = ::write(file.get(), text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "cannot write " + path);
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace tovek::nec
