/*
 * Draws the engine's dialogs, its debug window and a text field embedded in the picture with a
 * Dear ImGui context of its own, and turns what the player does there into messages. Setters and
 * pointer methods change the state and run RunFrame, which lays out a complete frame; Draw only
 * paints the last one. The widgets never write to the Dialog: they queue acts, which the owner
 * collects with TakeActs and answers by changing the model. The Dialog pointers are kept, not
 * copied, so a dialog must live until it is replaced or set to null.
 */
#include "shell/sdl/dialog_view.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "shell/platform/encoding.h"
#include "shell/platform/ui_language.h"
#include "shell/sdl/imgui_render.h"
#include "shell/sdl/imgui_support.h"
#include "shell/sdl/menu_bar_view.h"

namespace tarv::shell {
namespace {

// A dialog's text as shown: the engine's own texts in the interface's
// language (the title's own stay as written).
std::string ShownText(const std::string& sjis) {
  // Conversion comes first because UiText looks its texts up in UTF-8.
  return UiText(Cp932ToUtf8(sjis));
}

// Both sizes are in points and are multiplied by scale_ where they are used.
constexpr float kFontPoints = 14.0f;
constexpr float kFieldPoints = 220.0f;  // an input field's width when none is given

// The first code point of UTF-8 text.
uint32_t FirstCodePoint(const std::string& utf8) {
  // Continuation bytes are not checked, so the text must be well-formed. Empty text gives 0 from
  // its terminator, and a four-byte sequence gives U+FFFD. Example: E3 81 82 gives 0x3000 | 0x40 |
  // 0x02 = U+3042.
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.c_str());
  if (s[0] < 0x80) return s[0];
  if ((s[0] & 0xE0) == 0xC0) return ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
  if ((s[0] & 0xF0) == 0xE0) return ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
  return 0xFFFD;
}

// Every character a field may hold: ASCII, the half-width katakana and the
// two-byte characters of Shift-JIS (JIS X 0208 and the code page's additions).
void AddShiftJisGlyphs(ImFontGlyphRangesBuilder& builder) {
  for (int c = 0x20; c < 0x7F; ++c) builder.AddChar(static_cast<ImWchar>(c));
  for (int c = 0xA1; c <= 0xDF; ++c) {
    char single = static_cast<char>(c);
    builder.AddChar(
        static_cast<ImWchar>(FirstCodePoint(Cp932ToUtf8(std::string_view(&single, 1)))));
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    // The range of lead bytes has a gap where the single-byte katakana lie; those were added
    // above.
    if (!IsSjisLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      // 0x7F is not a trail byte in Shift-JIS.
      if (trail == 0x7F) continue;
      char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      uint32_t code = FirstCodePoint(Cp932ToUtf8(std::string_view(pair, 2)));
      // U+FFFD marks a pair without a usable character. The upper bound keeps the cast from
      // cutting a code where ImWchar has 16 bits.
      if (code != 0xFFFD && code <= 0xFFFF) builder.AddChar(static_cast<ImWchar>(code));
    }
  }
}

void ApplyLook(ImGuiStyle& style, float scale) {
  // Starting from a fresh style matters because ScaleAllSizes multiplies what is there: without
  // it, a padding of 10 scaled twice by 2 would end at 40, not 20.
  style = ImGuiStyle();
  ImGui::StyleColorsLight(&style);
  style.WindowRounding = 0;
  style.FrameRounding = 0;
  style.WindowPadding = ImVec2(10, 10);
  style.ItemSpacing = ImVec2(8, 6);
  style.Colors[ImGuiCol_WindowBg] = ImVec4(0.94f, 0.94f, 0.94f, 1.0f);
  style.ScaleAllSizes(scale);
}

}  // namespace

DialogView::DialogView(SDL_Renderer* renderer) : renderer_(renderer) {
  // Creating a context can change the current one, so the caller's is put back. The flag keeps
  // ImGui from setting the mouse cursor.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = CreateLayerContext(ImGuiConfigFlags_NoMouseCursorChange);
  ImGui::SetCurrentContext(previous);
}

