// tvapack create: every file below the folder becomes an entry named by its
// path in CP932, lower case, with "\" between folders. BMP pictures are
// coded as SPB or LZSS, whichever is smaller (the engine refuses stored
// BMP entries); JPEG and PNG are stored; anything else is LZSS-coded when
// that makes it smaller.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "archive/archive_writer.h"
#include "archive/extract.h"
#include "archive/lzss.h"
#include "archive/spb.h"
#include "shell/platform/encoding.h"
#include "shell/platform/resource_path.h"
#include "tools/bmp24.h"
#include "tools/tvapack.h"

namespace tarv::tools {
namespace {

namespace fs = std::filesystem;

// The last dot of the whole archive name counts, even one in a folder name: "v1.2\notes" gives
// "2\notes", which matches none of the extensions tested here.
std::string LowerExtension(const std::string& name) {
  size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return std::string();
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return extension;
}

// The archive name of a path relative to the folder; false when a part has
// no CP932 form.
bool ArchiveNameFor(const fs::path& relative, std::string& name) {
  name.clear();
  // Each part is converted by itself, so the separator is added only between whole names and never
  // has to be searched for in two-byte text.
  for (const fs::path& part : relative) {
    std::string sjis;
    if (!shell::Utf8ToCp932(part.string(), sjis)) return false;
    if (!name.empty()) name.push_back('\\');
    name += sjis;
  }
  name = NormaliseArchiveName(name);
  return true;
}

ArchiveWriterEntry CodeEntry(std::string name, std::vector<uint8_t> bytes) {
  ArchiveWriterEntry entry;
  entry.name = std::move(name);
  // Taken before the bytes are moved away below. It remains the length of the source file
  // whichever coding wins.
  entry.uncompressedLength = static_cast<uint32_t>(bytes.size());
  std::string extension = LowerExtension(entry.name);
  if (extension == "jpg" || extension == "jpeg" || extension == "png") {
    entry.kind = static_cast<uint8_t>(ArchiveKind::Stored);
    entry.stored = std::move(bytes);
    return entry;
  }
  entry.kind = static_cast<uint8_t>(ArchiveKind::Lzss);
  entry.stored = EncodeLzss(bytes);
  if (extension == "bmp") {
    // A BMP that cannot be read as a picture, or that has no SPB form, keeps the LZSS coding made
    // above, even if that is larger than the file.
    if (std::optional<Surface> picture = ReadBmp24(bytes)) {
      std::optional<std::vector<uint8_t>> spb = EncodeSpb(*picture);
      // SPB must be strictly smaller; on a tie LZSS stays.
      if (spb && spb->size() < entry.stored.size()) {
        entry.kind = static_cast<uint8_t>(ArchiveKind::SpbPicture);
        entry.stored = std::move(*spb);
      }
    }
  } else if (entry.stored.size() >= bytes.size()) {
    entry.kind = static_cast<uint8_t>(ArchiveKind::Stored);
    entry.stored = std::move(bytes);
  }
  return entry;
}

}  // namespace

int CreateArchive(const std::string& archive_path, const std::string& folder,
                  uint32_t prefix_length) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::fprintf(stderr, "tvapack: no folder %s\n", folder.c_str());
    return 1;
  }
  std::vector<fs::path> files;
  // The error-code forms do not throw. Failing to start or to advance the walk ends the loop, and
  // the check below reports it.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec));
  }
  if (ec) {
    std::fprintf(stderr, "tvapack: cannot read the folder %s\n", folder.c_str());
    return 1;
  }
  // Directory iteration has no fixed order; sorting gives the same entry order for the same set of
  // files.
  std::sort(files.begin(), files.end());

  std::vector<ArchiveWriterEntry> entries;
  std::set<std::string> names;
  for (const fs::path& relative : files) {
    std::string name;
    if (!ArchiveNameFor(relative, name)) {
      std::fprintf(stderr, "tvapack: %s has no Shift-JIS (CP932) name\n", relative.c_str());
      return 1;
    }
    // Measured on the converted name, where a kanji takes two bytes, not on the UTF-8 path.
    if (name.size() > kMaxArchiveNameBytes) {
      std::fprintf(stderr, "tvapack: %s: the name is longer than 255 bytes\n", relative.c_str());
      return 1;
    }
    // The set holds normalised names, so "A.bmp" and "a.bmp" in one folder collide here instead of
    // becoming two entries with one name.
    if (!names.insert(name).second) {
      std::fprintf(stderr, "tvapack: %s: another file has the same name in lower case\n",
                   relative.c_str());
      return 1;
    }
    std::string bytes;
    // The listed paths are relative to the folder, so it is put in front again for reading.
    if (!shell::ReadWholeFile((fs::path(folder) / relative).string(), bytes)) {
      std::fprintf(stderr, "tvapack: cannot read %s\n", relative.c_str());
      return 1;
    }
    // Must come before CodeEntry, which narrows the length to 32 bits.
    if (bytes.size() > 0xFFFFFFFFu) {
      std::fprintf(stderr, "tvapack: %s is larger than 4 GiB\n", relative.c_str());
      return 1;
    }
    entries.push_back(CodeEntry(name, std::vector<uint8_t>(bytes.begin(), bytes.end())));
  }

  std::string reason;
  // All coded entries are held in memory until this point. Nothing has been written yet, so any
  // failure so far leaves an existing archive untouched.
  std::optional<std::vector<uint8_t>> archive =
      BuildArchiveBytes(entries, prefix_length, ArchiveLayout::Numbered, &reason);
  if (!archive) {
    std::fprintf(stderr, "tvapack: %s\n", reason.c_str());
    return 1;
  }
  if (!WriteWholeFile(archive_path, *archive)) {
    std::fprintf(stderr, "tvapack: cannot write %s\n", archive_path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace tarv::tools
