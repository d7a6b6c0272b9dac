// The command families that VariableCommands() binds, one file each.
#pragma once

#include <span>

#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> AssignmentCommands();   // mov, mov3 .. mov10, movl
std::span<const CommandBinding> ArithmeticCommands();   // add .. mod, inc, dec, rnd, sin ..
std::span<const CommandBinding> StringCommands();       // itoa, atoi, len, mid, split ..
std::span<const CommandBinding> HostQueryCommands();    // date, time, getversion, getreg, getini
std::span<const CommandBinding> DeclarationCommands();  // dim, intlimit, numalias, stralias

}  // namespace tarv
