/*
 * Reads the variable a command names as its argument, and turns the start of a text into a number.
 * The four readers share one step that demands "%" or "$" and moves past it. They then read the
 * variable number either as a single number value or as a whole expression. Both ways end in the
 * same range check, so the result can be used as an index at once.
 */
#include "engine/variable_commands_args.h"

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"

namespace tarv {
namespace {

// On a mismatch the position is still on the unexpected byte when the error is raised.
void ExpectPrefix(EngineState& state, unsigned char prefix, std::string_view title,
                  std::string_view text) {
  SkipBlanks(state);
  if (PeekByte(state) != prefix) ScriptError(state, title, text);
  ++state.script.position;
}

}  // namespace

int32_t ReadNumericVariableArgument(EngineState& state, std::string_view error_title_utf8,
                                    std::string_view error_text_utf8) {
  ExpectPrefix(state, '%', error_title_utf8, error_text_utf8);
  return ReadVariableNumber(state);
}

int32_t ReadStringVariableArgument(EngineState& state, std::string_view error_title_utf8,
                                   std::string_view error_text_utf8) {
  ExpectPrefix(state, '$', error_title_utf8, error_text_utf8);
  return ReadVariableNumber(state);
}

// Here "%1+2" names variable 3, whereas ReadNumericVariableArgument takes variable 1 and leaves
// "+2" unread.
int32_t ReadNumericVariableExpression(EngineState& state, std::string_view error_title_utf8,
                                      std::string_view error_text_utf8) {
  ExpectPrefix(state, '%', error_title_utf8, error_text_utf8);
  return CheckVariableNumber(state, EvaluateExpression(state));
}

int32_t ReadStringVariableExpression(EngineState& state, std::string_view error_title_utf8,
                                     std::string_view error_text_utf8) {
  ExpectPrefix(state, '$', error_title_utf8, error_text_utf8);
  return CheckVariableNumber(state, EvaluateExpression(state));
}

int32_t LeadingDecimal(std::string_view text) {
  size_t i = 0;
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && space(text[i])) ++i;
  bool negative = false;
  // Takes one sign at most, so "+-5" has no digits where they are expected and gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // Capping at every digit keeps the 64-bit value from overflowing however long the text is. The
    // cap is 2147483648, one above the largest positive result, so that -2147483648 can still be
    // reached.
    if (magnitude > INT32_MAX + int64_t{1}) magnitude = INT32_MAX + int64_t{1};
  }
  int64_t value = negative ? -magnitude : magnitude;
  // Only a positive value can still be one too large here.
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace tarv
