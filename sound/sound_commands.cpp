// The sound commands: argument reading and the route each one drives.
#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "shell/platform/encoding.h"
#include "sound/sound.h"
#include "sound/sound_routes.h"

namespace tarv {
namespace {

using sound::EffectStart;
using sound::Mp3Start;
using sound::StopReason;

std::string ReadText(EngineState& state) {
  std::string text;
  ReadStringExpression(state, text);
  return text;
}

// Consumes the comma as well, so the caller has to read another argument next.
int32_t ReadChannelThenComma(EngineState& state) {
  int32_t channel = ReadNumberValue(state);
  ExpectComma(state);
  return channel;
}

// --- CD and music -----------------------------------------------------------

void CommandPlay(EngineState& state) {
  sound::PlayMusicOrTrack(state, ReadText(state), true);
}
void CommandPlayonce(EngineState& state) {
  sound::PlayMusicOrTrack(state, ReadText(state), false);
}
// `play` may have started either a CD track or a music file, so both are stopped. The false leaves
// the CD its fade over cdFadeOutMs.
void CommandPlaystop(EngineState& state) {
  sound::StopCd(state, StopReason::Command, false);
  sound::StopMusic(state, StopReason::Command);
}
// Effect channels and loop-BGM get no stop call here; dwavestop and loopbgmstop are the commands
// that address them.
void CommandStop(EngineState& state) {
  sound::StopCd(state, StopReason::Command, false);
  sound::StopMusic(state, StopReason::Command);
  sound::StopWave(state, StopReason::Command);
  sound::StopMp3(state, StopReason::Command);
}

// --- wave and effect channels ----------------------------------------------------

void CommandWave(EngineState& state) {
  sound::PlayWave(state, ReadText(state), false, false);
}
void CommandWaveloop(EngineState& state) {
  sound::PlayWave(state, ReadText(state), true, false);
}
void CommandWavestop(EngineState& state) {
  sound::StopWave(state, StopReason::Command);
}

// Channel and name are read into locals one after the other, because C++ doesn't fix the order in
// which call arguments are evaluated and the script has the channel first.
void PlayEffectCommand(EngineState& state, EffectStart how) {
  int32_t channel = ReadChannelThenComma(state);
  std::string name = ReadText(state);
  sound::PlayEffect(state, channel, name, how);
}
void CommandDwave(EngineState& state) {
  PlayEffectCommand(state, EffectStart::Once);
}
void CommandDwaveloop(EngineState& state) {
  // Cleared before the arguments are read, so the voice mark is gone even if reading them raises a
  // script error. dwave and dwaveload leave it alone.
  state.sound.voiceOnWave = 0;
  PlayEffectCommand(state, EffectStart::Loop);
}
void CommandDwaveload(EngineState& state) {
  PlayEffectCommand(state, EffectStart::Load);
}
void CommandDwaveplay(EngineState& state) {
  sound::PlayLoadedEffect(state, ReadNumberValue(state), false);
}
void CommandDwaveplayloop(EngineState& state) {
  sound::PlayLoadedEffect(state, ReadNumberValue(state), true);
}
void CommandDwavestop(EngineState& state) {
  int32_t channel = ReadNumberValue(state);
  // StopVoice works on voice slots, and the slots also hold routes such as the MP3 and the CD, so
  // the number has to be checked as an effect channel first.
  sound::CheckEffectChannel(state, channel);
  sound::StopVoice(state, channel, StopReason::Command);
}

// Both ends of the range are valid. ScriptError does not return, so callers carry on only with a
// volume in 0..100.
void CheckVolume(EngineState& state, int32_t volume) {
  if (volume < 0 || volume > 100) ScriptError(state, "エラー", "ボリュームは０～１００です。");
}

// Sets the level of a single channel, or stops the channel when the volume is -1. Both arguments
// are read before either is checked.
void CommandChvol(EngineState& state) {
  int32_t channel = ReadChannelThenComma(state);
  int32_t volume = ReadNumberValue(state);
  sound::CheckEffectChannel(state, channel);
  // Has to come before CheckVolume, which would reject -1 as out of range.
  if (volume == -1) {
    sound::StopVoice(state, channel, StopReason::Command);
    return;
  }
  CheckVolume(state, volume);
  sound::SoundSystem& sys = sound::Sound(state);
  sound::RouteVoice& r = sys.Route(channel);
  // An idle channel ignores the volume and nothing is remembered for it, so chvol has to follow
  // the command that starts or loads the sound.
  if (!r.playing && !r.loaded) return;
  // Levels are kept as attenuations: volume 70 is stored as 30. The route records the value and
  // the next call applies it to the voice.
  r.ownAttenuation = 100 - volume;
  sound::SetVoiceLevel(state, channel, 100 - volume);
}

// --- MP3 / BGM --------------------------------------------------------------------

void StartMp3Command(EngineState& state, bool loop, int32_t restore, bool offset_prefix) {
  Mp3Start how;
  how.loop = loop;
  how.restore = restore;
  how.offsetPrefix = offset_prefix;
  sound::StartMp3(state, ReadText(state), how);
}
void CommandMp3(EngineState& state) {
  StartMp3Command(state, false, 0, false);
}
// Plays once, as mp3 does, but with the restore flag that saves keep set to 1.
void CommandMp3save(EngineState& state) {
  StartMp3Command(state, false, 1, false);
}
// Loops, sets the restore flag, and alone among the three accepts a "(seconds)" prefix before the
// name.
void CommandMp3loop(EngineState& state) {
  StartMp3Command(state, true, 1, true);
}
void CommandMp3stop(EngineState& state) {
  sound::StopMp3(state, StopReason::Command);
}
void CommandLoopbgm(EngineState& state) {
  std::string intro = ReadText(state);
  ExpectComma(state);
  std::string loop = ReadText(state);
  sound::StartLoopBgm(state, intro, loop);
}
void CommandLoopbgmstop(EngineState& state) {
  sound::StopLoopBgm(state, StopReason::Command);
}
void CommandMp3fadeout(EngineState& state) {
  // Only stores the time; the fade itself happens when StopMp3 later finds it set.
  state.sound.mp3FadeOutMs = ReadNumberValue(state);
}
void CommandMp3fadein(EngineState& state) {
  state.sound.mp3FadeInMs = ReadNumberValue(state);
}
void CommandCdfadeout(EngineState& state) {
  // Likewise only stored; StopCd uses it the next time it stops a track with a fade.
  state.sound.cdFadeOutMs = ReadNumberValue(state);
}
void CommandBgmdownmode(EngineState& state) {
  state.sound.bgmDownMode = ReadNumberValue(state) != 0 ? 1 : 0;
  // The SoundSystem holds its own copy of the switch, so an existing one is updated too. The
  // pointer is null until sound is first used, and a mere switch doesn't create the system.
  if (state.sound.system) state.sound.system->bgmDownMode = state.sound.bgmDownMode;
}

// --- volumes ---------------------------------------------------------------------

int32_t ReadVolume(EngineState& state) {
  int32_t volume = ReadNumberValue(state);
  CheckVolume(state, volume);
  return volume;
}

void CommandVoicevol(EngineState& state) {
  int32_t att = 100 - ReadVolume(state);
  // Stored as well as applied, so that the value outlives the sounds playing now and getvoicevol
  // can report it.
  state.sound.voiceAttenuation = att;
  sound::SetVoiceLevel(state, 0, att);
  // The MP3 slot follows the voice volume only while it carries a voice; otherwise it holds music,
  // whose level belongs to mp3vol.
  if (state.sound.mp3IsVoice) sound::SetVoiceLevel(state, sound::kMp3Slot, att);
}

// Starts at channel 1 because channel 0 is the voice channel, set by voicevol. The caller picks
// the last channel, since 198 and 199 start at the MP3 level rather than the effect level.
void SetEffectVolume(EngineState& state, int32_t last_channel) {
  int32_t att = 100 - ReadVolume(state);
  state.sound.effectAttenuation = att;
  for (int32_t ch = 1; ch <= last_channel; ++ch) sound::SetVoiceLevel(state, ch, att);
}
// Stops at 197 and so leaves the two channels that follow the MP3 level untouched.
void CommandSevol(EngineState& state) {
  SetEffectVolume(state, 197);
}
// Reaches 198 and 199 as well, unlike sevol, though both store the same effectAttenuation.
void CommandDefsevol(EngineState& state) {
  SetEffectVolume(state, 199);
}

// Sets the base level, held both in the state and in the SoundSystem, and then the current level,
// so a value left by a fade or ducking is replaced at once. Volume 80 gives attenuation 20 in all
// three places.
void CommandMp3vol(EngineState& state) {
  int32_t att = 100 - ReadVolume(state);
  state.sound.mp3BaseAttenuation = att;
  sound::SoundSystem& sys = sound::Sound(state);
  sys.musicBaseAttenuation = att;
  SetMusicAttenuation(state, att);
}

// Writes a value to the numeric variable named by the script's next argument. The reader returns
// that variable's index into numVars, and error_text is the message for an argument of another
// kind.
void StoreVolume(EngineState& state, const char* error_text, int32_t volume) {
  int32_t v = ReadNumericVariableArgument(state, "構文エラー", error_text);
  state.values.numVars[v] = volume;
}
void CommandGetvoicevol(EngineState& state) {
  StoreVolume(state, "getvoicevolの第一引数は数字変数です。", 100 - state.sound.voiceAttenuation);
}
void CommandGetsevol(EngineState& state) {
  StoreVolume(state, "getsevolの第一引数は数字変数です。", 100 - state.sound.effectAttenuation);
}
// Reports the current level, not the base one, so during a fade or ducking the result can differ
// from the last mp3vol.
void CommandGetbgmvol(EngineState& state) {
  StoreVolume(state, "getbgmvolの第一引数は数字変数です。", 100 - MusicAttenuation(state));
}

// --- CD volume (a software level on the CD route) --------------------------------

void ApplyCdLevel(EngineState& state) {
  // cdLevel runs from 0 to 65535, while SetVoiceLevel takes an attenuation, hence the conversion.
  // Call this after each change of cdLevel.
  sound::SetVoiceLevel(state, sound::kCdSlot, sound::CdAttenuation(state.sound.cdLevel));
}
void CommandGetcdvol(EngineState& state) {
  // Hands out the raw 0..65535 level, not a 0..100 volume.
  StoreVolume(state, "getcdvolの第一引数は数字変数です。", state.sound.cdLevel);
}
void CommandSetcdvol(EngineState& state) {
  int32_t level = ReadNumberValue(state);
  // Out-of-range levels are clamped rather than raised as script errors: 70000 becomes 65535 and
  // -5 becomes 0.
  state.sound.cdLevel = level < 0 ? 0 : level > 0xFFFF ? 0xFFFF : level;
  ApplyCdLevel(state);
}
void CommandSetcdrestorevol(EngineState& state) {
  // Stored as given, since -1 has a meaning of its own here; clamping waits until restorecdvol.
  state.sound.cdRestoreLevel = ReadNumberValue(state);
}
void CommandRestorecdvol(EngineState& state) {
  int32_t level = state.sound.cdRestoreLevel;
  // -1 means that no level is set, and the current one stays. Any other negative value is clamped
  // to 0. The stored level is not used up, so it can be restored repeatedly.
  if (level == -1) return;
  state.sound.cdLevel = level < 0 ? 0 : level > 0xFFFF ? 0xFFFF : level;
  ApplyCdLevel(state);
}

// --- switches ---------------------------------------------------------------------

void CommandSoundpressplgin(EngineState& state) {
  std::string entry = ReadText(state);
  // The check comes before the push, so the 50th entry is accepted and the 51st is an error.
  if (state.sound.soundPressPlugins.size() >= 50) {
    ScriptError(state, "エラー", "Sound press plug-in設定が多すぎます。");
  }
  // FindConverter compares the part after the bar with a lower-cased file extension, so an entry
  // left in capitals would never match.
  for (char& c : entry) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  state.sound.soundPressPlugins.push_back(entry);
}

// Bound to dsound and voltest, so scripts may use these names without effect; it reads no
// arguments.
void DoNothing(EngineState& /*state*/) {}

}  // namespace

// Several names share a handler, such as bgm with mp3loop and bgmonce with mp3, so changing one
// handler changes each of its names. The table is static because the returned span only points
// into it. Entries are in alphabetical order.
std::span<const CommandBinding> SoundCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"bgm", CommandMp3loop},
      {"bgmdownmode", CommandBgmdownmode},
      {"bgmfadein", CommandMp3fadein},
      {"bgmfadeout", CommandMp3fadeout},
      {"bgmonce", CommandMp3},
      {"bgmsave", CommandMp3save},
      {"bgmstop", CommandMp3stop},
      {"bgmvol", CommandMp3vol},
      {"cdfadeout", CommandCdfadeout},
      {"chvol", CommandChvol},
      {"defbgmvol", CommandMp3vol},
      {"defmp3vol", CommandMp3vol},
      {"defsevol", CommandDefsevol},
      {"defvoicevol", CommandVoicevol},
      {"dsound", DoNothing},
      {"dwave", CommandDwave},
      {"dwaveload", CommandDwaveload},
      {"dwaveloop", CommandDwaveloop},
      {"dwaveplay", CommandDwaveplay},
      {"dwaveplayloop", CommandDwaveplayloop},
      {"dwavestop", CommandDwavestop},
      {"getbgmvol", CommandGetbgmvol},
      {"getcdvol", CommandGetcdvol},
      {"getmp3vol", CommandGetbgmvol},
      {"getsevol", CommandGetsevol},
      {"getvoicevol", CommandGetvoicevol},
      {"loopbgm", CommandLoopbgm},
      {"loopbgmstop", CommandLoopbgmstop},
      {"mode_wave_demo", [](EngineState& state) { state.sound.playDuringSkip = 1; }},
      {"mp3", CommandMp3},
      {"mp3fadein", CommandMp3fadein},
      {"mp3fadeout", CommandMp3fadeout},
      {"mp3loop", CommandMp3loop},
      {"mp3save", CommandMp3save},
      {"mp3stop", CommandMp3stop},
      {"mp3vol", CommandMp3vol},
      {"nodv", [](EngineState& state) { state.sound.nodv = 1; }},
      {"play", CommandPlay},
      {"playonce", CommandPlayonce},
      {"playstop", CommandPlaystop},
      {"resetcdrestorevol", [](EngineState& state) { state.sound.cdRestoreLevel = -1; }},
      {"restorecdvol", CommandRestorecdvol},
      {"setcdrestorevol", CommandSetcdrestorevol},
      {"setcdvol", CommandSetcdvol},
      {"sevol", CommandSevol},
      {"soundpressplgin", CommandSoundpressplgin},
      {"stop", CommandStop},
      {"voicevol", CommandVoicevol},
      {"voltest", DoNothing},
      {"wave", CommandWave},
      {"waveloop", CommandWaveloop},
      {"wavestop", CommandWavestop},
  };
  return kCommands;
}

}  // namespace tarv
