// State of the persistence subsystem: save points, global file, read flags, logs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarv {

struct PersistState {
  int32_t savePointsEnabled = 1;
  int32_t errorsave = 0;
  std::vector<uint8_t> readFlags;     // one bit per script byte; empty when off
  std::vector<std::string> fileLog;   // names of pictures shown
  std::vector<std::string> labelLog;  // names of labels passed
  int32_t fileLogOn = 0;
  int32_t labelLogOn = 0;
  int32_t globalSaveOn = 0;  // globalon: the global variables are written to their file
};

}  // namespace tarv
