#include "tests/support/title_runner.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/platform/encoding.h"
#include "tests/support/run_program.h"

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
  result.exitStatus = RunProgram(args, environment_, out_path, err_path);
  if (result.exitStatus < 0) {
    result.stderrText = "cannot start " + args[0];
    return result;
  }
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
