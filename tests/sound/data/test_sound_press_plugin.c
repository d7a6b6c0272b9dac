/* A sound-press converter for the tests: "expand" turns a ".snd" file (a
   WAVE file behind the four bytes "SND!") into the WAVE file itself. */
#include <stdio.h>
#include <string.h>

int expand(const char* source, const char* source_again, const char* output) {
  (void)source_again;
  FILE* in = fopen(source, "rb");
  if (!in) return 0;
  char magic[4];
  if (fread(magic, 1, 4, in) != 4 || memcmp(magic, "SND!", 4) != 0) {
    fclose(in);
    return 0;
  }
  FILE* out = fopen(output, "wb");
  if (!out) {
    fclose(in);
    return 0;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, in)) > 0) fwrite(buffer, 1, n, out);
  fclose(in);
  fclose(out);
  return 1;
}
