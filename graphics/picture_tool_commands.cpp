// Developer tools over pictures: a difference statistic written to a text
// file, the cylinder bend of the composed scene, and a colour gradient
// painted into the key-coloured pixels of a sprite.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/command_registry.h"
#include "engine/values.h"
#include "graphics/bmp_writer.h"
#include "graphics/composition.h"
#include "graphics/dirty_rect.h"
#include "graphics/effect_frame.h"
#include "graphics/graphics_command_families.h"
#include "graphics/picture_stretch.h"
#include "graphics/scene_arguments.h"
#include "graphics/utility_pictures.h"
#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

// How often each difference between horizontally neighbouring bytes of the
// same colour plane occurs, -255 .. 255, over all three planes.
std::array<uint32_t, 511> NeighbourDifferences(const Surface& picture) {
  std::array<uint32_t, 511> counts{};
  for (int32_t y = 0; y < picture.height; ++y) {
    const uint8_t* row = picture.Row(y);
    for (int32_t x = 1; x < picture.width; ++x) {
      for (int k = 0; k < 3; ++k) ++counts[255 + row[3 * x + k] - row[3 * (x - 1) + k]];
    }
  }
  return counts;
}

// grptest: shows the picture at the top left and writes "out.txt": the
// file name line, then "difference = count" for each difference that occurs.
void CommandGrptest(EngineState& state) {
  std::string name;
  ReadStringExpression(state, name);
  Surface picture;
  LoadUtilityPicture(state, name, picture);
  if (!picture.Empty()) {
    ShowSurfaceArea(state, picture,
                    shell::Rect{0, 0, std::min(picture.width, 640), std::min(picture.height, 480)});
  }
  std::string text = "\"" + name + "\" " + shell::Sjis("解析結果") + "\n";
  const std::array<uint32_t, 511> counts = NeighbourDifferences(picture);
  for (size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 0) continue;
    char line[48];
    std::snprintf(line, sizeof line, "%d = %u\n", static_cast<int>(i) - 255, counts[i]);
    text += line;
  }
  (void)ReplaceFileWith(shell::PathForNewFile("out.txt"),
                        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Every column x is stretched back over the whole height from its rows
// s .. H - s - 1, s = |W (1 - cos((x - W/2) 3.14 / W)) / 24|, which bends
// the picture onto a cylinder.
void CommandPanoramatest(EngineState& state) {
  RefreshScene(state, nullptr);
  Surface& scene = state.graphics.scene.sceneBuffer;
  if (scene.bitsPerPixel != 24 || scene.Empty()) return;
  const int32_t w = scene.width, h = scene.height;
  Surface column, stretched;
  if (CreateSurface(column, 1, h) != SurfaceResult::Ok ||
      CreateSurface(stretched, 1, h) != SurfaceResult::Ok) {
    return;
  }
  for (int32_t x = 0; x < w; ++x) {
    const auto s =
        static_cast<int32_t>(std::fabs(w * (1 - std::cos((x - w / 2) * 3.14 / w)) * (1.0 / 24)));
    const int32_t rows = h - 2 * s;
    if (s <= 0 || rows <= 0) continue;
    // The column's rows s .. H - s - 1 as a picture of their own height.
    const BlitTarget cut{column.pixels.data(), 1, rows, column.stride};
    for (int32_t y = 0; y < rows; ++y) std::copy_n(scene.Row(s + y) + 3 * x, 3, cut.Row(y));
    StretchAveraged(cut, TargetOf(stretched));
    for (int32_t y = 0; y < h; ++y) std::copy_n(stretched.Row(y), 3, scene.Row(y) + 3 * x);
  }
  ShowSurfaceArea(state, scene, ScreenRect(state));
}

void CommandSpRgbGradation(EngineState& state) {
  const int32_t n = EvaluateExpression(state);
  std::array<int32_t, 10> v{};  // r1, g1, b1, r2, g2, b2, key r, key g, key b, mask
  for (int32_t& value : v) {
    ExpectComma(state);
    value = EvaluateExpression(state);
  }
  if (n != -1 && (n < 0 || n >= kSpriteCount)) ReportUndefinedSprite(state, n);
  Surface& picture =
      n == -1 ? state.text.window.backgroundPicture : state.graphics.scene.sprites[n].surface;
  if (picture.Empty() || picture.bitsPerPixel != 24) return;
  const int32_t visible = VisibleCellWidth(picture);
  const uint8_t key[3] = {static_cast<uint8_t>(v[8]), static_cast<uint8_t>(v[7]),
                          static_cast<uint8_t>(v[6])};
  auto is_key = [&](int32_t x, int32_t y) {
    const uint8_t* p = picture.Row(y) + 3 * x;
    return p[0] == key[0] && p[1] == key[1] && p[2] == key[2];
  };
  int32_t first = -1, last = -1;
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < visible; ++x) {
      if (!is_key(x, y)) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  }
  if (first < 0) return;
  const int64_t span = last - first;
  const bool has_mask = picture.mode == kModeAlpha;
  for (int32_t y = first; y <= last; ++y) {
    const int64_t k = y - first;
    uint8_t colour[3];  // blue, green, red
    for (int c = 0; c < 3; ++c) {
      const int64_t from = v[2 - c], to = v[5 - c];
      colour[c] = static_cast<uint8_t>(span == 0 ? from : (from * (span - k) + to * k) / span);
    }
    for (int32_t x = 0; x < visible; ++x) {
      if (!is_key(x, y)) continue;
      std::copy_n(colour, 3, picture.Row(y) + 3 * x);
      if (has_mask) std::fill_n(picture.Row(y) + 3 * (x + visible), 3, static_cast<uint8_t>(v[9]));
    }
  }
  if (n == -1) {
    const TextWindow& w = state.text.window;
    MarkDirty(state, w.x1, w.y1, w.x2, w.y2);
  } else {
    MarkSpriteDirty(state, state.graphics.scene.sprites[n]);
  }
}

}  // namespace

std::span<const CommandBinding> PictureToolCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"grptest", CommandGrptest},
      {"panoramatest", CommandPanoramatest},
      {"sp_rgb_gradation", CommandSpRgbGradation},
  };
  return kCommands;
}

}  // namespace tarv
