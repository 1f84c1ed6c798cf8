#include "terminal/stream_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "console/stop.h"

namespace tovek {
namespace {

// A pipe holding `bytes`, its writing end then closed.
class PipedInput {
 public:
  explicit PipedInput(const std::string& bytes) {
    EXPECT_EQ(::pipe(fds_), 0);
    EXPECT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds_[1]);
  }
  ~PipedInput() { ::close(fds_[0]); }
  int fd() const { return fds_[0]; }

 private:
  int fds_[2] = {-1, -1};
};

// A pipe the device writes to; Read() takes what it wrote.
class PipedOutput {
 public:
  PipedOutput() {
    EXPECT_EQ(::pipe(fds_), 0);
    ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
  }
  ~PipedOutput() {
    for (int fd : fds_) ::close(fd);
  }
  int fd() const { return fds_[1]; }
  std::string Read() {
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
  }

 private:
  int fds_[2] = {-1, -1};
};

std::vector<Key> KeysOf(StreamDevice& device) {
  std::vector<Key> keys;
  const Page page;
  try {
    for (;;) keys.push_back(device.NextKey(page));
  } catch (const EndOfInput&) {
  }
  return keys;
}

TEST(StreamDevice, KeysUntilTheInputEnds) {
  // Line ends of every kind, the erase key, a character outside ASCII, a
  // cursor key, a Ctrl-C byte (no break key in a pipe: the interrupt is)
  // and an Esc the input ends on.
  PipedInput input("7\r\n8\n\r\x7f\xc3\xa9\x1b[A\x03\x1b");
  PipedOutput out;
  StreamDevice device(input.fd(), out.fd());
  const std::vector<Key> expected = {
      Key::Code('7'), Key::Code(keycode::kEnter), Key::Code('8'),
      Key::Code(keycode::kEnter), Key::Code(keycode::kEnter), Key::Code(keycode::kBackspace),
      Key::Ignored(), Key::Ignored(), Key::Code(keycode::kCtrlC), Key::Code(keycode::kEsc),
  };
  EXPECT_EQ(KeysOf(device), expected);
}

TEST(StreamDevice, InterruptIsTheBreakKey) {
  PipedInput input("1");
  PipedOutput out;
  {
    StreamDevice device(input.fd(), out.fd());
    std::raise(SIGINT);
    EXPECT_EQ(device.NextKey(Page{}), Key::Break());
    EXPECT_EQ(device.NextKey(Page{}), Key::Code('1'));
  }
  // The previous disposition is back once the device is gone.
  struct sigaction now {};
  ::sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(StreamDevice, TranscriptBytes) {
  struct Case {
    const char* name;
    const char* codeset;
    std::vector<std::u32string> texts;  // written one after the other
    std::string bytes;
  };
  const Case cases[] = {
      {"CR LF is LF, a lone CR stays", "UTF-8", {U"a\r\nb\r\n\rc\b \b"}, "a\nb\n\rc\b \b"},
      {"CR and LF in texts apart", "UTF-8", {U"a\r", U"\nb\r", U"c\r", U"\r\n"}, "a\nb\rc\r\n"},
      {"a CR last is a CR", "UTF-8", {U"x\r"}, "x\r"},
      {"UTF-8 glyphs as they are", "UTF-8", {U"║ 5°"}, "\xe2\x95\x91 5\xc2\xb0"},
      {"ASCII stand-ins", "ANSI_X3.4-1968", {U"╔═╗─│┼ µΩ°∙"}, "+=+-|+ uOo."},
      {"Latin-1 has two of them", "ISO-8859-1", {U"╠ µΩ°∙"}, "+ \xb5O\xb0."},
      {"CR and LF apart in Latin-1", "ISO-8859-1", {U"°\r", U"\n\r", U"µ\r\n"}, "\xb0\n\r\xb5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PipedInput input("");
    PipedOutput out;
    StreamDevice device(input.fd(), out.fd(), Charset(c.codeset));
    for (const std::u32string& text : c.texts) device.Wrote(EncodeUtf8(text));
    device.Show(Page{});
    EXPECT_EQ(out.Read(), c.bytes);
  }
}

TEST(StreamDevice, FailedWriteEndsTheRun) {
  PipedInput input("");
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  StreamDevice device(input.fd(), full);
  device.Wrote("title");
  try {
    device.Show(Page{});
    ADD_FAILURE() << "the write to a full device was taken as done";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, kStatusWriteError);
  }
  EXPECT_EQ(device.WriteError(), ENOSPC);
  // Giving back after the failure neither throws nor hides it.
  device.Wrote("more");
  device.Restore(Page{});
  EXPECT_EQ(device.WriteError(), ENOSPC);
  ::close(full);
}

}  // namespace
}  // namespace tovek
