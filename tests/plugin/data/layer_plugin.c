/* A layer plug-in for the tests. Initialize takes "RRGGBB X Y W H": Draw
 * fills that rectangle of the scene with the colour, inside the area it is
 * given. Every slot registered from this library shares one state. Message
 * answers:
 *   timers    result: how many times Timer ran
 *   draws     result: how many times Draw ran; text: the last area "L T R B"
 *   inits     text: the parameter texts Initialize received, in order
 *   redraw    returns 1 (the screen is redrawn)
 *   tick N    Timer returns N from now on
 *   size      text: "W H" of TarvGetWindowSize
 * Finalize appends "finalized" to layer.log in the current folder. */
#include <stdio.h>
#include <string.h>

#include "plugin/tarv_plugin.h"

static unsigned colour;
static int rect_x, rect_y, rect_w, rect_h;
static int timers, draws, timer_answer;
static int32_t last_area[4];
static char inits[256];

TARV_PLUGIN_API int32_t Initialize(const char* parameters) {
  if (inits[0]) strcat(inits, ",");
  strncat(inits, parameters, sizeof inits - strlen(inits) - 1);
  sscanf(parameters, "%x %d %d %d %d", &colour, &rect_x, &rect_y, &rect_w, &rect_h);
  return 0;
}

TARV_PLUGIN_API int32_t Finalize(void) {
  FILE* f = fopen("layer.log", "a");
  if (f) {
    fputs("finalized\n", f);
    fclose(f);
  }
  return 0;
}

TARV_PLUGIN_API int32_t Draw(uint8_t* bits, const int32_t* area) {
  int32_t w = 0, h = 0, x, y;
  TarvGetWindowSize(&w, &h);
  const int32_t stride = ((w * 3 + 3) / 4) * 4;
  ++draws;
  memcpy(last_area, area, sizeof last_area);
  for (y = rect_y; y < rect_y + rect_h; ++y) {
    if (y < area[1] || y >= area[3]) continue;
    uint8_t* row = bits + (h - 1 - y) * stride;
    for (x = rect_x; x < rect_x + rect_w; ++x) {
      if (x < area[0] || x >= area[2]) continue;
      row[x * 3] = (uint8_t)colour;
      row[x * 3 + 1] = (uint8_t)(colour >> 8);
      row[x * 3 + 2] = (uint8_t)(colour >> 16);
    }
  }
  return 0;
}

TARV_PLUGIN_API int32_t Timer(void) {
  ++timers;
  return timer_answer;
}

TARV_PLUGIN_API int32_t Message(const char* text, int32_t* result, char* text_result) {
  if (strcmp(text, "timers") == 0) {
    *result = timers;
  } else if (strcmp(text, "draws") == 0) {
    *result = draws;
    sprintf(text_result, "%d %d %d %d", last_area[0], last_area[1], last_area[2], last_area[3]);
  } else if (strcmp(text, "inits") == 0) {
    strcpy(text_result, inits);
  } else if (strcmp(text, "redraw") == 0) {
    return 1;
  } else if (strncmp(text, "tick ", 5) == 0) {
    sscanf(text + 5, "%d", &timer_answer);
  } else if (strcmp(text, "size") == 0) {
    int32_t w = 0, h = 0;
    TarvGetWindowSize(&w, &h);
    sprintf(text_result, "%d %d", w, h);
  }
  return 0;
}
