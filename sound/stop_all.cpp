// StopAllSound and its variants, the start-loop defaults, the 30 ms
// housekeeping and auto mode's voice test.
#include "engine/subsystem_hooks.h"
#include "shell/platform/process_exit.h"
#include "sound/movie_log.h"
#include "sound/sound.h"
#include "sound/sound_routes.h"

namespace tarv {
namespace {

// Everything of StopAllSound; `everything` adds the wave channel and the
// looping effect channels.
void StopSound(EngineState& state, sound::StopReason reason, bool cd_no_fade, bool everything) {
  SoundState& s = state.sound;
  sound::StopLoopBgm(state, reason);
  // Cleared ahead of the stops below, so that none of them finds a loop still asked for.
  s.cdLoop = s.musicLoop = s.waveLoop = s.mp3Loop = 0;
  sound::StopCd(state, reason, cd_no_fade);
  sound::StopMusic(state, reason);
  if (everything) {
    sound::StopWave(state, reason);
    if (sound::SoundSystem* sys = sound::SoundIfStarted(state)) {
      for (int ch = 0; ch < sound::kEffectChannelCount; ++ch) {
        // Effects started to play once are left to finish.
        if (sys->Route(ch).loops) sound::StopVoice(state, ch, reason);
      }
    }
  }
  sound::StopMp3(state, reason);
}

}  // namespace

namespace sound {

// A channel that merely holds a loaded sound gets no line here. StopVoice drains the mixer's
// notices first, so a sound that has already ended still gets its end line.
void LogQuitStops(EngineState& state) {
  sound::SoundSystem* sys = sound::SoundIfStarted(state);
  if (!sys) return;
  for (int slot = 0; slot < sound::kVoiceSlotCount; ++slot) {
    if (sys->Route(slot).playing) sound::StopVoice(state, slot, sound::StopReason::Quit);
  }
}

}  // namespace sound

void RestoreSoundDefaults(EngineState& state) {
  SoundState& s = state.sound;
  s.mp3FadeInMs = 0;
  s.cdFadeOutMs = 1000;
  s.soundPressPlugins.clear();
}

void StopAllSound(EngineState& state, bool cd_fade_zero, bool for_reset) {
  StopSound(state, for_reset ? sound::StopReason::Reset : sound::StopReason::StopAll, cd_fade_zero,
            true);
}

void StopSoundForLoad(EngineState& state) {
  SoundState& s = state.sound;
  int32_t mp3_fade = s.mp3FadeOutMs;
  // The fade-out length is 0 for as long as the stop runs and is then put back, so a setting of
  // 500 is still 500 after the load.
  s.mp3FadeOutMs = 0;
  StopSound(state, sound::StopReason::Load, true, true);
  s.mp3FadeOutMs = mp3_fade;
}

std::shared_ptr<sound::AudioStream> StartMovieAudio(EngineState& state,
                                                    std::string_view file_sjis) {
  // The ring has room for half a second. A movie voice still on the slot is stopped first, with
  // reason=replace.
  return sound::StartFedVoice(state, sound::kMovieSlot, sound::LogFileName(file_sjis),
                              MusicAttenuation(state), sound::kMixRate / 2);
}

void StopMovieAudio(EngineState& state) {
  sound::StopVoice(state, sound::kMovieSlot, sound::StopReason::Command);
}

bool MovieAudioPlaying(EngineState& state) {
  return sound::VoicePlaying(state, sound::kMovieSlot);
}

void SwitchCdAudio(EngineState& state, bool on) {
  SoundState& s = state.sound;
  // Read before StopCd and written back after it, so that switching on again knows which track to
  // start and whether to loop it.
  int32_t track = s.cdTrack, loop = s.cdLoop;
  if (!on) {
    sound::StopCd(state, sound::StopReason::Command, true);
    s.cdTrack = track;
    s.cdLoop = loop;
    return;
  }
  if (track > 0) {
    // Track 3 with loop 1 plays "*3" looped. With -1 here, the call does not find the track
    // already marked as current.
    s.cdTrack = -1;
    sound::PlayMusicOrTrack(state, "*" + std::to_string(track), loop != 0);
  }
}

void LogMovieEvent(EngineState& state, std::string_view event, std::string_view file,
                   std::string_view reason) {
  // Tested before Sound is called, since that would create the system and open the device just to
  // log a movie event.
  if (state.sound.soundLogPath.empty()) return;
  sound::SoundSystem& sys = sound::Sound(state);
  std::string fields = "file=" + sound::LogFileName(file);
  if (!reason.empty()) fields += "\treason=" + std::string(reason);
  sys.Log().Write(sys.Now(), "movie", -1, event, fields);
}

void RestartSavedSound(EngineState& state) {
  // Copied out in full before the first start, because the starts work on the live state and may
  // overwrite fields that later ones need.
  SoundState saved = {};
  const SoundState& s = state.sound;
  saved.cdTrack = s.cdTrack;
  saved.cdLoop = s.cdLoop;
  saved.musicFile = s.musicFile;
  saved.musicLoop = s.musicLoop;
  saved.waveFile = s.waveFile;
  saved.waveLoop = s.waveLoop;
  saved.mp3File = s.mp3File;
  saved.mp3Loop = s.mp3Loop;
  saved.restoreMp3 = s.restoreMp3;
  saved.mp3OffsetFlag = s.mp3OffsetFlag;
  saved.mp3OffsetText = s.mp3OffsetText;
  saved.loopBgmIntro = s.loopBgmIntro;
  saved.loopBgmLoop = s.loopBgmLoop;
  if (saved.cdTrack > 0) {
    state.sound.cdTrack = -1;
    sound::PlayMusicOrTrack(state, "*" + std::to_string(saved.cdTrack), saved.cdLoop != 0);
  }
  if (!saved.musicFile.empty()) {
    sound::PlayMusicOrTrack(state, saved.musicFile, saved.musicLoop != 0);
  }
  if (!saved.waveFile.empty() && saved.waveLoop)
    sound::PlayWave(state, saved.waveFile, true, false);
  if (!saved.mp3File.empty()) {
    sound::Mp3Start how;
    how.loop = saved.mp3Loop != 0;
    how.restore = saved.restoreMp3;
    how.offsetPrefix = saved.mp3OffsetFlag != 0;
    // Offset text 12 and file a.mp3 give (12)a.mp3.
    std::string name =
        how.offsetPrefix ? "(" + saved.mp3OffsetText + ")" + saved.mp3File : saved.mp3File;
    sound::StartMp3(state, name, how);
  }
  if (!saved.loopBgmIntro.empty()) {
    sound::StartLoopBgm(state, saved.loopBgmIntro, saved.loopBgmLoop);
  }
}

void SoundHousekeeping(EngineState& state) {
  sound::NoticeEndedSounds(state);
}

bool VoiceFinished(EngineState& state) {
  // Asks without creating the system; with none there is no voice to wait for.
  if (!state.sound.system) return true;
  sound::SoundSystem& sys = sound::Sound(state);
  if (state.sound.mp3IsVoice) {
    if (sound::VoicePlaying(state, sound::kMp3Slot)) return false;
    // VoicePlaying may just have cleared mp3IsVoice on noticing the end, but the branch is already
    // taken, so this still runs.
    sound::StopMp3(state, sound::StopReason::Command);
    return true;
  }
  // A looping wave does not count, as waiting for it could go on without end.
  bool wave_once =
      sound::VoicePlaying(state, sound::kWaveSlot) && !sys.Route(sound::kWaveSlot).loops;
  return !wave_once && !EffectChannelPlayingOnce(state, 0);
}

}  // namespace tarv