DialogView::~DialogView() {
  ImGui::DestroyContext(context_);
  if (font_texture_) SDL_DestroyTexture(font_texture_);
}

// Passing the same pointer again is how a changed model gets redrawn: it costs one frame, while a
// new dialog gets two.
void DialogView::SetDialog(const Dialog* dialog) {
  bool appearing = dialog && dialog != dialog_;
  dialog_ = dialog;
  if (!dialog) {
    // An unfinished composition must not turn up in the next dialog's field.
    composition_.clear();
    field_focused_ = false;
  }
  Refresh();
  // A window that sizes itself to its contents is measured in its first
  // frame and drawn from the second.
  if (appearing) Refresh();
}

void DialogView::SetDebugWindow(const Dialog* window) {
  bool appearing = window && window != debug_;
  debug_ = window;
  // Otherwise the release of a press begun in the closed window would still be claimed here.
  if (!window) pressed_in_debug_ = false;
  Refresh();
  if (appearing) Refresh();
}

void DialogView::SetDisplay(float pixels_per_point, int width, int height, const SDL_Rect& picture,
                            int screen_width, int screen_height) {
  // Unusable sizes are ignored and the previous display stays in force.
  if (pixels_per_point <= 0 || width <= 0 || height <= 0) return;
  // This has to be worked out before the members below take the new values.
  bool changed = std::fabs(pixels_per_point - scale_) > 0.01f || width != width_ ||
                 height != height_ || picture.x != picture_.x || picture.y != picture_.y ||
                 picture.w != picture_.w || picture.h != picture_.h ||
                 screen_width != screen_width_ || screen_height != screen_height_;
  // Only a real change of scale rebuilds the font, since that means rasterizing the whole code
  // page again. The rebuild itself waits for the next RunFrame.
  if (std::fabs(pixels_per_point - scale_) > 0.01f) font_dirty_ = true;
  scale_ = pixels_per_point;
  width_ = width;
  height_ = height;
  picture_ = picture;
  // DrawEmbeddedField divides by both, so they must not be zero.
  screen_width_ = std::max(screen_width, 1);
  screen_height_ = std::max(screen_height, 1);
  if (changed) Refresh();
}

void DialogView::SetComposition(const std::string& utf8, int cursor) {
  composition_ = utf8;
  composition_cursor_ = cursor;
  Refresh();
}

// Tests against the rectangle recorded in the last frame, in drawable pixels; the right and bottom
// edges lie outside.
bool DialogView::OverDebugWindow(float x, float y) const {
  return debug_ && x >= static_cast<float>(debug_rect_.x) &&
         x < static_cast<float>(debug_rect_.x + debug_rect_.w) &&
         y >= static_cast<float>(debug_rect_.y) &&
         y < static_cast<float>(debug_rect_.y + debug_rect_.h);
}

// A press begun in the debug window keeps the pointer until release, so a drag may leave the
// window's rectangle.
bool DialogView::PointerMoved(float x, float y) {
  bool taken = ModalShown() || OverDebugWindow(x, y) || pressed_in_debug_;
  // Taken from the old position, before it is overwritten: when the pointer has just left the
  // window, one more frame lets ImGui drop the hover highlight.
  bool was_over = OverDebugWindow(mouse_x_, mouse_y_);
  mouse_x_ = x;
  mouse_y_ = y;
  if (taken || was_over) RunFrame();
  return taken;
}

