// Pictures in archive mode: which archived entries are read, how each
// ending is treated, and the messages of a missing or refused entry.
#include <gtest/gtest.h>

#include "archive/archive_index.h"
#include "archive/archive_writer.h"
#include "archive/lzss.h"
#include "archive/spb.h"
#include "graphics/image_loader.h"
#include "tests/graphics/picture_fixtures.h"

#include <filesystem>

namespace tarv::testing {
namespace {

// Writes small archives into a test folder and loads pictures from them by name. SmallBmp supplies
// picture bytes, Stored and Lzss wrap bytes as archive entries, and Pack writes the archive, turns
// archive mode on and builds the index, so it has to run before any load that should find an
// entry. Loads that succeed are checked by size or pixel. Loads that are refused end the process
// with status 1, so they run in the child process of a death test.
std::vector<uint8_t> SmallBmp(uint8_t blue) {
  BmpLayout layout;
  layout.width = 2;
  layout.height = 1;
  // Two pixels take six bytes, and a BMP row is padded to a multiple of four, hence the two zeros
  // at the end.
  layout.pixels = {blue, 0, 0, blue, 0, 0, 0, 0};
  return BuildBmp(layout);
}

ArchiveWriterEntry Stored(const std::string& name, std::vector<uint8_t> bytes) {
  ArchiveWriterEntry e;
  e.name = name;
  e.kind = 0;
  // The size is taken before the move on the next line, which would leave bytes without its
  // contents.
  e.uncompressedLength = static_cast<uint32_t>(bytes.size());
  e.stored = std::move(bytes);
  return e;
}

// The length recorded is that of the plain bytes, while stored holds the encoded ones, whose size
// may differ.
ArchiveWriterEntry Lzss(const std::string& name, const std::vector<uint8_t>& bytes) {
  ArchiveWriterEntry e;
  e.name = name;
  e.kind = 2;
  e.uncompressedLength = static_cast<uint32_t>(bytes.size());
  e.stored = EncodeLzss(bytes);
  return e;
}

class ArchivedPictures : public ::testing::Test {
 protected:
  // The archive file is written before the index is built. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void Pack(const std::vector<ArchiveWriterEntry>& entries) {
    std::optional<std::vector<uint8_t>> bytes = BuildArchiveBytes(entries, 0);
    ASSERT_TRUE(bytes);
    engine.Write("arc.tva", *bytes);
    state.archives.archiveMode = true;
    BuildArchiveIndex(state.archives);
  }
  // The load runs in a child process, so its exit leaves this process's state untouched and a test
  // may call this twice. The expected start is used as a regular expression, in which a "."
  // matches any character.
  void ExpectReport(const std::string& tag, const std::string& stderr_start) {
    EXPECT_EXIT((void)LoadImage(state, surface, tag), ::testing::ExitedWithCode(1),
                "^" + stderr_start);
  }

