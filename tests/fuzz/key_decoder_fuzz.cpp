// The key decoder. Input: the interrupt character, eight bytes steering
// how the rest is cut into reads, then the bytes a terminal sends.
//
// Properties: the same keys whether the bytes come whole, one by one, or
// in random reads with pauses shorter than the Esc wait between them; the
// end of the input and a full Esc wait take a started sequence alike;
// Clear leaves the decoder as new; every interrupt byte is one Break and
// every key a code the line editor knows.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "terminal/key_decoder.h"

namespace tovek::fuzz {
namespace {

using std::chrono::milliseconds;
using Keys = std::vector<Key>;

void Drain(KeyDecoder& decoder, Keys& keys) {
  while (auto key = decoder.Take()) keys.push_back(*key);
}

Keys Whole(std::string_view bytes, unsigned char interrupt) {
  KeyDecoder decoder(interrupt);
  decoder.Feed(bytes);
  decoder.Finish();
  Keys keys;
  Drain(decoder, keys);
  return keys;
}

Keys OneByOne(std::string_view bytes, unsigned char interrupt) {
  KeyDecoder decoder(interrupt);
  Keys keys;
  for (char c : bytes) {
    decoder.Feed(static_cast<unsigned char>(c));
    Drain(decoder, keys);
  }
  decoder.Finish();
  Drain(decoder, keys);
  return keys;
}

// Random reads; between them a few pauses that together stay short of the
// Esc wait, as when a sequence is split by the link. The end comes either
// as the end of the input or as pauses that add up to the Esc wait.
Keys Chunked(std::string_view bytes, unsigned char interrupt, SplitMix& rng, bool end_by_waiting) {
  KeyDecoder decoder(interrupt);
  Keys keys;
  while (!bytes.empty()) {
    const std::size_t n = 1 + rng.Below(bytes.size() < 16 ? bytes.size() : 16);
    decoder.Feed(bytes.substr(0, n));
    bytes.remove_prefix(n);
    for (std::size_t pauses = rng.Below(3); pauses > 0 && decoder.Pending(); --pauses) {
      const milliseconds left = decoder.Remaining();
      FUZZ_CHECK(left > milliseconds{0} && left <= KeyDecoder::kEscWait, "time left within the Esc wait");
      decoder.Idle(milliseconds{static_cast<long>(rng.Below(static_cast<std::size_t>(left.count())))});
      FUZZ_CHECK(decoder.Pending(), "a pause shorter than the time left ends nothing");
    }
    if (rng.Below(2) == 0) Drain(decoder, keys);
  }
  if (end_by_waiting) {
    // Pauses add up: a sequence ends when they reach the Esc wait, not before.
    while (decoder.Pending()) {
      const milliseconds left = decoder.Remaining();
      const milliseconds pause{1 + static_cast<long>(rng.Below(static_cast<std::size_t>(left.count())))};
      decoder.Idle(pause);
      FUZZ_CHECK(decoder.Pending() == (pause < left), "pauses end a sequence exactly at the Esc wait");
    }
  } else {
    decoder.Finish();
  }
  FUZZ_CHECK(!decoder.Pending(), "nothing pending after the end");
  Drain(decoder, keys);
  return keys;
}

std::string Describe(const Keys& keys) {
  std::string out;
  for (const Key& key : keys) {
    char item[16];
    switch (key.kind) {
      case Key::Kind::kCode:
        std::snprintf(item, sizeof item, "%02x ", static_cast<unsigned char>(key.code));
        break;
      case Key::Kind::kIgnored:
        std::snprintf(item, sizeof item, "ign ");
        break;
      case Key::Kind::kBreak:
        std::snprintf(item, sizeof item, "brk ");
        break;
    }
    out += item;
  }
  return out;
}

void Same(const Keys& expected, const Keys& got, const char* how) {
  if (expected != got) Fail(std::string(how) + " gave " + Describe(got) + "\nwhole gave " + Describe(expected));
}

}  // namespace
}  // namespace tovek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovek;
  using namespace tovek::fuzz;
  Bytes in(data, size);
  const unsigned char interrupt = in.Take();
  SplitMix rng(in.Take64());
  const std::string_view bytes = in.Rest();

  const Keys whole = Whole(bytes, interrupt);
  Same(whole, OneByOne(bytes, interrupt), "one by one");
  Same(whole, Chunked(bytes, interrupt, rng, false), "random reads");
  Same(whole, Chunked(bytes, interrupt, rng, true), "random reads ended by a wait");

  std::size_t breaks = 0;
  for (char c : bytes) breaks += static_cast<unsigned char>(c) == interrupt;
  std::size_t break_keys = 0;
  for (const Key& key : whole) {
    if (key.kind == Key::Kind::kBreak) ++break_keys;
    if (key.kind != Key::Kind::kCode) continue;
    const auto code = static_cast<unsigned char>(key.code);
    FUZZ_CHECK(code <= 126, "a code beyond ASCII 126");
    FUZZ_CHECK(code != '\n', "LF is Enter, never a key of its own");
  }
  FUZZ_CHECK(break_keys == breaks, "one Break for each interrupt byte");
  FUZZ_CHECK(whole.size() <= bytes.size(), "more keys than bytes");

  // Whatever a cut-off start left behind, Clear gives a new decoder.
  const std::size_t cut = rng.Below(bytes.size() + 1);
  KeyDecoder decoder(interrupt);
  decoder.Feed(bytes.substr(0, cut));
  decoder.Clear();
  FUZZ_CHECK(!decoder.HasKey() && !decoder.Pending(), "Clear forgets keys and sequences");
  decoder.Feed(bytes.substr(cut));
  decoder.Finish();
  Keys after_clear;
  Drain(decoder, after_clear);
  Same(Whole(bytes.substr(cut), interrupt), after_clear, "after Clear");
  return 0;
}
