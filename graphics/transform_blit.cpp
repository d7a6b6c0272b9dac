/*
 * Draws a picture cell through an inverse affine map: for each target pixel it works out which
 * source pixel lands there, so enlarging leaves no holes. TransformBlit derives the map from
 * percent scales and an angle, MatrixBlit by inverting a 2x2 matrix. Both cut a box around the
 * centre to the target, let SetStart fix the source position of the box's corner, and pass the
 * result to DrawThroughMap. That function solves, row by row, which target pixels fall inside the
 * cell, gathers their samples and lays them down with ComposeRow or AddRow.
 */
#include "graphics/transform_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "graphics/composition_rows.h"
#include "graphics/mul_table.h"
#include "graphics/transparency.h"

namespace tarv {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943278;
constexpr double kFixedOne = 65536.0;

// A double taken to 16.16 fixed point, truncated toward zero.
int64_t ToFixed(double value) {
  const double scaled = value * kFixedOne;
  // Casting a double that does not fit into int64_t is undefined, so values beyond these bounds
  // are replaced before the cast below.
  if (!(scaled > -4.0e18)) return INT64_MIN / 2;  // also catches NaN
  if (scaled > 4.0e18) return INT64_MAX / 2;
  return static_cast<int64_t>(scaled);
}

// Where the box's top-left pixel samples the source, and how the source
// position moves one pixel right (dx) and one row down (dy), in 16.16.
struct AffineMap {
  int64_t u0 = 0, v0 = 0;
  int64_t dudx = 0, dvdx = 0, dudy = 0, dvdy = 0;
  int64_t left = 0, top = 0, right = 0, bottom = 0;  // the box, right and bottom exclusive
};

// The box's top-left source position in double, then taken to fixed point.
void SetStart(AffineMap& map, int32_t cx, int32_t cy, int32_t w, int32_t h, double dudx,
              double dudy, double dvdx, double dvdy) {
  const double ox = static_cast<double>(map.left - cx);
  const double oy = static_cast<double>(map.top - cy);
  // w / 2 and h / 2 are integer halves, so a width of 5 has its centre at 2. With w = 20, no
  // rotation, scale 100 and a box starting 10 pixels left of the centre, u0 is 10 - 10 = 0. The
  // offsets use the box after it is cut to the target, so the map must not be moved afterwards.
  map.u0 = ToFixed(w / 2 + ox * dudx + oy * dudy);
  map.v0 = ToFixed(h / 2 + ox * dvdx + oy * dvdy);
  map.dudx = ToFixed(dudx);
  map.dudy = ToFixed(dudy);
  map.dvdx = ToFixed(dvdx);
  map.dvdy = ToFixed(dvdy);
}

uint8_t AddClamped(uint32_t d, uint32_t s) {
  return static_cast<uint8_t>(std::min<uint32_t>(255, d + s));
}

// Callers read three bytes from the result, so a palette entry must hold blue, green and red next
// to each other in that order.
const uint8_t* ColourOf(const PixelRule& rule, const uint8_t* source, int32_t x) {
  return rule.paletted ? &rule.palette[source[x]].blue : source + 3 * x;
}

// Paletted pictures compare the index, not the colour: another index with the same colour is still
// drawn.
bool IsKey(const PixelRule& rule, const uint8_t* source, int32_t x) {
  if (rule.paletted) return rule.keyIndexValid && source[x] == rule.keyIndex;
  const uint8_t* s = source + 3 * x;
  return s[0] == rule.keyBlue && s[1] == rule.keyGreen && s[2] == rule.keyRed;
}

// The additive forms of the pixel rules: the rule's source term added onto
// the unchanged target byte and limited to 255.
void AddRow(const PixelRule& rule, uint8_t* target, const uint8_t* source, const uint8_t* mask,
            int32_t count) {
  for (int32_t x = 0; x < count; ++x) {
    uint8_t* d = target + 3 * x;
    const uint8_t* s = ColourOf(rule, source, x);
    uint32_t weight = rule.withAlpha ? rule.alpha : 255;
    switch (rule.kind) {
      case PixelRuleKind::Keyed:
        if (IsKey(rule, source, x)) continue;
        break;
      // A mask byte of 255 gives opacity 0 and adds nothing; 0 adds the full source byte, or its
      // share by alpha.
      case PixelRuleKind::Mask: {
        const uint32_t opacity = 255u - mask[3 * x];
        weight = rule.withAlpha ? MulDiv255(opacity, rule.alpha) : opacity;
        break;
      }
      case PixelRuleKind::NotDrawn:
        return;
      // Copy and TextMask keep the plain weight, so added text pictures do not read their mask.
      default:
        break;
    }
    for (int i = 0; i < 3; ++i) d[i] = AddClamped(d[i], MulDiv255(s[i], weight));
  }
}

// C++ division truncates toward zero, which is wrong for negative starts: -7 / 2 is -3, and the
// correction makes it -4. CeilDiv(7, 2) uses this to reach 4.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) {
  return -FloorDiv(-a, b);
}

