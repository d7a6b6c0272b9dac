/*
 * Moves integers and strings between memory and the engine's files, one routine serving both
 * directions: a stream with an output vector appends, one without reads its span and advances the
 * offset.
 */
#include "persist/save_stream.h"

namespace tarv {

// Lowest byte first; going through unsigned makes the shifts well defined for negatives, so -2
// becomes FE FF FF FF.
void AppendInt(std::vector<uint8_t>& out, int32_t value) {
  uint32_t u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void AppendStr(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

void SaveStream::Int(int32_t& value) {
  if (out_) {
    AppendInt(*out_, value);
    return;
  }
  // One to three leftover bytes are skipped, so a later Str cannot take them for text.
  if (failed_ || Remaining() < 4) {
    value = 0;
    offset_ = in_.size();
    return;
  }
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in_[offset_ + i]) << (8 * i);
  offset_ += 4;
  value = static_cast<int32_t>(u);
}

void SaveStream::Int(uint32_t& value) {
  int32_t v = static_cast<int32_t>(value);
  Int(v);
  value = static_cast<uint32_t>(v);
}

void SaveStream::Str(std::string& text) {
  if (out_) {
    AppendStr(*out_, text);
    return;
  }
  text.clear();
  if (failed_) return;
  while (offset_ < in_.size()) {
    uint8_t c = in_[offset_++];
    if (c == 0) break;
    text.push_back(static_cast<char>(c));
  }
}

}  // namespace tarv
