// The subcommands of tvapack, the archive packer. Each returns the
// program's exit status and prints its own messages.
#pragma once

#include <cstdint>
#include <string>

namespace tarv::tools {

int CreateArchive(const std::string& archive_path, const std::string& folder,
                  uint32_t prefix_length);
int ListArchive(const std::string& archive_path, uint32_t prefix_length);
int ExtractArchive(const std::string& archive_path, const std::string& folder,
                   uint32_t prefix_length);

}  // namespace tarv::tools