  EngineInFolder engine;
  // Refers into engine, so engine must stay declared before it: members are initialised in the
  // order of declaration.
  EngineState& state = engine.state();
  Surface surface;
};

TEST_F(ArchivedPictures, CompressedBmpJpegAndPngEntriesLoad) {
  PngLayout png;
  png.width = 3;
  png.rows = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  Pack({Lzss("bg\\a.bmp", SmallBmp(40)), Stored("b.jpg", ReadFixture("quadrants.jpg")),
        Lzss("c.png", BuildPng(png))});
  // The entry was packed as bg\a.bmp, so the lookup has to ignore both case and the kind of slash.
  ASSERT_TRUE(LoadImage(state, surface, "BG/A.BMP"));
  EXPECT_EQ(PixelOf(surface, 1, 0), (Bgr{40, 0, 0}));
  Surface jpeg, png_picture;
  ASSERT_TRUE(LoadImage(state, jpeg, "b.jpg"));
  EXPECT_EQ(jpeg.width, 16);
  // PNG entries are read as stored, whatever their kind says: LZSS bytes are no PNG.
  EXPECT_EXIT((void)LoadImage(state, png_picture, "c.png"), ::testing::ExitedWithCode(1),
              "^エラー\nロード失敗!\n");
}

TEST_F(ArchivedPictures, SpbEntriesAreDecodedIntoTheSurface) {
  Surface picture;
  ASSERT_EQ(CreateSurface(picture, 3, 2), SurfaceResult::Ok);
  // Marks only the last pixel of the 3 x 2 picture, so a wrong width or row order would move it.
  SetPixel(picture, 2, 1, Bgr{9, 8, 7});
  ArchiveWriterEntry e;
  e.name = "s.bmp";
  e.kind = 1;
  e.stored = *EncodeSpb(picture);
  Pack({e});
  // Kind 1 marks SPB data under a name ending in .bmp. The tag's leading ":c;" must be taken off
  // before the lookup.
  ASSERT_TRUE(LoadImage(state, surface, ":c;s.bmp"));
  EXPECT_EQ(surface.width, 3);
  EXPECT_EQ(PixelOf(surface, 2, 1), (Bgr{9, 8, 7}));
}

TEST_F(ArchivedPictures, ALooseFileComesFirst) {
  Pack({Lzss("a.bmp", SmallBmp(40))});
  // Blue 99 in the loose file against 40 in the archive shows which one was read.
  engine.Write("a.bmp", SmallBmp(99));
  ASSERT_TRUE(LoadImage(state, surface, "a.bmp"));
  EXPECT_EQ(PixelOf(surface, 0, 0), (Bgr{99, 0, 0}));
}

TEST_F(ArchivedPictures, AnUncompressedBmpIsRefused) {
  Pack({Stored("a.bmp", SmallBmp(40))});
  ExpectReport("a.bmp", "エラー\nBMPが圧縮されていません\n");
}

TEST_F(ArchivedPictures, AMissingBmpOrJpgIsNamed) {
  Pack({Lzss("a.bmp", SmallBmp(40))});
  ExpectReport("nope.jpg", "エラー\nTVAアーカイブからファイルnope.jpgがみつかりません\n");
}

// The option silences the message about the missing entry, but the failed load still ends the run.
TEST_F(ArchivedPictures, NoloaderrorStillReportsTheFailedLoad) {
  Pack({Lzss("a.bmp", SmallBmp(40))});
  state.graphics.noLoadError = true;
  ExpectReport("nope.bmp", "エラー\nロード失敗!\n");
}

TEST_F(ArchivedPictures, JpegmodeIsSilentAboutTheMissingBmp) {
  Pack({Stored("bg.jpg", ReadFixture("quadrants.jpg"))});
  state.graphics.jpegMode = true;
  // Only bg.jpg exists; width 16 is that of the JPEG fixture, so the .bmp request fell through to
  // it.
  ASSERT_TRUE(LoadImage(state, surface, "bg.bmp"));
  EXPECT_EQ(surface.width, 16);
}

TEST_F(ArchivedPictures, AJpegNameEndingInPegNeedsAPlugin) {
  Pack({Stored("pic.jpeg", ReadFixture("quadrants.jpg"))});
  ExpectReport("pic.jpeg", "ロードエラー\nファイルpic.jpegを開けません。\n");
}

TEST_F(ArchivedPictures, PluginFormatsAreReadFromMemory) {
  // The setting names tpic.spi, but the library is loaded from tpic.so; the part after the bar is
  // the file ending it handles.
  std::filesystem::copy_file(TARV_TEST_IMAGE_PLUGIN, engine.folder() + "/tpic.so");
  state.graphics.imagePlugins = {"tpic.spi|tpi"};
  Pack({Stored("p.tpi", {'T', 'P', 'I', 'C', 24, 1, 1, 5, 6, 7})});
  ASSERT_TRUE(LoadImage(state, surface, "p.tpi"));
  EXPECT_EQ(PixelOf(surface, 0, 0), (Bgr{5, 6, 7}));
}

// The stored bytes of a compressed entry mean nothing to the plug-in; the
// entry is then extracted (decompressed) to a temporary file, which the
// plug-in reads and which is deleted afterwards.
TEST_F(ArchivedPictures, APluginEntryTheMemoryReadFailsOnIsExtracted) {
  std::filesystem::copy_file(TARV_TEST_IMAGE_PLUGIN, engine.folder() + "/tpic.so");
  state.graphics.imagePlugins = {"tpic.spi|tpi"};
  Pack({Lzss("p.tpi", {'T', 'P', 'I', 'C', 24, 1, 1, 5, 6, 7})});
  ASSERT_TRUE(LoadImage(state, surface, "p.tpi"));
  EXPECT_EQ(PixelOf(surface, 0, 0), (Bgr{5, 6, 7}));
  EXPECT_TRUE(std::filesystem::is_empty(state.script.tempFolder));
}

TEST_F(ArchivedPictures, AnEntryWithoutAPluginForItsEndingIsRefused) {
  Pack({Stored("p.xyz", {1, 2, 3})});
  ExpectReport("p.xyz", "ロードエラー\nファイルp.xyzを開けません。\n");
  // noloaderror hides only the refusal; the picture still failed to load.
  state.graphics.noLoadError = true;
  ExpectReport("p.xyz", "エラー\nロード失敗!\n");
}

TEST_F(ArchivedPictures, LooseSpbFilesAreDecoded) {
  Surface picture;
  ASSERT_EQ(CreateSurface(picture, 2, 2), SurfaceResult::Ok);
  SetPixel(picture, 1, 0, Bgr{3, 4, 5});
  const std::optional<std::vector<uint8_t>> spb = EncodeSpb(picture);
  ASSERT_TRUE(spb);
  // Written as .SPB and requested as .spb, so on a case-sensitive file system the name search must
  // ignore case. No archive is packed here.
  engine.Write("pic.SPB", *spb);
  ASSERT_TRUE(LoadImage(state, surface, "pic.spb"));
  EXPECT_EQ(PixelOf(surface, 1, 0), (Bgr{3, 4, 5}));
}

}  // namespace
}  // namespace tarv::testing
