// Scaled, rotated and mirrored drawing: which source pixel lands on which
// target pixel, worked out by hand from the fixed-point rules, and the pixel
// rules of mixed and additive drawing.
#include "graphics/transform_blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/sprite_blit.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {
namespace {

constexpr uint32_t kGround = 0x102030;

// Source pixel number i (counted row by row from the top left) has the
// colour 0x0A0000 * (i + 1) | 0x0000FF, so a target pixel names its source.
uint32_t ColourOfIndex(int32_t i) {
  return 0x0A0000u * static_cast<uint32_t>(i + 1) | 0x0000FFu;
}

Surface IndexedPicture(int32_t w, int32_t h) {
  return MakePicture(w, h, [&](int32_t x, int32_t y) { return Rgb(ColourOfIndex(y * w + x)); });
}

// The target as rows of letters: "a" for source pixel 0, "b" for 1, ...;
// "." where the ground shows.
std::vector<std::string> LetterMap(const Surface& target, int32_t source_pixels) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < target.height; ++y) {
    std::string row;
    for (int32_t x = 0; x < target.width; ++x) {
      const Pixel p = PixelAt(target, x, y);
      char c = '?';
      if (p == Rgb(kGround)) c = '.';
      for (int32_t i = 0; i < source_pixels; ++i) {
        if (p == Rgb(ColourOfIndex(i))) c = static_cast<char>('a' + i);
      }
      row.push_back(c);
    }
    rows.push_back(row);
  }
  return rows;
}

struct TransformCase {
  const char* name;
  int32_t w, h;  // source size
  Placement placement;
  int32_t targetW, targetH;
  std::vector<std::string> expected;
};

class TransformMaps : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformMaps, EachTargetPixelTakesTheSourcePixelTheRulesGive) {
  const TransformCase& c = GetParam();
  Surface source = IndexedPicture(c.w, c.h);
  Surface target = SolidPicture(c.targetW, c.targetH, kGround);
  TransformBlit(source, TargetOf(target), c.placement);
  EXPECT_EQ(LetterMap(target, c.w * c.h), c.expected);
}

