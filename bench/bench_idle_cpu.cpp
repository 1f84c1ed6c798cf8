// CPU time and wake-ups of the program while it waits at a prompt: a
// program blocked in a read should use none.
#include <thread>

#include "bench_common.h"

namespace tovek::bench {
namespace {

constexpr std::chrono::seconds kWait{2};

long Switches(pid_t pid) {
  return e2e::ProcStatus(pid, "voluntary_ctxt_switches").value_or(-1) +
         e2e::ProcStatus(pid, "nonvoluntary_ctxt_switches").value_or(-1);
}

void Measure(PtySession& tty, const char* name) {
  Require(tty.WaitQuiet(), "output did not settle", &tty);
  const auto cpu_before = e2e::ProcCpuTime(tty.pid());
  const long switches_before = Switches(tty.pid());
  const std::uint64_t bytes_before = tty.BytesRead();
  std::this_thread::sleep_for(kWait);
  tty.Drain();
  const auto cpu_after = e2e::ProcCpuTime(tty.pid());
  const long switches_after = Switches(tty.pid());
  Require(cpu_before && cpu_after, "no CPU figures in /proc");
  const std::string base = std::string("idle.") + name;
  Figure((base + ".cpu").c_str(),
         std::chrono::duration<double, std::micro>(*cpu_after - *cpu_before).count(), "us",
         "in 2 s");
  Figure((base + ".wakeups").c_str(), static_cast<double>(switches_after - switches_before), "",
         "context switches in 2 s");
  Figure((base + ".bytes").c_str(), static_cast<double>(tty.BytesRead() - bytes_before), "B",
         "written in 2 s");
}

}  // namespace
}  // namespace tovek::bench

int main(int argc, char** argv) {
  using namespace tovek::bench;
  auto tty = Start(TovekPath(argc, argv));
  std::printf("# CPU use while waiting at a prompt for 2 s\n");
  Require(tty->WaitForText(kTitlePrompt), "title not shown", tty.get());
  Measure(*tty, "title_prompt");
  tty->Type("\r");
  Require(tty->WaitForRow(kMenuPromptRow, "Selection:"), "menu not shown", tty.get());
  Measure(*tty, "menu_prompt");
  tty->Type("0\r");
  Require(tty->WaitForText("Enter design frequency <mhz>:"), "design prompt not shown", tty.get());
  tty->Type("14");
  Measure(*tty, "frequency_prompt_half_typed");
  return 0;
}
