// Stand-in until plug-in libraries can be loaded: no effect library is found.
#include "graphics/effect_plugin.h"

namespace tarv {

bool CallEffectPlugin(EngineState& /*state*/, std::string_view /*library*/,
                      std::string_view /*parameters*/, const DirtyRect& /*area*/,
                      int32_t /*duration*/) {
  return false;
}

}  // namespace tarv
