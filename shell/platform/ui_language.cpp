/*
 * Chooses the language of the interface and translates the engine's own texts, using the Japanese
 * text itself as the key. UiText swaps a whole text for its English form, and ExplainScriptError
 * adds an English explanation to a script error, first by the pattern of its text and then by its
 * title. The tables are constant, so the chosen language is the only state that changes.
 */
#include "shell/platform/ui_language.h"

#include <atomic>
#include <cstdlib>

namespace tarv::shell {
namespace {

// Atomic, so that one thread may set the language while others read it without a data race. It
// stays Japanese until SetUiLanguage is called.
std::atomic<UiLanguage> g_language{UiLanguage::Japanese};

// Keys are compared byte for byte, so each spelling in use needs its own row: half-width ｷｬﾝｾﾙ and
// full-width キャンセル both lead to "Cancel".
struct Translation {
  std::string_view japanese;
  std::string_view english;
};

// The engine's own texts: the default window menu, its message boxes and
// the buttons of every box.
constexpr Translation kTexts[] = {
    {"画面", "Screen"},
    {"フルスクリーン", "Full screen"},
    {"ウィンドウ", "Window"},
    {"フォント", "Font"},
    {"デフォルト", "Default"},
    {"表示形式", "Text display"},
    {"一ページごと", "One page at a time"},
    {"文字速度", "Text speed"},
    {"低速", "Slow"},
    {"普通", "Normal"},
    {"高速", "Fast"},
    {"ボリューム", "Volume"},
    {"オン", "On"},
    {"オフ", "Off"},
    {"選択肢まで進む", "Skip to the next choice"},
    {"オートモード", "Auto mode"},
    {"演奏ドライブ選択", "CD drive"},
    {"CD-DA再生", "CD audio"},
    {"バージョン情報", "About"},
    {"終了", "Quit"},
    {"スクリーンショット (F12)", "Screenshot (F12)"},
    {"リセット", "Reset"},
    {"既読スキップ", "Skip read text only"},
    {"スケーリング", "Scaling"},
    {"なめらか", "Smooth"},
    {"くっきり（整数倍）", "Sharp (whole multiples)"},
    {"終了確認", "Quit"},
    {"終了しますか？", "Quit the game?"},
    {"リセット確認", "Reset"},
    {"リセットしますか？", "Return to the start?"},
    {"起動エラー", "Cannot start"},
    {"同時に二つ実行しないでください", "This title is already running."},
    {"スキップ", "Skip"},
    {"オート", "Auto"},
    {"ｷｬﾝｾﾙ", "Cancel"},
    {"決定", "OK"},
    {"遅い", "Slow"},
    {"速い", "Fast"},
    {"ボリュームの設定", "Volume"},
    {"ＣＤドライブ選択", "CD drive"},
    {"文字列入力", "Text input"},
    {"全て全角文字で入力してください。", "Please type full-width characters only."},
    {"デバッグウィンドウ", "Debug window"},
    {"ステップ実行", "Step by step"},
    {"ステップ実行中", "Stepping"},
    {"数字変数", "Numeric variables"},
    {"文字列変数", "String variables"},
    {"配列変数", "Arrays"},
    {"エイリアス", "Aliases"},
    {"はい", "Yes"},
    {"いいえ", "No"},
    {"キャンセル", "Cancel"},
};

// Script errors by the start of their text; "%s" stands for the name the
// text carries, which the explanation repeats.
struct ErrorExplanation {
  std::string_view prefix;  // the text up to the name
  std::string_view suffix;  // the text after the name
  std::string_view english;
};

// The first row whose prefix and suffix both fit wins. Rows may share a prefix: the two label
// errors are told apart by their suffix. An empty suffix fits any ending, so such a row placed
// early can hide later ones that begin the same way.
constexpr ErrorExplanation kErrors[] = {
    {"不正な命令\"", "\"です。", "There is no command named \"%s\"."},
    {"ラベル*", "は存在しません", "The script has no label *%s."},
    {"ラベル*", "の多重定義です。", "The label *%s is defined more than once."},
    {"ファイル", "を開けません。",
     "The file %s is neither in the title folder nor in its archives."},
    {"ファイルの終端に達しました。", "",
     "The script ran past its last line; end every path with end, a jump or a waiting loop."},
    {"*defineブロックには、表示文はおけません。", "",
     "Text cannot be shown in the definition block (from *define to game)."},
    {"長すぎるトークンです:", "", "A name in the script is 255 characters or longer."},
};

// The fallback when no row of kErrors fits. Titles must match in full, so the general "エラー" at the
// end does not catch the longer titles that contain it.
constexpr Translation kErrorTitles[] = {
    {"構文エラー", "A command or its arguments could not be read."},
    {"スタックエラー", "Too many nested calls or loops."},
    {"ラベルエラー", "A label the script jumps to does not exist."},
    {"実行時エラー", "A command failed while the script ran."},
    {"命令エラー", "A command was used in a way it does not allow."},
    {"定義ブロックエラー", "Something is in the definition block that does not belong there."},
    {"スクリプトエラー", "The script is broken."},
    {"０除算エラー", "A division by zero."},
    {"タグエラー", "A picture's image tag could not be read."},
    {"ロードエラー", "A file could not be loaded."},
    {"パラメータエラー", "A command got an argument out of its range."},
    {"エラー", "The script stopped with an error."},
};

}  // namespace

UiLanguage CurrentUiLanguage() {
  return g_language.load();
}

void SetUiLanguage(UiLanguage language) {
  g_language.store(language);
}

UiLanguage LanguageOfLocale(std::string_view locale) {
  // Only the first two bytes count: "ja_JP.UTF-8" gives Japanese, while "C" and an empty locale
  // give English. substr accepts a text shorter than two bytes.
  return locale.substr(0, 2) == "ja" ? UiLanguage::Japanese : UiLanguage::English;
}

std::string MessagesLocale() {
  // The order is the POSIX precedence, strongest first. A variable that is set but empty counts as
  // unset: with LC_ALL empty, LC_MESSAGES unset and LANG "ja_JP.UTF-8", the result is LANG's
  // value.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

std::string UiText(std::string_view utf8) {
  if (!EnglishUi()) return std::string(utf8);
  for (const Translation& t : kTexts) {
    if (t.japanese == utf8) return std::string(t.english);
  }
  // A text without a row comes back unchanged, so callers may pass in texts that the table does
  // not know.
  return std::string(utf8);
}

std::string ExplainScriptError(std::string_view title_utf8, std::string_view text_utf8) {
  if (!EnglishUi()) return {};
  for (const ErrorExplanation& e : kErrors) {
    if (text_utf8.substr(0, e.prefix.size()) != e.prefix) continue;
    std::string_view rest = text_utf8.substr(e.prefix.size());
    // The size test comes first because the subtraction would wrap for a rest shorter than the
    // suffix. For "ラベル*startは存在しません" the prefix leaves "startは存在しません", the suffix fits, and the
    // name is "start".
    if (rest.size() < e.suffix.size() || rest.substr(rest.size() - e.suffix.size()) != e.suffix) {
      continue;
    }
    std::string name(rest.substr(0, rest.size() - e.suffix.size()));
    std::string out(e.english);
    size_t at = out.find("%s");
    // Plain replacement, not printf formatting, so a percent sign inside the name is harmless.
    // Explanations without "%s" are returned as they stand.
    if (at != std::string::npos) out.replace(at, 2, name);
    return out;
  }
  for (const Translation& t : kErrorTitles) {
    if (t.japanese == title_utf8) return std::string(t.english);
  }
  // An empty result means there is no explanation to show, as it does when the interface is not in
  // English.
  return {};
}

}  // namespace tarv::shell
