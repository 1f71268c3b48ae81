// The module's start and end of its services object (the module shell
// calls them).
#pragma once
#pragma GCC visibility push(default)

namespace Tarvel {

// Creates the services object and registers it as "KvApplicationServices";
// the built-in editor services are installed.
void initApplicationServices();
// Removes and destroys the services object when no module depends on it;
// false (and nothing released) while one does.
bool unloadApplicationServices();

} // namespace Tarvel

#pragma GCC visibility pop
