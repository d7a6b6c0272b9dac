// EngineState: the one object that holds all of the engine's state, grouped
// by subsystem. Each group is declared in its subsystem's folder.
#pragma once

#include "archive/archive_state.h"
#include "engine/control_state.h"
#include "engine/file_state.h"
#include "engine/script_state.h"
#include "engine/value_state.h"
#include "graphics/graphics_state.h"
#include "persist/persist_state.h"
#include "plugin/plugin_state.h"
#include "shell/dialog/dialog_state.h"
#include "shell/window/window_state.h"
#include "sound/movie_state.h"
#include "sound/sound_state.h"
#include "text/text_state.h"

namespace tarv {
namespace shell {
class Platform;
}

struct EngineState {
  shell::Platform* platform = nullptr;  // the backend in use; never null while running

  ScriptState script;
  ValueState values;
  ControlState control;
  FileState files;
  TextState text;
  GraphicsState graphics;
  ArchiveState archives;
  PluginState plugins;
  SoundState sound;
  MovieState movie;
  PersistState persist;
  WindowState window;
  DialogState dialogs;
};

}  // namespace tarv
