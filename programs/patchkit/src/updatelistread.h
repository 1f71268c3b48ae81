// Reading a list's entries without its authentication: for LoadUpdateList,
// which authenticates first, and the fuzz target.
#pragma once

#include "patchkit/updatelist.h"

#include <string>
#include <vector>

namespace patchkit {

// The list's bytes (an XML document in the ANSI code page).
bool ReadUpdateListEntries(const std::string& bytes, const CString& version, const CString& servicePack,
                           std::vector<CUpdateInfo*>& kept);

} // namespace patchkit
