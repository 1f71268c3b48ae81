// The current project as the road library's frame sees it: the project file,
// its folder (no trailing backslash) and its name. One place, so that the
// frame follows the road data library's notion of the current project.
#pragma once

#include "mfc/cstring.h"

namespace roadframe {

bool ProjectFile(CString& file);
bool ProjectDir(CString& folder);
bool ProjectName(CString& name);

} // namespace roadframe
