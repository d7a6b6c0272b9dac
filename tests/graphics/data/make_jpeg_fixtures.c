/* Writes the JPEG fixtures of the loader tests (run once; the files are kept):
 *   quadrants.jpg  16x16, quality 100: red, green / blue, white 8x8 blocks
 *   grey.jpg       8x8 greyscale, value 128
 * Build: cc make_jpeg_fixtures.c -ljpeg */
#include <jpeglib.h>
#include <stdio.h>

static void write_jpeg(const char* name, int w, int h, int components, const unsigned char* px) {
  struct jpeg_compress_struct c;
  struct jpeg_error_mgr e;
  FILE* f = fopen(name, "wb");
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = (JDIMENSION)w;
  c.image_height = (JDIMENSION)h;
  c.input_components = components;
  c.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = (JSAMPROW)(px + c.next_scanline * w * components);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  fclose(f);
}

int main(void) {
  unsigned char rgb[16 * 16 * 3];
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      unsigned char* p = rgb + (y * 16 + x) * 3;
      int q = (y / 8) * 2 + x / 8;
      p[0] = (q == 0 || q == 3) ? 255 : 0;
      p[1] = (q == 1 || q == 3) ? 255 : 0;
      p[2] = (q == 2 || q == 3) ? 255 : 0;
    }
  }
  write_jpeg("quadrants.jpg", 16, 16, 3, rgb);
  unsigned char grey[64];
  for (int i = 0; i < 64; ++i) grey[i] = 128;
  write_jpeg("grey.jpg", 8, 8, 1, grey);
  return 0;
}
