/*
 * Holds the state that backends share: held keys, the housekeeping timer, scripted answers and the
 * text log. TakeMessage pumps input, pops one message and updates the key table from it, so
 * KeyPressed changes only as messages are taken. Box and clipboard texts are converted to UTF-8
 * here and handed to virtual functions whose defaults print on standard error.
 */
#include "shell/platform/platform.h"

#include <cstdio>
#include <mutex>

#include "shell/platform/encoding.h"
#include "shell/platform/process_exit.h"

namespace tarv::shell {

// The mutex keeps appends, flushes and the exit clean-up from using the file at the same time; the
// file closes when the last owner lets go.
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
  // Scripted events due by now (an `answer` among them) are played first.
  PumpInput();
  return ShowMessageBoxUtf8(Cp932ToUtf8(title_sjis), Cp932ToUtf8(text_sjis), kind, icon);
}

bool Platform::TakeScriptedAnswer(bool& yes) {
  PumpInput();
  if (scripted_answers_.empty()) return false;
  yes = scripted_answers_.front();
  scripted_answers_.pop_front();
  return true;
}

void Platform::SetClipboardText(std::string_view sjis) {
  SetClipboardUtf8(Cp932ToUtf8(sjis));
}

MessageBoxAnswer Platform::ShowMessageBoxUtf8(const std::string& title, const std::string& text,
                                              MessageBoxKind kind, MessageBoxIcon /*icon*/) {
  std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  bool yes = true;
  // The order of the tests matters: an Ok box takes no answer, which leaves it for the next real
  // question. With nothing queued, yes stays true; a queued false gives No for YesNo and Cancel
  // for OkCancel.
  if (kind != MessageBoxKind::Ok && TakeScriptedAnswer(yes) && !yes) {
    return kind == MessageBoxKind::YesNo ? MessageBoxAnswer::No : MessageBoxAnswer::Cancel;
  }
  return kind == MessageBoxKind::Ok      ? MessageBoxAnswer::Ok
         : kind == MessageBoxKind::YesNo ? MessageBoxAnswer::Yes
                                         : MessageBoxAnswer::Ok;
}

void Platform::SetClipboardUtf8(const std::string& text) {
  std::fprintf(stderr, "clipboard\n%s%s", text.c_str(),
               !text.empty() && text.back() == '\n' ? "" : "\n");
  std::fflush(stderr);
}

bool Platform::TakeMessage(Message& out) {
  PumpInput();
  if (!queue_.Pop(out)) return false;
  switch (out.kind) {
    case MessageKind::KeyDown:
    case MessageKind::KeyUp:
      if (out.key >= 0 && out.key < vk::kKeyCount) {
        keys_held_[static_cast<size_t>(out.key)] = out.kind == MessageKind::KeyDown;
      }
      break;
    case MessageKind::ButtonDown:
    case MessageKind::ButtonUp: {
      int button = out.button == MouseButton::Left    ? vk::kLButton
                   : out.button == MouseButton::Right ? vk::kRButton
                                                      : vk::kMButton;
      keys_held_[static_cast<size_t>(button)] = out.kind == MessageKind::ButtonDown;
      break;
    }
    case MessageKind::FocusChange:
      has_focus_ = out.code != 0;
      // Releases made while another window has the focus may never arrive here, and their keys
      // would then stay held after the focus returns.
      if (!has_focus_) keys_held_.fill(false);
      break;
    default:
      break;
  }
  return true;
}

void Platform::MovePointer(int32_t x, int32_t y) {
  Message move;
  move.kind = MessageKind::PointerMove;
  move.x = x;
  move.y = y;
  queue_.Post(move);
}

bool Platform::KeyPressed(int vk) const {
  return has_focus_ && vk >= 0 && vk < vk::kKeyCount && keys_held_[static_cast<size_t>(vk)];
}

void Platform::StartTimer() {
  timer_running_ = true;
  last_tick_ = Now();
}

void Platform::PostTimerTickIfDue() {
  if (!timer_running_) return;
  uint32_t now = Now();
  // Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 0x0000000E it gives 30, so
  // the tick is due.
  if (now - last_tick_ < 30) return;
  // Set before the check for a waiting tick, so a tick skipped there is not made up and a long
  // pause yields one tick, not a burst.
  last_tick_ = now;
  if (queue_.Peek([](const Message& m) { return m.kind == MessageKind::Timer && m.code == 1; })) {
    return;
  }
  Message tick;
  tick.kind = MessageKind::Timer;
  tick.code = 1;
  queue_.Post(tick);
}

bool Platform::OpenTextLog(const std::string& path) {
  auto log = std::make_shared<TextLog>();
  log->file = std::fopen(path.c_str(), "wb");
  if (!log->file) return false;
  // A strong reference would keep the file open while the clean-up stays registered. Once the log
  // is replaced or the platform is gone, lock() gives null and the clean-up does nothing.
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
