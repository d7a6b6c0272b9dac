// Script-level test support: builds a small title folder from texts written
// in UTF-8 (stored as Shift-JIS), runs the tarv program on it headless and
// collects the exit status, standard error and the text log.
#pragma once

#include <string>
#include <vector>

namespace tarv::testing {

struct RunResult {
  int exitStatus = -1;
  std::string stdoutText;            // UTF-8
  std::string stderrText;            // UTF-8
  std::vector<std::string> textLog;  // one entry per DrawTextLine chunk, UTF-8
};

class TestTitle {
 public:
  TestTitle();  // a fresh, empty title folder
  ~TestTitle();
  TestTitle(const TestTitle&) = delete;
  TestTitle& operator=(const TestTitle&) = delete;

  const std::string& Folder() const { return folder_; }
  // Writes a text file, converting UTF-8 to Shift-JIS (names too).
  void WriteSjis(const std::string& name, const std::string& utf8);
  // Writes bytes as they are.
  void WriteBytes(const std::string& name, const std::string& bytes);
  // The script as 0.txt (Shift-JIS).
  void Script(const std::string& utf8) { WriteSjis("0.txt", utf8); }

  // Environment entries ("NAME=value") added for the runs.
  void SetEnvironment(const std::string& entry) { environment_.push_back(entry); }
  // Runs with the window backend instead of --headless.
  void UseWindowBackend() { headless_ = false; }
  // The title folder named on the command line (default: this title's folder).
  void SetTitleArgument(const std::string& path) { title_argument_ = path; }

  // Runs tarv --headless (or with the window backend) on the folder with the
  // extra arguments.
  RunResult Run(const std::vector<std::string>& extra_args = {}) const;
  // Runs with an event file whose text is given.
  RunResult RunWithEvents(const std::string& events,
                          std::vector<std::string> extra_args = {}) const;

 private:
  std::string folder_;
  std::vector<std::string> environment_;
  bool headless_ = true;
  std::string title_argument_;
};

// The path of the tarv program under test.
std::string TarvProgram();
// Shift-JIS form of UTF-8 text.
std::string ToSjis(const std::string& utf8);

}  // namespace tarv::testing
