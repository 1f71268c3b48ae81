// The support-file clean-up that runs first at the loader's initialisation
// and at every drawing load: the host virus's files found on the search path
// are moved into the loader's quarantine and its line is taken out of the
// host's start-up files (modulekit/startupclean.h holds the rules). Nothing
// is deleted; every move and copy is traced ("KV::" lines).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace launchpad {

void CleanMaliciousSupportFiles();

// "<local application data>\Tarvel\launchpad\Quarantine\", made when
// missing; "" when it cannot be made.
CString LoaderQuarantineFolder();

} // namespace launchpad

#pragma GCC visibility pop
