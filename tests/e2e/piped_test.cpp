// Without a terminal (standard input and output on pipes) the program writes
// the plain transcript of its run: the texts, LF line ends and editor echo,
// a form feed per page clear, and no control sequences.
#include <gtest/gtest.h>

#include "pty_harness.h"
#include "support/scripted.h"
#include "tovek_session.h"

namespace tovek::e2e {
namespace {

constexpr std::string_view kCopiedError = "Runtime error 106 at 0000:0000.\n";

TEST(Piped, TranscriptIsThePlainRun) {
  struct Case {
    const char* name;
    const char* input;
    const char* keys;  // on the scripted console, when not the input itself
    int status;
    std::string_view errors = {};  // standard error
  };
  const Case cases[] = {
      {"exit", "\n99\n", nullptr, 0},
      {"design and exit", "\n0\n30\n14.2\n\n99\n", nullptr, 0},
      {"unreadable entry", "\n0\n14,2\n", nullptr, 106, kCopiedError},
      {"CR LF line ends", "\r\n0\r\n14.2\r\n\r\n99\r\n", "\n0\n14.2\n\n99\n", 0},
      // Decoded as from a terminal: a cursor key is one ignored key, Esc
      // followed by another key erases the line and is not a sequence.
      {"cursor keys", "\n0\n14.2\x1b[A\x1bOB\n\n99\n", "\n0\n14.2\x80\x80\n\n99\n", 0},
      {"Esc then a digit", "\n0\n99\x1b" "14.2\n\n99\n", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PipedRun run = RunPiped(TOVEK_BINARY, c.input);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.end, Exited(c.status)) << Describe(run.end);
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "no control sequences";
    EXPECT_EQ(run.output.find('\r'), std::string::npos) << "LF line ends";
    EXPECT_EQ(run.output, testing::RunWholeProgram(c.keys ? c.keys : c.input).PlainTranscript());
    EXPECT_EQ(run.errors, c.errors);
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

// In a locale that is not UTF-8 each cell is one ASCII byte: the layout of
// every page holds and no byte could be taken for a control code.
TEST(Piped, AsciiWhereTheLocaleIsNotUtf8) {
  // The menu, a drawing with the degree, bullet, ohm and micro glyphs,
  // and the exit screen.
  const char* const input = "\n13\n14.2\n\n99\n";
  for (const char* lang : {"LANG=C", "LANG=POSIX"}) {
    SCOPED_TRACE(lang);
    PipedOptions options;
    options.program = TOVEK_BINARY;
    options.input = input;
    options.env = {lang, "LC_ALL"};
    const PipedRun run = RunPiped(options);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.end, Exited(0));
    for (unsigned char byte : run.output) ASSERT_LT(byte, 0x80);
    EXPECT_EQ(run.output, AsAscii(testing::RunWholeProgram(input).PlainTranscript()));
  }
}

// A transcript that cannot be written ends the run at once, with a line on
// standard error and status 74, never as a run that went well.
TEST(Piped, WriteFailureEndsWith74) {
  struct Case {
    const char* name;
    const char* stdout_path;
    bool reader_gone;
    const char* error;
  };
  const Case cases[] = {
      {"full device", "/dev/full", false, "No space left on device"},
      {"closed output", "-", false, "Bad file descriptor"},
      // With SIGPIPE ignored, endless input would be read for ever.
      {"reader gone", "", true, "Broken pipe"},
  };
  std::string endless;
  for (int i = 0; i < 200000; ++i) endless += "\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PipedOptions options;
    options.program = TOVEK_BINARY;
    options.input = endless;
    options.stdout_path = c.stdout_path;
    options.reader_gone = c.reader_gone;
    options.ignore_sigpipe = true;
    const PipedRun run = RunPiped(options);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.end, Exited(74)) << Describe(run.end);
    EXPECT_EQ(run.errors, std::string("tovek: cannot write the transcript: ") + c.error + "\n");
    EXPECT_LT(run.input_taken, endless.size()) << "the input was read to its end";
  }
}

// Input left non-blocking by whoever made the pipe is waited for, not taken
// for its end.
TEST(Piped, NonBlockingInputIsWaitedFor) {
  PipedOptions options;
  options.program = TOVEK_BINARY;
  options.input = "\n0\n14.2\n\n99\n";
  options.nonblocking_stdin = true;
  options.input_after = std::string(kTitlePrompt);
  const PipedRun run = RunPiped(options);
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.end, Exited(0));
  EXPECT_EQ(run.output, testing::RunWholeProgram(options.input).PlainTranscript());
}

}  // namespace
}  // namespace tovek::e2e
