#include "terminal/stream_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace tovek {
namespace {

// Standard input as a pipe holding `bytes`, then closed.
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

std::vector<Key> KeysOf(StreamDevice& device) {
  std::vector<Key> keys;
  const Page page;
  try {
    for (;;) keys.push_back(device.NextKey(page));
  } catch (const EndOfInput&) {
  }
  return keys;
}

TEST(StreamDevice, BytesToKeysUntilTheInputEnds) {
  PipedInput input("7\r\n8\n\r\x7f\xc3\xa9");
  std::FILE* out = std::tmpfile();
  StreamDevice device(input.fd(), out);
  const std::vector<Key> expected = {
      Key::Code('7'), Key::Code(keycode::kEnter), Key::Code('8'), Key::Code(keycode::kEnter),
      Key::Code(keycode::kEnter), Key::Code(keycode::kBackspace), Key::Ignored(), Key::Ignored(),
  };
  EXPECT_EQ(KeysOf(device), expected);
  std::fclose(out);
}

TEST(StreamDevice, InterruptIsTheBreakKey) {
  PipedInput input("1");
  std::FILE* out = std::tmpfile();
  {
    StreamDevice device(input.fd(), out);
    std::raise(SIGINT);
    EXPECT_EQ(device.NextKey(Page{}), Key::Break());
    EXPECT_EQ(device.NextKey(Page{}), Key::Code('1'));
  }
  // The previous disposition is back once the device is gone.
  struct sigaction now {};
  ::sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  std::fclose(out);
}

}  // namespace
}  // namespace tovek
