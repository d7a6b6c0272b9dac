// Utilities that write pictures of text: a dummy picture named by its file,
// and a sheet of the characters of a face.
#include <algorithm>
#include <string>

#include "engine/command_registry.h"
#include "engine/values.h"
#include "graphics/graphics_command_families.h"
#include "graphics/screen_surfaces.h"
#include "graphics/utility_pictures.h"
#include "shell/platform/encoding.h"
#include "text/glyph_access.h"

namespace tarv {
namespace {

// Two-level glyphs (no smoothing), as text drawn into a picture without
// antialiasing: each character in a cell `width` wide (a double-byte one
// twice that), pixels the glyph covers set to `colour`.
void DrawPlainText(EngineState& state, Surface& target, std::string_view sjis, int32_t x, int32_t y,
                   const std::string& face, int32_t width, int32_t height, uint32_t colour) {
  if (width <= 0 || height <= 0 || target.Empty()) return;
  GlyphRenderer& glyphs = Glyphs(state);
  FontRequest request;
  request.face = face;
  request.height = height;
  request.width = width;
  SizedFont* font = glyphs.Select(request);
  if (font == nullptr) return;
  const uint8_t bgr[3] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                          static_cast<uint8_t>(colour >> 16)};
  for (size_t i = 0; i < sjis.size();) {
    const auto b0 = static_cast<uint8_t>(sjis[i]);
    const bool pair = shell::IsSjisLeadByte(b0) && i + 1 < sjis.size();
    const uint8_t b1 = pair ? static_cast<uint8_t>(sjis[i + 1]) : ' ';
    const GlyphBitmap& g = glyphs.Plain(*font, 2 * width, height, b0, b1);
    for (int32_t gy = 0; gy < g.height; ++gy) {
      const int64_t ty = int64_t{y} + gy;
      if (ty < 0 || ty >= target.height) continue;
      uint8_t* row = target.Row(static_cast<int32_t>(ty));
      for (int32_t gx = 0; gx < g.width; ++gx) {
        const int64_t tx = int64_t{x} + gx;
        if (tx < 0 || tx >= target.width || g.alpha[static_cast<size_t>(gy) * g.width + gx] == 0) {
          continue;
        }
        std::copy_n(bgr, 3, row + 3 * tx);
      }
    }
    x += pair ? 2 * width : width;
    i += pair ? 2 : 1;
  }
}

void CommandCreatedummy(EngineState& state) {
  std::string name;
  ReadStringExpression(state, name);
  Surface picture;
  AllocateBlankSurface(picture, 640, 480);
  FillSurface(picture, 0xFFFFFF);
  DrawPlainText(state, picture, name, 0, 180, shell::Sjis("ＭＳ ゴシック"), 50, 100, 0);
  (void)WriteUtilityBmp(picture, name);
}

// The characters of a bitmap font sheet, one cell each in this order.
constexpr std::string_view kSheetCharacters =
    " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'.?!+-=*/<>[]^\\%&$\":";

void CommandFont2bmp(EngineState& state) {
  std::string face;
  ReadStringExpression(state, face);
  ExpectComma(state);
  const int32_t w = EvaluateExpression(state);
  ExpectComma(state);
  const int32_t h = EvaluateExpression(state);
  if (w <= 0 || h <= 0 ||
      int64_t{w} * static_cast<int64_t>(kSheetCharacters.size()) > kMaxSurfaceDimension) {
    return;
  }
  Surface sheet;
  AllocateBlankSurface(sheet, w * static_cast<int32_t>(kSheetCharacters.size()), h);
  if (sheet.Empty()) return;
  for (size_t i = 0; i < kSheetCharacters.size(); ++i) {
    DrawPlainText(state, sheet, kSheetCharacters.substr(i, 1), static_cast<int32_t>(i) * w, 0, face,
                  w, h, 0xFFFFFF);
  }
  (void)WriteUtilityBmp(sheet, "testfont.bmp");
}

}  // namespace

std::span<const CommandBinding> FontSheetCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"createdummy", CommandCreatedummy},
      {"font2bmp", CommandFont2bmp},
  };
  return kCommands;
}

}  // namespace tarv
