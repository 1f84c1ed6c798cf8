#include "models/nec_deck.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tovek::nec {
namespace {

// Every card the writer knows, in the order NEC wants them.
TEST(NecDeck, WritesEachCardInOrder) {
  Deck deck;
  deck.comments = {"two wires", ""};
  deck.wires = {{1, 3, {0, -5, 10}, {0, 5, 10}, 0.0008},
                {2, 1, {2, -0.05, 10}, {2, 0.05, 10}, 0.0008}};
  deck.ground = {GroundKind::kSommerfeld, 13, 0.005};
  deck.sources = {{{1, 2}}};
  deck.loads = {{{2, 1}, 800, 0}};
  deck.lines = {{{1, 2}, {2, 1}, 450, 2.5, true}, {{1, 2}, {2, 1}, 300, 0.5, false}};
  deck.sweep = {13.5, 0.25, 5};
  deck.pattern_mhz = {14, 14.35};
  EXPECT_EQ(WriteDeck(deck),
            "CM two wires\n"
            "CM\n"
            "CE\n"
            "GW 1 3 0 -5 10 0 5 10 0.0008\n"
            "GW 2 1 2 -0.05 10 2 0.05 10 0.0008\n"
            "GE 1\n"
            "LD 5 0 0 0 5.8e+07\n"
            "LD 4 2 1 1 800 0\n"
            "GN 2 0 0 0 13 0.005\n"
            "EX 0 1 2 0 1 0\n"
            "TL 1 2 2 1 -450 2.5 0 0 0 0\n"
            "TL 1 2 2 1 300 0.5 0 0 0 0\n"
            "FR 0 5 0 0 13.5 0.25\n"
            "XQ 0\n"
            "FR 0 1 0 0 14 0\n"
            "RP 0 46 73 1001 0 0 2 5\n"
            "FR 0 1 0 0 14.35 0\n"
            "RP 0 46 73 1001 0 0 2 5\n"
            "EN\n");
}

TEST(NecDeck, GroundCards) {
  struct Case {
    Ground ground;
    const char* ge;
    const char* gn;
  } cases[] = {
      {{GroundKind::kFree, 1, 0}, "GE 0\n", "GN -1\n"},
      {{GroundKind::kPerfect, 1, 0}, "GE 1\n", "GN 1\n"},
      {{GroundKind::kSommerfeld, 20, 0.0303}, "GE 1\n", "GN 2 0 0 0 20 0.0303\n"},
  };
  for (const Case& c : cases) {
    Deck deck;
    deck.ground = c.ground;
    deck.wire_conductivity = 0;
    const std::string text = WriteDeck(deck);
    EXPECT_NE(text.find(c.ge), std::string::npos) << text;
    EXPECT_NE(text.find(c.gn), std::string::npos) << text;
    EXPECT_EQ(text.find("LD 5"), std::string::npos) << "a lossless deck has no wire loss card";
  }
}

// nec2c refuses a card line much past 130 characters; comments are broken
// between words into cards of at most 80 columns.
TEST(NecDeck, LongCommentsWrapAt80Columns) {
  Deck deck;
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " ";
  deck.comments = {words, std::string(100, 'x')};
  std::istringstream in(WriteDeck(deck));
  std::string rebuilt;
  int cards = 0;
  for (std::string line; std::getline(in, line) && line != "CE";) {
    ++cards;
    EXPECT_LE(line.size(), 80u) << line;
    ASSERT_EQ(line.rfind("CM ", 0), 0u) << line;
    const std::string text = line.substr(3);
    rebuilt += ' ' + text.substr(text.find_first_not_of(' '));
  }
  EXPECT_GE(cards, 5);
  EXPECT_NE(rebuilt.find("word38 word39"), std::string::npos) << "no word lost or cut: " << rebuilt;
  EXPECT_NE(rebuilt.find(std::string(77, 'x')), std::string::npos) << "a word longer than a card is cut";
}

}  // namespace
}  // namespace tovek::nec
