// A private Xvfb display for the tests that open real windows.
#pragma once

#include <sys/types.h>

#include <string>

namespace tarv::testing {

// True when an executable of that name is on PATH.
bool ProgramOnPath(const std::string& name);

// An Xvfb server on a display number it picks itself, stopped at the end.
class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // ":N", or empty when the server did not start.
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

class TestTitle;
// Sets the title up to run with the window backend on the display.
void RunInWindowOn(TestTitle& title, const XvfbDisplay& display);

}  // namespace tarv::testing
