#include "project.h"

#include "commonkit/fileutil.h"
#include "commonkit/folders.h"

namespace roadframe {

bool ProjectDir(CString& folder) {
    CString found;
    if (!KV::GetSoftwareProjectDir(found)) return false;
    found.TrimRight(L'\\');
    folder = found;
    return true;
}

bool ProjectName(CString& name) {
    return KV::GetSoftwareProjectName(name);
}

bool ProjectFile(CString& file) {
    CString folder, name;
    if (!ProjectDir(folder) || !ProjectName(name)) return false;
    file = folder + L"\\" + name + L".dlproj";
    return true;
}

} // namespace roadframe
