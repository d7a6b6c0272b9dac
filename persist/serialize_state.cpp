/*
 * Lays out a save file row by row, with one set of routines for writing and reading: the stream's
 * direction decides whether a field is stored or filled. The rows carry no names or types, so the
 * order and width of the calls are the file format itself. EmptyRecordFor must size the record
 * before a read, because the variable and array rows store no counts. SerializeState then runs the
 * groups in file order and stops when the call stack is refused.
 */
#include "engine/call_stack.h"
#include "persist/save_record.h"

namespace tarv {
namespace {

void Colour(SaveStream& s, uint32_t& colour) {
  s.Int(colour);
}

// Row 70: the bars come first as seven integers each, then the numbers as six each, colours
// included.
void Overlays(SaveStream& s, SaveRecord& r) {
  for (BarSlot& b : r.bars) {
    s.Int(b.value);
    s.Int(b.x);
    s.Int(b.y);
    s.Int(b.width);
    s.Int(b.height);
    s.Int(b.maximum);
    Colour(s, b.colour);
  }
  for (NumberSlot& n : r.numberSlots) {
    s.Int(n.value);
    s.Int(n.x);
    s.Int(n.y);
    s.Int(n.charWidth);
    s.Int(n.charHeight);
    Colour(s, n.colour);
  }
}

void TextRows(SaveStream& s, SaveRecord& r) {
  s.Int(r.version);  // 1
  s.Int(r.bold);
  s.Int(r.shadow);
  s.Int(r.currentLength);
  s.Int(r.rightClick);  // 5
  s.Int(r.red);
  s.Int(r.blue);
  s.Int(r.green);
  s.Str(r.cursorTags[0]);
  s.Str(r.cursorTags[1]);  // 10
  s.Int(r.windowEffect);
  s.Int(r.windowEffectMs);
  s.Str(r.windowEffectImage);
  s.Int(r.originX);
  s.Int(r.originY);  // 15
  s.Int(r.columns);
  s.Int(r.lines);
  s.Int(r.glyphWidth);
  s.Int(r.glyphHeight);
  s.Int(r.advanceX);  // 20
  s.Int(r.advanceY);
  s.Int(r.windowColour);
  s.Int(r.speed);
  s.Int(r.left);
  s.Int(r.top);  // 25
  s.Int(r.right);
  s.Int(r.bottom);
  s.Str(r.windowTag);
  // The cursor rows go by property, not by cursor: both relative flags, both x offsets, then both
  // y offsets.
  s.Int(r.cursorRelative[0]);
  s.Int(r.cursorRelative[1]);  // 30
  s.Int(r.cursorX[0]);
  s.Int(r.cursorX[1]);
  s.Int(r.cursorY[0]);
  s.Int(r.cursorY[1]);
}

void SceneRows(SaveStream& s, SaveRecord& r) {
  s.Str(r.background);  // 35
  // Rows 36 to 50 are five groups of three, so the three tags come before the first x.
  for (std::string& t : r.standingTags) s.Str(t);
  for (int32_t& x : r.standingX) s.Int(x);
  for (int32_t& y : r.standingY) s.Int(y);
  for (int32_t& c : r.standingCell) s.Int(c);
  for (int32_t& a : r.standingAlpha) s.Int(a);  // 48..50
  for (SavedSprite& sp : r.sprites) {           // 51
    s.Str(sp.tag);
    s.Int(sp.x);
    s.Int(sp.y);
    s.Int(sp.visible);
    s.Int(sp.cell);
    s.Int(sp.alpha);
  }
}

void VariableRows(SaveStream& s, SaveRecord& r) {
  // Number and string alternate for each variable, and both vectors must have the same length.
  for (size_t i = 0; i < r.numbers.size(); ++i) {  // 52
    s.Int(r.numbers[i]);
    s.Str(r.strings[i]);
  }
  // When writing, this is the real depth; when reading, the empty record gives 0 and the next call
  // replaces it.
  int32_t depth = static_cast<int32_t>(r.callStack.size());  // 53
  s.Int(depth);
  // Checked before the resize, so a damaged depth cannot ask for a huge vector.
  if (depth < 0 || depth > CallStack::kCapacity) {
    s.Fail();
    return;
  }
  r.callStack.resize(static_cast<size_t>(depth));
  for (int32_t& e : r.callStack) s.Int(e);
}

void FilterAndSoundRows(SaveStream& s, SaveRecord& r) {
  s.Int(r.monochrome);
  s.Int(r.monoBlue);  // 55
  s.Int(r.monoGreen);
  s.Int(r.monoRed);
  s.Int(r.nega);
  s.Str(r.musicFile);
  s.Str(r.waveFile);  // 60
  s.Int(r.cdTrack);
  s.Int(r.musicLoop);
  s.Int(r.waveLoop);
  s.Int(r.cdLoop);
  s.Int(r.mp3Loop);  // 65
  s.Int(r.restoreMp3);
  s.Str(r.mp3File);
  s.Int(r.eraseTextWindow);
  s.Int(r.textMode);
}

void LaterRows(SaveStream& s, SaveRecord& r) {
  s.Int(r.reserved);  // 71
  s.Int(r.allSpritesHidden);
  s.Int(r.lookbackLogging);
  s.Str(r.buttonTag);
  // No lengths are stored: an array of 10 takes 40 bytes, and the reader must have declared the
  // same arrays to stay in step.
  for (std::vector<int32_t>& a : r.arrays) {  // 75
    for (int32_t& e : a) s.Int(e);
  }
  s.Int(r.effectSpeed);
  s.Int(r.eraseModeTwo);
  s.Str(r.loopIntro);
  s.Str(r.loopLoop);
  s.Int(r.rubyOn);  // 80
  s.Int(r.rubyWidth);
  s.Int(r.rubyHeight);
  s.Str(r.rubyFace);
  s.Int(r.rubyOn2);
  for (SavedExtendedSprite& e : r.extendedSprites) {  // 85
    s.Str(e.tag);
    s.Int(e.x);
    s.Int(e.y);
    s.Int(e.scaleX);
    s.Int(e.scaleY);
    s.Int(e.angle);
    s.Int(e.visible);
    s.Int(e.alpha);
    s.Int(e.additive);
  }
  s.Int(r.tagSet);
  s.Int(r.pretextDone);
  s.Int(r.committed);
  s.Int(r.tagSetAgain);
  s.Int(r.allSpritesHiddenAgain);  // 90
  s.Int(r.allExtendedHidden);
  s.Int(r.mp3Offset);
  s.Str(r.mp3OffsetText);
}

}  // namespace

// Clamps the boundary to 0..kVariableCount, so a negative one gives no variable rows. Arrays are
// created with the engine's lengths and filled with zeros.
SaveRecord EmptyRecordFor(const EngineState& state) {
  SaveRecord r;
  int32_t boundary = state.values.globalBoundary;
  if (boundary < 0) boundary = 0;
  if (boundary > kVariableCount) boundary = kVariableCount;
  r.numbers.assign(static_cast<size_t>(boundary), 0);
  r.strings.assign(static_cast<size_t>(boundary), std::string());
  for (const ArrayRecord& a : state.values.arrays) r.arrays.emplace_back(a.data.size(), 0);
  return r;
}

void SerializeState(SaveStream& s, SaveRecord& r) {
  TextRows(s, r);
  SceneRows(s, r);
  VariableRows(s, r);
  // The offset stands just after the refused depth, so the later rows would be read from the wrong
  // bytes.
  if (s.Failed()) return;
  FilterAndSoundRows(s, r);
  // Version 0 files go straight from row 69 to row 71; the bars and numbers then keep the record's
  // initial values.
  if (r.version > 0) Overlays(s, r);  // 70
  LaterRows(s, r);
}

}  // namespace tarv
