// Where the player left the window, kept per title so that the next start
// opens there: the window's size and position (in window points) for the
// screen size the script had. The file lies in the XDG state folder
// ($XDG_STATE_HOME/tarv/windows, by default ~/.local/state/tarv/windows),
// named from the title folder's real path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarv::shell {

struct WindowGeometry {
  int32_t screenWidth = 0, screenHeight = 0;  // the script's screen size it was left at
  int32_t x = 0, y = 0, width = 0, height = 0;
};

// The text of a geometry file, and back; none for a broken or absurd one.
std::string FormatWindowGeometry(const WindowGeometry& g);
std::optional<WindowGeometry> ParseWindowGeometry(std::string_view text);

// The file for the title in the current folder; empty when there is no
// state folder to put it in.
std::string WindowGeometryPath();
std::optional<WindowGeometry> LoadWindowGeometry();
// Replaces the file atomically (a temporary file beside it, then a rename);
// false when it could not be written.
bool SaveWindowGeometry(const WindowGeometry& g);

// The whole multiple of the picture a window should start at on a display
// of that many dots per inch whose usable area is usable_w x usable_h
// points: 96 dpi per step (from 144 dpi on, 2), never more than fits.
int32_t StartScale(float dpi, int32_t picture_w, int32_t picture_h, int32_t usable_w,
                   int32_t usable_h);

}  // namespace tarv::shell
