// Script file names ("bg\Title.BMP") resolved against the real folder tree:
// "\" and "/" both separate folders, ASCII letter case does not matter, and a
// Shift-JIS name also finds a file whose name on disk is its UTF-8 form.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace tarv::shell {

// The path of the existing file or folder the script name refers to,
// relative to the current folder (or absolute when the name is); none when
// nothing matches.
std::optional<std::string> ResolveResource(std::string_view sjis_name);
// True when ResolveResource finds a regular file.
bool ResourceExists(std::string_view sjis_name);
// The path under which a file the script creates is written: existing
// folders resolved as above, the last part in its UTF-8 form (an existing
// file of that name is reused, so that it is overwritten).
std::string PathForNewFile(std::string_view sjis_name);
// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out);
// Opens a file of the title for reading ("rb") without blocking: a FIFO, a
// device or a folder is not opened (null).
FILE* OpenRegularFile(const std::string& path);
// Reads a whole file of the title; false unless it is a regular file that
// can be read.
bool ReadRegularFile(const std::string& path, std::string& out);

}  // namespace tarv::shell
