// MP3/BGM, loop-BGM on channels 198 and 199, and the fades that hold the
// script while the music fades.
#include <cstdlib>
#include <string_view>

#include "shell/platform/platform.h"
#include "shell/window/pump.h"
#include "sound/sound.h"
#include "sound/sound_routes.h"

namespace tarv::sound {
namespace {

std::string FadeFields(int32_t from, int32_t to, uint32_t ms) {
  return "from=" + std::to_string(from) + "\tto=" + std::to_string(to) +
         "\tms=" + std::to_string(ms);
}

// "(12.5)name": the seconds before the name, and the name.
bool SplitOffset(const std::string& text, std::string& seconds, std::string& name) {
  // On false both outputs stay untouched, so StartMp3 keeps the whole text as the name.
  if (text.empty() || text[0] != '(') return false;
  size_t close = text.find(')');
  if (close == std::string::npos) return false;
  seconds = text.substr(1, close - 1);
  name = text.substr(close + 1);
  return true;
}

}  // namespace

// Moves the given slots from one attenuation to another and returns when the time is over. 0 is
// full level and 100 the quietest. With `music` the shared musicAttenuation follows step by step.
void RunFade(EngineState& state, const int* slots, int count, int32_t from, int32_t to, int32_t ms,
             bool music) {
  SoundSystem& sys = Sound(state);
  uint32_t total = ms > 0 ? static_cast<uint32_t>(ms) : 0;
  // Skipping shortens an 800 ms fade to 100; under 8 ms it becomes 0 and the level is set at once
  // below.
  if (state.text.skipMode || SkipKeyHeld(state)) total /= 8;
  for (int i = 0; i < count; ++i) {
    if (!sys.Route(slots[i]).playing) continue;
    sys.Log().Write(sys.Now(), RouteName(slots[i]), LogChannel(state, slots[i]), "fade",
                    FadeFields(from, to, total));
    // The voice gets its whole ramp here; the loop below only passes the time, pumps messages and
    // moves the music level.
    RampVoiceLevel(state, slots[i], to, total);
  }
  int32_t steps = std::abs(to - from);
  int32_t direction = to > from ? 1 : -1;
  uint32_t start = sys.Now();
  // Steps of total / steps ms, the fractions carried: the fade takes its time.
  for (int32_t k = 1; k <= steps && total > 0; ++k) {
    if (music) sys.musicAttenuation = from + direction * k;
    PumpOneNoSleep(state);
    if (state.script.quitRequested) break;
    // Measured from the start, so rounding does not add up: 100 steps in 250 ms fall due at 2, 5,
    // 7, 10. The 64-bit product keeps long fades from overflowing.
    uint32_t due = start + static_cast<uint32_t>(static_cast<uint64_t>(total) * k / steps);
    // Negative when a step is late; it then skips its sleep and the fade catches up.
    int32_t left = static_cast<int32_t>(due - sys.Now());
    if (left > 0) state.platform->Sleep(static_cast<uint32_t>(left));
  }
  // Needed when the loop did not run or a quit cut it short.
  if (music) sys.musicAttenuation = to;
  for (int i = 0; i < count; ++i) {
    // Looked up again, since a voice may have ended during the wait.
    RouteVoice& r = sys.Route(slots[i]);
    if (!r.playing) continue;
    if (total == 0) SetVoiceLevel(state, slots[i], to, false);
    sys.Log().Write(sys.Now(), RouteName(slots[i]), LogChannel(state, slots[i]), "fadeend",
                    "att=" + std::to_string(to));
  }
}

void StopMp3(EngineState& state, StopReason reason) {
  SoundState& s = state.sound;
  if (SoundIfStarted(state) && VoicePlaying(state, kMp3Slot)) {
    SoundSystem& sys = Sound(state);
    // A voice in this slot stops without a fade, which would otherwise move the music level.
    if (s.mp3FadeOutMs > 0 && !s.mp3IsVoice) {
      int32_t level = sys.musicAttenuation.load();
      sys.fadeInProgress = 1;
      const int slot = kMp3Slot;
      RunFade(state, &slot, 1, level, 100, s.mp3FadeOutMs, true);
      sys.fadeInProgress = 0;
      // Back where it was, for the next MP3.
      sys.musicAttenuation = level;
    }
    StopVoice(state, kMp3Slot, reason);
  }
  if (s.mp3IsVoice && SoundIfStarted(state)) Sound(state).mp3IsVoice = 0;
  s.mp3IsVoice = 0;
  s.mp3File.clear();
  s.mp3OffsetFlag = 0;
  s.mp3OffsetText.clear();
}

void StartMp3(EngineState& state, const std::string& text, const Mp3Start& how) {
  SoundState& s = state.sound;
  SoundSystem& sys = Sound(state);
  std::string seconds, name = text;
  bool offset = how.offsetPrefix && SplitOffset(text, seconds, name);
  // Has to be read before StopMp3 ends the old sound. An empty name is logged as skipped only when
  // there was nothing to stop.
  bool was_playing = VoicePlaying(state, kMp3Slot);
  // May hold the script for the fade-out. It also clears the MP3 fields, so the new ones are set
  // after it.
  StopMp3(state, name.empty() ? StopReason::Command : StopReason::Replace);
  s.mp3Loop = 0;
  if (name.empty()) {
    if (!was_playing) LogSkipped(state, kMp3Slot, "empty");
    return;
  }
  // Stored before opening, so the name stays in the state even when the sound is skipped.
  s.mp3File = name;
  s.restoreMp3 = how.restore;
  if (offset) {
    s.mp3OffsetFlag = 1;
    s.mp3OffsetText = seconds;
  }
  std::string file = LogFileName(name);
  OpenedSound sound;
  std::string why;
  if (OpenSound(state, name, SoundUse::Mp3, sound, why) == SoundOpen::Skipped) {
    LogSkipped(state, kMp3Slot, why, file);
    return;
  }
  // A BGM after an `mv` voice plays at the music level again.
  s.mp3IsVoice = how.voice ? 1 : 0;
  sys.mp3IsVoice = s.mp3IsVoice;
  int32_t level = how.voice ? s.voiceAttenuation : sys.musicAttenuation.load();
  bool fade_in = s.mp3FadeInMs > 0;
  double start_seconds = offset ? std::strtod(seconds.c_str(), nullptr) : 0;
  // With a fade-in the voice starts at 100, and RunFade then brings it to its level.
  StartVoice(state, kMp3Slot, std::move(sound), file, how.loop, fade_in ? 100 : level, true,
             start_seconds);
  s.mp3Loop = how.loop ? 1 : 0;
  if (fade_in) {
    const int slot = kMp3Slot;
    RunFade(state, &slot, 1, 100, level, s.mp3FadeInMs, !how.voice);
  }
}

void StopLoopBgm(EngineState& state, StopReason reason) {
  SoundSystem* sys = SoundIfStarted(state);
  SoundState& s = state.sound;
  if (sys) {
    NoticeEndedSounds(state);
    // State 2 means the loop on 199 is sounding; otherwise the intro on 198 is the one to fade.
    int playing = sys->loopBgmState.load() == 2 ? 199 : 198;
    if (s.mp3FadeOutMs > 0 && sys->Route(playing).playing) {
      int32_t level = sys->Route(playing).attenuation;
      // Fades from the channel's own level and leaves musicAttenuation alone, so nothing has to be
      // put back as in StopMp3.
      RunFade(state, &playing, 1, level, 100, s.mp3FadeOutMs, false);
    }
    StopVoice(state, 198, reason);
    StopVoice(state, 199, reason);
    sys->loopBgmState = 0;
    sys->loopGeneration = 0;
  }
  s.loopBgmIntro.clear();
  s.loopBgmLoop.clear();
}

void StartLoopBgm(EngineState& state, const std::string& intro, const std::string& loop) {
  SoundSystem& sys = Sound(state);
  bool was_playing = sys.Route(198).playing || sys.Route(199).playing;
  StopLoopBgm(state, intro.empty() ? StopReason::Command : StopReason::Replace);
  if (intro.empty()) {
    if (!was_playing) LogSkipped(state, 198, "empty");
    return;
  }
  SoundState& s = state.sound;
  s.loopBgmIntro = intro;
  s.loopBgmLoop = loop;
  s.restoreMp3 = 1;
  // Both files are opened before either starts, so a loop that cannot be opened keeps the intro
  // silent too.
  OpenedSound intro_sound, loop_sound;
  std::string why;
  if (OpenSound(state, intro, SoundUse::Effect, intro_sound, why) == SoundOpen::Skipped) {
    LogSkipped(state, 198, why, LogFileName(intro));
    return;
  }
  if (OpenSound(state, loop, SoundUse::Effect, loop_sound, why) == SoundOpen::Skipped) {
    LogSkipped(state, 199, why, LogFileName(loop));
    return;
  }
  int32_t level = sys.musicAttenuation.load();
  // The intro goes first, because its start time is read next and the loop is started with its
  // channel number.
  StartVoice(state, 198, std::move(intro_sound), LogFileName(intro), false, level);
  sys.loopIntroStartMs = sys.Route(198).startMs;
  StartVoice(state, 199, std::move(loop_sound), LogFileName(loop), true, level, true, 0, 198);
  sys.loopGeneration = sys.Route(199).generation;
  // Set once both voices exist; StopLoopBgm reads it to choose the channel to fade.
  sys.loopBgmState = 1;
}

}  // namespace tarv::sound

