/*
 * Carries the engine, pictures and text across the border between tarv and a plug-in. A
 * PluginCallScope stores the engine in a thread-local pointer for the length of a call, and
 * EngineOfPluginCall reads it back. The context functions fill one thread-local record per
 * picture, so asking again for the same context overwrites the earlier description. Text results
 * are copied out by FillTextResult before a call and back by TakeTextResult after it.
 */
#include "plugin/plugin_calls.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "shell/platform/platform.h"

namespace tarv {
namespace {

thread_local EngineState* t_engine = nullptr;

// The contexts handed to plug-ins; one set per thread, like the engine pointer.
thread_local TarvSurface t_window{}, t_display{}, t_scene{};

// Clears the record first, so unusable input leaves zero sizes and null bits; the returned pointer
// itself is never null.
TarvDC Describe(TarvSurface& out, uint8_t* bits, int32_t width, int32_t height, int32_t stride) {
  out = {};
  if (bits && width > 0 && height > 0) out = {width, height, stride, 0, bits};
  return &out;
}

TarvDC DescribeSurface(TarvSurface& out, Surface& s) {
  if (s.bitsPerPixel != 24 || s.Empty()) return Describe(out, nullptr, 0, 0, 0);
  return Describe(out, s.pixels.data(), s.width, s.height, s.stride);
}

}  // namespace

// The previous pointer is kept in outer_, so scopes must end in reverse order of their creation,
// as local objects do.
PluginCallScope::PluginCallScope(EngineState& state) : state_(state), outer_(t_engine) {
  t_engine = &state;
  ++state.plugins.callDepth;
}

PluginCallScope::~PluginCallScope() {
  --state_.plugins.callDepth;
  t_engine = outer_;
}

EngineState* EngineOfPluginCall() {
  return t_engine;
}

TarvDC WindowContext(EngineState& state) {
  shell::PixelBuffer& p = state.platform->WindowPicture();
  return Describe(t_window, p.bytes.empty() ? nullptr : p.bytes.data(), p.width, p.height,
                  p.stride);
}

TarvDC DisplayContext(EngineState& state) {
  return DescribeSurface(t_display, state.graphics.scene.displaySurface);
}

TarvDC SceneContext(EngineState& state) {
  return DescribeSurface(t_scene, state.graphics.scene.sceneBuffer);
}

void FillTextResult(const EngineState& state, TextResultBuffer& buffer) {
  buffer.fill(0);
  const std::string& text = state.control.lastResultText;
  // At most 2047 bytes are copied; the zero fill above then supplies the terminator.
  std::memcpy(buffer.data(), text.data(), std::min(text.size(), buffer.size() - 1));
}

void TakeTextResult(EngineState& state, TextResultBuffer& buffer) {
  // The plug-in may have filled the whole buffer, and assign reads up to the first 0 byte.
  buffer.back() = 0;
  state.control.lastResultText.assign(buffer.data());
}

void SplitLibraryText(std::string_view text, std::string_view& library,
                      std::string_view& parameters) {
  size_t slash = text.find('/');
  // Without a slash, substr up to npos takes the whole text. "fx.dll/a/b" gives library "fx.dll"
  // and parameters "a/b".
  library = text.substr(0, slash);
  parameters = slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
}

void* ProgramModule() {
  static void* module = dlopen(nullptr, RTLD_NOW);
  return module;
}

}  // namespace tarv
