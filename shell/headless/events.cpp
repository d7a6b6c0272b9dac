// The event player: queues scripted events when the clock reaches them.
#include "shell/headless/events.h"

namespace tarv::shell {

void EventPlayer::PlayUntil(uint64_t now, EventSink& sink) {
  while (next_ < events_.size()) {
    ScriptedEvent& event = events_[next_];
    uint64_t due = DueTime(next_);
    if (idle_reached_ || due > now) return;
    if (event.kind == ScriptedEvent::Kind::Idle) {
      if (!in_input_wait_) {
        idle_reached_ = true;  // held until the engine waits for input
        return;
      }
      // The engine already waits: the idle is over as soon as it is reached.
    }
    anchor_ = due;
    ++next_;
    switch (event.kind) {
      case ScriptedEvent::Kind::Input:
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
      case ScriptedEvent::Kind::Quit:
        sink.QueueQuit();
        break;
      case ScriptedEvent::Kind::Idle:
        break;
    }
  }
}

std::optional<uint64_t> EventPlayer::NextDue() const {
  if (next_ >= events_.size() || idle_reached_) return std::nullopt;
  return DueTime(next_);
}

void EventPlayer::EnteringInputWait(uint64_t now, EventSink& sink) {
  in_input_wait_ = true;
  if (idle_reached_) {
    idle_reached_ = false;
    anchor_ = now;
    ++next_;
  }
  PlayUntil(now, sink);
}

bool OnlyTimerTicksQueued(const MessageQueue& queue) {
  return !queue.Peek([](const Message& m) { return m.kind != MessageKind::Timer; });
}

}  // namespace tarv::shell
