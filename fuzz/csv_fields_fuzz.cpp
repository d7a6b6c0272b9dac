// The CSV field reader over arbitrary file bytes, text and number fields in
// the order the first byte's bits say.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/file_commands_csv_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint8_t kinds = data[0];
  std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t pos = 0;
  bool end = false;
  for (int i = 0; !end || i < 8; ++i) {
    if (kinds >> (i % 8) & 1) {
      if (tarv::ReadCsvTextField(file, pos, end).size() > tarv::kMaxCsvFieldBytes) __builtin_trap();
    } else {
      (void)tarv::ReadCsvNumberField(file, pos, end);
    }
    if (pos > file.size()) __builtin_trap();
  }
  return 0;
}
