/*
 * Lends out the button state's own hover picture, so callers must not free it.
 */
#include "graphics/button_sheet.h"

namespace tarv {

Surface* ButtonSheetPicture(EngineState& state) {
  Surface& picture = state.text.buttons.hoverPicture;
  return picture.Empty() ? nullptr : &picture;
}

}  // namespace tarv