// Worked through the rules: theta = -(angle % 360) * 0.017453292519943278,
// the factors and the box's top-left source position truncated to 16.16,
// the half size R = trunc(0.5 * hypot(w * sx / 100, h * sy / 100)).
const TransformCase kMaps[] = {
    // R = trunc(2.5) = 2: the box ends one column past the centre, which is
    // exactly where the fourth column (u = 3) lies.
    {"Upright",
     4,
     3,
     {6, 5, 100, 100, 0, false},
     10,
     8,
     {"..........", "..........", "..........", "..........", "....abcd..", "....efgh..",
      "....ijkl..", ".........."}},
    // The constant is a little below pi / 180, so cos is 1.6e-15 and u
    // starts just below 4: all four columns land, one row above the centre.
    {"QuarterTurn",
     4,
     2,
     {10, 10, 100, 100, 90, false},
     14,
     13,
     {"..............", "..............", "..............", "..............", "..............",
      "..............", "..............", "..............", ".........dh...", ".........cg...",
      ".........bf...", ".........ae...", ".............."}},
    // -90 keeps its sign: it is not 270, and lands one column further left.
    {"MinusQuarterTurn",
     4,
     2,
     {10, 10, 100, 100, -90, false},
     14,
     13,
     {"..............", "..............", "..............", "..............", "..............",
      "..............", "..............", "..............", ".........ea...", ".........fb...",
      ".........gc...", ".........hd...", ".............."}},
    {"ThreeQuarterTurn",
     4,
     2,
     {10, 10, 100, 100, 270, false},
     14,
     13,
     {"..............", "..............", "..............", "..............", "..............",
      "..............", "..............", "..............", "..........ea..", "..........fb..",
      "..........gc..", "..........hd..", ".............."}},
    {"HalfTurn",
     4,
     2,
     {10, 10, 100, 100, 180, false},
     14,
     12,
     {"..............", "..............", "..............", "..............", "..............",
      "..............", "..............", "..............", "..............", ".........hgf..",
      ".........dcb..", ".............."}},
    // 45 degrees: factors +-46340 (0.70710 in 16.16), u starting at 131071.
    {"EighthTurn",
     4,
     3,
     {6, 5, 100, 100, 45, false},
     10,
     8,
     {"..........", "..........", "..........", "..........", "......cd..", ".....bbg..",
      ".....afj..", ".........."}},
    // Near the corner the box is cut at 0 and its start is computed there.
    {"EighthTurnAtTheCorner",
     4,
     3,
     {1, 1, 100, 100, 45, false},
     5,
     4,
     {".cd..", "bbg..", "afj..", "....."}},
    {"Doubled",
     2,
     2,
     {4, 4, 200, 200, 0, false},
     8,
     7,
     {"........", "........", "..aabb..", "..aabb..", "..ccdd..", "..ccdd..", "........"}},
    // Halved: each target pixel samples one source pixel (every second one).
    {"Halved",
     4,
     4,
     {4, 4, 50, 50, 0, false},
     7,
     6,
     {".......", ".......", ".......", "...ac..", "...ik..", "......."}},
    // Mirrored across: u runs from 4 down, so the column u = 0 would need
    // the column past the box and is not drawn.
    {"MirroredAcross",
     4,
     2,
     {6, 4, -100, 100, 0, false},
     10,
     6,
     {"..........", "..........", "..........", ".....dcb..", ".....hgf..", ".........."}},
    {"MirroredUpDown",
     4,
     2,
     {6, 4, 100, -100, 0, false},
     10,
     6,
     {"..........", "..........", "..........", "..........", "....efgh..", "....abcd.."}},
    // R = trunc(0.5 * sqrt(2)) = 0: the box is empty.
    {"SinglePixel", 1, 1, {2, 2, 100, 100, 0, false}, 4, 4, {"....", "....", "....", "...."}},
    {"ScaleZero",
     4,
     2,
     {6, 4, 0, 100, 0, false},
     10,
     6,
     {"..........", "..........", "..........", "..........", "..........", ".........."}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TransformMaps, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransformBlit, UprightCoversThePixelsOfAPlainSpriteAtTheCornerOfTheCell) {
  // Two cells, the second drawn; mode leftup keeps the corner colour out.
  Surface source = MakePicture(10, 5, [](int32_t x, int32_t y) {
    return (x == 0 && y == 0) || (x == 7 && y == 2) ? Rgb(0x00FF00) : Rgb(0x010101 * (x * 9 + y));
  });
  source.mode = kModeLeftUp;
  source.cellCount = 2;
  source.cell = 1;
  Surface turned = SolidPicture(20, 16, kGround), plain = SolidPicture(20, 16, kGround);
  TransformBlit(source, TargetOf(turned), Placement{9, 7, 100, 100, 0, false});
  BlitSprite(source, 9 - 5 / 2, 7 - 5 / 2, plain, shell::Rect{0, 0, 20, 16});
  EXPECT_EQ(turned.pixels, plain.pixels);
  EXPECT_EQ(PixelAt(turned, 9, 7), Rgb(kGround));  // the key pixel (7, 2) of cell 1
}

TEST(TransformBlit, AClipDrawsTheSamePixelsAsTheWholeDrawingInsideIt) {
  Surface source = IndexedPicture(4, 3);
  Surface whole = SolidPicture(10, 8, kGround), clipped = SolidPicture(10, 8, kGround);
  const Placement turn{6, 5, 100, 100, 45, false};
  TransformBlit(source, TargetOf(whole), turn);
  TransformBlit(source, TargetOf(clipped), turn, shell::Rect{6, 5, 10, 8});
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      const bool inside = x >= 6 && y >= 5;
      EXPECT_EQ(PixelAt(clipped, x, y), inside ? PixelAt(whole, x, y) : Rgb(kGround))
          << x << "," << y;
    }
  }
}

