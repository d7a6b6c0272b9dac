// The outcome of decoding a JPEG or PNG picture.
#pragma once

namespace tarv {

enum class CodecResult {
  Ok,
  Broken,    // not a picture of that format, or damaged beyond decoding
  TooLarge,  // larger than a surface may be
};

}  // namespace tarv
