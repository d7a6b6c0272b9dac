// The two lines of the version box, which `tarv --version` prints as well:
// the script language the engine plays and the engine's own version.
#pragma once

namespace tarv {

// "Tarvik Version 2.82": the language version scripts are written for.
const char* ScriptLanguageVersion();
// "tarv 0.1.0 - a visual novel engine for Linux".
const char* EngineCreditLine();

}  // namespace tarv
