// Replacing a file whole: the bytes go to a temporary file in the same
// folder, which is flushed to the disk and renamed over the old one, so a
// crash or a full disk leaves the old file as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarv {

// True when `path` now holds exactly `bytes`.
bool ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out);
bool FileExists(const std::string& path);

// Tests stop a replacement after the temporary file was written and before
// the rename, as a crash there would.
void StopReplacementsBeforeRenameForTesting(bool stop);

}  // namespace tarv
