// The text subsystem's command lists, joined by TextCommands().
#pragma once

#include <span>

#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> TextWindowCommands();       // text_window_commands.cpp
std::span<const CommandBinding> TextDisplayCommands();      // text_display_commands.cpp
std::span<const CommandBinding> WaitCommands();             // text_commands.cpp
std::span<const CommandBinding> ButtonCommands();           // button_commands.cpp
std::span<const CommandBinding> ButtonWaitCommands();       // button_wait_commands.cpp
std::span<const CommandBinding> CustomSelectionCommands();  // csel_commands.cpp
std::span<const CommandBinding> TrapCommands();             // trap_commands.cpp
std::span<const CommandBinding> TimerCommands();            // timer_commands.cpp
std::span<const CommandBinding> BacklogCommands();          // backlog_commands.cpp
std::span<const CommandBinding> SelectionCommands();        // select_commands.cpp
std::span<const CommandBinding> SystemMenuCommands();       // system_menu_commands.cpp

}  // namespace tarv
