// cmake --install into a temporary prefix: the programs on the PATH, a valid
// desktop entry, the icon and the manual page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/xvfb_display.h"
#include "tests/tools/tool_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// Runs the real install step before each test, into a prefix under the temporary directory that is
// named after the process, and examines what lands there. The fixture's SetUp installs, the tests
// read below prefix_, and TearDown deletes the tree, so each test starts from a fresh install.
// Commands go through RunCommand, which returns the exit status with both output streams as text.
// System tools are resolved with OnPath first, and a test that needs one which is absent makes its
// own checks before it skips.
struct Output {
  int status = -1;
  std::string out, err;
};

Output RunCommand(const std::vector<std::string>& args) {
  Output o;
  // The process id keeps parallel test processes apart. Calls in one process reuse the two names,
  // which works because each call reads and removes them before it returns.
  std::string base =
      (fs::temp_directory_path() / ("tarv-install-" + std::to_string(getpid()))).string();
  o.status = RunProgram(args, {}, base + ".out", base + ".err");
  o.out = ReadText(base + ".out");
  o.err = ReadText(base + ".err");
  std::error_code ec;
  fs::remove(base + ".out", ec);
  fs::remove(base + ".err", ec);
  return o;
}

// The full path of a program on PATH (the runner does not search it).
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  // The <= gives an empty last field its turn: for "/bin:" the second pass starts at 5, the size,
  // and tries the bare name, relative to the current directory.
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return name;
}

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = fs::temp_directory_path() / ("tarv-prefix-" + std::to_string(getpid()));
    // A tree left by an earlier process with the same id could make a missing file look installed.
    fs::remove_all(prefix_);
    Output install =
        RunCommand({TARV_CMAKE_COMMAND, "--install", TARV_BUILD_DIR, "--prefix", prefix_.string()});
    // A fatal failure in SetUp keeps the test body from running; TearDown still cleans up.
    ASSERT_EQ(install.status, 0) << install.out << install.err;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(prefix_, ec);
  }
  fs::path prefix_;
};

TEST_F(Installed, PutsEveryFileWhereTheDesktopLooks) {
  for (const char* file :
       {"bin/tarv", "bin/tvapack", "bin/tvscript", "share/applications/tarv.desktop",
        "share/icons/hicolor/scalable/apps/tarv.svg", "share/man/man1/tarv.1"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
  }
  for (const char* program : {"bin/tarv", "bin/tvapack", "bin/tvscript"}) {
    fs::perms p = fs::status(prefix_ / program).permissions();
    EXPECT_NE(p & fs::perms::owner_exec, fs::perms::none) << program;
  }
  // The installed program runs from its new place.
  Output version = RunCommand({(prefix_ / "bin/tarv").string(), "--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_NE(version.out.find("Tarvik Version 2.82"), std::string::npos) << version.out;
}

TEST_F(Installed, TheDesktopEntryIsValidAndOpensFolders) {
  fs::path entry = prefix_ / "share/applications/tarv.desktop";
  std::string text = ReadText(entry.string());
  EXPECT_NE(text.find("\nExec=tarv %f\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nMimeType=inode/directory;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nIcon=tarv\n"), std::string::npos) << text;
  if (!ProgramOnPath("desktop-file-validate")) {
    GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
  }
  Output v = RunCommand({OnPath("desktop-file-validate"), entry.string()});
  EXPECT_EQ(v.status, 0) << v.out << v.err;
  // The validator can print warnings and still exit with 0, so its silence is checked as well.
  EXPECT_EQ(v.out + v.err, "");
}

TEST_F(Installed, TheManualPageFormatsWithoutWarnings) {
  std::string page = ReadText((prefix_ / "share/man/man1/tarv.1").string());
  EXPECT_EQ(page.rfind(".TH TARV 1", 0), 0u);
  // Every option of the program is in the manual.
  for (const char* option :
       {"\\-\\-check", "\\-\\-lang", "\\-\\-fullscreen", "\\-\\-events", "\\-\\-version", "\\-v"}) {
    // The page is roff source, where an option's hyphens are written as \-, so --check stands
    // there as \-\-check.
    EXPECT_NE(page.find(option), std::string::npos) << option;
  }
  if (!ProgramOnPath("groff")) GTEST_SKIP() << "groff is not installed";
  // -z drops the formatted page and -ww turns on all warnings, so whatever reaches the error
  // stream is a complaint about the page.
  Output g = RunCommand({OnPath("groff"), "-man", "-Tutf8", "-ww", "-z",
                         (prefix_ / "share/man/man1/tarv.1").string()});
  EXPECT_EQ(g.status, 0);
  EXPECT_EQ(g.err, "");
}

}  // namespace
}  // namespace tarv::testing
