#include "persist/save_point.h"

namespace tarv {

std::string SavedName(std::span<const uint8_t> bytes) {
  size_t n = bytes.size();
  if (n < 3 || bytes[n - 1] != '*') return {};
  if (bytes[n - 3] == '"') return {};
  // Back from the closing quote to the opening one; a file with no other
  // quote holds no name.
  size_t open = n - 3;
  while (open > 0 && bytes[open] != '"') --open;
  if (bytes[open] != '"') return {};
  size_t close = open + 1;
  while (close < n && bytes[close] != '"') ++close;
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(open) + 1,
                     bytes.begin() + static_cast<std::ptrdiff_t>(close));
}

}  // namespace tarv
