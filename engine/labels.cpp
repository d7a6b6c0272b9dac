/*
 * Keeps a hash index of the script's labels and moves the script position to them. BuildLabelTable
 * scans the text once and stores each name with the offset where execution goes on; JumpToLabel
 * later finds the name through FindLabel and sets the position. ReadLabelName serves the scan and
 * reads at the shared script position, so the scan borrows that position and puts it back at the
 * end.
 */
#include "engine/labels.h"

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "persist/logs.h"

namespace tarv {
namespace {

// FNV-1a. The cast to an unsigned byte keeps bytes above 0x7F from being sign-extended into the
// upper bits of the hash.
uint32_t HashName(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// It must stay a power of two, since the probes use size - 1 as a bit mask.
constexpr size_t kHashSlots = 1u << 15;  // over three times the table's capacity

void InsertHash(LabelTable& table, int32_t index) {
  size_t mask = table.hashSlots.size() - 1;
  // Linear probing that wraps at the end: from slot 32767 the next is 32768 & 32767 = 0. It ends
  // because the table always keeps free slots.
  for (size_t i = HashName(table.entries[index].name) & mask;; i = (i + 1) & mask) {
    if (table.hashSlots[i] < 0) {
      table.hashSlots[i] = index;
      return;
    }
  }
}

std::string LowerCopy(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(AsciiLower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

int32_t FindLabel(const EngineState& state, std::string_view lower_name) {
  const LabelTable& table = state.script.labels;
  // Before the first BuildLabelTable there are no slots; the mask would wrap and the probe would
  // read outside the vector.
  if (table.hashSlots.empty()) return -1;
  size_t mask = table.hashSlots.size() - 1;
  for (size_t i = HashName(lower_name) & mask;; i = (i + 1) & mask) {
    int32_t index = table.hashSlots[i];
    // A free slot proves the name absent, because single entries are never taken out of a chain.
    if (index < 0) return -1;
    // The comparison is exact, which is why JumpToLabel lower-cases the name first.
    if (table.entries[index].name == lower_name) return index;
  }
}

void BuildLabelTable(EngineState& state) {
  LabelTable& table = state.script.labels;
  table.entries.clear();
  table.hashSlots.assign(kHashSlots, -1);
  const std::string& text = state.script.buffer.text;
  int32_t saved_position = state.script.position;
  int32_t i = 0;
  std::string name;
  for (;;) {
    char c = text[i];
    if (c == 0) break;
    if (c == '\t' || c == '\n' || c == ' ') {
      ++i;
      continue;
    }
    if (c == '*') {
      state.script.position = i;
      ReadLabelName(state, name);
      // Looked up before the entry is added, so a label is compared with earlier ones only.
      // ScriptError does not return.
      if (FindLabel(state, name) >= 0)
        ScriptError(state, "エラー", "ラベル*%sの多重定義です。", name);
      if (static_cast<int32_t>(table.entries.size()) >= LabelTable::kCapacity) {
        ScriptError(state, "エラー", "ラベルが5000を超えました。");
      }
      SkipBlanks(state);
      if (PeekByte(state) == '\n') ++state.script.position;
      // The stored offset lies behind the name, the blanks and at most one line feed, so a
      // statement on the label's own line is still reached by a jump.
      table.entries.push_back({state.script.position, name});
      InsertHash(table, static_cast<int32_t>(table.entries.size()) - 1);
      // The rest of the label's line is scanned too; another '*' there starts a further label.
      i = state.script.position;
      continue;
    }
    while (text[i] != '\n' && text[i] != 0) ++i;
  }
  state.script.position = saved_position;
}

void ReadLabelName(EngineState& state, std::string& out) {
  SkipBlanks(state);
  unsigned char c = PeekByte(state);
  if (c == '"' || c == '$') {
    std::string value;
    ReadStringExpression(state, value);
    if (value.empty() || value[0] != '*') {
      ScriptError(state, "実行時エラー",
                  "ラベル名を指定すべきところで文字列が代わりに指定されましたが、文字列の先頭が*"
                  "ではありません。");
    }
    // Drops the '*' but keeps the case: "*Menu" gives Menu.
    out.assign(value, 1);
    return;
  }
  if (c == '*') {
    ++state.script.position;
    Token token;
    ReadToken(state, token);
    out.assign(token.View());
    return;
  }
  ScriptError(state, "構文エラー", "ラベル名が来るべきところにラベル名が来ませんでした。");
}

void JumpToLabel(EngineState& state, std::string_view name) {
  std::string lower = LowerCopy(name);
  int32_t index = FindLabel(state, lower);
  if (index < 0) ScriptError(state, "ラベルエラー", "ラベル*%sは存在しません", name);
  state.script.position = state.script.labels.entries[index].offset;
  NoteLabelPassed(state, lower);
}

}  // namespace tarv
