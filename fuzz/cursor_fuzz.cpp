// Cursor files of any bytes: the decoder must refuse or decode them without
// reading outside the input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/cursor_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarv::shell::PointerPicture picture;
  if (tarv::DecodeCursor(std::span(data, size), picture)) {
    if (picture.bgra.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
      __builtin_trap();
    }
  }
  return 0;
}
