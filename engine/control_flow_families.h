// The command families that ControlFlowCommands() binds, one file each, and
// the statement skipping that for and break share.
#pragma once

#include <span>

#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> JumpCommands();         // goto, gosub, return, skip, tablegoto ..
std::span<const CommandBinding> LoopCommands();         // for, next, break
std::span<const CommandBinding> ConditionCommands();    // if, notif, cmp, labelexist
std::span<const CommandBinding> SubroutineCommands();   // defsub, getparam, getret
std::span<const CommandBinding> TextHookCommands();     // textgosub, pretextgosub, gettag, texec ..
std::span<const CommandBinding> DevelopmentCommands();  // testfunc

}  // namespace tarv
