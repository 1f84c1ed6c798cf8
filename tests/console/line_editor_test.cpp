#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "support/scripted.h"

namespace tovek {
namespace {

using testing::RunScreen;

// Reads lines until the keys run out, then shows what each read returned.
std::string ReadAll(std::string_view keys, std::vector<std::string>* lines) {
  return RunScreen(
             [&] {
               for (;;) lines->push_back(ReadLine());
             },
             keys)
      .Row(1);
}

struct EditCase {
  const char* what;
  std::string keys;
  std::vector<std::string> lines;  // what ReadLine returned, in order
};

TEST(ReadLine, EditingKeys) {
  const EditCase cases[] = {
      {"plain", "14.2\n", {"14.2"}},
      {"backspace", "14.3\x7f" "2\n", {"14.2"}},
      {"ctrl-s erases too", "14.3\x13" "2\n", {"14.2"}},
      {"backspace on empty line", "\x7f\x7f" "7\n", {"7"}},
      {"esc erases the line", "99\x1b" "14\n", {"14"}},
      {"ctrl-a erases the line", "99\x01" "14\n", {"14"}},
      {"ctrl-f recalls the rest", "14\n\x06\n", {"14", "14"}},
      {"ctrl-f from the middle", "14.2\n9\x06\n", {"14.2", "94.2"}},
      {"ctrl-d copies one", "14.2\n\x04\x04\n", {"14.2", "14"}},
      {"ctrl-d past the end", "1\n\x04\x04\x04\n", {"1", "1"}},
      {"no previous line at first", "\x06\x04" "5\n", {"5"}},
      {"typed-over characters are lost", "abcd\nxy\x7f\x7f\x06\n", {"abcd", "xycd"}},
      {"previous line ends at its line end", "abcd\nxy\n\x06\n", {"abcd", "xy", "xy"}},
      {"ctrl-z and other controls ignored", "1\x1a\x02\x05\x80" "2\n", {"12"}},
  };
  for (const EditCase& c : cases) {
    std::vector<std::string> lines;
    ReadAll(c.keys, &lines);
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

TEST(ReadLine, EchoIsWhatTheEditorShows) {
  const auto run = RunScreen([] { (void)ReadLine(); }, "14.2\x1b");
  EXPECT_EQ(run.Row(1), "");
  EXPECT_EQ(run.CursorCol(), 1);
  EXPECT_EQ(run.transcript, "\f14.2\b \b\b \b\b \b\b \b");

  const auto recalled = RunScreen([] { (void)ReadLine(); (void)ReadLine(); }, "14\n\x06");
  EXPECT_EQ(recalled.Row(2), "14");
  EXPECT_EQ(recalled.CursorCol(), 3);
}

TEST(ReadLine, EmptyEnterOnlyMovesDown) {
  const auto run = RunScreen([] { WriteText("> "); (void)ReadLine(); }, "\n");
  EXPECT_EQ(run.Row(1), ">");
  EXPECT_EQ(run.CursorRow(), 2);
  EXPECT_EQ(run.CursorCol(), 1);
}

TEST(ReadLine, HoldsAtMost126Characters) {
  std::vector<std::string> lines;
  ReadAll(std::string(130, '7') + "\x7f\n", &lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::string(125, '7'));
}

TEST(ReadLine, BreakWritesCaretC255) {
  const auto run = RunScreen([] { WriteText(" Selection: "); (void)ReadLine(); }, "12\x03" "5\n");
  EXPECT_TRUE(run.stopped);
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.Row(1), " Selection: 12^C");
  EXPECT_EQ(run.CursorRow(), 2);
}

TEST(ReadLine, EndOfInputEndsTheRunQuietly) {
  const auto run = RunScreen([] { for (;;) (void)ReadLine(); }, "\n\x1c");
  EXPECT_TRUE(run.stopped);
  EXPECT_EQ(run.status, 0);
}

TEST(ReadLine, LastLineWithoutEndCounts) {
  Real value;
  const auto run = RunScreen(
      [&] {
        value = ReadReal();
        (void)ReadLine();
      },
      "14.2\x1c");
  EXPECT_EQ(value.value(), 14.2);
  EXPECT_TRUE(run.stopped);
  EXPECT_EQ(run.status, 0);
}

struct ReadCase {
  const char* keys;
  double value;
  int cursor_row;
};

TEST(ReadReal, SkipsBlanksDropsTheRest) {
  const ReadCase cases[] = {
      {"14.2\n", 14.2, 2},
      {"   14.2 MHz\n", 14.2, 2},
      {"\n\n\n3\n", 3, 5},
      {"   \n\t\n7 x\n", 7, 4},
  };
  for (const ReadCase& c : cases) {
    Real value;
    const auto run = RunScreen([&] { value = ReadReal(); }, c.keys);
    EXPECT_FALSE(run.exhausted) << c.keys;
    EXPECT_EQ(value.value(), c.value) << c.keys;
    EXPECT_EQ(run.CursorRow(), c.cursor_row) << c.keys;
  }
}

TEST(ReadReal, OnlyFirst64CharsCount) {
  // Leading zeros make a 64-character entry worth 1.5; the letters after
  // it in the same run would make it unreadable if they counted.
  const std::string entry = std::string(61, '0') + "1.5";
  Real value;
  const auto cut = RunScreen([&] { value = ReadReal(); }, entry + "xyz\n");
  EXPECT_FALSE(cut.stopped);
  EXPECT_EQ(value.value(), 1.5);
  const auto judged = RunScreen([&] { value = ReadReal(); }, entry.substr(1) + "x\n");
  EXPECT_EQ(judged.status, 106);
}

TEST(ReadInt, BadEntry106OnTheNextRow) {
  const auto run = RunScreen([] { WriteText("          Selection: "); (void)ReadInt(); }, "14.0\n");
  EXPECT_EQ(run.status, 106);
  EXPECT_EQ(run.Row(1), "          Selection: 14.0");
  EXPECT_EQ(run.Row(2), "Runtime error 106 at 0000:0000.");
  EXPECT_EQ(run.CursorRow(), 3);
}

}  // namespace
}  // namespace tovek
