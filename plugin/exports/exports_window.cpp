// Exported functions: the window, its pictures, input, the font and the
// archives.
#include <algorithm>
#include <cstring>

#include "archive/archive_index.h"
#include "graphics/effect_frame.h"
#include "plugin/exports/export_support.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"

using tarv::EngineOfPluginCall;
using tarv::EngineState;

namespace {

// Copies text into a buffer of `size` bytes, always terminated.
void CopyTerminated(char* out, size_t size, const std::string& text) {
  // The size must be at least 1, or the subtraction wraps round. With 32 bytes, a text of 40 is
  // cut to 31 and the terminator takes the last byte.
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

}  // namespace

TARV_EXPORT void* TarvGetWindow(void) {
  EngineState* state = EngineOfPluginCall();
  return state ? state->platform : nullptr;
}

// Either pointer may be null; the height is also the return value, and 0 means there is no current
// plug-in call.
TARV_EXPORT int32_t TarvGetWindowSize(int32_t* width, int32_t* height) {
  EngineState* state = EngineOfPluginCall();
  if (!state) return 0;
  if (width) *width = state->script.screenWidth;
  if (height) *height = state->script.screenHeight;
  return state->script.screenHeight;
}

TARV_EXPORT TarvDC TarvGetDestDC(void) {
  EngineState* state = EngineOfPluginCall();
  return state ? tarv::DisplayContext(*state) : nullptr;
}

TARV_EXPORT TarvDC TarvGetSrcDC(void) {
  EngineState* state = EngineOfPluginCall();
  return state ? tarv::SceneContext(*state) : nullptr;
}

TARV_EXPORT int32_t TarvRefreshWindow(void) {
  EngineState* state = EngineOfPluginCall();
  // Returns 0 and shows nothing until the screen surfaces are ready.
  if (!state || !tarv::ScreenSurfacesReady(*state)) return 0;
  tarv::ShowSurfaceArea(*state, state->graphics.scene.displaySurface, tarv::ScreenRect(*state));
  return 1;
}

// Meant to be called repeatedly from a running effect: it shows the drawing so far, then handles
// the waiting events. A result of 1 tells the effect that quitting was requested, perhaps by one
// of those events.
TARV_EXPORT int32_t TarvDoEvents(void) {
  EngineState* state = EngineOfPluginCall();
  if (!state) return 0;
  // What an effect drew into the window's context becomes visible here.
  state->platform->Present();
  tarv::PumpAllPending(*state);
  return state->script.quitRequested ? 1 : 0;
}

// The face buffer must hold TARV_FACE_NAME_SIZE bytes, because its length is not passed in.
TARV_EXPORT int32_t TarvGetFontType(char* face, int32_t* index) {
  EngineState* state = EngineOfPluginCall();
  if (!state || !face) return 0;
  const std::string& name = state->text.window.faceName;
  CopyTerminated(face, TARV_FACE_NAME_SIZE, name);
  const std::vector<std::string>& fonts = state->window.fontTable;
  auto found = std::find(fonts.begin(), fonts.end(), name);
  // When the face is not in the font table, index is left untouched although the call still
  // returns 1; a caller should set it beforehand.
  if (index && found != fonts.end()) *index = static_cast<int32_t>(found - fonts.begin());
  return 1;
}

// Tells the plug-in where an archived file lies without reading it. The outputs are optional and
// stay unwritten when the name is not found; the path buffer must hold TARV_ARCHIVE_PATH_SIZE
// bytes.
TARV_EXPORT int32_t TVAGetFile(const char* name, char* archive_path, int32_t* position,
                               int32_t* length) {
  EngineState* state = EngineOfPluginCall();
  if (!state || !name) return 0;
  std::optional<tarv::ArchiveEntryLocation> entry = tarv::FindArchiveEntry(state->archives, name);
  if (!entry) return 0;
  if (archive_path) CopyTerminated(archive_path, TARV_ARCHIVE_PATH_SIZE, entry->archivePath);
  if (position) *position = static_cast<int32_t>(entry->position);
  // This is the length after unpacking, which for a compressed entry differs from the bytes stored
  // at the position.
  if (length) *length = static_cast<int32_t>(entry->uncompressedLength);
  return 1;
}
