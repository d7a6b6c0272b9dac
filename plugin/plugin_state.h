// Layer plug-ins registered by setlayer and the bookkeeping of calls into
// plug-in libraries.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarv {

inline constexpr int32_t kLayerSlotCount = 32;

// One setlayer registration. The functions are those of the library's
// exports that exist; any may be missing.
struct LayerSlot {
  int32_t interval = 0;    // ms between timer calls; 0: no timer
  uint32_t lastTick = 0;   // time of the last timer call
  std::string parameters;  // the text after "/" of the setlayer argument
  void* initialize = nullptr;
  void* finalize = nullptr;
  void* draw = nullptr;
  void* timer = nullptr;
  void* message = nullptr;
};

struct PluginState {
  std::array<LayerSlot, kLayerSlotCount> layers;
  int32_t callDepth = 0;    // > 0 while a plug-in function runs
  int32_t endNotified = 0;  // the layers' Finalize functions have run
  int32_t exitHookRegistered = 0;
};

}  // namespace tarv
