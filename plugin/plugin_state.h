// Loaded plug-in libraries.
#pragma once

namespace tarv {

struct PluginState {};

}  // namespace tarv
