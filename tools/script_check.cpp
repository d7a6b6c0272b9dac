/*
 * Checks a game script without running it and gathers the problems as findings. Run loads the
 * script, splits it into statements and makes three passes for labels, settings and the definition
 * block. Only then does it check each command, because a command may use a label, a defsub or an
 * archive setting that stands later in the script. Offsets into the loaded script travel with each
 * command, and Report turns them into a file name and a line.
 */
#include "tools/script_check.h"

#include <map>
#include <memory>
#include <set>

#include "archive/archive_index.h"
#include "archive/archive_state.h"
#include "engine/command_registry.h"
#include "engine/engine_state.h"
#include "engine/script_encoding.h"
#include "engine/script_source.h"
#include "shell/platform/encoding.h"
#include "shell/platform/resource_path.h"
#include "tools/script_check_files.h"
#include "tools/script_statements.h"

namespace tarv::check {
namespace {

using Kind = ScriptStatement::Kind;

// A command as the dispatcher sees it, also the one an `if` runs.
struct CommandUse {
  std::string name;
  // A view into text held elsewhere, so the script buffer must outlive the use.
  std::string_view args;
  // Position of the first byte of args in the whole script; adding an index within args gives a
  // position Report can locate.
  int32_t argsOffset = 0;
  int32_t offset = 0;
  size_t statement = 0;  // index of the statement it belongs to
};

// Good for a single Run, which fills the tables in a fixed order and moves the findings out at the
// end.
class Checker {
 public:
  Checker() : state_(std::make_unique<EngineState>()) {}

  std::vector<Finding> Run();

 private:
  void Report(int32_t offset, std::string title, std::string text, std::string hint);
  void ReportTitle(std::string title, std::string text, std::string hint);
  void CollectLabels();
  void CollectSettings();
  void FindDefinitionBlock();
  // The command an `if`/`notif` runs when its condition holds, if any.
  bool NestedCommand(const CommandUse& use, CommandUse& nested) const;
  // Label references in an argument text: after a "," or at its start.
  std::vector<std::pair<std::string, int32_t>> LabelReferences(const CommandUse& use,
                                                               bool condition) const;
  bool InDefinitionBlock(size_t statement) const;
  void CheckCommand(const CommandUse& use);
  void CheckFile(const std::string& sjis_name, int32_t offset);

