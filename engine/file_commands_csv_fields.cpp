/*
 * Cuts fields out of CSV bytes held in memory. Both readers share ReadField and differ in the
 * bytes they drop and in the number conversion; the caller's position advances past each field, so
 * repeated calls walk the data.
 */
#include "engine/file_commands_csv_fields.h"

#include "engine/variable_commands_args.h"
#include "shell/platform/encoding.h"

namespace tarv {
namespace {

// The one-byte key of the scrambled modes.
constexpr unsigned char kScrambleKey = 0xA5;

// Collects the field's bytes, those in `dropped` left out.
std::string ReadField(std::string_view data, size_t& pos, bool& reached_end,
                      std::string_view dropped) {
  std::string field;
  for (;;) {
    // Reading "a,b" sets the flag with the second field; if a line feed follows the b, only a
    // third read sets it.
    if (pos >= data.size()) {
      reached_end = true;
      return field;
    }
    unsigned char c = static_cast<unsigned char>(data[pos++]);
    if (c == ',' || c == '\n') return field;
    if (dropped.find(static_cast<char>(c)) != std::string_view::npos) continue;
    size_t width = 1;
    if (shell::IsSjisLeadByte(c) && pos < data.size()) width = 2;
    // With 510 bytes kept, a two-byte character is left out whole, not halved.
    if (field.size() + width <= kMaxCsvFieldBytes) {
      field.push_back(static_cast<char>(c));
      if (width == 2) field.push_back(data[pos]);
    }
    pos += width - 1;
  }
}

}  // namespace

std::string ReadCsvTextField(std::string_view data, size_t& pos, bool& reached_end) {
  return ReadField(data, pos, reached_end, "\r");
}

int32_t ReadCsvNumberField(std::string_view data, size_t& pos, bool& reached_end) {
  return LeadingDecimal(ReadField(data, pos, reached_end, "\t\r "));
}

void ScrambleCsvBytes(std::string& bytes) {
  for (char& b : bytes) b = static_cast<char>(static_cast<unsigned char>(b) ^ kScrambleKey);
}

}  // namespace tarv
