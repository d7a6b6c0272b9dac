// Stand-ins for the text subsystem's start and reset steps.
#include "engine/subsystem_hooks.h"

namespace tarv {

void RestoreTextDefaults(EngineState& state) {
  state.script.english = 0;
  state.script.linepage = 0;
  state.script.linepage2 = 0;
  state.script.pagetag = 0;
}

void FinishDefinitionBlock(EngineState& /*state*/) {}

void ResetTextForStory(EngineState& state) {
  state.persist.savePointsEnabled = 1;
  state.text.skipMode = 0;
  state.text.autoMode = 0;
  state.text.cursorColumn = 0;
  state.text.cursorLine = 0;
  state.text.currentPageText.clear();
  state.text.currentPageTag.clear();
  state.text.committedPages.clear();
}

}  // namespace tarv
