/* tarv plug-in interface: what a plug-in library includes.
 *
 * A plug-in is a shared object ("foo.so"; a script naming "foo.dll" loads
 * "foo.so" beside it) loaded into the tarv process. It calls back the
 * functions below, which the tarv program itself exports, and defines the
 * entry points of its kind with C linkage:
 *
 *   script plug-in (exec_dll)      TarvPlugInMain
 *   layer plug-in (setlayer)       Initialize, Finalize, Draw, Timer, Message
 *   effect plug-in (effect 99)     Effect
 *
 * Every call happens on the engine's script thread, and the exported
 * functions may only be called from inside such a call; from anywhere else
 * they do nothing and return 0.
 *
 * Build: cc -shared -fPIC -I<tarv source>/plugin myplugin.c -o myplugin.so
 * (no library to link: the symbols resolve against the running tarv).
 */
#ifndef TARV_PLUGIN_H
#define TARV_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Sizes of the buffers the engine and a plug-in hand each other. The engine
 * terminates each of them (last byte 0) after the plug-in wrote into it. */
#define TARV_FACE_NAME_SIZE 32      /* TarvGetFontType's face name */
#define TARV_ARCHIVE_PATH_SIZE 4096 /* TVAGetFile's archive path */
#define TARV_TEXT_RESULT_SIZE 2048  /* text results of TarvPlugInMain and Message */

/* A 24-bit picture: rows bottom-up (the first row in memory is the bottom
 * one), each `stride` bytes long (a multiple of 4), pixels blue, green, red.
 * A drawing context points to one of these; the engine's own contexts stay
 * valid for the duration of the plug-in call that obtained them. A plug-in
 * may describe its own memory the same way to receive BltSpriteTo and
 * BltBGTo. */
typedef struct TarvSurface {
  int32_t width;
  int32_t height;
  int32_t stride;
  int32_t reserved; /* 0 */
  uint8_t* bits;
} TarvSurface;
typedef TarvSurface* TarvDC;

/* A copy of a picture made by AllocDIB; free it with FreeDIB. */
typedef struct PluginDib {
  int32_t width;
  int32_t height;
  int32_t colourCount; /* colour-table entries; 0 for 24-bit pictures */
  int32_t reserved;    /* 0 */
  uint8_t* bits;       /* rows bottom-up, padded to 4 bytes, the picture's own depth */
} PluginDib;

#ifdef __cplusplus
static_assert(sizeof(PluginDib) == 24 && offsetof(PluginDib, bits) == 16, "PluginDib layout");
static_assert(sizeof(TarvSurface) == 24 && offsetof(TarvSurface, bits) == 16, "TarvSurface layout");
#else
_Static_assert(sizeof(PluginDib) == 24 && offsetof(PluginDib, bits) == 16, "PluginDib layout");
_Static_assert(sizeof(TarvSurface) == 24 && offsetof(TarvSurface, bits) == 16,
               "TarvSurface layout");
#endif

/* Marks the functions tarv exports and the entry points a plug-in defines. */
#define TARV_PLUGIN_API __attribute__((visibility("default")))

/* ---- exported by tarv -------------------------------------------------- */
/* Screen rectangles are in pixels from the top-left corner. Sprite numbers
 * outside 0..999 do nothing and return 0. */

/* An opaque token for the main window (never null inside a call). */
TARV_PLUGIN_API void* TarvGetWindow(void);
/* Stores the screen size; returns the height. */
TARV_PLUGIN_API int32_t TarvGetWindowSize(int32_t* width, int32_t* height);
/* The display surface: the picture the window shows. */
TARV_PLUGIN_API TarvDC TarvGetDestDC(void);
/* The scene buffer: the picture the engine composes the layers into. */
TARV_PLUGIN_API TarvDC TarvGetSrcDC(void);
/* Shows the whole display surface in the window. */
TARV_PLUGIN_API int32_t TarvRefreshWindow(void);
/* Shows the window's picture and handles pending input; 1 once the engine
 * has been asked to quit, else 0. */
TARV_PLUGIN_API int32_t TarvDoEvents(void);
/* Copies the current text font's face name (Shift-JIS) into `face`
 * (TARV_FACE_NAME_SIZE bytes); when the face is in the engine's font list,
 * stores its position there in `index`. Returns 1. */
TARV_PLUGIN_API int32_t TarvGetFontType(char* face, int32_t* index);
/* Looks `name` up in the title's archives: on success stores the archive's
 * path (TARV_ARCHIVE_PATH_SIZE bytes), the entry's byte position and its
 * uncompressed length and returns 1; 0 when it is not archived. */
