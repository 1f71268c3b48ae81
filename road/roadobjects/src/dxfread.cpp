/*
 * Checks each DXF item against the group code the caller expects; on false the filer status
 * already holds the error, so callers simply return it.
 */
#include "dxfread.h"

#include "ed/aced.h"

namespace roadobjects {

bool ReadExpected(AcDbDxfFiler* filer, int code, resbuf& rb, bool versionItem) {
    rb = resbuf{};
    const Acad::ErrorStatus es = filer->readResBuf(&rb);
    if (es == Acad::eOk && rb.restype == code) return true;
    // Only an item that was really read can go back.
    if (es == Acad::eOk) filer->pushBackItem();
    filer->setFilerStatus(Acad::eInvalidDxfCode);
    if (versionItem)
        acutPrintf(L"\nError: expected object version group code %d", code);
    else
        acutPrintf(L"\nError: expected group code %d", code);
    return false;
}

} // namespace roadobjects
