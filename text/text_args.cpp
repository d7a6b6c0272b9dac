/*
 * Reads comma-led arguments; MoreArguments skips blanks but leaves the comma for ReadNextNumber or
 * ExpectComma to consume.
 */
#include "text/text_args.h"

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"

namespace tarv {

int32_t ReadNextNumber(EngineState& state) {
  ExpectComma(state);
  return EvaluateExpression(state);
}

bool MoreArguments(EngineState& state) {
  SkipBlanks(state);
  return PeekByte(state) == ',';
}

}  // namespace tarv
