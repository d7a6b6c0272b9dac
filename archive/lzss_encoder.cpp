// Greedy LZSS coding against a simulated decoder window.
#include <algorithm>
#include <array>
#include <bit>

#include "archive/bit_reader.h"
#include "archive/lzss.h"

namespace tarv {
namespace {

constexpr int kMinCopy = 2;
constexpr int kMaxCopy = 17;

struct SimulatedWindow {
  std::array<uint8_t, 256> bytes{};
  std::array<bool, 256> known{};  // the tail left by another entry is unknown
  // For each byte value, the known window positions that hold it.
  std::array<std::array<uint64_t, 4>, 256> positionsOf{};
  uint8_t write = kLzssStartPosition;

  SimulatedWindow() {
    for (int i = 0; i < kLzssStartPosition; ++i) {
      bytes[i] = 0x20;
      known[i] = true;
      Mark(0x20, static_cast<uint8_t>(i), true);
    }
  }

  void Mark(uint8_t value, uint8_t position, bool on) {
    uint64_t bit = uint64_t{1} << (position & 63);
    uint64_t& word = positionsOf[value][position >> 6];
    word = on ? (word | bit) : (word & ~bit);
  }

  void Put(uint8_t byte) {
    if (known[write]) Mark(bytes[write], write, false);
    bytes[write] = byte;
    known[write] = true;
    Mark(byte, write, true);
    ++write;
  }

  // How many bytes of `data` from `at` a copy from window position `from`
  // reproduces, taking into account that the copy overwrites the window as
  // it goes.
  int MatchLength(uint8_t from, std::span<const uint8_t> data, size_t at) const {
    int limit = static_cast<int>(std::min<size_t>(kMaxCopy, data.size() - at));
    int length = 0;
    while (length < limit) {
      uint8_t source = static_cast<uint8_t>(from + length);
      uint8_t written_ago = static_cast<uint8_t>(source - write);
      uint8_t byte;
      if (written_ago < length) {
        byte = data[at + written_ago];  // produced earlier by this same copy
      } else if (known[source]) {
        byte = bytes[source];
      } else {
        break;
      }
      if (byte != data[at + length]) break;
      ++length;
    }
    return length;
  }
};

}  // namespace

std::vector<uint8_t> EncodeLzss(std::span<const uint8_t> data) {
  SimulatedWindow window;
  BitWriter bits;
  size_t at = 0;
  while (at < data.size()) {
    int best_length = 0;
    int best_from = 0;
    // A copy's first byte is read before the copy writes anything, so only
    // positions that already hold data[at] can start one.
    const std::array<uint64_t, 4>& starts = window.positionsOf[data[at]];
    for (int word = 0; word < 4 && best_length < kMaxCopy; ++word) {
      for (uint64_t bits_left = starts[word]; bits_left && best_length < kMaxCopy;
           bits_left &= bits_left - 1) {
        int from = word * 64 + std::countr_zero(bits_left);
        int length = window.MatchLength(static_cast<uint8_t>(from), data, at);
        if (length > best_length) {
          best_length = length;
          best_from = from;
        }
      }
    }
    if (best_length >= kMinCopy) {
      bits.Write(1, 0);
      bits.Write(8, static_cast<uint32_t>(best_from));
      bits.Write(4, static_cast<uint32_t>(best_length - kMinCopy));
      for (int k = 0; k < best_length; ++k) window.Put(data[at + k]);
      at += static_cast<size_t>(best_length);
    } else {
      bits.Write(1, 1);
      bits.Write(8, data[at]);
      window.Put(data[at]);
      ++at;
    }
  }
  return bits.Take();
}

}  // namespace tarv
