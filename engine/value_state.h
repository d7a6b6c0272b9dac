// Numeric and string variables, limits, aliases and arrays.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarv {

inline constexpr int32_t kVariableCount = 4096;
inline constexpr int32_t kMaxArrayDimensions = 20;

struct ArrayRecord {
  std::vector<int32_t> data;
  int32_t total = 0;
  int32_t dimensionCount = 0;
  int32_t arrayNumber = 0;
  std::array<int32_t, kMaxArrayDimensions> bounds{};
};

struct ValueState {
  std::array<int32_t, kVariableCount> numVars{};
  std::array<std::string, kVariableCount> strVars;
  int32_t globalBoundary = 200;
  std::array<int32_t, kVariableCount> lowerLimit{};
  std::array<int32_t, kVariableCount> upperLimit{};
  bool anyLimit = false;  // some upperLimit is not -1

  std::vector<std::string> numAliasNames;
  std::vector<int32_t> numAliasValues;
  std::vector<std::string> strAliasNames;
  std::vector<std::string> strAliasValues;

  std::vector<ArrayRecord> arrays;  // in order of declaration

  // How deeply the number readers are nested (%%%0, [[1]], parentheses);
  // bounded so that a forged line cannot exhaust the machine stack.
  int32_t readerNesting = 0;

  uint32_t randomState = 0;  // linear congruential generator
};

}  // namespace tarv
