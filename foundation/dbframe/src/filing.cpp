/*
 * Moves xdata, xrecords, point arrays and strings through AcDbDwgFiler objects and reduces an
 * object to a 16-byte digest. The xdata and xrecord functions take a plain filer, recover its
 * concrete class with AsFiler and leave the work to that class, so a filer of another kind is
 * refused. Point arrays are stored as a count followed by the points, with one count encoding
 * shared by writers and readers. initFilerClasses registers the filer classes with the ARX runtime
 * and removeFilerClasses takes them out again.
 */
#include "dbframe/filers.h"

#include "db/dbmain.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <cstdint>
#include <new>

namespace Tarvel {
namespace {

// A count of 0xFFFF is followed by the real count as a UInt32.
constexpr Adesk::UInt16 kLongListMark = 0xFFFF;

// dynamic_cast gives null for a null filer as well as for one of another class, so the callers
// need only one test.
template <class Filer> Filer* AsFiler(AcDbDwgFiler* filer) {
    return dynamic_cast<Filer*>(filer);
}

// 65534 goes out as one UInt16; 65535 equals the mark and therefore takes the long form, the mark
// first and then 65535 as UInt32. ReadCount depends on this exact boundary.
void WriteCount(AcDbDwgFiler* filer, int count) {
    if (count < kLongListMark) {
        filer->writeUInt16(static_cast<Adesk::UInt16>(count));
        return;
    }
    filer->writeUInt16(kLongListMark);
    filer->writeUInt32(static_cast<Adesk::UInt32>(count));
}

Acad::ErrorStatus ReadCount(AcDbDwgFiler* filer, std::uint32_t& count) {
    Adesk::UInt16 shortCount = 0;
    Acad::ErrorStatus es = filer->readUInt16(&shortCount);
    if (es != Acad::eOk) return es;
    count = shortCount;
    if (shortCount != kLongListMark) return Acad::eOk;
    Adesk::UInt32 longCount = 0;
    es = filer->readUInt32(&longCount);
    if (es == Acad::eOk) count = longCount;
    return es;
}

// Appends to what points already holds. The first failed read ends the loop, and points read
// before it stay in the array, so callers have to look at the status. The size of Point picks the
// 2-D or 3-D read at compile time.
template <class Point> Acad::ErrorStatus ReadPoints(AcDbDwgFiler* filer, AcArray<Point>& points) {
    if (!filer) return Acad::eInvalidInput;
    std::uint32_t count = 0;
    Acad::ErrorStatus es = ReadCount(filer, count);
    for (std::uint32_t i = 0; es == Acad::eOk && i < count; ++i) {
        Point p;
        if constexpr (sizeof(Point) == 2 * sizeof(double))
            es = filer->readPoint2d(&p);
        else
            es = filer->readPoint3d(&p);
        if (es == Acad::eOk) points.append(p);
    }
    return es;
}

} // namespace

CXdataFiler* createXdataFiler(AcDbDatabase* db) {
    return new (std::nothrow) CXdataFiler(db, true);
}

CXrecordFiler* createXrecordFiler() {
    return new (std::nothrow) CXrecordFiler();
}

Acad::ErrorStatus readXdata(AcDbObject* obj, const wchar_t* appName, AcDbDwgFiler* filer) {
    CXdataFiler* f = AsFiler<CXdataFiler>(filer);
    return f ? f->readFrom(obj, appName) : Acad::eNotThatKindOfClass;
}

Acad::ErrorStatus writeXdata(AcDbObject* obj, const wchar_t* appName, AcDbDwgFiler* filer) {
    CXdataFiler* f = AsFiler<CXdataFiler>(filer);
    return f ? f->writeTo(obj, appName) : Acad::eNotThatKindOfClass;
}

Acad::ErrorStatus readXrecord(AcDbObject* obj, const wchar_t* key, AcDbDwgFiler* filer) {
    CXrecordFiler* f = AsFiler<CXrecordFiler>(filer);
    return f ? f->readFrom(obj, key) : Acad::eNotThatKindOfClass;
}

Acad::ErrorStatus writeXrecord(AcDbObject* obj, const wchar_t* key, AcDbDwgFiler* filer) {
    CXrecordFiler* f = AsFiler<CXrecordFiler>(filer);
    return f ? f->writeTo(obj, key) : Acad::eNotThatKindOfClass;
}

Acad::ErrorStatus getObjectHash(const AcDbObject* obj, unsigned char digest[16]) {
    if (!obj || !digest) return Acad::eInvalidInput;
    CHashFiler filer;
    const Acad::ErrorStatus es = obj->dwgOutFields(&filer);
    if (es != Acad::eOk) return es;
    filer.getDigest(digest);
    return Acad::eOk;
}

Acad::ErrorStatus getObjectHash(const AcDbObjectId& id, unsigned char digest[16]) {
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(obj, id, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    es = getObjectHash(obj, digest);
    // Closed whether or not the hash succeeded; an object left open for read would block a later
    // open for write.
    obj->close();
    return es;
}

void writePoint2dArray(AcDbDwgFiler* filer, const AcArray<AcGePoint2d>& points) {
    if (!filer) return;
    WriteCount(filer, points.length());
    for (int i = 0; i < points.length(); ++i)
        filer->writePoint2d(points[i]);
}

void writePoint3dArray(AcDbDwgFiler* filer, const AcArray<AcGePoint3d>& points) {
    if (!filer) return;
    WriteCount(filer, points.length());
    for (int i = 0; i < points.length(); ++i)
        filer->writePoint3d(points[i]);
}

Acad::ErrorStatus readPoint2dArray(AcDbDwgFiler* filer, AcArray<AcGePoint2d>& points) {
    return ReadPoints(filer, points);
}

Acad::ErrorStatus readPoint3dArray(AcDbDwgFiler* filer, AcArray<AcGePoint3d>& points) {
    return ReadPoints(filer, points);
}

Acad::ErrorStatus readFilerString(AcDbDwgFiler* filer, CString& text) {
    if (!filer) return Acad::eInvalidInput;
    wchar_t* buffer = nullptr;
    const Acad::ErrorStatus es = filer->readString(&buffer);
    // text changes only after a successful read, and a null buffer becomes an empty string.
    if (es == Acad::eOk) text = buffer ? buffer : L"";
    acutDelString(buffer);
    return es;
}

void initFilerClasses() {
    CResbufFiler::rxInit();
    CXdataFiler::rxInit();
    CXrecordFiler::rxInit();
    CHashFiler::rxInit();
    acrxBuildClassHierarchy();
}

void removeFilerClasses() {
    // Derived classes first.
    for (AcRxClass** desc :
         {&CXdataFiler::gpDesc, &CXrecordFiler::gpDesc, &CHashFiler::gpDesc, &CResbufFiler::gpDesc}) {
        // Clearing the descriptor afterwards makes a second call skip it instead of deleting it
        // twice.
        if (*desc) deleteAcRxClass(*desc);
        *desc = nullptr;
    }
}

} // namespace Tarvel
