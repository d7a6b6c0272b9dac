// Scripts of any bytes, loaded from 0.txt and run headless: the loader, the
// label table, the statement reader and whatever commands the bytes name.
// A run ends with the script (end, an error report), after 2,000
// statements or after ten seconds of its virtual clock; it must never
// crash, read out of bounds or hang.
//
// A run ends the process in the engine (through ExitProcess), so it runs on
// a thread of its own, and the harness's exit clean-up ends that thread:
// pthread_exit unwinds it, every destructor runs, and the next input starts
// with nothing left over.
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/engine_state.h"
#include "engine/run_control.h"
#include "shell/platform/platform.h"
#include "shell/platform/process_exit.h"

namespace {

constexpr int64_t kStatementBudget = 2000;
constexpr uint32_t kClockLimitMs = 10000;

// A virtual clock that answers every input wait with a click at once and
// ends the run when it passes the limit.
class FuzzPlatform final : public tarv::shell::Platform {
 public:
  uint32_t Now() override { return clock_; }
  void Sleep(uint32_t ms) override {
    clock_ += ms;
    // The engine's clean-ups first (they may refer to the state), the
    // harness's last, which ends the thread.
    if (clock_ > kClockLimitMs) tarv::shell::RunExitCleanups();
  }
  void EnteringInputWait(tarv::shell::InputWait /*kind*/) override { click_ = true; }
  void LeavingInputWait() override { click_ = false; }
  void PumpInput() override {
    if (!click_) return;
    click_ = false;
    tarv::shell::Message up;
    up.kind = tarv::shell::MessageKind::ButtonUp;
    up.button = tarv::shell::MouseButton::Left;
    queue_.Post(up);
  }
  tarv::shell::MessageBoxAnswer ShowMessageBoxUtf8(const std::string& /*title*/,
                                                   const std::string& /*text*/,
                                                   tarv::shell::MessageBoxKind /*kind*/,
                                                   tarv::shell::MessageBoxIcon /*icon*/) override {
    return tarv::shell::MessageBoxAnswer::Yes;
  }

 private:
  uint32_t clock_ = 0;
  bool click_ = false;
};

std::string& TitleFolder() {
  static std::string folder = [] {
    std::string pattern = "/tmp/tarv-script-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
    if (mkdir("temp", 0700) != 0) std::abort();
    return pattern;
  }();
  return folder;
}

void RunOne(const uint8_t* data, size_t size) {
  FuzzPlatform platform;
  platform.SetScreenSize(640, 480);
  auto state = std::make_unique<tarv::EngineState>();
  state->platform = &platform;
  state->script.tempFolder = TitleFolder() + "/temp/";
  state->script.statementBudget = kStatementBudget;
  tarv::shell::RegisterExitCleanup([] { pthread_exit(nullptr); });
  FILE* f = std::fopen("0.txt", "wb");
  if (!f) std::abort();
  // The smallest screen, so that a run spends its time in the script and
  // not in clearing screen pictures; a script with a header line of its
  // own keeps it.
  if (size == 0 || data[0] != ';') std::fputs(";mode320\n", f);
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  tarv::RunEngine(*state);
  tarv::shell::RunExitCleanups();  // ends the thread
}

}  // namespace

// Scripts may name programs (winexec, shell): none is started while fuzzing.
extern "C" int posix_spawnp(pid_t* /*pid*/, const char* /*file*/,
                            const posix_spawn_file_actions_t* /*actions*/,
                            const posix_spawnattr_t* /*attributes*/, char* const* /*argv*/,
                            char* const* /*envp*/) {
  return EPERM;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TitleFolder();
  std::thread run(RunOne, data, size);
  run.join();
  return 0;
}
