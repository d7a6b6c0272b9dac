// The event-file parser on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/headless/events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<tarv::shell::ScriptedEvent> events;
  std::string error;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (tarv::shell::ParseEventScript(text, events, error)) {
    // Play everything: an idle is released by one long input wait.
    struct Sink : tarv::shell::EventSink {
      void QueueInput(const tarv::shell::Message&) override {}
      void TakeScreenshot(const std::string&) override {}
      void QueueQuit() override {}
      bool InputPending() const override { return false; }
    } sink;
    tarv::shell::EventPlayer player(std::move(events));
    player.EnteringInputWait(0, sink);
    player.PlayUntil(UINT64_MAX, sink);
  }
  return 0;
}
