// add, sub, mul, div, mod, inc, dec, rnd, rnd2, sin, cos, tan.
#include <cmath>
#include <string>

#include "engine/run_control.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "engine/variable_commands_families.h"
#include "engine/wrapping_math.h"

namespace tarv {
namespace {

// Truncating division; the one overflowing case, -2147483648 / -1, wraps.
int32_t WrappingDiv(int32_t a, int32_t b) {
  // b must not be 0; DivideOrRemainder rules that out before calling.
  return b == -1 ? WrappingSub(0, a) : a / b;
}
int32_t WrappingMod(int32_t a, int32_t b) {
  // The remainder by -1 is 0 for any a, and returning it directly avoids -2147483648 % -1, which
  // is undefined in C++. Otherwise the sign follows a: -7 by 3 gives -1.
  return b == -1 ? 0 : a % b;
}

// "%" v "," expression, then numVars[v] := op(numVars[v], value) and the limits.
template <int32_t (*Op)(int32_t, int32_t)>
void UpdateNumeric(EngineState& state, std::string_view error_text) {
  int32_t n = ReadNumericVariableArgument(state, "構文エラー", error_text);
  ExpectComma(state);
  int32_t value = EvaluateExpression(state);
  // The variable is read only after the expression has been evaluated, so "add %1,%1" doubles it.
  state.values.numVars[n] = Op(state.values.numVars[n], value);
  // Runs after the value is stored and goes through all limited variables, not only n.
  ApplyIntLimits(state);
}

// The first byte selects text or number. The "$" is stepped over here, but the "%" is only looked
// at, because UpdateNumeric expects to find it at the position.
void CommandAdd(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) == '$') {
    ++state.script.position;
    int32_t n = ReadVariableNumber(state);
    ExpectComma(state);
    std::string text;
    ReadStringExpression(state, text);
    // The text is complete before anything is appended, so "add $1,$1" doubles the string. The
    // expression limit was applied to the added text alone, not to the sum.
    state.values.strVars[n] += text;
    return;
  }
  if (PeekByte(state) != '%') {
    ScriptError(state, "構文エラー", "addの第一引数は数字／文字変数です。");
  }
  UpdateNumeric<WrappingAdd>(state, "addの第一引数は数字／文字変数です。");
}

void CommandSub(EngineState& state) {
  UpdateNumeric<WrappingSub>(state, "subの第一引数は数字変数です。");
}
void CommandMul(EngineState& state) {
  UpdateNumeric<WrappingMul>(state, "mulの第一引数は数字変数です。");
}

// Separate from UpdateNumeric because a zero divisor must raise an error, with its own text for
// each command, before the variable is changed.
void DivideOrRemainder(EngineState& state, bool remainder) {
  int32_t n = ReadNumericVariableArgument(
      state, "構文エラー",
      remainder ? "modの第一引数は数字変数です。" : "divの第一引数は数字変数です。");
  ExpectComma(state);
  int32_t divisor = EvaluateExpression(state);
  if (divisor == 0) {
    ScriptError(state, "０除算エラー", remainder ? "０で剰余演算しました。" : "０で除算しました。");
  }
  int32_t& v = state.values.numVars[n];
  v = remainder ? WrappingMod(v, divisor) : WrappingDiv(v, divisor);
  ApplyIntLimits(state);
}

void CommandDiv(EngineState& state) {
  DivideOrRemainder(state, false);
}
void CommandMod(EngineState& state) {
  DivideOrRemainder(state, true);
}

// Wraps before the limits are applied: 2147483647 plus 1 becomes -2147483648, which a lower limit
// may then raise.
void Step(EngineState& state, int32_t delta, std::string_view error_text) {
  int32_t n = ReadNumericVariableArgument(state, "構文エラー", error_text);
  state.values.numVars[n] = WrappingAdd(state.values.numVars[n], delta);
  ApplyIntLimits(state);
}

void CommandInc(EngineState& state) {
  Step(state, 1, "incの引数は数字変数です。");
}
void CommandDec(EngineState& state) {
  Step(state, -1, "decの引数は数字変数です。");
}

