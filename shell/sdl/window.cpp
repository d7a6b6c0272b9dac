// The window and its picture: the window picture is uploaded to a texture
// and drawn scaled into the window, aspect kept and centred, below the menu
// bar in window mode and under it in full screen.
#include <algorithm>
#include <cmath>

#include "shell/platform/encoding.h"
#include "shell/platform/ui_language.h"
#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {

bool SdlPlatform::CreateTexture(std::string& error) {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               window_picture_.width, window_picture_.height);
  if (!texture_) {
    error = SDL_GetError();
    return false;
  }
  ApplyScaleMode();
  Upload(Rect{0, 0, window_picture_.width, window_picture_.height});
  return true;
}

float SdlPlatform::PixelsPerPoint() const {
  int window_w = 1, window_h = 1, drawable_w = 0, drawable_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  if (SDL_GetRendererOutputSize(renderer_, &drawable_w, &drawable_h) != 0 || drawable_h <= 0) {
    return 1.0f;
  }
  return static_cast<float>(drawable_h) / static_cast<float>(std::max(window_h, 1));
}

void SdlPlatform::RestoreWindowSize() {
  // The engine's own size for the window: the picture (at the start scale)
  // and the bar's rows at that width.
  int w = window_picture_.width * start_scale_, h = window_picture_.height * start_scale_;
  int bar = menu_view_->BarPointsForWidth(static_cast<int>(std::lround(w * PixelsPerPoint())));
  SDL_SetWindowSize(window_, w, h + bar);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlPlatform::FitWindowToMenuBar() {
  // The bar takes its rows inside the window: the window keeps the size
  // the player (or the engine) gave it.
  int drawable_w = 0, drawable_h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &drawable_w, &drawable_h) != 0) return;
  menu_view_->SetDisplay(PixelsPerPoint(), drawable_w, drawable_h);
}

void SdlPlatform::SetScreenSize(int32_t width, int32_t height) {
  Platform::SetScreenSize(width, height);
  std::string error;
  if (!CreateTexture(error)) {
    SDL_LogError(SDL_LOG_CATEGORY_RENDER, "tarv: no texture for the screen: %s", error.c_str());
  }
  // A new screen size gets the engine's size for it.
  if (!fullscreen_ && (placed_ || !shown_)) RestoreWindowSize();
  UpdateLayout();
  Render();
}

void SdlPlatform::ShowWindow() {
  if (!placed_) PlaceWindowAtFirstShow();
  SDL_ShowWindow(window_);
  if (fullscreen_) ApplyFullscreen(true);
  SDL_RaiseWindow(window_);
  shown_ = true;
  UpdateLayout();
  Render();
}

void SdlPlatform::SetCaption(std::string_view sjis) {
  SDL_SetWindowTitle(window_, Cp932ToUtf8(sjis).c_str());
}

bool SdlPlatform::SetFullscreen(bool on) {
  if (on == fullscreen_) return true;
  if (shown_ && !ApplyFullscreen(on)) return false;
  fullscreen_ = on;
  // Back in the window where the player left it.
  if (!on) RestoreWindowedGeometry();
  UpdateLayout();
  Render();
  return true;
}

void SdlPlatform::ShowMenuBar(const MenuBar* bar) {
  bool was_shown = menu_view_->Shown();
  menu_view_->SetMenu(bar);
  if (was_shown != menu_view_->Shown()) {
    menu_pressed_[0] = menu_pressed_[1] = false;
    menu_hovered_ = false;
  }
  UpdateLayout();
  Render();
}

void SdlPlatform::SetScalingFilter(ScalingFilter filter) {
  Platform::SetScalingFilter(filter);
  if (texture_) ApplyScaleMode();
  UpdateLayout();
  Render();
}

void SdlPlatform::ApplyScaleMode() {
  SDL_SetTextureScaleMode(
      texture_, scaling_ == ScalingFilter::Sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void SdlPlatform::ActivateMenuBar() {
  if (!menu_view_->Shown()) return;
  menu_view_->Activate();
  Render();
}

void SdlPlatform::Minimize() {
  SDL_MinimizeWindow(window_);
}

void SdlPlatform::Present() {
  Upload(Rect{0, 0, window_picture_.width, window_picture_.height});
  Render();
}

void SdlPlatform::Present(const Rect& area) {
  Upload(area);
  Render();
}

void SdlPlatform::Upload(const Rect& area) {
  const PixelBuffer& picture = window_picture_;
  Rect r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, picture.width),
         std::min(area.bottom, picture.height)};
  if (!texture_ || r.Empty()) return;
  SDL_Rect target{r.left, r.top, r.right - r.left, r.bottom - r.top};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &target, &pixels, &pitch) != 0) return;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    const uint8_t* from = picture.RowFromTop(y) + static_cast<size_t>(r.left) * 3;
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                           static_cast<size_t>(y - r.top) * pitch);
    for (int32_t x = 0; x < target.w; ++x, from += 3) {
      to[x] = 0xFF000000u | (uint32_t{from[2]} << 16) | (uint32_t{from[1]} << 8) | from[0];
    }
  }
  SDL_UnlockTexture(texture_);
}

void SdlPlatform::Compose() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &dest_);
  DrawVideo();
  menu_view_->Draw();
  DrawInWindowOverlays();
}