// A release belongs to the window where the press began. After a press on the debug window and a
// drag over the game, over_debug is false at the release but pressed_in_debug_ still makes it
// taken, so ImGui sees the button go up and the game gets no stray release.
bool DialogView::ButtonChanged(float x, float y, int button, bool down) {
  bool over_debug = OverDebugWindow(x, y);
  bool taken = ModalShown() || over_debug || (!down && pressed_in_debug_);
  if (down && !ModalShown()) pressed_in_debug_ = over_debug;
  if (!down && !mouse_down_[0] && !mouse_down_[1]) pressed_in_debug_ = false;
  // An event left to the game changes neither ImGui's pointer position nor its buttons.
  if (!taken) return false;
  mouse_x_ = x;
  mouse_y_ = y;
  // Buttons other than left and right come as -1: they are swallowed but not shown to ImGui.
  if (button >= 0 && button < 2) mouse_down_[button] = down;
  RunFrame();
  if (!down) pressed_in_debug_ = false;
  return true;
}

bool DialogView::WheelMoved(float notches) {
  if (!ModalShown() && !OverDebugWindow(mouse_x_, mouse_y_)) return false;
  // Notches add up until RunFrame hands them over and resets them, so each turn scrolls once.
  wheel_ += notches;
  RunFrame();
  return true;
}

// The swap empties the queue, so an act is delivered once.
std::vector<Message> DialogView::TakeActs() {
  std::vector<Message> acts;
  acts.swap(acts_);
  return acts;
}

// The rectangle is in drawable pixels; it is left untouched when no field had the focus in the
// last frame.
bool DialogView::FocusedFieldRect(SDL_Rect& out) const {
  if (!field_focused_) return false;
  out = field_rect_;
  return true;
}

void DialogView::Act(int32_t id, bool has_value, int32_t value) {
  Message m;
  m.kind = MessageKind::Dialog;
  m.code = id;
  // Marks whether x holds a value, so that a slider moved to 0 differs from a plain click.
  m.delta = has_value ? 1 : 0;
  m.x = value;
  acts_.push_back(m);
}

void DialogView::Refresh() {
  if (Shown()) RunFrame();
}

// Needs context_ to be current and no frame begun, because it replaces the font atlas and the
// style; RunFrame calls it at that point.
void DialogView::BuildFont() {
  font_pixels_ = std::round(kFontPoints * scale_);
  // The ranges do not depend on the scale, so they are gathered once. They stay in a member
  // because ImGui keeps a pointer to them instead of a copy.
  if (glyph_ranges_.empty()) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
    AddShiftJisGlyphs(builder);
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    glyph_ranges_.assign(ranges.begin(), ranges.end());
  }
  // The whole code page's glyphs: no oversampling keeps the atlas small.
  font_texture_ = BuildImGuiFontForRanges(renderer_, font_texture_, font_pixels_, glyph_ranges_, 1);
  ApplyLook(ImGui::GetStyle(), scale_);
  font_dirty_ = false;
}

// Input state goes in before NewFrame, which reads it; windows are then declared, and Render
// closes the frame into draw data without painting. The widget calls report clicks during this
// pass, so acts are queued here.
void DialogView::RunFrame() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (font_dirty_) BuildFont();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
  uint64_t now = SDL_GetTicks64();
  // ImGui requires a positive step. The first frame, and a second one within the same millisecond
  // as when a dialog appears, count as 1/60 second.
  io.DeltaTime = last_frame_ticks_ && now > last_frame_ticks_
                     ? static_cast<float>(now - last_frame_ticks_) / 1000.0f
                     : 1.0f / 60.0f;
  last_frame_ticks_ = now;
  // A negative x means that there is no pointer position, which ImGui expects as -FLT_MAX.
  io.MousePos = mouse_x_ < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(mouse_x_, mouse_y_);
  io.MouseDown[0] = mouse_down_[0];
  io.MouseDown[1] = mouse_down_[1];
  io.MouseWheel = wheel_;
  wheel_ = 0;
  // DrawField sets it again if a focused field is drawn, so it describes this frame alone.
  field_focused_ = false;
  ImGui::NewFrame();
  if (debug_) DrawDebugWindow(*debug_);
  if (dialog_) {
    if (dialog_->embedded) {
      DrawEmbeddedField(*dialog_);
    } else {
      DrawModal(*dialog_);
    }
  }
  ImGui::Render();
  ImGui::SetCurrentContext(previous);
}

