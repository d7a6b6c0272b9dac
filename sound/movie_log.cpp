/*
 * Writes one sound log line per movie event, under the movie slot's route name.
 */
#include "sound/movie_log.h"

#include <string>

#include "sound/mixer.h"
#include "sound/sound_files.h"
#include "sound/sound_system.h"

namespace tarv {

void LogMovieEvent(EngineState& state, std::string_view event, std::string_view file,
                   std::string_view reason) {
  sound::SoundSystem& sys = sound::Sound(state);
  std::string fields;
  if (!reason.empty()) fields = "reason=" + std::string(reason);
  // Only these events name the file: a skip for "error" logs "reason=error", a tab, then the file.
  if (event == "start" || event == "skipped") {
    if (!fields.empty()) fields += '\t';
    fields += "file=" + sound::LogFileName(file);
  }
  sys.Log().Write(sys.Now(), sound::RouteName(sound::kMovieSlot), -1, event, fields);
}

}  // namespace tarv
