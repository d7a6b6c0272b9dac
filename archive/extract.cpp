/*
 * Copies an archived file to a real file in the temporary folder. ExtractToTemp derives the target
 * path from the base name, asks the numbered archives first when archive mode is on, and turns to
 * the arc registrations only when they do not hold the name. Once an entry is found there, a
 * failure to read or write it raises a script error and does not fall back to the registrations.
 */
#include "archive/extract.h"

#include <cstdio>
#include <memory>

#include "archive/archive_format.h"
#include "archive/archive_index.h"
#include "archive/lzss.h"
#include "archive/mapped_file.h"
#include "engine/script_error.h"
#include "shell/platform/encoding.h"

namespace tarv {
namespace {

// The part after the last separator. A "\\" that is the second byte of a
// two-byte character is part of the character; "/" never is.
std::string_view BaseName(std::string_view name) {
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '/' || c == '\\') {
      start = i + 1;
    } else if (shell::IsSjisLeadByte(c) && i + 1 < name.size() && name[i + 1] != '/') {
      // Steps over the second byte so that a 0x5C in it is not taken for a separator: in 0x95 0x5C
      // 0x2E the base name still starts at 0x95. A "/" after a lead byte is not skipped and does
      // separate.
      ++i;
    }
  }
  return name.substr(start);
}

[[noreturn]] void CannotOpen(EngineState& state, std::string_view name) {
  ScriptError(state, "エラー", "%sが開けませんでした。", name);
}

void ExtractArchiveEntry(EngineState& state, std::string_view name,
                         const ArchiveEntryLocation& entry, const std::string& temp_path) {
  MappedFile archive;
  if (!archive.Open(entry.archivePath)) CannotOpen(state, name);
  std::span<const uint8_t> file = archive.Bytes();
  const uint64_t at = uint64_t{state.archives.PrefixLength()} + entry.position;
  std::vector<uint8_t> decoded;
  // Points into the mapped archive or into `decoded`, so both have to live until the file is
  // written.
  std::span<const uint8_t> contents;
  switch (static_cast<ArchiveKind>(entry.kind)) {
    case ArchiveKind::Stored: {
      bool inside = false;
      contents = SubspanWithin(file, at, entry.uncompressedLength, inside);
      if (!inside) CannotOpen(state, name);
      break;
    }
    // Control does not run on into the LZSS case, because CannotOpen never returns.
    case ArchiveKind::SpbPicture:
      CannotOpen(state, name);
    case ArchiveKind::Lzss:
      // Decoding also changes the shared window, so an extraction affects what a later LZSS entry
      // can refer back to.
      DecodeLzss(SubspanClipped(file, at, entry.storedLength), entry.uncompressedLength,
                 state.archives.lzssWindow, decoded);
      contents = decoded;
      break;
    default:
      break;  // an unknown kind extracts as an empty file
  }
  if (!WriteWholeFile(temp_path, contents)) CannotOpen(state, name);
}

}  // namespace

std::string TempPathForName(const std::string& temp_folder, std::string_view name) {
  std::string_view base = BaseName(name);
  // A 0 byte is refused because fopen takes a C string and would open a file with a shortened
  // name.
  if (base.empty() || base == "." || base == ".." || base.find('\0') != std::string_view::npos) {
    return std::string();
  }
  // Nothing is put between the two parts, so the folder must already end with its separator.
  return temp_folder + std::string(base);
}

bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!out) return false;
  // An empty span is skipped, as its data pointer may be null; the file is still created with
  // length 0.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size()) {
    return false;
  }
  // Closed by hand, not by the unique_ptr, because buffered bytes may only be written now and a
  // failure would otherwise go unnoticed.
  return std::fclose(out.release()) == 0;
}

bool ExtractToTemp(EngineState& state, std::string_view name, std::string& temp_path) {
  std::string path = TempPathForName(state.script.tempFolder, name);
  // An empty temporary folder is refused too, since the bare base name would be written to the
  // working folder.
  if (path.empty() || state.script.tempFolder.empty()) return false;
  if (state.archives.archiveMode) {
    if (std::optional<ArchiveEntryLocation> entry = FindArchiveEntry(state.archives, name)) {
      ExtractArchiveEntry(state, name, *entry, path);
      temp_path = path;
      return true;
    }
  }
  // Works on the local `path`, which the call may change, so the caller's `temp_path` is set only
  // on success.
  if (!ExtractFromPluginArchives(state, name, path)) return false;
  temp_path = path;
  return true;
}

}  // namespace tarv
