// date, time, getversion, getreg, getini: what the script asks of the host.
#include <ctime>
#include <optional>
#include <string>

#include "engine/ini_reader.h"
#include "engine/script_error.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "engine/variable_commands_families.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

// Handlers that bring the local clock, the engine version and INI entries into script variables.
// Each reads its target variables first, then its other arguments, and stores only at the end, so
// an argument error leaves the targets unchanged. date and time share one reader for their three
// targets and one clock helper; HostQueryCommands binds the script words to the handlers.
constexpr int32_t kEngineVersion = 282;

// Three "%" expression targets; each has its own error text.
struct ThreeTargets {
  // Indexes into numVars, in the order the script names them.
  int32_t first, second, third;
};

// Taking the array by reference to exactly three texts makes the compiler reject a table of
// another length. Repeated targets are accepted; the callers store in order, so the last value
// wins.
ThreeTargets ReadThreeTargets(EngineState& state, const char* const (&errors)[3]) {
  ThreeTargets t{};
  t.first = ReadNumericVariableExpression(state, "構文エラー", errors[0]);
  ExpectComma(state);
  t.second = ReadNumericVariableExpression(state, "構文エラー", errors[1]);
  ExpectComma(state);
  t.third = ReadNumericVariableExpression(state, "構文エラー", errors[2]);
  return t;
}

// The clock is read once per command, so the three stored fields belong to the same moment.
std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void CommandDate(EngineState& state) {
  static const char* const kErrors[3] = {"dateの第一引数は数字変数です。",
                                         "dateの第ニ引数は数字変数です。",
                                         "dateの第三引数は数字変数です。"};
  ThreeTargets t = ReadThreeTargets(state, kErrors);
  std::tm now = LocalNow();
  // tm_year counts from 1900, so 2024 arrives as 124 and is stored as 24; 2005 is stored as 5.
  state.values.numVars[t.first] = (now.tm_year + 1900) % 100;
  // tm_mon runs from 0 to 11, the script's month from 1 to 12.
  state.values.numVars[t.second] = now.tm_mon + 1;
  state.values.numVars[t.third] = now.tm_mday;
}

void CommandTime(EngineState& state) {
  static const char* const kErrors[3] = {"timeの第一引数は数字変数です。",
                                         "timeの第ニ引数は数字変数です。",
                                         "timeの第三引数は数字変数です。"};
  ThreeTargets t = ReadThreeTargets(state, kErrors);
  std::tm now = LocalNow();
  state.values.numVars[t.first] = now.tm_hour;
  state.values.numVars[t.second] = now.tm_min;
  state.values.numVars[t.third] = now.tm_sec;
}

void CommandGetversion(EngineState& state) {
  int32_t v =
      ReadNumericVariableExpression(state, "構文エラー", "getversionの第一引数は数字変数です。");
  state.values.numVars[v] = kEngineVersion;
  ApplyIntLimits(state);
}

// There is no registry here: every value reads as the empty text.
void CommandGetreg(EngineState& state) {
  int32_t v = ReadStringVariableExpression(state, "構文エラー", "getregの第一引数は文字変数です。");
  // Both arguments are still parsed although their values go unused, so that the script position
  // ends up behind the whole statement.
  std::string key, value_name;
  ExpectComma(state);
  ReadStringExpression(state, key);
  ExpectComma(state);
  ReadStringExpression(state, value_name);
  state.values.strVars[v].clear();
}

// getini $v, file, section, key: a file name without a folder is looked up
// in the title folder.
void CommandGetini(EngineState& state) {
  int32_t v = ReadStringVariableExpression(state, "構文エラー", "getiniの第一引数は文字変数です。");
  std::string file, section, key;
  ExpectComma(state);
  ReadStringExpression(state, file);
  ExpectComma(state);
  ReadStringExpression(state, section);
  ExpectComma(state);
  ReadStringExpression(state, key);
  // Stays empty when the file name resolves to no path or the file cannot be read; the script gets
  // the empty text instead of an error.
  std::string value;
  std::optional<std::string> path = shell::ResolveResource(file);
  std::string bytes;
  if (path && shell::ReadRegularFile(*path, bytes)) {
    value = ReadIniValue(bytes, section, key);
  }
  // Stored last, so the file, section and key expressions may themselves use the target variable.
  state.values.strVars[v] = std::move(value);
}

}  // namespace

std::span<const CommandBinding> HostQueryCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"date", CommandDate},     {"getini", CommandGetini},
      {"getreg", CommandGetreg}, {"getversion", CommandGetversion},
      {"time", CommandTime},
  };
  return kCommands;
}

}  // namespace tarv
