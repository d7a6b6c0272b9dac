// The archive commands in real runs.
#include <gtest/gtest.h>

#include "tests/archive/archive_test_support.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

TEST(ArcCommand, FiftyFirstRegistrationIsAnError) {
  std::string script = "*define\n";
  for (int i = 0; i < 51; ++i) script += "arc \"a" + std::to_string(i) + ".pak|x.spi\"\n";
  script += "game\n*start\nend\n";
  TestTitle title;
  title.Script(script);
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.stderrText.find("エラー\nSPI設定が多すぎます。"), std::string::npos) << r.stderrText;
  EXPECT_NE(r.stderrText.find("0.txt line:52"), std::string::npos) << r.stderrText;
}

TEST(ArchiveMode, DamagedArchivesDoNotDisturbTheStart) {
  // A directory that claims 65535 entries and ends at once, another whose
  // only name never ends, and garbage in the second folder.
  std::string endless_name = std::string("\x00\x01\x00\x00\x00\x20", 6) + std::string(5000, 'n');
  std::string huge_count = std::string("\xff\xff\xff\xff\xff\xff", 6) + "a.bmp";
  TestTitle title;
  title.WriteBytes("arcs/arc.tva", "\xEE" + huge_count);
  title.WriteBytes("arcs/arc1.tva", "\xEE" + endless_name);
  title.WriteBytes("more/arc.tva", "\x01\x02");
  title.Script("*define\ntv2\ntvadir \"arcs\\\"\naddtvadir \"more\"\ngame\n*start\n始まり\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"始まり"}));
}

}  // namespace
}  // namespace tarv::testing
