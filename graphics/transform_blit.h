// Transformed drawing: a picture's current cell drawn scaled and rotated
// about its centre (extended sprites, drawsp2, drawbg2) or through a general
// 2x2 matrix (drawsp3), sampled nearest-neighbour in 16.16 fixed point.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/sprite_blit.h"
#include "graphics/surface.h"

namespace tarv {

struct Placement {
  int32_t x = 0, y = 0;                // target position of the picture's centre
  int32_t scaleX = 100, scaleY = 100;  // percent; negative mirrors
  int32_t angle = 0;                   // degrees, counter-clockwise on screen
  bool additive = false;               // the source term is added onto the target
};

// Draws the current cell of `source` centred at (x, y), scaled and rotated,
// onto `target` within `clip` (cut to the target). Every target pixel of the
// box around the centre whose source position falls inside the cell takes
// that source pixel by the pixel rule of the source's mode (or the additive
// form of it). A scale of 0 draws nothing.
void TransformBlit(Surface& source, const BlitTarget& target, const Placement& placement,
                   const shell::Rect& clip);
void TransformBlit(Surface& source, const BlitTarget& target, const Placement& placement);

// Half side of the square an extended sprite's drawing stays inside:
// (trunc(sqrt((h * sy / 100)^2 + (w * sx / 100)^2)) + 1) / 2 with w the
// visible cell width, in 64-bit integers.
int64_t TransformedHalfSide(const Surface& source, int32_t scale_x, int32_t scale_y);

// drawsp3: draws the current cell of `source` as a picture with its mask
// (mode alpha) centred at (x, y) through the matrix (m11, m12, m21, m22) in
// thousandths, mixed with `alpha` (0-255). A matrix whose determinant is
// below 0.001 in size draws nothing.
void MatrixBlit(Surface& source, const BlitTarget& target, int32_t x, int32_t y,
                const std::array<int32_t, 4>& matrix, int32_t alpha);

}  // namespace tarv