// The rules written out pixel by pixel, with the bounds test at every
// pixel: the drawing (which finds each row's run at once) must agree.
std::vector<std::string> ReferenceMap(int32_t w, int32_t h, const Placement& p, int32_t tw,
                                      int32_t th) {
  std::vector<std::string> rows(th, std::string(tw, '.'));
  if (p.scaleX == 0 || p.scaleY == 0) return rows;
  const double theta = -(p.angle % 360) * 0.017453292519943278;
  const double c = std::cos(theta), s = std::sin(theta);
  const double dudx = p.scaleX == 100 ? c : c * 100 / p.scaleX;
  const double dudy = p.scaleX == 100 ? s : s * 100 / p.scaleX;
  const double dvdx = p.scaleY == 100 ? -s : -s * 100 / p.scaleY;
  const double dvdy = p.scaleY == 100 ? c : c * 100 / p.scaleY;
  const double hw = w * double(p.scaleX) * 0.01, hh = h * double(p.scaleY) * 0.01;
  const int32_t r = static_cast<int32_t>(0.5 * std::sqrt(hw * hw + hh * hh));
  const int32_t left = std::max(0, p.x - r), right = std::min(p.x + r, tw);
  const int32_t top = std::max(0, p.y - r), bottom = std::min(p.y + r, th);
  auto fixed = [](double v) { return static_cast<int64_t>(v * 65536); };
  const int64_t u0 = fixed(w / 2 + (left - p.x) * dudx + (top - p.y) * dudy);
  const int64_t v0 = fixed(h / 2 + (left - p.x) * dvdx + (top - p.y) * dvdy);
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) {
      const int64_t u = u0 + (y - top) * fixed(dudy) + (x - left) * fixed(dudx);
      const int64_t v = v0 + (y - top) * fixed(dvdy) + (x - left) * fixed(dvdx);
      if (u < 0 || v < 0 || u >= int64_t{w} << 16 || v >= int64_t{h} << 16) continue;
      rows[y][x] = static_cast<char>('a' + (v >> 16) * w + (u >> 16));
    }
  }
  return rows;
}

TEST(TransformBlit, AgreesWithThePixelByPixelRulesOverManyPlacements) {
  uint32_t seed = 12345;
  auto next = [&](int32_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
  };
  const int32_t scales[] = {100, 50, 150, 200, 33, 7, -100, -75, 250, 101};
  for (int i = 0; i < 400; ++i) {
    const int32_t w = 1 + next(5), h = 1 + next(5);
    const Placement p{next(24) - 2,     next(20) - 2,     scales[next(10)],
                      scales[next(10)], next(1441) - 720, false};
    Surface source = IndexedPicture(w, h);
    Surface target = SolidPicture(20, 16, kGround);
    TransformBlit(source, TargetOf(target), p);
    ASSERT_EQ(LetterMap(target, w * h), ReferenceMap(w, h, p, 20, 16))
        << w << "x" << h << " at " << p.x << "," << p.y << " scale " << p.scaleX << "," << p.scaleY
        << " angle " << p.angle;
  }
}

struct RuleCase {
  const char* name;
  int32_t mode;
  int32_t alpha;  // -1: not set
  bool additive;
  Pixel expected;
};

class TransformRules : public ::testing::TestWithParam<RuleCase> {};

// A 1x2 picture drawn upright at scale 100 (R = 1) puts its lower pixel at
// the centre; in mode alpha that pixel is (s = 100, 200, 50) with mask 60.
TEST_P(TransformRules, ThePixelRuleOfTheModeDecidesTheTargetBytes) {
  const RuleCase& c = GetParam();
  Surface source = c.mode == kModeAlpha
                       ? MakePicture(2, 2,
                                     [](int32_t x, int32_t) {
                                       return x == 0 ? Pixel{100, 200, 50} : Pixel{60, 0, 0};
                                     })
                       : MakePicture(1, 2, [](int32_t, int32_t y) {
                           return y == 0 ? Pixel{1, 2, 3} : Pixel{100, 200, 50};
                         });
  source.mode = c.mode;
  source.alpha = c.alpha;
  const Pixel ground{200, 100, 0};
  Surface target = MakePicture(3, 3, [&](int32_t, int32_t) { return ground; });
  TransformBlit(source, TargetOf(target), Placement{1, 1, 100, 100, 0, c.additive});
  EXPECT_EQ(PixelAt(target, 1, 1), c.expected);
}

