#include "archive/spb.h"

#include "archive/bit_reader.h"

namespace tarv {
namespace {

// Walks the pixels of one plane in serpentine order.
class SerpentineScan {
 public:
  SerpentineScan(Surface& picture, int plane) : picture_(picture), plane_(plane) { StartRow(); }

  bool Done() const { return y_ >= picture_.height; }
  void Write(uint8_t value) { *at_ = value; }
  void Advance() {
    if (--leftInRow_ > 0) {
      at_ += step_;
      return;
    }
    ++y_;
    step_ = -step_;
    if (!Done()) StartRow();
  }

 private:
  void StartRow() {
    at_ = picture_.Row(y_) + plane_ + (step_ > 0 ? 0 : (picture_.width - 1) * 3);
    leftInRow_ = picture_.width;
  }

  Surface& picture_;
  int plane_;
  int32_t y_ = 0;
  int32_t step_ = 3;  // bytes from one pixel to the next in this row
  int32_t leftInRow_ = 0;
  uint8_t* at_ = nullptr;
};

// Bit counts of the 3-bit group codes 0..6; code 7 reads one more bit.
constexpr int kBitsForCode[7] = {0, 3, 4, 5, 6, 7, 8};

uint8_t NextValue(BitReader& bits, int n, uint8_t value) {
  if (n == 0) return value;
  uint32_t m = bits.ReadOrZero(n);
  if (n == 8) return static_cast<uint8_t>(m);
  return (m & 1) ? static_cast<uint8_t>(value + (m + 1) / 2) : static_cast<uint8_t>(value - m / 2);
}

bool DecodePlane(BitReader& bits, Surface& picture, int plane) {
  SerpentineScan scan(picture, plane);
  uint64_t remaining = uint64_t(picture.width) * uint64_t(picture.height);
  uint8_t value = static_cast<uint8_t>(bits.ReadOrZero(8));
  if (bits.Overrun()) return false;
  scan.Write(value);
  scan.Advance();
  --remaining;
  while (remaining > 0) {
    uint32_t code = bits.ReadOrZero(3);
    int n = code == 7 ? static_cast<int>(bits.ReadOrZero(1)) + 1 : kBitsForCode[code];
    if (remaining >= 4) {
      for (int i = 0; i < 4; ++i) {
        value = NextValue(bits, n, value);
        scan.Write(value);
        scan.Advance();
      }
      // All four pixels are real, so any missing bit was one of theirs.
      if (bits.Overrun()) return false;
      remaining -= 4;
      continue;
    }
    // The last group: pixels past the bottom row only consume their bits,
    // and those bits may be missing at the very end.
    for (int i = 0; i < 4; ++i) {
      value = NextValue(bits, n, value);
      if (remaining == 0) continue;
      if (bits.Overrun()) return false;
      scan.Write(value);
      scan.Advance();
      --remaining;
    }
  }
  return true;
}

void MakePicture(Surface& picture, int32_t width, int32_t height) {
  picture.width = width;
  picture.height = height;
  picture.bitsPerPixel = 24;
  picture.stride = StrideFor(width, 24);
  picture.imageSize = static_cast<uint32_t>(picture.stride) * static_cast<uint32_t>(height);
  picture.palette.clear();
  picture.pixels.assign(picture.imageSize, 0);
}

void ClearPicture(Surface& picture) {
  picture.width = picture.height = picture.bitsPerPixel = picture.stride = 0;
  picture.imageSize = 0;
  picture.palette.clear();
  picture.pixels.clear();
}

}  // namespace

SpbResult DecodeSpb(std::span<const uint8_t> bytes, Surface& picture) {
  ClearPicture(picture);
  BitReader bits(bytes);
  uint32_t width = 0, height = 0;
  if (!bits.Read(16, width) || !bits.Read(16, height)) return {false, "SPB header cut short"};
  if (width == 0 || height == 0) return {false, "SPB picture has no pixels"};
  uint64_t pixels = uint64_t{width} * height;
  if (pixels > kMaxSpbPixels) return {false, "SPB picture too large"};
  // Every plane holds at least its first value and a 3-bit code per group.
  uint64_t groups = (pixels - 1 + 3) / 4;
  if (bits.BitsLeft() < 3 * (8 + 3 * groups)) return {false, "SPB data ends early"};

  MakePicture(picture, static_cast<int32_t>(width), static_cast<int32_t>(height));
  for (int plane = 0; plane < 3; ++plane) {
    if (!DecodePlane(bits, picture, plane)) {
      ClearPicture(picture);
      return {false, "SPB data ends early"};
    }
  }
  return {true, {}};
}

}  // namespace tarv
