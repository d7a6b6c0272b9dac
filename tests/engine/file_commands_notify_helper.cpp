// A program for winexec tests, started by the engine:
//   notify_helper end                write "end" to the notification pipe
//   notify_helper continue FILE      write "continue", then wait for FILE to
//                                    appear (at most 10 s) and write "seen"
//                                    or "timeout" into FILE.result
//   notify_helper exit               end without writing
//   notify_helper args FILE ARGS...  write the arguments, one a line, and
//                                    whether the notification variable was
//                                    given, into FILE
//   notify_helper kill-parent        kill the engine outright (a crash)
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Notify(const char* line) {
  const char* fd_text = std::getenv("TARV_NOTIFY_FD");
  if (!fd_text) return;
  int fd = std::atoi(fd_text);
  std::string text = std::string(line) + "\n";
  if (write(fd, text.data(), text.size()) < 0) std::perror("notify");
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

void WriteFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "end") {
    Notify("end");
  } else if (mode == "continue" && argc > 2) {
    Notify("continue");
    std::string file = argv[2];
    bool seen = false;
    for (int i = 0; i < 1000 && !(seen = Exists(file)); ++i) usleep(10000);
    WriteFile(file + ".result", seen ? "seen" : "timeout");
  } else if (mode == "args" && argc > 2) {
    std::string text;
    for (int i = 3; i < argc; ++i) text += std::string(argv[i]) + "\n";
    text += std::getenv("TARV_NOTIFY_FD") ? "notify\n" : "no notify\n";
    WriteFile(argv[2], text);
  } else if (mode == "kill-parent") {
    kill(getppid(), SIGKILL);
  }
  return 0;
}
