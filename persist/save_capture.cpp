// The engine's state gathered into the rows of a save.
#include <algorithm>

#include "persist/save_record.h"

namespace tarv {
namespace {

// Text sprites are made from text, not loaded: they are saved without a tag.
constexpr std::string_view kTextSpriteTag = "bklg";

// Gathers the text rows from the text window and its backlog, the window effect under graphics and
// the pretext flag under script. Values go to named fields, so the order here is free; TextRows
// and LaterRows fix the order in the file.
void CaptureText(const EngineState& state, SaveRecord& r) {
  const TextState& t = state.text;
  const TextWindow& w = t.window;
  r.bold = w.bold;
  r.shadow = w.shadow;
  // Only the size in bytes of the backlog's current text is recorded, not the text.
  r.currentLength = static_cast<int32_t>(t.backlog.current.size());
  r.rightClick = t.rightClick.enabled;
  r.red = w.textColour.red;
  r.blue = w.textColour.blue;
  r.green = w.textColour.green;
  const WindowEffect& e = state.graphics.effects.windowEffect;
  r.windowEffect = e.number;
  r.windowEffectMs = e.duration;
  r.windowEffectImage = e.mask;
  r.originX = w.originX;
  r.originY = w.originY;
  r.columns = t.lineWidthChars;
  r.lines = t.pageLines;
  r.glyphWidth = w.glyphWidth;
  r.glyphHeight = w.glyphHeight;
  r.advanceX = w.advanceX;
  r.advanceY = w.advanceY;
  r.windowColour = w.background;
  r.speed = w.speed;
  r.left = w.x1;
  r.top = w.y1;
  r.right = w.x2;
  r.bottom = w.y2;
  r.windowTag = w.backgroundPicture.tag;
  for (size_t i = 0; i < 2; ++i) {
    r.cursorTags[i] = t.cursors[i].tag;
    r.cursorRelative[i] = t.cursors[i].relative;
    r.cursorX[i] = t.cursors[i].offsetX;
    r.cursorY[i] = t.cursors[i].offsetY;
  }
  r.eraseTextWindow = w.eraseMode;
  r.eraseModeTwo = w.keepForStandingPictures;
  r.textMode = w.textMode;
  r.lookbackLogging = t.lookbackLogging;
  r.buttonTag = t.buttons.hoverPictureTag;
  r.rubyOn = t.rubyOn;
  r.rubyWidth = t.rubyWidth;
  r.rubyHeight = t.rubyHeight;
  r.rubyFace = t.rubyFace;
  r.rubyOn2 = t.rubyOn2;
  // The file holds this value twice, in rows 86 and 89, so both fields must get the same one.
  r.tagSet = r.tagSetAgain = t.backlog.tagSet;
  r.committed = t.backlog.committed;
  r.pretextDone = state.script.pretextDone;
}

void CaptureScene(const EngineState& state, SaveRecord& r) {
  const SceneState& sc = state.graphics.scene;
  r.background = sc.backgroundTag;
  for (size_t i = 0; i < 3; ++i) {
    r.standingTags[i] = sc.standing[i].tag;
    r.standingX[i] = sc.standing[i].x;
    r.standingY[i] = sc.standing[i].y;
    r.standingCell[i] = sc.standing[i].surface.cell;
    r.standingAlpha[i] = sc.standing[i].surface.alpha;
  }
  for (size_t i = 0; i < r.sprites.size(); ++i) {
    const SpriteSlot& s = sc.sprites[i];
    SavedSprite& o = r.sprites[i];
    // For a text sprite the tag alone is dropped; its position, visibility, cell and alpha are
    // still saved.
    o.tag = s.tag == kTextSpriteTag ? std::string() : s.tag;
    o.x = s.x;
    o.y = s.y;
    o.visible = s.visible;
    o.cell = s.surface.cell;
    o.alpha = s.surface.alpha;
  }
  for (size_t i = 0; i < r.extendedSprites.size(); ++i) {
    const ExtendedSprite& s = sc.extendedSprites[i];
    SavedExtendedSprite& o = r.extendedSprites[i];
    o.tag = s.tag;
    o.x = s.x;
    o.y = s.y;
    o.scaleX = s.scaleX;
    o.scaleY = s.scaleY;
    o.angle = s.angle;
    o.visible = s.visible;
    o.alpha = s.surface.alpha;
    o.additive = s.additive;
  }
  r.monochrome = sc.monochrome;
  r.monoBlue = sc.toneBlue;
  r.monoGreen = sc.toneGreen;
  r.monoRed = sc.toneRed;
  r.nega = sc.negaMode;
  // Rows 72 and 90 both carry this flag.
  r.allSpritesHidden = r.allSpritesHiddenAgain = sc.allSpritesHidden;
  r.allExtendedHidden = sc.allExtendedSpritesHidden;
  r.bars = state.graphics.overlays.bars;
  r.numberSlots = state.graphics.overlays.numbers;
  r.effectSpeed = state.graphics.effects.speed;
}

void CaptureSound(const EngineState& state, SaveRecord& r) {
  const SoundState& s = state.sound;
  r.musicFile = s.musicFile;
  r.waveFile = s.waveFile;
  r.cdTrack = s.cdTrack;
  r.musicLoop = s.musicLoop;
  r.waveLoop = s.waveLoop;
  r.cdLoop = s.cdLoop;
  r.mp3Loop = s.mp3Loop;
  // The flag is saved even when the file name is not: during an MP3 voice it can be 1 while
  // mp3File keeps the empty string of the fresh record.
  r.restoreMp3 = s.restoreMp3;
  // A voice played through the MP3 channel is not music to bring back.
  if (s.restoreMp3 == 1 && !s.mp3IsVoice) r.mp3File = s.mp3File;
  r.loopIntro = s.loopBgmIntro;
  r.loopLoop = s.loopBgmLoop;
  r.mp3Offset = s.mp3OffsetFlag;
  r.mp3OffsetText = s.mp3OffsetText;
}

}  // namespace

// Starts from an empty record because its sizes bound the loops below. The three capture helpers
// write separate fields, so they may run in any order; a field that none of them sets, such as
// reserved, keeps its default.
SaveRecord CaptureSaveRecord(const EngineState& state) {
  SaveRecord r = EmptyRecordFor(state);
  // A version above 0 makes SerializeState include row 70, the bars and numbers.
  r.version = 1;
  CaptureText(state, r);
  CaptureScene(state, r);
  CaptureSound(state, r);
  // Only variables below the clamped global boundary are saved: with a boundary of 200 the loop
  // covers 0 to 199.
  for (size_t i = 0; i < r.numbers.size(); ++i) {
    r.numbers[i] = state.values.numVars[i];
    r.strings[i] = state.values.strVars[i];
  }
  const CallStack& cs = state.control.callStack;
  // The clamp keeps the copy inside entries and the depth within what VariableRows accepts: -1
  // gives no entries, 1200 gives 1000.
  int32_t depth = std::clamp(cs.depth, 0, CallStack::kCapacity);
  r.callStack.assign(cs.entries.begin(), cs.entries.begin() + depth);
  // EmptyRecordFor sized these arrays from the same state, so the copy fits exactly.
  for (size_t i = 0; i < r.arrays.size(); ++i) {
    const std::vector<int32_t>& data = state.values.arrays[i].data;
    std::copy(data.begin(), data.end(), r.arrays[i].begin());
  }
  return r;
}

}  // namespace tarv
