// Loading the script and building the label table, and the statement
// reader's speed over a long straight script.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine_state.h"
#include "engine/labels.h"
#include "engine/script_source.h"
#include "engine/statement_reader.h"
#include "shell/headless/headless_platform.h"

namespace {

// A title folder holding one generated 0.txt; the folder is made current.
class GeneratedTitle {
 public:
  explicit GeneratedTitle(const std::string& script) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarv-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    std::ofstream(folder_ + "/0.txt", std::ios::binary) << script;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  ~GeneratedTitle() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::string folder_;
  std::filesystem::path previous_;
};

// About 10 MB with 10,000 labels (the most the table holds): each label followed by lines of
// commands, comments and text.
std::string LabelHeavyScript() {
  std::string s = "*define\ngame\n*start\n";
  int label = 0;
  while (s.size() < 10u * 1024 * 1024) {
    s += "*label" + std::to_string(label++) + "\n";
    for (int i = 0; i < 14; ++i) {
      s += "mov %1,%2+3 : mov $4,\"some text\" ; a comment on the line\n";
    }
    if (label >= 9998) break;  // with *define and *start: the table's 10,000
  }
  while (s.size() < 10u * 1024 * 1024)
    s += "; padding comment line to make the script ten megabytes\n";
  return s;
}

void BM_LoadScriptAndLabels(benchmark::State& bench) {
  GeneratedTitle title(LabelHeavyScript());
  auto platform = tarv::shell::CreateHeadlessPlatform({});
  auto state = std::make_unique<tarv::EngineState>();
  state->platform = platform.get();
  for (auto _ : bench) {
    tarv::LoadScript(*state);
    tarv::BuildLabelTable(*state);
    benchmark::DoNotOptimize(state->script.labels.entries.size());
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * state->script.buffer.length);
  bench.counters["labels"] = static_cast<double>(state->script.labels.entries.size());
}
BENCHMARK(BM_LoadScriptAndLabels)->Unit(benchmark::kMillisecond);

// 100,000 groups of: a comment line, then a line of a label (the first 9,000
// groups; "~" in the others) and two commands joined by ":".
constexpr int kGroups = 100000;
constexpr int kStatementsPerGroup = 7;  // comment, LF, label or "~", mov, ':', mov, LF
constexpr int kCommandsPerGroup = 2;    // the two movs

std::string StraightScript() {
  std::string s = "*start\n";
  for (int i = 0; i < kGroups; ++i) {
    s += ";c\n";
    s += i < 9000 ? "*l" + std::to_string(i) + " " : std::string("~ ");
    s += "mov %0,1:mov %1,2\n";
  }
  s += "definereset\n";
  return s;
}

void BM_StatementReader(benchmark::State& bench) {
  GeneratedTitle title(StraightScript());
  auto platform = tarv::shell::CreateHeadlessPlatform({});
  auto state = std::make_unique<tarv::EngineState>();
  state->platform = platform.get();
  tarv::LoadScript(*state);
  tarv::BuildLabelTable(*state);
  for (auto _ : bench) {
    state->script.position = 0;
    state->script.reloadRequested = 0;
    tarv::RunStatements(*state, false);
  }
  // Reader steps, line feeds and separators included; commands counted apart.
  bench.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(bench.iterations()) * kGroups * kStatementsPerGroup,
                         benchmark::Counter::kIsRate);
  bench.counters["commands/s"] =
      benchmark::Counter(static_cast<double>(bench.iterations()) * kGroups * kCommandsPerGroup,
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StatementReader)->Unit(benchmark::kMillisecond);

}  // namespace
