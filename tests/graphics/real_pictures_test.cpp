// Pictures made by other programs: the test suites of two image libraries,
// fetched by scripts/install-deps into build-test-pictures/. Skipped when
// they are not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics/bmp_decoder.h"
#include "graphics/jpeg_decoder.h"
#include "graphics/png_decoder.h"
#include "tests/graphics/picture_fixtures.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// The folder is found relative to the test data and may not exist, so each test asks for its suite
// with REQUIRE_SUITE before it reads anything.
fs::path Suites() {
  return fs::path(TARV_TEST_DATA) / "../../../build-test-pictures/usr/libexec/installed-tests";
}

// A file that can't be opened gives no bytes and no error here; a test notices it by the decoder's
// result. The empty braces stand for the end-of-stream iterator.
std::vector<uint8_t> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test itself.
#define REQUIRE_SUITE(name)                                                 \
  if (!fs::exists(Suites() / name)) {                                       \
    GTEST_SKIP() << "no " << name << " pictures: run scripts/install-deps"; \
  }

// Blue, green, red of any decoded pixel (8-bit through its palette).
Bgr Colour(const Surface& s, int32_t x, int32_t y) {
  // An 8-bit pixel is an index into the palette. Looking it up here lets pictures of different
  // depths be compared by colour.
  if (s.bitsPerPixel == 8) {
    const PaletteEntry& e = s.palette[s.Row(y)[x]];
    return Bgr{e.blue, e.green, e.red};
  }
  return PixelOf(s, x, y);
}

// The average distance per channel, from 0 for equal pictures to 255 for black against white. The
// loops follow the size of a, so callers first assert that both pictures have the same size.
double MeanDifference(const Surface& a, const Surface& b) {
  double sum = 0;
  for (int32_t y = 0; y < a.height; ++y) {
    for (int32_t x = 0; x < a.width; ++x) {
      Bgr p = Colour(a, x, y), q = Colour(b, x, y);
      sum += std::abs(p.b - q.b) + std::abs(p.g - q.g) + std::abs(p.r - q.r);
    }
  }
  // Three channels per pixel; 3.0 makes the whole product floating point.
  return sum / (3.0 * a.width * a.height);
}

TEST(RealPictures, OnePictureAsBmpPngAndJpegDecodesAlike) {
  REQUIRE_SUITE("SDL2_image");
  Surface bmp, png, jpeg, palette;
  ASSERT_EQ(DecodeBmp(Read(Suites() / "SDL2_image/sample.bmp"), bmp), DibResult::Ok);
  ASSERT_EQ(DecodePng(Read(Suites() / "SDL2_image/sample.png"), png), CodecResult::Ok);
  ASSERT_EQ(DecodeJpeg(Read(Suites() / "SDL2_image/sample.jpg"), jpeg), CodecResult::Ok);
  ASSERT_EQ(DecodeBmp(Read(Suites() / "SDL2_image/palette.bmp"), palette), DibResult::Ok);
  // All sizes are settled before MeanDifference reads the pictures side by side.
  for (const Surface* s : {&png, &jpeg, &palette}) {
    ASSERT_EQ(s->width, bmp.width);
    ASSERT_EQ(s->height, bmp.height);
  }
  // Both formats are lossless and must agree byte for byte. JPEG is lossy, so it gets a small
  // tolerance, and the version with few colours a wider one.
  EXPECT_EQ(bmp.pixels, png.pixels);
  EXPECT_LT(MeanDifference(bmp, jpeg), 8.0);
  // The same picture reduced to 24 colours.
  EXPECT_EQ(palette.bitsPerPixel, 8);
  EXPECT_EQ(palette.coloursUsed, 24u);
  EXPECT_LT(MeanDifference(bmp, palette), 25.0);
}

TEST(RealPictures, ThirtyTwoBitBmpsWithMasksMatchTheirReference) {
  REQUIRE_SUITE("gdk-pixbuf");
  const fs::path dir = Suites() / "gdk-pixbuf/test-images/reftests";
  Surface bmp, reference;
  ASSERT_EQ(DecodeBmp(Read(dir / "mandatory-bitmasks.bmp"), bmp), DibResult::Ok);
  // The reference's alpha becomes its mask half; where it is opaque the
  // colours must agree.
  ASSERT_EQ(DecodePng(Read(dir / "mandatory-bitmasks.bmp.ref.png"), reference, true),
            CodecResult::Ok);
  // The reference is twice as wide because its right half holds the masks.
  ASSERT_EQ(2 * bmp.width, reference.width);
  ASSERT_EQ(bmp.height, reference.height);
  int opaque = 0, differing = 0;
  for (int32_t y = 0; y < bmp.height; ++y) {
    for (int32_t x = 0; x < bmp.width; ++x) {
      // Mask 0 means opaque. Pixels that are at all transparent are left out, as their colours
      // need not agree.
      if (PixelOf(reference, bmp.width + x, y).b != 0) continue;
      ++opaque;
      differing += !(PixelOf(bmp, x, y) == PixelOf(reference, x, y));
    }
  }
  // More than a quarter of the picture must have been compared; otherwise a reference read as
  // transparent would pass with no differences.
  EXPECT_GT(opaque, bmp.width * bmp.height / 4);
  EXPECT_EQ(differing, 0);
}

