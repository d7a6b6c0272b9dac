// The player's screenshot key (F12, and the window menu's entry): the window
// picture as a PNG in the player's pictures folder, never in the title's.
#pragma once

#include <ctime>
#include <string>

#include "engine/engine_state.h"

namespace tarv {

// $XDG_PICTURES_DIR, else ~/Pictures (empty when neither is known).
std::string PlayerPicturesFolder();
// "TITLE-YYYYMMDD-HHMMSS.png" for the title folder's name and the local time;
// characters a file name should not hold become "_".
std::string PlayerScreenshotName(const std::string& title_folder, std::time_t when);
// Writes the window picture (without menu or dialogs) into the pictures
// folder, made when missing; a failure is said on standard error.
void SavePlayerScreenshot(EngineState& state);

}  // namespace tarv
