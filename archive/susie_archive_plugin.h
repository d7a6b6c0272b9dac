// The calling contract of archive plug-ins (shared objects exporting
// "GetFileInfo" and "GetFile"), after the public Susie archive plug-in
// interface. The information record keeps that interface's 32-bit layout.
#pragma once

#include <cstdint>

namespace tarv {

#pragma pack(push, 1)
struct SusieFileInfo {
  uint8_t method[8];
  uint32_t position;  // where the plug-in finds the file again; 0 = not usable
  uint32_t compressedSize;
  uint32_t fileSize;
  int32_t timestamp;
  char path[200];
  char fileName[200];
  uint32_t crc;
};
#pragma pack(pop)

// Flag of GetFileInfo: compare names without regard to letter case.
inline constexpr unsigned kSusieIgnoreCase = 128;
// Flag of GetFile: the source is a file and the result goes to a file in
// the destination folder.
inline constexpr unsigned kSusieFileToFile = 0;

extern "C" {
// (archive path, offset of the archive in it, file name, flag, record) -> 0 on success.
using SusieGetFileInfo = int (*)(const char* archive, long offset, const char* name, unsigned flag,
                                 SusieFileInfo* info);
// (archive path, position from the record, destination folder, flag,
//  progress callback, user data) -> 0 on success.
using SusieGetFile = int (*)(const char* archive, long position, char* destination, unsigned flag,
                             void* progress, long user_data);
}

}  // namespace tarv
