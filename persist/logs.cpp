/*
 * Adds names to two lists in PersistState and answers whether a name is in them. Adding does
 * nothing while the log's switch is off, but the lookups search the list either way. Both sides
 * must bring a name to the same form, since the comparison is exact.
 */
#include "persist/logs.h"

#include <algorithm>
#include <string>

namespace tarv {
namespace {

// Turns "Img/BG.bmp" into "img\bg.bmp".
std::string NormaliseFileName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    // These are the lead bytes of two-byte Shift-JIS characters. The pair is copied unchanged
    // because its second byte can have the value of a capital letter. A lead byte at the very end
    // is handled as a single byte.
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < name.size()) {
      out.push_back(name[i]);
      out.push_back(name[++i]);
      continue;
    }
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    out.push_back(static_cast<char>(c));
  }
  return out;
}

std::string LowerAscii(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

}  // namespace

// The caller passes the name already in lower case; LabelLogged lowers its own argument.
void NoteLabelPassed(EngineState& state, std::string_view lower_name) {
  if (!state.persist.labelLogOn) return;
  auto& log = state.persist.labelLog;
  if (std::find(log.begin(), log.end(), lower_name) == log.end()) log.emplace_back(lower_name);
}

void NoteFileShown(EngineState& state, std::string_view name) {
  if (!state.persist.fileLogOn) return;
  std::string normal = NormaliseFileName(name);
  auto& log = state.persist.fileLog;
  if (std::find(log.begin(), log.end(), normal) == log.end()) log.push_back(std::move(normal));
}

bool LabelLogged(const EngineState& state, std::string_view name) {
  std::string lower = LowerAscii(name);
  const auto& log = state.persist.labelLog;
  return std::find(log.begin(), log.end(), lower) != log.end();
}

bool FileLogged(const EngineState& state, std::string_view name) {
  std::string normal = NormaliseFileName(name);
  const auto& log = state.persist.fileLog;
  return std::find(log.begin(), log.end(), normal) != log.end();
}

}  // namespace tarv
