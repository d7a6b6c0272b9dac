// Copying archived files to the temporary folder: from the numbered
// archives, plain archives and archive plug-ins; and that nothing is ever
// written outside the temporary folder.
#include "archive/extract.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive/lzss.h"
#include "engine/subsystem_hooks.h"
#include "shell/headless/headless_platform.h"
#include "tests/archive/archive_test_support.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// The plug-ins are looked for in a test-plugins folder beside the tarv program, so the path
// follows the build folder.
std::string TestPlugin(const std::string& file) {
  return (fs::path(TarvProgram()).parent_path() / "test-plugins" / file).string();
}

// The name is cut after its last separator, and what is left is refused if it is empty, ".", ".."
// or holds a NUL. The cut must go by characters: 0x5C after 0x95 is the second half of a
// character, while "/" after 0x95 still separates and leaves "..".
TEST(TempPathForName, KeepsOnlyAUsableBaseName) {
  struct Case {
    std::string name;
    std::string path;  // after "T/"; "" when refused
  };
  const Case cases[] = {
      {"a.txt", "a.txt"},
      {"se\\Click.WAV", "Click.WAV"},
      {"..\\..\\evil.txt", "evil.txt"},
      {"../../evil.txt", "evil.txt"},
      {"\x95\x5c.txt", "\x95\x5c.txt"},  // a two-byte character ending in 0x5C
      {"x\x95/..", ""},                  // "/" is never part of a character
      {"..", ""},
      {"dir/..", ""},
      {"dir\\.", ""},
      {"dir\\", ""},
      {"", ""},
      {std::string("a\0b", 3), ""},
  };
  // A refused name gives an empty string, not the bare folder "T/".
  for (const Case& c : cases) {
    EXPECT_EQ(TempPathForName("T/", c.name), c.path.empty() ? "" : "T/" + c.path) << c.name;
  }
}

class ExtractTest : public ::testing::Test {
 protected:
  // Gives "name=contents" for the copied file. The path starts as "unchanged", so a failure also
  // shows whether the output argument was touched.
  std::string Extract(const std::string& name) {
    std::string path = "unchanged";
    if (!ExtractToTemp(*state, name, path)) return "<failed:" + path + ">";
    // A search with rfind at position 0 is a starts-with test: each successful extraction must
    // land inside the temporary folder.
    EXPECT_EQ(path.rfind(title.TempFolder(), 0), 0u) << path;
    return path.substr(title.TempFolder().size()) + "=" + ReadText(path);
  }

  CurrentTitleFolder title;
  std::unique_ptr<EngineState> state = StateWithTemp(title);
};

// The entries cover stored data, LZSS, an unknown kind and a name that climbs out of the folder.
TEST_F(ExtractTest, NumberedArchiveEntriesByKind) {
  std::vector<uint8_t> voice = Bytes("RIFF....WAVEfmt voice voice voice");
  title.WriteArchive("arc.tva",
                     {StoredEntry("bgm\\Theme.mid", "MThd"),
                      {"voice\\v01.wav", 2, EncodeLzss(voice), static_cast<uint32_t>(voice.size())},
                      {"odd.dat", 7, Bytes("ignored"), 7},
                      StoredEntry("..\\escape.txt", "contained")});
  state->archives.archiveMode = true;
  PrepareArchives(*state);
  // The file is named after the request, not after the stored entry: "Theme.mid" asked for as
  // "theme.mid" is written in lower case. Plug-in archives do it the other way round.
  EXPECT_EQ(Extract("BGM/theme.mid"), "theme.mid=MThd");
  EXPECT_EQ(Extract("voice\\V01.wav"), "V01.wav=" + std::string(voice.begin(), voice.end()));
  EXPECT_EQ(Extract("odd.dat"), "odd.dat=");  // an unknown kind gives an empty file
  // The whole name, dots included, is matched against the directory; the folder part is dropped
  // just for the file written.
  EXPECT_EQ(Extract("../escape.txt"), "escape.txt=contained");
  EXPECT_FALSE(fs::exists(fs::path(title.Path()) / ".." / "escape.txt"));
  EXPECT_FALSE(fs::exists(fs::path(title.Path()) / "escape.txt"));
  EXPECT_EQ(Extract("missing.txt"), "<failed:unchanged>");

  // The index was built while the mode was on, but extraction checks the mode again on each call.
  state->archives.archiveMode = false;
  EXPECT_EQ(Extract("bgm\\theme.mid"), "<failed:unchanged>");
}