// The field is painted by hand rather than with ImGui's text input, because its text and caret
// belong to the model and change through messages.
void DialogView::DrawField(const DialogControl& field, bool focused, float width, float height) {
  ImVec2 origin = ImGui::GetCursorScreenPos();
  ImGui::PushID(field.id);
  // Reserves the space and catches the click. It moves the layout cursor, so origin has to be read
  // before it.
  ImGui::InvisibleButton("##field", ImVec2(width, height));
  if (ImGui::IsItemClicked()) Act(field.id, false, 0);
  ImGui::PopID();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImVec2 end(origin.x + width, origin.y + height);
  draw->AddRectFilled(origin, end, IM_COL32(255, 255, 255, 255));
  draw->AddRect(origin, end, IM_COL32(120, 120, 120, 255));
  float pad = 3.0f * scale_;
  float font_size = ImGui::GetFontSize();
  float text_y = origin.y + (height - font_size) / 2.0f;
  // The caret counts Shift-JIS bytes, so the text is split before conversion: after one kanji it
  // is 2, while the UTF-8 form takes 3 bytes. Clamping guards substr against a caret past the end.
  size_t caret = std::min(field.caret, field.text.size());
  std::string before = Cp932ToUtf8(std::string_view(field.text).substr(0, caret));
  std::string after = Cp932ToUtf8(std::string_view(field.text).substr(caret));
  std::string composition = focused ? composition_ : std::string();
  float before_w = ImGui::CalcTextSize(before.c_str()).x;
  float composition_w = ImGui::CalcTextSize(composition.c_str()).x;
  // Scroll so that the caret (after the composition) stays in view.
  float room = width - 2 * pad;
  // With a width of 220 and a pad of 3 the room is 214; 250 of text before the caret scrolls by
  // 36, which puts the caret at 217, just inside the right pad.
  float scroll = std::max(0.0f, before_w + composition_w - room);
  float x = origin.x + pad - scroll;
  draw->PushClipRect(origin, end, true);
  ImU32 ink = IM_COL32(0, 0, 0, 255);
  draw->AddText(ImVec2(x, text_y), ink, before.c_str());
  // Text still being composed stands at the caret, blue and underlined; it is not part of the
  // field's text yet.
  if (!composition.empty()) {
    ImVec2 at(x + before_w, text_y);
    draw->AddText(at, IM_COL32(0, 0, 160, 255), composition.c_str());
    draw->AddLine(ImVec2(at.x, at.y + font_size), ImVec2(at.x + composition_w, at.y + font_size),
                  IM_COL32(0, 0, 160, 255), scale_);
  }
  draw->AddText(ImVec2(x + before_w + composition_w, text_y), ink, after.c_str());
  if (focused) {
    float cx = x + before_w + composition_w;
    draw->AddLine(ImVec2(cx, text_y), ImVec2(cx, text_y + font_size), ink, scale_);
  }
  draw->PopClipRect();
  if (focused) {
    // Lets UpdateTextInput turn text input on and place the input method's window by the field.
    field_focused_ = true;
    field_rect_ = SDL_Rect{static_cast<int>(origin.x), static_cast<int>(origin.y),
                           static_cast<int>(width), static_cast<int>(height)};
  }
}

