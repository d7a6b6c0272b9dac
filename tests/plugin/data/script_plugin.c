/* A script plug-in for the tests. The parameter text is a verb and its
 * numbers; each verb calls one exported function and leaves what it found in
 * the integer and text results:
 *   set N TEXT           result N, text TEXT
 *   append TEXT          text: the current text result followed by TEXT
 *   long                 fills the whole text buffer with "x", unterminated
 *   fill R G B REPAINT   DrawFill, returns REPAINT
 *   clear REPAINT        DrawClear, returns REPAINT
 *   size                 text "W H" of TarvGetWindowSize, result its return
 *   window               result 1 when TarvGetWindow is the window given
 *   instance             result 1 when the instance finds DrawSP
 *   exports              result: how many of the twenty exported functions
 *                        the instance finds; text: the other names asked
 *                        for that it finds too (none should be)
 *   font                 text: the face, result: the font-list index (-1)
 *   tva NAME             result of TVAGetFile, text "PATH POSITION LENGTH"
 *   dib TAG              result of AllocDIB, text "W H COLOURS B G R" (first
 *                        bytes), then FreeDIB
 *   sprite N             result of GetSpriteData, text "W H CELLS"
 *   bltsp N W H          BltSpriteTo into a W x H picture; text: its pixels
 *                        as RRGGBB, rows top first, "|" between rows
 *   bltbg W H            BltBGTo the same way
 *   drawbg               DrawBG, refresh
 *   drawsp N CELL ALPHA X Y      DrawSP, then TarvRefreshWindow; result: its
 *                                return
 *   drawsp2 N CELL ALPHA X Y SX SY ANGLE   DrawSP2, then TarvRefreshWindow
 *   drawbg2 X Y SX SY ANGLE                DrawBG2, then TarvRefreshWindow
 *   render N CELL X Y ALPHA      RenderSprite; result: its return
 *   events               result of TarvDoEvents */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "plugin/tarv_plugin.h"

