// Without a terminal (standard input and output on pipes) the program writes
// the plain transcript of its run: the texts, line ends and editor echo, a
// form feed per page clear, and no control sequences.
#include <gtest/gtest.h>

#include "pty_harness.h"
#include "support/scripted.h"

namespace tovek::e2e {
namespace {

TEST(Piped, TranscriptIsThePlainRun) {
  struct Case {
    const char* name;
    const char* input;
    int status;
  };
  const Case cases[] = {
      {"exit", "\n99\n", 0},
      {"design and exit", "\n0\n30\n14.2\n\n99\n", 0},
      {"unreadable entry", "\n0\n14,2\n", 106},
      {"CR LF line ends", "\r\n0\r\n14.2\r\n\r\n99\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PipedRun run = RunPiped(TOVEK_BINARY, c.input);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.end, Exited(c.status)) << Describe(run.end);
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "no control sequences";
    // The same keys on the scripted console, CR LF taken as one Enter.
    std::string keys = c.input;
    for (std::size_t at; (at = keys.find("\r\n")) != std::string::npos;) keys.erase(at, 1);
    EXPECT_EQ(run.output, testing::RunWholeProgram(keys).transcript);
  }
}

TEST(Piped, EndOfInputEndsTheRun) {
  // At the title, at the menu, in the middle of a line and at a design's
  // prompt: the program must not wait or prompt forever.
  for (const char* input : {"", "\n", "\n1", "\n0\n"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(input)));
    const PipedRun run = RunPiped(TOVEK_BINARY, input);
    EXPECT_FALSE(run.timed_out);
    EXPECT_FALSE(run.end.signalled) << Describe(run.end);
    EXPECT_LT(run.output.size(), 10000u);
  }
}

}  // namespace
}  // namespace tovek::e2e
