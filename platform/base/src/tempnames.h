// The names of the temporaries written beside the files they replace, shared
// by the single-file save and the multi-file commit (base/atomicfile.h).
#pragma once
#pragma GCC visibility push(default)

#include <string>

namespace platform::tempnames {

// Twelve characters from an unpredictable source: 60 bits of name, each a
// digit or a lower-case letter up to 'v'.
std::string RandomSuffix();
// The folder of a native path: "." for a bare name, "/" for one at the root.
std::string FolderOf(const std::string& path);

} // namespace platform::tempnames

#pragma GCC visibility pop
