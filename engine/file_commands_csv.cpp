// csvopen, csvread, csveof, csvwrite, csvclose: one CSV file at a time.
//
// A file opened for reading is read whole (from the folder or an archive)
// and descrambled at once; csvread walks it. A file opened for writing is
// written to a temporary file beside it, which replaces it at csvclose (or
// at the reset, or when the process ends), so an interrupted run never
// leaves it half written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/file_commands_csv_fields.h"
#include "engine/file_commands_families.h"
#include "engine/file_commands_lookup.h"
#include "engine/script_error.h"
#include "engine/subsystem_hooks.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "shell/platform/process_exit.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Puts the written records in place of the target (or drops them after a
// refused write).
void CommitCsvWrite(FileState& f) {
  if (!f.csvWriteFd.Valid()) return;
  bool ok = !f.csvWriteFailed && ::fsync(f.csvWriteFd.Get()) == 0;
  f.csvWriteFd.Reset();
  if (!ok || ::rename(f.csvTempPath.c_str(), f.csvTargetPath.c_str()) != 0) {
    ::unlink(f.csvTempPath.c_str());
  }
  f.csvTempPath.clear();
  f.csvTargetPath.clear();
  f.csvWriteFailed = false;
}

void OpenForReading(EngineState& state, const std::string& name) {
  FileState& f = state.files;
  std::string bytes;
  FileSource source = ReadScriptFile(state, name, bytes);
  if (source == FileSource::Missing) ScriptError(state, "エラー", "csvファイルが開けません。");
  f.csvFromArchive = source == FileSource::Archived ? 1 : 0;
  if (f.csvScrambled) ScrambleCsvBytes(bytes);
  f.csvData = std::move(bytes);
  f.csvReadPosition = 0;
  f.csvReachedEnd = false;
}

void OpenForWriting(EngineState& state, const std::string& name) {
  FileState& f = state.files;
  std::string target = shell::PathForNewFile(name);
  if (target.empty()) ScriptError(state, "エラー", "csvファイルが開けません。");
  // The records replace a file at csvclose; a folder or a FIFO of that name
  // cannot be replaced, so it cannot be opened.
  struct stat existing;
  if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    ScriptError(state, "エラー", "csvファイルが開けません。");
  }
  std::string temp = target + ".tarv-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) ScriptError(state, "エラー", "csvファイルが開けません。");
  struct stat st;
  ::fchmod(fd, ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  f.csvWriteFd.Reset(fd);
  f.csvTempPath = std::move(temp);
  f.csvTargetPath = std::move(target);
  f.csvWriteFailed = false;
  f.csvFirstRecord = 1;
  f.csvExitCleanup = shell::RegisterExitCleanup([&f] { CommitCsvWrite(f); });
}

void CommandCsvopen(EngineState& state) {
  FileState& f = state.files;
  if (!f.csvName.empty()) ScriptError(state, "エラー", "CSVファイルを二つ同時に開こうとしました。");
  std::string name, mode;
  ReadStringExpression(state, name);
  ExpectComma(state);
  ReadStringExpression(state, mode);
  // A mode text not understood keeps the mode of the previous file.
  if (mode == "r" || mode == "rc" || mode == "w" || mode == "wc") {
    f.csvReading = mode[0] == 'r' ? 1 : 0;
    f.csvScrambled = mode.size() == 2 ? 1 : 0;
  }
  f.csvFromArchive = 0;
  if (f.csvReading) {
    OpenForReading(state, name);
  } else {
    OpenForWriting(state, name);
  }
  f.csvName = std::move(name);
}

void CommandCsvclose(EngineState& state) {
  CloseCsvFile(state);
}

void RequireOpen(EngineState& state) {
  if (state.files.csvName.empty()) ScriptError(state, "エラー", "csvファイルを開いていません。");
}

