// Argument readers and number helpers shared by the variable, arithmetic,
// string and file commands.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Skips blanks; the byte must be "%" (else the script error with that title
// and text); steps over it and returns the variable number read after it.
int32_t ReadNumericVariableArgument(EngineState& state, std::string_view error_title_utf8,
                                    std::string_view error_text_utf8);
// The same for a string variable written "$" number.
int32_t ReadStringVariableArgument(EngineState& state, std::string_view error_title_utf8,
                                   std::string_view error_text_utf8);
// The same forms with the variable number read as an expression ("%" expression).
int32_t ReadNumericVariableExpression(EngineState& state, std::string_view error_title_utf8,
                                      std::string_view error_text_utf8);
int32_t ReadStringVariableExpression(EngineState& state, std::string_view error_title_utf8,
                                     std::string_view error_text_utf8);

// The decimal number a text begins with, read as the C library's atoi reads
// it: leading white space, an optional sign, digits up to the first other
// byte; 0 without digits. Values beyond the 32-bit range saturate.
int32_t LeadingDecimal(std::string_view text);

}  // namespace tarv
