// Stand-in until save files exist: a save point records nothing.
#include "persist/save_point.h"

namespace tarv {

void TakeSavePoint(EngineState& /*state*/) {}

}  // namespace tarv
