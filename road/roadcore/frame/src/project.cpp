/*
 * Asks the road data library for the current project's file, folder and name; file and folder
 * leave the caller's text unchanged when the answer is empty.
 */
#include "roadcore/frame/project.h"

#include "roadstore/curprj.h"

namespace roadframe {

bool ProjectFile(CString& file) {
    CString path;
    DL::GetCurPrj(path);
    if (path.IsEmpty()) return false;
    file = path;
    return true;
}

bool ProjectDir(CString& folder) {
    CString found;
    DL::GetCurPrjDir(found);
    if (found.IsEmpty()) return false;
    folder = found;
    return true;
}

bool ProjectName(CString& name) {
    return DL::GetCurPrjName(name);
}

} // namespace roadframe
