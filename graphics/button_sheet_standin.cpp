// Stand-in until the buttons keep their sheet picture.
#include "graphics/button_sheet.h"

namespace tarv {

Surface* ButtonSheetPicture(EngineState& /*state*/) {
  return nullptr;
}

}  // namespace tarv
