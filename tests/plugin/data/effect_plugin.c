/* An effect plug-in for the tests: a wipe from left to right in four steps,
 * each step drawn into the window's context and shown with TarvDoEvents.
 * It writes what it was given to effect.log in the current folder:
 * "AREA L T R B PARAMS TEXT DURATION D OLD RRGGBB NEW RRGGBB WINDOW W H",
 * OLD and NEW being the display surface's and the scene buffer's pixels at
 * the area's top-left corner. */
#include <stdio.h>
#include <string.h>

#include "plugin/tarv_plugin.h"

static unsigned pixel(const uint8_t* bits, TarvDC dc, int32_t x, int32_t y) {
  const uint8_t* p = bits + (dc->height - 1 - y) * dc->stride + x * 3;
  return (unsigned)p[2] << 16 | (unsigned)p[1] << 8 | p[0];
}

TARV_PLUGIN_API int32_t Effect(TarvDC window, TarvDC display, TarvDC scene, uint8_t* display_bits,
                               uint8_t* scene_bits, const int32_t* area, const char* parameters,
                               int32_t duration) {
  FILE* f = fopen("effect.log", "a");
  if (f) {
    fprintf(f, "AREA %d %d %d %d PARAMS %s DURATION %d OLD %06x NEW %06x WINDOW %d %d\n", area[0],
            area[1], area[2], area[3], parameters, duration,
            pixel(display_bits, display, area[0], area[1]),
            pixel(scene_bits, scene, area[0], area[1]), window->width, window->height);
    fclose(f);
  }
  int32_t step, x, y;
  const int32_t width = area[2] - area[0] + 1;
  for (step = 1; step <= 4; ++step) {
    const int32_t right = area[0] + width * step / 4;
    for (y = area[1]; y <= area[3]; ++y) {
      uint8_t* out = window->bits + (window->height - 1 - y) * window->stride;
      const uint8_t* in = scene->bits + (scene->height - 1 - y) * scene->stride;
      for (x = area[0]; x < right; ++x) memcpy(out + x * 3, in + x * 3, 3);
    }
    if (TarvDoEvents()) break;
  }
  return 0;
}
