// The game-loaded state: a click wait in a text line that ends with it set
// ends the line there; click and clickpos clear it; no wait polls it.
#include <gtest/gtest.h>

#include "tests/text/text_fixture.h"
#include "text/game_loaded.h"

namespace tarv::testing {
namespace {

struct LoadedCase {
  const char* story;
  bool loaded;
  int32_t column, line;  // the text cursor afterwards
  bool stillLoaded;
  size_t waits;  // click waits that waited for their click
};

TEST(GameLoaded, EndsTheTextLineAfterItsClickWait) {
  const LoadedCase cases[] = {
      // Without a load the line ends with a line feed.
      {"あ@い\n", false, 0, 1, false, 1},
      // A load seen after the "@" wait leaves the rest of the line undrawn.
      {"あ@い\n", true, 1, 0, false, 1},
      // click clears the state first; the line then runs whole.
      {"click\nあ@い\n", true, 0, 1, false, 2},
      // A line without a wait does not look at it.
      {"あい\n", true, 0, 1, true, 0},
  };
  for (const LoadedCase& c : cases) {
    TextRun run;
    if (c.loaded) run.afterReset = [](EngineState& s) { SetGameLoaded(s); };
    run.Run(FontHeader() + "game\n*start\n" + c.story + "definereset\n");
    EXPECT_EQ(run.state.text.cursorColumn, c.column) << c.story << c.loaded;
    EXPECT_EQ(run.state.text.cursorLine, c.line) << c.story << c.loaded;
    EXPECT_EQ(GameLoaded(run.state), c.stillLoaded) << c.story << c.loaded;
    EXPECT_EQ(run.platform.waitStarts.size(), c.waits) << c.story << c.loaded;
  }
}

}  // namespace
}  // namespace tarv::testing
