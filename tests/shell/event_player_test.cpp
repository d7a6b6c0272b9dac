// The event player's timing: absolute times from added waits, and `idle`.
#include <gtest/gtest.h>

#include "shell/headless/events.h"

namespace tarv::shell {
namespace {

// Records what was played, with the time it was played at.
class RecordingSink : public EventSink {
 public:
  uint64_t now = 0;
  std::vector<std::pair<uint64_t, std::string>> played;

  void QueueInput(const Message& m) override {
    pending = true;
    if (m.kind == MessageKind::ButtonUp) {
      played.push_back({now, "up " + std::to_string(m.x) + "," + std::to_string(m.y)});
    }
  }
  void TakeScreenshot(const std::string& name) override { played.push_back({now, name}); }
  void QueueQuit() override { played.push_back({now, "quit"}); }
  bool InputPending() const override { return pending; }

  bool pending = false;  // queued input the engine has not taken yet
};

EventPlayer Player(const std::string& text) {
  std::vector<ScriptedEvent> events;
  std::string error;
  EXPECT_TRUE(ParseEventScript(text, events, error)) << error;
  return EventPlayer(std::move(events));
}

void PlayAt(EventPlayer& player, RecordingSink& sink, uint64_t now) {
  sink.now = now;
  player.PlayUntil(now, sink);
}

using Played = std::vector<std::pair<uint64_t, std::string>>;

TEST(EventPlayer, EventTimesAreTheSumsOfTheWaitsBeforeThem) {
  EventPlayer player = Player("screenshot a\nwait 100\nclick 3 4\nwait 50\nscreenshot b\nquit\n");
  RecordingSink sink;
  EXPECT_EQ(player.NextDue(), 0u);
  PlayAt(player, sink, 0);
  EXPECT_EQ(player.NextDue(), 100u);
  PlayAt(player, sink, 99);
  PlayAt(player, sink, 120);  // a late look plays what is due, no more
  EXPECT_EQ(player.NextDue(), 150u);
  PlayAt(player, sink, 1000);
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(player.NextDue(), std::nullopt);
  EXPECT_EQ(sink.played, (Played{{0, "a"}, {120, "up 3,4"}, {1000, "b"}, {1000, "quit"}}));
}

TEST(EventPlayer, ClicksWithoutPositionHappenWhereThePointerIs) {
  EventPlayer player = Player("click\nmove 7 8\nrclick\n");
  RecordingSink sink;
  PlayAt(player, sink, 0);
  EXPECT_EQ(sink.played, (Played{{0, "up 0,0"}, {0, "up 7,8"}}));
}

TEST(EventPlayer, IdleHoldsTheRestUntilTheEngineWaitsForInput) {
  EventPlayer player = Player("wait 100\nidle\nwait 10\nscreenshot a\n");
  RecordingSink sink;
  PlayAt(player, sink, 500);
  EXPECT_EQ(player.NextDue(), std::nullopt);  // held at the idle
  EXPECT_FALSE(player.Finished());
  PlayAt(player, sink, 5000);
  EXPECT_TRUE(sink.played.empty());
  sink.now = 7000;
  player.EnteringInputWait(7000, sink);
  EXPECT_EQ(player.NextDue(), 7010u);  // counted from the moment of the wait
  PlayAt(player, sink, 7010);
  EXPECT_EQ(sink.played, (Played{{7010, "a"}}));
}

TEST(EventPlayer, IdleReachedDuringAnInputWaitEndsAtOnce) {
  EventPlayer player = Player("wait 100\nidle\nwait 10\nscreenshot a\nidle\nscreenshot b\n");
  RecordingSink sink;
  player.EnteringInputWait(20, sink);  // the engine waits before the idle's time
  EXPECT_EQ(player.NextDue(), 100u);
  PlayAt(player, sink, 200);
  // The first idle ended at its own time (100), so "a" was due at 110; the
  // second idle, reached while still waiting, lets "b" follow at once.
  EXPECT_EQ(sink.played, (Played{{200, "a"}, {200, "b"}}));
  EXPECT_TRUE(player.Finished());
}

TEST(EventPlayer, AnIdleWaitsUntilTheInputBeforeItHasBeenTaken) {
  EventPlayer player = Player("idle\nclick\nidle\nscreenshot b\n");
  RecordingSink sink;
  sink.now = 5;
  player.EnteringInputWait(5, sink);
  EXPECT_EQ(sink.played, (Played{{5, "up 0,0"}}));
  // The click is queued; the engine still waits.
  PlayAt(player, sink, 5);
  PlayAt(player, sink, 50);
  EXPECT_EQ(sink.played.size(), 1u);
  sink.pending = false;  // taken: the wait ended
  player.LeavingInputWait();
  PlayAt(player, sink, 60);
  EXPECT_EQ(sink.played.size(), 1u);
  sink.now = 70;
  player.EnteringInputWait(70, sink);  // the next wait
  EXPECT_EQ(sink.played, (Played{{5, "up 0,0"}, {70, "b"}}));
}

TEST(EventPlayer, AnIdleEndsWhenTheSameWaitHasTakenTheInput) {
  // A click that does not end the wait (say a right click in a click wait):
  // once it is taken, the engine waits again with nothing pending.
  EventPlayer player = Player("idle\nrclick\nidle\nscreenshot b\n");
  RecordingSink sink;
  player.EnteringInputWait(5, sink);
  PlayAt(player, sink, 10);
  sink.pending = false;
  PlayAt(player, sink, 20);
  EXPECT_EQ(sink.played, (Played{{0, "up 0,0"}, {20, "b"}}));
}

}  // namespace
}  // namespace tarv::shell
