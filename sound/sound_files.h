// Finding and opening the file a sound command names: loose in the title
// folder first, then in the archives (read into memory, never through a
// shared temporary file), converted by a sound-press plug-in when its
// extension asks for one, checked and opened for decoding.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "sound/decoder.h"

namespace tarv::sound {

enum class SoundUse : uint8_t {
  Effect,  // effect channels: wav, ogg
  Wave,    // the wave channel: wav
  Music,   // the music route: mid
  Mp3,     // MP3/BGM: anything decodable
  Cd,      // CD tracks from files
};

struct OpenedSound {
  SoundBytes bytes;
  bool midi = false;
  std::unique_ptr<FileDecoder> decoder;  // null for MIDI
};

enum class SoundOpen : uint8_t { Ok, Skipped };

// Opens the named sound. A file found nowhere, of the wrong kind or that
// cannot be decoded is the load error, unless `noloaderror` (or, for
// effects, `nodv`) excuses it: then Skipped, with the reason for the log
// ("missing", "nodv", "error") in `skip_reason`.
[[nodiscard]] SoundOpen OpenSound(EngineState& state, std::string_view name, SoundUse use,
                                  OpenedSound& out, std::string& skip_reason);

// Opens a file by its path (CD tracks); false when it cannot be decoded.
bool OpenSoundPath(const std::string& path, OpenedSound& out);

// The script's name as the sound log writes it: UTF-8, "\" as "/".
std::string LogFileName(std::string_view sjis_name);

}  // namespace tarv::sound
