/*
 * Finds numbered script files that look like UTF-8 and words the advice on converting them.
 * Utf8ScriptFiles resolves each number to a file name, reads the file and lets LooksLikeUtf8 judge
 * its bytes. Gaps in the numbering are allowed, so all numbers from 0 to 99 are tried.
 */
#include "engine/script_encoding.h"

#include <cstdint>
#include <cstdio>

#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

// The number of continuation bytes of a UTF-8 lead byte, or -1.
int ContinuationBytes(uint8_t lead) {
  // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would pass U+10FFFF; they
  // fall through to -1, as does a stray continuation byte.
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

// The file the loader reads for number i ("%d.txt", else "0%d.txt" below
// 10); empty when there is none.
std::string ScriptFileName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "%d.txt", i);
  if (shell::ResourceExists(name)) return name;
  if (i >= 10) return {};
  std::snprintf(name, sizeof name, "0%d.txt", i);
  return shell::ResourceExists(name) ? name : std::string();
}

}  // namespace

bool LooksLikeUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return true;
  bool non_ascii = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(bytes[i]);
    if (c < 0x80) continue;
    int more = ContinuationBytes(c);
    // A character cut off by the end fails the test: a three-byte lead at index 8 of 10 bytes
    // gives 8 + 2 >= 10.
    if (more < 0 || i + static_cast<size_t>(more) >= bytes.size()) return false;
    for (int k = 1; k <= more; ++k) {
      if ((static_cast<uint8_t>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    non_ascii = true;
    i += static_cast<size_t>(more);
  }
  // Plain ASCII gives false, since such a file needs no conversion.
  return non_ascii;
}

std::vector<std::string> Utf8ScriptFiles() {
  std::vector<std::string> files;
  for (int i = 0; i < 100; ++i) {
    std::string name = ScriptFileName(i);
    if (name.empty()) continue;
    std::optional<std::string> path = shell::ResolveResource(name);
    std::string bytes;
    // A file that cannot be read is left out without a message.
    if (path && shell::ReadWholeFile(*path, bytes) && LooksLikeUtf8(bytes)) files.push_back(name);
  }
  return files;
}

std::string Utf8ScriptWarning(const std::string& file_name) {
  return file_name +
         " looks like UTF-8; scripts are Shift-JIS (convert with: iconv -f utf-8 -t cp932 " +
         file_name + ")";
}

bool AnyScriptFileExists() {
  for (int i = 0; i < 100; ++i) {
    if (!ScriptFileName(i).empty()) return true;
  }
  // Asked only when no number from 0 to 99 has a file.
  return shell::ResourceExists("tvscript.dat") || shell::ResourceExists("tvscript.zat");
}

}  // namespace tarv
