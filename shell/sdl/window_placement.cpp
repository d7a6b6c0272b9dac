// Where the window goes: at its first showing the size and position the
// player left it at for this title (or the picture at a whole multiple that
// suits the display's density, centred), remembered again at exit; and
// full screen, made by hand on an X server without a window manager.
#include <algorithm>

#include "shell/platform/process_exit.h"
#include "shell/platform/window_geometry.h"
#include "shell/sdl/sdl_backend.h"

// Last: Xlib's macros (None, Bool, ...) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tarv::shell {
namespace {

// True when some display's bounds hold the point.
bool OnSomeDisplay(int x, int y) {
  int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w &&
        y < r.y + r.h) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool SdlPlatform::WindowManagerRunning() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // A window manager that can make windows full screen announces itself on
  // the root window (_NET_SUPPORTING_WM_CHECK).
  Display* display = info.info.x11.display;
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                  XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
               type == XA_WINDOW && items == 1;
  if (data) XFree(data);
  return found;
}

int SdlPlatform::ChooseStartScale() const {
  // A desktop that scales windows itself gives more drawable pixels per
  // point: its scale is already applied.
  if (PixelsPerPoint() > 1.01f) return 1;
  int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  float dpi = 0;
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 ||
      SDL_GetDisplayUsableBounds(display, &usable) != 0) {
    return 1;
  }
  // Room for the menu bar and the window's frame.
  return StartScale(dpi, window_picture_.width, window_picture_.height + 60, usable.w, usable.h);
}

void SdlPlatform::PlaceWindowAtFirstShow() {
  placed_ = true;
  start_scale_ = ChooseStartScale();
  std::optional<WindowGeometry> g = LoadWindowGeometry();
  if (g && g->screenWidth == window_picture_.width && g->screenHeight == window_picture_.height) {
    SDL_SetWindowSize(window_, g->width, g->height);
    if (OnSomeDisplay(g->x, g->y)) {
      SDL_SetWindowPosition(window_, g->x, g->y);
    } else {
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    windowed_ = *g;
  } else {
    RestoreWindowSize();
  }
  geometry_cleanup_id_ = RegisterExitCleanup([this] {
    if (windowed_) SaveWindowGeometry(*windowed_);
  });
}

void SdlPlatform::NoteWindowGeometry() {
  if (!shown_ || fullscreen_) return;
  Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  WindowGeometry g;
  g.screenWidth = window_picture_.width;
  g.screenHeight = window_picture_.height;
  SDL_GetWindowPosition(window_, &g.x, &g.y);
  SDL_GetWindowSize(window_, &g.width, &g.height);
  windowed_ = g;
}

void SdlPlatform::RestoreWindowedGeometry() {
  if (windowed_ && windowed_->screenWidth == window_picture_.width &&
      windowed_->screenHeight == window_picture_.height) {
    SDL_SetWindowSize(window_, windowed_->width, windowed_->height);
    SDL_SetWindowPosition(window_, windowed_->x, windowed_->y);
    return;
  }
  RestoreWindowSize();
}

bool SdlPlatform::ApplyFullscreen(bool on) {
  if (on) {
    bare_fullscreen_ = !WindowManagerRunning();
    if (!bare_fullscreen_)
      return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    // Nobody would resize the window for the full-screen request: cover the
    // display with a borderless window instead.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0) {
      return false;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_RaiseWindow(window_);
    return true;
  }
  if (bare_fullscreen_) {
    bare_fullscreen_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    return true;
  }
  return SDL_SetWindowFullscreen(window_, 0) == 0;
}

}  // namespace tarv::shell
