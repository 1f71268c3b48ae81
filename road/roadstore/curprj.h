// The process-wide current project and the design-institute setting.
//
// The current project is either a project file's path or a project folder's
// path ending with a separator (the ground elevation editor sets it so). The
// project folder, where every road data file of the process lives, is its
// folder part without the trailing separator; without a current project it
// is the user's work folder.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace DL {

// Takes `path` as the current project when it names an existing file or
// folder and makes the project folder the process's current directory; the
// result is whether that directory could be set. A missing path changes
// nothing and gives false.
bool SetCurPrj(const wchar_t* path);
// The current project as stored (empty before the first SetCurPrj); true.
bool GetCurPrj(CString& path);
// The project folder without trailing separators: the current project's
// folder, else the work folder, else empty; always true.
bool GetCurPrjDir(CString& folder);
// The project's name (the current project's file title); false and empty
// without a current project.
bool GetCurPrjName(CString& name);

// The design-institute type in Sys\kvvrcfg.ini under the installation folder
// (section and key "设计院类型"). Set does nothing when the installation
// folder is unknown; Get gives -1 when the folder or the file is missing.
void SetUserType(int type);
int GetUserType();

// Forgets the current project (a process starting over; the tests).
void ResetCurPrj();

} // namespace DL

#pragma GCC visibility pop