// rnd %v, n: a value from 0 to n - 1 (never above 32767).
void CommandRnd(EngineState& state) {
  int32_t v = ReadNumericVariableArgument(state, "構文エラー", "rndの第一引数は数字変数です。");
  ExpectComma(state);
  int32_t range = EvaluateExpression(state);
  // Also keeps the % below from dividing by zero.
  if (range <= 0) {
    ScriptError(state, "パラメータエラー", "rndの範囲%dは1以上で指定してください。",
                std::to_string(range));
  }
  // With range 6, a random number of 20 gives 20 % 6 = 2.
  state.values.numVars[v] = NextRandom(state) % range;
  ApplyIntLimits(state);
}

// rnd2 %v, a, b: a value from a to b (a + r mod (b - a + 1)).
void CommandRnd2(EngineState& state) {
  int32_t v = ReadNumericVariableArgument(state, "構文エラー", "rnd2の第一引数は数字変数です。");
  ExpectComma(state);
  int32_t low = EvaluateExpression(state);
  ExpectComma(state);
  int32_t high = EvaluateExpression(state);
  if (high < low) {
    ScriptError(state, "パラメータエラー", "rnd2の下限%dが上限%dを超えています。",
                std::to_string(low), std::to_string(high));
  }
  // Needs 64 bits: from -2147483648 to 2147483647 there are 4294967296 values. It is at least 1,
  // since high is not below low.
  int64_t range = int64_t{high} - low + 1;
  // With low 5 and high 10 the range is 6, so a random number of 20 gives 5 + 2 = 7. The sum never
  // exceeds high, so the cast back to 32 bits loses nothing.
  state.values.numVars[v] = static_cast<int32_t>(low + NextRandom(state) % range);
  ApplyIntLimits(state);
}

// f(degrees) * 1000 rounded half away from zero; the degree factor is
// 3.1415927 / 180. Values beyond the 32-bit range (tan near 90 degrees)
// saturate.
int32_t ThousandthsOf(double (*f)(double), int32_t degrees) {
  double product = f(degrees * 0.01745329277777778) * 1000.0;
  // The cast below drops the fraction, so half is added in the direction of the sign: 499.6
  // becomes 500.1 and then 500, and -499.6 becomes -500.
  product = product >= 0 ? product + 0.5 : product - 0.5;
  // Both tests must come before the cast, because converting a double outside the int32_t range is
  // undefined.
  if (product >= 2147483647.0) return INT32_MAX;
  if (product <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(product);
}

// F is fixed at compile time; the commands differ only in it and in their error text. The angle is
// a whole number of degrees, since it comes from an integer expression.
template <double (*F)(double)>
void Trigonometric(EngineState& state, std::string_view error_text) {
  int32_t v = ReadNumericVariableArgument(state, "構文エラー", error_text);
  ExpectComma(state);
  state.values.numVars[v] = ThousandthsOf(F, EvaluateExpression(state));
  ApplyIntLimits(state);
}

// std::sin is an overloaded name, so this and the next two wrappers give Trigonometric one plain
// function of a double to take as F.
double Sine(double x) {
  return std::sin(x);
}
double Cosine(double x) {
  return std::cos(x);
}
double Tangent(double x) {
  return std::tan(x);
}

void CommandSin(EngineState& state) {
  Trigonometric<Sine>(state, "sinの第一引数は数字変数です。");
}
void CommandCos(EngineState& state) {
  Trigonometric<Cosine>(state, "cosの第一引数は数字変数です。");
}
void CommandTan(EngineState& state) {
  Trigonometric<Tangent>(state, "tanの第一引数は数字変数です。");
}

}  // namespace

// The table is static, so the returned span stays valid after the call.
std::span<const CommandBinding> ArithmeticCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"add", CommandAdd},   {"sub", CommandSub}, {"mul", CommandMul}, {"div", CommandDiv},
      {"mod", CommandMod},   {"inc", CommandInc}, {"dec", CommandDec}, {"rnd", CommandRnd},
      {"rnd2", CommandRnd2}, {"sin", CommandSin}, {"cos", CommandCos}, {"tan", CommandTan},
  };
  return kCommands;
}

}  // namespace tarv
