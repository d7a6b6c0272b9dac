// In-process runs of small scripts for the text tests: the engine on a
// virtual clock, clicks answered after a chosen delay, and the window
// picture read back afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cstdio>
#include "engine/engine_state.h"
#include "shell/platform/platform.h"

#include "engine/labels.h"
#include "engine/run_control.h"
#include "engine/statement_reader.h"
#include "engine/subsystem_hooks.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {

// The font every picture test renders with (Debian fonts-ipafont-gothic).
inline constexpr const char* kTestFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

class TestPlatform final : public shell::Platform {
 public:
  uint32_t Now() override { return clock_; }
  void Sleep(uint32_t ms) override { clock_ += ms; }
  void EnteringInputWait(shell::InputWait kind) override;
  void LeavingInputWait() override { click_due_ = 0; }
  void PumpInput() override;
  void Present(const shell::Rect& area) override {
    presents.push_back(area);
    if (onPresent) onPresent(window_picture_, area);
  }
  void Present() override { Present({0, 0, window_picture_.width, window_picture_.height}); }

  // Called with the window picture at every presentation.
  std::function<void(const shell::PixelBuffer&, const shell::Rect&)> onPresent;

  uint32_t clickDelay = 100;         // a click wait is answered this many ms after it starts
  std::vector<uint32_t> waitStarts;  // when each click wait began
  std::vector<shell::Rect> presents;

 private:
  uint32_t clock_ = 0;
  uint32_t click_due_ = 0;  // 0: none
};

class TextRun {
 public:
  TextRun();
  // Runs the script (UTF-8, stored as Shift-JIS) from *define; it must end
  // with "definereset", which brings the run back here.
  void Run(const std::string& script_utf8);

  // The platform outlives the engine state, whose sound system closes its
  // audio through it.
  TestPlatform platform;
  EngineState state;
  // Runs after ResetToStart, before the story's first statement.
  std::function<void(EngineState&)> afterReset;

  // The window picture's pixel (blue, green, red) at (x, y) from the top.
  uint32_t PixelAt(int32_t x, int32_t y) const;
  // Sum of (r+g+b) over a rectangle of the window picture.
  uint64_t InkIn(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
  // Writes the window picture as a binary PPM (for looking at failures).
  void SavePpm(const std::string& path) const;
};

// The script header every text test uses: the fixed font as the default face.
std::string FontHeader();

inline void TestPlatform::EnteringInputWait(shell::InputWait /*kind*/) {
  waitStarts.push_back(clock_);
  click_due_ = clock_ + clickDelay;  // the player clicks clickDelay ms later
}

inline void TestPlatform::PumpInput() {
  if (click_due_ == 0 || clock_ < click_due_) return;
  click_due_ = 0;
  shell::Message up;
  up.kind = shell::MessageKind::ButtonUp;
  up.button = shell::MouseButton::Left;
  queue_.Post(up);
}

inline TextRun::TextRun() {
  state.platform = &platform;
  platform.SetScreenSize(640, 480);
}

// Loads the script (UTF-8, stored as Shift-JIS) into the state, runs the
// definition block and then the story from *start.
inline void RunScriptIn(EngineState& state, const std::string& script_utf8,
                        const std::function<void(EngineState&)>& after_reset = {}) {
  ScriptState& s = state.script;
  s.buffer.text = ToSjis(script_utf8);
  s.buffer.length = static_cast<int32_t>(s.buffer.text.size());
  s.buffer.textFilesMode = 1;
  s.buffer.fileEnd.fill(s.buffer.length);
  RestoreTextDefaults(state);
  CreateScreenSurfaces(state);
  ClearScreenTables(state);
  BuildLabelTable(state);
  s.position = 0;
  RunStatements(state, true);
  FinishDefinitionBlock(state);
  ResetToStart(state);
  if (after_reset) after_reset(state);
  RunStatements(state, false);
}

inline void TextRun::Run(const std::string& script_utf8) {
  RunScriptIn(state, script_utf8, afterReset);
}

inline uint32_t TextRun::PixelAt(int32_t x, int32_t y) const {
  const shell::PixelBuffer& b = const_cast<TestPlatform&>(platform).WindowPicture();
  const uint8_t* p = b.RowFromTop(y) + 3 * x;
  return (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
}

inline uint64_t TextRun::InkIn(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  const shell::PixelBuffer& b = const_cast<TestPlatform&>(platform).WindowPicture();
  uint64_t sum = 0;
  for (int32_t y = top; y < bottom; ++y) {
    const uint8_t* row = b.RowFromTop(y);
    for (int32_t x = 3 * left; x < 3 * right; ++x) sum += row[x];
  }
  return sum;
}

inline void TextRun::SavePpm(const std::string& path) const {
  const shell::PixelBuffer& b = const_cast<TestPlatform&>(platform).WindowPicture();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", b.width, b.height);
  for (int32_t y = 0; y < b.height; ++y) {
    const uint8_t* row = b.RowFromTop(y);
    for (int32_t x = 0; x < b.width; ++x) {
      unsigned char rgb[3] = {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
      std::fwrite(rgb, 1, 3, f);
    }
  }
  std::fclose(f);
}

inline std::string FontHeader() {
  return std::string("*define\ndefaultfont \"") + kTestFontFile + "\"\n";
}

}  // namespace tarv::testing
