// The debug trace of value reads. While the debug window is open each call
// writes one line (shell/dialog/debug_window.cpp); otherwise it costs a test.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

enum class ValueRead : uint8_t {
  ArrayElement,    // "配列変数?%dへアクセス：値%d" (array number, value)
  NumberVariable,  // "数字変数%%%dへアクセス：値%d" (variable number, value)
  BracketValue,    // "[]内の式の値%d" (value)
  NumberAlias,     // "エイリアス%sへアクセス：値%d" (name, value)
  StringVariable,  // "文字列変数$%dへアクセス：値"%s"" (variable number, text)
};

void TraceValueAccess(EngineState& state, ValueRead kind, int32_t number, int32_t value,
                      std::string_view text);

inline void TraceValueRead(EngineState& state, ValueRead kind, int32_t number, int32_t value,
                           std::string_view text = {}) {
  if (state.dialogs.debug.open) TraceValueAccess(state, kind, number, value, text);
}

}  // namespace tarv
