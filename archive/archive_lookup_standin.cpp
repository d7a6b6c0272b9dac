// Stand-in until the archive reader exists: nothing is archived.
#include "archive/archive_lookup.h"

namespace tarv {

ArchiveReadResult ReadArchivedFile(EngineState& /*state*/, std::string_view /*name*/,
                                   std::vector<uint8_t>& /*bytes*/, Surface* /*spb_picture*/) {
  return ArchiveReadResult::NotFound;
}

}  // namespace tarv