// For these files only the decoder's verdict counts, not the pixels. The size is checked for the
// one picture whose rotation tag could have swapped its sides.
TEST(RealPictures, OrdinaryFilesDecode) {
  REQUIRE_SUITE("gdk-pixbuf");
  const fs::path dir = Suites() / "gdk-pixbuf";
  for (const char* name : {"test-images/randomly-modified/valid.1.bmp"}) {
    Surface s;
    EXPECT_EQ(DecodeBmp(Read(dir / name), s), DibResult::Ok) << name;
  }
  for (const char* name : {"bug143608-comment.jpg", "bug725582-testrotate.jpg", "dpi.jpeg",
                           "icc-profile.jpeg", "issue70.jpg"}) {
    Surface s;
    EXPECT_EQ(DecodeJpeg(Read(dir / name), s), CodecResult::Ok) << name;
  }
  for (const char* name :
       {"bug725582-testrotate.png", "dpi.png", "icc-profile.png", "test-image.png"}) {
    Surface s;
    EXPECT_EQ(DecodePng(Read(dir / name), s), CodecResult::Ok) << name;
  }
  Surface rotated_jpeg, rotated_png;
  ASSERT_EQ(DecodeJpeg(Read(dir / "bug725582-testrotate.jpg"), rotated_jpeg), CodecResult::Ok);
  EXPECT_EQ(rotated_jpeg.width, 640);  // the stored orientation; Exif rotation is not applied
  EXPECT_EQ(rotated_jpeg.height, 428);
}

// A CMYK picture (four components, no Adobe marker) against the library's
// own RGB rendering of it.
TEST(RealPictures, CmykJpegDecodesAsItsReference) {
  REQUIRE_SUITE("gdk-pixbuf");
  Surface cmyk, reference;
  ASSERT_EQ(DecodeJpeg(Read(Suites() / "gdk-pixbuf/premature-end.jpg"), cmyk), CodecResult::Ok);
  ASSERT_EQ(DecodePng(Read(Suites() / "gdk-pixbuf/premature-end.png"), reference), CodecResult::Ok);
  // MeanDifference needs equal sizes. The tolerance after it leaves room for JPEG loss and for
  // rounding when four inks become three colours.
  ASSERT_EQ(cmyk.width, reference.width);
  ASSERT_EQ(cmyk.height, reference.height);
  EXPECT_LT(MeanDifference(cmyk, reference), 8.0);
}

// Both decoders must answer TooLarge in particular, not just fail, and the shared surface must
// still be empty after the two refusals.
TEST(RealPictures, HugeDimensionsAreRefusedBeforeAnythingIsAllocated) {
  REQUIRE_SUITE("gdk-pixbuf");
  Surface s;
  EXPECT_EQ(DecodeJpeg(Read(Suites() / "gdk-pixbuf/large.jpg"), s), CodecResult::TooLarge);
  EXPECT_EQ(DecodePng(Read(Suites() / "gdk-pixbuf/large.png"), s), CodecResult::TooLarge);
  EXPECT_TRUE(s.Empty());
}

// Files the library's authors broke on purpose: each decodes or is refused,
// and never crashes or reads outside its bytes (run under the sanitizers).
TEST(RealPictures, DamagedFilesNeverCrash) {
  REQUIRE_SUITE("gdk-pixbuf");
  int seen = 0;
  // The walk covers all the suites, not just the one required above.
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(Suites())) {
    // Files over 4 MiB are passed over.
    if (!e.is_regular_file() || e.file_size() > (4u << 20)) continue;
    const std::string ext = e.path().extension().string();
    const std::vector<uint8_t> bytes = Read(e.path());
    Surface s;
    // Icons and cursors go to the BMP decoder as well, although they don't start with its file
    // header. The result is dropped on purpose, since decoding and refusing are equally right
    // here.
    if (ext == ".bmp" || ext == ".ico" || ext == ".cur") {
      (void)DecodeBmp(bytes, s);
      // An icon holds a bitmap without its file header.
      DibHeader header;
      // With a single directory entry the bitmap starts at 6 + 16 = 22. The size is tested first
      // because subspan must not start beyond the end of the bytes. Real BMP files take this path
      // too, and what lies at 22 in them is then read as a header.
      if (bytes.size() > 22 &&
          ReadDibHeader(std::span(bytes).subspan(22), header) == DibResult::Ok) {
        (void)DecodeDibPixels(header, std::span(bytes).subspan(22 + header.paletteOffset),
                              std::span(bytes).subspan(22 + header.paletteOffset), s);
      }
    } else if (ext == ".jpg" || ext == ".jpeg") {
      (void)DecodeJpeg(bytes, s);
    } else if (ext == ".png") {
      (void)DecodePng(bytes, s, true, 2);
    } else {
      // Leaves before the count, so seen covers only files that were handed to a decoder.
      continue;
    }
    ++seen;
  }
  // Without this minimum, a walk that found no pictures would pass as well.
  EXPECT_GT(seen, 50);
}

}  // namespace
}  // namespace tarv::testing
