// The byte stream of the engine's own binary files: 4-byte little-endian
// signed integers and 0-terminated byte strings, written to memory or read
// from a file's bytes. A read past the end gives 0 or the empty string and
// reading goes on, so short files read as zeros.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarv {

class SaveStream {
 public:
  // Appends to `out`.
  static SaveStream Writer(std::vector<uint8_t>& out) { return SaveStream(&out, {}); }
  // Reads `in` from its start (or from `offset`).
  static SaveStream Reader(std::span<const uint8_t> in, size_t offset = 0) {
    SaveStream s(nullptr, in);
    s.offset_ = offset;
    return s;
  }

  bool Writing() const { return out_ != nullptr; }
  // One integer in the stream's direction.
  void Int(int32_t& value);
  void Int(uint32_t& value);
  // One string in the stream's direction.
  void Str(std::string& text);
  // Reading: the bytes not read yet.
  size_t Remaining() const { return offset_ < in_.size() ? in_.size() - offset_ : 0; }
  size_t Offset() const { return offset_; }

  // A value the engine cannot hold was read; the rest is not read.
  void Fail() { failed_ = true; }
  bool Failed() const { return failed_; }

 private:
  SaveStream(std::vector<uint8_t>* out, std::span<const uint8_t> in) : out_(out), in_(in) {}
  std::vector<uint8_t>* out_;
  std::span<const uint8_t> in_;
  size_t offset_ = 0;
  bool failed_ = false;
};

// Little-endian helpers for writers that build a file directly.
void AppendInt(std::vector<uint8_t>& out, int32_t value);
void AppendStr(std::vector<uint8_t>& out, const std::string& text);

}  // namespace tarv
