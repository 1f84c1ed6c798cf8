// Time from fork and exec to the title screen shown and the program blocked
// waiting for Enter, on an 80 x 25 pseudo-terminal; beside it the same for a
// minimal C program that writes the very same bytes in one write and waits.
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "bench_common.h"

namespace tovek::bench {
namespace {

constexpr int kRuns = 50;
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

void Report(const char* who, const std::vector<double>& times) {
  const Spread s = SpreadOf(times);
  const std::string name = std::string("startup.") + who;
  Figure((name + ".min").c_str(), s.min, "ms");
  Figure((name + ".median").c_str(), s.median, "ms");
  Figure((name + ".p90").c_str(), s.p90, "ms");
  Figure((name + ".max").c_str(), s.max, "ms");
}

}  // namespace
}  // namespace tovek::bench

int main(int argc, char** argv) {
  using namespace tovek::bench;
  const std::string tovek = TovekPath(argc, argv);

  std::string title;
  std::vector<double> tovek_times, baseline_times;
  TimeToTitle(tovek, {}, &title);  // warm the page cache
  for (int i = 0; i < kRuns; ++i) tovek_times.push_back(TimeToTitle(tovek, {}, nullptr));

  char path[] = "/tmp/tovek-title-XXXXXX";
  const int fd = ::mkstemp(path);
  Require(fd >= 0 && ::write(fd, title.data(), title.size()) == static_cast<ssize_t>(title.size()),
          "cannot write the title bytes");
  ::close(fd);
  TimeToTitle(TITLE_BASELINE, {path}, nullptr);
  for (int i = 0; i < kRuns; ++i) baseline_times.push_back(TimeToTitle(TITLE_BASELINE, {path}, nullptr));
  ::unlink(path);

  std::printf("# exec to title screen waiting for input, %d runs each, %zu bytes of title\n", kRuns,
              title.size());
  Report("tovek", tovek_times);
  Report("c_baseline", baseline_times);
  Figure("startup.median_ratio", SpreadOf(tovek_times).median / SpreadOf(baseline_times).median,
         "x", "tovek / baseline");
  return 0;
}
