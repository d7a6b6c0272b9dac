// The movie clips the tests play: example clips of Debian's documentation
// packages, fetched by the test command into build-test-movies/. Tests that
// need them skip without them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/support/title_runner.h"

namespace tarv::testing {

inline std::filesystem::path MovieFolder() {
  // The data folder itself need not exist: resolve the path by its text.
  return (std::filesystem::path(TARV_TEST_DATA) / "../../../build-test-movies/usr/share")
      .lexically_normal();
}

// blue.mpg: 320 x 240, 24 frames at 30 a second (0.8 s), every pixel blue.
// homer.avi: 160 x 120, 86 frames at 25 a second (3.44 s); alea.mpg:
// 320 x 240, 162 frames at 30 a second.
inline std::filesystem::path Clip(const std::string& name) {
  if (name == "blue.mpg") return MovieFolder() / "doc/python-pygame-doc/examples/data/blue.mpg";
  return MovieFolder() / "gem/examples/data" / name;
}

// Copies the clips into the title; false (the test skips) when they were
// not fetched.
inline bool AddClips(TestTitle& title, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (!std::filesystem::exists(Clip(name))) return false;
    std::filesystem::copy_file(Clip(name), std::filesystem::path(title.Folder()) / name);
  }
  return true;
}

#define REQUIRE_CLIPS(title, ...)                                        \
  if (!AddClips(title, {__VA_ARGS__})) {                                 \
    GTEST_SKIP() << "test movies not fetched (scripts/fetch-test-data)"; \
  }

}  // namespace tarv::testing