// The steps t (inclusive) for which c0 + t * d stays within 0 .. limit - 1.
void ValidSteps(int64_t c0, int64_t d, int64_t limit, int64_t& lo, int64_t& hi) {
  // A coordinate that does not move is inside for all steps or for none; none is the range 1 to 0,
  // which the caller sees as first > last.
  if (d == 0) {
    const bool inside = c0 >= 0 && c0 < limit;
    lo = inside ? INT64_MIN / 4 : 1;
    hi = inside ? INT64_MAX / 4 : 0;
  } else if (d > 0) {
    // With c0 = -5, d = 2 and limit 10 the steps are 3 to 7, giving positions 1 to 9.
    lo = CeilDiv(-c0, d);
    hi = FloorDiv(limit - 1 - c0, d);
  } else {
    // With c0 = 12, d = -5 and limit 10 the steps are 1 to 2, giving positions 7 and 2.
    lo = CeilDiv(c0 - limit + 1, -d);
    hi = FloorDiv(c0, -d);
  }
}

// Samples the cell through the map and lays the row's run of sampled pixels
// (one run: the source is convex) onto the target by the rule.
void DrawThroughMap(Surface& source, const PixelRule& rule, bool additive, const AffineMap& map,
                    const BlitTarget& target, const shell::Rect& clip) {
  const int32_t cells = std::max(source.cellCount, 1);
  // A cell number past the end is corrected in the surface itself and stays so after the draw; a
  // negative one is only read as 0.
  if (source.cell >= cells) source.cell = cells - 1;
  const int32_t cell = std::max(source.cell, 0);
  const int32_t visible = VisibleCellWidth(source);
  const int64_t w_fixed = int64_t{visible} << 16, h_fixed = int64_t{source.height} << 16;
  const int32_t bytes_per_pixel = rule.paletted ? 1 : 3;
  const bool masked = rule.kind == PixelRuleKind::Mask || rule.kind == PixelRuleKind::TextMask;
  // Opaque copies, mixed or added, go straight from the source rows.
  const bool plain_copy = !rule.paletted && rule.kind == PixelRuleKind::Copy && !rule.withAlpha;
  const bool direct = plain_copy && !additive, added_directly = plain_copy && additive;
  const int64_t first_column = int64_t{cell} * CellWidth(source);

  const int64_t left = std::max<int64_t>({map.left, clip.left, 0});
  const int64_t right = std::min<int64_t>({map.right, clip.right, target.width});
  const int64_t top = std::max<int64_t>({map.top, clip.top, 0});
  const int64_t bottom = std::min<int64_t>({map.bottom, clip.bottom, target.height});
  if (left >= right || top >= bottom) return;
  const size_t span = static_cast<size_t>(right - left);
  // Both buffers are sized for the widest possible run and reused by each row; a plain copy needs
  // neither.
  std::vector<uint8_t> colours(plain_copy ? 0 : span * bytes_per_pixel),
      masks(masked ? span * 3 : 0);
  // The row pointers already include the cell's offset, so u and v count from the cell's own
  // corner.
  std::vector<const uint8_t*> rows(static_cast<size_t>(source.height));
  for (int32_t y = 0; y < source.height; ++y) {
    rows[y] = source.Row(y) + first_column * bytes_per_pixel;
  }

  for (int64_t ty = top; ty < bottom; ++ty) {
    // Each row starts afresh from the map's corner, so no rounding error builds up from row to
    // row. Adding left - map.left keeps a narrower clip from shifting the picture.
    const int64_t u0 = map.u0 + (ty - map.top) * map.dudy + (left - map.left) * map.dudx;
    const int64_t v0 = map.v0 + (ty - map.top) * map.dvdy + (left - map.left) * map.dvdx;
    int64_t ulo, uhi, vlo, vhi;
    ValidSteps(u0, map.dudx, w_fixed, ulo, uhi);
    ValidSteps(v0, map.dvdx, h_fixed, vlo, vhi);
    // The run is where both coordinates are valid and the pixel is inside the clip. The loops
    // below index the source without bounds checks and rely on this.
    const int64_t first = std::max<int64_t>({ulo, vlo, 0});
    const int64_t last = std::min<int64_t>({uhi, vhi, right - left - 1});
    if (first > last) continue;
    const auto count = static_cast<int32_t>(last - first + 1);
    uint8_t* d = target.Row(static_cast<int32_t>(ty)) + (left + first) * 3;
    int64_t u = u0 + first * map.dudx, v = v0 + first * map.dvdx;
    if (direct) {
      for (int32_t i = 0; i < count; ++i, u += map.dudx, v += map.dvdx, d += 3) {
        const uint8_t* s = rows[v >> 16] + (u >> 16) * 3;
        d[0] = s[0], d[1] = s[1], d[2] = s[2];
      }
      continue;
    }
    if (added_directly) {
      for (int32_t i = 0; i < count; ++i, u += map.dudx, v += map.dvdx, d += 3) {
        const uint8_t* s = rows[v >> 16] + (u >> 16) * 3;
        d[0] = AddClamped(d[0], s[0]), d[1] = AddClamped(d[1], s[1]), d[2] = AddClamped(d[2], s[2]);
      }
      continue;
    }
    for (int32_t i = 0; i < count; ++i, u += map.dudx, v += map.dvdx) {
      const uint8_t* s = rows[v >> 16] + (u >> 16) * bytes_per_pixel;
      std::copy_n(s, bytes_per_pixel, colours.data() + static_cast<size_t>(i) * bytes_per_pixel);
      // The mask half begins one visible width to the right of the colour half, so the same sample
      // position finds both.
      if (masked) std::copy_n(s + visible * 3, 3, masks.data() + static_cast<size_t>(i) * 3);
    }
    const uint8_t* m = masked ? masks.data() : nullptr;
    if (additive) {
      AddRow(rule, d, colours.data(), m, count);
    } else {
      ComposeRow(rule, d, colours.data(), m, count);
    }
  }
}

