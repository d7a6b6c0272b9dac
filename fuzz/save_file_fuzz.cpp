// The save-file reader and the readers of the global files over arbitrary
// bytes: a save is read into a fresh record (with a few arrays declared, so
// the array rows are read too), a log is decoded, and the record is written
// back and must read again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/engine_state.h"
#include "persist/global_files.h"
#include "persist/save_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tarv::EngineState* state = [] {
    auto* s = new tarv::EngineState;
    s->script.buffer.text = "*start\na:b\nc\n";
    s->script.buffer.length = static_cast<int32_t>(s->script.buffer.text.size());
    s->values.arrays.resize(2);
    s->values.arrays[0].data.assign(5, 0);
    s->values.arrays[1].data.assign(1, 0);
    return s;
  }();
  std::span<const uint8_t> bytes(data, size);
  tarv::LoadedSave loaded;
  if (tarv::ParseSaveFile(*state, bytes, loaded)) {
    if (loaded.position < 0 || loaded.position > state->script.buffer.length) __builtin_trap();
    if (loaded.record.callStack.size() > 1000) __builtin_trap();
    std::vector<uint8_t> first;
    tarv::SaveStream w1 = tarv::SaveStream::Writer(first);
    tarv::SerializeState(w1, loaded.record);
    tarv::SaveRecord again = tarv::EmptyRecordFor(*state);
    tarv::SaveStream r = tarv::SaveStream::Reader(first);
    tarv::SerializeState(r, again);
    std::vector<uint8_t> second;
    tarv::SaveStream w2 = tarv::SaveStream::Writer(second);
    tarv::SerializeState(w2, again);
    if (first != second) __builtin_trap();
  }
  std::vector<std::string> log = tarv::DecodeLog(bytes);
  if (log.size() > tarv::kMaxLogEntries) __builtin_trap();
  for (const std::string& e : log) {
    if (e.size() > tarv::kMaxLogEntryBytes) __builtin_trap();
  }
  (void)tarv::SavedName(bytes);
  return 0;
}
