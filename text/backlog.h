// The backlog as the text display feeds it: the current page's text and tag
// and the committed pages, with the readers scripts use. (The lookback
// screen that shows them is text/lookback.h.)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// The longest current page and page tag kept, in bytes; text beyond them is
// dropped a whole character at a time.
inline constexpr size_t kMaxPageBytes = 4999;
inline constexpr size_t kMaxPageTagBytes = 255;

// Adds bytes (one character or a line feed) to the current page when
// lookback logging is on; the page counts as not committed again.
void LogPageText(EngineState& state, std::string_view bytes);
// Commits the current page (with its tag) when logging is on, it holds text
// and it was not committed yet; the oldest page falls off past the limit.
void CommitPageToBacklog(EngineState& state);
// The statement reader's name tag for the current page.
void SetPageTag(EngineState& state, std::string_view tag);
// Empties the current page without committing it.
void DropCurrentPage(EngineState& state);
// Empties the store, the current page and its tag.
void ClearBacklog(EngineState& state);

// 0: the current page; n >= 1: the n-th newest committed page; empty when
// there is no such page.
std::string PageText(const EngineState& state, int32_t n);
std::string PageTag(const EngineState& state, int32_t n);
int32_t CommittedPageCount(const EngineState& state);

// The page text without line feeds (and, with `drop_page_ends`, without "\"
// bytes that stand as characters of their own).
std::string WithoutLineEnds(std::string_view page, bool drop_page_ends);

// Bytes of `text` that fit in `limit` without cutting a two-byte character.
size_t WholeCharacterPrefix(std::string_view text, size_t limit);

}  // namespace tarv
