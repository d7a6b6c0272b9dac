// The lookback screen. The page is laid out afresh over the window
// background (the current page's text is kept out of the window meanwhile);
// markers for older and newer pages are pictures drawn in the window's
// right corners or two of the script's sprites.
#include "text/lookback.h"

#include "graphics/composition.h"
#include "graphics/dirty_rect.h"
#include "graphics/effect.h"
#include "graphics/effect_frame.h"
#include "shell/window/pump.h"
#include "text/backlog.h"
#include "text/scene_seam.h"
#include "text/system_sound.h"
#include "text/text_sprite.h"
#include "text/text_window_ops.h"
#include "text/wait_input.h"

namespace tarv {
namespace {

// Indexes into markerPictures; each plain picture follows its highlighted one.
constexpr size_t kOlderHighlighted = 0, kOlder = 1, kNewerHighlighted = 2, kNewer = 3;

// The right and bottom edges are outside, so areas that touch don't share a pixel.
bool Inside(const shell::Rect& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Run owns the message loop: wheel, keys and marker clicks all go through TurnTo, which checks the
// page number and has ShowPage lay the page out. The hover flags choose the marker picture and
// also decide what a click means.
class LookbackScreen {
 public:
  explicit LookbackScreen(EngineState& state)
      : state_(state), look_(state.text.lookback), window_(state.text.window) {}

  void Run();

 private:
  int32_t PageCount() const { return CommittedPageCount(state_); }
  // Pages count from 1, the newest. With 3 committed pages, page 2 has an older one (3 >= 3) and
  // page 3 has none (3 >= 4 fails).
  bool OlderExists() const { return PageCount() >= page_ + 1; }
  bool NewerExists() const { return page_ >= 2; }

  shell::Rect MarkerRect(bool older) const;
  void ShowPage(bool first);
  void DrawMarkers();
  void RestoreMarkerBackgrounds();
  void UpdateHover(int32_t x, int32_t y);
  void TurnTo(int32_t page);
  void Close();

  EngineState& state_;
  LookbackLook& look_;
  TextWindow& window_;
  int32_t page_ = 1;
  bool olderHovered_ = false, newerHovered_ = false;
  Surface underMarkers_;  // the screen before the marker pictures were drawn
};

// Picture markers sit flush with the window's right edge, the older one at the top and the newer
// one at the bottom. The size comes from the plain picture even while the highlighted one is
// shown, so the hover area doesn't change with the highlight.
shell::Rect LookbackScreen::MarkerRect(bool older) const {
  if (look_.markerSprites) {
    int32_t n = older ? look_.upSprite : look_.downSprite;
    const SpriteSlot& s = state_.graphics.scene.sprites[static_cast<size_t>(n)];
    return {s.x, s.y, s.x + PictureCellWidth(s.surface), s.y + s.surface.height};
  }
  const Surface& p = look_.markerPictures[older ? kOlder : kNewer];
  int32_t w = PictureCellWidth(p);
  int32_t x = window_.x2 - w;
  int32_t y = older ? window_.y1 : window_.y2 - p.height;
  return {x, y, x + w, y + p.height};
}

// The first page opens the window through its effect; later pages only refresh the window area at
// once. Either way the old text is gone before the new page is laid out straight onto the display
// surface.
void LookbackScreen::ShowPage(bool first) {
  shell::Rect window = WindowRect(window_);
  if (first) {
    HideTextWindowForChange(state_, false);
    state_.text.lookbackOpen = 1;
    window_.requestedVisible = 1;
    MarkWholeScreenDirty(state_);
    RefreshDirty(state_);
    MarkDirty(state_, window_.x1, window_.y1, window_.x2 + 2, window_.y2 + 2);
    RunWindowEffect(state_);
  } else {
    RefreshTextArea(state_, window_.x1, window_.y1, window_.x2 + 2, window_.y2 + 2, false);
  }
  shell::Rect area{window_.originX, window_.originY, window.right, window.bottom};
  TextBlockOptions options;
  options.fill = false;
  options.lineEndAfterWrapJoins = true;
  // The layout only changes the display surface, so each box it reports is presented here for the
  // page to appear as it is drawn.
  options.glyphShown = [this](const shell::Rect& box) { PresentDisplay(state_, box); };
  LayOutTextBlock(state_, DisplayPixels(state_), area, PageText(state_, page_), look_.colour, false,
                  options);
  // Taken after the page text and before the markers, so restoring from it removes a marker
  // without harming the text beneath.
  if (!look_.markerSprites) underMarkers_ = state_.graphics.scene.displaySurface;
  olderHovered_ = newerHovered_ = false;
  DrawMarkers();
  // The posted move reaches UpdateHover through Run, so a pointer already resting on a marker
  // highlights it without being moved.
  PostPointerMoveHere(state_);
}

void LookbackScreen::DrawMarkers() {
  if (look_.markerSprites) {
    auto place = [&](int32_t n, bool shown, bool hovered) {
      SpriteSlot& s = state_.graphics.scene.sprites[static_cast<size_t>(n)];
      if (s.tag.empty()) return;
      // Cell 1 of a marker sprite is its highlighted look and cell 0 the plain one.
      s.surface.cell = hovered ? 1 : 0;
      SetWindowChipVisible(state_, n, shown);
      // SetWindowChipVisible marks the sprite only when its visibility changes, so a change of
      // cell alone has to be marked here.
      MarkSpriteDirty(state_, s);
    };
    place(look_.upSprite, OlderExists(), olderHovered_);
    place(look_.downSprite, NewerExists(), newerHovered_);
    ShowDirtyAtOnce(state_);
    return;
  }
  // The old pictures go first; otherwise a highlighted marker would show through the transparent
  // parts of the plain one.
  RestoreMarkerBackgrounds();
  PixelView display = DisplayPixels(state_);
  shell::Rect screen{0, 0, state_.script.screenWidth, state_.script.screenHeight};
  auto draw = [&](bool older, size_t picture) {
    shell::Rect r = MarkerRect(older);
    DrawPictureCell(state_, display, look_.markerPictures[picture], r.left, r.top, screen);
    PresentDisplay(state_, r);
  };
  if (OlderExists()) draw(true, olderHovered_ ? kOlderHighlighted : kOlder);
  if (NewerExists()) draw(false, newerHovered_ ? kNewerHighlighted : kNewer);
}

void LookbackScreen::RestoreMarkerBackgrounds() {
  // Sprite markers are composed with the scene and need no saved background; an empty copy means
  // no page has been drawn yet.
  if (look_.markerSprites || underMarkers_.pixels.empty()) return;
  Surface& display = state_.graphics.scene.displaySurface;
  for (bool older : {true, false}) {
    shell::Rect r = ClipToScreen(state_, MarkerRect(older));
    if (r.Empty()) continue;
    CopySurfaceArea(display, underMarkers_, r);
    PresentDisplay(state_, r);
  }
}

void LookbackScreen::UpdateHover(int32_t x, int32_t y) {
  bool older = OlderExists() && Inside(MarkerRect(true), x, y);
  bool newer = NewerExists() && Inside(MarkerRect(false), x, y);
  // Pointer moves arrive often, so the markers are redrawn only when one of the flags changes.
  if (older == olderHovered_ && newer == newerHovered_) return;
  olderHovered_ = older;
  newerHovered_ = newer;
  DrawMarkers();
}

void LookbackScreen::TurnTo(int32_t page) {
  // Callers pass page_ + 1 or page_ - 1 unchecked. Page 0, a page past the oldest and the current
  // page end here, before the sound plays.
  if (page < 1 || page > PageCount() || page == page_) return;
  page_ = page;
  PlaySystemSound(state_, look_.pageTurnSound);
  RestoreMarkerBackgrounds();
  underMarkers_ = Surface{};
  ShowPage(false);
}

void LookbackScreen::Run() {
  ShowPage(true);
  shell::Platform& platform = *state_.platform;
  // Clicks made before the screen opened must not close it or turn a page, so the queue and both
  // flags are cleared once the first page is up.
  DiscardStaleClicks(platform);
  WindowState& input = state_.window;
  input.leftClick = 0;
  input.rightClick = 0;
  KeyRepeat keys;
  shell::InputWaitScope input_only(platform, shell::InputWait::ClickWait);
  input_only.Set(true);
  for (;;) {
    if (ScreenInterrupted(state_)) break;
    shell::Message m;
    bool took = PumpOneSleepWhenIdle(state_, &m);
    if (took && m.kind == shell::MessageKind::PointerMove) UpdateHover(m.x, m.y);
    if (took && m.kind == shell::MessageKind::Wheel) {
      // Turning the wheel up goes to older pages, down to newer ones.
      TurnTo(m.delta > 0 ? page_ + 1 : page_ - 1);
      continue;
    }
    if (keys.Due(state_, shell::vk::kPrior) || keys.Due(state_, shell::vk::kUp)) {
      TurnTo(page_ + 1);
    } else if (keys.Due(state_, shell::vk::kNext) || keys.Due(state_, shell::vk::kDown)) {
      TurnTo(page_ - 1);
    }
    if (input.leftClick) {
      input.leftClick = 0;
      // A hover flag is set only while that page exists, so a click on a marker always has a page
      // to turn to. A left click anywhere else closes the screen.
      if (olderHovered_) {
        TurnTo(page_ + 1);
      } else if (newerHovered_) {
        TurnTo(page_ - 1);
      } else {
        break;
      }
      continue;
    }
    if (input.rightClick) {
      input.rightClick = 0;
      break;
    }
    if (platform.KeyPressed(shell::vk::kEscape)) {
      // Waits for the key to come up, so the press that closed the screen is not still held when
      // the caller goes on.
      WaitForKeyRelease(state_, shell::vk::kEscape);
      break;
    }
  }
  Close();
}

// Runs on every way out of the loop, interruptions included. The markers are removed and
// lookbackOpen is cleared before the scene is composed again.
void LookbackScreen::Close() {
  RestoreMarkerBackgrounds();
  state_.text.lookbackOpen = 0;
  // With an erase mode set, a displayed window is first taken away through its effect; the request
  // below then brings it back with the current page through a second one.
  if (window_.displayed && window_.eraseMode != 0) {
    window_.requestedVisible = 0;
    window_.displayed = 0;
    RefreshTextArea(state_, window_.x1, window_.y1, window_.x2, window_.y2, true);
  }
  window_.requestedVisible = 1;
  if (look_.markerSprites) {
    SetWindowChipVisible(state_, look_.upSprite, false);
    SetWindowChipVisible(state_, look_.downSprite, false);
  }
  MarkWholeScreenDirty(state_);
  RefreshDirty(state_);
  RunWindowEffect(state_);
}

}  // namespace

// A new screen object is made each time, so the lookback opens at the newest page.
int32_t OpenLookback(EngineState& state) {
  if (CommittedPageCount(state) == 0) {
    PlayMenuSound(state, MenuSound::Refuse);
    return 0;
  }
  LookbackScreen screen(state);
  screen.Run();
  return 1;
}

}  // namespace tarv