void DialogView::DrawControls(const Dialog& dialog) {
  float s = scale_;
  // Labels (the prompt), fields, sliders, lists and boxes, then the buttons
  // in a row at the right.
  for (const DialogControl& c : dialog.controls) {
    // A label with id 0 is left for the slider before it, which draws it at one of its ends.
    if (c.kind == ControlKind::Label && c.id != 0) {
      ImGui::TextUnformatted(ShownText(c.text).c_str());
    }
  }
  // Stays set after the first vertical slider, so that later ones join its row.
  bool vertical_row = false;
  for (size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogControl& c = dialog.controls[i];
    std::string label = ShownText(c.text);
    // The widgets below reuse names such as "##v" and "##h"; the control's id keeps them apart for
    // ImGui.
    ImGui::PushID(c.id);
    if (!c.enabled) ImGui::BeginDisabled();
    switch (c.kind) {
      case ControlKind::Edit: {
        float w = c.width > 0 ? static_cast<float>(c.width) * s : kFieldPoints * s;
        float h = c.height > 0 ? static_cast<float>(c.height) * s : ImGui::GetFontSize() + 8.0f * s;
        DrawField(c, dialog.focus == c.id, w, h);
        break;
      }
      case ControlKind::VerticalSlider: {
        // Side by side; the model's minimum is the top, ImGui's is the bottom.
        if (vertical_row) ImGui::SameLine(0, 16.0f * s);
        vertical_row = true;
        ImGui::BeginGroup();
        ImGui::TextUnformatted(label.c_str());
        // Mirrors the value within its range and mirrors it back for the act: from 0 to 100, a
        // value of 30 shows as 70, and dragging that to 90 sends 10.
        int shown = c.maximum + c.minimum - c.value;
        if (ImGui::VSliderInt("##v", ImVec2(36.0f * s, 150.0f * s), &shown, c.minimum, c.maximum,
                              "")) {
          Act(c.id, true, c.maximum + c.minimum - shown);
        }
        ImGui::EndGroup();
        break;
      }
      case ControlKind::Slider: {
        ImGui::TextUnformatted(label.c_str());
        // The two unnumbered labels after a slider stand at its ends.
        const DialogControl* left = nullptr;
        const DialogControl* right = nullptr;
        // Both labels must follow directly; with only one, neither is drawn.
        if (i + 2 < dialog.controls.size() && dialog.controls[i + 1].id == 0 &&
            dialog.controls[i + 2].id == 0) {
          left = &dialog.controls[i + 1];
          right = &dialog.controls[i + 2];
        }
        if (left) {
          ImGui::TextUnformatted(ShownText(left->text).c_str());
          ImGui::SameLine();
        }
        // ImGui edits this copy. The model keeps its value until the act is handled, and the next
        // frame shows whatever the model then holds.
        int value = c.value;
        ImGui::SetNextItemWidth(200.0f * s);
        if (ImGui::SliderInt("##h", &value, c.minimum, c.maximum)) Act(c.id, true, value);
        if (right) {
          ImGui::SameLine();
          ImGui::TextUnformatted(ShownText(right->text).c_str());
        }
        break;
      }
      case ControlKind::DropList: {
        ImGui::SetNextItemWidth(200.0f * s);
        // A value outside the list, such as -1, shows an empty preview.
        std::string preview = c.value >= 0 && static_cast<size_t>(c.value) < c.items.size()
                                  ? ShownText(c.items[static_cast<size_t>(c.value)])
                                  : std::string();
        if (ImGui::BeginCombo("##list", preview.c_str())) {
          for (size_t k = 0; k < c.items.size(); ++k) {
            bool chosen = static_cast<int32_t>(k) == c.value;
            // Picking the entry already chosen sends an act too.
            if (ImGui::Selectable(ShownText(c.items[k]).c_str(), chosen)) {
              Act(c.id, true, static_cast<int32_t>(k));
            }
          }
          ImGui::EndCombo();
        }
        break;
      }
      case ControlKind::ListBox: {
        if (ImGui::BeginListBox("##slots", ImVec2(240.0f * s, 120.0f * s))) {
          for (size_t k = 0; k < c.items.size(); ++k) {
            bool chosen = static_cast<int32_t>(k) == c.value;
            if (ImGui::Selectable(ShownText(c.items[k]).c_str(), chosen)) {
              Act(c.id, true, static_cast<int32_t>(k));
            }
          }
          ImGui::EndListBox();
        }
        break;
      }
      case ControlKind::CheckBox: {
        bool ticked = c.value != 0;
        if (ImGui::Checkbox(label.c_str(), &ticked)) Act(c.id, true, ticked ? 1 : 0);
        break;
      }
      case ControlKind::LogView: {
        std::string text = ShownText(c.text);
        // ImGui breaks lines at the line feed alone, so the carriage returns of CR LF text would
        // be drawn as characters.
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        // The negative height fills the window but leaves one row free at the bottom for the
        // buttons.
        ImGui::BeginChild("##log", ImVec2(0, -ImGui::GetFrameHeightWithSpacing()), true,
                          ImGuiWindowFlags_HorizontalScrollbar);
        ImGui::TextUnformatted(text.c_str());
        ImGui::EndChild();
        break;
      }
      // Drawn in the passes before and after this loop.
      case ControlKind::Label:
      case ControlKind::Button:
        break;
    }
    if (!c.enabled) ImGui::EndDisabled();
    ImGui::PopID();
  }
  // The buttons, right-aligned in one row.
  float total = 0;
  int buttons = 0;
  const ImGuiStyle& style = ImGui::GetStyle();
  for (const DialogControl& c : dialog.controls) {
    if (c.kind != ControlKind::Button) continue;
    // Must be the same width as the one given to the button below, or the row would miss the right
    // edge. The spacing is counted from the second button on: three buttons have two gaps.
    total += ImGui::CalcTextSize(ShownText(c.text).c_str()).x + 2 * style.FramePadding.x +
             16.0f * s + (buttons ? style.ItemSpacing.x : 0);
    ++buttons;
  }
  if (!buttons) return;
  float start = ImGui::GetWindowContentRegionMax().x - total;
  // In a window narrower than the row, the buttons start at the left margin instead of outside it.
  ImGui::SetCursorPosX(std::max(start, ImGui::GetCursorPosX()));
  bool first = true;
  for (const DialogControl& c : dialog.controls) {
    if (c.kind != ControlKind::Button) continue;
    if (!first) ImGui::SameLine();
    first = false;
    std::string label = ShownText(c.text);
    ImGui::PushID(c.id);
    if (!c.enabled) ImGui::BeginDisabled();
    float w = ImGui::CalcTextSize(label.c_str()).x + 2 * style.FramePadding.x + 16.0f * s;
    if (ImGui::Button(label.c_str(), ImVec2(w, 0))) Act(c.id, false, 0);
    if (!c.enabled) ImGui::EndDisabled();
    ImGui::PopID();
  }
}

