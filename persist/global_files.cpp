/*
 * Carries global variables, read flags and the two logs between PersistState or ValueState and
 * their files. The loaders set defaults or keep what is there when a file is missing, and
 * WriteGlobalData writes out whatever is switched on. The variable file holds no indexes, so
 * reading and writing must start from the same global boundary.
 */
#include "persist/global_files.h"

#include <algorithm>
#include <cstdlib>

#include "engine/subsystem_hooks.h"
#include "persist/atomic_file.h"
#include "persist/persist_paths.h"
#include "persist/save_stream.h"

namespace tarv {
namespace {

// The clamp keeps the loops inside the variable arrays: a negative boundary makes every variable
// global, one past the end makes none.
int32_t FirstGlobal(const EngineState& state) {
  return std::clamp(state.values.globalBoundary, 0, kVariableCount);
}

void WriteLog(EngineState& state, const std::string& name, const std::vector<std::string>& log) {
  ReplaceFileAtomically(LogFilePath(state, name), EncodeLog(log));
}

void ReadLog(EngineState& state, const std::string& name, std::vector<std::string>& log) {
  std::vector<uint8_t> bytes;
  // Without a readable file the log in memory stays as it is.
  if (!ReadWholeFile(LogFilePath(state, name), bytes)) return;
  log = DecodeLog(bytes);
}

}  // namespace

std::vector<uint8_t> EncodeLog(const std::vector<std::string>& entries) {
  std::string head = std::to_string(entries.size()) + "\n";
  std::vector<uint8_t> out(head.begin(), head.end());
  for (const std::string& e : entries) {
    out.push_back('"');
    // Entries are cut at the limit that DecodeLog also applies. The XOR turns "a" (0x61) into 0xC3
    // and a quote (0x22) into 0x80, so a quote inside a name does not end its entry.
    for (size_t i = 0; i < e.size() && i < kMaxLogEntryBytes; ++i) {
      out.push_back(static_cast<uint8_t>(e[i]) ^ kLogScrambleKey);
    }
    out.push_back('"');
  }
  return out;
}

std::vector<std::string> DecodeLog(std::span<const uint8_t> bytes) {
  size_t pos = 0;
  std::string count_text;
  while (pos < bytes.size() && bytes[pos] != '\n')
    count_text.push_back(static_cast<char>(bytes[pos++]));
  if (pos < bytes.size()) ++pos;
  // Text that is not a number gives 0, and so an empty log.
  long count = std::strtol(count_text.c_str(), nullptr, 10);
  std::vector<std::string> out;
  // At most 10,000 entries of 511 bytes, and never more than the file holds.
  for (long i = 0; i < count && i < static_cast<long>(kMaxLogEntries) && pos < bytes.size(); ++i) {
    std::string entry;
    if (bytes[pos] == '"') {
      ++pos;
      while (pos < bytes.size() && bytes[pos] != '"') {
        // Bytes past the limit are dropped but still stepped over, so the next entry starts after
        // the right closing quote.
        if (entry.size() < kMaxLogEntryBytes)
          entry.push_back(static_cast<char>(bytes[pos] ^ kLogScrambleKey));
        ++pos;
      }
      if (pos < bytes.size()) ++pos;
    }
    out.push_back(std::move(entry));
  }
  return out;
}

void LoadGlobalVariables(EngineState& state) {
  ValueState& v = state.values;
  // Clearing comes before the read, so a missing or short file leaves the remaining globals at 0
  // and empty.
  for (int32_t i = FirstGlobal(state); i < kVariableCount; ++i) {
    v.numVars[i] = 0;
    v.strVars[i].clear();
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(SaveFolderFile(state, "gloval.sav"), bytes)) return;
  SaveStream in = SaveStream::Reader(bytes);
  // Records are matched by order alone: with a boundary of 200, the first number and string go to
  // variable 200, the next to 201.
  for (int32_t i = FirstGlobal(state); i < kVariableCount && in.Remaining() > 0; ++i) {
    in.Int(v.numVars[i]);
    in.Str(v.strVars[i]);
  }
}

void StartReadFlags(EngineState& state) {
  // One bit for every byte of the script, the last ones included.
  size_t bytes = (static_cast<size_t>(std::max(state.script.buffer.length, 0)) + 7) / 8;
  std::vector<uint8_t>& flags = state.persist.readFlags;
  // For a script of 17 bytes this is (17 + 7) / 8 = 3 bytes.
  flags.assign(bytes, 0);
  std::vector<uint8_t> stored;
  if (!ReadWholeFile(SaveFolderFile(state, "kidoku.dat"), stored)) return;
  // Copies only what both hold: a shorter file leaves the last flags unread, a longer one is cut
  // to the script's size.
  std::copy_n(stored.begin(), std::min(stored.size(), flags.size()), flags.begin());
}

void ReadLogFiles(EngineState& state) {
  PersistState& p = state.persist;
  if (p.fileLogOn) ReadLog(state, p.fileLogName, p.fileLog);
  if (p.labelLogOn) ReadLog(state, p.labelLogName, p.labelLog);
}

void WriteGlobalData(EngineState& state) {
  PersistState& p = state.persist;
  // An empty bitmap means read flags are off, and the stored file is then left alone.
  if (!p.readFlags.empty()) ReplaceFileAtomically(SaveFolderFile(state, "kidoku.dat"), p.readFlags);
  if (p.globalSaveOn) {
    std::vector<uint8_t> bytes;
    SaveStream out = SaveStream::Writer(bytes);
    for (int32_t i = FirstGlobal(state); i < kVariableCount; ++i) {
      out.Int(state.values.numVars[i]);
      out.Str(state.values.strVars[i]);
    }
    ReplaceFileAtomically(SaveFolderFile(state, "gloval.sav"), bytes);
  }
  if (p.fileLogOn) WriteLog(state, p.fileLogName, p.fileLog);
  if (p.labelLogOn) WriteLog(state, p.labelLogName, p.labelLog);
}

}  // namespace tarv
