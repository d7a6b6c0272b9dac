#include "shell/sdl/sdl_platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/headless/screenshot.h"
#include "shell/platform/process_exit.h"
#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {

SdlPlatform::SdlPlatform(bool fullscreen, std::string screenshot_dir,
                         std::optional<EventPlayer> player)
    : screenshot_dir_(std::move(screenshot_dir)),
      player_(std::move(player)),
      origin_(SDL_GetTicks64()) {
  fullscreen_ = fullscreen;
}

SdlPlatform::~SdlPlatform() {
  if (cleanup_id_) UnregisterExitCleanup(cleanup_id_);
  if (geometry_cleanup_id_) UnregisterExitCleanup(geometry_cleanup_id_);
  box_.reset();
  indicator_view_.reset();
  dialog_view_.reset();
  CloseAudio();
  menu_view_.reset();
  custom_cursor_.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  if (video_texture_) SDL_DestroyTexture(video_texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlPlatform::Open(std::string& error) {
  Platform::SetScreenSize(640, 480);
  window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  if (!CreateTexture(error)) return false;
  menu_view_ = std::make_unique<MenuBarView>(renderer_);
  dialog_view_ = std::make_unique<DialogView>(renderer_);
  UpdateLayout();
  // Typing reaches the engine as text only while a dialog's field has the
  // focus; the game's keys come from key events.
  SDL_StopTextInput();
  OpenControllers();
  // The process ends through ExitProcess, which skips destructors: let go
  // of the display there.
  cleanup_id_ = RegisterExitCleanup([] { SDL_Quit(); });
  return true;
}

void SdlPlatform::EnteringInputWait(InputWait /*kind*/) {
  if (!player_) return;
  player_->EnteringInputWait(Elapsed(), *this);
  EndRunIfInputUsedUp();
}

void SdlPlatform::LeavingInputWait() {
  if (player_) player_->LeavingInputWait();
}

void SdlPlatform::EndRunIfInputUsedUp() {
  shell::EndRunIfInputUsedUp(player_, queue_);
}

void SdlPlatform::QueueInput(const Message& message) {
  // An open message box takes the scripted input meant for it.
  if (box_) {
    box_input_.push_back(message);
    return;
  }
  // An open menu takes the scripted keys as it takes the keyboard's.
  if (menu_view_ && menu_view_->PopupOpen() &&
      (message.kind == MessageKind::KeyDown || message.kind == MessageKind::Char)) {
    if (message.kind == MessageKind::KeyDown) {
      menu_view_->KeyPressed(NavigationKeyFor(message.key));
      PostChosenMenuCommands();
      Render();
    }
    return;
  }
  if (message.kind == MessageKind::PointerMove) {
    pointer_x_ = message.x;
    pointer_y_ = message.y;
  }
  Post(message);
}

void SdlPlatform::TakeScreenshot(const std::string& name) {
  WriteScreenshot(PictureWithVideo(), screenshot_dir_, name);
}

void SdlPlatform::TakeWindowShot(const std::string& name) {
  // What the window shows, menu bar included, at the drawable's size.
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  Compose();
  std::vector<uint8_t> top_down(static_cast<size_t>(w) * h * 3);
  bool read =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_BGR24, top_down.data(), w * 3) == 0;
  SDL_RenderPresent(renderer_);
  if (!read) {
    std::fprintf(stderr, "tarv: cannot read the window for %s: %s\n", name.c_str(), SDL_GetError());
    return;
  }
  PixelBuffer shot;
  shot.Reset(w, h);
  for (int y = 0; y < h; ++y) {
    std::memcpy(shot.RowFromTop(y), top_down.data() + static_cast<size_t>(y) * w * 3,
                static_cast<size_t>(w) * 3);
  }
  WriteScreenshot(shot, screenshot_dir_, name);
}

void SdlPlatform::QueueQuit() {
  // A scripted run answers message boxes itself (message_box.cpp), so the
  // close confirmation is answered with yes.
  Message close;
  close.kind = MessageKind::Close;
  Post(close);
}

namespace {

constexpr const char* kNoDisplay =
    "tarv: no display to open a window on (%s).\n"
    "Run with --headless to play without a window.\n";

// SDL falls back to its invisible drivers when there is no display; they
// show nothing, so they count only when asked for by SDL_VIDEODRIVER.
bool DisplayShowsWindows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return !invisible || (requested && *requested);
}

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const app::Options& options) {
  std::optional<EventPlayer> player;
  if (!options.eventsFile.empty()) {
    std::vector<ScriptedEvent> events;
    std::string error;
    if (!LoadEventFile(options.eventsFile, events, error)) {
      std::fprintf(stderr, "tarv: %s\n", error.c_str());
      return nullptr;
    }
    player.emplace(std::move(events));
  }
  // Ctrl+C in the terminal stops the program as usual.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, kNoDisplay, SDL_GetError());
    return nullptr;
  }
  if (!DisplayShowsWindows()) {
    SDL_Quit();
    std::fprintf(stderr, kNoDisplay, "no X11 or Wayland display");
    return nullptr;
  }
  auto platform =
      std::make_unique<SdlPlatform>(options.fullscreen, options.screenshotDir, std::move(player));
  std::string error;
  if (!platform->Open(error)) {
    std::fprintf(stderr,
                 "tarv: cannot open a window (%s).\n"
                 "Run with --headless to play without a window.\n",
                 error.c_str());
    return nullptr;
  }
  return platform;
}

}  // namespace tarv::shell
