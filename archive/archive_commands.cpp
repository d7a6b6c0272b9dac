// tva, tv2, tv3, tvadir, addtvadir, arc: archive mode, the variant prefix,
// the archive folders and the archives read through plug-ins.
#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/values.h"

namespace tarv {
namespace {

void CommandTva(EngineState& state) {
  state.archives.archiveMode = true;
}

void CommandTv2(EngineState& state) {
  state.archives.archiveMode = true;
  state.archives.oneBytePrefix = true;
}

void CommandTv3(EngineState& state) {
  state.archives.archiveMode = true;
  state.archives.twoBytePrefix = true;
}

// A folder argument without one trailing backslash.
void ReadFolder(EngineState& state, std::string& folder) {
  ReadStringExpression(state, folder);
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
}

void CommandTvadir(EngineState& state) {
  ReadFolder(state, state.archives.archiveFolder);
}

void CommandAddtvadir(EngineState& state) {
  ReadFolder(state, state.archives.secondFolder);
}

void CommandArc(EngineState& state) {
  std::string registration;
  ReadStringExpression(state, registration);
  if (state.archives.pluginArchives.size() >= ArchiveState::kMaxPluginArchives) {
    ScriptError(state, "エラー", "SPI設定が多すぎます。");
  }
  state.archives.pluginArchives.push_back(std::move(registration));
}

}  // namespace

std::span<const CommandBinding> ArchiveCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"addtvadir", CommandAddtvadir},
      {"arc", CommandArc},
      {"tv2", CommandTv2},
      {"tv3", CommandTv3},
      {"tva", CommandTva},
      {"tvadir", CommandTvadir},
  };
  return kCommands;
}

}  // namespace tarv
