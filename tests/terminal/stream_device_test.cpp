#include "terminal/stream_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <random>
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

// A line is its text and CR LF, a typed key its character, a clear a form
// feed, glyphs the text they are: the bytes sent are those of the same
// texts written, whatever CR was held back before.
TEST(StreamDevice, LinesAreTheirTexts) {
  const std::vector<std::string> pieces = {"", "a", "\r", "\n", "\r\n", "b\r", "\nc", "\xc2\xb5", "\b \b", "\f"};
  const std::vector<std::string> glyphs = {"", "a", "\xc2\xb5", "Tovek v1.6 \xe2\x95\x91"};
  enum class Kind { kText, kLine, kKey, kGlyphs, kGlyphLine, kClear, kKinds };
  struct Step {
    Kind kind;
    std::string text;
  };
  // The bytes a device sends for the steps, as lines and keys or as the
  // texts they stand for.
  auto sent = [](const char* codeset, const std::vector<Step>& steps, bool as_texts) {
    PipedInput input("");
    PipedOutput out;
    {
      StreamDevice device(input.fd(), out.fd(), Charset(codeset));
      for (const Step& step : steps) {
        if (step.kind == Kind::kText) {
          device.Wrote(step.text);
        } else if (step.kind == Kind::kKey) {
          as_texts ? device.Wrote(step.text) : device.Typed(step.text[0]);
        } else if (step.kind == Kind::kGlyphs) {
          as_texts ? device.Wrote(step.text) : device.WroteGlyphs(step.text, false);
        } else if (step.kind == Kind::kGlyphLine) {
          as_texts ? device.Wrote(step.text + "\r\n") : device.WroteGlyphs(step.text, true);
        } else if (step.kind == Kind::kClear) {
          as_texts ? device.Wrote("\f") : device.Cleared();
        } else {
          as_texts ? device.Wrote(step.text + "\r\n") : device.WroteLine(step.text);
        }
      }
      device.Show(Page{});
    }
    return out.Read();
  };
  std::mt19937 random(74);
  for (const char* codeset : {"UTF-8", "ISO-8859-1"}) {
    for (int round = 0; round < 300; ++round) {
      std::vector<Step> steps;
      std::string script;
      for (int step = 0; step < 8; ++step) {
        const Kind kind = static_cast<Kind>(random() % static_cast<unsigned>(Kind::kKinds));
        std::string text = pieces[random() % pieces.size()];
        if (kind == Kind::kKey) text = std::string(1, static_cast<char>('0' + random() % 10));
        if (kind == Kind::kGlyphs || kind == Kind::kGlyphLine) text = glyphs[random() % glyphs.size()];
        steps.push_back({kind, text});
        script += "[" + std::to_string(static_cast<int>(kind)) + ":" + text + "]";
      }
      ASSERT_EQ(sent(codeset, steps, false), sent(codeset, steps, true)) << codeset << ": " << script;
    }
  }
}

TEST(StreamDevice, TypedAheadInOrder) {
  const std::string typed = "7\r\n8\n\x7f" "12\x1b[A3";
  PipedOutput out;
  std::vector<Key> expected;
  {
    PipedInput input(typed);
    StreamDevice reference(input.fd(), out.fd());
    expected = KeysOf(reference);
  }
  std::array<Key, 3> batch;
  {
    PipedInput input(typed);
    StreamDevice device(input.fd(), out.fd());
    // Nothing is taken before the input has been read.
    EXPECT_EQ(device.TakeTypedAhead(batch), 0u);
    std::vector<Key> keys = {device.NextKey(Page{})};
    while (const std::size_t n = device.TakeTypedAhead(batch)) keys.insert(keys.end(), batch.begin(), batch.begin() + n);
    EXPECT_EQ(keys, expected);
  }
  // An interrupt is left for NextKey, which gives the break key.
  PipedInput input("45");
  StreamDevice device(input.fd(), out.fd());
  EXPECT_EQ(device.NextKey(Page{}), Key::Code('4'));
  std::raise(SIGINT);
  EXPECT_EQ(device.TakeTypedAhead(batch), 0u);
  EXPECT_EQ(device.NextKey(Page{}), Key::Break());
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
