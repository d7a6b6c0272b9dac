// Helpers for the script-level tests of the variable and file commands.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/title_runner.h"

namespace tarv::testing {

// A title whose definition block holds `definitions` and whose story runs
// `story` and then ends.
inline std::string StoryScript(const std::string& definitions, const std::string& story) {
  return "*define\n" + definitions + "game\n*start\n" + story + "end\n";
}

// The full-width form in which a text line shows a number ("-12" -> "－１２").
inline std::string Wide(std::string_view ascii) {
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string out;
  for (char c : ascii) {
    if (c == '-') {
      out += "－";
    } else if (c >= '0' && c <= '9') {
      out += kDigits[c - '0'];
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The title and text an error report starts with on standard error.
inline std::string ErrorStart(const std::string& title, const std::string& text) {
  return title + "\n" + text + "\n\n";
}

inline bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace tarv::testing
