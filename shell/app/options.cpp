/*
 * Turns the command line into an Options record in one pass from left to right, and holds the
 * usage text. An option with a value takes the next argument through a shared lambda, and the one
 * argument without a leading dash names the title folder. Parsing stops at the first mistake,
 * returning false with the reason in error; the record may be partly filled by then. Paths are
 * only stored here, and main resolves them and checks the folders.
 */
#include "shell/app/options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace tarv::app {

// main prints this on standard output for --help, and on standard error after a parse error. It is
// a plain literal, so a change to the options in ParseOptions has to be repeated here by hand.
const char* UsageText() {
  return "usage: tarv [OPTIONS] [TITLE_DIR]      TITLE_DIR defaults to the current folder\n"
         "       tarv --check [TITLE_DIR]        check the script without playing it\n"
         "  --headless                   headless backend (no window, virtual clock)\n"
         "  --events FILE                input events, one a line (with either backend)\n"
         "  --text-log FILE              write each displayed text chunk, in UTF-8, one a line\n"
         "  --sound-log FILE             write each sound event (start, stop, end, loop,\n"
         "                               level, fade, ...), one a line, tab-separated\n"
         "  --save-dir DIR               hold every save, global, read-flag, environment\n"
         "                               and log file in DIR (created when missing)\n"
         "  --screenshot-dir DIR         where screenshot events write (must exist;\n"
         "                               default: the current folder)\n"
         "  --limit-ms N                 headless: end when the clock would pass N ms\n"
         "                               (default 600000), exit 3\n"
         "  --list-commands              print every catalogue command and whether it is built\n"
         "  --fullscreen                 start in full screen\n"
         "  --lang ja|en                 language of the menu, dialogs and message boxes\n"
         "                               (default: English unless the locale is Japanese;\n"
         "                               Japanese in headless and scripted runs)\n"
         "  --check                      report every problem found in the script, one a\n"
         "                               line; exit 0 when there is none, else 1\n"
         "  --version, -v                print the version\n"
         "  --help                       print this text\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
  bool have_title = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Moves i past the value, so the loop does not read it as an option. The value is taken as it
    // stands, even with a leading dash: "--events --headless" names a file called "--headless".
    auto value = [&](std::string& target) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      target = argv[++i];
      return true;
    };
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--fullscreen") {
      out.fullscreen = true;
    } else if (arg == "--list-commands") {
      out.listCommands = true;
    } else if (arg == "--check") {
      out.check = true;
    } else if (arg == "--version" || arg == "-v") {
      out.version = true;
    } else if (arg == "--help" || arg == "-h") {
      // Flags are only recorded here and main acts on them after the whole line has parsed, so a
      // later unknown option is still an error. With both --help and --version given, main tests
      // help first.
      out.help = true;
    } else if (arg == "--lang") {
      if (!value(out.lang)) return false;
      if (out.lang != "ja" && out.lang != "en") {
        error = "--lang needs ja or en, not \"" + out.lang + "\"";
        return false;
      }
    } else if (arg == "--events") {
      if (!value(out.eventsFile)) return false;
    } else if (arg == "--text-log") {
      if (!value(out.textLog)) return false;
    } else if (arg == "--sound-log") {
      if (!value(out.soundLog)) return false;
    } else if (arg == "--save-dir") {
      if (!value(out.saveDir)) return false;
    } else if (arg == "--screenshot-dir") {
      if (!value(out.screenshotDir)) return false;
    } else if (arg == "--limit-ms") {
      std::string text;
      if (!value(text)) return false;
      char* end = nullptr;
      // strtoull sets errno on overflow but does not clear it on success, so an old value would
      // look like a failure.
      errno = 0;
      unsigned long long n = std::strtoull(text.c_str(), &end, 10);
      // Each test covers a case strtoull lets pass: empty text gives 0, "12x" stops at the x, and
      // a minus sign is accepted and wraps round. The limit must fit 32 bits, so 4294967295 is
      // accepted and 4294967296 refused.
      if (text.empty() || *end != 0 || errno != 0 || n > 0xFFFFFFFFull || text[0] == '-') {
        error = "--limit-ms needs a number of milliseconds, not \"" + text + "\"";
        return false;
      }
      out.limitMs = static_cast<uint32_t>(n);
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not get here; it is taken as the title folder.
      error = "unknown option " + std::string(arg);
      return false;
    } else {
      // A separate flag is needed because titleDir alone cannot show whether a folder was given:
      // an empty argument also counts as one.
      if (have_title) {
        error = "more than one title folder given";
        return false;
      }
      out.titleDir = std::string(arg);
      have_title = true;
    }
  }
  return true;
}

}  // namespace tarv::app
