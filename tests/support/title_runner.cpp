#include "tests/support/title_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/platform/encoding.h"

extern char** environ;

namespace tarv::testing {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string TarvProgram() {
  const char* env = std::getenv("TARV_PROGRAM");
  return env ? env : TARV_PROGRAM_PATH;
}

std::string ToSjis(const std::string& utf8) {
  return shell::Sjis(utf8);
}

TestTitle::TestTitle() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarv-title-XXXXXX").string();
  if (mkdtemp(pattern.data())) folder_ = pattern;
}

TestTitle::~TestTitle() {
  std::error_code ec;
  if (!folder_.empty() && !std::getenv("TARV_KEEP_TITLES"))
    std::filesystem::remove_all(folder_, ec);
}

void TestTitle::WriteSjis(const std::string& name, const std::string& utf8) {
  WriteBytes(name, ToSjis(utf8));
}

void TestTitle::WriteBytes(const std::string& name, const std::string& bytes) {
  std::filesystem::path path = std::filesystem::path(folder_) / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

RunResult TestTitle::Run(const std::vector<std::string>& extra_args) const {
  RunResult result;
  std::string out_path = folder_ + "/.stdout", err_path = folder_ + "/.stderr",
              log_path = folder_ + "/.textlog";
  std::vector<std::string> args = {TarvProgram(), "--text-log", log_path};
  if (headless_) args.push_back("--headless");
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  args.push_back(title_argument_.empty() ? folder_ : title_argument_);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> env_strings(environment_);
  for (char** e = environ; *e; ++e) env_strings.push_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    result.stderrText = "cannot start " + args[0];
    return result;
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.stdoutText = ReadFile(out_path);
  result.stderrText = ReadFile(err_path);
  std::istringstream log(ReadFile(log_path));
  for (std::string line; std::getline(log, line);) result.textLog.push_back(line);
  return result;
}

RunResult TestTitle::RunWithEvents(const std::string& events,
                                   std::vector<std::string> extra_args) const {
  std::string path = folder_ + "/.events";
  {
    std::ofstream out(path, std::ios::binary);
    out << events;
  }
  extra_args.insert(extra_args.begin(), {"--events", path});
  return Run(extra_args);
}

}  // namespace tarv::testing
