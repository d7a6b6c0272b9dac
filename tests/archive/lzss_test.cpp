// The archives' LZSS decoder at bit level, its window carried between
// entries, and round trips through the encoder.
#include "archive/lzss.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/archive/archive_test_support.h"

namespace tarv::testing {
namespace {

std::vector<uint8_t> Decode(const std::string& bits, uint32_t length, LzssWindow& window,
                            LzssResult* result = nullptr) {
  std::vector<uint8_t> out;
  LzssResult r = DecodeLzss(BitString(bits), length, window, out);
  if (result) *result = r;
  return out;
}

TEST(Lzss, LiteralThenCopyOfTheByteBeingProduced) {
  LzssWindow window;
  // A literal 0x41 lands at window position 239 ...
  EXPECT_EQ(Decode("1 01000001", 1, window), Bytes("A"));
  EXPECT_EQ(window.bytes[239], 0x41);
  // ... and a copy of count 0 (two bytes) from 239 reads 239 and then 240,
  // which the same copy has just written.
  LzssResult result;
  EXPECT_EQ(Decode("1 01000001  0 11101111 0000", 3, window, &result), Bytes("AAA"));
  EXPECT_TRUE(result.complete);
}

TEST(Lzss, WindowStartsWithSpacesAndAZeroTail) {
  LzssWindow window;
  // Two bytes from 250 (the tail, zero before any entry), then three from 0.
  EXPECT_EQ(Decode("0 11111010 0000  0 00000000 0001", 5, window),
            (std::vector<uint8_t>{0, 0, ' ', ' ', ' '}));
}

TEST(Lzss, TailCarriesToTheNextEntryButTheSpacesAreRestored) {
  LzssWindow window;
  // Entry 1: 20 literals "a".."t" fill 239..255 and wrap to 0..2.
  std::string entry1;
  for (char c = 'a'; c <= 't'; ++c) {
    entry1 += "1 ";
    for (int bit = 7; bit >= 0; --bit) entry1 += ((c >> bit) & 1) ? '1' : '0';
    entry1 += ' ';
  }
  ASSERT_EQ(Decode(entry1, 20, window), Bytes("abcdefghijklmnopqrst"));
  // Entry 2: two bytes from 250 (still "lm" from entry 1), then three from
  // position 0 (spaces again, not "rst").
  EXPECT_EQ(Decode("0 11111010 0000  0 00000000 0001", 5, window), Bytes("lm   "));
}

TEST(Lzss, OutputStopsAtTheUncompressedLengthAndAtTheEndOfInput) {
  struct Case {
    const char* bits;
    uint32_t length;
    const char* expected;
    bool complete;
  };
  const std::string spaces_then_a = std::string(51, ' ') + "A";
  const Case cases[] = {
      {"0 00000000 1111", 4, "    ", true},  // 17 coded, 4 wanted
      // Three copies of 17 leave exactly the 9 bits of a literal in 6 bytes.
      {"0 00000000 1111  0 00000000 1111  0 00000000 1111  1 01000001", 52, spaces_then_a.c_str(),
       true},
      // 16 bits: seven left after the literal, too few for another token.
      {"1 01000001 1 0100", 2, "A", false},
      {"1 01000001 0 11", 2, "A", false},
      {"", 5, "", false},
      {"1 01000001", 0, "", true},
  };
  for (const Case& c : cases) {
    LzssWindow window;
    LzssResult result;
    EXPECT_EQ(Decode(c.bits, c.length, window, &result), Bytes(c.expected)) << c.bits;
    EXPECT_EQ(result.complete, c.complete) << c.bits;
  }
}

TEST(Lzss, ForgedLengthDoesNotAllocateBeyondWhatTheInputCanHold) {
  LzssWindow window;
  std::vector<uint8_t> stored(10, 0);  // copies of two spaces
  std::vector<uint8_t> out;
  LzssResult result = DecodeLzss(stored, 0xFFFFFFFFu, window, out);
  EXPECT_FALSE(result.complete);
  EXPECT_LE(out.capacity(), LzssOutputLimit(stored.size()));
  EXPECT_EQ(out.size(), 6u * 2u);  // 80 bits hold six 13-bit copies
}

std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed, int alphabet) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(n);
  for (uint8_t& b : out) b = static_cast<uint8_t>(rng() % alphabet);
  return out;
}

TEST(Lzss, OutputLimitCountsALiteralInTheBitsLeftAfterCopies) {
  // A literal and one copy of 17: 22 bits in 3 bytes, 18 bytes out.
  std::vector<uint8_t> zeros(18, 0);
  std::vector<uint8_t> coded = EncodeLzss(zeros);
  ASSERT_EQ(coded.size(), 3u);
  LzssWindow window;
  std::vector<uint8_t> out;
  EXPECT_TRUE(DecodeLzss(coded, 18, window, out).complete);
  EXPECT_EQ(out, zeros);
  EXPECT_EQ(LzssOutputLimit(3), 18u);
}

TEST(Lzss, EncoderRoundTripsWhateverTheWindowTailHolds) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "*start\n  mov %0, 1  ; 台詞\n";
  const std::vector<std::vector<uint8_t>> inputs = {
      {},
      Bytes("x"),
      std::vector<uint8_t>(5000, 0x00),  // zeros, as in the first tail
      std::vector<uint8_t>(300, 0x20),   // the spaces the window starts with
      Bytes(text),
      RandomBytes(4096, 1, 256),
      RandomBytes(4096, 2, 3),
  };
  for (size_t i = 0; i < inputs.size(); ++i) {
    std::vector<uint8_t> coded = EncodeLzss(inputs[i]);
    for (uint8_t tail : {0x00, 0xAA}) {
      LzssWindow window;
      std::fill(window.bytes.begin(), window.bytes.end(), tail);
      std::vector<uint8_t> out;
      LzssResult result = DecodeLzss(coded, static_cast<uint32_t>(inputs[i].size()), window, out);
      EXPECT_TRUE(result.complete) << "input " << i;
      EXPECT_EQ(out, inputs[i]) << "input " << i << " tail " << int(tail);
    }
  }
  // Repetitive input shrinks a lot, random input grows by at most 1/8.
  EXPECT_LT(EncodeLzss(Bytes(text)).size(), text.size() / 4);
  EXPECT_LE(EncodeLzss(RandomBytes(4096, 1, 256)).size(), 4096u * 9 / 8 + 1);
}

}  // namespace
}  // namespace tarv::testing
