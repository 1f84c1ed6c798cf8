// The built program given arguments: a command's lines on standard output,
// its complaints on standard error, its exit status; and on a terminal no
// full-screen page at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "pty_harness.h"
#include "support/engine.h"
#include "support/stand_in.h"

namespace tovek::e2e {
namespace {

struct CommandRun {
  std::string out;
  std::string err;
  ProcessEnd end;
  bool timed_out = false;
};

// Where a run's standard output goes: a pipe that is read, a file that
// takes no data, or nowhere (closed).
enum class Output { kPipe, kFullDisk, kClosed };

// Runs the program with `args`, standard input closed, and reads standard
// output and standard error apart until both are closed.
CommandRun RunCommand(const std::vector<std::string>& args, Output output = Output::kPipe) {
  int out_pipe[2], err_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    ::dup2(out_pipe[1], STDOUT_FILENO);
    if (output == Output::kFullDisk) ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
    if (output == Output::kClosed) ::close(STDOUT_FILENO);
    ::dup2(err_pipe[1], STDERR_FILENO);
    std::vector<char*> argv = {const_cast<char*>(TOVEK_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  CommandRun run;
  std::string* sinks[] = {&run.out, &run.err};
  pollfd fds[] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  const auto deadline = Clock::now() + kPatience;
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (Clock::now() > deadline) {
      run.timed_out = true;
      ::kill(pid, SIGKILL);
      break;
    }
    ::poll(fds, 2, 50);
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
  }
  for (pollfd& fd : fds) {
    if (fd.fd >= 0) ::close(fd.fd);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.end = WIFSIGNALED(status) ? KilledBy(WTERMSIG(status)) : Exited(WEXITSTATUS(status));
  return run;
}

TEST(CommandLine, StreamsAndExitStatus) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;  // the start of standard output
    const char* err;  // the whole of standard error
  };
  const Case cases[] = {
      {{"design", "zepp", "14.2"},
       0,
       " Extended Double Zepp Design\n\n freq  : 14.200 mhz\n lambda: 21.127 meters\n\n"
       " Dimensions: A = 44.35 ft  <13.52 m>\n",
       ""},
      {{"--version"}, 0, "tovek 1.6\n", ""},
      {{"--help"}, 0, "Antenna designs", ""},
      {{"design", "zepp", "14,2"},
       2,
       "",
       "tovek: MHZ \"14,2\": not a number (see 'tovek design zepp --help')\n"},
      {{"design", "zepp", "1e-37"}, 1, "", "tovek: run-time error 205, floating-point overflow\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const CommandRun run = RunCommand(c.args);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.end, Exited(c.status)) << Describe(run.end);
    EXPECT_EQ(run.out.substr(0, std::string(c.out).size()), c.out);
    if (std::string(c.out).empty()) {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err, c.err);
  }
}

// A result that could not be written is not a success.
TEST(CommandLine, UnwrittenResultIs74) {
  for (const Output output : {Output::kFullDisk, Output::kClosed}) {
    SCOPED_TRACE(output == Output::kFullDisk ? "/dev/full" : "closed");
    const CommandRun run = RunCommand({"list"}, output);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.end, Exited(74)) << Describe(run.end);
    EXPECT_EQ(run.err, "tovek: cannot write the result to standard output\n");
  }
}

TEST(CommandLine, PlainLinesOnATerminal) {
  SessionOptions options;
  options.program = TOVEK_BINARY;
  options.args = {"qwave", "100", "50"};
  PtySession tty(options);
  const auto end = tty.WaitExit();
  ASSERT_TRUE(end.has_value()) << tty.Dump();
  EXPECT_EQ(*end, Exited(0));
  EXPECT_FALSE(tty.AltScreen());
  EXPECT_EQ(tty.Output().find('\x1b'), std::string::npos) << "no control sequences";
  EXPECT_NE(tty.FindRow(" Xfmr   <Zt> = 70.71 Ω"), 0) << tty.Dump();
}

// nec2c behind a stand-in on PATH that waits before each run, so that a
// build takes a few seconds of waiting and little work.
struct SlowEngine {
  testing::StandIn stand_in{"sleep 0.25\nexec '" + std::string(testing::kEnginePath) + "' \"$@\""};
  std::string Path() const {
    const char* path = std::getenv("PATH");
    return "PATH=" + stand_in.folder() + ":" + (path != nullptr ? path : "/usr/bin:/bin");
  }
};

const std::vector<std::string> kSlowBuild = {"build", "quad", "14.2", "--ground", "free"};

// Standard error a terminal, standard output a pipe.
SessionOptions OnATerminal(const SlowEngine& slow, std::vector<std::string> args) {
  SessionOptions options;
  options.program = TOVEK_BINARY;
  options.args = std::move(args);
  options.stdout_to_pipe = true;
  options.env = {slow.Path()};
  return options;
}

// Standard error a terminal: the runs counted on one line there, written
// over in place and cleared before the result; the result on standard
// output as ever.
TEST(CommandLine, ProgressOnATerminal) {
  TOVEK_NEEDS_ENGINE();
  const SlowEngine slow;
  PtySession tty(OnATerminal(slow, kSlowBuild));
  const auto end = tty.WaitExit(std::chrono::seconds(60));
  ASSERT_TRUE(end.has_value()) << tty.Dump();
  EXPECT_EQ(*end, Exited(0));
  const std::string& shown = tty.Output();
  const std::size_t first = shown.find("\rtovek: nec2c run ");
  ASSERT_NE(first, std::string::npos) << shown;
  EXPECT_NE(shown.find(" of at most ", first), std::string::npos) << shown;
  EXPECT_NE(shown.find(": quad at 14.2 MHz", first), std::string::npos) << shown;
  EXPECT_NE(shown.find("\rtovek: nec2c run ", first + 1), std::string::npos) << "written over as the runs go";
  EXPECT_EQ(shown.find('\n'), std::string::npos) << "one line, never scrolled";
  EXPECT_TRUE(shown.ends_with("\r")) << shown;
  EXPECT_EQ(tty.FindRow("nec2c"), 0) << tty.Dump();
  EXPECT_NE(tty.PipeOutput().find("\nCut (tuned + 2 %):\n"), std::string::npos) << tty.PipeOutput();
}

// The sheet's own runs after the build's (the patterns, the claims) go on
// on the same line.
TEST(CommandLine, SheetProgressGoesOn) {
  TOVEK_NEEDS_ENGINE();
  const SlowEngine slow;
  PtySession tty(OnATerminal(slow, {"sheet", "quad", "14.2", "--ground", "free"}));
  const auto end = tty.WaitExit(std::chrono::seconds(60));
  ASSERT_TRUE(end.has_value()) << tty.Dump();
  EXPECT_EQ(*end, Exited(0));
  const std::string& shown = tty.Output();
  const std::size_t built = shown.rfind("\rtovek: nec2c run ");
  ASSERT_NE(built, std::string::npos) << shown;
  const std::size_t sheet = shown.find("\rtovek: sheet, the patterns at 1 degree: quad at 14.2 MHz", built);
  ASSERT_NE(sheet, std::string::npos) << shown;
  EXPECT_NE(shown.find("\rtovek: sheet, checking the notes' claim 1 of ", sheet), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\n'), std::string::npos) << "one line, never scrolled";
  EXPECT_TRUE(shown.ends_with("\r")) << shown;
  EXPECT_NE(tty.PipeOutput().find("</html>"), std::string::npos);
}

// Standard error not a terminal (a log, a pipe): no progress at all.
TEST(CommandLine, NoProgressInAPipe) {
  TOVEK_NEEDS_ENGINE();
  const SlowEngine slow;
  PipedOptions options;
  options.program = TOVEK_BINARY;
  options.args = kSlowBuild;
  options.env = {slow.Path()};
  options.timeout = std::chrono::seconds(60);
  const PipedRun run = RunPiped(options);
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.end, Exited(0));
  EXPECT_EQ(run.errors, "");
  EXPECT_NE(run.output.find("\nCut (tuned + 2 %):\n"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tovek::e2e
