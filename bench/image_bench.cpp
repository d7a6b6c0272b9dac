// Picture decoding and blending speed: BMP (24-bit, 8-bit, RLE8) and JPEG
// decodes of an 800 x 600 picture (the JPEG also of a photo-like one, whose
// detail leaves the entropy decoder real work), against a plain copy of the
// same pixels;
// the alpha-mask row blend through the arithmetic product against the table.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "graphics/bmp_decoder.h"
#include "graphics/bmp_writer.h"
#include "graphics/jpeg_decoder.h"
#include "graphics/mul_table.h"
#include "graphics/transparency.h"

namespace tarv {
namespace {

// Builds its inputs in memory, encodes them as file bytes and times what happens after that.
// TestPicture and PhotoPicture draw the pictures, and EncodeBmp, Rle8File and JpegFile turn them
// into files. Decode then runs the matching decoder over one such file and reports pixels per
// second. The row blends skip files and work on the random bytes of BlendRows. The random
// generators have fixed seeds, so the inputs repeat from run to run and timings can be compared.
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// A picture with smooth areas and noise, like a drawn background.
Surface TestPicture(int32_t bits) {
  Surface s;
  (void)CreateSurface(s, kWidth, kHeight, bits);
  std::mt19937 random(7);
  for (int32_t y = 0; y < kHeight; ++y) {
    uint8_t* row = s.Row(y);
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint8_t noise = static_cast<uint8_t>(random() % 8);
      if (bits == 8) {
        // Flat tiles of 50 x 40 pixels, with one pixel in eight on average raised by 1 to break
        // the runs for RLE8. At x = 120, y = 90 the value is (2 + 2) * 7 = 28, or 29 with noise;
        // the largest is 204, so the byte never wraps.
        row[x] = static_cast<uint8_t>((x / 50 + y / 40) * 7 + (noise > 6 ? 1 : 0));
      } else {
        row[x * 3 + 0] = static_cast<uint8_t>(x * 255 / kWidth + noise);
        row[x * 3 + 1] = static_cast<uint8_t>(y * 255 / kHeight + noise);
        row[x * 3 + 2] = static_cast<uint8_t>((x + y) / 6 + noise);
      }
    }
  }
  if (bits == 8) {
    for (int i = 0; i < 256; ++i) s.palette[i] = PaletteEntry{uint8_t(i), uint8_t(255 - i), 9, 0};
  }
  return s;
}

// A photo-like picture: soft shapes and shading at several scales, hard
// edges between areas, and sensor-like noise on every channel.
Surface PhotoPicture() {
  Surface s;
  (void)CreateSurface(s, kWidth, kHeight, 24);
  std::mt19937 random(11);
  std::normal_distribution<double> grain(0.0, 10.0);
  for (int32_t y = 0; y < kHeight; ++y) {
    uint8_t* row = s.Row(y);
    for (int32_t x = 0; x < kWidth; ++x) {
      const double shade =
          60.0 * std::sin(x / 41.0 + std::cos(y / 67.0) * 2.0) * std::cos(y / 29.0 - x / 113.0) +
          25.0 * std::sin((x + 2 * y) / 9.0);
      const bool patch = ((x / 90) + (y / 70)) % 3 == 0;  // hard-edged areas
      // Every third diagonal band of 90 x 70 tiles gets flat values in the first and third
      // channels, the rest a slow gradient. At x = 100, y = 80 the sum is 1 + 1 = 2, so that pixel
      // is not in a patch.
      const double base[3] = {patch ? 70.0 : 150.0 + x * 0.08, 100.0 + y * 0.1,
                              patch ? 190.0 : 90.0 + (x + y) * 0.05};
      for (int32_t c = 0; c < 3; ++c) {
        const double v = base[c] + shade * (c == 1 ? 0.7 : 1.0) + grain(random);
        // Shade and grain can push the sum outside 0 to 255, and converting such a double to a
        // byte is undefined, so the clamp must come first.
        row[x * 3 + c] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
      }
    }
  }
  return s;
}

// The 8-bit picture as RLE8: runs where pixels repeat, literals elsewhere.
std::vector<uint8_t> Rle8File(const Surface& s) {
  // Encodes the picture uncompressed first, only to reuse its headers and palette.
  std::vector<uint8_t> file = EncodeBmp(s);
  std::vector<uint8_t> data;
  for (int32_t memory_row = 0; memory_row < s.height; ++memory_row) {
    // Takes the rows in the order they lie in memory, not through Row(y).
    const uint8_t* row = s.pixels.data() + static_cast<size_t>(memory_row) * s.stride;
    for (int32_t x = 0; x < s.width;) {
      int32_t run = 1;
      while (x + run < s.width && run < 255 && row[x + run] == row[x]) ++run;
      // A count and a value; the count is one byte, hence the limit of 255 above. A lone pixel is
      // a run of 1, so 5 5 5 9 becomes 3 5 1 9.
      data.push_back(static_cast<uint8_t>(run));
      data.push_back(row[x]);
      x += run;
    }
    // The pair 0 0 ends a row and, after the last row, 0 1 ends the bitmap.
    data.insert(data.end(), {0, 0});
  }
  data.insert(data.end(), {0, 1});
  // Keeps 14 + 40 header bytes and 256 * 4 palette bytes, 1078 in all, and drops the uncompressed
  // pixels.
  file.resize(1078);
  file[30] = 1;  // compression RLE8
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// Compresses in memory at quality 90. The size comes from the constants, so the picture must be
// 800 x 600 with 24 bits.
std::vector<uint8_t> JpegFile(const Surface& s) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer the library allocates one itself and leaves it to the caller to free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  // A libjpeg-turbo extension that reads rows blue first, so they need no reordering. It must be
  // set before jpeg_set_defaults, which depends on it.
  info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(s.Row(static_cast<int32_t>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffer and size are final only after jpeg_finish_compress; destroying the compressor does not
  // free the buffer.
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// Each round decodes into a new Surface, so allocating the pixels is part of the time.
void Decode(benchmark::State& state, const std::vector<uint8_t>& file, bool jpeg) {
  for (auto _ : state) {
    Surface s;
    if (jpeg) {
      benchmark::DoNotOptimize(DecodeJpeg(file, s));
    } else {
      benchmark::DoNotOptimize(DecodeBmp(file, s));
    }
    benchmark::DoNotOptimize(s.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  // kIsRate divides by the elapsed time; one round counts as 0.48 million pixels.
  state.counters["Mpixel/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                         benchmark::Counter::kIsRate);
}

void BM_DecodeBmp24(benchmark::State& state) {
  // Static, because the library may call the function several times while it settles the number of
  // rounds; the file is built once, outside the timed loop.
  static const std::vector<uint8_t> file = EncodeBmp(TestPicture(24));
  Decode(state, file, false);
}
void BM_DecodeBmp8(benchmark::State& state) {
  static const std::vector<uint8_t> file = EncodeBmp(TestPicture(8));
  Decode(state, file, false);
}
void BM_DecodeBmpRle8(benchmark::State& state) {
  static const std::vector<uint8_t> file = Rle8File(TestPicture(8));
  Decode(state, file, false);
}
void BM_DecodeJpeg(benchmark::State& state) {
  static const std::vector<uint8_t> file = JpegFile(TestPicture(24));
  Decode(state, file, true);
  state.counters["file bytes"] = static_cast<double>(file.size());
}
void BM_DecodeJpegPhoto(benchmark::State& state) {
  static const std::vector<uint8_t> file = JpegFile(PhotoPicture());
  Decode(state, file, true);
  state.counters["file bytes"] = static_cast<double>(file.size());
}

// Reference: allocating and copying the 24-bit pixels, the least a decode does.
void BM_CopyPixelsReference(benchmark::State& state) {
  static const std::vector<uint8_t> file = EncodeBmp(TestPicture(24));
  for (auto _ : state) {
    // 54 is the two headers without a palette. A row of 2400 bytes needs no padding, so this is
    // 1,440,000 bytes, which the vector zeroes before the copy overwrites them.
    std::vector<uint8_t> pixels(file.size() - 54);
    std::memcpy(pixels.data(), file.data() + 54, pixels.size());
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["Mpixel/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                         benchmark::Counter::kIsRate);
}

// The source holds two rows side by side: 2400 bytes of colour, then 2400 of mask. Both blend
// benchmarks start from the same bytes, and the target is not reset between rounds.
struct BlendRows {
  std::vector<uint8_t> source = std::vector<uint8_t>(kWidth * 6);
  std::vector<uint8_t> target = std::vector<uint8_t>(kWidth * 3);
  BlendRows() {
    std::mt19937 random(3);
    for (uint8_t& b : source) b = static_cast<uint8_t>(random());
    for (uint8_t& b : target) b = static_cast<uint8_t>(random());
  }
};

void BM_MaskBlendRow(benchmark::State& state) {
  BlendRows rows;
  Surface picture;
  (void)CreateSurface(picture, 2, 1);
  // This small picture only supplies the mode for PixelRuleFor, so the mode must be set first; the
  // blended pixels come from rows.
  picture.mode = kModeAlpha;
  const PixelRule rule = PixelRuleFor(picture);
  for (auto _ : state) {
    ApplyPixelRule(rule, rows.target.data(), rows.source.data(), rows.source.data() + kWidth * 3,
                   kWidth);
    benchmark::DoNotOptimize(rows.target.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth);
}

// Reference: the same rule through the 64 KiB table.
void BM_MaskBlendRowTableReference(benchmark::State& state) {
  BlendRows rows;
  const MulTable& t = GetMulTable();
  for (auto _ : state) {
    uint8_t* d = rows.target.data();
    const uint8_t* s = rows.source.data();
    const uint8_t* m = rows.source.data() + kWidth * 3;
    for (int32_t x = 0; x < kWidth; ++x, d += 3, s += 3, m += 3) {
      // Only the first byte of each mask pixel is read. A mask of 100 weights the source by 155
      // and the target by 100, so 0 favours the source fully and 255 the target.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(t(s[c], 255 - m[0]) + t(d[c], m[0]));
    }
    benchmark::DoNotOptimize(rows.target.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth);
}

// Only functions registered here run. No unit is set, so times are reported in nanoseconds.
BENCHMARK(BM_DecodeBmp24);
BENCHMARK(BM_DecodeBmp8);
BENCHMARK(BM_DecodeBmpRle8);
BENCHMARK(BM_DecodeJpeg);
BENCHMARK(BM_DecodeJpegPhoto);
BENCHMARK(BM_CopyPixelsReference);
BENCHMARK(BM_MaskBlendRow);
BENCHMARK(BM_MaskBlendRowTableReference);

}  // namespace
}  // namespace tarv
