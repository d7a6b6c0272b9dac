// Plug-in libraries: which shared object a script's library name loads,
// and that each name is loaded once.
#include "archive/plugin_library_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/archive/archive_test_support.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

TEST(PluginLibraryPath, PrefersTheSharedObjectBesideTheWindowsName) {
  CurrentTitleFolder title;
  title.WriteText("lib/Arc.so", "");
  title.WriteText("lib/Arc.dll", "");
  title.WriteText("image.spi", "");
  title.WriteText("other.so", "");
  struct Case {
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"lib\\arc.DLL", "lib/Arc.so"},  // resolved like every script file name
      {"image.spi", "./image.spi"},    // no image.so: the name as given
      {"other.so", "./other.so"},
      {"missing.dll", ""},
      {"libc.so.6", ""},  // never a system library
  };
  for (const Case& c : cases) EXPECT_EQ(PluginLibraryPath(c.name), c.path) << c.name;
}

TEST(PluginLibraryCache, LoadsEachNameOnceAndKeepsLibrariesWithoutTheFunction) {
  CurrentTitleFolder title;
  fs::copy_file(fs::path(TarvProgram()).parent_path() / "test-plugins" / "susie_test_plugin.so",
                fs::path(title.Path()) / "arc.so");
  PluginLibraryCache cache;
  void* first = cache.FindFunction("arc.spi", "GetFileInfo");
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(cache.FindFunction("arc.spi", "GetFileInfo"), first);
  EXPECT_EQ(cache.FindFunction("arc.spi", "GetPicture"), nullptr);
  EXPECT_EQ(cache.LoadedCount(), 1u);
  // Names are compared byte for byte: another spelling is another slot.
  EXPECT_NE(cache.FindFunction("ARC.spi", "GetFile"), nullptr);
  EXPECT_EQ(cache.LoadedCount(), 2u);
  EXPECT_EQ(cache.FindFunction("missing.spi", "GetFile"), nullptr);
  EXPECT_EQ(cache.LoadedCount(), 2u);
}

}  // namespace
}  // namespace tarv::testing
