// The file names a command's literal arguments give: pictures (through
// their image tags), sounds, movies and voice files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarv::check {

struct NamedFile {
  std::string name;          // Shift-JIS, as the script writes it
  size_t argumentIndex = 0;  // which argument names it
};

// The files the command with these arguments would open, when its
// arguments name them literally.
std::vector<NamedFile> FilesNamedBy(std::string_view command, std::string_view args);

// The voice file a voice shortcut plays ("vtitle" -> "voice\title.wav");
// empty when the name is no shortcut.
std::string VoiceFileOf(std::string_view name);

}  // namespace tarv::check
