// The call stack, user commands and the script hooks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarv {

struct CallStack {
  static constexpr int32_t kCapacity = 1000;
  std::array<int32_t, kCapacity> entries{};
  int32_t depth = 0;
};

struct ControlState {
  CallStack callStack;
  std::vector<std::string> userCommands;  // defsub names, lower case, in order
  int32_t lastResult = 0;                 // what getret reads into a number
  std::string lastResultText;             // what getret reads into a string

  int32_t textgosubOn = 0;
  std::string textgosubLabel;
  int32_t pretextgosubOn = 0;
  std::string pretextgosubLabel;
  int32_t loadgosubOn = 0;
  std::string loadgosubLabel;

  int32_t inTextgosub = 0;
  int32_t textgosubWaitKind = 0;  // 0 at "@", 1 at "\"
  int32_t textgosubAtLineEnd = 0;
  int32_t inRightClickRoutine = 0;
  int32_t interruptedWaitKind = 0;
  int32_t pageClearPending = 0;  // set by texec2
};

}  // namespace tarv
