/*
 * Binds script command names to the plug-in handlers; the table is static, so the returned span
 * stays valid.
 */
#include "engine/command_registry.h"
#include "plugin/plugin_hooks.h"

namespace tarv {

std::span<const CommandBinding> PluginCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"exec_dll", ExecDll},
      {"layermessage", LayerMessage},
      {"setlayer", SetLayer},
  };
  return kCommands;
}

}  // namespace tarv
