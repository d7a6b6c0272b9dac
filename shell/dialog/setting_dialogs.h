// The modal dialogs of the window menu (volumes, text speed, auto-mode
// speed, CD drive) and the save/load dialog of the system calls.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// Menu command 40024: "ボリュームの設定".
void RunVolumeDialog(EngineState& state);
// Menu command 40030: "文字表示設定".
void RunTextSpeedDialog(EngineState& state);
// Menu command 40031: "オートモード速度設定".
void RunAutoSpeedDialog(EngineState& state);
// Menu command 40020: "ＣＤドライブ選択".
void RunCdDriveDialog(EngineState& state);
// System calls 6 (save, `loading` false) and 7 (load): the save/load
// dialog; OK and Cancel only close it.
void RunSaveLoadDialog(EngineState& state, bool loading);

}  // namespace tarv