void DialogView::DrawModal(const Dialog& dialog) {
  // The game under a modal dialog does not take input: dim it.
  ImGui::GetBackgroundDrawList()->AddRectFilled(
      ImVec2(0, 0), ImVec2(static_cast<float>(width_), static_cast<float>(height_)),
      IM_COL32(0, 0, 0, 70));
  // The pivot of one half centres the window. The condition applies this only when it appears, so
  // the player can drag it away afterwards.
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(width_) / 2, static_cast<float>(height_) / 2),
                          ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  // A given width is set again in each frame, and a height of 0 lets ImGui fit that side to the
  // contents. Without a width the window sizes itself on both sides.
  if (dialog.width > 0) {
    ImGui::SetNextWindowSize(
        ImVec2(static_cast<float>(dialog.width) * scale_,
               dialog.height > 0 ? static_cast<float>(dialog.height) * scale_ : 0.0f));
  }
  // Repeated in each frame so that the dialog stays above the debug window.
  ImGui::SetNextWindowFocus();
  // ImGui hides what follows "##" but counts it in the window's identity, so dialogs with equal
  // titles do not share a position.
  std::string name = ShownText(dialog.title) + "##" + dialog.resource;
  bool open = true;
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  if (dialog.width <= 0) flags |= ImGuiWindowFlags_AlwaysAutoResize;
  if (ImGui::Begin(name.c_str(), &open, flags)) DrawControls(dialog);
  // ImGui needs End even when Begin returns false.
  ImGui::End();
  // The close box only reports; the dialog stays until its owner calls SetDialog with another one
  // or null.
  if (!open) Act(kDialogCloseBox, false, 0);
}

