/*
 * Brings the script into one text buffer and translates offsets in it back to a file and line.
 * LoadScript either joins the numbered text files or unscrambles a single file, then pads the text
 * and applies the settings in its first line. JoinScriptFiles records where each numbered file
 * ends, and FileAndLine later walks the same text against those ends, so both must agree on the
 * line feed added after each file.
 */
#include "engine/script_source.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/platform/platform.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

// An empty folder leaves the bare name, which is how LoadScript asks for the current folder.
std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "\\" + name;
}

// Reads a file in text mode: CR LF becomes LF and a 0x1A byte ends the text.
bool AppendTextModeFile(const std::string& sjis_name, std::string& out) {
  std::optional<std::string> path = shell::ResolveResource(sjis_name);
  if (!path) return false;
  std::string bytes;
  // Both failures return before `out` is touched, so the caller can try another name.
  if (!shell::ReadRegularFile(*path, bytes)) return false;
  const char* begin = bytes.data();
  const void* eof = std::memchr(begin, 0x1A, bytes.size());
  const char* end = eof ? static_cast<const char*>(eof) : begin + bytes.size();
  out.reserve(out.size() + static_cast<size_t>(end - begin));
  // Copied in runs between carriage returns; a CR right before LF is dropped.
  for (const char* p = begin; p < end;) {
    const void* found = std::memchr(p, '\r', static_cast<size_t>(end - p));
    const char* cr = found ? static_cast<const char*>(found) : end;
    out.append(p, cr);
    if (cr == end) break;
    // A carriage return at the end or before another byte is kept: "A\r\nB\rC" becomes "A\nB\rC".
    // The line feed itself is copied with the next run.
    if (cr + 1 == end || cr[1] != '\n') out.push_back('\r');
    p = cr + 1;
  }
  return true;
}

// Reads a decimal integer the way atoi does: blanks, a sign, digits.
int32_t ParseDecimal(const char* s) {
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\v' || *s == '\f') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = (*s++ == '-');
  // Unsigned, so that too many digits wrap instead of overflowing: 4294967297 gives 1.
  uint32_t value = 0;
  while (*s >= '0' && *s <= '9') value = value * 10u + static_cast<uint32_t>(*s++ - '0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

void ApplyHeader(EngineState& state) {
  ScriptState& s = state.script;
  const std::string& text = s.buffer.text;
  std::string_view head(text.data(), std::min<size_t>(text.size(), 16));
  auto starts = [&](std::string_view prefix, size_t at = 0) {
    return head.size() >= at + prefix.size() && head.substr(at, prefix.size()) == prefix;
  };
  int32_t w = 0, h = 0;
  if (starts(";mode800")) w = 800, h = 600;
  if (starts(";mode400")) w = 400, h = 300;
  if (starts(";mode320")) w = 320, h = 240;
  // Without a mode header the size already in the state stays; it is not set back to a default.
  if (w != 0) {
    s.screenWidth = w;
    s.screenHeight = h;
  }
  if (starts(";value")) {
    state.values.globalBoundary = ParseDecimal(text.c_str() + 6);
  } else if (s.screenWidth != 640 && starts(",value", 8)) {
    state.values.globalBoundary = ParseDecimal(text.c_str() + 14);
  }
}

}  // namespace

std::string JoinScriptFiles(const std::string& folder, std::array<int32_t, 100>* file_ends) {
  std::string out;
  char name[16];
  for (int i = 0; i < 100; ++i) {
    std::snprintf(name, sizeof name, "%d.txt", i);
    // The name with a leading zero is tried only if the plain one could not be read, so 5.txt wins
    // over 05.txt and the two are never joined.
    if (!AppendTextModeFile(InFolder(folder, name), out) && i < 10) {
      std::snprintf(name, sizeof name, "0%d.txt", i);
      AppendTextModeFile(InFolder(folder, name), out);
    }
    // Taken before the line feed is added, so it is the offset of that line feed. Missing files
    // get one too: with "ab" in 0.txt and no 1.txt the ends are 2 and 3.
    if (file_ends) (*file_ends)[i] = static_cast<int32_t>(out.size());
    out.push_back('\n');
  }
  return out;
}

void LoadScript(EngineState& state) {
  ScriptBuffer& b = state.script.buffer;
  b.fileEnd.fill(0);
  b.fileEnd[99] = 0xFFFFFF;
  b.textFilesMode = 0;
  b.singleFileName.clear();
  b.text.clear();

  // Only number 0 decides: a folder with 1.txt and tvscript.dat but no 0.txt or 00.txt loads
  // tvscript.dat. With neither kind present the joining branch still runs and yields line feeds
  // alone.
  bool have_text = shell::ResourceExists("0.txt") || shell::ResourceExists("00.txt");
  const char* single = nullptr;
  uint8_t key = 0;
  if (!have_text && shell::ResourceExists("tvscript.zat")) {
    single = "tvscript.zat";
    key = kScriptKeyZat;
  } else if (!have_text && shell::ResourceExists("tvscript.dat")) {
    single = "tvscript.dat";
    key = kScriptKeyDat;
  }

  if (single) {
    b.singleFileName = single;
    std::string bytes;
    if (std::optional<std::string> path = shell::ResolveResource(single);
        path && shell::ReadRegularFile(*path, bytes)) {
      // XOR with one key byte; applying it again would restore the scrambled bytes.
      for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
      b.text = std::move(bytes);
      // Ends the last line even if the file does not, as the joined files do.
      b.text.push_back('\n');
    }
  } else {
    b.textFilesMode = 1;
    b.text = JoinScriptFiles(std::string(), &b.fileEnd);
  }
  // Measured before the zero padding, so `length` covers script text only.
  b.length = static_cast<int32_t>(b.text.size());
  // The readers look ahead a few bytes past the terminating 0 without checks.
  b.text.append(8, '\0');
  b.text.resize(static_cast<size_t>(b.length) + 8);
  ApplyHeader(state);
}

ScriptLocation FileAndLine(const EngineState& state, int32_t offset) {
  const ScriptBuffer& b = state.script.buffer;
  ScriptLocation loc;
  if (offset > b.length) offset = b.length;
  if (offset < 0) offset = 0;
  int32_t line_feeds = 0;
  int32_t file_start_feeds = 0;
  int file = 0;
  for (int32_t j = 0; j < offset; ++j) {
    if (b.textFilesMode && file < 99 && j > b.fileEnd[file]) {
      ++file;
      file_start_feeds = line_feeds;
    }
    if (b.text[j] == '\n') {
      ++line_feeds;
      // Shifts the last three line feeds along, newest in slot 2; ComposeErrorMessage starts its
      // excerpt at slot 0.
      loc.lastLineFeeds[0] = loc.lastLineFeeds[1];
      loc.lastLineFeeds[1] = loc.lastLineFeeds[2];
      loc.lastLineFeeds[2] = j;
    }
  }
  if (!b.textFilesMode) {
    // Single file: a plain line number within it.
    loc.fileName = b.singleFileName.empty() ? "tvscript.dat" : b.singleFileName;
    loc.line = line_feeds + 1;
    return loc;
  }
  loc.line = line_feeds - file_start_feeds + 1;
  char name[16];
  std::snprintf(name, sizeof name, "%d.txt", file);
  // Prefers the plain name as JoinScriptFiles does, so the report shows the spelling that was
  // loaded.
  if (!shell::ResourceExists(name)) std::snprintf(name, sizeof name, "0%d.txt", file);
  loc.fileName = name;
  return loc;
}

}  // namespace tarv
