// winexec and shell: other programs are started directly (never through a
// shell), their arguments converted to UTF-8 at this edge.
#include "engine/file_commands_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/file_commands_families.h"
#include "engine/values.h"
#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"
#include "shell/platform/resource_path.h"
#include "shell/window/pump.h"

extern char** environ;

namespace tarv {
namespace {

constexpr int32_t kContinueMessage = 0x040A;
constexpr int32_t kEndMessage = 0x0414;
constexpr uint32_t kIdleSleepMs = 10;
constexpr size_t kMaxNotifyLine = 256;

bool IsBlankByte(char c) {
  return c == ' ' || c == '\t';
}

std::string ToHostText(std::string_view sjis) {
  return shell::Cp932ToUtf8(sjis);
}

// A name that is a file of the title folder becomes its path (never taken
// for an option or looked up in PATH); anything else goes as text.
std::string ToHostPath(std::string_view sjis) {
  std::optional<std::string> path = shell::ResolveResource(sjis);
  if (!path) return ToHostText(sjis);
  if (path->front() != '/' && path->find('/') == std::string::npos) return "./" + *path;
  if (path->front() == '-') return "./" + *path;
  return *path;
}

std::vector<std::string> ChildEnvironment(bool with_notify) {
  std::vector<std::string> env;
  size_t prefix = std::strlen(kNotifyFdVariable);
  for (char** e = environ; e && *e; ++e) {
    if (std::strncmp(*e, kNotifyFdVariable, prefix) == 0 && (*e)[prefix] == '=') continue;
    env.emplace_back(*e);
  }
  if (with_notify) env.push_back(std::string(kNotifyFdVariable) + "=" + std::to_string(kNotifyFd));
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the program; `notify_fd` (or -1) becomes descriptor 3 of the child,
// which inherits nothing else beyond the standard streams. 0 on failure.
pid_t StartProgram(std::vector<std::string> args, int notify_fd) {
  if (args.empty()) return 0;
  std::vector<std::string> env = ChildEnvironment(notify_fd >= 0);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (notify_fd >= 0) posix_spawn_file_actions_adddup2(&actions, notify_fd, kNotifyFd);
  posix_spawn_file_actions_addclosefrom_np(&actions, notify_fd >= 0 ? kNotifyFd + 1 : 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t no_signals, default_signals;
  sigemptyset(&no_signals);
  sigemptyset(&default_signals);
  sigaddset(&default_signals, SIGPIPE);
  sigaddset(&default_signals, SIGCHLD);
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setsigdefault(&attributes, &default_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid = 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Collects programs that were left running once they have ended.
void ReapEndedPrograms(EngineState& state) {
  std::erase_if(state.files.startedPrograms,
                [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

enum class ProgramAnswer { Continue, End };

// The program's side of the notification pipe.
class NotifyPipe {
 public:
  // Whether the pipe could be made; `ChildEnd` is then handed to the child.
  bool Open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    read_.Reset(fds[0]);
    // Above the descriptor the child sees, so that the copy to it is a real one.
    write_.Reset(::fcntl(fds[1], F_DUPFD_CLOEXEC, kNotifyFd + 1));
    ::close(fds[1]);
    return write_.Valid();
  }
  int ChildEnd() const { return write_.Get(); }
  void CloseChildEnd() { write_.Reset(); }
  int ReadEnd() const { return read_.Get(); }

  // Reads what the program wrote; an answer once a whole line names one, or
  // Continue when the program closed the pipe.
  std::optional<ProgramAnswer> Poll() {
    char buffer[256];
    for (;;) {
      ssize_t n = ::read(read_.Get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;  // nothing more for now
      if (n == 0) {
        std::optional<ProgramAnswer> last = LineAnswer(pending_);
        return last ? last : ProgramAnswer::Continue;
      }
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] != '\n') {
          if (pending_.size() < kMaxNotifyLine) pending_.push_back(buffer[i]);
          continue;
        }
        std::optional<ProgramAnswer> answer = LineAnswer(pending_);
        pending_.clear();
        if (answer) return answer;
      }
    }
  }

 private:
  static std::optional<ProgramAnswer> LineAnswer(std::string_view line) {
    while (!line.empty() && (IsBlankByte(line.back()) || line.back() == '\r')) {
      line.remove_suffix(1);
    }
    while (!line.empty() && IsBlankByte(line.front())) line.remove_prefix(1);
    if (line == "continue") return ProgramAnswer::Continue;
    if (line == "end") return ProgramAnswer::End;
    return std::nullopt;
  }

  UniqueFd read_;
  UniqueFd write_;
  std::string pending_;
};

bool IsProgramMessage(const shell::Message& m) {
  return m.kind == shell::MessageKind::Notify &&
         (m.code == kContinueMessage || m.code == kEndMessage);
}

// Sleeps up to 10 ms, waking early when the program writes to the pipe.
void IdleWait(EngineState& state, int fd) {
  shell::Platform& p = *state.platform;
  uint32_t before = p.Now();
  pollfd watch{fd, POLLIN, 0};
  if (::poll(&watch, 1, static_cast<int>(kIdleSleepMs)) != 0) return;
  // A clock that did not move while the poll slept (a simulated one) is
  // advanced by the platform's own sleep.
  uint32_t slept = p.Now() - before;
  if (slept < kIdleSleepMs) p.Sleep(kIdleSleepMs - slept);
}

// Pumps the window's messages until the program answers, ends, or the
// window is closing. `exited` is set when the program's end was collected.
ProgramAnswer WaitForProgram(EngineState& state, pid_t pid, NotifyPipe& pipe, bool& exited) {
  shell::Platform& p = *state.platform;
  for (;;) {
    if (state.script.quitRequested) return ProgramAnswer::Continue;
    p.PumpInput();
    shell::Message m;
    if (p.Queue().Take(IsProgramMessage, &m)) {
      return m.code == kEndMessage ? ProgramAnswer::End : ProgramAnswer::Continue;
    }
    if (std::optional<ProgramAnswer> answer = pipe.Poll()) return *answer;
    if (::waitpid(pid, nullptr, WNOHANG) == pid) {
      // Descendants may still hold the pipe: what the program wrote counts.
      exited = true;
      std::optional<ProgramAnswer> answer = pipe.Poll();
      return answer ? *answer : ProgramAnswer::Continue;
    }
    if (PumpOneNoSleep(state)) continue;
    IdleWait(state, pipe.ReadEnd());
  }
}

// winexec command, wait: with a wait other than 0 the script goes on only
// when the program says "continue" (or ends); "end" ends the engine.
void CommandWinexec(EngineState& state) {
  std::string command_line;
  ReadStringExpression(state, command_line);
  ExpectComma(state);
  int32_t wait = EvaluateExpression(state);
  ReapEndedPrograms(state);

  std::vector<std::string> args;
  for (const std::string& arg : SplitCommandLine(command_line)) {
    args.push_back(args.empty() ? ToHostPath(arg) : ToHostText(arg));
  }
  NotifyPipe pipe;
  bool waiting = wait != 0 && pipe.Open();
  pid_t pid = StartProgram(std::move(args), waiting ? pipe.ChildEnd() : -1);
  if (pid <= 0) return;  // nothing started: nothing to wait for
  if (!waiting) {
    state.files.startedPrograms.push_back(pid);
    return;
  }
  pipe.CloseChildEnd();
  bool exited = false;
  ProgramAnswer answer = WaitForProgram(state, pid, pipe, exited);
  if (!exited) state.files.startedPrograms.push_back(pid);
  if (answer == ProgramAnswer::End) state.script.quitRequested = 1;
}

// shell target: the desktop opens the document, folder or address with its
// default program; the script goes on at once.
void CommandShell(EngineState& state) {
  std::string target;
  ReadStringExpression(state, target);
  ReapEndedPrograms(state);
  if (target.empty()) return;
  pid_t pid = StartProgram({"xdg-open", ToHostPath(target)}, -1);
  if (pid > 0) state.files.startedPrograms.push_back(pid);
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view command_line) {
  std::vector<std::string> args;
  std::string current;
  bool in_argument = false, quoted = false;
  for (size_t i = 0; i < command_line.size(); ++i) {
    char c = command_line[i];
    if (shell::IsSjisLeadByte(static_cast<unsigned char>(c)) && i + 1 < command_line.size()) {
      current.push_back(c);
      current.push_back(command_line[++i]);
      in_argument = true;
    } else if (c == '"') {
      if (quoted && i + 1 < command_line.size() && command_line[i + 1] == '"') {
        current.push_back('"');
        ++i;
      } else {
        quoted = !quoted;
      }
      in_argument = true;
    } else if (IsBlankByte(c) && !quoted) {
      if (in_argument) args.push_back(std::move(current));
      current.clear();
      in_argument = false;
    } else {
      current.push_back(c);
      in_argument = true;
    }
  }
  if (in_argument) args.push_back(std::move(current));
  return args;
}

std::span<const CommandBinding> ProcessCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"shell", CommandShell},
      {"winexec", CommandWinexec},
  };
  return kCommands;
}

}  // namespace tarv
