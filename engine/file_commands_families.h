// The command families that FileCommands() binds, one file each.
#pragma once

#include <span>

#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> PlainFileCommands();  // fileexist, readfile, ..., globalon
std::span<const CommandBinding> CsvCommands();        // csvopen, csvread, csvwrite, ...
std::span<const CommandBinding> ProcessCommands();    // winexec, shell

}  // namespace tarv