static void picture_text(TarvSurface* s, char* out) {
  int32_t x, y;
  out[0] = 0;
  for (y = 0; y < s->height; ++y) {
    const uint8_t* row = s->bits + (s->height - 1 - y) * s->stride;
    for (x = 0; x < s->width; ++x) {
      char px[8];
      snprintf(px, sizeof px, "%02x%02x%02x", row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
      strcat(out, px);
      strcat(out, x + 1 < s->width ? " " : (y + 1 < s->height ? "|" : ""));
    }
  }
}

static int32_t blit_into(int32_t sprite, int w, int h, char* out, int32_t* result) {
  TarvSurface s;
  s.width = w;
  s.height = h;
  s.stride = ((w * 3 + 3) / 4) * 4;
  s.reserved = 0;
  s.bits = calloc((size_t)s.stride * h, 1);
  *result = sprite < 0 ? BltBGTo(&s) : BltSpriteTo(&s, sprite);
  picture_text(&s, out);
  free(s.bits);
  return 0;
}

TARV_PLUGIN_API int32_t TarvPlugInMain(void* instance, void* window, const char* parameters,
                                       int32_t* result, char* text) {
  char verb[32] = "", word[256] = "";
  int a = 0, b = 0, c = 0, d = 0, e = 0;
  sscanf(parameters, "%31s", verb);
  const char* rest = parameters + strlen(verb);
  while (*rest == ' ') ++rest;
  if (strcmp(verb, "set") == 0) {
    sscanf(rest, "%d %255s", &a, word);
    *result = a;
    strcpy(text, word);
  } else if (strcmp(verb, "append") == 0) {
    strcat(text, rest);
  } else if (strcmp(verb, "long") == 0) {
    memset(text, 'x', TARV_TEXT_RESULT_SIZE);
  } else if (strcmp(verb, "fill") == 0) {
    sscanf(rest, "%d %d %d %d", &a, &b, &c, &d);
    *result = DrawFill(a, b, c);
    return d;
  } else if (strcmp(verb, "clear") == 0) {
    sscanf(rest, "%d", &a);
    *result = DrawClear();
    return a;
  } else if (strcmp(verb, "size") == 0) {
    int32_t w = 0, h = 0;
    *result = TarvGetWindowSize(&w, &h);
    sprintf(text, "%d %d", w, h);
  } else if (strcmp(verb, "window") == 0) {
    *result = window != NULL && TarvGetWindow() == window;
  } else if (strcmp(verb, "instance") == 0) {
    *result = dlsym(instance, "DrawSP") == (void*)DrawSP;
  } else if (strcmp(verb, "exports") == 0) {
    static const char* const exported[] = {
        "AllocDIB",      "BltBGTo",           "BltSpriteTo",       "DrawBG",
        "DrawBG2",       "DrawClear",         "DrawFill",          "DrawSP",
        "DrawSP2",       "FreeDIB",           "GetSpriteData",     "TVAGetFile",
        "TarvDoEvents",  "TarvGetDestDC",     "TarvGetFontType",   "TarvGetSrcDC",
        "TarvGetWindow", "TarvGetWindowSize", "TarvRefreshWindow", "RenderSprite"};
    /* Functions inside the engine and its libraries, which stay private. */
    static const char* const private_names[] = {
        "GImGui", "_ZN4tarv12RefreshSceneERNS_11EngineStateEPKNS_9DirtyRectE",
        "_ZN4tarv18EngineOfPluginCallEv"};
    size_t i;
    *result = 0;
    for (i = 0; i < sizeof exported / sizeof exported[0]; ++i) {
      *result += dlsym(instance, exported[i]) != NULL;
    }
    for (i = 0; i < sizeof private_names / sizeof private_names[0]; ++i) {
      if (dlsym(instance, private_names[i])) {
        strcat(text, private_names[i]);
        strcat(text, " ");
      }
    }
  } else if (strcmp(verb, "font") == 0) {
    char face[TARV_FACE_NAME_SIZE];
    int32_t index = -1;
    TarvGetFontType(face, &index);
    *result = index;
    strcpy(text, face);
  } else if (strcmp(verb, "tva") == 0) {
    char path[TARV_ARCHIVE_PATH_SIZE] = "";
    int32_t position = -1, length = -1;
    *result = TVAGetFile(rest, path, &position, &length);
    snprintf(text, TARV_TEXT_RESULT_SIZE, "%s %d %d", path, position, length);
  } else if (strcmp(verb, "dib") == 0) {
    PluginDib dib;
    memset(&dib, 0x55, sizeof dib);
    *result = AllocDIB(&dib, rest);
    if (dib.bits) {
      sprintf(text, "%d %d %d %d %d %d", dib.width, dib.height, dib.colourCount, dib.bits[0],
              dib.bits[1], dib.bits[2]);
    } else {
      sprintf(text, "%d %d %d null", dib.width, dib.height, dib.colourCount);
    }
    FreeDIB(&dib);
  } else if (strcmp(verb, "sprite") == 0) {
    int32_t w = -1, h = -1, cells = -1;
    sscanf(rest, "%d", &a);
    *result = GetSpriteData(a, &w, &h, &cells);
    sprintf(text, "%d %d %d", w, h, cells);
  } else if (strcmp(verb, "bltsp") == 0) {
    sscanf(rest, "%d %d %d", &a, &b, &c);
    return blit_into(a, b, c, text, result);
  } else if (strcmp(verb, "bltbg") == 0) {
    sscanf(rest, "%d %d", &b, &c);
    return blit_into(-1, b, c, text, result);
  } else if (strcmp(verb, "drawbg") == 0) {
    *result = DrawBG();
    TarvRefreshWindow();
  } else if (strcmp(verb, "drawsp") == 0) {
    sscanf(rest, "%d %d %d %d %d", &a, &b, &c, &d, &e);
    *result = DrawSP(a, b, c, d, e);
    TarvRefreshWindow();
  } else if (strcmp(verb, "drawsp2") == 0) {
    int f = 0, g = 0, h = 0;
    sscanf(rest, "%d %d %d %d %d %d %d %d", &a, &b, &c, &d, &e, &f, &g, &h);
    *result = DrawSP2(a, b, c, d, e, f, g, h);
    TarvRefreshWindow();
  } else if (strcmp(verb, "drawbg2") == 0) {
    sscanf(rest, "%d %d %d %d %d", &a, &b, &c, &d, &e);
    *result = DrawBG2(a, b, c, d, e);
    TarvRefreshWindow();
  } else if (strcmp(verb, "render") == 0) {
    sscanf(rest, "%d %d %d %d %d", &a, &b, &c, &d, &e);
    *result = RenderSprite(a, b, c, d, e);
  } else if (strcmp(verb, "events") == 0) {
    *result = TarvDoEvents();
  }
  return 0;
}
