// The archive index: its bucket hash, the order in which archives and
// folders are searched, name normalisation, the variant prefix, and
// damaged directories.
#include "archive/archive_index.h"

#include <gtest/gtest.h>

#include "archive/archive_format.h"
#include "archive/archive_lookup.h"
#include "engine/subsystem_hooks.h"
#include "tests/archive/archive_test_support.h"

namespace tarv::testing {
namespace {

// The weighted sum can be negative, so the bucket has to wrap into 0..255 and not keep the sign:
// -96 becomes 160 and -3 becomes 253, where a bare C++ remainder would stay negative. Index 0
// multiplies by zero, which is why the first character has no influence on the bucket.
TEST(ArchiveNameBucket, SumsSignedBytesTimesTheirPosition) {
  struct Case {
    std::string name;
    int bucket;
  };
  const Case cases[] = {
      {"", 0},
      {"z", 0},               // position 0 counts nothing
      {"ab", 98},             // 'b' x 1
      {"abc", 40},            // 98 + 99 x 2 = 296
      {"\x82\xa0", 160},      // -96 x 1, as a bucket 0..255
      {"\xff\xff\xff", 253},  // -1 - 2
  };
  for (const Case& c : cases) EXPECT_EQ(ArchiveNameBucket(c.name), c.bucket) << c.name;
}

// The tests write archives under relative names, which resolve because the title folder is the
// current folder. It is declared before the state since the state takes its temporary folder from
// it; destruction runs the other way, so the state goes before the folder is removed.
class ArchiveIndexTest : public ::testing::Test {
 protected:
  // Builds the index (archive mode on) and reads the name through it.
  std::string Read(const std::string& name) {
    std::vector<uint8_t> bytes;
    if (ReadArchivedFile(*state, name, bytes, nullptr) != ArchiveReadResult::Ok) return "<none>";
    return std::string(bytes.begin(), bytes.end());
  }
  // The mode has to be set first, because PrepareArchives builds no index while archive mode is
  // off.
  void Build() {
    state->archives.archiveMode = true;
    PrepareArchives(*state);
  }