void SdlPlatform::Render() {
  Compose();
  SDL_RenderPresent(renderer_);
}

void SdlPlatform::ShowModeIndicator(ModeIndicator mode) {
  if (!indicator_view_) indicator_view_ = std::make_unique<ModeIndicatorView>(renderer_);
  indicator_view_->SetText(mode == ModeIndicator::Skip   ? UiText("スキップ")
                           : mode == ModeIndicator::Auto ? UiText("オート")
                                                         : std::string());
  Render();
}

void SdlPlatform::DrawInWindowOverlays() {
  if (indicator_view_ && indicator_view_->Shown()) {
    int drawable_w = 0, drawable_h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &drawable_w, &drawable_h) == 0) {
      indicator_view_->Draw(dest_, PixelsPerPoint(), drawable_w, drawable_h);
    }
  }
  if (dialog_view_) dialog_view_->Draw();
  // A message box is modal: it lies over everything.
  if (box_) box_->Draw();
}

void SdlPlatform::UpdateLayout() {
  FitWindowToMenuBar();
  int drawable_w = 0, drawable_h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &drawable_w, &drawable_h) != 0 || drawable_w <= 0 ||
      drawable_h <= 0) {
    return;
  }
  int top =
      !fullscreen_ && menu_view_->Shown() ? std::min(menu_view_->BarHeight(), drawable_h - 1) : 0;
  int area_h = drawable_h - top;
  int32_t w = std::max(window_picture_.width, 1), h = std::max(window_picture_.height, 1);
  // The largest picture of the script's aspect that fits, centred.
  int64_t fit_w = drawable_w, fit_h = int64_t{drawable_w} * h / w;
  if (fit_h > area_h) {
    fit_h = area_h;
    fit_w = int64_t{area_h} * w / h;
  }
  // Sharp: the largest whole multiple that fits, when one does.
  int64_t multiple = std::min<int64_t>(drawable_w / w, area_h / h);
  if (scaling_ == ScalingFilter::Sharp && multiple >= 1) {
    fit_w = w * multiple;
    fit_h = h * multiple;
  }
  dest_ = SDL_Rect{static_cast<int>((drawable_w - fit_w) / 2),
                   top + static_cast<int>((area_h - fit_h) / 2), static_cast<int>(fit_w),
                   static_cast<int>(fit_h)};
  if (dialog_view_) {
    int window_w = 1, window_h = 1;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    dialog_view_->SetDisplay(
        static_cast<float>(drawable_h) / static_cast<float>(std::max(window_h, 1)), drawable_w,
        drawable_h, dest_, w, h);
  }
}

void SdlPlatform::WindowToDrawable(int32_t wx, int32_t wy, float& x, float& y) const {
  int window_w = 1, window_h = 1, drawable_w = 1, drawable_h = 1;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  SDL_GetRendererOutputSize(renderer_, &drawable_w, &drawable_h);
  // Window coordinates are points; on a high-DPI screen the drawable has more pixels.
  x = static_cast<float>(int64_t{wx} * drawable_w) / static_cast<float>(std::max(window_w, 1));
  y = static_cast<float>(int64_t{wy} * drawable_h) / static_cast<float>(std::max(window_h, 1));
}

void SdlPlatform::WindowToScreen(int32_t wx, int32_t wy, int32_t& x, int32_t& y) const {
  float px = 0, py = 0;
  WindowToDrawable(wx, wy, px, py);
  int64_t sx = (static_cast<int64_t>(std::floor(px)) - dest_.x) * window_picture_.width /
               std::max(dest_.w, 1);
  int64_t sy = (static_cast<int64_t>(std::floor(py)) - dest_.y) * window_picture_.height /
               std::max(dest_.h, 1);
  x = static_cast<int32_t>(std::clamp<int64_t>(sx, 0, std::max(window_picture_.width - 1, 0)));
  y = static_cast<int32_t>(std::clamp<int64_t>(sy, 0, std::max(window_picture_.height - 1, 0)));
}

void SdlPlatform::PointerPosition(int32_t& x, int32_t& y) const {
  x = pointer_x_;
  y = pointer_y_;
}

void SdlPlatform::MovePointer(int32_t x, int32_t y) {
  int window_w = 1, window_h = 1, drawable_w = 1, drawable_h = 1;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  SDL_GetRendererOutputSize(renderer_, &drawable_w, &drawable_h);
  // Aim at the middle of the screen pixel, so that it maps back to itself.
  int64_t px = dest_.x + (2 * int64_t{x} + 1) * dest_.w / (2 * std::max(window_picture_.width, 1));
  int64_t py = dest_.y + (2 * int64_t{y} + 1) * dest_.h / (2 * std::max(window_picture_.height, 1));
  SDL_WarpMouseInWindow(window_, static_cast<int>(px * window_w / std::max(drawable_w, 1)),
                        static_cast<int>(py * window_h / std::max(drawable_h, 1)));
  // Where the desktop refuses the move (Wayland) the engine still sees the
  // pointer where it asked, through the message that follows.
  pointer_x_ = x;
  pointer_y_ = y;
  Platform::MovePointer(x, y);
}

void SdlPlatform::ShowCursor(bool shown) {
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace tarv::shell
