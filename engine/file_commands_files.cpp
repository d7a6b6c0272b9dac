// fileexist, readfile, filecreate, fileremove and the switches chkdbg,
// debuglog, globalon. The operating system refusing an operation is not an
// error: the command then does nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "engine/file_commands_families.h"
#include "engine/file_commands_lookup.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

void CommandFileexist(EngineState& state) {
  int32_t v = ReadNumericVariableArgument(state, "エラー", "fileexistの第一引数は数字変数です。");
  ExpectComma(state);
  std::string name;
  ReadStringExpression(state, name);
  state.values.numVars[v] = ScriptFileExists(state, name) ? 1 : 0;
}

// readfile $v, name: the whole file as a text, up to its first 0 byte; a
// file found nowhere leaves the variable as it was.
void CommandReadfile(EngineState& state) {
  int32_t v = ReadStringVariableArgument(state, "構文エラー", "readfileの第一引数は文字変数です。");
  ExpectComma(state);
  std::string name, bytes;
  ReadStringExpression(state, name);
  if (ReadScriptFile(state, name, bytes) == FileSource::Missing) return;
  size_t zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  state.values.strVars[v] = std::move(bytes);
}

void CommandFilecreate(EngineState& state) {
  std::string name;
  ReadStringExpression(state, name);
  std::string path = shell::PathForNewFile(name);
  if (path.empty()) return;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

void CommandFileremove(EngineState& state) {
  std::string name;
  ReadStringExpression(state, name);
  std::optional<std::string> path = shell::ResolveResource(name);
  struct stat st;
  if (path && ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path->c_str());
}

// chkdbg %v: 1 when the marker file "70843852" is in the title folder.
void CommandChkdbg(EngineState& state) {
  int32_t v = ReadNumericVariableArgument(state, "構文エラー", "chkdbgの第一引数は数字変数です。");
  state.values.numVars[v] = shell::ResourceExists("70843852") ? 1 : 0;
}

void CommandDebuglog(EngineState& state) {
  state.files.debugLogOn = EvaluateExpression(state);
}

void CommandGlobalon(EngineState& state) {
  state.persist.globalSaveOn = 1;
}

}  // namespace

std::span<const CommandBinding> PlainFileCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"chkdbg", CommandChkdbg},         {"debuglog", CommandDebuglog},
      {"filecreate", CommandFilecreate}, {"fileexist", CommandFileexist},
      {"fileremove", CommandFileremove}, {"globalon", CommandGlobalon},
      {"readfile", CommandReadfile},
  };
  return kCommands;
}

}  // namespace tarv
