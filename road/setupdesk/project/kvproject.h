// The module's project services used by other modules: the last project
// opened (value "Project1" of the subkey "Recent Project List" of the
// product key in the current user's hive) and the membership of data files
// in the current project, through the one project pane.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

// What became of a file given to the current project.
enum class ProjectAddition {
    kAdded,          // listed now, the project saved
    kAlreadyListed,  // listed before (whatever the spelling of its path)
    kNoProject,      // no project pane, or no project open in it
    kNoFolder,       // no folder of the project takes the file's extension
    kNoRelativePath, // the project folder is no full path to list it from
    kNotSaved,       // the project file could not be written (the entry taken out again)
    kNoFileName,     // an empty file name (named on the command line)
};

class CKVProject {
public:
    // True when the value could be read.
    static bool GetLastProject(CString& path);
    static void SetLastProject(const wchar_t* path);
    // AddFileToProject with saving / RemoveFileFromProject on the one pane;
    // false when the pane does not exist or refuses the file.
    static bool AddToProject(const wchar_t* path);
    static bool RemoveFromProject(const wchar_t* path);
    // AddToProject with what became of the file; a file the project cannot
    // take is named on the command line with why.
    static ProjectAddition PutInProject(const wchar_t* path);
};

namespace DL {
bool AddToProject(const wchar_t* path);
ProjectAddition PutInProject(const wchar_t* path);
bool RemoveFromProject(const wchar_t* path);
} // namespace DL

namespace setupdesk {
// The product's registry key under the current user's hive.
CString ProductRegPath();
} // namespace setupdesk

#pragma GCC visibility pop
