// A minimal backlog store: committed pages are kept in memory, without the
// size limit and the tags of the full store.
#include "text/backlog.h"

namespace tarv {

void LogPageText(EngineState& state, std::string_view bytes) {
  if (state.text.lookbackLogging) state.text.currentPageText.append(bytes);
}

void CommitPageToBacklog(EngineState& state) {
  TextState& t = state.text;
  if (!t.lookbackLogging) return;
  t.committedPages.push_back(std::move(t.currentPageText));
  t.currentPageText.clear();
  t.currentPageTag.clear();
}

void ClearBacklog(EngineState& state) {
  state.text.committedPages.clear();
  state.text.currentPageText.clear();
  state.text.currentPageTag.clear();
}

}  // namespace tarv
