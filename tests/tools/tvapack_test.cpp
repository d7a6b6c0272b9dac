// tvapack: what it stores for each kind of file, that list and extract give
// it back, and that the engine reads what it packs.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "archive/archive_lookup.h"
#include "engine/subsystem_hooks.h"
#include "shell/platform/encoding.h"
#include "tests/tools/tool_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// Packs a folder with the tvapack program and looks at the archive from three sides: its listing,
// its extraction and the engine's own reader. PutLe and Bmp build pictures byte by byte, Random
// makes data that does not compress, and the fixture keeps the bytes of each file in a map beside
// the copy on disk, so results can be compared with what went in. SetUp writes only the source
// folder; each test runs create itself with the prefix it needs. The last test feeds hand-made
// archives whose names leave the folder or whose directory is cut short.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A BMP file with headers as the engine writes them, pixels from `pixel`.
std::vector<uint8_t> Bmp(int width, int height, int bits, uint8_t (*pixel)(int x, int y, int c)) {
  // BMP rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) /
  // 32 = 3 words, so 12 bytes for 9 bytes of pixels.
  int stride = ((width * bits + 31) / 32) * 4;
  int palette = bits == 8 ? 256 * 4 : 0;
  std::vector<uint8_t> out = {'B', 'M'};
  PutLe(out, 54 + palette + stride * height, 4);
  PutLe(out, 0, 4);
  // The offset of the pixels: 54 without a palette, 54 + 1024 = 1078 for an 8-bit picture.
  PutLe(out, 54 + palette, 4);
  PutLe(out, 40, 4);
  PutLe(out, width, 4);
  PutLe(out, height, 4);
  PutLe(out, 1, 2);
  PutLe(out, bits, 2);
  // Six zero fields complete the 40-byte header: 16 bytes are written from its size field on, and
  // 6 * 4 = 24 follow.
  for (int i = 0; i < 6; ++i) PutLe(out, 0, 4);
  for (int i = 0; i < palette; ++i) out.push_back(static_cast<uint8_t>(i));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < stride; ++x) {
      // x counts bytes here, not pixels. At 24 bits, byte 4 is component 1 of pixel 1 (4 / 3 and 4
      // % 3); bytes past the last pixel are zero padding.
      bool inside = x < width * bits / 8;
      out.push_back(inside ? pixel(x / (bits / 8), y, x % (bits / 8)) : 0);
    }
  }
  return out;
}

std::vector<uint8_t> Random(size_t n, uint32_t seed) {
  // A fixed seed gives the same bytes on each run, so the kind chosen for the file cannot change
  // between runs.
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(n);
  for (uint8_t& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

class TvapackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files["bg/Title.bmp"] =
        Bmp(64, 48, 24, [](int x, int y, int c) { return static_cast<uint8_t>(x * (c + 1) + y); });
    // The unsigned factor makes the product wrap at 32 bits, which scatters neighbouring values,
    // so the picture has none of the smoothness of Title.bmp.
    files["bg/noise.bmp"] = Bmp(16, 16, 24, [](int x, int y, int c) {
      return static_cast<uint8_t>((x * 7919 + y * 104729 + c * 31) * 2654435761u >> 13);
    });
    files["pal.bmp"] = Bmp(32, 8, 8, [](int x, int, int) { return static_cast<uint8_t>(x / 4); });
    // The upper-case extension shows that the kind is chosen without regard to case; the entry is
    // listed as photo.jpg.
    files["photo.JPG"] = Random(3000, 1);
    files["icon.png"] = Bytes(std::string(2000, 'p'));  // compressible, still stored
    std::string script;
    for (int i = 0; i < 100; ++i) script += "lsp 1, \":a;sprite.bmp\", 10, 20\n";
    files["script.txt"] = Bytes(script);
    files["noise.bin"] = Random(1000, 2);
    files["empty.txt"] = {};
    files["画像/背景.txt"] = Bytes("背景 text");
    for (const auto& [name, bytes] : files) source.Write("folder/" + name, bytes);
    // The archive lies beside the packed folder, not in it, so create does not meet its own
    // output.
    archive = source.Path() + "/out/arc.tva";
    fs::create_directories(source.Path() + "/out");
  }

  CurrentTitleFolder source;
  std::map<std::string, std::vector<uint8_t>> files;
  std::string archive;
};

TEST_F(TvapackTest, ChoosesTheKindPerFileAndListsEveryEntry) {
  ToolResult created = RunTool("tvapack", {"create", archive, source.Path() + "/folder"});
  ASSERT_EQ(created.exitStatus, 0) << created.err;
  ToolResult listed = RunTool("tvapack", {"list", archive});
  ASSERT_EQ(listed.exitStatus, 0) << listed.err;

  std::map<std::string, std::vector<std::string>> entries;  // name -> kind, stored, length
  std::istringstream lines(listed.out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 4u) << line;
    entries[fields[0]] = {fields[1], fields[2], fields[3]};
  }
  // The test stops here on a wrong count, because kind() takes the first field of an entry that
  // has to exist.
  ASSERT_EQ(entries.size(), files.size()) << listed.out;
  auto kind = [&](const std::string& name) { return entries[name][0]; };
  EXPECT_EQ(kind("bg\\title.bmp"), "spb");     // smooth: SPB is smaller
  EXPECT_NE(kind("bg\\noise.bmp"), "stored");  // a BMP is never stored
  EXPECT_EQ(kind("pal.bmp"), "lzss");          // SPB holds 24-bit pictures only
  EXPECT_EQ(kind("photo.jpg"), "stored");
  EXPECT_EQ(kind("icon.png"), "stored");
  EXPECT_EQ(kind("script.txt"), "lzss");
  EXPECT_EQ(kind("noise.bin"), "stored");  // LZSS would make it larger
  EXPECT_EQ(kind("画像\\背景.txt"), "stored");
  EXPECT_EQ(entries["script.txt"][2], std::to_string(files["script.txt"].size()));
  // The script is 100 equal lines of 31 bytes, 3100 in all, so its stored size must stay below
  // 775.
  EXPECT_LT(std::stoul(entries["script.txt"][1]), files["script.txt"].size() / 4);
  EXPECT_EQ(entries["noise.bin"][1], "1000");
}

