// The files that outlive a play-through: global variables, read flags and
// the two logs, written together by WriteGlobalData.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/engine_state.h"

namespace tarv {

// Read flags (when on), global variables (after globalon) and each log that
// is switched on.
void WriteGlobalData(EngineState& state);
// kidokuskip: a zeroed bitmap of one bit per script byte (rounded up) with
// the stored flags read into it.
void StartReadFlags(EngineState& state);
// The logs switched on by the definition block take the entries of their files.
void ReadLogFiles(EngineState& state);

// The log file format: "%d\n", then each entry scrambled between quotes.
inline constexpr uint8_t kLogScrambleKey = 0xA2;
inline constexpr size_t kMaxLogEntries = 10000;
inline constexpr size_t kMaxLogEntryBytes = 511;
std::vector<uint8_t> EncodeLog(const std::vector<std::string>& entries);
std::vector<std::string> DecodeLog(std::span<const uint8_t> bytes);

}  // namespace tarv
