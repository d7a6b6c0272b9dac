// The command line of the tarv program.
#pragma once

#include <cstdint>
#include <string>

namespace tarv::app {

struct Options {
  bool headless = false;
  bool fullscreen = false;
  bool listCommands = false;
  bool check = false;
  bool version = false;
  bool help = false;
  std::string eventsFile;
  std::string textLog;
  std::string soundLog;
  std::string screenshotDir;
  std::string saveDir;  // --save-dir: every persistence file goes there
  uint32_t limitMs = 600000;
  std::string lang;  // "ja", "en", or empty: from the locale
  std::string titleDir = ".";
};

// Parses argv; on a bad option writes the reason to `error` and returns false.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
// The usage text printed by --help.
const char* UsageText();

}  // namespace tarv::app
