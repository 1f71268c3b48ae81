// Clean-up of the malicious start-up files "acad.lsp" and "acadapp.lsp" in
// the folders the CAD host searches.
#pragma once
#pragma GCC visibility push(default)

namespace KV {

// Moves the infected start-up files of the host's folder, the profile's
// support path, the work and installation folders (and the installation
// folder's subfolders) into a quarantine folder under the user's local data
// folder, tracing each move; a message box lists those that could not be moved.
void KillCadVirus();

} // namespace KV

#pragma GCC visibility pop
