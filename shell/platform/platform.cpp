#include "shell/platform/platform.h"

#include <cstdio>
#include <mutex>

#include "shell/platform/encoding.h"
#include "shell/platform/process_exit.h"

namespace tarv::shell {

struct Platform::TextLog {
  std::mutex mutex;
  FILE* file = nullptr;
  int cleanup_id = 0;
  ~TextLog() {
    if (file) std::fclose(file);
  }
};

void Platform::SetScreenSize(int32_t width, int32_t height) {
  window_picture_.Reset(width, height);
}

MessageBoxAnswer Platform::ShowMessageBox(std::string_view title_sjis, std::string_view text_sjis,
                                          MessageBoxKind kind, MessageBoxIcon icon) {
  return ShowMessageBoxUtf8(Cp932ToUtf8(title_sjis), Cp932ToUtf8(text_sjis), kind, icon);
}

void Platform::SetClipboardText(std::string_view sjis) {
  SetClipboardUtf8(Cp932ToUtf8(sjis));
}

MessageBoxAnswer Platform::ShowMessageBoxUtf8(const std::string& title, const std::string& text,
                                              MessageBoxKind kind, MessageBoxIcon /*icon*/) {
  std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  return kind == MessageBoxKind::Ok      ? MessageBoxAnswer::Ok
         : kind == MessageBoxKind::YesNo ? MessageBoxAnswer::Yes
                                         : MessageBoxAnswer::Ok;
}

bool Platform::OpenTextLog(const std::string& path) {
  auto log = std::make_shared<TextLog>();
  log->file = std::fopen(path.c_str(), "wb");
  if (!log->file) return false;
  std::weak_ptr<TextLog> weak = log;
  log->cleanup_id = RegisterExitCleanup([weak] {
    if (auto l = weak.lock()) {
      std::lock_guard<std::mutex> lock(l->mutex);
      if (l->file) std::fflush(l->file);
    }
  });
  text_log_ = std::move(log);
  return true;
}

void Platform::AppendTextLog(std::string_view sjis) {
  if (!text_log_) return;
  std::string line = Cp932ToUtf8(sjis);
  line.push_back('\n');
  std::lock_guard<std::mutex> lock(text_log_->mutex);
  std::fwrite(line.data(), 1, line.size(), text_log_->file);
}

void Platform::FlushTextLog() {
  if (!text_log_) return;
  std::lock_guard<std::mutex> lock(text_log_->mutex);
  std::fflush(text_log_->file);
}

}  // namespace tarv::shell
