// TransformBlit of a 400 x 400 sprite rotated by 30 degrees and scaled to
// 150 % onto an 800 x 600 scene, and for reference the same nearest
// neighbour transform through pixman (bilinear off), onto a 24-bit target
// like ours and onto pixman's favourite 32-bit one. Items are the target
// pixels the sprite covers, so items per second read as pixels per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "graphics/screen_surfaces.h"
#include "graphics/transform_blit.h"

#if TARV_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int32_t kWidth = 800, kHeight = 600, kSide = 400, kAngle = 30, kScale = 150;

// Both the TransformBlit and the pixman sprites take their colours from here, so they show the
// same picture. For x = 40, y = 100 the bytes are 280 & 255 = 24, 300 & 255 = 44 and 40 ^ 100 =
// 76, lowest first.
uint32_t SpriteColour(int32_t x, int32_t y) {
  return static_cast<uint32_t>((x * 7) & 0xFF) | static_cast<uint32_t>((y * 3) & 0xFF) << 8 |
         static_cast<uint32_t>((x ^ y) & 0xFF) << 16;
}

tarv::Surface MakeSprite() {
  tarv::Surface s;
  tarv::AllocateBlankSurface(s, kSide, kSide);
  for (int32_t y = 0; y < kSide; ++y) {
    uint8_t* row = s.Row(y);
    for (int32_t x = 0; x < kSide; ++x) {
      const uint32_t c = SpriteColour(x, y);
      // The lowest byte goes first; the last one needs no mask because SpriteColour leaves the top
      // byte zero.
      row[3 * x] = c & 0xFF, row[3 * x + 1] = (c >> 8) & 0xFF, row[3 * x + 2] = c >> 16;
    }
  }
  s.mode = tarv::kModeCopy;
  s.alpha = 255;
  return s;
}

// The scaled sprite's area, 600 x 600 = 360000; rotation does not change it. The product before
// the division is 3.6 billion, too large for 32 signed bits, hence the int64_t at the start.
const int64_t kCoveredPixels = int64_t{kSide} * kSide * kScale * kScale / 10000;

