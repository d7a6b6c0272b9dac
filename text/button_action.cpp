/*
 * Parses and runs action strings in one pass. RunAction takes a letter and hands the shared
 * ActionReader to that action's handler, which reads its own arguments and changes the sprites or
 * starts the sound before the next letter is looked at. A malformed action therefore stops the
 * string after the earlier ones have taken effect. Sprite changes mark areas dirty and leave the
 * refresh to the caller.
 */
#include "text/button_action.h"

#include <algorithm>
#include <string>

#include "engine/script_error.h"
#include "graphics/dirty_rect.h"
#include "graphics/scene_seams.h"
#include "sound/sound_routes.h"

namespace tarv {
namespace {

// 18 nines are still below the int64_t maximum of about 9.22e18, so Number cannot overflow.
constexpr int kMaxDigits = 18;

// A cursor over the action text. It holds a view, not a copy, so the text must outlive the reader.
class ActionReader {
 public:
  ActionReader(EngineState& state, std::string_view text) : state_(state), text_(text) {}

  // Blanks are skipped here, between actions, and not inside them: "M 5,0,0" reads sprite 0, finds
  // a blank where the comma belongs and is malformed. A zero byte ends the text early.
  bool AtEnd() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    return pos_ >= text_.size() || text_[pos_] == 0;
  }
  char Next() { return pos_ < text_.size() ? text_[pos_] : 0; }
  char Take() { return pos_ < text_.size() ? text_[pos_++] : 0; }
  bool TakeIf(char c) {
    if (Next() != c) return false;
    ++pos_;
    return true;
  }
  // A run of decimal digits (none: 0); `signed_ok` accepts a leading "-".
  int64_t Number(bool signed_ok = false) {
    bool negative = signed_ok && TakeIf('-');
    int64_t value = 0;
    int digits = 0;
    while (Next() >= '0' && Next() <= '9') {
      if (++digits > kMaxDigits) {
        ScriptError(state_, "構文エラー", "数字が長すぎます。:%s", std::string(text_));
      }
      value = value * 10 + (Take() - '0');
    }
    return negative ? -value : value;
  }
  // Takes the text up to `until` and steps over it; if it never comes, the rest of the text is the
  // result.
  std::string_view Rest(char until) {
    size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != until && text_[pos_] != 0) ++pos_;
    std::string_view s = text_.substr(start, pos_ - start);
    TakeIf(until);
    return s;
  }
  [[noreturn]] void Malformed() {
    ScriptError(state_, "エラー", "拡張ボタン指定が間違っています：%s", std::string(text_));
  }

 private:
  EngineState& state_;
  std::string_view text_;
  size_t pos_ = 0;
};

// Tests the 64-bit number before it is narrowed to an index, so a huge number is an error and
// cannot wrap to a valid sprite.
SpriteSlot& CheckedSprite(EngineState& state, ActionReader& in, int64_t n) {
  if (n < 0 || n >= kSpriteCount) in.Malformed();
  return state.graphics.scene.sprites[static_cast<size_t>(n)];
}

bool HasPicture(const SpriteSlot& s) {
  return !s.tag.empty();
}

void Hide(EngineState& state, SpriteSlot& s) {
  if (s.visible) MarkSpriteDirty(state, s);
  s.visible = 0;
}

void HideRange(EngineState& state, ActionReader& in) {
  int64_t first = in.Number();
  // A single sprite number must be in the table, while the ends of a range are clamped to it. A
  // reversed range such as "C9-3" runs no loop step.
  if (!in.TakeIf('-')) {
    SpriteSlot& s = CheckedSprite(state, in, first);
    if (HasPicture(s) && s.visible) Hide(state, s);
    return;
  }
  int64_t last = in.Number();
  // A range names sprites whatever their state, so it is kept inside the table.
  first = std::clamp<int64_t>(first, 0, kSpriteCount - 1);
  last = std::clamp<int64_t>(last, 0, kSpriteCount - 1);
  for (int64_t n = first; n <= last; ++n) {
    SpriteSlot& s = state.graphics.scene.sprites[static_cast<size_t>(n)];
    if (HasPicture(s)) {
      Hide(state, s);
    } else {
      s.visible = 0;
    }
  }
}

void MoveAndShow(EngineState& state, ActionReader& in) {
  SpriteSlot& s = CheckedSprite(state, in, in.Number());
  if (!in.TakeIf(',')) in.Malformed();
  int64_t x = in.Number(true);
  if (!in.TakeIf(',')) in.Malformed();
  int64_t y = in.Number(true);
  // Checked after the whole action is read, so the reader stands at the next one even when nothing
  // moves.
  if (!HasPicture(s)) return;
  // Marks the old place before the move and the new one after it, so both get redrawn.
  if (s.visible) MarkSpriteDirty(state, s);
  s.x = static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
  s.y = static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
  s.visible = 1;
  MarkSpriteDirty(state, s);
}

void ShowCell(EngineState& state, ActionReader& in) {
  SpriteSlot& s = CheckedSprite(state, in, in.Number());
  int64_t cell = in.TakeIf(',') ? in.Number() : 0;
  if (!HasPicture(s)) return;
  int32_t last = std::max(0, s.surface.cellCount - 1);
  // Limits the cell to those the sprite has: with 4 cells, "P7,9" shows cell 3.
  int32_t c = static_cast<int32_t>(std::clamp<int64_t>(cell, 0, last));
  if (s.visible && s.surface.cell == c) return;
  s.surface.cell = c;
  s.visible = 1;
  MarkSpriteDirty(state, s);
}

// An empty file name stops the channel.
void PlaySound(EngineState& state, ActionReader& in) {
  int64_t channel = in.Number();
  if (!in.TakeIf(',') || !in.TakeIf('(')) in.Malformed();
  if (channel < 0 || channel >= kActionSoundChannels) in.Malformed();
  std::string file(in.Rest(')').substr(0, 255));
  sound::PlayEffect(state, static_cast<int32_t>(channel), file, sound::EffectStart::Once);
}

}  // namespace

// Letters work in either case and need no separator. "C1-3P5,1" hides sprites 1 to 3, then shows
// sprite 5 at cell 1, since reading the number 3 stops at the "P".
void RunAction(EngineState& state, std::string_view action) {
  ActionReader in(state, action);
  while (!in.AtEnd()) {
    char c = in.Take();
    switch (c) {
      case 'C':
      case 'c':
        HideRange(state, in);
        break;
      case 'M':
      case 'm':
        MoveAndShow(state, in);
        break;
      case 'P':
      case 'p':
        ShowCell(state, in);
        break;
      case 'S':
      case 's':
        PlaySound(state, in);
        break;
      default:
        in.Malformed();
    }
  }
}

void RunSpriteActionString(EngineState& state, const std::string& text) {
  RunAction(state, text);
}

}  // namespace tarv
