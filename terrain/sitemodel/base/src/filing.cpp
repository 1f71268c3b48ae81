// The version header and the count checks every land model reader uses.
#include "sitemodel/base/filing.h"

#include "db/dbfiler.h"

namespace sitemodel {

// Measures by seeking to the end and back, so the position is unchanged on success. At byte 2 of a
// 6-byte record the answer is 4.
long long BytesLeft(AcDbDwgFiler* filer) {
    if (filer == nullptr) return -1;
    const Adesk::Int64 at = filer->tell();
    if (at < 0 || filer->seek(0, 2) != Acad::eOk) return -1;
    const Adesk::Int64 end = filer->tell();
    if (filer->seek(at, 0) != Acad::eOk || end < at) return -1;
    return end - at;
}

bool CountFits(AcDbDwgFiler* filer, unsigned long long count, unsigned minItemBytes) {
    const long long left = BytesLeft(filer);
    if (left < 0 || minItemBytes == 0) return true;
    // Divides the bytes left instead of multiplying the count, which could overflow: 2^63 items of
    // 2 bytes would wrap to 0 and seem to fit.
    if (count <= static_cast<unsigned long long>(left) / minItemBytes) return true;
    filer->setFilerStatus(Acad::eInvalidInput);
    return false;
}

Acad::ErrorStatus WriteVersion(AcDbDwgFiler* filer, Adesk::UInt32 version) {
    return filer->writeUInt32(version);
}

Acad::ErrorStatus ReadVersion(AcDbDwgFiler* filer, Adesk::UInt32 current, Adesk::UInt32& stored) {
    stored = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&stored); es != Acad::eOk) return es;
    // `stored` keeps the newer number here, while the filer's own status is left as it was.
    if (stored > current) return Acad::eMakeMeProxy;
    return filer->filerStatus();
}

} // namespace sitemodel
