// The save and load commands and the switches of the global files.
#include <sys/stat.h>

#include <ctime>

#include "engine/command_registry.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "persist/atomic_file.h"
#include "persist/global_files.h"
#include "persist/persist_paths.h"
#include "persist/save_point.h"
#include "text/game_loaded.h"

namespace tarv {
namespace {

// The modification time of a slot's file in local time; false when missing.
bool SlotTime(EngineState& state, int32_t slot, std::tm& out) {
  struct stat st {};
  std::string path = SlotFilePath(state, slot);
  if (stat(path.c_str(), &st) != 0) return false;
  // The stat time counts seconds from the epoch in UTC; localtime_r applies the local time zone
  // and fills the caller's struct.
  time_t t = st.st_mtime;
  return localtime_r(&t, &out) != nullptr;
}

void CommandSavegame(EngineState& state) {
  WriteSaveFile(state, EvaluateExpression(state));
}

// The script arguments are read one after another from the current position, so the slot, the
// comma and the name must be taken in this order.
void CommandSavegame2(EngineState& state) {
  int32_t slot = EvaluateExpression(state);
  ExpectComma(state);
  std::string name;
  ReadStringExpression(state, name);
  WriteNamedSaveFile(state, slot, &name);
}

void CommandLoadgame(EngineState& state) {
  // Evaluated before the load, because a successful load moves the script position to the saved
  // one and the next statement then comes from the loaded story.
  int32_t slot = EvaluateExpression(state);
  LoadSaveFile(state, slot);
  // A wait below (the right-click routine or the text routine was entered
  // from one) ends and clears the state. A plain loadgame statement has no
  // wait in progress: the first page of the loaded story shows normally.
  if (state.control.inRightClickRoutine || state.control.inTextgosub) SetGameLoaded(state);
}

void CommandSavefileexist(EngineState& state) {
  // This is the variable's index, not its value; the result is stored through it once the slot is
  // known.
  int32_t v =
      ReadNumericVariableArgument(state, "エラー", "savefileexistの第一引数は数字変数です。");
  ExpectComma(state);
  int32_t slot = EvaluateExpression(state);
  // 1 only for a regular file; a folder of that name counts as missing.
  state.values.numVars[v] = FileExists(SlotFilePath(state, slot)) ? 1 : 0;
}

void CommandGetsavestr(EngineState& state) {
  int32_t v =
      ReadStringVariableArgument(state, "構文エラー", "getsavestrの第一引数は文字列変数です。");
  ExpectComma(state);
  int32_t slot = EvaluateExpression(state);
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(SlotFilePath(state, slot), bytes)) {
    // An unreadable slot gives an empty string and a result of 1. The success path below leaves
    // lastResult untouched, so it does not report success by itself.
    state.values.strVars[v].clear();
    state.control.lastResult = 1;
    return;
  }
  state.values.strVars[v] = SavedName(bytes);
}

// Serves savetime (month, day, hour, minute) and savetime2 (the year first, then the same four).
// The error texts are chosen by the command and the argument's place.
void SaveTime(EngineState& state, bool with_year) {
  static constexpr const char* kErrors[2][5] = {
      {"savedateの第二引数は数字変数です。", "savedateの第三引数は数字変数です。",
       "savedateの第四引数は数字変数です。", "savedateの第五引数は数字変数です。", ""},
      {"savedate2の第二引数は数字変数です。", "savedate2の第三引数は数字変数です。",
       "savedate2の第四引数は数字変数です。", "savedate2の第五引数は数字変数です。",
       "savedate2の第六引数は数字変数です。"}};
  int32_t slot = EvaluateExpression(state);
  int count = with_year ? 5 : 4;
  int32_t vars[5] = {};
  // All the variables are read before the file is looked at, so the script position is past the
  // whole statement even when the slot is missing.
  for (int i = 0; i < count; ++i) {
    ExpectComma(state);
    vars[i] = ReadNumericVariableArgument(state, "構文エラー", kErrors[with_year ? 1 : 0][i]);
  }
  auto& num = state.values.numVars;
  // Skips the year so that both commands share the code below. With variables 10 to 14 given to
  // savetime2, the year goes to 10 and v starts at 11; savetime has its month in the first one.
  int32_t* v = with_year ? vars + 1 : vars;  // month, day, hour, minute
  std::tm tm{};
  if (!SlotTime(state, slot, tm)) {
    // No real month is 0, so a script can tell a missing slot by this variable. The others keep
    // their old values.
    num[v[0]] = 0;
    return;
  }
  // tm_year counts from 1900, so a file of 2005 stores 105.
  if (with_year) num[vars[0]] = tm.tm_year;
  // tm_mon counts from 0, so January is stored as 1.
  num[v[0]] = tm.tm_mon + 1;
  num[v[1]] = tm.tm_mday;
  num[v[2]] = tm.tm_hour;
  num[v[3]] = tm.tm_min;
}

// Moves the slots and global files to the named folder, and the logs with them. Slots and global
// files find the folder through saveFolder, while the logs carry it inside their names, so both
// must be set together.
void CommandSavedir(EngineState& state) {
  PersistState& p = state.persist;
  std::string folder;
  ReadStringExpression(state, folder);
  p.saveFolder = folder;
  // With "data" this is "data\Tarvflog.dat", which LogFilePath splits again into folder and file.
  // An empty folder leaves a leading separator, and the split then gives the current folder.
  p.fileLogName = folder + "\\Tarvflog.dat";
  p.labelLogName = folder + "\\Tarvllog.dat";
  // One trailing separator is dropped, so "data\" and "data" are kept as the same folder.
  if (!p.saveFolder.empty() && p.saveFolder.back() == '\\') p.saveFolder.pop_back();
}

// Takes three strings in a fixed order: the title of the save menu, that of the load menu, and the
// slot label.
void CommandSavename(EngineState& state) {
  PersistState& p = state.persist;
  ReadStringExpression(state, p.saveTitle);
  ExpectComma(state);
  ReadStringExpression(state, p.loadTitle);
  ExpectComma(state);
  ReadStringExpression(state, p.slotLabel);
}

}  // namespace

std::span<const CommandBinding> PersistCommands() {
  // Static because the returned span points into the table and outlives the call.
  static constexpr CommandBinding kCommands[] = {
      {"errorsave", [](EngineState& state) { state.persist.errorsave = 1; }},
      {"filelog", [](EngineState& state) { state.persist.fileLogOn = 1; }},
      {"getsavestr", CommandGetsavestr},
      {"kidokuskip", StartReadFlags},
      {"labellog", [](EngineState& state) { state.persist.labelLogOn = 1; }},
      {"loadgame", CommandLoadgame},
      {"savedir", CommandSavedir},
      {"savefileexist", CommandSavefileexist},
      {"savegame", CommandSavegame},
      {"savegame2", CommandSavegame2},
      {"savename", CommandSavename},
      {"savenumber",
       [](EngineState& state) { state.persist.saveNumber = EvaluateExpression(state); }},
      {"saveoff", [](EngineState& state) { state.persist.savePointsEnabled = 0; }},
      {"saveon", [](EngineState& state) { state.persist.savePointsEnabled = 1; }},
      {"savetime", [](EngineState& state) { SaveTime(state, false); }},
      {"savetime2", [](EngineState& state) { SaveTime(state, true); }},
  };
  return kCommands;
}

}  // namespace tarv
