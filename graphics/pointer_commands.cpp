// mousecursor: a cursor file's picture as the mouse pointer, or the system
// arrow again.
#include <cstdio>
#include <string>

#include "archive/extract.h"
#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "graphics/cursor_decoder.h"
#include "graphics/graphics_command_families.h"
#include "shell/platform/platform.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

// A cursor extracted from the archives, deleted when done.
struct ExtractedCursor {
  std::string path;
  ~ExtractedCursor() {
    if (!path.empty()) std::remove(path.c_str());
  }
};

void SetCursorFile(EngineState& state, const std::string& name) {
  ExtractedCursor extracted;
  std::string path;
  if (std::optional<std::string> loose = shell::ResolveResource(name);
      loose && shell::ResourceExists(name)) {
    path = *loose;
  } else if (ExtractToTemp(state, name, extracted.path)) {
    path = extracted.path;
  } else {
    ScriptError(state, "エラー", "カーソルファイルが見つかりません。");
  }
  std::string bytes;
  shell::PointerPicture picture;
  // A file that is no cursor leaves the pointer as it is.
  if (!shell::ReadWholeFile(path, bytes) ||
      !DecodeCursor(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                    picture)) {
    return;
  }
  state.platform->SetPointerPicture(&picture);
  state.graphics.overlays.mouseCursor = name;
}

void CommandMousecursor(EngineState& state) {
  SkipBlanks(state);
  const unsigned char c = PeekByte(state);
  if (c == '"' || c == '$') {
    std::string name;
    ReadStringExpression(state, name);
    SetCursorFile(state, name);
    return;
  }
  Token word;
  ReadToken(state, word);
  if (word.View() != "off") {
    ScriptError(state, "エラー", "mousecursorのパラメータは、offかファイル名です。");
  }
  state.platform->SetPointerPicture(nullptr);
  state.graphics.overlays.mouseCursor.clear();
}

}  // namespace

std::span<const CommandBinding> PointerCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"mousecursor", CommandMousecursor},
  };
  return kCommands;
}

}  // namespace tarv
