// The built-in command catalogue and the bodies bound to its names.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// A command body: reads its own arguments at the position and leaves the
// position behind them.
using CommandHandler = void (*)(EngineState& state);

struct CommandBinding {
  const char* name;
  CommandHandler handler;
};

struct CatalogueEntry {
  const char* name;
  bool definitionOnly;  // exists only in the definition block
};

// Every name of the catalogue, in byte order.
std::span<const CatalogueEntry> CommandCatalogue();

// The bodies, one list per command family; each family's list lives with
// its subsystem. A catalogue name with no body yet is reported as not built.
std::span<const CommandBinding> RunControlCommands();   // engine/run_control.cpp
std::span<const CommandBinding> ControlFlowCommands();  // engine/control_flow*.cpp
std::span<const CommandBinding> VariableCommands();     // engine/variable_commands*.cpp
std::span<const CommandBinding> FileCommands();         // engine/file_commands*.cpp
std::span<const CommandBinding> ReaderCommands();       // engine/statement_reader.cpp
std::span<const CommandBinding> TextCommands();         // text/
std::span<const CommandBinding> GraphicsCommands();     // graphics/
std::span<const CommandBinding> ArchiveCommands();      // archive/
std::span<const CommandBinding> PluginCommands();       // plugin/
std::span<const CommandBinding> SoundCommands();        // sound/
std::span<const CommandBinding> MovieCommands();        // sound/movie_commands.cpp
std::span<const CommandBinding> PersistCommands();      // persist/
std::span<const CommandBinding> WindowCommands();       // shell/window/
std::span<const CommandBinding> DialogCommands();       // shell/dialog/

// The resolved table: catalogue index -> body (null when not built).
struct ResolvedCommand {
  const char* name = nullptr;
  CommandHandler handler = nullptr;
  bool definitionOnly = false;
};
// Looks a name up in the catalogue; null when the name is not in it.
const ResolvedCommand* FindBuiltinCommand(std::string_view name);
// Every catalogue entry with its body, in byte order.
std::span<const ResolvedCommand> ResolvedCommands();

}  // namespace tarv
