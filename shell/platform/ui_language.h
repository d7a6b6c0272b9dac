// The language of the engine's own texts on the screen: the window menu,
// dialogs and message boxes. Japanese as the original engine shows them,
// or English for players who do not read Japanese. The title's own texts
// (captions, menu entries it inserts, its messages) are never translated,
// and neither are script error texts, which authors and tests rely on: in
// English an explaining line follows them.
#pragma once

#include <string>
#include <string_view>

namespace tarv::shell {

enum class UiLanguage { Japanese, English };

UiLanguage CurrentUiLanguage();
void SetUiLanguage(UiLanguage language);
inline bool EnglishUi() {
  return CurrentUiLanguage() == UiLanguage::English;
}

// The language a locale name ("ja_JP.UTF-8", "en_US", "C") asks for:
// Japanese for "ja..." only.
UiLanguage LanguageOfLocale(std::string_view locale);
// The locale of the environment for messages: LC_ALL, else LC_MESSAGES,
// else LANG; empty when none is set.
std::string MessagesLocale();

// The English form of one of the engine's own texts (UTF-8), or the text
// unchanged when it is not one of them or the language is Japanese.
std::string UiText(std::string_view utf8);

// The English line that explains a script error (title and text as
// reported, UTF-8); empty when the language is Japanese.
std::string ExplainScriptError(std::string_view title_utf8, std::string_view text_utf8);

}  // namespace tarv::shell
