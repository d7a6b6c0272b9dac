// Starting, stopping and levelling the mixer's voices from the script side,
// with the sound log lines each of these writes, and the housekeeping that
// notices sounds that ended or looped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "sound/sound_files.h"
#include "sound/sound_system.h"

namespace tarv::sound {

enum class StopReason : uint8_t { Command, Replace, StopAll, Load, Reset, Click, Quit };

// The log's channel column for a slot: the channel for effects, the track
// for CD, else none.
int LogChannel(EngineState& state, int slot);

// Starts an opened sound on the slot at `attenuation` (a fade-in passes
// 100 and ramps later). `play` false only loads it (effect channels).
// Effects and the wave channel decode once into a clip on the worker;
// the other routes stream. With `after_slot` the sound starts, gaplessly,
// when what that slot plays ends.
void StartVoice(EngineState& state, int slot, OpenedSound&& sound, const std::string& log_file,
                bool loop, int32_t attenuation, bool play = true, double start_seconds = 0,
                int after_slot = -1);
// Starts a voice fed from outside: the caller writes frames into the
// returned stream (AudioStream::Write, from one thread) and calls Finish at
// the end; the voice ends once the ring is drained.
std::shared_ptr<AudioStream> StartFedVoice(EngineState& state, int slot,
                                           const std::string& log_file, int32_t attenuation,
                                           size_t capacity_frames);
// Starts the loaded sound of an effect channel.
void PlayLoadedVoice(EngineState& state, int slot, bool loop, int32_t attenuation);
// Stops the slot; writes the stop line when it played (or held a loaded sound).
// True when there was something to stop.
bool StopVoice(EngineState& state, int slot, StopReason reason);
// Sets the level of a slot that plays (writes its level line); does nothing otherwise.
void SetVoiceLevel(EngineState& state, int slot, int32_t attenuation, bool write_log = true);
// Glides a playing slot's level to `attenuation` over `ms` (a fade's sound).
void RampVoiceLevel(EngineState& state, int slot, int32_t attenuation, uint32_t ms);
// Writes a skipped line for the slot.
void LogSkipped(EngineState& state, int slot, std::string_view reason, std::string_view file = {});
// The empty-name case of a start command: stops the slot, or logs
// skipped reason=empty when it plays nothing.
void StopForEmptyName(EngineState& state, int slot);

// True while the slot plays (drains the mixer's notices first).
bool VoicePlaying(EngineState& state, int slot);
// Drains the mixer's notices: ended sounds become silent and get their end
// line; loops get their loop lines.
void NoticeEndedSounds(EngineState& state);

}  // namespace tarv::sound