TEST_F(TvapackTest, ExtractGivesEveryFileBackUnderItsStoredName) {
  for (const char* prefix : {"0", "3"}) {
    ASSERT_EQ(RunTool("tvapack", {"create", "--prefix", prefix, archive, source.Path() + "/folder"})
                  .exitStatus,
              0);
    // Each prefix gets its own output folder, so files from the first round cannot stand in for
    // missing ones in the second. The archive itself is written again at the same path.
    std::string out = source.Path() + "/extracted" + prefix;
    ToolResult extracted = RunTool("tvapack", {"extract", "--prefix", prefix, archive, out});
    ASSERT_EQ(extracted.exitStatus, 0) << extracted.err;
    for (const auto& [name, bytes] : files) {
      // Builds the expected name with the engine's own normalisation, which works on Shift-JIS:
      // bg/Title.bmp becomes bg\title.bmp, then bg/title.bmp on disk.
      std::string stored = shell::Cp932ToUtf8(NormaliseArchiveName(shell::Sjis(name)));
      // Replaced only after the conversion to UTF-8, because in Shift-JIS the second byte of a
      // character can equal the backslash.
      std::replace(stored.begin(), stored.end(), '\\', '/');
      EXPECT_EQ(Bytes(ReadText(out + "/" + stored)), bytes) << name << " prefix " << prefix;
    }
  }
}

TEST_F(TvapackTest, EngineReadsWhatItPacksWithTheMatchingPrefix) {
  // This archive goes into the title folder itself, where the engine looks, and not into out.
  ASSERT_EQ(RunTool("tvapack", {"create", "--prefix", "2", source.Path() + "/arc.tva",
                                source.Path() + "/folder"})
                .exitStatus,
            0);
  auto state = StateWithTemp(source);
  state->archives.twoBytePrefix = true;
  state->archives.archiveMode = true;
  PrepareArchives(*state);
  for (const auto& [name, bytes] : files) {
    Surface picture;
    std::vector<uint8_t> read;
    ASSERT_EQ(ReadArchivedFile(*state, shell::Sjis(name), read, &picture), ArchiveReadResult::Ok)
        << name;
    // A picture that comes back decoded leaves its pixels in the surface, and these are compared
    // with the BMP from byte 54 on. That offset fits only the 24-bit pictures, which have no
    // palette; their rows here need no padding either.
    if (picture.pixels.empty()) {
      EXPECT_EQ(read, bytes) << name;
    } else {
      // An SPB picture holds the BMP's pixel rows.
      EXPECT_EQ(picture.pixels, std::vector<uint8_t>(bytes.begin() + 54, bytes.end())) << name;
    }
  }
}

TEST_F(TvapackTest, RefusesNamesThatDifferOnlyInCase) {
  // Stands beside script.txt on a file system that tells case apart; both would be stored as
  // script.txt.
  source.WriteText("folder/Script.TXT", "other");
  ToolResult created = RunTool("tvapack", {"create", archive, source.Path() + "/folder"});
  EXPECT_EQ(created.exitStatus, 1);
  EXPECT_NE(created.err.find("same name in lower case"), std::string::npos) << created.err;
}

TEST(Tvapack, ExtractKeepsHostileNamesInsideTheFolderAndReportsBrokenDirectories) {
  CurrentTitleFolder title;
  title.WriteArchive("evil.tva", {StoredEntry("..\\evil.txt", "x"), StoredEntry("ok.txt", "ok"),
                                  StoredEntry("a\\..\\..\\b.txt", "x")});
  ToolResult r = RunTool("tvapack", {"extract", title.Path() + "/evil.tva", title.Path() + "/out"});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.err.find("..\\evil.txt: skipped, the name leaves the folder"), std::string::npos)
      << r.err;
  // A skipped name makes the run end with 1, yet the remaining entries are still extracted.
  EXPECT_EQ(ReadText(title.Path() + "/out/ok.txt"), "ok");
  EXPECT_FALSE(fs::exists(title.Path() + "/evil.txt"));
  EXPECT_FALSE(fs::exists(title.Path() + "/b.txt"));

  std::vector<uint8_t> cut = *BuildArchiveBytes(
      std::vector<ArchiveWriterEntry>{StoredEntry("a.txt", "a"), StoredEntry("b.txt", "b")}, 0);
  // Thirty bytes keep the first directory entry whole and cut the second. list must print what it
  // could read before it reports entry 1, counted from 0.
  cut.resize(30);
  title.Write("cut.tva", cut);
  ToolResult listed = RunTool("tvapack", {"list", title.Path() + "/cut.tva"});
  EXPECT_EQ(listed.exitStatus, 1);
  EXPECT_EQ(listed.out, "a.txt\tstored\t1\t1\n");
  EXPECT_NE(listed.err.find("broken archive directory: entry 1 "), std::string::npos) << listed.err;
}

}  // namespace
}  // namespace tarv::testing
