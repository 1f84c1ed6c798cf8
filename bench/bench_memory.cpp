// Resident memory of the program, and whether it stays flat over many main
// menu passes: 100,000 selections of 20 (which names no entry, so the menu
// is drawn again), typed on a pseudo-terminal and, apart, fed through a pipe;
// and over 100,000 rounds of the L C F sub-menu and one of its calculators.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "bench_common.h"

namespace tovek::bench {
namespace {

constexpr int kPasses = 100000;
constexpr int kBatch = 1000;
constexpr int kSamples[] = {1000, 10000, 100000};
constexpr std::string_view kPass = "20\r";

void Sample(const char* how, const char* when, pid_t pid) {
  const std::string base = std::string("memory.") + how + "." + when;
  Figure((base + ".VmRSS").c_str(), static_cast<double>(e2e::ProcStatus(pid, "VmRSS").value_or(-1)),
         "kB");
  Figure((base + ".VmHWM").c_str(), static_cast<double>(e2e::ProcStatus(pid, "VmHWM").value_or(-1)),
         "kB");
}

bool IsSample(int passes) {
  for (int s : kSamples) {
    if (s == passes) return true;
  }
  return false;
}

// The program has read every key typed and sits waiting for the next one.
void SettleOnTerminal(PtySession& tty) {
  Require(tty.WaitFor([&] { return tty.PendingInput() == 0; }, e2e::milliseconds(60000)),
          "keys not read");
  Require(tty.WaitQuiet(e2e::milliseconds(30), e2e::milliseconds(60000)), "output did not settle");
  Require(e2e::ProcState(tty.pid()) == 'S', "program not waiting for a key");
}

void OnTerminal(const std::string& program) {
  auto tty = Start(program, {}, /*emulate=*/false);
  Require(tty->WaitFor([&] { return tty->BytesRead() > 0; }), "title not shown");
  SettleOnTerminal(*tty);
  Sample("pty", "title", tty->pid());
  tty->Type("\r");
  SettleOnTerminal(*tty);
  Sample("pty", "menu", tty->pid());

  std::string batch;
  for (int i = 0; i < kBatch; ++i) batch += kPass;
  const auto start = e2e::Clock::now();
  for (int passes = kBatch; passes <= kPasses; passes += kBatch) {
    tty->Type(batch);
    if (!IsSample(passes)) continue;
    SettleOnTerminal(*tty);
    Sample("pty", (std::to_string(passes) + "_passes").c_str(), tty->pid());
  }
  const double seconds = Milliseconds(e2e::Clock::now() - start) / 1000;
  Figure("memory.pty.passes_per_second", kPasses / seconds, "/s", "menu drawn again each pass");
  Figure("memory.pty.bytes_per_pass", static_cast<double>(tty->BytesRead()) / kPasses, "B");
  Require(tty->running(), "program ended");
}

// `setup` reaches the screen to go round in; each pass types `pass`.
void ThroughPipe(const std::string& program, const char* how, std::string_view setup,
                 std::string_view pass) {
  int keys[2];
  Require(::pipe2(keys, O_CLOEXEC) == 0, "pipe");
  const pid_t pid = ::fork();
  Require(pid >= 0, "fork");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(keys[0], STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(keys[0]);
  const auto write_all = [&](std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(keys[1], bytes.data(), bytes.size());
      Require(n > 0, "program stopped reading");
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  };
  // Every key read and the program blocked on the next read.
  const auto settle = [&] {
    for (;;) {
      int waiting = 0;
      ::ioctl(keys[1], FIONREAD, &waiting);
      if (waiting == 0 && e2e::ProcState(pid) == 'S') return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  write_all(setup);
  settle();
  Sample(how, "start", pid);
  std::string batch;
  for (int i = 0; i < kBatch; ++i) batch += pass;
  const auto start = e2e::Clock::now();
  for (int passes = kBatch; passes <= kPasses; passes += kBatch) {
    write_all(batch);
    if (!IsSample(passes)) continue;
    settle();
    Sample(how, (std::to_string(passes) + "_passes").c_str(), pid);
  }
  const double seconds = Milliseconds(e2e::Clock::now() - start) / 1000;
  Figure((std::string("memory.") + how + ".passes_per_second").c_str(), kPasses / seconds, "/s");
  ::close(keys[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

}  // namespace
}  // namespace tovek::bench

int main(int argc, char** argv) {
  using namespace tovek::bench;
  const std::string program = TovekPath(argc, argv);
  ::signal(SIGPIPE, SIG_IGN);
  std::printf("# resident memory (kB) over %d main menu passes\n", kPasses);
  OnTerminal(program);
  ThroughPipe(program, "pipe", "\n", "20\n");
  // Find L from 100 pF and 7000 kHz, then back to the sub-menu, each round.
  ThroughPipe(program, "pipe_lcf_rounds", "\n18\n", "1\n100\n7000\n1\n");
  return 0;
}
