// Stand-in until the transformed blit of the extended sprites exists: the
// transformed exports draw nothing.
#include "plugin/transformed_drawing.h"

namespace tarv {

bool DrawTransformed(EngineState& /*state*/, Surface& /*picture*/, Surface& /*target*/,
                     int32_t /*x*/, int32_t /*y*/, int32_t /*scale_x*/, int32_t /*scale_y*/,
                     int32_t /*angle*/) {
  return false;
}

}  // namespace tarv
