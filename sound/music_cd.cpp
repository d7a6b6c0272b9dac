// The music route (MIDI files, or what a sound-press plug-in converts) and
// CD-DA, played from the files "cd/trackNN.*" of the title folder.
#include <dirent.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/variable_commands_args.h"
#include "shell/platform/platform.h"
#include "shell/platform/resource_path.h"
#include "shell/window/window_links.h"
#include "sound/sound_routes.h"

namespace tarv::sound {
namespace {

// Track NN of a "trackNN.ext" file name, else 0.
int32_t TrackNumber(const char* name) {
  if (strncasecmp(name, "track", 5) != 0) return 0;
  const char* p = name + 5;
  if (!(p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9' && p[2] == '.')) return 0;
  return (p[0] - '0') * 10 + (p[1] - '0');
}

// The file of track N, when there is one.
std::string TrackPath(int32_t track) {
  std::optional<std::string> folder = shell::ResolveResource("cd");
  if (!folder) return "";
  std::string found;
  if (DIR* dir = opendir(folder->c_str())) {
    while (dirent* e = readdir(dir)) {
      if (TrackNumber(e->d_name) == track) {
        found = *folder + "/" + e->d_name;
        break;
      }
    }
    closedir(dir);
  }
  return found;
}

}  // namespace

int32_t CdTrackCount() {
  std::optional<std::string> folder = shell::ResolveResource("cd");
  if (!folder) return 0;
  int32_t highest = 0;
  if (DIR* dir = opendir(folder->c_str())) {
    while (dirent* e = readdir(dir)) highest = std::max(highest, TrackNumber(e->d_name));
    closedir(dir);
  }
  return highest;
}

int32_t CdAttenuation(int32_t level) {
  if (level <= 0) return 100;
  if (level >= 0xFFFF) return 0;
  double att = -80.0 * std::log10(level / 65535.0);
  return att >= 100 ? 100 : static_cast<int32_t>(std::lround(att));
}

void StopMusic(EngineState& state, StopReason reason) {
  StopVoice(state, kMusicSlot, reason);
  state.sound.musicFile.clear();
  state.sound.musicLoop = 0;
}

void StopCd(EngineState& state, StopReason reason, bool no_fade) {
  SoundState& s = state.sound;
  if (SoundIfStarted(state) && VoicePlaying(state, kCdSlot)) {
    if (!no_fade && s.cdFadeOutMs > 0 && !state.script.cdFadeOff) {
      SoundSystem& sys = Sound(state);
      int32_t from = sys.Route(kCdSlot).attenuation;
      sys.Log().Write(
          sys.Now(), "cd", s.cdTrack, "fade",
          "from=" + std::to_string(from) + "\tto=100\tms=" + std::to_string(s.cdFadeOutMs));
      RampVoiceLevel(state, kCdSlot, 100, static_cast<uint32_t>(s.cdFadeOutMs));
      // The CD fade holds the script for its time, as the drive's did.
      state.platform->Sleep(static_cast<uint32_t>(s.cdFadeOutMs));
      sys.Log().Write(sys.Now(), "cd", s.cdTrack, "fadeend", "att=100");
    }
    StopVoice(state, kCdSlot, reason);
  }
  s.cdTrack = -1;
  s.cdLoop = 0;
}

void PlayMusicOrTrack(EngineState& state, const std::string& text, bool loop) {
  SoundState& s = state.sound;
  if (!text.empty() && text[0] == '*') {
    if (!CdAudioOn(state)) return;
    int32_t track = LeadingDecimal(std::string_view(text).substr(1));
    if (track == 0) {
      StopCd(state, StopReason::Command, false);
      return;
    }
    int32_t count = CdTrackCount();
    if (count <= 1) return;  // a disc of one (data) track plays nothing
    if (track > count) track = count;
    if (track < 1) track = 1;
    if (track == s.cdTrack && VoicePlaying(state, kCdSlot)) return;
    std::string path = TrackPath(track);
    OpenedSound sound;
    if (path.empty() || !OpenSoundPath(path, sound)) {
      // A gap in the numbering or a broken file: the drive would not play it.
      StopCd(state, StopReason::Replace, true);
      return;
    }
    // The current track stops without its fade; its stop line names it.
    StopCd(state, StopReason::Replace, true);
    s.cdTrack = track;
    s.cdLoop = loop ? 1 : 0;
    std::string file = path.substr(path.rfind('/', path.rfind('/') - 1) + 1);
    StartVoice(state, kCdSlot, std::move(sound), file, loop, CdAttenuation(s.cdLevel));
    return;
  }
  if (text.empty()) {
    StopForEmptyName(state, kMusicSlot);
    s.musicFile.clear();
    s.musicLoop = 0;
    return;
  }
  std::string file = LogFileName(text);
  OpenedSound sound;
  std::string why;
  if (OpenSound(state, text, SoundUse::Music, sound, why) == SoundOpen::Skipped) {
    LogSkipped(state, kMusicSlot, why, file);
    return;
  }
  s.musicFile = text;
  s.musicLoop = loop ? 1 : 0;
  StartVoice(state, kMusicSlot, std::move(sound), file, loop, 0);
}

}  // namespace tarv::sound
