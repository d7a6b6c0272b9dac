// The INI entry reader over arbitrary file bytes; the first two lines of the
// input name the section and the key.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ini_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t first = input.find('\n');
  if (first == std::string_view::npos) return 0;
  size_t second = input.find('\n', first + 1);
  if (second == std::string_view::npos) return 0;
  std::string value = tarv::ReadIniValue(input.substr(second + 1), input.substr(0, first),
                                         input.substr(first + 1, second - first - 1));
  if (value.size() > tarv::kMaxIniValueBytes) __builtin_trap();
  return 0;
}
