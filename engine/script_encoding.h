// Scripts are Shift-JIS; a numbered script file saved as UTF-8 shows its
// text as garbage. This finds such files so that the player and the
// checker can say how to convert them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarv {

// True when the bytes start with a UTF-8 byte-order mark, or are valid
// UTF-8 that holds at least one non-ASCII character.
bool LooksLikeUtf8(std::string_view bytes);

// The names of the numbered script files in the current folder (those the
// loader reads) that look like UTF-8, in number order.
std::vector<std::string> Utf8ScriptFiles();

// "0.txt looks like UTF-8; scripts are Shift-JIS (convert with: iconv -f
// utf-8 -t cp932 0.txt)".
std::string Utf8ScriptWarning(const std::string& file_name);

// True when the current folder holds a script the loader would read: a
// numbered text file or a single scrambled file.
bool AnyScriptFileExists();

}  // namespace tarv
