#include "shell/platform/process_exit.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARV_LEAK_CHECK 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define TARV_LEAK_CHECK 1
#endif
#ifdef TARV_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace tarv::shell {
namespace {

struct Cleanup {
  int id;
  std::function<void()> run;
};

std::mutex& CleanupMutex() {
  static std::mutex m;
  return m;
}
std::vector<Cleanup>& Cleanups() {
  static std::vector<Cleanup> list;
  return list;
}

}  // namespace

int RegisterExitCleanup(std::function<void()> cleanup) {
  static int next_id = 1;
  std::lock_guard<std::mutex> lock(CleanupMutex());
  Cleanups().push_back({next_id, std::move(cleanup)});
  return next_id++;
}

void UnregisterExitCleanup(int id) {
  std::lock_guard<std::mutex> lock(CleanupMutex());
  std::erase_if(Cleanups(), [id](const Cleanup& c) { return c.id == id; });
}

void RunExitCleanups() {
  std::vector<Cleanup> list;
  {
    std::lock_guard<std::mutex> lock(CleanupMutex());
    list.swap(Cleanups());
  }
  for (auto it = list.rbegin(); it != list.rend(); ++it) it->run();
}

void ExitProcess(int code) {
  RunExitCleanups();
  std::fflush(stdout);
  std::fflush(stderr);
#ifdef TARV_LEAK_CHECK
  // _Exit skips the leak check that a sanitizer build runs at exit; run it
  // here (it ends the process itself when it finds a leak).
  __lsan_do_leak_check();
#endif
  std::_Exit(code);
}

}  // namespace tarv::shell
