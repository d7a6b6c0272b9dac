// tvapack list and tvapack extract.
#include <cstdio>
#include <filesystem>

#include "archive/archive_format.h"
#include "archive/extract.h"
#include "archive/lzss.h"
#include "archive/mapped_file.h"
#include "archive/spb.h"
#include "graphics/bmp_writer.h"
#include "shell/platform/encoding.h"
#include "tools/tvapack.h"

namespace tarv::tools {
namespace {

namespace fs = std::filesystem;

// A kind without a case falls out of the switch and is shown by number, such as "kind7", so
// listing still works for it.
std::string KindName(uint8_t kind) {
  switch (static_cast<ArchiveKind>(kind)) {
    case ArchiveKind::Stored:
      return "stored";
    case ArchiveKind::SpbPicture:
      return "spb";
    case ArchiveKind::Lzss:
      return "lzss";
  }
  return "kind" + std::to_string(kind);
}

// Splits a stored name at "\" (not inside two-byte characters) into UTF-8
// parts; false when a part could leave the folder ("", ".", "..").
bool RelativePathFor(std::string_view name, fs::path& path) {
  path.clear();
  std::string part;
  // Closes the part collected so far. A leading, trailing or doubled separator leaves an empty
  // part, so "\a" and "a\\b" are both refused.
  auto finish = [&] {
    if (part.empty() || part == "." || part == "..") return false;
    path /= shell::Cp932ToUtf8(part);
    part.clear();
    return true;
  };
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '\\' || c == '/') {
      if (!finish()) return false;
    } else {
      part.push_back(name[i]);
      // The second byte of a CP932 character can be 0x5C, the code of "\", as in 0x95 0x5C. Taking
      // both bytes together keeps such a name in one piece.
      if (shell::IsSjisLeadByte(c) && i + 1 < name.size()) part.push_back(name[++i]);
    }
  }
  // The last part has no separator behind it and is closed here; an empty name fails here too.
  return finish();
}

// The file bytes of an entry, decoded. False with the reason when broken.
bool DecodeEntry(std::span<const uint8_t> file, uint32_t prefix, const ArchiveDirectoryEntry& entry,
                 LzssWindow& window, std::vector<uint8_t>& out, std::string& reason) {
  // Entry positions do not count the prefix bytes, so they are added here. The sum is made in 64
  // bits because it could wrap in 32.
  uint64_t at = uint64_t{prefix} + entry.position;
  switch (static_cast<ArchiveKind>(entry.kind)) {
    case ArchiveKind::Stored: {
      bool inside = false;
      // Plain bytes have no decoder that would notice missing data, so the whole range must lie
      // inside the file. The coded kinds take a clipped range and leave it to their decoder to
      // fail.
      std::span<const uint8_t> data = SubspanWithin(file, at, entry.uncompressedLength, inside);
      if (!inside) {
        reason = "its data runs past the end of the archive";
        return false;
      }
      out.assign(data.begin(), data.end());
      return true;
    }
    case ArchiveKind::SpbPicture: {
      Surface picture;
      SpbResult decoded = DecodeSpb(SubspanClipped(file, at, entry.storedLength), picture);
      if (!decoded.ok) {
        reason = decoded.reason;
        return false;
      }
      // The BMP file is built anew from the decoded picture; the entry's uncompressed length is
      // not compared with it.
      out = EncodeBmp(picture);
      return true;
    }
    // Kinds other than stored and SPB are all tried as LZSS, including those that the list shows
    // by number.
    default:
      if (!DecodeLzss(SubspanClipped(file, at, entry.storedLength), entry.uncompressedLength,
                      window, out)
               .complete) {
        reason = "its LZSS data ends early";
        return false;
      }
      return true;
  }
}

bool OpenArchive(const std::string& path, MappedFile& archive) {
  if (archive.Open(path)) return true;
  std::fprintf(stderr, "tvapack: cannot open %s\n", path.c_str());
  return false;
}

// Returns the exit status along with the message, so callers can return its result directly.
int BrokenDirectory(const ArchiveDirectoryReader& directory) {
  std::fprintf(stderr, "tvapack: broken archive directory: %s\n", directory.Reason().c_str());
  return 1;
}

}  // namespace

int ListArchive(const std::string& archive_path, uint32_t prefix_length) {
  MappedFile archive;
  if (!OpenArchive(archive_path, archive)) return 1;
  // The reader works on the mapped bytes, so the archive is declared first and is therefore
  // destroyed last. ReadHeader has to succeed before the first Next.
  ArchiveDirectoryReader directory(archive.Bytes(), prefix_length);
  ArchiveDirectoryEntry entry;
  if (!directory.ReadHeader()) return BrokenDirectory(directory);
  while (directory.Next(entry)) {
    std::printf("%s\t%s\t%u\t%u\n", shell::Cp932ToUtf8(entry.name).c_str(),
                KindName(entry.kind).c_str(), entry.storedLength, entry.uncompressedLength);
  }
  // Next returns false both at the proper end and at a broken entry; Truncated tells them apart.
  // Lines already printed stay valid output.
  return directory.Truncated() ? BrokenDirectory(directory) : 0;
}

int ExtractArchive(const std::string& archive_path, const std::string& folder,
                   uint32_t prefix_length) {
  MappedFile archive;
  if (!OpenArchive(archive_path, archive)) return 1;
  ArchiveDirectoryReader directory(archive.Bytes(), prefix_length);
  ArchiveDirectoryEntry entry;
  if (!directory.ReadHeader()) return BrokenDirectory(directory);
  // Becomes 1 at the first bad entry and stays so, while the remaining entries are still
  // extracted.
  int status = 0;
  // The window and the byte buffer live outside the loop so that entries share them instead of
  // allocating their own.
  LzssWindow window;
  std::vector<uint8_t> bytes;
  while (directory.Next(entry)) {
    std::string shown = shell::Cp932ToUtf8(entry.name);
    fs::path relative;
    // Checked before any folder or file is made for the entry.
    if (!RelativePathFor(entry.name, relative)) {
      std::fprintf(stderr, "tvapack: %s: skipped, the name leaves the folder\n", shown.c_str());
      status = 1;
      continue;
    }
    std::string reason;
    if (!DecodeEntry(archive.Bytes(), prefix_length, entry, window, bytes, reason)) {
      std::fprintf(stderr, "tvapack: %s: %s\n", shown.c_str(), reason.c_str());
      status = 1;
      continue;
    }
    fs::path target = fs::path(folder) / relative;
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, the write below fails and
    // reports it.
    fs::create_directories(target.parent_path(), ec);
    if (!WriteWholeFile(target.string(), bytes)) {
      std::fprintf(stderr, "tvapack: cannot write %s\n", target.c_str());
      status = 1;
    }
  }
  // A directory that breaks off gives status 1 even when every entry before the break was written.
  return directory.Truncated() ? BrokenDirectory(directory) : status;
}

}  // namespace tarv::tools
