/*
 * Walks the input one character at a time, copying ASCII directly and passing the rest to a
 * per-thread iconv descriptor. Converting single characters lets a bad one be replaced on its own
 * while the text after it still converts. Both directions append to the output, and Sjis is the
 * variant that drops the success flag.
 */
#include "shell/platform/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace tarv::shell {
namespace {

// One iconv descriptor per direction, per thread.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts one whole unit; false when it is not convertible.
  bool Convert(std::string_view in, std::string& out) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
    // Returns the descriptor to its initial state, so an earlier failed conversion cannot affect
    // this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Ample for one character, which takes at most four bytes in UTF-8.
    char buffer[16];
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    if (iconv(cd_, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) return false;
    // The whole unit must be consumed, or the caller would step over bytes that were not
    // converted.
    if (src_left != 0) return false;
    out.append(buffer, dst - buffer);
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& ToUtf8() {
  // A descriptor holds conversion state and must not be used by two threads at once.
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}
Converter& FromUtf8() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

size_t Utf8Length(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  // A stray continuation byte or invalid lead counts as one byte, so the loop still advances and
  // iconv rejects it.
  return 1;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view sjis) {
  std::string out;
  // A guess for two-byte characters that become three; the string still grows when one-byte
  // katakana become three.
  out.reserve(sjis.size() * 3 / 2);
  for (size_t i = 0; i < sjis.size();) {
    unsigned char c = static_cast<unsigned char>(sjis[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    size_t len = IsSjisLeadByte(c) ? 2 : 1;
    // The length test comes first: a lead byte at the very end would need a missing second byte.
    // It gives one replacement, and the step of 2 then ends the loop.
    if (i + len > sjis.size() || !ToUtf8().Convert(sjis.substr(i, len), out)) {
      out.append(kReplacement);
    }
    i += len;
  }
  return out;
}

bool Utf8ToCp932(std::string_view utf8, std::string& out) {
  bool ok = true;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    size_t len = Utf8Length(c);
    // A failed character adds one "?" however many bytes it spans, so an unmapped four-byte
    // character gives a single mark.
    if (i + len > utf8.size() || !FromUtf8().Convert(utf8.substr(i, len), out)) {
      out.push_back('?');
      ok = false;
    }
    i += len;
  }
  return ok;
}

std::string Sjis(std::string_view utf8) {
  std::string out;
  Utf8ToCp932(utf8, out);
  return out;
}

}  // namespace tarv::shell
