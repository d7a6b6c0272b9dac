/*
 * Fetches the contents of archived files. ReadArchivedFile finds the entry by name, then
 * ReadArchiveEntry opens its archive and copies the data or decodes it according to its kind. The
 * output buffer is emptied first, so an entry that is missing or out of range leaves no old bytes
 * behind. LZSS decoding works on the window kept in the engine state, so the order in which
 * entries are decoded is part of the result.
 */
#include "archive/archive_lookup.h"

#include "archive/archive_format.h"
#include "archive/lzss.h"
#include "archive/mapped_file.h"
#include "archive/spb.h"

namespace tarv {
namespace {

ArchiveReadResult Broken(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return ArchiveReadResult::Broken;
}

ArchiveReadResult CopyWithin(std::span<const uint8_t> file, uint64_t at, uint32_t length,
                             std::vector<uint8_t>& bytes, std::string* reason) {
  bool inside = false;
  // The flag tells a range outside the file from an entry of length 0, since both may come back as
  // an empty span.
  std::span<const uint8_t> data = SubspanWithin(file, at, length, inside);
  if (!inside) return Broken(reason, "entry data runs past the end of the archive");
  bytes.assign(data.begin(), data.end());
  return ArchiveReadResult::Ok;
}

}  // namespace

ArchiveReadResult ReadArchiveEntry(EngineState& state, const ArchiveEntryLocation& entry,
                                   ArchiveDecoding decoding, std::vector<uint8_t>& bytes,
                                   Surface* spb_picture, std::string* reason) {
  bytes.clear();
  MappedFile archive;
  if (!archive.Open(entry.archivePath)) return Broken(reason, "cannot open " + entry.archivePath);
  std::span<const uint8_t> file = archive.Bytes();
  // Added in 64 bits so that a large position cannot wrap: prefix 3 and position 0xFFFFFFFE give
  // 0x100000001, where 32 bits would give 1 and point back at the start of the file.
  const uint64_t at = uint64_t{state.archives.PrefixLength()} + entry.position;

  if (decoding == ArchiveDecoding::AsStored) {
    return CopyWithin(file, at, entry.storedLength, bytes, reason);
  }
  switch (static_cast<ArchiveKind>(entry.kind)) {
    case ArchiveKind::Stored:
      // Takes the uncompressed length, whereas AsStored above takes the stored length; an archive
      // has to carry both for a kind 0 entry.
      return CopyWithin(file, at, entry.uncompressedLength, bytes, reason);
    case ArchiveKind::SpbPicture: {
      if (!spb_picture) return Broken(reason, "SPB picture entry read as a file");
      // Clipping lets a stored length that is too long through to the decoder, which then decides
      // whether the picture is complete. On success `bytes` stays empty, as the result is in the
      // surface.
      SpbResult decoded = DecodeSpb(SubspanClipped(file, at, entry.storedLength), *spb_picture);
      if (!decoded.ok) return Broken(reason, decoded.reason);
      return ArchiveReadResult::Ok;
    }
    // ArchiveKind::Lzss has no case of its own and lands here with the unknown kinds. Ok does not
    // promise that `bytes` reached the uncompressed length.
    default:
      // The stored data may run up to the end of the archive and no further.
      DecodeLzss(SubspanClipped(file, at, entry.storedLength), entry.uncompressedLength,
                 state.archives.lzssWindow, bytes);
      return ArchiveReadResult::Ok;
  }
}

ArchiveReadResult ReadArchivedFile(EngineState& state, std::string_view name,
                                   std::vector<uint8_t>& bytes, Surface* spb_picture) {
  bytes.clear();
  if (!state.archives.archiveMode) return ArchiveReadResult::NotFound;
  std::optional<ArchiveEntryLocation> entry = FindArchiveEntry(state.archives, name);
  if (!entry) return ArchiveReadResult::NotFound;
  return ReadArchiveEntry(state, *entry, ArchiveDecoding::ByKind, bytes, spb_picture);
}

}  // namespace tarv