void BM_TransformBlit(benchmark::State& state) {
  tarv::Surface sprite = MakeSprite();
  tarv::Surface scene;
  tarv::AllocateBlankSurface(scene, kWidth, kHeight);
  const tarv::BlitTarget target = tarv::TargetOf(scene);
  const tarv::Placement placement{kWidth / 2, kHeight / 2, kScale, kScale, kAngle, false};
  for (auto _ : state) {
    tarv::TransformBlit(sprite, target, placement);
    benchmark::DoNotOptimize(scene.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kCoveredPixels);
}
BENCHMARK(BM_TransformBlit)->Unit(benchmark::kMicrosecond);

// Differs from BM_TransformBlit only in the last placement field. The scene is not reset between
// iterations, so each pass draws over what the one before left.
void BM_TransformBlitAdded(benchmark::State& state) {
  tarv::Surface sprite = MakeSprite();
  tarv::Surface scene;
  tarv::AllocateBlankSurface(scene, kWidth, kHeight);
  const tarv::BlitTarget target = tarv::TargetOf(scene);
  const tarv::Placement placement{kWidth / 2, kHeight / 2, kScale, kScale, kAngle, true};
  for (auto _ : state) {
    tarv::TransformBlit(sprite, target, placement);
    benchmark::DoNotOptimize(scene.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kCoveredPixels);
}
BENCHMARK(BM_TransformBlitAdded)->Unit(benchmark::kMicrosecond);

#if TARV_HAVE_PIXMAN

// Target pixel -> source pixel: the inverse of "scale, rotate by the angle
// counter-clockwise on screen, move the centre to the scene's centre".
pixman_transform_t InverseTransform() {
  // With the matrix passed as the forward one, each call appends its step after the earlier ones,
  // so the order matters. The target point (500, 300) becomes (100, 0), then about (86.6, 50),
  // then (57.7, 33.3), and lands at (257.7, 233.3) in the sprite.
  pixman_f_transform_t f;
  pixman_f_transform_init_identity(&f);
  pixman_f_transform_translate(&f, nullptr, -kWidth / 2.0, -kHeight / 2.0);
  const double theta = kAngle * M_PI / 180;
  pixman_f_transform_rotate(&f, nullptr, std::cos(theta), std::sin(theta));
  pixman_f_transform_scale(&f, nullptr, 100.0 / kScale, 100.0 / kScale);
  pixman_f_transform_translate(&f, nullptr, kSide / 2.0, kSide / 2.0);
  pixman_transform_t t;
  // The steps are combined in floating point and converted to pixman's fixed point once, so
  // rounding does not build up.
  pixman_transform_from_pixman_f_transform(&t, &f);
  return t;
}

// The value of bytes must be the pixel size of target_format, since the stride and the buffer size
// are computed from it.
void PixmanTransformed(benchmark::State& state, pixman_format_code_t target_format, int bytes) {
  std::vector<uint32_t> sprite_words(static_cast<size_t>(kSide) * kSide);
  for (int32_t y = 0; y < kSide; ++y) {
    // Alpha 255 makes the OVER operator replace the target inside the sprite. Outside it,
    // PIXMAN_REPEAT_NONE yields transparent pixels, which leave the target as it is.
    for (int32_t x = 0; x < kSide; ++x)
      sprite_words[y * kSide + x] = 0xFF000000u | SpriteColour(x, y);
  }
  pixman_image_t* sprite =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, sprite_words.data(), kSide * 4);
  // Pixman wants row strides in multiples of four bytes. At width 800 the rounding changes
  // nothing: 2400 bytes for 24-bit pixels, 3200 for 32-bit ones.
  const int stride = (kWidth * bytes + 3) / 4 * 4;
  std::vector<uint32_t> target_words(static_cast<size_t>(stride) * kHeight / 4);
  pixman_image_t* target =
      pixman_image_create_bits(target_format, kWidth, kHeight, target_words.data(), stride);
  pixman_transform_t t = InverseTransform();
  pixman_image_set_transform(sprite, &t);
  pixman_image_set_filter(sprite, PIXMAN_FILTER_NEAREST, nullptr, 0);
  pixman_image_set_repeat(sprite, PIXMAN_REPEAT_NONE);
  // The square the rotated sprite stays inside, as TransformBlit's box.
  const int32_t r = static_cast<int32_t>(0.5 * std::sqrt(2.0) * kSide * kScale / 100);
  for (auto _ : state) {
    // Here r is 424, so the box starts at (-24, -124) and pixman clips it to the target. The
    // source origin equals the target origin because the transform expects scene coordinates.
    pixman_image_composite32(PIXMAN_OP_OVER, sprite, nullptr, target, kWidth / 2 - r,
                             kHeight / 2 - r, 0, 0, kWidth / 2 - r, kHeight / 2 - r, 2 * r, 2 * r);
    benchmark::DoNotOptimize(target_words.data());
  }
  state.SetItemsProcessed(state.iterations() * kCoveredPixels);
  // The images use the vectors' memory without owning it, so they are released while both vectors
  // still exist.
  pixman_image_unref(sprite);
  pixman_image_unref(target);
}

void BM_PixmanTransformedOnto24Bit(benchmark::State& state) {
  PixmanTransformed(state, PIXMAN_r8g8b8, 3);
}
BENCHMARK(BM_PixmanTransformedOnto24Bit)->Unit(benchmark::kMicrosecond);

void BM_PixmanTransformedOnto32Bit(benchmark::State& state) {
  PixmanTransformed(state, PIXMAN_x8r8g8b8, 4);
}
BENCHMARK(BM_PixmanTransformedOnto32Bit)->Unit(benchmark::kMicrosecond);

#endif

}  // namespace
