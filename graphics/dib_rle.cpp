// RLE8 and RLE4 pixel data: pairs of (count, value) runs and escapes (end of
// line, end of picture, a jump, a literal run padded to a 16-bit word),
// starting at the bottom row. Pixels a run places outside the picture are
// dropped; data that ends early leaves the rest black.
#include <algorithm>

#include "graphics/dib_decoder.h"

namespace tarv {
namespace {

class RleWriter {
 public:
  RleWriter(Surface& out) : out_(out) {}
  void Put(uint8_t index) {
    if (x_ < out_.width && y_ < out_.height) {
      out_.pixels[static_cast<size_t>(y_) * out_.stride + static_cast<size_t>(x_)] = index;
    }
    if (x_ < out_.width) ++x_;
  }
  void Skip(uint32_t columns) {
    x_ = static_cast<int32_t>(std::min<int64_t>(int64_t{x_} + columns, out_.width));
  }
  void NextLine(uint32_t lines = 1) {
    x_ = 0;
    y_ = static_cast<int32_t>(std::min<int64_t>(int64_t{y_} + lines, out_.height));
  }
  void Jump(uint32_t dx, uint32_t dy) {
    Skip(dx);
    y_ = static_cast<int32_t>(std::min<int64_t>(int64_t{y_} + dy, out_.height));
  }
  bool Done() const { return y_ >= out_.height; }

 private:
  Surface& out_;
  int32_t x_ = 0;
  int32_t y_ = 0;  // memory row: 0 is the bottom row
};

}  // namespace

void DecodeDibRle(const DibHeader& header, std::span<const uint8_t> data, Surface& out) {
  const bool four_bit = header.compression == kDibRle4;
  RleWriter writer(out);
  size_t pos = 0;
  while (pos + 2 <= data.size() && !writer.Done()) {
    const uint8_t count = data[pos];
    const uint8_t value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      for (uint32_t i = 0; i < count; ++i) {
        writer.Put(four_bit ? ((i % 2 == 0) ? (value >> 4) : (value & 0x0F)) : value);
      }
      continue;
    }
    if (value == 0) {
      writer.NextLine();
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (pos + 2 > data.size()) return;
      writer.Jump(data[pos], data[pos + 1]);
      pos += 2;
    } else {
      const size_t run_bytes = four_bit ? (value + 1u) / 2 : value;
      for (uint32_t i = 0; i < value; ++i) {
        const size_t at = pos + (four_bit ? i / 2 : i);
        if (at >= data.size()) return;
        const uint8_t byte = data[at];
        writer.Put(four_bit ? ((i % 2 == 0) ? (byte >> 4) : (byte & 0x0F)) : byte);
      }
      pos += run_bytes + (run_bytes & 1);  // literal runs end on a 16-bit boundary
    }
  }
}

}  // namespace tarv
