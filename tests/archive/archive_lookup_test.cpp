// Reading archived files into memory by their compression kind.
#include "archive/archive_lookup.h"

#include <gtest/gtest.h>

#include "archive/lzss.h"
#include "archive/spb.h"
#include "engine/subsystem_hooks.h"
#include "tests/archive/archive_test_support.h"

namespace tarv::testing {
namespace {

// Unlike StoredEntry, this takes the kind and the length from the caller, so an entry can carry
// coded data or claim a length that does not match its bytes.
ArchiveWriterEntry Entry(const std::string& name, uint8_t kind, std::vector<uint8_t> stored,
                         uint32_t length) {
  return {name, kind, std::move(stored), length};
}

// One archive holds an entry for each way of decoding and of failing; SetUp writes it before the
// index is built, since the index would not notice it later.
class ArchiveLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three pixels of 3 bytes fill 9 bytes of a row, padded to a stride of 12; two rows make 24.
    Surface picture;
    picture.width = 3;
    picture.height = 2;
    picture.bitsPerPixel = 24;
    picture.stride = 12;
    picture.imageSize = 24;
    picture.pixels.assign(24, 0);
    // Bytes 9..11 of each row are padding and stay 0, because the decoded picture is later
    // compared over the whole buffer, padding included.
    for (int i = 0; i < 24; ++i) picture.pixels[i] = static_cast<uint8_t>(i % 12 < 9 ? i * 7 : 0);
    picture_ = picture;
    std::vector<uint8_t> text = Bytes("text text text text text");
    // The pictures are given length 0 and still decode, so their size does not come from that
    // field. past.txt claims 1000 bytes but holds 5.
    title.WriteArchive("arc.tva",
                       {StoredEntry("plain.txt", "as stored"),
                        Entry("coded.txt", 2, EncodeLzss(text), static_cast<uint32_t>(text.size())),
                        Entry("odd.txt", 9, EncodeLzss(text), static_cast<uint32_t>(text.size())),
                        Entry("pic.bmp", 1, *EncodeSpb(picture), 0),
                        Entry("broken.bmp", 1, BitString(std::string(32, '1')), 0),
                        Entry("past.txt", 0, Bytes("short"), 1000)});
    state->archives.archiveMode = true;
    PrepareArchives(*state);
  }

  CurrentTitleFolder title;
  std::unique_ptr<EngineState> state = StateWithTemp(title);
  Surface picture_;
};

TEST_F(ArchiveLookupTest, EntriesAreDecodedByKind) {
  struct Case {
    const char* name;
    ArchiveReadResult result;
    const char* bytes;
  };
  const Case cases[] = {
      {"plain.txt", ArchiveReadResult::Ok, "as stored"},
      {"coded.txt", ArchiveReadResult::Ok, "text text text text text"},
      {"odd.txt", ArchiveReadResult::Ok, "text text text text text"},  // any other kind: LZSS
      {"pic.bmp", ArchiveReadResult::Broken, ""},   // a picture, but no surface given
      {"past.txt", ArchiveReadResult::Broken, ""},  // its data runs past the end
      {"missing.txt", ArchiveReadResult::NotFound, ""},
  };
  for (const Case& c : cases) {
    // The buffer starts with old contents, so the cases that expect "" prove that a failed read
    // clears it and leaves no stale bytes.
    std::vector<uint8_t> bytes = Bytes("old");
    EXPECT_EQ(ReadArchivedFile(*state, c.name, bytes, nullptr), c.result) << c.name;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.name;
  }
}

// The upper-case request finds the entry stored as pic.bmp, and this time a surface is passed to
// receive the picture.
TEST_F(ArchiveLookupTest, SpbEntriesBecomePictures) {
  Surface decoded;
  std::vector<uint8_t> bytes;
  ASSERT_EQ(ReadArchivedFile(*state, "PIC.BMP", bytes, &decoded), ArchiveReadResult::Ok);
  EXPECT_EQ(decoded.width, 3);
  EXPECT_EQ(decoded.pixels, picture_.pixels);

  std::optional<ArchiveEntryLocation> broken = FindArchiveEntry(state->archives, "broken.bmp");
  ASSERT_TRUE(broken);
  std::string reason;
  // The surface still holds the picture from the first read, so its empty pixels afterwards show
  // that a failed decode discards the earlier result.
  EXPECT_EQ(ReadArchiveEntry(*state, *broken, ArchiveDecoding::ByKind, bytes, &decoded, &reason),
            ArchiveReadResult::Broken);
  EXPECT_EQ(reason, "SPB picture too large");
  EXPECT_TRUE(decoded.pixels.empty());
}

// The entry is of kind 2, yet the bytes returned are the coded ones, equal to a fresh encoding of
// the text.
TEST_F(ArchiveLookupTest, AsStoredIgnoresTheKind) {
  std::optional<ArchiveEntryLocation> coded = FindArchiveEntry(state->archives, "coded.txt");
  ASSERT_TRUE(coded);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(ReadArchiveEntry(*state, *coded, ArchiveDecoding::AsStored, bytes, nullptr),
            ArchiveReadResult::Ok);
  EXPECT_EQ(bytes, EncodeLzss(Bytes("text text text text text")));
}

// SetUp has already built the index, so this shows that the mode is checked at each read and not
// just when building.
TEST_F(ArchiveLookupTest, NothingIsReadOutsideArchiveMode) {
  state->archives.archiveMode = false;
  std::vector<uint8_t> bytes;
  EXPECT_EQ(ReadArchivedFile(*state, "plain.txt", bytes, nullptr), ArchiveReadResult::NotFound);
}

// Both entries must be read from the same state and in this order, as the window lives on between
// reads. With "a" at 239, position 250 holds the twelfth letter, "l", and 251 holds "m"; a count
// field of 0 copies two bytes. On a fresh window the same copy would give two zero bytes.
TEST(ArchiveLookup, LzssWindowTailCarriesFromOneReadToTheNext) {
  CurrentTitleFolder title;
  std::unique_ptr<EngineState> state = StateWithTemp(title);
  // "first" ends with 17 bytes "abcdefghijklmnopq" at window 239..255;
  // "second" is one copy of two bytes from 250, which only that tail explains.
  std::string tail = "abcdefghijklmnopq";
  title.WriteArchive("arc.tva", {Entry("first", 2, EncodeLzss(Bytes(tail)), 17),
                                 Entry("second", 2, BitString("0 11111010 0000"), 2)});
  state->archives.archiveMode = true;
  PrepareArchives(*state);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(ReadArchivedFile(*state, "first", bytes, nullptr), ArchiveReadResult::Ok);
  ASSERT_EQ(ReadArchivedFile(*state, "second", bytes, nullptr), ArchiveReadResult::Ok);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "lm");
}

}  // namespace
}  // namespace tarv::testing
