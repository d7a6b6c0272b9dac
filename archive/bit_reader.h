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
      : data_(bytes.data()), bitCount_(uint64_t{bytes.size()} * 8) {}

  // Reads `count` bits (1 to 16); false, reading nothing, when fewer are left.
  [[nodiscard]] bool Read(int count, uint32_t& value) {
    if (bitCount_ - bitPosition_ < static_cast<uint64_t>(count)) return false;
    value = Peek(count);
    bitPosition_ += static_cast<uint64_t>(count);
    return true;
  }

  // Reads `count` bits (1 to 16); bits past the end read as 0 and set Overrun().
  uint32_t ReadOrZero(int count) {
    uint32_t value = 0;
    if (!Read(count, value)) {
      overrun_ = true;
      bitPosition_ = bitCount_;
    }
    return value;
  }

  bool Overrun() const { return overrun_; }
  uint64_t BitsLeft() const { return bitCount_ - bitPosition_; }

 private:
  // The next `count` bits; the caller has checked that they exist.
  uint32_t Peek(int count) const {
    uint64_t byte = bitPosition_ >> 3;
    uint64_t end = bitCount_ >> 3;
    uint32_t window = uint32_t{data_[byte]} << 16;
    if (byte + 1 < end) window |= uint32_t{data_[byte + 1]} << 8;
    if (byte + 2 < end) window |= data_[byte + 2];
    int shift = 24 - static_cast<int>(bitPosition_ & 7) - count;
    return (window >> shift) & ((1u << count) - 1);
  }

  const uint8_t* data_;
  uint64_t bitCount_;
  uint64_t bitPosition_ = 0;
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
