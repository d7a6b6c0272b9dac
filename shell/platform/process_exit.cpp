#include "shell/platform/process_exit.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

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
  std::_Exit(code);
}

}  // namespace tarv::shell
