// An archive plug-in for the tests. Its archives are text files of lines
// "name=contents"; GetFileInfo finds a name without regard to case and gives
// the line number (from 1) as the position; GetFile writes the contents to
// the destination folder under the stored name. A file whose contents are
// "position zero" is reported with position 0. Built without GetFile when
// WITHOUT_GET_FILE is defined.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "archive/susie_archive_plugin.h"

namespace {

bool FindLine(const char* archive, long wanted_line, const char* wanted_name, long& line_number,
              std::string& name, std::string& contents) {
  std::ifstream in(archive);
  std::string line;
  line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    name = line.substr(0, equals);
    contents = line.substr(equals + 1);
    if (wanted_name && strcasecmp(name.c_str(), wanted_name) == 0) return true;
    if (!wanted_name && line_number == wanted_line) return true;
  }
  return false;
}

}  // namespace

extern "C" int GetFileInfo(const char* archive, long /*offset*/, const char* name, unsigned flag,
                           tarv::SusieFileInfo* info) {
  if (flag != tarv::kSusieIgnoreCase) return 2;
  long line = 0;
  std::string stored, contents;
  if (!FindLine(archive, 0, name, line, stored, contents)) return 1;
  std::memset(info, 0, sizeof *info);
  info->position = contents == "position zero" ? 0 : static_cast<uint32_t>(line);
  info->fileSize = static_cast<uint32_t>(contents.size());
  std::snprintf(info->fileName, sizeof info->fileName, "%s", stored.c_str());
  return 0;
}

#ifndef WITHOUT_GET_FILE
extern "C" int GetFile(const char* archive, long position, char* destination, unsigned flag,
                       void* /*progress*/, long /*user_data*/) {
  if (flag != tarv::kSusieFileToFile) return 2;
  long line = 0;
  std::string stored, contents;
  if (!FindLine(archive, position, nullptr, line, stored, contents)) return 1;
  std::ofstream out(std::string(destination) + stored, std::ios::binary);
  out << contents;
  return out ? 0 : 1;
}
#endif
