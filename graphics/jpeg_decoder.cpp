#include "graphics/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace tarv {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void OnFatalError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
// Warnings about damaged data are not shown; the decoder goes on.
void OnMessage(j_common_ptr /*info*/, int /*level*/) {}
void OnOutput(j_common_ptr /*info*/) {}

}  // namespace

// libjpeg reports fatal errors by longjmp; nothing between setjmp and the
// jump owns a resource that needs a destructor (the surface lives outside).
CodecResult DecodeJpeg(std::span<const uint8_t> bytes, Surface& out) {
  ReleaseSurface(out);
  if (bytes.empty()) return CodecResult::Broken;
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnFatalError;
  errors.base.emit_message = OnMessage;
  errors.base.output_message = OnOutput;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    ReleaseSurface(out);
    return CodecResult::Broken;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  if (CreateSurface(out, static_cast<int32_t>(info.image_width),
                    static_cast<int32_t>(info.image_height)) != SurfaceResult::Ok) {
    jpeg_destroy_decompress(&info);
    return CodecResult::TooLarge;
  }
  jpeg_start_decompress(&info);
  if (info.output_width != static_cast<JDIMENSION>(out.width) ||
      info.output_height != static_cast<JDIMENSION>(out.height) || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    ReleaseSurface(out);
    return CodecResult::Broken;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.Row(static_cast<int32_t>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return CodecResult::Ok;
}

}  // namespace tarv