void DialogView::DrawEmbeddedField(const Dialog& dialog) {
  // Only the first control is used; an embedded dialog without controls draws nothing.
  const DialogControl* field = dialog.controls.empty() ? nullptr : &dialog.controls[0];
  if (!field) return;
  // Screen pixels to drawable pixels.
  float sx = static_cast<float>(picture_.w) / static_cast<float>(screen_width_);
  float sy = static_cast<float>(picture_.h) / static_cast<float>(screen_height_);
  // A 640-pixel screen shown 1280 wide from x = 100 gives sx = 2, so a field at left 50 starts at
  // 100 + 50 * 2 = 200.
  ImVec2 at(static_cast<float>(picture_.x) + static_cast<float>(dialog.area.left) * sx,
            static_cast<float>(picture_.y) + static_cast<float>(dialog.area.top) * sy);
  // At least one pixel each way, because ImGui takes a size of 0 as a wish to fit the contents.
  ImVec2 size(std::max(1.0f, static_cast<float>(dialog.area.right - dialog.area.left) * sx),
              std::max(1.0f, static_cast<float>(dialog.area.bottom - dialog.area.top) * sy));
  ImGui::SetNextWindowPos(at);
  ImGui::SetNextWindowSize(size);
  // Without padding and border the field covers its area exactly; both are popped after End.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                           ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground;
  if (ImGui::Begin("##textfield", nullptr, flags)) {
    // The glyphs take the field's font height.
    if (dialog.fontHeight > 0 && font_pixels_ > 0) {
      // Scales from the atlas size to the field's: a font height of 16 at sy = 2 with font_pixels_
      // at 14 gives 32 / 14, about 2.29.
      ImGui::SetWindowFontScale(static_cast<float>(dialog.fontHeight) * sy / font_pixels_);
    }
    DrawField(*field, dialog.focus == field->id, size.x, size.y);
  }
  ImGui::End();
  ImGui::PopStyleVar(2);
}

void DialogView::DrawDebugWindow(const Dialog& window) {
  // Acts from here on come from the debug window. The loop at the end marks them, so that its
  // control ids are not mistaken for those of a dialog.
  size_t first_debug_act = acts_.size();
  // Starts in the lower left corner; after that the player's own placing holds for as long as the
  // context lives.
  ImGui::SetNextWindowPos(ImVec2(0, static_cast<float>(height_) - 170.0f * scale_),
                          ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(360.0f * scale_, 170.0f * scale_), ImGuiCond_FirstUseEver);
  std::string name = ShownText(window.title) + "##" + window.resource;
  bool open = true;
  if (ImGui::Begin(name.c_str(), &open, ImGuiWindowFlags_NoSavedSettings)) {
    DrawControls(window);
  }
  ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  // Read before End, while this is still the current window, and also when it is collapsed. The
  // pointer methods test against it until the next frame.
  debug_rect_ = SDL_Rect{static_cast<int>(pos.x), static_cast<int>(pos.y), static_cast<int>(size.x),
                         static_cast<int>(size.y)};
  ImGui::End();
  if (!open) Act(kDialogCloseBox, false, 0);
  for (size_t i = first_debug_act; i < acts_.size(); ++i) acts_[i].y = kDebugWindowAct;
}

// Can be called again for the same frame, since the draw data stays valid until the next NewFrame.
// The setters have already run a frame for whatever is shown.
void DialogView::Draw() {
  if (!Shown()) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  RenderImGuiDrawData(renderer_, ImGui::GetDrawData());
  ImGui::SetCurrentContext(previous);
}

}  // namespace tarv::shell