  // Owns the script buffer that text_ looks into, so it has to live as long as the statements are
  // in use.
  std::unique_ptr<EngineState> state_;
  std::string_view text_;
  std::vector<ScriptStatement> statements_;
  // Runs parallel to statements_; -1 stands for statements before the first label.
  std::vector<int32_t> section_of_;       // statement -> index of its label statement, -1
  std::map<std::string, size_t> labels_;  // name -> statement index
  std::set<std::string> user_commands_;
  std::set<size_t> definition_sections_;  // label statements reached from the block
  // A half-open range. While both are SIZE_MAX no statement lies inside it.
  size_t define_begin_ = SIZE_MAX, define_end_ = SIZE_MAX;  // statement indexes
  ArchiveState archives_;
  bool plugin_archives_ = false;
  bool no_load_error_ = false;
  std::vector<Finding> findings_;
};

void Checker::Report(int32_t offset, std::string title, std::string text, std::string hint) {
  ScriptLocation loc = FileAndLine(*state_, offset);
  findings_.push_back({loc.fileName, loc.line, std::move(title), std::move(text), std::move(hint)});
}

void Checker::ReportTitle(std::string title, std::string text, std::string hint) {
  findings_.push_back({"", 0, std::move(title), std::move(text), std::move(hint)});
}

std::string Utf8(std::string_view sjis) {
  return shell::Cp932ToUtf8(sjis);
}

void Checker::CollectLabels() {
  int32_t section = -1;
  for (size_t i = 0; i < statements_.size(); ++i) {
    const ScriptStatement& s = statements_[i];
    if (s.kind == Kind::Label) {
      section = static_cast<int32_t>(i);
      // The first definition stays in the map and later ones are reported, but each still opens
      // its own section.
      if (!labels_.emplace(s.name, i).second) {
        Report(s.offset, "エラー", "ラベル*" + Utf8(s.name) + "の多重定義です。",
               "the label *" + s.name + " is defined twice");
      }
    }
    // The section is updated before this, so a label statement belongs to the section it opens.
    section_of_.push_back(section);
  }
}

// Settings count wherever they stand: a tva late in the script also governs file names checked
// before it.
void Checker::CollectSettings() {
  for (const ScriptStatement& s : statements_) {
    if (s.kind != Kind::Command) continue;
    std::vector<std::string_view> args = SplitArguments(s.args);
    std::string literal;
    if (s.name == "defsub" && !args.empty()) {
      size_t at = 0;
      std::string name = ReadWord(args[0], at);
      if (!name.empty()) user_commands_.insert(name);
    } else if (s.name == "tva" || s.name == "tv2" || s.name == "tv3") {
      archives_.archiveMode = true;
      // The prefix flags add up, so a script with both tv2 and tv3 has both set, and either one
      // turns archive mode on as well.
      archives_.oneBytePrefix = archives_.oneBytePrefix || s.name == "tv2";
      archives_.twoBytePrefix = archives_.twoBytePrefix || s.name == "tv3";
    } else if ((s.name == "tvadir" || s.name == "addtvadir") && !args.empty() &&
               LiteralString(args[0], literal)) {
      if (!literal.empty() && literal.back() == '\\') literal.pop_back();
      (s.name == "tvadir" ? archives_.archiveFolder : archives_.secondFolder) = literal;
    } else if (s.name == "arc") {
      plugin_archives_ = true;
    } else if (s.name == "noloaderror") {
      no_load_error_ = true;
    }
  }
}

void Checker::FindDefinitionBlock() {
  auto define = labels_.find("define");
  if (define == labels_.end()) {
    ReportTitle("ラベルエラー", "ラベル*defineは存在しません",
                "the script has no *define label, where the definition block starts");
    // The range stays empty here, so every definition-only command will be reported too.
    return;
  }
  if (!labels_.count("start")) {
    ReportTitle("ラベルエラー", "ラベル*startは存在しません",
                "the script has no *start label, where the story starts after game");
  }
  define_begin_ = define->second;
  for (size_t i = define_begin_; i < statements_.size(); ++i) {
    if (statements_[i].kind == Kind::Command && statements_[i].name == "game") {
      define_end_ = i + 1;  // game itself belongs to the block
      break;
    }
  }
  // Without a game command, everything after *define counts as the block.
  if (define_end_ == SIZE_MAX) define_end_ = statements_.size();
  // Sections the block jumps or calls into belong to it as well.
  std::vector<size_t> work;
  // The list starts with the block's own statements and grows by each section they refer to, so
  // sections reached through other sections are found as well.
  for (size_t i = define_begin_; i < define_end_; ++i) work.push_back(i);
  std::set<size_t> seen_sections;
  while (!work.empty()) {
    size_t i = work.back();
    work.pop_back();
    const ScriptStatement& s = statements_[i];
    if (s.kind != Kind::Command) continue;
    CommandUse use{s.name, s.args, s.argsOffset, s.offset, i};
    std::vector<std::pair<std::string, int32_t>> refs =
        LabelReferences(use, s.name == "if" || s.name == "notif");
    CommandUse nested;
    if (NestedCommand(use, nested)) {
      // The command behind an `if` is looked at as a plain command, so in "if %n==1 gosub *x" the
      // label x is followed.
      std::vector<std::pair<std::string, int32_t>> more = LabelReferences(nested, false);
      refs.insert(refs.end(), more.begin(), more.end());
    }
    for (const auto& [name, offset] : refs) {
      auto label = labels_.find(name);
      // Unknown labels are passed over because CheckCommand reports them. Taking each section once
      // lets the loop end when two sections refer to each other.
      if (label == labels_.end() || !seen_sections.insert(label->second).second) continue;
      definition_sections_.insert(label->second);
      // A section reaches to the next label, the same bounds that section_of_ uses.
      for (size_t j = label->second + 1; j < statements_.size(); ++j) {
        if (statements_[j].kind == Kind::Label) break;
        work.push_back(j);
      }
    }
  }
}

// In "%n==1 goto *x" the word goto follows a blank and the operand 1, so it becomes the nested
// command with "*x" as its arguments. In "lchk *a goto *b" the word lchk has nothing before it and
// a follows an operator, so goto is again the one found.
bool Checker::NestedCommand(const CommandUse& use, CommandUse& nested) const {
  if (use.name != "if" && use.name != "notif") return false;
  // The command starts with the first word that follows a complete operand
  // (a number, a name, a string, a bracket) rather than an operator.
  std::string_view args = use.args;
  bool quoted = false;
  char last = 0;  // the last non-blank byte outside quotes; 0 at the start
  for (size_t i = 0; i < args.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(args[i]);
    if (c == '"') {
      quoted = !quoted;
      last = '"';
      continue;
    }
    if (quoted || IsLead(c)) {
      // The second byte of a two-byte character can equal an ASCII letter, so it is skipped rather
      // than read as the start of a word.
      if (IsLead(c)) ++i;
      if (!quoted) last = 'x';
      continue;
    }
    if (c == ' ' || c == '\t') continue;
    if (!IsTokenStart(c)) {
      last = static_cast<char>(c);
      continue;
    }
    bool after_blank = i > 0 && (args[i - 1] == ' ' || args[i - 1] == '\t');
    bool after_operand =
        last != 0 && (IsTokenByte(static_cast<unsigned char>(last)) || last == ')' || last == '"');
    size_t at = i;
    std::string word = ReadWord(args, at);
    // A closing bracket ends an operand by itself, so "(%n==1)goto" needs no blank.
    if ((after_blank || last == ')') && after_operand) {
      while (at < args.size() && (args[at] == ' ' || args[at] == '\t')) ++at;
      nested.name = word;
      nested.args = args.substr(at);
      nested.argsOffset = use.argsOffset + static_cast<int32_t>(at);
      // Points at the command word itself, so a finding names the place of the nested command and
      // not of the `if`.
      nested.offset = use.argsOffset + static_cast<int32_t>(i);
      nested.statement = use.statement;
      return true;
    }
    // A word that is not the command counts as an operand for what follows.
    last = 'x';
    // The loop's own increment then lands on the first byte after the word.
    i = at - 1;
  }
  return false;
}

std::vector<std::pair<std::string, int32_t>> Checker::LabelReferences(const CommandUse& use,
                                                                      bool condition) const {
  std::vector<std::pair<std::string, int32_t>> refs;
  std::string_view args = use.args;
  CommandUse nested;
  // In a condition only "lchk *label" names a label; the command after it
  // is looked at on its own.
  if (condition && NestedCommand(use, nested)) {
    // The difference is the index of the nested command within args, so the text is cut just
    // before it and its labels are not counted twice.
    args = args.substr(0, static_cast<size_t>(nested.offset - use.argsOffset));
  }
  bool quoted = false;
  // Starting as a comma lets a label in the first argument count like one after a comma.
  char previous = ',';  // the last non-blank byte outside quotes
  std::string previous_word;
  for (size_t i = 0; i < args.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(args[i]);
    if (c == '"') {
      quoted = !quoted;
      previous = '"';
      continue;
    }
    if (quoted || c == ' ' || c == '\t') {
      if (quoted && IsLead(c)) ++i;
      continue;
    }
    if (IsLead(c)) {
      ++i;
      previous = 'x';
      continue;
    }
    if (c == '*') {
      // Elsewhere a "*" is a multiplication: in "%x,2*b" the byte before it is 2, so b is not
      // taken for a label.
      bool label = condition ? previous_word == "lchk" : previous == ',';
      size_t at = i + 1;
      std::string name = ReadWord(args, at);
      if (label && !name.empty()) {
        refs.emplace_back(name, use.argsOffset + static_cast<int32_t>(i));
        i = at - 1;
        previous = 'x';
        previous_word.clear();
        continue;
      }
    }
    if (IsTokenStart(c)) {
      size_t at = i;
      previous_word = ReadWord(args, at);
      i = at - 1;
      previous = 'x';
      continue;
    }
    // Operators and commas part lchk from a later "*"; blanks do not reach this line, so "lchk *a"
    // still matches.
    previous_word.clear();
    previous = static_cast<char>(c);
  }
  return refs;
}

// True for the range from *define through game, and for sections the block refers to wherever they
// stand.
bool Checker::InDefinitionBlock(size_t statement) const {
  if (statement >= define_begin_ && statement < define_end_) return true;
  int32_t section = section_of_[statement];
  return section >= 0 && definition_sections_.count(static_cast<size_t>(section));
}

void Checker::CheckFile(const std::string& sjis_name, int32_t offset) {
  // With arc or noloaderror in the script, no missing file is reported at all.
  if (plugin_archives_ || no_load_error_) return;
  if (shell::ResourceExists(sjis_name)) return;
  // Archives are searched only after the plain file lookup fails, and only when the script turned
  // archive mode on.
  if (archives_.archiveMode && FindArchiveEntry(archives_, sjis_name)) return;
  Report(
      offset, "ロードエラー", "ファイル" + Utf8(sjis_name) + "を開けません。",
      "no file " + Utf8(sjis_name) + " in the title folder" +
          (archives_.archiveMode ? " or its archives"
                                 : " (archives are read only after tva in the definition block)"));
}

void Checker::CheckCommand(const CommandUse& use) {
  bool condition = use.name == "if" || use.name == "notif";
  for (const auto& [name, offset] : LabelReferences(use, condition)) {
    if (!labels_.count(name)) {
      Report(offset, "ラベルエラー", "ラベル*" + name + "は存在しません",
             "no label *" + name + " in the script");
    }
  }
  CommandUse nested;
  // The recursion ends because each nested command has shorter arguments than the one around it.
  if (condition && NestedCommand(use, nested)) CheckCommand(nested);

  // A defsub name is tested before the built-in commands, so it takes the place of one with the
  // same name. Its labels were already checked above.
  if (user_commands_.count(use.name)) {
    if (!labels_.count(use.name)) {
      Report(use.offset, "ラベルエラー", "ラベル*" + use.name + "は存在しません",
             "defsub " + use.name + " needs a label *" + use.name);
    }
    return;
  }
  std::string_view builtin = use.name;
  // "_print" means the built-in print even when a defsub print exists, because the lookup above
  // used the full name.
  if (!builtin.empty() && builtin[0] == '_') builtin.remove_prefix(1);
  const ResolvedCommand* command = FindBuiltinCommand(builtin);
  if (!command) {
    // A name that is no command may still name a voice file. The equal sizes show that no
    // underscore was removed; with one, the name is not tried as a voice.
    std::string voice = builtin.size() == use.name.size() ? VoiceFileOf(use.name) : std::string();
    if (!voice.empty()) {
      CheckFile(voice, use.offset);
      return;
    }
    Report(use.offset, "構文エラー", "不正な命令\"" + use.name + "\"です。",
           "no command " + use.name + " (see tarv --list-commands)");
    return;
  }
  // A nested command carries the statement index of its `if`, so it is judged by where that
  // stands.
  if (command->definitionOnly && !InDefinitionBlock(use.statement)) {
    Report(use.offset, "構文エラー", "不正な命令\"" + use.name + "\"です。",
           use.name + " works only in the definition block, between *define and game");
    return;
  }
  if (!command->handler) {
    Report(use.offset, "命令エラー",
           "命令\"" + std::string(builtin) + "\"はまだ実装されていません。",
           std::string(builtin) + " is not built yet in this engine");
    return;
  }
  for (const NamedFile& file : FilesNamedBy(builtin, use.args)) CheckFile(file.name, use.offset);
}

std::vector<Finding> Checker::Run() {
  for (const std::string& file : Utf8ScriptFiles()) {
    findings_.push_back({"", 0, "", Utf8ScriptWarning(file), ""});
  }
  // The buffer must be filled before the view is made and split.
  LoadScript(*state_);
  const ScriptBuffer& b = state_->script.buffer;
  text_ = std::string_view(b.text.data(), static_cast<size_t>(b.length));
  statements_ = SplitStatements(text_);
  CollectLabels();
  CollectSettings();
  FindDefinitionBlock();
  for (size_t i = 0; i < statements_.size(); ++i) {
    const ScriptStatement& s = statements_[i];
    if (s.kind == Kind::Text) {
      // Only the direct range is tested; text in sections the block refers to is not reported.
      if (i >= define_begin_ && i < define_end_) {
        Report(s.offset, "定義ブロックエラー", "*defineブロックには、表示文はおけません。",
               "text cannot be shown in the definition block (before game)");
      }
      continue;
    }
    if (s.kind == Kind::Command) CheckCommand({s.name, s.args, s.argsOffset, s.offset, i});
  }
  // A member is not moved implicitly on return, so without std::move the whole list would be
  // copied.
  return std::move(findings_);
}

}  // namespace

std::vector<Finding> CheckTitle() {
  return Checker().Run();
}

// A full line reads "name line:12: title: text (hint)". Empty parts are left out together with
// their separators, and the hint appears only when english is set.
std::string FormatFinding(const Finding& finding, bool english) {
  std::string line;
  if (!finding.fileName.empty()) {
    line += finding.fileName;
    if (finding.line > 0) line += " line:" + std::to_string(finding.line);
    line += ": ";
  }
  if (!finding.title.empty()) line += finding.title + ": ";
  line += finding.text;
  if (english && !finding.hint.empty()) line += " (" + finding.hint + ")";
  return line;
}

}  // namespace tarv::check