  CurrentTitleFolder title;
  std::unique_ptr<EngineState> state = StateWithTemp(title);
};

// Names are spread over ten archives so that a name held by several shows which one wins: a.txt is
// in arc.tva and arc2.tva, c.txt in arc2.tva and later ones.
TEST_F(ArchiveIndexTest, LowestNumberedArchiveServesANameFirst) {
  title.WriteArchive("arc.tva", {StoredEntry("a.txt", "zero")});
  title.WriteArchive("arc1.tva", {StoredEntry("b.txt", "one")});
  title.WriteArchive("arc2.tva", {StoredEntry("a.txt", "two"), StoredEntry("c.txt", "two")});
  // These archives fill the numbers up to 8; a missing number would end the search before
  // arc9.tva.
  for (int n = 3; n <= 8; ++n) {
    title.WriteArchive("arc" + std::to_string(n) + ".tva", {StoredEntry("c.txt", "later")});
  }
  // The tenth numbered archive, the last one read.
  title.WriteArchive("arc9.tva", {StoredEntry("c.txt", "nine"), StoredEntry("j.txt", "nine")});
  // The first pass reads without an index and so goes through the direct scan, the second through
  // the built index; both must give the same answers. The mode is set in the loop because the
  // first pass has not called Build.
  for (bool indexed : {false, true}) {
    if (indexed) Build();
    state->archives.archiveMode = true;
    EXPECT_EQ(Read("j.txt"), "nine") << indexed;
    EXPECT_EQ(Read("a.txt"), "zero") << indexed;
    EXPECT_EQ(Read("b.txt"), "one") << indexed;
    EXPECT_EQ(Read("c.txt"), "two") << indexed;
    std::optional<ArchiveEntryLocation> a = FindArchiveEntry(state->archives, "a.txt");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->archivePath, "arc.tva");
  }
}

// arc1.tva is absent, so the search ends there and arc2.tva is ignored, by the direct scan as well
// as by the index.
TEST_F(ArchiveIndexTest, ArchivesAfterAGapAreNotRead) {
  title.WriteArchive("arc.tva", {StoredEntry("a.txt", "zero")});
  title.WriteArchive("arc2.tva", {StoredEntry("c.txt", "two")});
  EXPECT_FALSE(FindArchiveEntry(state->archives, "c.txt"));  // direct scan
  Build();
  EXPECT_EQ(Read("a.txt"), "zero");
  EXPECT_EQ(Read("c.txt"), "<none>");
}

// The numbering starts at arc.tva, so arc1.tva alone is not reached. The built flag is still set:
// it records that the build ran, not that it found something.
TEST_F(ArchiveIndexTest, WithoutArcTvaNothingIsIndexed) {
  title.WriteArchive("arc1.tva", {StoredEntry("b.txt", "one")});
  Build();
  EXPECT_TRUE(state->archives.index.built);
  EXPECT_EQ(Read("b.txt"), "<none>");
}

// The index folds case and separators of both the stored and the requested name. The direct scan
// folds just the request, so "bg\title.bmp" misses the stored "BG\Title.BMP" until the index is
// built.
TEST_F(ArchiveIndexTest, IndexedNamesMatchInAnyCaseWithEitherSeparator) {
  title.WriteArchive(
      "arc.tva", {StoredEntry("BG\\Title.BMP", "upper"), StoredEntry("se\\click.wav", "lower")});
  const char* upper_lookups[] = {"bg\\title.bmp", "BG/TITLE.BMP", "Bg\\tItle.bmp"};
  const char* lower_lookups[] = {"se\\click.wav", "SE/Click.WAV"};
  // Before the index exists only names stored in lower case are found.
  for (const char* name : upper_lookups) EXPECT_FALSE(FindArchiveEntry(state->archives, name));
  for (const char* name : lower_lookups) EXPECT_TRUE(FindArchiveEntry(state->archives, name));
  Build();
  for (const char* name : upper_lookups) EXPECT_EQ(Read(name), "upper") << name;
  for (const char* name : lower_lookups) EXPECT_EQ(Read(name), "lower") << name;
}

// The index takes the numbered archives of the main folder and then arc.tva of the second folder,
// so a.txt comes from main. arc1.tva of the second folder is reached by the scan that follows an
// index miss.
TEST_F(ArchiveIndexTest, SecondFolderIsArchiveTenAndScannedAfterAnIndexMiss) {
  title.WriteArchive("main/arc.tva", {StoredEntry("a.txt", "main")});
  title.WriteArchive("extra/arc.tva", {StoredEntry("a.txt", "extra"), StoredEntry("b.txt", "ten")});
  title.WriteArchive("extra/arc1.tva",
                     {StoredEntry("c.txt", "scanned"), StoredEntry("D.TXT", "upper")});
  RunCommand(*state, "tvadir", "\"main\\\"");
  RunCommand(*state, "addtvadir", "\"extra\\\"");
  EXPECT_EQ(state->archives.archiveFolder, "main");
  EXPECT_EQ(state->archives.secondFolder, "extra");
  Build();
  EXPECT_EQ(Read("a.txt"), "main");
  EXPECT_EQ(Read("b.txt"), "ten");
  EXPECT_EQ(FindArchiveEntry(state->archives, "b.txt")->archivePath, "extra/arc.tva");
  EXPECT_EQ(Read("c.txt"), "scanned");  // not indexed: found by the direct scan
  EXPECT_EQ(Read("d.txt"), "<none>");   // the direct scan sees only lower-case names
}

// The first miss shows that the index knows nothing of the folder. After addtvadir the name is
// found without another build, because the second folder is scanned at lookup time.
TEST_F(ArchiveIndexTest, SecondFolderNamedAfterTheBuildIsStillScanned) {
  title.WriteArchive("arc.tva", {StoredEntry("a.txt", "main")});
  title.WriteArchive("extra/arc.tva", {StoredEntry("b.txt", "extra")});
  Build();
  EXPECT_EQ(Read("b.txt"), "<none>");
  RunCommand(*state, "addtvadir", "\"extra\"");
  EXPECT_EQ(Read("b.txt"), "extra");
}

// The prefix lengths add up: tv2 gives 1, tv3 gives 2, and both commands together give 3.
TEST_F(ArchiveIndexTest, VariantPrefixIsSkippedAndAddedToEveryDataPosition) {
  struct Case {
    const char* commands[2];
    uint32_t prefix;
  };
  const Case cases[] = {{{"tv2", nullptr}, 1}, {{"tv3", nullptr}, 2}, {{"tv2", "tv3"}, 3}};
  // Each case needs its own folder and state, since the commands' effects accumulate in a state.
  // The inner folder hands the current folder back to the fixture's when it goes out of scope.
  for (const Case& c : cases) {
    CurrentTitleFolder folder;
    std::unique_ptr<EngineState> s = StateWithTemp(folder);
    std::vector<uint8_t> archive =
        *BuildArchiveBytes(std::vector<ArchiveWriterEntry>{StoredEntry("a.txt", "first"),
                                                           StoredEntry("b.txt", "second")},
                           c.prefix);
    for (uint32_t i = 0; i < c.prefix; ++i) archive[i] = 0xEE;  // never interpreted
    folder.Write("arc.tva", archive);
    for (const char* command : c.commands) {
      if (command) RunCommand(*s, command, "");
    }
    // No test code sets the mode here; the variant commands switch it on themselves.
    EXPECT_TRUE(s->archives.archiveMode);
    EXPECT_EQ(s->archives.PrefixLength(), c.prefix);
    // The position found is 49 for each prefix length: 6 bytes of header, two directory entries of
    // 19 (a name of 5 plus its terminator, and 13 of fields), and the 5 bytes of "first" that
    // precede this entry's data.
    std::optional<ArchiveEntryLocation> b = FindArchiveEntry(s->archives, "b.txt");
    ASSERT_TRUE(b) << c.prefix;
    // Data start (header and directory) plus the offset, without the prefix.
    EXPECT_EQ(b->position, 6u + 2 * (6 + 13) + 5);
    // Reading through the index has to add the prefix to that position; without it the bytes read
    // would start 1 to 3 too early and not spell "second".
    PrepareArchives(*s);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ReadArchivedFile(*s, "b.txt", bytes, nullptr), ArchiveReadResult::Ok);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second") << c.prefix;
  }
}