// Here a found entry that cannot be copied ends the program with status 1, unlike a missing one,
// which just returns false. EXPECT_EXIT runs each call in a child process, so the test itself goes
// on.
TEST_F(ExtractTest, SpbEntryOrUnreadableDataIsAScriptError) {
  title.WriteArchive("arc.tva",
                     {{"pic.bmp", 1, Bytes("spb"), 0}, {"cut.wav", 0, Bytes("short"), 5000}});
  state->archives.archiveMode = true;
  PrepareArchives(*state);
  std::unique_ptr<shell::Platform> platform = shell::CreateHeadlessPlatform({});
  // The state gets a plain pointer, so the local owner must live through the calls below.
  state->platform = platform.get();
  std::string path;
  EXPECT_EXIT((void)ExtractToTemp(*state, "pic.bmp", path), ::testing::ExitedWithCode(1),
              "エラー\npic.bmpが開けませんでした。");
  EXPECT_EXIT((void)ExtractToTemp(*state, "cut.wav", path), ::testing::ExitedWithCode(1),
              "cut.wavが開けませんでした。");
}

// Archive mode stays off throughout: archives registered with arc are searched independently of
// it. The loaded count of 0 shows that the named DLL is handled by built-in code and no library is
// opened.
TEST_F(ExtractTest, PlainArchivesOfScrunarcAreReadWithoutTheLibrary) {
  title.WriteArchive("data/pack.bin",
                     {StoredEntry("pic\\a.bmp", "plain a"), StoredEntry("b.txt", "plain b")}, 0,
                     ArchiveLayout::Plain);
  RunCommand(*state, "arc", "\"data\\pack.bin|plugins\\scrunarc.dll\"");
  EXPECT_EQ(Extract("PIC/A.BMP"), "A.BMP=plain a");
  EXPECT_EQ(Extract("b.txt"), "b.txt=plain b");
  EXPECT_EQ(Extract("c.txt"), "<failed:unchanged>");
  EXPECT_EQ(state->archives.pluginLibraries.LoadedCount(), 0u);

  // The file-name part must be exactly "scrunarc.dll"; any other name is a
  // plug-in library, and this one does not exist.
  state->archives.pluginArchives = {"data\\pack.bin|SCRUNARC.DLL"};
  EXPECT_EQ(Extract("b.txt"), "<failed:unchanged>");
}

// first.pak is registered three times, and the two unusable libraries, one missing and one without
// GetFile, must be passed over without stopping the search.
TEST_F(ExtractTest, ArchivePluginsAreTriedInRegistrationOrder) {
  // The copies end in .so while the registrations say .spi or .dll, so the loader has to map the
  // registered name to the platform's library.
  fs::copy_file(TestPlugin("susie_test_plugin.so"), fs::path(title.Path()) / "textarc.so");
  fs::copy_file(TestPlugin("susie_test_plugin_without_get_file.so"),
                fs::path(title.Path()) / "noget.so");
  title.WriteText("first.pak", "zero.wav=position zero\nlater.txt=from first\n");
  title.WriteText("second.pak", "Voice.WAV=hello\nzero.wav=from second\nlater.txt=second\n");
  title.WriteText("third.pak", "only.txt=third\n");
  for (const char* registration :
       {"first.pak|missing.spi", "first.pak|noget.dll", "first.pak|textarc.spi",
        "second.pak|textarc.spi", "third.pak|textarc.spi"}) {
    RunCommand(*state, "arc", std::string("\"") + registration + "\"");
  }
  // The plug-in writes the name as its archive has it.
  EXPECT_EQ(Extract("voice.wav"), "Voice.WAV=hello");
  EXPECT_EQ(Extract("zero.wav"), "zero.wav=from second");  // position 0 is passed over
  // Both first.pak and second.pak hold this name; the earlier registration wins.
  EXPECT_EQ(Extract("later.txt"), "later.txt=from first");
  EXPECT_EQ(Extract("only.txt"), "only.txt=third");
  EXPECT_EQ(Extract("none.txt"), "<failed:unchanged>");
}

}  // namespace
}  // namespace tarv::testing
