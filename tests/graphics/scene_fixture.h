// In-process scene tests: an engine state on a virtual clock whose platform
// records every picture presented, with helpers to make pictures and to run
// script lines.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "engine/statement_reader.h"
#include "engine/subsystem_hooks.h"
#include "engine/token.h"
#include "graphics/screen_surfaces.h"
#include "shell/platform/platform.h"

namespace tarv::testing {

// Runs the engine inside the test process and reads its drawing back as pixels. The test base
// links a platform with a virtual clock to the engine state, sets the screen size, then creates
// the surfaces and resets the graphics. Tests place pictures directly or run script lines, then
// compare pixels from the scene buffer, the display surface or the window picture. Colours are
// given as 0xRRGGBB but kept as blue, green, red, the byte order the pixel helpers use in 24-bit
// rows.
struct Pixel {
  uint8_t blue = 0, green = 0, red = 0;
  bool operator==(const Pixel&) const = default;
};

inline Pixel Rgb(uint32_t rgb) {
  return {static_cast<uint8_t>(rgb & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
          static_cast<uint8_t>((rgb >> 16) & 0xFF)};
}

inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
  return out << "(b" << int(p.blue) << " g" << int(p.green) << " r" << int(p.red) << ")";
}

// floor(a * b / 255), the engine's table rule, written out.
inline uint8_t T(uint32_t a, uint32_t b) {
  // For inputs up to 255 the product is at most 65025 and the result fits a byte: T(100, 128) =
  // 12800 / 255 = 50.
  return static_cast<uint8_t>(a * b / 255);
}

// Makes a fresh temporary folder the working folder, where pictures named
// by tags are looked for; removed again afterwards.
class WorkingFolder {
 public:
  WorkingFolder() {
    // mkdtemp writes the final name into this array, so it must be writable and end in the six X.
    char pattern[] = "/tmp/tarv-scene-XXXXXX";
    folder_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  ~WorkingFolder() {
    // Leaves the folder before deleting it, so relative paths work again afterwards.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  // A copy would delete the folder in its destructor while the other object still used it.
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  // A 24-bit BMP file whose pixel (x, y) is colour(x, y) (0xRRGGBB).
  template <typename F>
  void WriteBmp(const std::string& name, int32_t w, int32_t h, F colour) const {
    // BMP rows are padded to a multiple of 4 bytes: width 6 needs 18 bytes and gets 21 / 4 * 4 =
    // 20.
    const int32_t stride = (w * 3 + 3) / 4 * 4;
    // The headers take 14 + 40 = 54 bytes. Zero filling also covers the row padding and the
    // compression field, where 0 means uncompressed.
    std::string bytes(54 + static_cast<size_t>(stride) * h, '\0');
    auto le32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    bytes[0] = 'B', bytes[1] = 'M';
    le32(2, static_cast<uint32_t>(bytes.size()));
    le32(10, 54);
    le32(14, 40);
    le32(18, static_cast<uint32_t>(w));
    le32(22, static_cast<uint32_t>(h));
    bytes[26] = 1, bytes[28] = 24;
    for (int32_t y = 0; y < h; ++y) {
      // A positive height means the bottom row is stored first, so y = 0 goes to the last row of
      // the file.
      const size_t row = 54 + static_cast<size_t>(h - 1 - y) * stride;
      for (int32_t x = 0; x < w; ++x) {
        const uint32_t c = colour(x, y);
        bytes[row + 3 * x] = static_cast<char>(c);
        bytes[row + 3 * x + 1] = static_cast<char>(c >> 8);
        bytes[row + 3 * x + 2] = static_cast<char>(c >> 16);
      }
    }
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
  }

 private:
  std::string folder_;
  std::filesystem::path previous_;
};

struct Frame {
  uint32_t time = 0;
  shell::PixelBuffer picture;
};

class RecordingPlatform final : public shell::Platform {
 public:
  uint32_t Now() override { return clock; }
  // Returns at once; only the clock moves, so long waits cost no real time.
  void Sleep(uint32_t ms) override { clock += ms; }
  void Present() override { frames.push_back({clock, window_picture_}); }
  // A partial present is recorded as a whole frame too.
  void Present(const shell::Rect&) override { Present(); }

  uint32_t clock = 1000;
  std::vector<Frame> frames;
};

inline Pixel PixelAt(const shell::PixelBuffer& p, int32_t x, int32_t y) {
  const uint8_t* q = p.RowFromTop(y) + 3 * x;
  return {q[0], q[1], q[2]};
}
inline Pixel PixelAt(const Surface& s, int32_t x, int32_t y) {
  const uint8_t* q = s.Row(y) + 3 * x;
  return {q[0], q[1], q[2]};
}
inline void PutPixel(Surface& s, int32_t x, int32_t y, Pixel p) {
  uint8_t* q = s.Row(y) + 3 * x;
  q[0] = p.blue;
  q[1] = p.green;
  q[2] = p.red;
}

// A 24-bit picture whose pixel (x, y) is f(x, y).
template <typename F>
Surface MakePicture(int32_t w, int32_t h, F f) {
  Surface s;
  AllocateBlankSurface(s, w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) PutPixel(s, x, y, f(x, y));
  }
  return s;
}

inline Surface SolidPicture(int32_t w, int32_t h, uint32_t rgb) {
  return MakePicture(w, h, [&](int32_t, int32_t) { return Rgb(rgb); });
}

class SceneTest : public ::testing::Test {
 protected:
  explicit SceneTest(int32_t width = 64, int32_t height = 48) {
    state.platform = &platform;
    state.script.screenWidth = width;
    state.script.screenHeight = height;
    platform.SetScreenSize(width, height);
    CreateScreenSurfaces(state);
    ResetGraphicsForStory(state);
    // Drops anything presented during set-up, so frame 0 is the test's own.
    platform.frames.clear();
  }

