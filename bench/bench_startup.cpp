// Time from fork and exec to the title screen shown and the program blocked
// waiting for Enter, on an 80 x 25 pseudo-terminal; beside it the same for a
// minimal C program that writes the very same bytes in one write and waits.
#include <unistd.h>

#include "bench_common.h"

namespace tovek::bench {
namespace {

constexpr e2e::milliseconds kSettle{150};

// One run: until `shown` holds and the output has been quiet for a while
// with the process asleep; the time is that of the last byte written.
double TimeToTitle(const std::string& program, const std::vector<std::string>& args,
                   std::string* bytes) {
  auto tty = Start(program, args);
  Require(tty->WaitForText(kTitlePrompt), "title not shown", tty.get());
  Require(tty->WaitQuiet(kSettle), "output did not settle", tty.get());
  Require(e2e::ProcState(tty->pid()) == 'S', "program not waiting for a key", tty.get());
  if (bytes != nullptr) *bytes = tty->Output();
  return Milliseconds(tty->LastOutput() - tty->Started());
}

}  // namespace
}  // namespace tovek::bench

int main(int argc, char** argv) {
  using namespace tovek::bench;
  const std::string tovek = TovekPath(argc, argv);

  std::string title;
  TimeToTitle(tovek, {}, &title);  // warm the page cache, and take the bytes
  char path[] = "/tmp/tovek-title-XXXXXX";
  const int fd = ::mkstemp(path);
  Require(fd >= 0 && ::write(fd, title.data(), title.size()) == static_cast<ssize_t>(title.size()),
          "cannot write the title bytes");
  ::close(fd);
  TimeToTitle(TITLE_BASELINE, {path}, nullptr);

  std::vector<double> tovek_times, baseline_times;
  for (int i = 0; i < kPairs * 2; ++i) {
    tovek_times.push_back(TimeToTitle(tovek, {}, nullptr));
    baseline_times.push_back(TimeToTitle(TITLE_BASELINE, {path}, nullptr));
  }
  ::unlink(path);

  std::printf("# exec to title screen waiting for input, %d pairs, %zu bytes of title, cores %ld\n",
              kPairs * 2, title.size(), ::sysconf(_SC_NPROCESSORS_ONLN));
  ReportAgainst("startup.tovek", tovek_times, "c_baseline", baseline_times, "ms");
  return 0;
}
