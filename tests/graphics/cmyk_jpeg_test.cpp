// JPEG pictures in four components, as print programs write them: CMYK
// with and without Adobe's marker and YCCK, the inks stored inverted
// (255 = no ink). Each comes out as the RGB colours its inks make.
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>

#include "graphics/jpeg_decoder.h"
#include "tests/graphics/picture_fixtures.h"

namespace tarv::testing {
namespace {

struct Ink {
  uint8_t c, m, y, k;
};

// Quadrants of 8x8 pixels (one block each): top left, top right, bottom left, bottom right.
constexpr Ink kQuadrantInks[4] = {{255, 0, 0, 0}, {0, 255, 255, 0}, {0, 0, 0, 255}, {0, 0, 0, 0}};
const Bgr kQuadrantColours[4] = {{255, 255, 0}, {0, 0, 255}, {0, 0, 0}, {255, 255, 255}};

struct FourComponentCase {
  const char* name;
  J_COLOR_SPACE stored;  // JCS_CMYK or JCS_YCCK
  bool adobeMarker;      // written with Adobe's marker
};

// A 16x16 picture of the four quadrant inks, encoded at quality 100.
std::vector<uint8_t> EncodeFourComponents(const FourComponentCase& c) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 16;
  info.image_height = 16;
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, c.stored);
  info.write_Adobe_marker = c.adobeMarker ? TRUE : FALSE;
  jpeg_set_quality(&info, 100, TRUE);
  // Full resolution in every component: sharp quadrant edges.
  for (int i = 0; i < info.num_components; ++i) {
    info.comp_info[i].h_samp_factor = 1;
    info.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(16 * 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Ink& ink = kQuadrantInks[(y / 8) * 2 + x / 8];
      uint8_t values[4] = {ink.c, ink.m, ink.y, ink.k};
      for (int i = 0; i < 4; ++i) {
        row[x * 4 + i] = static_cast<uint8_t>(255 - values[i]);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

TEST(FourComponentJpeg, InksComeOutAsTheirColours) {
  const FourComponentCase cases[] = {
      {"CMYK without marker", JCS_CMYK, false},
      {"Adobe CMYK", JCS_CMYK, true},
      {"Adobe YCCK", JCS_YCCK, true},
  };
  for (const FourComponentCase& c : cases) {
    Surface s;
    ASSERT_EQ(DecodeJpeg(EncodeFourComponents(c), s), CodecResult::Ok) << c.name;
    ASSERT_EQ(s.width, 16) << c.name;
    ASSERT_EQ(s.height, 16) << c.name;
    ASSERT_EQ(s.bitsPerPixel, 24) << c.name;
    for (int q = 0; q < 4; ++q) {
      // The first and last pixel of each quadrant: upright, and no quadrant
      // bleeds into its neighbour.
      for (int corner = 0; corner < 2; ++corner) {
        int x = (q % 2) * 8 + corner * 7, y = (q / 2) * 8 + corner * 7;
        Bgr got = PixelOf(s, x, y), want = kQuadrantColours[q];
        EXPECT_NEAR(got.b, want.b, 6) << c.name << " quadrant " << q << " at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 6) << c.name << " quadrant " << q << " at " << x << "," << y;
        EXPECT_NEAR(got.r, want.r, 6) << c.name << " quadrant " << q << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace tarv::testing
