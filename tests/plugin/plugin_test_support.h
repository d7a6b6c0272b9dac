// Script-level plug-in tests: title folders with the test plug-ins copied
// in, values shown through text lines ("=%0" shows a number in full-width
// digits, "=$0" a text).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/graphics/picture_fixtures.h"
#include "tests/support/screenshots.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {

// Copies a plug-in built for the tests (script, layer or effect) into the
// title under `name` (e.g. "sp.so" for a script naming "sp.dll").
inline void InstallPlugin(const TestTitle& title, const std::string& kind,
                          const std::string& name) {
  std::filesystem::copy_file(std::string(TARV_TEST_PLUGIN_DIR) + "/" + kind + "_test_plugin.so",
                             title.Folder() + "/" + name,
                             std::filesystem::copy_options::overwrite_existing);
}

inline std::string StoryScript(const std::string& definitions, const std::string& story) {
  return "*define\n" + definitions + "game\n*start\n" + story + "end\n";
}

// The full-width form in which a text line shows a number ("-12" -> "－１２").
inline std::string Wide(std::string_view ascii) {
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string out = "=";
  for (char c : ascii) {
    if (c == '-') {
      out += "－";
    } else if (c >= '0' && c <= '9') {
      out += kDigits[c - '0'];
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The test pictures: c.bmp, 12 x 2, whose pixel i (counted along the rows
// from the top left) has the bytes blue 1 + 3i, green 2 + 3i, red 3 + 3i;
// d.bmp, 1 x 1, red 3, green 2, blue 1.
inline void WriteTestPictures(TestTitle& title) {
  title.WriteBytes("c.bmp", Bmp(12, 2, [](int32_t x, int32_t y) {
                     const uint32_t i = static_cast<uint32_t>(x + y * 12);
                     return (3 + 3 * i) << 16 | (2 + 3 * i) << 8 | (1 + 3 * i);
                   }));
  title.WriteBytes("d.bmp", Bmp(1, 1, [](int32_t, int32_t) { return 0x030201u; }));
}

}  // namespace tarv::testing
