// Cursor files and the mousecursor command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics/cursor_decoder.h"
#include "tests/graphics/scene_fixture.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// Low byte first, as cursor files store numbers. Bits above the sixteenth are dropped, which lets
// Le32 pass its value unmasked.
void Le16(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back(uint8_t(v));
  o.push_back(uint8_t(v >> 8));
}
// The low half goes first, then the high half.
void Le32(std::vector<uint8_t>& o, uint32_t v) {
  Le16(o, v);
  Le16(o, v >> 16);
}

// A 2 x 2 cursor, hot spot (1, 0): 24-bit colour rows, then the one-bit
// mask rows, both bottom-up; the mask makes the top right pixel transparent.
std::vector<uint8_t> TwoByTwoCursor() {
  std::vector<uint8_t> o = {0, 0, 2, 0, 1, 0, 2, 2, 0, 0};
  // In a cursor's directory entry these two fields hold the hot spot, x before y.
  Le16(o, 1);
  Le16(o, 0);
  // The picture's size in bytes: a 40-byte header, two colour rows of 8 bytes and two mask rows of
  // 4.
  Le32(o, 40 + 16 + 8);
  // The picture starts right behind the 6-byte file header and the one 16-byte entry.
  Le32(o, 22);
  Le32(o, 40);
  Le32(o, 2);
  Le32(o, 4);  // the colour rows and the mask rows
  Le16(o, 1);
  Le16(o, 24);
  // Six zero fields of 4 bytes fill the bitmap header up to the 40 bytes it announces.
  for (int i = 0; i < 6; ++i) Le32(o, 0);
  // Two pixels take 6 bytes, and rows are padded to a multiple of 4, hence the two zeros at the
  // end.
  o.insert(o.end(), {1, 2, 3, 4, 5, 6, 0, 0});        // bottom row
  o.insert(o.end(), {7, 8, 9, 10, 11, 12, 0, 0});     // top row
  // The leftmost pixel is the highest bit, so 0x40 marks x = 1, in the top row only.
  o.insert(o.end(), {0x00, 0, 0, 0, 0x40, 0, 0, 0});  // mask: bottom, top
  return o;
}

TEST(DecodeCursor, GivesTheColoursTheMaskAndTheHotSpot) {
  shell::PointerPicture p;
  ASSERT_TRUE(DecodeCursor(TwoByTwoCursor(), p));
  EXPECT_EQ((std::array{p.width, p.height, p.hotX, p.hotY}), (std::array{2, 2, 1, 0}));
  // The result runs from the top row down, the reverse of the file, with alpha 0 where the mask
  // bit is set and 255 elsewhere.
  EXPECT_EQ(p.bgra,
            (std::vector<uint8_t>{7, 8, 9, 255, 10, 11, 12, 0, 1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST(DecodeCursor, RefusesWhatIsNoCursorOrEndsEarly) {
  std::vector<uint8_t> bytes = TwoByTwoCursor();
  shell::PointerPicture p;
  // The cuts leave nothing, the file header alone, a directory one byte short of its 22, a bitmap
  // header that would end at 62, and a mask without its last byte.
  for (size_t cut : {size_t{0}, size_t{6}, size_t{21}, size_t{60}, bytes.size() - 1}) {
    EXPECT_FALSE(DecodeCursor(std::span(bytes.data(), cut), p)) << cut;
  }
  // The bytes are complete again, so only the changed type can cause the refusal.
  bytes[2] = 3;  // neither icon nor cursor
  EXPECT_FALSE(DecodeCursor(bytes, p));
}

TEST(DecodeCursor, ReadsARealCursorFile) {
  const fs::path file =
      fs::path(TARV_TEST_DATA) /
      "../../../build-test-pictures/usr/libexec/installed-tests/SDL2_image/sample.cur";
  if (!fs::exists(file)) GTEST_SKIP() << "test pictures not fetched";
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  shell::PointerPicture p;
  ASSERT_TRUE(DecodeCursor(bytes, p));
  EXPECT_EQ((std::array{p.width, p.height, p.hotX, p.hotY}), (std::array{23, 42, 1, 24}));
  // Its mask is all clear, so every pixel is opaque; the first stored bytes
  // are the bottom left pixel.
  size_t opaque = 0;
  // Every fourth byte, starting at index 3, is an alpha.
  for (size_t i = 3; i < p.bgra.size(); i += 4) opaque += p.bgra[i] == 255;
  EXPECT_EQ(opaque, size_t{23 * 42});
  // Rows run top down in the result, so the bottom left pixel starts after 41 full rows of 23
  // pixels.
  const size_t bottom_left = size_t{41} * 23 * 4;
  EXPECT_EQ(std::vector<uint8_t>(p.bgra.begin() + bottom_left, p.bgra.begin() + bottom_left + 4),
            (std::vector<uint8_t>{0x27, 0x76, 0x62, 255}));
}

class MouseCursor : public SceneTest {
 protected:
  WorkingFolder folder;
};

// The file is hand.cur but the script asks for HAND.CUR: the lookup ignores case, and the name is
// kept as the script spelled it.
TEST_F(MouseCursor, RemembersTheCursorFileUntilOff) {
  const std::vector<uint8_t> bytes = TwoByTwoCursor();
  std::ofstream("hand.cur", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  Run("mousecursor \"HAND.CUR\"");
  EXPECT_EQ(state.graphics.overlays.mouseCursor, "HAND.CUR");
  Run("mousecursor off");
  EXPECT_TRUE(state.graphics.overlays.mouseCursor.empty());
}

// These errors end the whole run, so each case plays a small title of its own and checks its exit
// status and error output.
TEST(MouseCursorErrors, AMissingFileOrAnotherWordEndTheRun) {
  const std::pair<const char*, const char*> cases[] = {
      {"mousecursor \"none.cur\"\n", "エラー\nカーソルファイルが見つかりません。\n"},
      {"mousecursor on\n", "エラー\nmousecursorのパラメータは、offかファイル名です。\n"},
  };
  for (const auto& [line, report] : cases) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\n") + line + "end\n");
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 1) << line;
    // rfind from position 0 matches at the very start only; further text may follow the report.
    EXPECT_EQ(r.stderrText.rfind(report, 0), 0u) << r.stderrText;
  }
}

}  // namespace
}  // namespace tarv::testing