TEST_F(ArchiveIndexTest, TruncatedDirectoryKeepsWhatWasReadAndEndsTheBuild) {
  std::vector<uint8_t> archive = *BuildArchiveBytes(
      std::vector<ArchiveWriterEntry>{StoredEntry("a.txt", "aa"), StoredEntry("b.txt", "bb")}, 0);
  // The cut leaves 28 bytes: the header, the whole first entry and "b.t" with no terminator. The
  // data area would have begun at 44, so none of it remains.
  archive.resize(6 + 19 + 3);  // inside the second name
  title.Write("arc.tva", archive);
  title.WriteArchive("arc1.tva", {StoredEntry("c.txt", "cc")});

  std::string reason;
  ArchiveIndex index;
  // Entries are numbered from 0 in the reason, so "entry 1" is b.txt. The call reports failure
  // although a.txt was read before the break.
  EXPECT_FALSE(AddArchiveToIndex(index, 0, archive, 0, &reason));
  EXPECT_EQ(reason, "entry 1 has a name that runs past the end of the archive");

  // The direct scan finds what lies before the break and gives up after it.
  EXPECT_TRUE(FindArchiveEntry(state->archives, "a.txt"));
  // arc1.tva is intact, but the damaged archive before it ends the search.
  EXPECT_FALSE(FindArchiveEntry(state->archives, "c.txt"));
  Build();
  EXPECT_TRUE(FindArchiveEntry(state->archives, "a.txt"));
  EXPECT_FALSE(FindArchiveEntry(state->archives, "b.txt"));
  EXPECT_FALSE(FindArchiveEntry(state->archives, "c.txt"));
  // The entry's data went with the cut.
  std::vector<uint8_t> bytes;
  // The directory still lists a.txt, so the result is Broken and not NotFound.
  EXPECT_EQ(ReadArchivedFile(*state, "a.txt", bytes, nullptr), ArchiveReadResult::Broken);
}

// Skipping the 300-character name must still move past its whole entry, or the directory position
// would be wrong and after.txt would be lost.
TEST_F(ArchiveIndexTest, OverlongNamesAreSkippedAndLaterEntriesStay) {
  title.WriteArchive(
      "arc.tva", {StoredEntry(std::string(300, 'x'), "long"), StoredEntry("after.txt", "after")});
  Build();
  EXPECT_EQ(Read(std::string(300, 'x')), "<none>");
  EXPECT_EQ(Read("after.txt"), "after");
}

// The call made outside archive mode must leave the built flag clear, or Build would have nothing
// to do. Once built, a later PrepareArchives changes nothing, so an archive added afterwards stays
// unknown.
TEST_F(ArchiveIndexTest, IndexIsBuiltOnlyInArchiveModeAndOnlyOnce) {
  title.WriteArchive("arc.tva", {StoredEntry("a.txt", "first")});
  PrepareArchives(*state);
  EXPECT_FALSE(state->archives.index.built);
  Build();
  title.WriteArchive("arc1.tva", {StoredEntry("late.txt", "late")});
  PrepareArchives(*state);
  EXPECT_EQ(Read("late.txt"), "<none>");
}

}  // namespace
}  // namespace tarv::testing
