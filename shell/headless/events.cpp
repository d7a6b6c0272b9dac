// The event player: queues scripted events when the clock reaches them.
#include "shell/headless/events.h"

#include "shell/platform/process_exit.h"

namespace tarv::shell {

// Plays events in script order and stops at the first one that is not yet due or is held by an
// idle, so the cursor never skips an entry. An idle takes two stages: its own time must come, then
// the engine must be waiting with no input pending. idle_reached_ carries the first stage over to
// later calls.
void EventPlayer::PlayUntil(uint64_t now, EventSink& sink) {
  while (next_ < events_.size()) {
    ScriptedEvent& event = events_[next_];
    uint64_t due = DueTime(next_);
    if (event.kind == ScriptedEvent::Kind::Idle) {
      if (!idle_reached_) {
        if (due > now) return;
        idle_reached_ = true;
        // Reached while the engine already waits with nothing to take: the
        // idle ends at its own time.
        if (in_input_wait_ && !sink.InputPending()) {
          idle_reached_ = false;
          anchor_ = due;
          ++next_;
          continue;
        }
        return;
      }
      // Input played just before the idle must be taken first; otherwise the idle would end while
      // its effect is still to come.
      if (!in_input_wait_ || sink.InputPending()) return;
      idle_reached_ = false;
      // Counts from the release, not from the idle's due time: due at 500 but released at 800, a
      // following delay of 100 falls at 900.
      anchor_ = now;
      ++next_;
      continue;
    }
    if (due > now) return;
    // Anchoring on due rather than now keeps late calls from shifting the script: delays of 100
    // and 50 from 0, played at 200, both run in this call as 100 and 150.
    anchor_ = due;
    ++next_;
    switch (event.kind) {
      case ScriptedEvent::Kind::Input:
        // A copy, so filling in the pointer position leaves the stored script unchanged.
        for (Message m : event.messages) {
          if (m.kind == MessageKind::PointerMove || m.kind == MessageKind::ButtonDown ||
              m.kind == MessageKind::ButtonUp) {
            if (m.x < 0) {
              m.x = pointer_x_;
              m.y = pointer_y_;
            }
            pointer_x_ = m.x;
            pointer_y_ = m.y;
          }
          sink.QueueInput(m);
        }
        break;
      case ScriptedEvent::Kind::Screenshot:
        sink.TakeScreenshot(event.name);
        break;
      case ScriptedEvent::Kind::WindowShot:
        sink.TakeWindowShot(event.name);
        break;
      case ScriptedEvent::Kind::Quit:
        sink.QueueQuit();
        break;
      case ScriptedEvent::Kind::Answer:
        sink.QueueAnswer(event.yes);
        break;
      case ScriptedEvent::Kind::Idle:
        break;
    }
  }
}

std::optional<uint64_t> EventPlayer::NextDue() const {
  // A reached idle has no due time, since its end depends on the engine and not on the clock.
  if (next_ >= events_.size() || idle_reached_) return std::nullopt;
  return DueTime(next_);
}

void EventPlayer::EnteringInputWait(uint64_t now, EventSink& sink) {
  in_input_wait_ = true;
  PlayUntil(now, sink);
}

bool OnlyTimerTicksQueued(const MessageQueue& queue) {
  // An empty queue also counts as true.
  return !queue.Peek([](const Message& m) { return m.kind != MessageKind::Timer; });
}

void EndRunIfInputUsedUp(const std::optional<EventPlayer>& player, const MessageQueue& queue) {
  if (player && player->InInputWait() && player->Finished() && OnlyTimerTicksQueued(queue)) {
    ExitProcess(0);
  }
}

}  // namespace tarv::shell