// csvread $a, %b, ...: one field per target, continuing where the last read
// stopped.
void CommandCsvread(EngineState& state) {
  FileState& f = state.files;
  RequireOpen(state);
  if (!f.csvReading) {
    ScriptError(state, "エラー", "csvreadは読み込み用に開いたcsvファイルにしか使えません。");
  }
  for (;;) {
    SkipBlanks(state);
    unsigned char kind = PeekByte(state);
    if (kind != '$' && kind != '%') ScriptError(state, "エラー", "csvreadの指定が間違っています。");
    ++state.script.position;
    int32_t n = ReadVariableNumber(state);
    if (kind == '$') {
      state.values.strVars[n] = ReadCsvTextField(f.csvData, f.csvReadPosition, f.csvReachedEnd);
    } else {
      state.values.numVars[n] = ReadCsvNumberField(f.csvData, f.csvReadPosition, f.csvReachedEnd);
    }
    SkipBlanks(state);
    if (PeekByte(state) != ',') break;
    ++state.script.position;
  }
  ApplyIntLimits(state);
}

void CommandCsveof(EngineState& state) {
  int32_t v = ReadNumericVariableArgument(state, "構文エラー", "csveofの第一引数は数字変数です。");
  RequireOpen(state);
  state.values.numVars[v] = state.files.csvReading && state.files.csvReachedEnd ? 1 : 0;
  ApplyIntLimits(state);
}

bool IsName(const std::vector<std::string>& names, std::string_view name) {
  for (const std::string& n : names) {
    if (n == name) return true;
  }
  return false;
}

// One csvwrite value: a number expression, a string expression, or an alias.
void AppendCsvValue(EngineState& state, std::string& out) {
  SkipBlanks(state);
  unsigned char c = PeekByte(state);
  if (c == '%' || c == '+' || c == '-' || (c >= '0' && c <= '9')) {
    out += std::to_string(EvaluateExpression(state));
    return;
  }
  std::string text;
  if (c == '"' || c == '$') {
    ReadStringExpression(state, text);
    out += text;
    return;
  }
  int32_t start = state.script.position;
  Token name;
  ReadToken(state, name);
  state.script.position = start;
  if (!name.Empty() && IsName(state.values.strAliasNames, name.View())) {
    ReadStringExpression(state, text);
    out += text;
  } else if (!name.Empty() && IsName(state.values.numAliasNames, name.View())) {
    out += std::to_string(EvaluateExpression(state));
  } else {
    ScriptError(state, "エラー", "csvwriteの指定が間違っています。");
  }
}

// csvwrite values: one record; records are separated by line breaks.
void CommandCsvwrite(EngineState& state) {
  FileState& f = state.files;
  RequireOpen(state);
  if (f.csvReading) {
    ScriptError(state, "エラー", "csvwriteは書き込み用に開いたcsvファイルにしか使えません。");
  }
  std::string record = f.csvFirstRecord ? "" : "\r\n";
  for (;;) {
    AppendCsvValue(state, record);
    SkipBlanks(state);
    if (PeekByte(state) != ',') break;
    ++state.script.position;
    record.push_back(',');
  }
  f.csvFirstRecord = 0;
  if (f.csvScrambled) ScrambleCsvBytes(record);
  if (!f.csvWriteFailed && !WriteAll(f.csvWriteFd.Get(), record)) f.csvWriteFailed = true;
}

}  // namespace

void CloseCsvFile(EngineState& state) {
  FileState& f = state.files;
  if (f.csvWriteFd.Valid()) {
    CommitCsvWrite(f);
    shell::UnregisterExitCleanup(f.csvExitCleanup);
    f.csvExitCleanup = 0;
  }
  f.csvData.clear();
  f.csvData.shrink_to_fit();
  f.csvReadPosition = 0;
  f.csvReachedEnd = false;
  f.csvName.clear();
  f.csvFromArchive = 0;
}

std::span<const CommandBinding> CsvCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"csvclose", CommandCsvclose}, {"csveof", CommandCsveof},     {"csvopen", CommandCsvopen},
      {"csvread", CommandCsvread},   {"csvwrite", CommandCsvwrite},
  };
  return kCommands;
}

}  // namespace tarv
