// Save files built byte by byte from the layout: read into a record, written
// back to the same bytes; version-0 files, damaged depths, short files.
#include <gtest/gtest.h>

#include "persist/save_load.h"
#include "persist/save_record.h"
#include "tests/text/text_fixture.h"

namespace tarv::testing {
namespace {

// A file writer of the test's own: every row spelled out in layout order,
// with a value that tells each row apart.
class LayoutFile {
 public:
  void Int(int32_t v) {
    // Lowest byte first. The value is shifted as unsigned, so -1 becomes four 0xFF bytes.
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  }
  // Text ends with a zero byte and has no length before it, so an empty text takes exactly one
  // byte.
  void Str(const std::string& s) {
    bytes += s;
    bytes.push_back('\0');
  }
  std::string bytes;
};

// Rows 1..93 for a state with boundary 2, one array of 3 elements, a call
// stack of `depth` entries; `version` decides row 70.
std::string BuildRows(int32_t version, int32_t depth = 2) {
  LayoutFile f;
  f.Int(version);  // 1
  f.Int(0);        // bold
  f.Int(1);        // shadow
  f.Int(7);        // current length
  f.Int(0);        // 5 right click
  f.Int(10);       // red
  // Blue is stored before green. The values 30 and 20 differ so that a reader taking them in the
  // usual order is caught.
  f.Int(30);       // blue
  f.Int(20);       // green
  f.Str("cur0");
  f.Str("cur1");  // 10
  f.Int(5);
  f.Int(300);
  f.Str("mask.bmp");
  for (int32_t v : {40, 41, 20, 10, 24, 25, 27, 30, 0x123456, 15, 1, 2, 600, 470})
    f.Int(v);                                             // 14..27
  f.Str("win.bmp");                                       // 28
  for (int32_t v : {0, 1, 100, 101, 200, 201}) f.Int(v);  // 29..34
  f.Str("bg.bmp");                                        // 35
  f.Str("l.bmp");
  f.Str("");
  f.Str("r.bmp");
  for (int32_t v : {1, 2, 3, 4, 5, 6, 0, 0, 1, 255, -1, 128}) f.Int(v);  // 39..50
  // 1000 sprites, each a tag and five numbers. Only the last has a tag, and its fields depend on
  // the index, so a reader that slips by one row anywhere before it gets sprite 999 wrong.
  for (int i = 0; i < 1000; ++i) {                                       // 51
    f.Str(i == 999 ? "last.bmp" : "");
    f.Int(i);
    f.Int(-i);
    f.Int(i == 999 ? 1 : 0);
    f.Int(0);
    f.Int(-1);
  }
  // With boundary 2 only variables 0 and 1 are stored, number and text in turn.
  f.Int(11);  // 52: variable 0
  f.Str("zero");
  f.Int(-12);
  f.Str("");
  // The depth is written as given, even when it is out of range; a negative one is followed by no
  // entries.
  f.Int(depth);  // 53
  for (int32_t i = 0; i < depth; ++i) f.Int(1000 + i);
  for (int32_t v : {1, 9, 8, 7, 2}) f.Int(v);  // 54..58
  f.Str("music.mid");
  f.Str("wave.wav");                               // 60
  for (int32_t v : {-1, 1, 1, 0, 1, 1}) f.Int(v);  // 61..66
  f.Str("bgm.mp3");
  f.Int(1);
  f.Int(1);  // 69
  // Without this block the file is 100 * 7 * 4 + 100 * 6 * 4 = 5200 bytes shorter, and the rows
  // after it follow directly.
  if (version > 0) {
    for (int i = 0; i < 100; ++i) {
      for (int32_t v : {i, i == 99 ? 5 : -1, 2, 3, 4, 5, 0xABCDEF}) f.Int(v);
    }
    for (int i = 0; i < 100; ++i) {
      for (int32_t v : {i, i == 99 ? 6 : -1, 2, 3, 4, 0x102030}) f.Int(v);
    }
  }
  f.Int(0);  // 71
  f.Int(1);
  f.Int(0);
  f.Str("btn.bmp");
  // The array's elements have no count before them. The reader must know there are three from the
  // state, so LayoutState has to declare the same size.
  for (int32_t v : {31, 32, 33}) f.Int(v);  // 75
  f.Int(2);
  f.Int(1);
  f.Str("intro.ogg");
  f.Str("loop.ogg");
  for (int32_t v : {1, 12, 13}) f.Int(v);  // 80..82
  f.Str("face");
  f.Int(1);
  for (int i = 0; i < 256; ++i) {  // 85
    f.Str(i == 255 ? "ext.bmp" : "");
    for (int32_t v : {i, 2, 100, 50, 90, i == 255 ? 1 : 0, 200, 1}) f.Int(v);
  }
  for (int32_t v : {1, 1, 1, 1, 1, 1, 1}) f.Int(v);  // 86..92
  f.Str("2.5");                                      // 93
  return f.bytes;
}

// The span only points into the string, so the string must outlive it; don't pass a temporary that
// is used later.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Returns the same object on each call, with the fields the layout depends on set again. The
// boundary and the array size must match BuildRows, or the rows after them would be read from the
// wrong place.
EngineState& LayoutState() {
  static EngineState state;
  state.values.globalBoundary = 2;
  state.values.arrays.assign(1, ArrayRecord{});
  state.values.arrays[0].data.assign(3, 0);
  state.script.buffer.text = "a\nb:c:d\n";
  state.script.buffer.length = 8;
  return state;
}

TEST(SaveLayout, EveryRowReadsWhereTheLayoutPutsItAndWritesBackTheSameBytes) {
  std::string rows = BuildRows(1);
  // The record is sized from the state before reading, as the file does not say how many variables
  // or array elements it holds.
  SaveRecord r = EmptyRecordFor(LayoutState());
  SaveStream in = SaveStream::Reader(Bytes(rows));
  SerializeState(in, r);
  ASSERT_FALSE(in.Failed());
  // Nothing left over means that the reader's rows add up to exactly the length of the file.
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(r.currentLength, 7);
  EXPECT_EQ(r.blue, 30);
  EXPECT_EQ(r.green, 20);
  EXPECT_EQ(r.windowEffectImage, "mask.bmp");
  EXPECT_EQ(r.windowColour, 0x123456);
  EXPECT_EQ(r.bottom, 470);
  EXPECT_EQ(r.cursorX[1], 101);
  EXPECT_EQ(r.cursorY[1], 201);
  EXPECT_EQ(r.standingTags[2], "r.bmp");
  EXPECT_EQ(r.standingY[2], 6);
  EXPECT_EQ(r.standingAlpha[2], 128);
  EXPECT_EQ(r.sprites[999].tag, "last.bmp");
  EXPECT_EQ(r.sprites[999].y, -999);
  EXPECT_EQ(r.strings[0], "zero");
  EXPECT_EQ(r.numbers[1], -12);
  ASSERT_EQ(r.callStack.size(), 2u);
  EXPECT_EQ(r.callStack[1], 1001);
  EXPECT_EQ(r.monoRed, 7);
  EXPECT_EQ(r.mp3File, "bgm.mp3");
  EXPECT_EQ(r.bars[99].x, 5);
  EXPECT_EQ(r.bars[99].colour, 0xABCDEFu);
  EXPECT_EQ(r.numberSlots[99].colour, 0x102030u);
  EXPECT_EQ(r.buttonTag, "btn.bmp");
  EXPECT_EQ(r.arrays[0], (std::vector<int32_t>{31, 32, 33}));
  EXPECT_EQ(r.loopLoop, "loop.ogg");
  EXPECT_EQ(r.rubyFace, "face");
  EXPECT_EQ(r.extendedSprites[255].tag, "ext.bmp");
  EXPECT_EQ(r.extendedSprites[255].alpha, 200);
  EXPECT_EQ(r.mp3OffsetText, "2.5");

  std::vector<uint8_t> out;
  SaveStream writer = SaveStream::Writer(out);
  // The same function reads or writes depending on the stream, so both directions share one row
  // order. Equal bytes also cover the fields not checked by name above.
  SerializeState(writer, r);
  EXPECT_EQ(std::string(out.begin(), out.end()), rows);
}

TEST(SaveLayout, VersionZeroHasNoBarsAndReadsOnWhereTheyWouldBe) {
  for (int32_t version : {0, -3}) {
    std::string rows = BuildRows(version);
    SaveRecord r = EmptyRecordFor(LayoutState());
    SaveStream in = SaveStream::Reader(Bytes(rows));
    SerializeState(in, r);
    EXPECT_EQ(in.Remaining(), 0u) << version;
    // The -1 is what the empty record held: the skipped block must not touch it.
    EXPECT_EQ(r.bars[99].x, -1) << version;
    // This is a row after the missing block, so a correct tag shows that reading went on at the
    // right byte.
    EXPECT_EQ(r.buttonTag, "btn.bmp") << version;
    EXPECT_EQ(r.mp3OffsetText, "2.5") << version;
  }
}

TEST(SaveLayout, CallStackDepthOutsideItsCapacityIsDamage) {
  const struct {
    // 0 and 1000 are the edges still accepted. For 1001 the file really holds 1001 entries, so the
    // failure comes from the depth itself and not from missing data.
    int32_t depth;
    bool ok;
  } cases[] = {{0, true}, {1000, true}, {1001, false}, {-1, false}};
  for (const auto& c : cases) {
    std::string rows = BuildRows(1, c.depth);
    SaveRecord r = EmptyRecordFor(LayoutState());
    SaveStream in = SaveStream::Reader(Bytes(rows));
    SerializeState(in, r);
    EXPECT_EQ(!in.Failed(), c.ok) << c.depth;
  }
}

TEST(SaveLayout, ShortFilesReadZerosAndEmptyTexts) {
  std::string rows = BuildRows(1).substr(0, 10);  // version, bold, half of shadow
  LoadedSave loaded;
  ASSERT_TRUE(ParseSaveFile(LayoutState(), Bytes(rows), loaded));
  EXPECT_EQ(loaded.record.version, 1);
  // The two bytes present are 1 and 0, yet the field reads 0 and not 1: a number cut off by the
  // end of the file is not pieced together.
  EXPECT_EQ(loaded.record.shadow, 0);
  EXPECT_EQ(loaded.record.background, "");
  // The missing line and statement also read as 0, which is the start of the script.
  EXPECT_EQ(loaded.position, 0);
  EXPECT_TRUE(loaded.pages.empty());
}

TEST(SaveLayout, TrailerGivesLookbackAndThePlaceToResume) {
  std::string file = BuildRows(1);
  LayoutFile t;
  t.Int(2);
  t.Str("page one");
  t.Str("page two");
  t.Int(-4);  // a negative count is none
  t.Int(1);   // line 1 ("b:c:d")
  t.Int(2);   // after its second colon
  file += t.bytes + "\"name\"*";
  LoadedSave loaded;
  ASSERT_TRUE(ParseSaveFile(LayoutState(), Bytes(file), loaded));
  EXPECT_EQ(loaded.pages, (std::deque<std::string>{"page one", "page two"}));
  EXPECT_TRUE(loaded.tags.empty());
  EXPECT_EQ(loaded.position, 6);  // the "d"
  EXPECT_EQ(SavedName(Bytes(file)), "name");
}

TEST(SaveLayout, LookbackCountsStopAtTheEndOfTheFile) {
  std::string file = BuildRows(1);
  LayoutFile t;
  // The count is far beyond the data. Reading has to stop when the bytes run out, without adding
  // empty pages for the rest.
  t.Int(2000000000);
  t.Str("only");
  file += t.bytes;
  LoadedSave loaded;
  ASSERT_TRUE(ParseSaveFile(LayoutState(), Bytes(file), loaded));
  EXPECT_EQ(loaded.pages, (std::deque<std::string>{"only"}));
}

TEST(SaveLayout, PlacesOfPositionsAndBack) {
  const std::string text = "a\nb:c:d\n:x\n";
  const int32_t length = static_cast<int32_t>(text.size());
  const struct {
    int32_t position, line, statement;
  } cases[] = {
      {0, 0, 0}, {1, 0, 0},  // the line feed that ends a line: no colon counted
      {2, 1, 0}, {3, 1, 1},  // on the colon itself: counted
      {6, 1, 2}, {8, 2, 1}, {9, 2, 1},
  };
  for (const auto& c : cases) {
    ScriptPlace p = PlaceOfPosition(text, length, c.position);
    EXPECT_EQ(p.line, c.line) << c.position;
    EXPECT_EQ(p.statement, c.statement) << c.position;
  }
  const struct {
    int32_t line, statement, position;
  } back[] = {{0, 0, 0},  {1, 0, 2},  {1, 1, 4}, {1, 2, 6},  {1, 3, -1},
              {3, 0, 11}, {4, 0, -1}, {2, 1, 9}, {-1, 0, -1}};
  for (const auto& b : back) {
    EXPECT_EQ(PositionOfPlace(text, length, {b.line, b.statement}), b.position)
        << b.line << "," << b.statement;
  }
}

TEST(SaveLayout, SavedNameReadsBackFromTheEnd) {
  // A name needs the final asterisk, a quote right before it and another quote further back. If
  // one of them is missing, the result is an empty name.
  const struct {
    const char* tail;
    const char* name;
  } cases[] = {
      {"\"chapter 3\"*", "chapter 3"},
      {"\"\"*", ""},
      {"no asterisk\"x\"", ""},
      {"*", ""},
      {"ab*", ""},
      {"x\"*", ""},
  };
  for (const auto& c : cases) {
    std::string file = std::string("\x01\0\0\0", 4) + c.tail;
    EXPECT_EQ(SavedName(Bytes(file)), c.name) << c.tail;
    // The tail without the version in front checks that the search backwards for the opening quote
    // stops at the first byte of the file.
    std::string bare = c.tail;
    EXPECT_EQ(SavedName(Bytes(bare)), c.name) << "bare " << c.tail;
  }
}

}  // namespace
}  // namespace tarv::testing
