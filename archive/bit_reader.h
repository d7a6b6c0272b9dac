// Reads bits from bytes, most significant bit first: a read of n bits
// returns them as a number whose first bit read is the most significant.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarv {

class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> bytes)
      : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  // Reads `count` bits (1 to 16); false, reading nothing, when fewer are left.
  [[nodiscard]] bool Read(int count, uint32_t& value) {
    if (held_ < count) {
      Refill();
      if (held_ < count) return false;
    }
    value = static_cast<uint32_t>(bits_ >> (64 - count));
    bits_ <<= count;
    held_ -= count;
    return true;
  }

  // Reads `count` bits (1 to 16); bits past the end read as 0 and set Overrun().
  uint32_t ReadOrZero(int count) {
    uint32_t value = 0;
    if (!Read(count, value)) {
      overrun_ = true;
      bits_ = 0;
      held_ = 0;
    }
    return value;
  }

  bool Overrun() const { return overrun_; }
  uint64_t BitsLeft() const { return static_cast<uint64_t>(held_) + uint64_t(end_ - next_) * 8; }

 private:
  // Tops the held bits up to at least 57 while bytes remain.
  void Refill() {
    while (held_ <= 56 && next_ < end_) {
      bits_ |= uint64_t{*next_++} << (56 - held_);
      held_ += 8;
    }
  }

  const uint8_t* next_;
  const uint8_t* end_;
  uint64_t bits_ = 0;  // the next bits to read, from the most significant down
  int held_ = 0;       // how many of them are valid
  bool overrun_ = false;
};

// Writes bits most significant bit first; the last byte is padded with 0 bits.
class BitWriter {
 public:
  void Write(int count, uint32_t value) {
    for (int i = count - 1; i >= 0; --i) {
      if (used_ == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> used_);
      used_ = (used_ + 1) & 7;
    }
  }
  uint64_t BitCount() const { return uint64_t{bytes_.size()} * 8 - (used_ ? 8 - used_ : 0); }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
  int used_ = 0;  // bits used in the last byte; 0 when it is full or absent
};

}  // namespace tarv