  // Runs script lines (commands separated by line feeds or ":").
  void Run(std::string_view lines, bool definition_mode = false) {
    ScriptState& s = state.script;
    s.buffer.text = std::string(lines) + "\n";
    s.buffer.text.push_back('\0');
    // Counts the added line feed but not the final zero byte: "print 1" gives a text of 9 bytes
    // and length 8.
    s.buffer.length = static_cast<int32_t>(s.buffer.text.size() - 1);
    s.position = 0;
    s.definitionMode = definition_mode;
    for (;;) {
      SkipBlanks(state);
      unsigned char c = PeekByte(state);
      if (c == 0) break;
      if (c == '\n' || c == ':') {
        ++s.position;
        continue;
      }
      Token token;
      ReadToken(state, token);
      // An empty token would leave the loop with no command to run. The assertion returns from Run
      // only, so the calling test goes on.
      ASSERT_FALSE(token.Empty()) << "no command at " << s.position;
      // The loop resumes wherever the command leaves the position, normally after its arguments.
      DispatchCommand(state, token.View());
    }
  }

  // Puts a picture into sprite slot n, shown at (x, y).
  SpriteSlot& PutSprite(int32_t n, Surface picture, int32_t x, int32_t y, int32_t visible = 1) {
    SpriteSlot& s = state.graphics.scene.sprites[n];
    s.tag = "sprite" + std::to_string(n);
    s.surface = std::move(picture);
    // Set after the move, which replaces the whole surface including its tag.
    s.surface.tag = s.tag;
    s.x = x;
    s.y = y;
    s.visible = visible;
    return s;
  }

  StandingPicture& PutStanding(int32_t slot, Surface picture, int32_t x, int32_t y) {
    StandingPicture& p = state.graphics.scene.standing[slot];
    p.tag = "standing" + std::to_string(slot);
    p.surface = std::move(picture);
    p.surface.tag = p.tag;
    p.x = x;
    p.y = y;
    return p;
  }

  void SetBackground(Surface picture) {
    state.graphics.scene.backgroundSurface = std::move(picture);
    state.graphics.scene.backgroundTag = "test";
  }

  Pixel Scene(int32_t x, int32_t y) { return PixelAt(state.graphics.scene.sceneBuffer, x, y); }
  Pixel Window(int32_t x, int32_t y) { return PixelAt(platform.WindowPicture(), x, y); }
  Pixel Display(int32_t x, int32_t y) { return PixelAt(state.graphics.scene.displaySurface, x, y); }

  // Declared before the state, which points to it, so it is destroyed after the state.
  RecordingPlatform platform;
  EngineState state;
};

}  // namespace tarv::testing
