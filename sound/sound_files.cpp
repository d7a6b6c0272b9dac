/*
 * Turns a sound's name into bytes in memory and, except for MIDI, an open decoder. OpenSound reads
 * the loose file or the archived one, converts it if the extension doesn't fit the route, and
 * passes the bytes to Prepare, which judges them by content. Each failure on that path asks
 * Excused first and ends either as Skipped with a reason or as a script error. OpenSoundPath goes
 * straight from reading to Prepare and reports failure only by its result.
 */
#include "sound/sound_files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "archive/archive_lookup.h"
#include "engine/script_error.h"
#include "shell/platform/encoding.h"
#include "shell/platform/resource_path.h"
#include "sound/midi.h"
#include "sound/riff_check.h"

namespace tarv::sound {
namespace {

// Takes what follows the last dot: "a.b.OGG" gives "ogg". A name without a dot gives an empty
// extension, which fits only the MP3 and CD uses.
std::string LowerExtension(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return "";
  std::string ext(name.substr(dot + 1));
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ext;
}

// A false result sends the file to a converter. MP3 and CD accept every extension, so they never
// use one.
bool ExtensionFits(SoundUse use, const std::string& ext) {
  switch (use) {
    case SoundUse::Effect:
      return ext == "wav" || ext == "ogg";
    case SoundUse::Wave:
      return ext == "wav";
    case SoundUse::Music:
      return ext == "mid" || ext == "midi";
    case SoundUse::Mp3:
    case SoundUse::Cd:
      return true;
  }
  return true;
}

using ExpandFunction = int (*)(const char* source, const char* source_again, const char* output);

// A converter of `soundpressplgin` for the extension; null when none.
ExpandFunction FindConverter(EngineState& state, const std::string& ext) {
  // The first entry with this extension decides, even if a later one names the same extension.
  // Entries without a bar are passed over.
  for (const std::string& entry : state.sound.soundPressPlugins) {
    size_t bar = entry.find('|');
    if (bar == std::string::npos || entry.substr(bar + 1) != ext) continue;
    std::string library = entry.substr(0, bar);
    return reinterpret_cast<ExpandFunction>(
        state.archives.pluginLibraries.FindFunction(library, "expand"));
  }
  return nullptr;
}

// Runs a converter over the bytes through files of their own (every
// conversion gets unique names, so routes playing at once never share one).
bool Convert(EngineState& state, ExpandFunction expand, std::vector<uint8_t>& bytes,
             const char* out_ending) {
  // The folder is joined without a separator, so tempFolder must bring its own. mkstemp overwrites
  // the X's in place, hence the writable, null-terminated copy below.
  std::string base = state.script.tempFolder + "sndXXXXXX";
  std::vector<char> pattern(base.begin(), base.end());
  pattern.push_back(0);
  int fd = mkstemp(pattern.data());
  if (fd < 0) return false;
  std::string source(pattern.data());
  bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  std::string output = source + out_ending;
  std::string converted;
  // The comma expression drops the converter's return value; success is judged by whether the
  // output file can be read.
  bool ok = written && (expand(source.c_str(), source.c_str(), output.c_str()), true) &&
            shell::ReadWholeFile(output, converted);
  // Both files are removed on success and failure alike, and `bytes` is replaced only on success.
  std::remove(source.c_str());
  std::remove(output.c_str());
  if (!ok) return false;
  bytes.assign(converted.begin(), converted.end());
  return true;
}

[[noreturn]] void CannotOpen(EngineState& state, std::string_view name) {
  ScriptError(state, "ロードエラー", "ファイル%sを開けません。", name);
}

// noLoadError is tested first and covers every use; `missing` only picks its log reason. nodv
// excuses effects alone, whatever went wrong.
bool Excused(EngineState& state, SoundUse use, bool missing, std::string& reason) {
  if (state.graphics.noLoadError) {
    reason = missing ? "missing" : "error";
    return true;
  }
  if (use == SoundUse::Effect && state.sound.nodv) {
    reason = "nodv";
    return true;
  }
  return false;
}

// Takes over the bytes and fills `out`. MIDI is recognised by content and gets no decoder.
bool Prepare(std::vector<uint8_t>&& raw, OpenedSound& out) {
  if (LooksLikeMidi(raw)) {
    out.midi = true;
    out.bytes = std::make_shared<const std::vector<uint8_t>>(std::move(raw));
    return true;
  }
  // Must run while the bytes are still writable, because it may mend sizes in them; afterwards
  // they are shared as const. NotRiff passes, leaving other formats to the decoder.
  if (CheckRiffWave(raw) == RiffCheck::Broken) return false;
  out.bytes = std::make_shared<const std::vector<uint8_t>>(std::move(raw));
  std::string reason;
  out.decoder = FileDecoder::Open(out.bytes, reason);
  return out.decoder != nullptr;
}

}  // namespace

std::string LogFileName(std::string_view sjis_name) {
  std::string name = shell::Cp932ToUtf8(sjis_name);
  // Done after the conversion because in CP932 the backslash byte can also be the second half of a
  // double-byte character.
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}

SoundOpen OpenSound(EngineState& state, std::string_view name, SoundUse use, OpenedSound& out,
                    std::string& skip_reason) {
  std::vector<uint8_t> raw;
  bool found = false;
  if (std::optional<std::string> path = shell::ResolveResource(name)) {
    std::string text;
    if (shell::ReadWholeFile(*path, text)) {
      raw.assign(text.begin(), text.end());
      found = true;
    }
  }
  // Also reached when a loose file was found but could not be read, so the archives serve as a
  // fallback then too.
  if (!found) {
    ArchiveReadResult r = ReadArchivedFile(state, name, raw, nullptr);
    if (r == ArchiveReadResult::NotFound) {
      if (Excused(state, use, true, skip_reason)) return SoundOpen::Skipped;
      CannotOpen(state, name);
    }
    if (r == ArchiveReadResult::Broken) {
      if (Excused(state, use, false, skip_reason)) return SoundOpen::Skipped;
      CannotOpen(state, name);
    }
  }
  std::string ext = LowerExtension(name);
  if (!ExtensionFits(use, ext)) {
    ExpandFunction expand = FindConverter(state, ext);
    const char* ending = use == SoundUse::Music ? ".mid" : ".wav";
    if (!expand || !Convert(state, expand, raw, ending)) {
      if (Excused(state, use, false, skip_reason)) return SoundOpen::Skipped;
      CannotOpen(state, name);
    }
  }
  // Effect and wave sounds can't be MIDI, even under a fitting extension. `out` may already be
  // filled when this is refused, so callers must go by the result.
  bool clip_route = use == SoundUse::Effect || use == SoundUse::Wave;
  if (!Prepare(std::move(raw), out) || (clip_route && out.midi)) {
    if (Excused(state, use, false, skip_reason)) return SoundOpen::Skipped;
    CannotOpen(state, name);
  }
  return SoundOpen::Ok;
}

bool OpenSoundPath(const std::string& path, OpenedSound& out) {
  std::string text;
  if (!shell::ReadWholeFile(path, text)) return false;
  return Prepare(std::vector<uint8_t>(text.begin(), text.end()), out);
}

}  // namespace tarv::sound
