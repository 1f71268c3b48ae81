// Names that become part of a file path: a border's or a block's name is
// written as "<folder>\<name>.dwg", so it may hold none of the nine
// characters the file system forbids and may not climb out of the folder.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace roadframe {

// The nine characters, one after another, as the name dialogs show them.
inline constexpr const wchar_t* kForbiddenNameChars = L"/\\:*?\"<>|";

// The name is not empty, is not "." or "..", and holds none of the nine.
inline bool IsSafeFileName(const CString& name) {
    if (name.IsEmpty() || name == L"." || name == L"..") return false;
    return name.FindOneOf(kForbiddenNameChars) < 0;
}

} // namespace roadframe

#pragma GCC visibility pop
