#include "roadcore/model/corecalls.h"

#include "makerlibs/corelib.h"

#include "mfc/collections.h"
#include "win/files.h"

namespace DL {

bool CoreIsExist(const wchar_t* path) {
    if (path == nullptr || *path == 0) return false;
    return PathFileExists(path) != FALSE;
}

bool CoreReadLines(const wchar_t* path, CStringArray& lines) {
    return corelib::ReadTextLines(path, lines, L';');
}

bool CoreWriteLines(const wchar_t* path, const CStringArray& lines) {
    return corelib::WriteTextLines(path, lines, true);
}

int CoreSplit(const wchar_t* text, wchar_t separator, CStringArray& pieces) {
    CStringArray raw;
    corelib::SplitText(text, separator, raw);
    pieces.RemoveAll();
    for (INT_PTR i = 0; i < raw.GetSize(); ++i) {
        CString piece = raw[i];
        piece.Trim(L" \t");
        if (!piece.IsEmpty()) pieces.Add(piece);
    }
    return static_cast<int>(pieces.GetSize());
}

} // namespace DL
