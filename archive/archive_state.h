// State of the archive subsystem.
#pragma once

namespace tarv {

struct ArchiveState {
  bool archiveMode = false;
};

}  // namespace tarv
