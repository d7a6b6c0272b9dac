// Stretching a rectangle of one picture onto a rectangle of another: pixel
// by pixel (blt) or averaging what each target pixel covers (screenshots).
#pragma once

#include "graphics/sprite_blit.h"
#include "graphics/surface.h"

namespace tarv {

// Copies the `from` rectangle of `source` (8 or 24 bits) onto the `to`
// rectangle of `target`, each target pixel taking the source pixel its
// position falls on; pixels outside either picture are left alone. Returns
// the part of the target drawn (empty for sizes below 1).
shell::Rect StretchCopy(const Surface& source, const shell::Rect& from, const BlitTarget& target,
                        const shell::Rect& to);

// Stretches the whole of `source` (24 bits) over the whole of `target`:
// each target pixel becomes the mean of the source pixels it covers (at
// least one), so a reduction keeps the look of fine detail.
void StretchAveraged(const BlitTarget& source, const BlitTarget& target);

}  // namespace tarv