TARV_PLUGIN_API int32_t TVAGetFile(const char* name, char* archive_path, int32_t* position,
                                   int32_t* length);
/* Loads the picture an image tag names into `dib` (all fields 0 when it has
 * no pixels); returns 1 when it has pixels. */
TARV_PLUGIN_API int32_t AllocDIB(PluginDib* dib, const char* image_tag);
/* Frees the pixel copy of AllocDIB and zeroes the record. */
TARV_PLUGIN_API int32_t FreeDIB(PluginDib* dib);
/* Stores the sprite's visible cell width, height and cell count; returns the
 * cell count. */
TARV_PLUGIN_API int32_t GetSpriteData(int32_t sprite, int32_t* width, int32_t* height,
                                      int32_t* cells);
/* Copies the sprite's whole picture (every cell) to (0, 0) of `dc`. */
TARV_PLUGIN_API int32_t BltSpriteTo(TarvDC dc, int32_t sprite);
/* Copies the background picture to (0, 0) of `dc`. */
TARV_PLUGIN_API int32_t BltBGTo(TarvDC dc);
/* Copies the background picture onto the display surface. */
TARV_PLUGIN_API int32_t DrawBG(void);
/* Draws the background onto the display surface scaled (percent) and turned
 * (degrees) with its centre at (x, y). */
TARV_PLUGIN_API int32_t DrawBG2(int32_t x, int32_t y, int32_t scale_x, int32_t scale_y,
                                int32_t angle);
/* Sets the sprite's cell (0 .. cells - 1) and alpha (0 .. 255) and draws it
 * onto the display surface at (x, y) by its transparency mode. */
TARV_PLUGIN_API int32_t DrawSP(int32_t sprite, int32_t cell, int32_t alpha, int32_t x, int32_t y);
/* The same, scaled and turned with its centre at (x, y). */
TARV_PLUGIN_API int32_t DrawSP2(int32_t sprite, int32_t cell, int32_t alpha, int32_t x, int32_t y,
                                int32_t scale_x, int32_t scale_y, int32_t angle);
/* As DrawSP, onto the scene buffer, inside the sprite's own rectangle at (x, y). */
TARV_PLUGIN_API int32_t RenderSprite(int32_t sprite, int32_t cell, int32_t x, int32_t y,
                                     int32_t alpha);
/* Fills the display surface with black. */
TARV_PLUGIN_API int32_t DrawClear(void);
/* Fills the display surface with one colour (components 0..255). */
TARV_PLUGIN_API int32_t DrawFill(int32_t red, int32_t green, int32_t blue);

/* ---- defined by plug-ins ------------------------------------------------ */

/* exec_dll "lib.dll/parameters": `instance` is the tarv program's own module
 * (a dlopen(NULL) handle), `window` the TarvGetWindow token. `result` and
 * `text_result` (TARV_TEXT_RESULT_SIZE bytes) hold what getret reads and may
 * be changed. Return 1 to have the window repainted from the display
 * surface. */
typedef int32_t (*TarvPlugInMainFunction)(void* instance, void* window, const char* parameters,
                                          int32_t* result, char* text_result);

/* Layer plug-ins: Initialize gets the text after "/" of setlayer's argument
 * when the definition block ends; Finalize runs when the engine ends. */
typedef int32_t (*TarvLayerInitializeFunction)(const char* parameters);
typedef int32_t (*TarvLayerFinalizeFunction)(void);
/* Draws into the scene buffer's pixels (the TarvGetSrcDC picture) within
 * `area`: left, top, right, bottom with right and bottom exclusive. */
typedef int32_t (*TarvLayerDrawFunction)(uint8_t* scene_bits, const int32_t* area);
/* Called when the setlayer interval has passed; non-zero redraws the screen. */
typedef int32_t (*TarvLayerTimerFunction)(void);
/* layermessage n, "text"; non-zero redraws the screen. */
typedef int32_t (*TarvLayerMessageFunction)(const char* text, int32_t* result, char* text_result);

/* Effect type 99: animate the change from the display surface's picture to
 * the scene buffer's within `area` (left, top, right, bottom, all
 * inclusive) on the window's context, showing each frame with TarvDoEvents.
 * Afterwards the engine shows the scene buffer's picture in the area. */
typedef int32_t (*TarvEffectFunction)(TarvDC window, TarvDC display, TarvDC scene,
                                      uint8_t* display_bits, uint8_t* scene_bits,
                                      const int32_t* area, const char* parameters,
                                      int32_t duration_ms);

#ifdef __cplusplus
}
#endif

#endif /* TARV_PLUGIN_H */
