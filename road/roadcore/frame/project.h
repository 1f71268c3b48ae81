// The current project as the road library's frame sees it (the road data
// library's current project): the project file, its folder (no trailing
// backslash; the work folder without a project) and its name. Each is false
// when empty, so that no path is built on an empty folder.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace roadframe {

bool ProjectFile(CString& file);
bool ProjectDir(CString& folder);
bool ProjectName(CString& name);

} // namespace roadframe

#pragma GCC visibility pop
