// Greedy LZSS coding against a simulated decoder window.
#include <algorithm>
#include <array>

#include "archive/bit_reader.h"
#include "archive/lzss.h"

namespace tarv {
namespace {

constexpr int kMinCopy = 2;
constexpr int kMaxCopy = 17;

struct SimulatedWindow {
  std::array<uint8_t, 256> bytes{};
  std::array<bool, 256> known{};  // the tail left by another entry is unknown
  uint8_t write = kLzssStartPosition;

  SimulatedWindow() {
    for (int i = 0; i < kLzssStartPosition; ++i) {
      bytes[i] = 0x20;
      known[i] = true;
    }
  }

  void Put(uint8_t byte) {
    bytes[write] = byte;
    known[write] = true;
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
    for (int from = 0; from < 256 && best_length < kMaxCopy; ++from) {
      // The first byte of a copy is always read before the copy writes anything.
      if (!window.known[from] || window.bytes[from] != data[at]) continue;
      int length = window.MatchLength(static_cast<uint8_t>(from), data, at);
      if (length > best_length) {
        best_length = length;
        best_from = from;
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
