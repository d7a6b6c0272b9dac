// The picture arithmetic of the image utilities: alpha pictures from a pair
// drawn on black and on white, cutting a sheet into pieces, joining two
// pictures side by side. Pictures are 24-bit.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/surface.h"

namespace tarv {

// The picture and its mask side by side (the layout of mode alpha), over
// the area both pictures have. A pixel equal on both is opaque (mask 0) and
// keeps its colour; else the mask is (sum of the white one's bytes - sum of
// the black one's) / 3, limited to 0..255, and the colour is the black
// one's. With `trim`, columns are taken off both sides in equal numbers
// while the outermost mask columns are entirely 255, then rows off the top
// while the top mask row is. Empty when the pictures share no pixel.
Surface AlphaFromPair(const Surface& on_black, const Surface& on_white, bool trim);

// The sheet cut into columns x rows equal pieces (width / columns by
// height / rows), listed column by column: piece (c, r) at c * rows + r.
// Nothing for a count below 1 or pieces under a pixel.
std::vector<Surface> CutSheet(const Surface& sheet, int32_t columns, int32_t rows);

// `left` and `right` side by side, as high as `right`; both stand on the
// bottom row, so rows a lower `left` lacks are black.
Surface JoinSideBySide(const Surface& left, const Surface& right);

}  // namespace tarv