namespace tarv {

int32_t MusicAttenuation(EngineState& state) {
  // Before the sound system exists, the stored base level answers instead.
  if (!state.sound.system) return state.sound.mp3BaseAttenuation;
  return state.sound.system->musicAttenuation.load();
}

void ApplyDialogVolumes(EngineState& state, int32_t voice, int32_t effect, int32_t mp3,
                        int32_t mp3_base) {
  SoundState& s = state.sound;
  s.voiceAttenuation = voice;
  s.effectAttenuation = effect;
  s.mp3BaseAttenuation = mp3_base;
  // Without a sound system the settings are just kept in the state.
  if (!s.system) return;
  s.system->musicBaseAttenuation = mp3_base;
  sound::SetVoiceLevel(state, 0, voice);
  // Channel 0 carries the voice level and 1 to 197 the effect level; 198 and 199 follow the music
  // below.
  for (int ch = 1; ch <= 197; ++ch) sound::SetVoiceLevel(state, ch, effect);
  SetMusicAttenuation(state, mp3);
}

void SetMusicAttenuation(EngineState& state, int32_t attenuation) {
  sound::SoundSystem& sys = sound::Sound(state);
  sys.musicAttenuation = attenuation;
  // An `mv` voice in the MP3 slot plays at the voice level, so a music change must pass it by.
  if (!state.sound.mp3IsVoice) sound::SetVoiceLevel(state, sound::kMp3Slot, attenuation);
  sound::SetVoiceLevel(state, 198, attenuation);
  sound::SetVoiceLevel(state, 199, attenuation);
  sound::SetVoiceLevel(state, sound::kMovieSlot, attenuation);
}

}  // namespace tarv
