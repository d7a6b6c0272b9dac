// The command catalogue as --list-commands shows it.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/command_registry.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Checks the table of built-in commands from three sides: the entries themselves, the lookup by
// name, and what the program prints or reports when run. The first two tests call the registry
// directly, while the others start the program through TestTitle. The totals are fixed numbers, so
// adding or removing a command means updating them here, the name count in two tests.
TEST(CommandCatalogue, HoldsEveryNameOnceInByteOrder) {
  auto catalogue = CommandCatalogue();
  ASSERT_EQ(catalogue.size(), 446u);
  int definition_only = 0;
  // A strict less-than between neighbours proves both the order and that no name repeats. The
  // std::string copies compare characters, not addresses.
  for (size_t i = 0; i < catalogue.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(std::string(catalogue[i - 1].name), std::string(catalogue[i].name));
    }
    definition_only += catalogue[i].definitionOnly ? 1 : 0;
  }
  EXPECT_EQ(definition_only, 91);
}

TEST(CommandCatalogue, EveryNameFindsItsEntry) {
  for (const CatalogueEntry& e : CommandCatalogue()) {
    const ResolvedCommand* c = FindBuiltinCommand(e.name);
    ASSERT_NE(c, nullptr) << e.name;
    EXPECT_STREQ(c->name, e.name);
    EXPECT_EQ(c->definitionOnly, e.definitionOnly) << e.name;
  }
  // Unknown and empty names give null rather than a nearby entry.
  EXPECT_EQ(FindBuiltinCommand("vtitle"), nullptr);
  EXPECT_EQ(FindBuiltinCommand(""), nullptr);
}

TEST(CommandCatalogue, ListCommandsPrintsNameTabStatus) {
  TestTitle title;  // not needed by the option, but Run passes a folder
  RunResult r = title.Run({"--list-commands"});
  EXPECT_EQ(r.exitStatus, 0);
  std::istringstream lines(r.stdoutText);
  std::vector<std::string> names;
  for (std::string line; std::getline(lines, line);) {
    size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    std::string status = line.substr(tab + 1);
    EXPECT_TRUE(status == "ok" || status == "todo") << line;
    names.push_back(line.substr(0, tab));
  }
  ASSERT_EQ(names.size(), 446u);
  // Equal neighbours would pass here; the strict check above rules them out.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(r.stdoutText.find("goto\tok\n"), std::string::npos);
}

TEST(CommandCatalogue, UnbuiltCommandSaysSo) {
  // Any command of the catalogue that has no body yet.
  const char* unbuilt = nullptr;
  // Definition-only commands are passed over, since the script below runs the command after
  // *start.
  for (const ResolvedCommand& c : ResolvedCommands()) {
    if (!c.handler && !c.definitionOnly) {
      unbuilt = c.name;
      break;
    }
  }
  if (!unbuilt) GTEST_SKIP() << "every command is built";
  TestTitle title;
  title.Script(std::string("*define\ngame\n*start\n") + unbuilt + "\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  // rfind from position 0 matches only at the start, so the location and excerpt that follow are
  // not compared.
  EXPECT_EQ(r.stderrText.rfind(
                "命令エラー\n命令\"" + std::string(unbuilt) + "\"はまだ実装されていません。\n", 0),
            0u)
      << r.stderrText;
}

}  // namespace
}  // namespace tarv::testing
