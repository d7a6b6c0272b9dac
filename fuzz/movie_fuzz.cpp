// Movie files of any bytes: the decoder must refuse them or play them to
// their end, each frame scaled to the rectangle, without a crash or a hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "sound/movie_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/tarv-movie-fuzz-" + std::to_string(getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  tarv::MovieDecoder decoder;
  if (decoder.Open(path, 48000)) {
    tarv::shell::PixelBuffer frame;
    for (int64_t ms = 0; ms < 60000 && !decoder.Ended(); ms += 40) {
      decoder.AdvanceTo(ms);
      if (decoder.Render(frame, 32, 24) && (frame.width != 32 || frame.height != 24)) {
        __builtin_trap();
      }
    }
  }
  std::remove(path.c_str());
  return 0;
}
