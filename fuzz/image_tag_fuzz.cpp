// Image tags of any bytes: parsed without reading past their end, and every
// accepted cell part describes at least one cell.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graphics/image_tag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarv::ImageTag tag;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (tarv::ParseImageTag(text, tag) == tarv::TagParseResult::Ok) {
    if (tag.hasCells && tag.cellCount < 1) __builtin_trap();
    if (!tag.cellDurations.empty() &&
        tag.cellDurations.size() != static_cast<size_t>(tag.cellCount)) {
      __builtin_trap();
    }
    if (tag.textColours.size() > 11) __builtin_trap();
  }
  return 0;
}