const RuleCase kRules[] = {
    {"Copy", kModeCopy, 255, false, {100, 200, 50}},
    {"CopyAlpha",
     kModeCopy,
     128,
     false,
     {static_cast<uint8_t>(T(100, 128) + T(200, 127)),
      static_cast<uint8_t>(T(200, 128) + T(100, 127)),
      static_cast<uint8_t>(T(50, 128) + T(0, 127))}},
    {"CopyAdded", kModeCopy, 255, true, {255, 255, 50}},
    {"CopyAlphaAdded",
     kModeCopy,
     128,
     true,
     {static_cast<uint8_t>(200 + T(100, 128)), static_cast<uint8_t>(100 + T(200, 128)),
      T(50, 128)}},
    // The top-left pixel (1, 2, 3) is the key, so the lower pixel is drawn.
    {"LeftUpAdded", kModeLeftUp, 255, true, {255, 255, 50}},
    {"Mask",
     kModeAlpha,
     255,
     false,
     {static_cast<uint8_t>(T(100, 195) + T(200, 60)),
      static_cast<uint8_t>(T(200, 195) + T(100, 60)), static_cast<uint8_t>(T(50, 195) + T(0, 60))}},
    {"MaskAlpha",
     kModeAlpha,
     100,
     false,
     {static_cast<uint8_t>(T(100, T(195, 100)) + T(200, 255 - T(195, 100))),
      static_cast<uint8_t>(T(200, T(195, 100)) + T(100, 255 - T(195, 100))),
      static_cast<uint8_t>(T(50, T(195, 100)) + T(0, 255 - T(195, 100)))}},
    {"MaskAdded",
     kModeAlpha,
     255,
     true,
     {255, static_cast<uint8_t>(100 + T(200, 195)), T(50, 195)}},
    {"MaskAlphaAdded",
     kModeAlpha,
     100,
     true,
     {static_cast<uint8_t>(200 + T(100, T(195, 100))),
      static_cast<uint8_t>(100 + T(200, T(195, 100))), T(50, T(195, 100))}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TransformRules, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransformBlit, AddedWhiteSaturatesAndAddedBlackChangesNothing) {
  for (uint32_t colour : {0xFFFFFFu, 0x000000u}) {
    Surface source = SolidPicture(4, 4, colour);
    Surface target =
        MakePicture(8, 8, [](int32_t x, int32_t y) { return Rgb(0x030303 * (x + 8 * y)); });
    const Surface before = target;
    TransformBlit(source, TargetOf(target), Placement{4, 4, 100, 100, 0, true});
    for (int32_t y = 0; y < 8; ++y) {
      for (int32_t x = 0; x < 8; ++x) {
        const bool covered = x >= 2 && x < 6 && y >= 2 && y < 6;
        const Pixel expected = covered && colour ? Rgb(0xFFFFFF) : PixelAt(before, x, y);
        EXPECT_EQ(PixelAt(target, x, y), expected) << colour << " " << x << "," << y;
      }
    }
  }
}

TEST(TransformedHalfSide, UsesIntegerProductsAndItsOwnRounding) {
  struct Case {
    int32_t w, h, sx, sy;
    int64_t half;
  };
  // 3x4: hypot 5 gives (5 + 1) / 2 = 3, where the drawing's R is 2.
  // 3 * 150 / 100 = 4 (not 4.5): hypot(4, 4) = 5.65 -> (5 + 1) / 2 = 3.
  // 10 x 10 at 100: hypot 14.14 -> (14 + 1) / 2 = 7.
  // The products stay exact past 32 bits: 100 * 30000000 / 100 = 3e7.
  const Case cases[] = {{3, 4, 100, 100, 3},
                        {3, 4, 150, 100, 3},
                        {10, 10, 100, 100, 7},
                        {100, 1, 30000000, 100, 15000000},
                        {4, 4, -100, -100, 3}};
  for (const Case& c : cases) {
    const Surface s = SolidPicture(c.w, c.h, 0);
    EXPECT_EQ(TransformedHalfSide(s, c.sx, c.sy), c.half) << c.w << "x" << c.h;
  }
}

// drawsp3 through the identity matrix: the picture with its mask, centred.
TEST(MatrixBlit, IdentityDrawsThePictureWithItsMaskAtTheCentre) {
  // 2x2 visible, mask 0 (opaque) except the top right pixel (255).
  Surface source = MakePicture(4, 2, [](int32_t x, int32_t y) {
    if (x < 2) return Rgb(ColourOfIndex(y * 2 + x));
    return x == 3 && y == 0 ? Pixel{255, 255, 255} : Pixel{0, 0, 0};
  });
  Surface target = SolidPicture(8, 8, kGround);
  MatrixBlit(source, TargetOf(target), 4, 4, {1000, 0, 0, 1000}, 255);
  EXPECT_EQ(source.mode, kModeAlpha);
  EXPECT_EQ(LetterMap(target, 4),
            (std::vector<std::string>{"........", "........", "........", "...a....", "...cd...",
                                      "........", "........", "........"}));
}

TEST(MatrixBlit, DoublesThroughTheMatrixAndMixesWithTheAlpha) {
  Surface source = MakePicture(2, 1, [](int32_t x, int32_t) {
    return x == 0 ? Pixel{100, 200, 50} : Pixel{0, 0, 0};
  });
  Surface target = MakePicture(8, 8, [](int32_t, int32_t) { return Pixel{200, 100, 0}; });
  MatrixBlit(source, TargetOf(target), 4, 4, {2000, 0, 0, 2000}, 128);
  // Inverse factors 0.5: u = v = 0 for the 2x2 block at (4, 4) - (5, 5).
  const Pixel mixed{static_cast<uint8_t>(T(100, 128) + T(200, 127)),
                    static_cast<uint8_t>(T(200, 128) + T(100, 127)),
                    static_cast<uint8_t>(T(50, 128) + T(0, 127))};
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      const bool covered = x >= 4 && x < 6 && y >= 4 && y < 6;
      EXPECT_EQ(PixelAt(target, x, y), covered ? mixed : (Pixel{200, 100, 0})) << x << "," << y;
    }
  }
}

TEST(MatrixBlit, ADeterminantBelowAThousandthDrawsNothingAndOneOfExactlyAThousandthDraws) {
  Surface source = MakePicture(2, 1, [](int32_t x, int32_t) {
    return x == 0 ? Pixel{100, 200, 50} : Pixel{0, 0, 0};
  });
  // 999 * 1 / 1e6 is below 0.001; 1000 * 1 / 1e6 is not.
  Surface none = SolidPicture(8, 8, kGround), some = SolidPicture(8, 8, kGround);
  const Surface ground = none;
  MatrixBlit(source, TargetOf(none), 4, 4, {999, 0, 0, 1}, 255);
  MatrixBlit(source, TargetOf(some), 4, 4, {1000, 0, 0, 1}, 255);
  EXPECT_EQ(none.pixels, ground.pixels);
  EXPECT_NE(some.pixels, ground.pixels);
  // Products past 32 bits: 100000 * 100000 is kept whole.
  Surface big = SolidPicture(8, 8, kGround);
  MatrixBlit(source, TargetOf(big), 4, 4, {100000, 0, 0, 100000}, 255);
  EXPECT_NE(big.pixels, ground.pixels);
}

}  // namespace
}  // namespace tarv::testing
