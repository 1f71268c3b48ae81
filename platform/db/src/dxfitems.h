// Reading helpers the entities' dxfInFields share; not part of the interface
// other folders use.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents2.h"
#include "db/dbfiler.h"

namespace dxfimpl {

// The point a group of the point kinds (10, 11 ...) carries.
inline AcGePoint3d pointOf(const resbuf& rb) {
    return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
}

// Reads groups and hands each to take until it returns false; the group it
// declined is pushed back for the next reader.
template <class F> void readItems(AcDbDxfFiler* f, F&& take) {
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk)
        if (!take(rb)) {
            f->pushBackItem();
            break;
        }
}

// A 3d polyline's or a mesh's vertex kind by its vertex flags (70): 16 a
// frame (control) vertex, 8 one a fit or smoothing made; and back.
inline AcDb::Vertex3dType vertex3dTypeOf(int flags) {
    return (flags & 16) ? AcDb::k3dControlVertex : (flags & 8) ? AcDb::k3dFitVertex : AcDb::k3dSimpleVertex;
}
inline int vertex3dFlags(AcDb::Vertex3dType type) {
    return type == AcDb::k3dControlVertex ? 16 : type == AcDb::k3dFitVertex ? 8 : 0;
}

// The flags (70) a drawing file gave a polyline or a vertex, kept in one
// number: as read, and those the object's state gave when it was read
// (`own`); -1 when none was read.
inline Adesk::Int32 fileFlags(int read, int own) {
    return static_cast<Adesk::Int32>((own & 0x7FFF) << 16 | (read & 0xFFFF));
}
// The flags to write for an object whose state gives `own`: the file's as
// read while the state gives what it gave then, else `own` with the read
// bits outside `held` (the bits the state gives, and those that name
// another kind of polyline or vertex).
inline Adesk::Int16 flagsToWrite(Adesk::Int32 kept, int own, int held) {
    if (kept < 0) return static_cast<Adesk::Int16>(own);
    const int read = kept & 0xFFFF;
    return static_cast<Adesk::Int16>((kept >> 16) == own ? read : own | (read & ~held));
}
// A POLYLINE's flags to write (flagsToWrite's) with the bits that tell its
// kind as readers tell it (16 a polygon mesh, else 64 a polyface mesh, else
// 8 a 3-D polyline, else a 2-D one): `kind` set, those of the kinds before
// it clear. (A damaged record read as the kind its last flags name may have
// given its class other flags first.)
inline Adesk::Int16 polylineFlagsOfKind(Adesk::Int16 flags, int kind) {
    const int before = kind == 16 ? 0 : kind == 64 ? 16 : kind == 8 ? 16 | 64 : 8 | 16 | 64;
    return static_cast<Adesk::Int16>((flags | kind) & ~before);
}

} // namespace dxfimpl

#pragma GCC visibility pop
