// A list of point lists, filed as raw binary: a UInt32 count of lists,
// then per list a UInt32 count of points and the points as three doubles
// each (24 bytes). The set owns its point lists.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "ge/gearrays.h"

class AcDbDwgFiler;

class CCivilSetOfPolylines : public AcArray<AcGePoint3dArray*> {
public:
    // The filed size of a point.
    static constexpr unsigned kPointBytes = 24;

    CCivilSetOfPolylines() : AcArray<AcGePoint3dArray*>(0, 8) {}
    virtual ~CCivilSetOfPolylines();
    CCivilSetOfPolylines(const CCivilSetOfPolylines&) = delete;
    CCivilSetOfPolylines& operator=(const CCivilSetOfPolylines&) = delete;

    // Reading stops at the first filer error or at a count larger than the
    // bytes left (eInvalidInput, also set as the filer's status); the lists
    // read so far stay.
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    // Deletes every point list; the entries stay (null).
    void clear();
    // Deletes every point list, then holds `count` null entries.
    void setLogicalLength(int count);
};

#pragma GCC visibility pop
