/*
 * Joins the command catalogue with the families' handler lists into one table and looks names up
 * in it. The table is built on first use and is constant afterwards. Commands stay in catalogue
 * order, and the hash slots hold only indices into them, so a lookup hashes the name, walks the
 * slots and compares names.
 */
#include "engine/command_registry.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tarv {
namespace {

struct Registry {
  std::vector<ResolvedCommand> commands;  // catalogue order
  std::vector<std::string_view> names;    // the same names, with their lengths
  std::vector<int32_t> slots;             // open addressing over names, -1 empty
};

// FNV-1a over the bytes; the cast makes the hash independent of whether char is signed.
uint32_t HashName(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// Must be a power of two, because the mask kSlots - 1 stands in for a modulo. It must also exceed
// the number of commands, since a search for an unknown name stops only at an empty slot.
constexpr size_t kSlots = 2048;

Registry BuildRegistry() {
  Registry r;
  for (const CatalogueEntry& e : CommandCatalogue())
    r.commands.push_back({e.name, nullptr, e.definitionOnly});
  for (const ResolvedCommand& c : r.commands) r.names.emplace_back(c.name);
  r.slots.assign(kSlots, -1);
  for (size_t i = 0; i < r.commands.size(); ++i) {
    // Linear probing: a taken slot sends the search to the next one, and slot 2047 wraps to 0.
    for (size_t s = HashName(r.commands[i].name) & (kSlots - 1);; s = (s + 1) & (kSlots - 1)) {
      if (r.slots[s] < 0) {
        r.slots[s] = static_cast<int32_t>(i);
        break;
      }
    }
  }
  auto find = [&](std::string_view name) -> ResolvedCommand* {
    for (size_t s = HashName(name) & (kSlots - 1);; s = (s + 1) & (kSlots - 1)) {
      if (r.slots[s] < 0) return nullptr;
      if (name == r.names[r.slots[s]]) return &r.commands[r.slots[s]];
    }
  };
  using Family = std::span<const CommandBinding> (*)();
  const Family families[] = {
      RunControlCommands, ControlFlowCommands, VariableCommands, FileCommands,   ReaderCommands,
      TextCommands,       GraphicsCommands,    ArchiveCommands,  PluginCommands, SoundCommands,
      MovieCommands,      PersistCommands,     WindowCommands,   DialogCommands};
  for (Family family : families) {
    for (const CommandBinding& b : family()) {
      ResolvedCommand* c = find(b.name);
      if (!c) {
        // A body for a name outside the catalogue is a programming error.
        std::fprintf(stderr, "tarv: command \"%s\" is not in the catalogue\n", b.name);
        std::abort();
      }
      // Names that no family binds keep the null handler; if a name is bound twice, the later
      // binding wins.
      c->handler = b.handler;
    }
  }
  return r;
}

const Registry& TheRegistry() {
  static const Registry registry = BuildRegistry();
  return registry;
}

// Command names are short: a byte loop beats a library call.
inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

const ResolvedCommand* FindBuiltinCommand(std::string_view name) {
  static const Registry& r = TheRegistry();
  for (size_t s = HashName(name) & (kSlots - 1);; s = (s + 1) & (kSlots - 1)) {
    int32_t index = r.slots[s];
    if (index < 0) return nullptr;
    if (SameName(name, r.names[index])) return &r.commands[index];
  }
}

std::span<const ResolvedCommand> ResolvedCommands() {
  return TheRegistry().commands;
}

}  // namespace tarv
