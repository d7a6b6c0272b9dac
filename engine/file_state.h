// The one open CSV file.
#pragma once

#include <cstdint>
#include <string>

namespace tarv {

struct FileState {
  std::string csvName;  // empty when no CSV file is open
  int32_t csvMode = 0;
};

}  // namespace tarv
