/* An image plug-in for the loader tests. It reads "TPIC" files: the magic,
 * a depth (8 or 24), width and height (one byte each), for depth 8 two
 * colour entries (blue, green, red), then the pixels top row first (one
 * index or three bytes blue, green, red each). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int (*ProgressCallback)(int, int, long);

static void put32(unsigned char* p, unsigned int v) {
  p[0] = (unsigned char)v;
  p[1] = (unsigned char)(v >> 8);
  p[2] = (unsigned char)(v >> 16);
  p[3] = (unsigned char)(v >> 24);
}

static int decode(const unsigned char* data, long size, void** info_out, void** pixels_out) {
  if (size < 7 || memcmp(data, "TPIC", 4) != 0) return 2;
  int depth = data[4], width = data[5], height = data[6];
  const unsigned char* p = data + 7;
  int palette_entries = depth == 8 ? 2 : 0;
  long pixel_bytes = (long)width * height * (depth / 8);
  if ((depth != 8 && depth != 24) || size < 7 + palette_entries * 3 + pixel_bytes) return 2;
  unsigned char* info = calloc(1, 40 + 4 * palette_entries);
  put32(info, 40);
  put32(info + 4, (unsigned)width);
  put32(info + 8, (unsigned)height);
  info[12] = 1;
  info[14] = (unsigned char)depth;
  put32(info + 32, (unsigned)palette_entries);
  for (int i = 0; i < palette_entries; ++i) memcpy(info + 40 + 4 * i, p + 3 * i, 3);
  p += 3 * palette_entries;
  int stride = ((width * depth + 31) / 32) * 4;
  unsigned char* pixels = calloc(1, (size_t)stride * height);
  for (int y = 0; y < height; ++y) {
    memcpy(pixels + (size_t)(height - 1 - y) * stride, p + (size_t)y * width * (depth / 8),
           (size_t)width * (depth / 8));
  }
  *info_out = info;
  *pixels_out = pixels;
  return 0;
}

int GetPicture(char* source, long length_or_offset, unsigned int flag, void** info, void** pixels,
               ProgressCallback progress, long user_data) {
  (void)progress;
  (void)user_data;
  if ((flag & 7) == 1) return decode((const unsigned char*)source, length_or_offset, info, pixels);
  FILE* f = fopen(source, "rb");
  if (!f) return 3;
  unsigned char buffer[65536];
  fseek(f, length_or_offset, SEEK_SET);
  long size = (long)fread(buffer, 1, sizeof buffer, f);
  fclose(f);
  return decode(buffer, size, info, pixels);
}
