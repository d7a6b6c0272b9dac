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

// One row of four-component (CMYK) samples as blue, green, red. The
// samples are taken as inverted inks (255 = no ink): Adobe's programs store
// them so, and so do the files of other print programs found in practice,
// with or without Adobe's marker; libjpeg hands them over as stored.
void CmykRowToBgr(const uint8_t* cmyk, uint8_t* bgr, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    // What is left of each primary after its ink and the black.
    bgr[0] = static_cast<uint8_t>((y * k + 127) / 255);
    bgr[1] = static_cast<uint8_t>((m * k + 127) / 255);
    bgr[2] = static_cast<uint8_t>((c * k + 127) / 255);
  }
}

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
  // CMYK and YCCK pictures (from print workflows) come out as CMYK and are
  // converted row by row; everything else libjpeg gives as BGR.
  const bool four_components =
      info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = four_components ? JCS_CMYK : JCS_EXT_BGR;
  if (CreateSurface(out, static_cast<int32_t>(info.image_width),
                    static_cast<int32_t>(info.image_height)) != SurfaceResult::Ok) {
    jpeg_destroy_decompress(&info);
    return CodecResult::TooLarge;
  }
  jpeg_start_decompress(&info);
  if (info.output_width != static_cast<JDIMENSION>(out.width) ||
      info.output_height != static_cast<JDIMENSION>(out.height) ||
      info.output_components != (four_components ? 4 : 3)) {
    jpeg_destroy_decompress(&info);
    ReleaseSurface(out);
    return CodecResult::Broken;
  }
  // The CMYK row buffer comes from libjpeg's own pool, freed with the
  // decompressor even when a jump leaves this function.
  JSAMPARRAY cmyk = four_components
                        ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                    JPOOL_IMAGE, info.output_width * 4, 1)
                        : nullptr;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.Row(static_cast<int32_t>(info.output_scanline));
    if (!cmyk) {
      jpeg_read_scanlines(&info, &row, 1);
      continue;
    }
    if (jpeg_read_scanlines(&info, cmyk, 1) != 1) break;
    CmykRowToBgr(cmyk[0], row, info.output_width);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return CodecResult::Ok;
}

}  // namespace tarv
