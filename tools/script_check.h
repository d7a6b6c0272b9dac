// tarv --check: a static pass over a title's whole script that finds what
// would stop it at run time, without playing it: unknown commands,
// definition-block commands outside the definition block, text inside it,
// jumps to labels that do not exist, picture, sound and movie files that
// are nowhere, and scripts saved as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarv::check {

struct Finding {
  std::string fileName;  // "0.txt", "tvscript.dat"; empty for the title as a whole
  int32_t line = 0;      // counted from 1; 0 when the finding has no line
  std::string title;     // the engine's error title, UTF-8
  std::string text;      // the engine's error text (or the warning), UTF-8
  std::string hint;      // an English line that explains it; may be empty
};

// Checks the title in the current folder; the findings in script order.
std::vector<Finding> CheckTitle();

// One finding as one line: "0.txt line:12: ラベルエラー: ラベル*fooは存在しません";
// with `english`, the hint follows on the same line in brackets.
std::string FormatFinding(const Finding& finding, bool english);

}  // namespace tarv::check