// The alpha branch of the rules is taken only below 255; 255 is opaque.
PixelRule TransformRule(const Surface& source) {
  // PixelRuleFor clamps negative alphas other than -1 to 0; here they count as opaque instead.
  // Dropping alpha at 255 also lets 24-bit copies skip the sample buffers.
  PixelRule rule = PixelRuleFor(source);
  if (source.alpha < 0 || source.alpha >= 255) rule.withAlpha = false;
  return rule;
}

}  // namespace

void TransformBlit(Surface& source, const BlitTarget& target, const Placement& p,
                   const shell::Rect& clip) {
  // A scale of 0 has to leave here, because the steps below divide by it.
  if (target.bytes == nullptr || source.Empty() || p.scaleX == 0 || p.scaleY == 0) return;
  const PixelRule rule = TransformRule(source);
  if (rule.kind == PixelRuleKind::NotDrawn) return;
  const int32_t w = VisibleCellWidth(source), h = source.height;

  // The minus sign fits the downward y axis. At angle 90, dudy is -1 and dvdx is 1, so the
  // picture's right side ends up at the top, a counter-clockwise turn.
  const double theta = -static_cast<double>(p.angle % 360) * kRadiansPerDegree;
  const double c = std::cos(theta), s = std::sin(theta);
  // The steps are those of the inverse transform, hence the division: at scale 200 and angle 0 one
  // target pixel moves half a source pixel, 32768 in fixed point. A negative scale walks backwards
  // and so mirrors.
  const double dudx = p.scaleX == 100 ? c : c * 100 / p.scaleX;
  const double dudy = p.scaleX == 100 ? s : s * 100 / p.scaleX;
  const double dvdx = p.scaleY == 100 ? -s : -s * 100 / p.scaleY;
  const double dvdy = p.scaleY == 100 ? c : c * 100 / p.scaleY;

  // Despite the names these are the full scaled sides; the halving happens in r. A 300 by 400
  // picture at scale 100 has a diagonal of 500 and r = 250, whatever the angle.
  const double half_w = static_cast<double>(w) * p.scaleX * 0.01;
  const double half_h = static_cast<double>(h) * p.scaleY * 0.01;
  const int64_t r = static_cast<int64_t>(0.5 * std::sqrt(half_w * half_w + half_h * half_h));

  AffineMap map;
  // The position is widened to 64 bits before r is applied, so a far-off centre cannot overflow.
  map.left = std::max<int64_t>(0, int64_t{p.x} - r);
  map.right = std::min<int64_t>(int64_t{p.x} + r, target.width);
  map.top = std::max<int64_t>(0, int64_t{p.y} - r);
  map.bottom = std::min<int64_t>(int64_t{p.y} + r, target.height);
  if (map.left >= map.right || map.top >= map.bottom) return;
  SetStart(map, p.x, p.y, w, h, dudx, dudy, dvdx, dvdy);
  DrawThroughMap(source, rule, p.additive, map, target, clip);
}

