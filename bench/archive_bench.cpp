// Decoding speed of the archive coders, against a plain copy of the same
// number of bytes, and the cost of looking a name up in a full index.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_index.h"
#include "archive/lzss.h"
#include "archive/spb.h"

namespace {

// A 640 x 480 picture like a drawn background, which LZSS archives hold and
// which compresses: a sky shaded in bands, flat-coloured buildings with
// rows of windows, and grainy ground where the coders find little to reuse.
tarv::Surface Background() {
  std::mt19937 rng(7);
  tarv::Surface picture;
  picture.width = 640;
  picture.height = 480;
  picture.bitsPerPixel = 24;
  picture.stride = tarv::StrideFor(640, 24);
  picture.imageSize = static_cast<uint32_t>(picture.stride * 480);
  picture.pixels.assign(picture.imageSize, 0);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint8_t* p = picture.Row(y) + x * 3;
      const int building = x / 80;
      const int roof = 140 + (building * 37) % 90;
      if (y >= 400) {  // ground
        int grain = static_cast<int>(rng() % 24);
        p[0] = static_cast<uint8_t>(60 + grain);
        p[1] = static_cast<uint8_t>(90 + grain);
        p[2] = static_cast<uint8_t>(100 + grain / 2);
      } else if (y >= roof && x % 80 > 4) {  // a building, lit windows in rows
        bool window = (x % 16) < 8 && ((y - roof) % 20) > 8 && ((y - roof) % 20) < 16;
        p[0] = static_cast<uint8_t>(window ? 120 : 70 + building * 9);
        p[1] = static_cast<uint8_t>(window ? 210 : 60 + building * 5);
        p[2] = static_cast<uint8_t>(window ? 240 : 80 + building * 7);
      } else {  // sky, one shade per band of four rows
        p[0] = static_cast<uint8_t>(250 - y / 4);
        p[1] = static_cast<uint8_t>(200 - y / 6);
        p[2] = static_cast<uint8_t>(150 - y / 8);
      }
    }
  }
  return picture;
}

// The same picture as a BMP file body, the way LZSS entries hold pictures.
std::vector<uint8_t> BackgroundBytes() {
  tarv::Surface picture = Background();
  std::vector<uint8_t> bytes(54 + picture.pixels.size(), 0);
  std::copy(picture.pixels.begin(), picture.pixels.end(), bytes.begin() + 54);
  return bytes;
}

std::vector<uint8_t> ScriptBytes() {
  std::string s;
  for (int i = 0; s.size() < 1 << 20; ++i) {
    s += "*scene" + std::to_string(i) + "\nbg \"bg\\room" + std::to_string(i % 30) +
         ".bmp\",2\nlsp 1,\":a;chara\\girl.bmp\",120,40\nprint 10\n\x82\xa0\x82\xa2\x82\xa4@\n";
  }
  return std::vector<uint8_t>(s.begin(), s.end());
}

void DecodeLzssBench(benchmark::State& bench, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> coded = tarv::EncodeLzss(data);
  tarv::LzssWindow window;
  std::vector<uint8_t> out;
  for (auto _ : bench) {
    tarv::DecodeLzss(coded, static_cast<uint32_t>(data.size()), window, out);
    benchmark::DoNotOptimize(out.data());
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) *
                          static_cast<int64_t>(data.size()));
  bench.counters["ratio"] = static_cast<double>(coded.size()) / static_cast<double>(data.size());
}

void BM_DecodeLzssPicture(benchmark::State& bench) {
  DecodeLzssBench(bench, BackgroundBytes());
}
BENCHMARK(BM_DecodeLzssPicture);

void BM_DecodeLzssScript(benchmark::State& bench) {
  DecodeLzssBench(bench, ScriptBytes());
}
BENCHMARK(BM_DecodeLzssScript);

void BM_DecodeSpbPicture(benchmark::State& bench) {
  tarv::Surface picture = Background();
  std::vector<uint8_t> coded = *tarv::EncodeSpb(picture);
  tarv::Surface out;
  for (auto _ : bench) {
    if (!tarv::DecodeSpb(coded, out).ok) bench.SkipWithError("does not decode");
    benchmark::DoNotOptimize(out.pixels.data());
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * picture.imageSize);
  bench.counters["ratio"] = static_cast<double>(coded.size()) / picture.imageSize;
}
BENCHMARK(BM_DecodeSpbPicture);

// Reference: copying the decoded picture's bytes into a fresh buffer.
void BM_CopyPictureReference(benchmark::State& bench) {
  std::vector<uint8_t> data = BackgroundBytes();
  std::vector<uint8_t> out;
  for (auto _ : bench) {
    out.assign(data.begin(), data.end());
    benchmark::DoNotOptimize(out.data());
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) *
                          static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_CopyPictureReference);

void BM_EncodeLzssPicture(benchmark::State& bench) {
  std::vector<uint8_t> data = BackgroundBytes();
  for (auto _ : bench) benchmark::DoNotOptimize(tarv::EncodeLzss(data).data());
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) *
                          static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_EncodeLzssPicture)->Unit(benchmark::kMillisecond);

// 65,535 entries (a full archive) and lookups of names that are there.
void BM_FindInFullIndex(benchmark::State& bench) {
  tarv::ArchiveIndex index;
  std::vector<std::string> names;
  for (int i = 0; i < 65535; ++i) {
    tarv::ArchiveEntry entry;
    entry.name = "cg\\event" + std::to_string(i) + ".bmp";
    names.push_back(entry.name);
    index.buckets[tarv::ArchiveNameBucket(entry.name)].push_back(std::move(entry));
  }
  size_t i = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(tarv::FindInIndex(index, names[i]));
    i = (i + 7919) % names.size();
  }
}
BENCHMARK(BM_FindInFullIndex);

}  // namespace
