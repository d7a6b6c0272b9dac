/*
 * Works out how many coming characters have to stay together at a line break. ScanAhead, for text
 * with inline controls, and ScanPlainText, for text without them, turn the coming bytes into a
 * list of byte pairs. KinsokuCount then tests neighbours in that list against the two forbidden
 * sets through InCharacterSet. The run and the text state are only read, so scanning neither moves
 * the position nor carries out a control.
 */
#include <algorithm>
#include <cctype>

#include "shell/platform/encoding.h"
#include "text/line_run.h"

namespace tarv {

// The set is a string of byte pairs, compared first byte high; a zero first byte or a lone last
// byte ends it.
bool InCharacterSet(const std::string& set, uint16_t character) {
  for (size_t i = 0; i + 1 < set.size() && set[i] != 0; i += 2) {
    uint16_t c = static_cast<uint16_t>((static_cast<unsigned char>(set[i]) << 8) |
                                       static_cast<unsigned char>(set[i + 1]));
    if (c == character) return true;
  }
  return false;
}

// Collects the coming double-byte characters (at most 128 bytes ahead),
// leaving out control bytes and their arguments and ruby readings; a ruby
// base character counts as a character that may not end a line, so a base
// is never split and stays with what follows it.
LookAhead ScanAhead(const LineRun& run, size_t from) {
  LookAhead out;
  const TextState& t = run.state.text;
  bool english = run.state.script.english != 0;
  // The first line-end-forbidden character stands in for each ruby base character, so KinsokuCount
  // needs no ruby case of its own.
  uint16_t base_marker = 0;
  if (t.lineEndForbidden.size() >= 2) {
    base_marker = static_cast<uint16_t>((static_cast<unsigned char>(t.lineEndForbidden[0]) << 8) |
                                        static_cast<unsigned char>(t.lineEndForbidden[1]));
  }
  // Starts from the run's phase, since the scan may begin inside a base or a reading.
  RubyPhase ruby = run.ruby;
  size_t end = from + 128;
  size_t p = from;
  while (p < end) {
    unsigned char c = run.At(p);
    if (c == 0) break;
    if (c == '@' || c == '\\') {
      // Only a wait byte that precedes the first collected character counts; later ones are just
      // skipped.
      if (out.characters.empty()) out.waitFirst = true;
      ++p;
      continue;
    }
    if (c == '\t' || c == '_') {
      ++p;
      continue;
    }
    // In English mode these bytes aren't controls and go into the pairs below.
    if (!english) {
      if (c == ' ') {
        ++p;
        continue;
      }
      if (c == '(') {
        ruby = RubyPhase::Base;
        ++p;
        continue;
      }
      if (c == '/') {
        if (ruby == RubyPhase::Base) ruby = RubyPhase::Reading;
        ++p;
        continue;
      }
      if (c == ')') {
        ruby = RubyPhase::Outside;
        ++p;
        continue;
      }
      if (c == '!') {
        ++p;
        if (run.At(p) == 'd' || run.At(p) == 'w' || run.At(p) == 's') {
          bool s = run.At(p) == 's';
          ++p;
          if (s && run.At(p) == 'd') ++p;
          while (std::isdigit(run.At(p))) ++p;
        }
        continue;
      }
      if (c == '#') {
        ++p;
        for (int k = 0; k < 6 && std::isxdigit(run.At(p)); ++k) ++p;
        continue;
      }
      if (c == '&' || c == '<') {
        ++p;
        while (std::isdigit(run.At(p))) ++p;
        continue;
      }
      if (c == '>') {
        ++p;
        continue;
      }
      if (c == '{') {
        while (p < run.length && run.At(p) != '}') ++p;
        ++p;
        continue;
      }
    }
    unsigned char c2 = run.At(p + 1);
    if (c2 == 0) break;
    uint16_t pair = static_cast<uint16_t>((c << 8) | c2);
    // Reading pairs are stepped over without being collected.
    if (ruby == RubyPhase::Base) {
      out.characters.push_back(base_marker);
    } else if (ruby != RubyPhase::Reading) {
      out.characters.push_back(pair);
    }
    p += 2;
  }
  return out;
}

LookAhead ScanPlainText(std::string_view rest) {
  LookAhead out;
  size_t end = std::min<size_t>(rest.size(), 128);
  for (size_t p = 0; p + 1 < end + 1 && p + 1 < rest.size() && rest[p] != 0;) {
    unsigned char c = static_cast<unsigned char>(rest[p]);
    if (c == ' ' || c == '\t') {
      ++p;
      continue;
    }
    out.characters.push_back(
        static_cast<uint16_t>((c << 8) | static_cast<unsigned char>(rest[p + 1])));
    p += 2;
  }
  return out;
}

// Each step joins character m to the one after it, so the result is at most the list size minus
// one. For 「A。B, with 「 barred from line ends and 。 from line starts, it returns 2: 「 holds A, 。
// holds on to A, and B is free.
int32_t KinsokuCount(const TextState& t, const LookAhead& ahead) {
  if (t.kinsokuOff) return 0;
  size_t m = 0;
  const std::vector<uint16_t>& c = ahead.characters;
  while (c.size() >= m + 2) {
    if (InCharacterSet(t.lineEndForbidden, c[m])) {
      ++m;
    } else if (InCharacterSet(t.lineStartForbidden, c[m + 1])) {
      ++m;
    } else {
      break;
    }
  }
  return static_cast<int32_t>(m);
}

}  // namespace tarv
