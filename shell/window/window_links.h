// The settings of other subsystems that the window menu reads and changes:
// text speed, display mode, sound and CD audio switches, the text window's
// faces and the language of the confirmation boxes. Only these functions
// touch them for the window.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"

namespace tarv {

int32_t TextSpeedIndex(const EngineState& state);
void SetTextSpeedIndex(EngineState& state, int32_t index);
bool PageAtATime(const EngineState& state);
void SetPageAtATime(EngineState& state, bool on);
bool SoundEnabled(const EngineState& state);
void SetSoundEnabled(EngineState& state, bool on);
bool CdAudioOn(const EngineState& state);
// Turns CD audio on (a track that is set plays again with its loop flag) or
// off (the CD device is stopped and closed).
void SetCdAudioOn(EngineState& state, bool on);
// The menu carries a text-speed dialog entry: the text speed is taken from
// the dialog's value range.
void UseTextSpeedDialogValues(EngineState& state);
// The quit and reset questions are asked in English (`englishdialog`).
bool EnglishDialogs(const EngineState& state);

// The face the font menu offers as default (Shift-JIS).
std::string DefaultFaceName(const EngineState& state);
// The face the next page uses.
void SetNextFaceName(EngineState& state, const std::string& face);
// The default face becomes the current and the next face at once.
void UseDefaultFaceNow(EngineState& state);

}  // namespace tarv
