/*
 * Drives a run from start-up to its end. RunEngine repeats RunStartLoopPass, which restores the
 * defaults, loads the script, runs the definition block and then alternates ResetToStart with the
 * story's statements. Commands steer these loops through flags in the script state:
 * reloadRequested leads to another pass, and quitRequested, tested after each RunStatements, ends
 * the run. The end command leaves the process directly instead.
 */
#include "engine/run_control.h"

#include <cstdio>
#include <cstring>

#include "engine/command_registry.h"
#include "engine/labels.h"
#include "engine/script_source.h"
#include "engine/statement_reader.h"
#include "engine/subsystem_hooks.h"
#include "persist/global_files.h"
#include "shell/platform/platform.h"
#include "shell/platform/process_exit.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

// Clears the variables below globalBoundary and leaves those from it upwards alone: with a
// boundary of 200, 0 to 199 are cleared. The clamp keeps a larger boundary from the script inside
// the arrays, and a negative one clears nothing.
void ClearLocalVariables(EngineState& state) {
  ValueState& v = state.values;
  int32_t boundary = v.globalBoundary;
  if (boundary > kVariableCount) boundary = kVariableCount;
  for (int32_t i = 0; i < boundary; ++i) {
    v.numVars[i] = 0;
    v.strVars[i].clear();
  }
}

void ReadConfigFile(EngineState& state) {
  std::optional<std::string> path = shell::ResolveResource("config.txt");
  if (!path) return;
  FILE* f = shell::OpenRegularFile(*path);
  if (!f) return;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    // Only the start of the line is compared, so whatever follows the word is ignored.
    if (std::strncmp(line, "cdfadeoff", 9) == 0) state.script.cdFadeOff = 1;
  }
  std::fclose(f);
}

// One complete start of the story machine; returns false when the run ends.
bool RunStartLoopPass(EngineState& state) {
  ScriptState& s = state.script;
  ValueState& v = state.values;

  // 1. Defaults.
  CloseCsvFile(state);
  state.files.debugLogOn = 0;
  RestoreTextDefaults(state);
  state.control.userCommands.clear();
  v.arrays.clear();
  v.lowerLimit.fill(-1);
  v.upperLimit.fill(-1);
  v.anyLimit = false;
  RestoreSoundDefaults(state);
  RestoreWindowDefaults(state);
  SeedRandom(state, state.platform->Now());
  StopAllSound(state);

  // 2. The script.
  int32_t old_width = s.screenWidth, old_height = s.screenHeight;
  // Has to run before the variables are cleared, because the script's header can set
  // globalBoundary as well as the screen size. The old size was saved above for the comparison
  // that follows.
  LoadScript(state);
  if (s.screenWidth != old_width || s.screenHeight != old_height ||
      state.platform->WindowPicture().width != s.screenWidth) {
    state.platform->SetScreenSize(s.screenWidth, s.screenHeight);
  }

  // 3. Surfaces.
  CreateScreenSurfaces(state);

  // 4. Variables: locals cleared, globals from their file.
  ClearLocalVariables(state);
  LoadGlobalVariables(state);

  // 5. Tables.
  ClearScreenTables(state);
  v.numAliasNames.clear();
  v.numAliasValues.clear();
  v.strAliasNames.clear();
  v.strAliasValues.clear();

  // 6. Labels; 7. the definition block.
  BuildLabelTable(state);
  s.position = 0;
  RunStatements(state, true);
  // Returning false stops the loop in RunEngine, which then writes the global data.
  if (s.quitRequested) return false;

  // 8-10. What the definition block left to do.
  FinishDefinitionBlock(state);
  ReadLogFiles(state);

  // 11. Show the window and start its timer.
  state.platform->ShowWindow();
  state.platform->Present();
  state.platform->Sleep(500);
  state.platform->StartTimer();
  state.window.timerStarted = 1;

  // 12. Main loop. The body runs at least once: a definereset inside the
  // definition block still passes through ResetToStart (and its jump to
  // *start) before the next pass.
  do {
    ResetToStart(state);
    state.platform->Sleep(5);
    // When this returns with neither flag set, the loop resets the story and begins again at
    // *start.
    RunStatements(state, false);
    if (s.quitRequested) return false;
  } while (!s.reloadRequested);
  // 13. Next pass.
  s.reloadRequested = 0;
  return true;
}

}  // namespace

int32_t NextRandom(EngineState& state) {
  uint32_t& r = state.values.randomState;
  // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. State 1 becomes 214013 +
  // 2531011 = 2745024, whose bits 16 to 30 give 41; results range from 0 to 32767.
  r = r * 214013u + 2531011u;
  return static_cast<int32_t>((r >> 16) & 0x7FFF);
}

void SeedRandom(EngineState& state, uint32_t seed) {
  state.values.randomState = seed;
}

void ResetToStart(EngineState& state) {
  ScriptState& s = state.script;
  s.pretextDone = 0;
  CloseCsvFile(state);
  PrepareArchives(state);
  StopAllSound(state, true, true);
  ResetTextForStory(state);
  ResetGraphicsForStory(state);
  ClearLocalVariables(state);
  // A script without a *start label ends here, as JumpToLabel reports the error and does not
  // return.
  JumpToLabel(state, "start");
  state.control.callStack.depth = 0;
  s.systemResetPending = 0;
}

int RunEngine(EngineState& state) {
  ScriptState& s = state.script;
  SeedRandom(state, state.platform->Now());
  state.platform->SetScreenSize(s.screenWidth, s.screenHeight);
  ReadConfigFile(state);
  s.debugAid = shell::ResourceExists("trace.582") ? 1 : 0;
  s.reloadRequested = 0;
  // The condition does all the work: each call is one complete pass.
  while (RunStartLoopPass(state)) {
  }
  // The window closes: what outlives the run is written.
  WriteGlobalData(state);
  return 0;
}

namespace {

void CommandReset(EngineState& state) {
  // Resets on the spot and sets no flag for the main loop.
  ResetToStart(state);
}

void CommandDefinereset(EngineState& state) {
  StopAllSound(state);
  // Only asks for the reload; it happens once RunStatements has returned and the main loop tests
  // the flag.
  state.script.reloadRequested = 1;
}

void CommandEnd(EngineState& state) {
  NotifyPluginsEnd(state);
  // Written here because the process ends on the next line and never reaches the write at the end
  // of RunEngine.
  WriteGlobalData(state);
  shell::ExitProcess(0);
}

void CommandGame(EngineState& state) {
  ApplyGameCommand(state);
  state.script.defineFinished = 1;
  NotifyPluginsStart(state);
}

}  // namespace

std::span<const CommandBinding> RunControlCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"definereset", CommandDefinereset},
      {"end", CommandEnd},
      {"game", CommandGame},
      {"reset", CommandReset},
  };
  // The span points into a static array, so it stays valid after the return.
  return kCommands;
}

}  // namespace tarv
