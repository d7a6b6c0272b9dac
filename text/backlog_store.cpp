// The backlog store: committed pages oldest first, each with its page tag,
// and the page being shown.
#include "shell/platform/encoding.h"
#include "text/backlog.h"

namespace tarv {

// Gives the longest length within `limit` that does not cut a two-byte character. With three such
// characters and limit 5, i goes 0, 2, 4 and stops, as 6 would pass the limit. A lead byte with no
// second byte is left out too.
size_t WholeCharacterPrefix(std::string_view text, size_t limit) {
  size_t i = 0;
  while (i < text.size()) {
    size_t step = shell::IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + step > limit || i + step > text.size()) break;
    i += step;
  }
  return i;
}

void LogPageText(EngineState& state, std::string_view bytes) {
  if (!state.text.lookbackLogging) return;
  BacklogStore& b = state.text.backlog;
  // New text makes the page committable again, even when the text itself is then dropped for lack
  // of room.
  b.committed = 0;
  // A full page keeps what it has: the character is dropped whole.
  if (b.current.size() + bytes.size() > kMaxPageBytes) return;
  b.current.append(bytes);
}

void CommitPageToBacklog(EngineState& state) {
  BacklogStore& b = state.text.backlog;
  // The flag keeps a page from being stored twice when commits follow each other with no new text
  // or tag between them.
  if (!state.text.lookbackLogging || b.current.empty() || b.committed) return;
  b.committed = 1;
  b.pages.push_back(std::move(b.current));
  // Pages and tags are pushed and popped in pairs, so one index names both in PageText and
  // PageTag.
  b.tags.push_back(std::move(b.currentTag));
  b.current.clear();
  b.currentTag.clear();
  b.tagSet = 0;
  // A maximum of zero or less gives limit 0, and the page just pushed is dropped again.
  size_t limit = b.maxPages > 0 ? static_cast<size_t>(b.maxPages) : 0;
  while (b.pages.size() > limit) {
    b.pages.pop_front();
    b.tags.pop_front();
  }
}

void SetPageTag(EngineState& state, std::string_view tag) {
  BacklogStore& b = state.text.backlog;
  b.currentTag.assign(tag.substr(0, WholeCharacterPrefix(tag, kMaxPageTagBytes)));
  b.tagSet = 1;
  b.committed = 0;
}

void DropCurrentPage(EngineState& state) {
  // The page's tag and flags stay as they are.
  state.text.backlog.current.clear();
}

void ClearBacklog(EngineState& state) {
  BacklogStore& b = state.text.backlog;
  b.pages.clear();
  b.tags.clear();
  b.current.clear();
  b.currentTag.clear();
  b.committed = 0;
  b.tagSet = 0;
}

std::string PageText(const EngineState& state, int32_t n) {
  const BacklogStore& b = state.text.backlog;
  if (n == 0) return b.current;
  if (n < 0 || static_cast<size_t>(n) > b.pages.size()) return {};
  // Counts back from the newest: with 3 pages, n = 1 reads index 2 and n = 3 index 0; n = 4 has
  // already returned empty.
  return b.pages[b.pages.size() - static_cast<size_t>(n)];
}

std::string PageTag(const EngineState& state, int32_t n) {
  const BacklogStore& b = state.text.backlog;
  if (n == 0) return b.currentTag;
  if (n < 0 || static_cast<size_t>(n) > b.tags.size()) return {};
  return b.tags[b.tags.size() - static_cast<size_t>(n)];
}

int32_t CommittedPageCount(const EngineState& state) {
  return static_cast<int32_t>(state.text.backlog.pages.size());
}

std::string WithoutLineEnds(std::string_view page, bool drop_page_ends) {
  std::string out;
  out.reserve(page.size());
  for (size_t i = 0; i < page.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(page[i]);
    // A lead byte that ends the page has no partner and is copied below as a single byte.
    if (shell::IsSjisLeadByte(c) && i + 1 < page.size()) {
      // The second byte of a character may be the "\" byte: it stays.
      out.append(page.substr(i, 2));
      ++i;
      continue;
    }
    if (c == '\n' || (drop_page_ends && c == '\\')) continue;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace tarv
