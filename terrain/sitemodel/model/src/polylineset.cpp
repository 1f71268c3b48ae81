// The list of point lists a surface files raw.
#include "sitemodel/model/polylineset.h"

#include "sitemodel/base/filing.h"

#include "db/dbfiler.h"

// The set owns its lists through raw pointers, which the base array does not delete.
CCivilSetOfPolylines::~CCivilSetOfPolylines() {
    clear();
}

// Deletes the lists but keeps the length, leaving null slots. Nulling each slot makes a second
// call harmless, since deleting null does nothing.
void CCivilSetOfPolylines::clear() {
    for (int i = 0; i < length(); ++i) {
        delete at(i);
        at(i) = nullptr;
    }
}

// Resizing discards every list, even when the set grows. The slots are then set to null because
// clear, and so the destructor, deletes whatever they hold.
void CCivilSetOfPolylines::setLogicalLength(int count) {
    clear();
    AcArray<AcGePoint3dArray*>::setLogicalLength(count);
    for (int i = 0; i < count; ++i)
        at(i) = nullptr;
}

// A null slot is filed as a count of 0, so it reads back as an empty list, not as null.
Acad::ErrorStatus CCivilSetOfPolylines::dwgOutFields(AcDbDwgFiler* filer) const {
    filer->writeUInt32(static_cast<Adesk::UInt32>(length()));
    for (int i = 0; i < length(); ++i) {
        const AcGePoint3dArray* points = at(i);
        const int count = points != nullptr ? points->length() : 0;
        filer->writeUInt32(static_cast<Adesk::UInt32>(count));
        if (count > 0) filer->writeBytes(points->asArrayPtr(), static_cast<std::size_t>(count) * kPointBytes);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilSetOfPolylines::dwgInFields(AcDbDwgFiler* filer) {
    Adesk::UInt32 lists = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&lists); es != Acad::eOk) return es;
    // Every list files at least its count.
    if (!sitemodel::CountFits(filer, lists, 4)) return Acad::eInvalidInput;
    setLogicalLength(static_cast<int>(lists));
    for (int i = 0; i < length(); ++i) {
        Adesk::UInt32 count = 0;
        if (Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk) return es;
        if (!sitemodel::CountFits(filer, count, kPointBytes)) return Acad::eInvalidInput;
        auto* points = new AcGePoint3dArray(0, 8);
        // Stored before its points are read, so that a failed read still leaves the list owned by
        // the set.
        at(i) = points;
        points->setLogicalLength(static_cast<int>(count));
        if (count > 0) {
            if (Acad::ErrorStatus es =
                    filer->readBytes(points->asArrayPtr(), static_cast<std::size_t>(count) * kPointBytes);
                es != Acad::eOk)
                return es;
        }
    }
    return filer->filerStatus();
}
