// Save points, writing a slot, and reading a slot's file into a record.
#include <algorithm>
#include <cstdio>

#include "engine/subsystem_hooks.h"
#include "graphics/bmp_writer.h"
#include "graphics/scene_background.h"
#include "persist/atomic_file.h"
#include "persist/persist_paths.h"
#include "persist/save_load.h"
#include "persist/save_point.h"
#include "persist/save_record.h"

namespace tarv {

ScriptPlace PlaceOfPosition(const std::string& text, int32_t length, int32_t position) {
  ScriptPlace place;
  int32_t end = std::clamp(position, 0, length);
  place.line = static_cast<int32_t>(std::count(text.begin(), text.begin() + end, '\n'));
  for (int32_t j = end; j >= 0 && j < length && text[static_cast<size_t>(j)] != '\n'; --j) {
    if (text[static_cast<size_t>(j)] == ':') ++place.statement;
  }
  return place;
}

int32_t PositionOfPlace(const std::string& text, int32_t length, const ScriptPlace& place) {
  if (place.line < 0 || place.statement < 0) return -1;
  int32_t pos = 0;
  for (int32_t feeds = 0; feeds < place.line; ++feeds) {
    while (pos < length && text[static_cast<size_t>(pos)] != '\n') ++pos;
    if (pos >= length) return -1;
    ++pos;
  }
  for (int32_t colons = 0; colons < place.statement; ++colons) {
    // Stopping at a line feed too keeps the search on the given line, so a line with too few
    // colons gives -1.
    while (pos < length && text[static_cast<size_t>(pos)] != ':' &&
           text[static_cast<size_t>(pos)] != '\n') {
      ++pos;
    }
    if (pos >= length || text[static_cast<size_t>(pos)] != ':') return -1;
    ++pos;
  }
  return pos;
}

// Captures and serializes at once, so what the story does later does not change these rows.
// Clearing first matters because the stream appends, and resetting trailerAppended lets the next
// write add a fresh trailer.
void TakeSavePoint(EngineState& state) {
  PersistState& p = state.persist;
  p.snapshot.clear();
  p.snapshotPosition = state.script.position;
  p.trailerAppended = false;
  SaveRecord record = CaptureSaveRecord(state);
  p.snapshotBackground = record.background;
  SaveStream stream = SaveStream::Writer(p.snapshot);
  SerializeState(stream, record);
}

namespace {

// Adds the lookback pages, the lookback tags and the script place in the order ParseSaveFile reads
// them, each list behind its count. The place comes from the position stored at the save point,
// not the current one.
void AppendTrailer(EngineState& state) {
  PersistState& p = state.persist;
  const BacklogStore& b = state.text.backlog;
  AppendInt(p.snapshot, static_cast<int32_t>(b.pages.size()));
  for (const std::string& page : b.pages) AppendStr(p.snapshot, page);
  AppendInt(p.snapshot, static_cast<int32_t>(b.tags.size()));
  for (const std::string& tag : b.tags) AppendStr(p.snapshot, tag);
  const ScriptBuffer& s = state.script.buffer;
  ScriptPlace place = PlaceOfPosition(s.text, s.length, p.snapshotPosition);
  AppendInt(p.snapshot, place.line);
  AppendInt(p.snapshot, place.statement);
}

}  // namespace

void WriteSaveFile(EngineState& state, int32_t slot) {
  WriteNamedSaveFile(state, slot, nullptr);
}

void WriteNamedSaveFile(EngineState& state, int32_t slot, const std::string* name) {
  PersistState& p = state.persist;
  if (p.snapshot.empty()) TakeSavePoint(state);
  // One snapshot may go to several slots; the flag keeps the trailer from being added again for
  // the second.
  if (!p.trailerAppended) {
    p.trailerAppended = true;
    AppendTrailer(state);
  }
  std::string path = SlotFilePath(state, slot);
  bool ok;
  // A copy takes the name, so a later save from the same snapshot does not inherit it.
  if (name) {
    // The name follows the trailer: a quote, the name, a quote, an asterisk.
    std::vector<uint8_t> bytes = p.snapshot;
    bytes.push_back('"');
    bytes.insert(bytes.end(), name->begin(), name->end());
    bytes.push_back('"');
    bytes.push_back('*');
    ok = ReplaceFileAtomically(path, bytes);
  } else {
    ok = ReplaceFileAtomically(path, p.snapshot);
  }
  state.control.lastResult = ok ? 0 : 1;
  if (!ok) return;
  // The background picture beside the slot: only a copied screen needs it.
  std::string picture = SlotPicturePath(state, slot);
  // With any other background, a picture left by an earlier save in this slot is removed.
  if (p.snapshotBackground == kCopiedBackgroundTag) {
    if (SaveBmp(state.graphics.scene.backgroundSurface, picture) != SaveBmpResult::Ok) {
      state.control.lastResult = 1;
    }
  } else {
    std::remove(picture.c_str());
  }
}

// Fills only the output; the engine serves for the record's sizes and the script text.
bool ParseSaveFile(const EngineState& state, std::span<const uint8_t> bytes, LoadedSave& out) {
  out.record = EmptyRecordFor(state);
  SaveStream s = SaveStream::Reader(bytes);
  SerializeState(s, out.record);
  // After a failure the offset does not stand at the trailer, so nothing more is read.
  if (s.Failed()) return false;
  for (std::deque<std::string>* list : {&out.pages, &out.tags}) {
    int32_t count = 0;
    s.Int(count);
    // The count cannot run past the file: every entry takes one byte at least.
    for (int32_t i = 0; i < count && s.Remaining() > 0; ++i) {
      std::string text;
      s.Str(text);
      list->push_back(std::move(text));
    }
  }
  s.Int(out.place.line);
  s.Int(out.place.statement);
  const ScriptBuffer& script = state.script.buffer;
  // The stored line and statement are looked up in the script as it is now, which yields -1 if it
  // has no such place.
  out.position = PositionOfPlace(script.text, script.length, out.place);
  return out.position >= 0;
}

}  // namespace tarv
