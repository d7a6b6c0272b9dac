#include "shell/headless/headless_platform.h"

#include <cstdio>

#include "shell/platform/process_exit.h"

namespace tarv::shell {
namespace {

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(const HeadlessOptions& options) : options_(options) {}

  uint32_t Now() override { return clock_; }

  void Sleep(uint32_t milliseconds) override {
    if (static_cast<uint64_t>(clock_) + milliseconds > options_.limitMs) {
      std::fprintf(stderr, "tarv: the run reached --limit-ms %u\n", options_.limitMs);
      ExitProcess(3);
    }
    clock_ += milliseconds;
  }

  void EnteringInputWait(InputWait kind) override {
    if (kind == InputWait::ClickWait) {
      Sleep(5);
      Message up;
      up.kind = MessageKind::ButtonUp;
      up.button = MouseButton::Left;
      queue_.Post(up);
      return;
    }
    ExitProcess(0);
  }

 private:
  HeadlessOptions options_;
  uint32_t clock_ = 0;
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform(const HeadlessOptions& options) {
  return std::make_unique<HeadlessPlatform>(options);
}

}  // namespace tarv::shell
