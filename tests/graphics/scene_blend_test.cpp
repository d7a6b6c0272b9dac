// The row kernels of the sprite blit against the table rule, byte for byte,
// in their vector and plain forms.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/composition_rows.h"
#include "graphics/composition_simd.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {
namespace {

// Rows with long opaque and transparent runs and soft edges, as real
// sprites have them, and fully random masks.
struct Rows {
  // Each buffer holds count three-byte pixels in blue, green, red order and then 64 spare bytes.
  // The tests compare whole vectors, so a kernel that writes past count * 3 fails as well as one
  // that gets a pixel wrong.
  std::vector<uint8_t> source, mask, target;
};

// The fixed seed makes a failing row repeatable. With runs set, a new mask value is drawn for
// about one pixel in seven and kept in between; without it every pixel draws. A quarter of the
// draws give 0, a quarter 255, and the rest are random bytes.
Rows MakeRows(int32_t count, uint32_t seed, bool runs) {
  std::mt19937 random(seed);
  Rows r;
  r.source.resize(count * 3 + 64);
  r.mask.resize(count * 3 + 64);
  r.target.resize(count * 3 + 64);
  for (uint8_t& b : r.source) b = static_cast<uint8_t>(random());
  for (uint8_t& b : r.target) b = static_cast<uint8_t>(random());
  uint8_t m = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!runs || random() % 7 == 0) {
      uint32_t pick = random() % 4;
      m = pick == 0 ? 0 : pick == 1 ? 255 : static_cast<uint8_t>(random());
    }
    r.mask[3 * i] = m;
    r.mask[3 * i + 1] = static_cast<uint8_t>(random());  // only blue counts
    r.mask[3 * i + 2] = static_cast<uint8_t>(random());
  }
  return r;
}

TEST(SceneBlend, MaskedFormsAgreeWithTheRule) {
  // The counts sit on and beside multiples of 16, so a form that works in blocks also meets rows
  // with no full block and rows with a remainder, such as 17 = 16 + 1.
  for (int32_t count : {1, 15, 16, 17, 31, 48, 200, 333}) {
    for (bool runs : {false, true}) {
      Rows r = MakeRows(count, static_cast<uint32_t>(count) * 7 + runs, runs);
      std::vector<uint8_t> expected = r.target;
      for (int32_t i = 0; i < count * 3; ++i) {
        // i - i % 3 steps back to the blue byte of the same pixel: bytes 3, 4 and 5 all take their
        // weight from mask byte 3.
        uint32_t m = r.mask[i - i % 3];
        expected[i] = static_cast<uint8_t>(T(r.source[i], 255 - m) + T(expected[i], m));
      }
      std::vector<uint8_t> dispatched = r.target, portable = r.target, vector = r.target;
      ComposeMasked(dispatched.data(), r.source.data(), r.mask.data(), count);
      ComposeMaskedPortable(portable.data(), r.source.data(), r.mask.data(), count);
      // The AVX2 form must not run on a processor without it. There the copy takes the expected
      // bytes, so the third check below passes without testing anything.
      if (CpuHasAvx2())
        ComposeMaskedAvx2(vector.data(), r.source.data(), r.mask.data(), count);
      else
        vector = expected;
      EXPECT_EQ(dispatched, expected) << count;
      EXPECT_EQ(portable, expected) << count;
      EXPECT_EQ(vector, expected) << count;
    }
  }
}

// Every rule a 24-bit picture can have, through the fast forms and through
// the plain pixel rules.
TEST(SceneBlend, ComposeRowGivesThePixelRulesBytes) {
  const int32_t count = 77;
  for (PixelRuleKind kind :
       {PixelRuleKind::Copy, PixelRuleKind::Keyed, PixelRuleKind::Mask, PixelRuleKind::TextMask}) {
    for (int32_t alpha : {-1, 0, 1, 64, 128, 254, 255}) {
      // Casting alpha -1 to unsigned wraps in a defined way, so that case has a repeatable seed
      // too.
      Rows r =
          MakeRows(count, static_cast<uint32_t>(alpha) * 5 + static_cast<uint32_t>(kind), true);
      PixelRule rule;
      rule.kind = kind;
      rule.withAlpha = alpha >= 0;
      // A negative alpha means no alpha at all: withAlpha is false and the byte is set to 255, so
      // that the cast does not depend on the sign.
      rule.alpha = static_cast<uint8_t>(alpha < 0 ? 255 : alpha);
      // Make a third of the source pixels the key.
      rule.keyBlue = 1, rule.keyGreen = 2, rule.keyRed = 3;
      for (int32_t i = 0; i < count; i += 3) {
        r.source[3 * i] = 1, r.source[3 * i + 1] = 2, r.source[3 * i + 2] = 3;
      }
      std::vector<uint8_t> fast = r.target, plain = r.target;
      ComposeRow(rule, fast.data(), r.source.data(), r.mask.data(), count);
      ApplyPixelRule(rule, plain.data(), r.source.data(), r.mask.data(), count);
      // The plain rules are the reference here, so this shows that the two paths agree, not that
      // either has the right formula.
      EXPECT_EQ(fast, plain) << static_cast<int>(kind) << " alpha " << alpha;
    }
  }
}

// In these kernels count is a number of bytes, not pixels, and the mask buffer serves as the
// second picture. The expected row starts as the target, so a byte of the other parity that
// changes is caught. With count 1 and first 1 nothing at all may change.
TEST(SceneBlend, CrossfadeFormsTouchOnlyTheirParity) {
  for (int32_t count : {1, 2, 31, 32, 33, 95}) {
    for (int32_t first : {0, 1}) {
      Rows r = MakeRows(count, static_cast<uint32_t>(count + first), false);
      const uint32_t level = 77;
      std::vector<uint8_t> expected = r.target, portable = r.target, vector = r.target;
      for (int32_t i = first; i < count; i += 2) {
        expected[i] = static_cast<uint8_t>(T(r.source[i], level) + T(r.mask[i], 255 - level));
      }
      CrossfadeAlternateBytesPortable(portable.data(), r.source.data(), r.mask.data(), count, first,
                                      level);
      if (CpuHasAvx2()) {
        CrossfadeAlternateBytesAvx2(vector.data(), r.source.data(), r.mask.data(), count, first,
                                    level);
      } else {
        vector = expected;
      }
      EXPECT_EQ(portable, expected) << count << " " << first;
      EXPECT_EQ(vector, expected) << count << " " << first;
    }
  }
}

}  // namespace
}  // namespace tarv::testing
