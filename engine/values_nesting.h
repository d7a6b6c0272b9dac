// Bounds how deeply the number readers nest into each other (%%%0, [[1]],
// parentheses), so that a forged line cannot exhaust the machine stack.
#pragma once

#include "engine/engine_state.h"
#include "engine/script_error.h"

namespace tarv {

inline constexpr int32_t kMaxReaderNesting = 200;

class ReaderNesting {
 public:
  explicit ReaderNesting(EngineState& state) : state_(state) {
    if (++state_.values.readerNesting > kMaxReaderNesting) {
      ScriptError(state_, "エラー", "数値の記述に間違いがあります");
    }
  }
  ~ReaderNesting() { --state_.values.readerNesting; }
  ReaderNesting(const ReaderNesting&) = delete;
  ReaderNesting& operator=(const ReaderNesting&) = delete;

 private:
  EngineState& state_;
};

}  // namespace tarv
