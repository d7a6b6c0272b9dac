// The interpreter's speed on a tight loop: a million rounds of for/next
// with an addition and a condition, run headless in-process.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/command_registry.h"
#include "engine/engine_state.h"
#include "engine/labels.h"
#include "engine/statement_reader.h"
#include "shell/headless/headless_platform.h"

namespace {

constexpr int kRounds = 1000000;
constexpr int kCommandsPerRound = 4;  // the addition, if, the mov behind it, next
// The statements the reader reads each round: the same four (the mov after
// the condition is read as a statement of its own). The three line feeds it
// also steps over are counted apart, as "line feeds/s", not as statements.
constexpr int kStatementsPerRound = 4;
constexpr int kLineFeedsPerRound = 3;

// The addition is written with add when it is built, else as mov.
std::string LoopScript() {
  const tarv::ResolvedCommand* add = tarv::FindBuiltinCommand("add");
  std::string increment = add && add->handler ? "add %1,1" : "mov %1,%1+1";
  return "*start\nmov %1,0\nfor %0=1 to " + std::to_string(kRounds) + "\n" + increment +
         "\nif %1 >= 1 && %0 > 0 mov %2,%1 mod 7\nnext\ndefinereset\n";
}

void BM_ForNextLoop(benchmark::State& bench) {
  auto platform = tarv::shell::CreateHeadlessPlatform({});
  auto state = std::make_unique<tarv::EngineState>();
  state->platform = platform.get();
  tarv::ScriptBuffer& buffer = state->script.buffer;
  buffer.text = LoopScript();
  buffer.length = static_cast<int32_t>(buffer.text.size());
  tarv::BuildLabelTable(*state);
  for (auto _ : bench) {
    state->script.position = 0;
    state->script.reloadRequested = 0;
    state->control.callStack.depth = 0;
    tarv::RunStatements(*state, false);
    benchmark::DoNotOptimize(state->values.numVars[2]);
  }
  if (state->values.numVars[1] != kRounds) bench.SkipWithError("the loop did not run to its end");
  double rounds = static_cast<double>(bench.iterations()) * kRounds;
  bench.counters["commands/s"] =
      benchmark::Counter(rounds * kCommandsPerRound, benchmark::Counter::kIsRate);
  bench.counters["statements/s"] =
      benchmark::Counter(rounds * kStatementsPerRound, benchmark::Counter::kIsRate);
  bench.counters["line feeds/s"] =
      benchmark::Counter(rounds * kLineFeedsPerRound, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ForNextLoop)->Unit(benchmark::kMillisecond);

}  // namespace
