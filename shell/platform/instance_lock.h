// One running copy per title folder: an flock on a lock file named from the
// folder's real path. The kernel releases it however the process ends.
#pragma once

namespace tarv::shell {

// Takes the lock for the current folder; false when another copy holds it.
// When no lock file can be made the engine runs anyway (true).
bool TakeInstanceLock();
// Releases the lock early (an error report lets a new copy start while its
// message is still shown); nothing when none is held.
void ReleaseInstanceLock();

}  // namespace tarv::shell
