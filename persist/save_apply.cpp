// Putting a loaded save into the engine: text settings, scene, variables,
// call stack and sound, then the screen shown again and a new save point.
#include <algorithm>

#include "engine/call_stack.h"
#include "engine/labels.h"
#include "engine/script_error.h"
#include "graphics/effect.h"
#include "graphics/image_loader.h"
#include "graphics/picture_files.h"
#include "graphics/scene_background.h"
#include "graphics/scene_restore.h"
#include "persist/atomic_file.h"
#include "persist/persist_paths.h"
#include "persist/save_load.h"
#include "sound/sound.h"
#include "sound/sound_routes.h"
#include "text/backlog.h"
#include "text/text_window_ops.h"
#include "text/wait_cursor.h"

namespace tarv {
namespace {

// -1 is let through as a value of its own beside the range 0 to 255.
int32_t ClampAlpha(int32_t alpha) {
  return std::clamp(alpha, -1, 255);
}

// Keeps a saved cell within the picture now loaded: with 4 cells, a saved 9 becomes 3. A surface
// with no cells counts as having one, which gives cell 0 and keeps the upper bound from going
// below the lower.
void ClampCell(Surface& surface) {
  surface.cell = std::clamp(surface.cell, 0, std::max(surface.cellCount, 1) - 1);
  surface.alpha = ClampAlpha(surface.alpha);
}

// Copies the text and window settings from the record, then loads the cursor and window pictures
// and empties the text layer. The layer is cleared last so that it is cleared under the loaded
// window settings.
void ApplyText(EngineState& state, const SaveRecord& r) {
  TextState& t = state.text;
  TextWindow& w = t.window;
  w.bold = r.bold;
  w.shadow = r.shadow;
  t.rightClick.enabled = r.rightClick;
  w.textColour =
      RgbColour{std::clamp(r.red, 0, 255), std::clamp(r.green, 0, 255), std::clamp(r.blue, 0, 255)};
  WindowEffect& e = state.graphics.effects.windowEffect;
  e.number = r.windowEffect;
  e.duration = r.windowEffectMs;
  e.mask = r.windowEffectImage;
  // The save has no field for this flag, so it is derived: a duration other than 0 or a mask image
  // sets it. An effect of 0 ms with a mask still gives 1.
  e.hasDuration = r.windowEffectMs != 0 || !r.windowEffectImage.empty() ? 1 : 0;
  w.originX = r.originX;
  w.originY = r.originY;
  t.lineWidthChars = r.columns;
  t.pageLines = r.lines;
  w.glyphWidth = r.glyphWidth;
  w.glyphHeight = r.glyphHeight;
  w.advanceX = r.advanceX;
  w.advanceY = r.advanceY;
  w.background = r.windowColour;
  w.speed = r.speed;
  w.x1 = r.left;
  w.y1 = r.top;
  w.x2 = r.right;
  w.y2 = r.bottom;
  w.eraseMode = r.eraseTextWindow;
  w.keepForStandingPictures = r.eraseModeTwo;
  w.textMode = r.textMode;
  t.lookbackLogging = r.lookbackLogging;
  t.rubyOn = r.rubyOn;
  t.rubyWidth = r.rubyWidth;
  t.rubyHeight = r.rubyHeight;
  t.rubyFace = r.rubyFace;
  t.rubyOn2 = r.rubyOn2;
  state.script.pretextDone = r.pretextDone;

  // The wait cursors: the saved ones, or the defaults when none was saved.
  bool blank = state.graphics.startupBlankOnMissing;
  // Raised only while the two cursors load and then put back, so the window picture below loads
  // under the earlier setting.
  state.graphics.startupBlankOnMissing = true;
  for (int32_t i = 0; i < 2; ++i) {
    // The first tag decides for both cursors: when it is empty, both take the defaults, whatever
    // the second one holds.
    std::string tag = r.cursorTags[0].empty() ? std::string(i == 0 ? ":l/3,160,2;cursor0.bmp"
                                                                   : ":l/3,160,2;cursor1.bmp")
                                              : r.cursorTags[static_cast<size_t>(i)];
    t.cursors[static_cast<size_t>(i)].picture.tag.clear();
    SetWaitCursor(state, i, tag, r.cursorX[static_cast<size_t>(i)],
                  r.cursorY[static_cast<size_t>(i)], r.cursorRelative[static_cast<size_t>(i)] != 0);
  }
  state.graphics.startupBlankOnMissing = blank;
  t.cursorColumn = 0;
  t.cursorLine = 0;
  t.systemScreen = 0;
  // A window colour of -1 together with a tag means the window is drawn from a picture. In other
  // cases the picture already held is left alone.
  if (r.windowColour == -1 && !r.windowTag.empty()) {
    w.backgroundPicture.tag.clear();
    LoadImage(state, w.backgroundPicture, r.windowTag);
  }
  ClearTextLayer(state);
  w.displayed = 0;
  // -1 stands for no cursor on show, as neither 0 nor 1 is on the screen now.
  t.shownCursor = -1;
}

// Puts the scene back in two passes: first tags, positions and flags for every layer, then the
// pictures through ReloadLayerPictures. The slot number is needed for a copied background, whose
// picture is kept in a file of its own.
void ApplyScene(EngineState& state, const SaveRecord& r, int32_t slot) {
  SceneState& sc = state.graphics.scene;
  for (size_t i = 0; i < 3; ++i) {
    StandingPicture& p = sc.standing[i];
    p.tag = r.standingTags[i];
    p.x = r.standingX[i];
    p.y = r.standingY[i];
    // A slot the save has empty must lose the picture it shows now. The reset comes before the
    // cell and alpha are stored, so it cannot undo them.
    if (p.tag.empty()) ResetSurface(p.surface);
    p.surface.cell = r.standingCell[i];
    p.surface.alpha = r.standingAlpha[i];
  }
  // The loop runs over the saved sprites, so the scene must have at least as many slots as the
  // record.
  for (size_t i = 0; i < r.sprites.size(); ++i) {
    SpriteSlot& s = sc.sprites[i];
    const SavedSprite& o = r.sprites[i];
    s.tag = o.tag;
    s.x = o.x;
    s.y = o.y;
    s.visible = o.visible;
    if (s.tag.empty()) ResetSurface(s.surface);
    s.surface.cell = o.cell;
    s.surface.alpha = o.alpha;
  }
  for (size_t i = 0; i < r.extendedSprites.size(); ++i) {
    ExtendedSprite& s = sc.extendedSprites[i];
    const SavedExtendedSprite& o = r.extendedSprites[i];
    s.tag = o.tag;
    s.x = o.x;
    s.y = o.y;
    s.scaleX = o.scaleX;
    s.scaleY = o.scaleY;
    s.angle = o.angle;
    s.visible = o.visible;
    s.additive = o.additive;
    if (s.tag.empty()) ResetSurface(s.surface);
    // The stored alpha comes back, kept within what drawing takes.
    s.surface.alpha = std::clamp(o.alpha, 0, 255);
    // Extended sprites always start at cell 0, and with the alpha limited above they need no
    // ClampCell later.
    s.surface.cell = 0;
  }
  sc.monochrome = r.monochrome;
  sc.toneBlue = r.monoBlue;
  sc.toneGreen = r.monoGreen;
  sc.toneRed = r.monoRed;
  sc.negaMode = r.nega;
  sc.allSpritesHidden = r.allSpritesHidden;
  sc.allExtendedSpritesHidden = r.allExtendedHidden;
  state.graphics.overlays.bars = r.bars;
  state.graphics.overlays.numbers = r.numberSlots;
  state.graphics.effects.speed = r.effectSpeed;

  // A fresh background: a copied screen comes from the picture beside the slot.
  ReleaseSurface(sc.backgroundSurface);
  sc.backgroundTag = r.background;
  if (r.background == kCopiedBackgroundTag) {
    // A copied screen cannot be loaded again from its tag. When the picture beside the slot is
    // missing or unreadable, a blank one of screen size takes its place and the load goes on.
    if (!LoadBmpFile(sc.backgroundSurface, SlotPicturePath(state, slot))) {
      MakeBlankPicture(sc.backgroundSurface, state.script.screenWidth, state.script.screenHeight);
    }
  }
  ReloadLayerPictures(state);
  // Must follow the reload: the number of cells is known only from the picture, and the saved cell
  // was stored above without a check.
  for (StandingPicture& p : sc.standing) ClampCell(p.surface);
  for (SpriteSlot& s : sc.sprites) ClampCell(s.surface);

  ButtonState& b = state.text.buttons;
  b.hoverPictureTag = r.buttonTag;
  // As with the layers, an empty tag removes the present picture instead of leaving it from before
  // the load.
  if (r.buttonTag.empty()) {
    ResetSurface(b.hoverPicture);
  } else {
    b.hoverPicture.tag.clear();
    LoadImage(state, b.hoverPicture, r.buttonTag);
  }
  // The window starts as not displayed, to match the text layer emptied in ApplyText.
  state.text.window.displayed = 0;
}

// Starts the saved sounds again; ApplyLoadedSave has stopped the old ones by then. Each source is
// tested on its own, so several can start from one save.
void ApplySound(EngineState& state, const SaveRecord& r) {
  using namespace sound;
  SoundState& s = state.sound;
  s.restoreMp3 = r.restoreMp3;
  // -1 means no track. Others are passed as a name with a star: track 5 becomes "*5".
  if (r.cdTrack != -1) PlayMusicOrTrack(state, "*" + std::to_string(r.cdTrack), r.cdLoop != 0);
  if (!r.musicFile.empty()) PlayMusicOrTrack(state, r.musicFile, r.musicLoop != 0);
  // Only a looping wave is started again; a sound that played once is not repeated after a load.
  if (!r.waveFile.empty() && r.waveLoop == 1) PlayWave(state, r.waveFile, true, false);
  if (!r.mp3File.empty()) {
    Mp3Start how;
    how.loop = r.mp3Loop != 0;
    how.restore = r.restoreMp3;
    std::string text = r.mp3File;
    if (r.mp3Offset == 1) {
      how.offsetPrefix = true;
      // The saved offset goes in front of the name in parentheses, and offsetPrefix tells StartMp3
      // that it is there.
      text = "(" + r.mp3OffsetText + ")" + r.mp3File;
    }
    StartMp3(state, text, how);
  }
  if (!r.loopIntro.empty()) StartLoopBgm(state, r.loopIntro, r.loopLoop);
}

}  // namespace

// Replaces the running game with a parsed save. The variables, call stack and position come first,
// then text, scene and sound, and only then the display and the new save point. The backlog is
// moved out of loaded, so the caller must not use its pages or tags afterwards.
void ApplyLoadedSave(EngineState& state, LoadedSave& loaded, int32_t slot) {
  SaveRecord& r = loaded.record;
  StopSoundForLoad(state);
  // Clearing comes before the saved pages are moved in, since it would wipe them otherwise.
  ClearBacklog(state);
  BacklogStore& backlog = state.text.backlog;
  backlog.pages = std::move(loaded.pages);
  backlog.tags = std::move(loaded.tags);
  backlog.tagSet = r.tagSet;
  backlog.committed = r.committed;
  state.persist.trailerAppended = false;

  // Covers only as many variables as the record holds; those after them keep their values through
  // the load.
  for (size_t i = 0; i < r.numbers.size(); ++i) {
    state.values.numVars[i] = r.numbers[i];
    state.values.strVars[i] = r.strings[i];
  }
  for (size_t i = 0; i < r.arrays.size() && i < state.values.arrays.size(); ++i) {
    std::vector<int32_t>& data = state.values.arrays[i].data;
    // The destination is not resized, so a saved array must not be longer than the one the script
    // declared.
    std::copy(r.arrays[i].begin(), r.arrays[i].end(), data.begin());
  }
  CallStack& cs = state.control.callStack;
  // The depth marks how many entries are in use, so older ones beyond it need no clearing.
  cs.depth = static_cast<int32_t>(r.callStack.size());
  std::copy(r.callStack.begin(), r.callStack.end(), cs.entries.begin());
  state.script.position = loaded.position;

  ApplyText(state, r);
  ApplyScene(state, r, slot);
  ApplySound(state, r);

  ShowDirtyAtOnce(state);
  state.text.pageButtons.clear();
  // Taken once everything is restored, and before the loadgosub frame is pushed, so that this
  // frame does not become part of the save point.
  TakeSavePoint(state);

  ControlState& c = state.control;
  if (c.loadgosubOn && !c.loadgosubLabel.empty()) {
    // The return address is the loaded position, so the routine runs first and the story then goes
    // on where it was saved.
    PushReturnFrame(state, state.script.position, "gosub文のせいでスタックが溢れました。");
    JumpToLabel(state, c.loadgosubLabel);
  }
}

bool LoadSaveFile(EngineState& state, int32_t slot) {
  std::string path = SlotFilePath(state, slot);
  std::vector<uint8_t> bytes;
  // A missing or unreadable slot returns false before any of the save is parsed or applied, so the
  // current game goes on.
  if (!FileExists(path) || !ReadWholeFile(path, bytes)) return false;
  LoadedSave loaded;
  if (!ParseSaveFile(state, bytes, loaded)) {
    ScriptError(state, "エラー", "セーブデータが壊れています。");
  }
  ApplyLoadedSave(state, loaded, slot);
  return true;
}

}  // namespace tarv
