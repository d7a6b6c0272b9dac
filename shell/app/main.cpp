// The tarv program: parses the command line, picks a backend, makes the
// title folder current and runs the engine.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/command_registry.h"
#include "engine/engine_state.h"
#include "engine/run_control.h"
#include "engine/script_encoding.h"
#include "shell/app/backends.h"
#include "shell/app/options.h"
#include "shell/platform/encoding.h"
#include "shell/platform/instance_lock.h"
#include "shell/platform/platform.h"
#include "shell/platform/process_exit.h"
#include "shell/platform/ui_language.h"
#include "shell/window/version_texts.h"
#include "tools/script_check.h"

namespace {

// An empty path stays empty, so main can still tell that an option was not given. If the path
// cannot be resolved, it is returned as it came.
std::string Absolute(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.string();
}

std::string CurrentFolder() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string(".") : p.string();
}

// stat follows symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int ListCommands() {
  for (const tarv::ResolvedCommand& c : tarv::ResolvedCommands()) {
    std::printf("%s\t%s\n", c.name, c.handler ? "ok" : "todo");
  }
  return 0;
}

// English unless the locale is Japanese; runs that tests compare keep the
// original Japanese unless asked.
void ChooseUiLanguage(const tarv::app::Options& options) {
  using tarv::shell::UiLanguage;
  UiLanguage language = UiLanguage::Japanese;
  if (!options.lang.empty()) {
    // An explicit --lang wins over everything else. ParseOptions lets through only "ja" and "en",
    // so the other branch means "ja".
    language = options.lang == "en" ? UiLanguage::English : UiLanguage::Japanese;
  } else if (!options.headless && options.eventsFile.empty()) {
    language = tarv::shell::LanguageOfLocale(tarv::shell::MessagesLocale());
  }
  tarv::shell::SetUiLanguage(language);
}

// tarv --check: the findings on standard output, one a line.
int CheckTitle(const std::string& folder) {
  // The script is looked up in the current folder, so this has to come first. The result is the
  // exit status: 2 when the folder cannot be entered, 1 for a missing script or any finding, 0 for
  // none.
  if (chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "tarv: cannot enter the title folder %s\n", folder.c_str());
    return 2;
  }
  if (!tarv::AnyScriptFileExists()) {
    std::printf("no script found (0.txt … or tvscript.dat) in %s\n", CurrentFolder().c_str());
    return 1;
  }
  std::vector<tarv::check::Finding> findings = tarv::check::CheckTitle();
  for (const tarv::check::Finding& f : findings) {
    std::printf("%s\n", tarv::check::FormatFinding(f, tarv::shell::EnglishUi()).c_str());
  }
  return findings.empty() ? 0 : 1;
}

// A private temporary folder, removed at exit.
bool MakeTempFolder(tarv::EngineState& state) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarv-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so from here on pattern holds the real folder name.
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "tarv: cannot create a temporary folder under %s\n",
                 base && *base ? base : "/tmp");
    return false;
  }
  state.script.tempFolder = pattern + "/";
  // The name is captured by value because pattern is gone by the time the process exits. The
  // error_code form keeps a failed removal from throwing during exit.
  tarv::shell::RegisterExitCleanup([pattern] {
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
  });
  return true;
}

}  // namespace

// Runs in a fixed order: options that only print, then path resolution, the folder checks, the
// backend, the change into the title folder, and last the engine. Bad options and failed set-up
// steps return 2.
int main(int argc, char** argv) {
  tarv::app::Options options;
  std::string error;
  if (!tarv::app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "tarv: %s\n%s", error.c_str(), tarv::app::UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(tarv::app::UsageText(), stdout);
    return 0;
  }
  if (options.version) {
    // The same two lines as the version box of the window menu.
    std::printf("%s\n%s\n", tarv::EngineCreditLine(), tarv::ScriptLanguageVersion());
    return 0;
  }
  if (options.listCommands) return ListCommands();

  ChooseUiLanguage(options);
  // Relative paths must be resolved before the chdir below, or they would point into the title
  // folder: started in /home/u, "--events in.txt" becomes /home/u/in.txt.
  options.eventsFile = Absolute(options.eventsFile);
  options.textLog = Absolute(options.textLog);
  options.soundLog = Absolute(options.soundLog);
  options.saveDir = Absolute(options.saveDir);
  // Without --screenshot-dir, screenshots go to the folder tarv was started in.
  options.screenshotDir = Absolute(options.screenshotDir.empty() ? "." : options.screenshotDir);
  if (!IsFolder(options.titleDir)) {
    std::fprintf(stderr, "tarv: no title folder %s\n", options.titleDir.c_str());
    return 2;
  }
  // Checking a script needs neither a backend nor the screenshot folder, so it branches off before
  // both.
  if (options.check) return CheckTitle(options.titleDir);
  if (!options.screenshotDir.empty() && !IsFolder(options.screenshotDir)) {
    std::fprintf(stderr, "tarv: no screenshot folder %s\n", options.screenshotDir.c_str());
    return 2;
  }

  // Created ahead of the remaining start-up checks, so that they can show a message box.
  std::unique_ptr<tarv::shell::Platform> platform = tarv::app::CreateBackend(options);
  if (!platform) return 2;  // the backend said why

  if (chdir(options.titleDir.c_str()) != 0) {
    std::fprintf(stderr, "tarv: cannot enter the title folder %s\n", options.titleDir.c_str());
    return 2;
  }
  // Looks in the current folder, so it must follow the chdir.
  if (!tarv::AnyScriptFileExists()) {
    std::string message = "no script found (0.txt … or tvscript.dat) in " + CurrentFolder();
    // Standard error gets it too, as every message box's text.
    platform->ShowMessageBox("tarv", tarv::shell::Sjis(message), tarv::shell::MessageBoxKind::Ok,
                             tarv::shell::MessageBoxIcon::Error);
    return 2;
  }
  for (const std::string& file : tarv::Utf8ScriptFiles()) {
    std::fprintf(stderr, "tarv: warning: %s\n", tarv::Utf8ScriptWarning(file).c_str());
  }
  if (!options.textLog.empty() && !platform->OpenTextLog(options.textLog)) {
    std::fprintf(stderr, "tarv: cannot create the text log %s\n", options.textLog.c_str());
    return 2;
  }
  // Headless runs skip the lock and can therefore run side by side or next to a windowed one. A
  // second windowed run shows the message and ends with status 0.
  if (!options.headless && !tarv::shell::TakeInstanceLock()) {
    platform->ShowMessageBox(tarv::shell::Sjis("起動エラー"),
                             tarv::shell::Sjis("同時に二つ実行しないでください"),
                             tarv::shell::MessageBoxKind::Ok, tarv::shell::MessageBoxIcon::Error);
    return 0;
  }

  auto state = std::make_unique<tarv::EngineState>();
  // The state only borrows the backend; the unique_ptr in main owns it and was declared earlier,
  // so it outlives the state.
  state->platform = platform.get();
  state->sound.soundLogPath = options.soundLog;
  state->persist.saveDirOverride = options.saveDir;
  // Must precede RunEngine, as it sets the state's temporary folder and registers its removal.
  if (!MakeTempFolder(*state)) return 2;
  int status = tarv::RunEngine(*state);
  // Called while state and platform are still in scope, because the exit cleanup registered by
  // NotifyPluginsStart holds a reference to the state.
  tarv::shell::ExitProcess(status);
}
