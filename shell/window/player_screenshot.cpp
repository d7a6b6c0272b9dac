/*
 * Saves the window picture as a PNG named after the current directory and the local time.
 * SavePlayerScreenshot picks a free name, writes a temporary file and renames it, so the final
 * name appears only after the picture was written.
 */
#include "shell/window/player_screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "shell/headless/screenshot.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

namespace fs = std::filesystem;

// Takes an unsigned char so that bytes from 0x80 up pass; as negative values they would fall below
// 0x20.
bool Unsafe(unsigned char c) {
  return c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
         c == '<' || c == '>' || c == '|' || c == 0x7F;
}

}  // namespace

std::string PlayerPicturesFolder() {
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return (fs::path(home) / "Pictures").string();
  }
  return {};
}

std::string PlayerScreenshotName(const std::string& title_folder, std::time_t when) {
  std::string title = fs::path(title_folder).filename().string();
  for (char& c : title) {
    if (Unsafe(static_cast<unsigned char>(c))) c = '_';
  }
  // The root directory, for example, has an empty file name.
  if (title.empty() || title == "." || title == "..") title = "tarv";
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return title + "-" + stamp + ".png";
}

void SavePlayerScreenshot(EngineState& state) {
  const std::string folder = PlayerPicturesFolder();
  std::error_code error;
  // create_directories also returns false for a folder that already exists, so only the error code
  // tells a failure.
  if (folder.empty() || (!fs::create_directories(folder, error) && error)) {
    std::fprintf(stderr, "tarv: screenshot not saved: no pictures folder\n");
    return;
  }
  const std::string name =
      PlayerScreenshotName(fs::current_path(error).string(), std::time(nullptr));
  // Two in the same second get a number.
  fs::path path = fs::path(folder) / name;
  // Cuts off the four characters of ".png": "x.png" becomes "x-2.png", then "x-3.png".
  for (int n = 2; fs::exists(path) && n < 1000; ++n) {
    path = fs::path(folder) / (name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".png");
  }
  const std::string temporary = path.string() + ".writing";
  std::string reason;
  if (!shell::WritePng(state.platform->WindowPicture(), temporary, reason) ||
      std::rename(temporary.c_str(), path.c_str()) != 0) {
    // Removes what a failed write or rename left behind.
    std::remove(temporary.c_str());
    std::fprintf(stderr, "tarv: screenshot not saved: %s\n",
                 reason.empty() ? "cannot rename" : reason.c_str());
  }
}

}  // namespace tarv