void TransformBlit(Surface& source, const BlitTarget& target, const Placement& placement) {
  TransformBlit(source, target, placement, shell::Rect{0, 0, target.width, target.height});
}

int64_t TransformedHalfSide(const Surface& source, int32_t scale_x, int32_t scale_y) {
  const int64_t w = int64_t{VisibleCellWidth(source)} * scale_x / 100;
  const int64_t h = int64_t{source.height} * scale_y / 100;
  const double diagonal = std::sqrt(static_cast<double>(h * h) + static_cast<double>(w * w));
  // Adding 1 rounds an odd diagonal up: a 3 by 4 cell at scale 100 has diagonal 5 and gives 3.
  return (static_cast<int64_t>(diagonal) + 1) / 2;
}

void MatrixBlit(Surface& source, const BlitTarget& target, int32_t x, int32_t y,
                const std::array<int32_t, 4>& m, int32_t alpha) {
  // The mode is set before any check and remains on the surface after the call, even when nothing
  // is drawn.
  source.mode = kModeAlpha;
  if (target.bytes == nullptr || source.Empty()) return;
  const int64_t m11 = m[0], m12 = m[1], m21 = m[2], m22 = m[3];
  // Two factors in thousandths give millionths, so the identity 1000, 0, 0, 1000 has determinant
  // 1.
  const double det = static_cast<double>(m11 * m22 - m21 * m12) * 1e-6;
  if (std::fabs(det) < 0.001) return;

  PixelRule rule = PixelRuleFor(source);
  if (rule.kind == PixelRuleKind::NotDrawn) return;
  // The kind is forced to Mask, so a text picture is blended here like any other, and the argument
  // replaces the surface's own alpha.
  rule.kind = PixelRuleKind::Mask;
  rule.withAlpha = true;
  rule.alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));

  const int32_t w = VisibleCellWidth(source), h = source.height;
  // Half the cell's width in thousandths is w / 2000, and the two terms bound the turned cell. A
  // width of 100 with m11 = 1500 and m12 = 0 gives 75, plus 2 as a margin for the truncated
  // divisions.
  const int64_t half_w = std::llabs(w * m11 / 2000) + std::llabs(h * m12 / 2000) + 2;
  const int64_t half_h = std::llabs(w * m21 / 2000) + std::llabs(h * m22 / 2000) + 2;
  AffineMap map;
  map.left = std::max<int64_t>(0, x - half_w);
  map.right = std::min<int64_t>(x + half_w, target.width);
  map.top = std::max<int64_t>(0, y - half_h);
  map.bottom = std::min<int64_t>(y + half_h, target.height);
  if (map.left >= map.right || map.top >= map.bottom) return;
  // The inverse matrix: the adjugate over the determinant.
  const double dudx = m22 / 1000.0 / det, dudy = -m12 / 1000.0 / det;
  // The entries return to whole units before the division: with m11 = m22 = 2000 and the others 0
  // the determinant is 4 and dvdy is 2 / 4 = 0.5.
  const double dvdx = -m21 / 1000.0 / det, dvdy = m11 / 1000.0 / det;
  SetStart(map, x, y, w, h, dudx, dudy, dvdx, dvdy);
  DrawThroughMap(source, rule, false, map, target, shell::Rect{0, 0, target.width, target.height});
}

}  // namespace tarv
