#include "db/dbfiler.h"
#include "db/dbpolyface.h"
#include "db/lockedlayer.h"
#include "dbimpl.h"
#include "dxfitems.h"

#include <cstdlib>

namespace {
using dxfimpl::pointOf;
using dxfimpl::readItems;
// The flags a polyface mesh holds (64; 8 and 16 name other kinds of
// polyline) and its vertices and face records (192 a vertex, 128 a face;
// 32 names another kind of vertex). Their own flags are constant, so what a
// file gave is written back as read.
constexpr int kHeldPolyfaceFlags = 8 | 16 | 64;
constexpr int kHeldPolyfaceVertexFlags = 32 | 64 | 128;
} // namespace

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyFaceMeshVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERTEX, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbFaceRecord, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, VERTEX,
                        "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbPolyFaceMesh, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, POLYLINE,
                        "Host Classes")

// ---------------------------------------------------------------------------
// Position vertices

AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex() = default;
AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex(const AcGePoint3d& p) : mPos(p) {}
Acad::ErrorStatus AcDbPolyFaceMeshVertex::setPosition(const AcGePoint3d& p) {
    assertWriteEnabled();
    mPos = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyFaceMeshVertex::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    mPos = m * mPos;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyFaceMeshVertex::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mPos);
    f->writeInt32(mFileFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolyFaceMeshVertex::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mPos);
    f->readInt32(&mFileFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbVertex");
    f->writeItem(100, L"AcDbPolyFaceMeshVertex");
    f->writeItem(10, mPos);
    f->writeInt16(70, dxfimpl::flagsToWrite(mFileFlags, 192, kHeldPolyfaceVertexFlags));
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    f->atSubclassData(L"AcDbVertex");
    if (!f->atSubclassData(L"AcDbPolyFaceMeshVertex")) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 10:
            mPos = pointOf(rb);
            return true;
        case 70:
            mFileFlags = dxfimpl::fileFlags(rb.resval.rint, 192);
            return true;
        case 40:
        case 41:
        case 42:
        case 50:
        case 71:
        case 72:
        case 73:
        case 74:
        case 91:
            return true;
        default:
            return false;
        }
    });
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Face records

AcDbFaceRecord::AcDbFaceRecord() = default;
AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 a, Adesk::Int16 b, Adesk::Int16 c, Adesk::Int16 d)
    : mIdx{a, b, c, d} {}
Acad::ErrorStatus AcDbFaceRecord::getVertexAt(Adesk::UInt16 i, Adesk::Int16& v) const {
    if (i > 3) return Acad::eInvalidIndex;
    v = static_cast<Adesk::Int16>(std::abs(mIdx[i]));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFaceRecord::setVertexAt(Adesk::UInt16 i, Adesk::Int16 v) {
    if (i > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    Adesk::Int16 a = static_cast<Adesk::Int16>(std::abs(v));
    mIdx[i] = mIdx[i] < 0 ? static_cast<Adesk::Int16>(-a) : a;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFaceRecord::isEdgeVisibleAt(Adesk::UInt16 i, bool& visible) const {
    if (i > 3) return Acad::eInvalidIndex;
    visible = mIdx[i] >= 0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFaceRecord::makeEdgeVisibleAt(Adesk::UInt16 i) {
    if (i > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    mIdx[i] = static_cast<Adesk::Int16>(std::abs(mIdx[i]));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFaceRecord::makeEdgeInvisibleAt(Adesk::UInt16 i) {
    if (i > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    mIdx[i] = static_cast<Adesk::Int16>(-std::abs(mIdx[i]));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFaceRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    for (Adesk::Int16 v : mIdx)
        f->writeInt16(v);
    f->writeInt32(mFileFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbFaceRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    for (Adesk::Int16& v : mIdx)
        f->readInt16(&v);
    f->readInt32(&mFileFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbFaceRecord::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbVertex");
    f->writeItem(100, L"AcDbFaceRecord");
    f->writeItem(10, AcGePoint3d(0, 0, 0));
    f->writeInt16(70, dxfimpl::flagsToWrite(mFileFlags, 128, kHeldPolyfaceVertexFlags));
    for (int i = 0; i < 4; ++i)
        if (i < 3 || mIdx[i] != 0) f->writeInt16(71 + i, mIdx[i]);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbFaceRecord::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    f->atSubclassData(L"AcDbVertex");
    if (!f->atSubclassData(L"AcDbFaceRecord")) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 71:
        case 72:
        case 73:
        case 74:
            mIdx[rb.restype - 71] = rb.resval.rint;
            return true;
        case 70:
            mFileFlags = dxfimpl::fileFlags(rb.resval.rint, 128);
            return true;
        case 10:
        case 40:
        case 41:
        case 42:
        case 50:
        case 91:
            return true;
        default:
            return false;
        }
    });
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// The mesh

struct AcDbPolyFaceMesh::Data {
    AcDbObjectIdArray ids;            // vertices and faces in the database
    std::vector<AcDbVertex*> pending; // those of a mesh not yet in one
    // Counts of the parts appended (negative: to be counted again).
    int vertices = 0, faces = 0;
};

AcDbPolyFaceMesh::AcDbPolyFaceMesh() : mData(new Data) {}
AcDbPolyFaceMesh::~AcDbPolyFaceMesh() {
    for (AcDbVertex* v : mData->pending)
        delete v;
    delete mData;
}

// Pending vertices move into the database once the mesh is in one.
void AcDbPolyFaceMesh::settle() const {
    AcDbDatabase* db = database();
    if (db == nullptr || mData->pending.empty()) return;
    for (AcDbVertex* v : mData->pending) {
        AcDbObjectId id;
        if (v->layerId().isNull()) v->setPropertiesFrom(this);
        if (db->addAcDbObject(id, v) != Acad::eOk) {
            delete v;
            continue;
        }
        v->setOwnerId(objectId());
        v->close();
        mData->ids.append(id);
    }
    mData->pending.clear();
}

void AcDbPolyFaceMesh::subAddedToDatabase() {
    settle();
}

void AcDbPolyFaceMesh::meshData(std::vector<AcGePoint3d>& pts,
                                std::vector<std::array<Adesk::Int16, 4>>& faces) const {
    pts.clear();
    faces.clear();
    auto add = [&](const AcDbVertex* v) {
        if (auto* p = AcDbPolyFaceMeshVertex::cast(v))
            pts.push_back(p->position());
        else if (auto* r = AcDbFaceRecord::cast(v))
            faces.push_back(
                {r->signedIndexAt(0), r->signedIndexAt(1), r->signedIndexAt(2), r->signedIndexAt(3)});
    };
    for (const AcDbObjectId& id : mData->ids)
        if (!id.isErased()) add(AcDbVertex::cast(dbimpl::peek(id)));
    for (const AcDbVertex* v : mData->pending)
        add(v);
}

Adesk::Int16 AcDbPolyFaceMesh::numVertices() const {
    std::vector<AcGePoint3d> pts;
    std::vector<std::array<Adesk::Int16, 4>> faces;
    meshData(pts, faces);
    return static_cast<Adesk::Int16>(pts.size());
}
Adesk::Int16 AcDbPolyFaceMesh::numFaces() const {
    std::vector<AcGePoint3d> pts;
    std::vector<std::array<Adesk::Int16, 4>> faces;
    meshData(pts, faces);
    return static_cast<Adesk::Int16>(faces.size());
}

void AcDbPolyFaceMesh::counts() const {
    if (mData->vertices >= 0 && mData->faces >= 0) return;
    mData->vertices = numVertices();
    mData->faces = numFaces();
}

Acad::ErrorStatus AcDbPolyFaceMesh::append(AcDbObjectId& id, AcDbVertex* v) {
    assertWriteEnabled();
    settle();
    if (AcDbDatabase* db = database()) {
        v->setPropertiesFrom(this);
        Acad::ErrorStatus es = db->addAcDbObject(id, v);
        if (es != Acad::eOk) return es;
        v->setOwnerId(objectId());
        mData->ids.append(id);
    } else {
        mData->pending.push_back(v);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* v) {
    AcDbObjectId id;
    return appendVertex(id, v);
}
Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbObjectId& id, AcDbPolyFaceMeshVertex* v) {
    id.setNull();
    if (v == nullptr) return Acad::eNullObjectPointer;
    if (v->database() != nullptr) return Acad::eAlreadyInDb;
    counts();
    if (mData->faces > 0) return Acad::eInvalidInput; // vertices come first
    if (mData->vertices >= 32767) return Acad::eInvalidInput;
    Acad::ErrorStatus es = append(id, v);
    if (es == Acad::eOk) ++mData->vertices;
    return es;
}
Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* r) {
    AcDbObjectId id;
    return appendFaceRecord(id, r);
}
Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbObjectId& id, AcDbFaceRecord* r) {
    id.setNull();
    if (r == nullptr) return Acad::eNullObjectPointer;
    if (r->database() != nullptr) return Acad::eAlreadyInDb;
    counts();
    int n = mData->vertices, used = 0;
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
        int k = std::abs(r->signedIndexAt(i));
        if (k > n) return Acad::eInvalidIndex;
        used += k != 0;
    }
    if (used == 0) return Acad::eInvalidInput;
    if (mData->faces >= 32767) return Acad::eInvalidInput;
    Acad::ErrorStatus es = append(id, r);
    if (es == Acad::eOk) ++mData->faces;
    return es;
}

Acad::ErrorStatus AcDbPolyFaceMesh::openVertex(AcDbVertex*& v, AcDbObjectId id, AcDb::OpenMode mode,
                                               bool openErased) const {
    v = nullptr;
    if (!mData->ids.contains(id)) return Acad::eKeyNotFound;
    return acdbOpenObject(v, id, mode, openErased);
}
AcDbObjectIdArray AcDbPolyFaceMesh::vertexIds() const {
    settle();
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : mData->ids)
        if (!id.isErased()) out.append(id);
    return out;
}
AcDbObjectIterator* AcDbPolyFaceMesh::vertexIterator() const {
    return AcDbObjectIterator::over(vertexIds());
}

Acad::ErrorStatus AcDbPolyFaceMesh::getGeomExtents(AcDbExtents& ext) const {
    std::vector<AcGePoint3d> pts;
    std::vector<std::array<Adesk::Int16, 4>> faces;
    meshData(pts, faces);
    if (pts.empty()) return Acad::eInvalidExtents;
    ext = AcDbExtents();
    for (const AcGePoint3d& p : pts)
        ext.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    settle();
    // The vertices follow their mesh, whatever their layers.
    db::LockedLayerWrites follow;
    for (const AcDbObjectId& id : mData->ids) {
        AcDbEntity* v = nullptr;
        if (acdbOpenObject(v, id, AcDb::kForWrite, true) == Acad::eOk) {
            v->transformBy(m);
            v->close();
        }
    }
    for (AcDbVertex* v : mData->pending)
        v->transformBy(m);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::explode(AcDbVoidPtrArray& set) const {
    std::vector<AcGePoint3d> pts;
    std::vector<std::array<Adesk::Int16, 4>> faces;
    meshData(pts, faces);
    for (const auto& f : faces) {
        AcGePoint3d corner[4];
        bool visible[4] = {true, true, true, true};
        int n = 0;
        for (int i = 0; i < 4; ++i) {
            int k = std::abs(f[static_cast<size_t>(i)]);
            if (k == 0 || k > static_cast<int>(pts.size())) continue;
            corner[n] = pts[static_cast<size_t>(k - 1)];
            visible[n] = f[static_cast<size_t>(i)] > 0;
            ++n;
        }
        if (n == 0) continue;
        // Fewer corners repeat the last one; the closing edge keeps the
        // visibility of the last real corner.
        for (int i = n; i < 4; ++i) {
            corner[i] = corner[n - 1];
            visible[i] = visible[n - 1];
        }
        auto* face = new AcDbFace(corner[0], corner[1], corner[2], corner[3], visible[0], visible[1],
                                  visible[2], visible[3]);
        face->setPropertiesFrom(this);
        set.append(face);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subErase(bool erasing) {
    db::LockedLayerWrites follow;
    for (const AcDbObjectId& id : mData->ids) {
        AcDbObject* v = nullptr;
        if (acdbOpenAcDbObject(v, id, AcDb::kForWrite, true) == Acad::eOk) {
            if (v->isErased() != erasing) v->erase(erasing);
            v->close();
        }
    }
    return Acad::eOk;
}

void dbimpl::VertexAccess::setVertexIds(AcDbPolyFaceMesh* mesh, const AcDbObjectIdArray& ids) {
    mesh->assertWriteEnabled();
    mesh->mData->ids = ids;
    mesh->mData->vertices = mesh->mData->faces = -1;
}

Acad::ErrorStatus AcDbPolyFaceMesh::dwgOutFields(AcDbDwgFiler* f) const {
    settle();
    AcDbEntity::dwgOutFields(f);
    f->writeInt32(mFileFlags);
    f->writeInt32(mFileCurveType);
    f->writeInt32(mData->ids.length());
    for (const AcDbObjectId& id : mData->ids)
        f->writeHardOwnershipId(id);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolyFaceMesh::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readInt32(&mFileFlags);
    f->readInt32(&mFileCurveType);
    Adesk::Int32 n = 0;
    f->readInt32(&n);
    if (n < 0 || n > 50000000) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    bool copy = f->filerType() == AcDb::kCopyFiler;
    if (!copy) mData->ids.setLogicalLength(0);
    mData->vertices = mData->faces = -1;
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcDbHardOwnershipId id;
        f->readHardOwnershipId(&id);
        if (!copy) mData->ids.append(id);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolyFaceMesh::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbPolyFaceMesh");
    f->writeInt16(66, 1);
    f->writeItem(10, AcGePoint3d(0, 0, 0));
    f->writeInt16(70, dxfimpl::polylineFlagsOfKind(dxfimpl::flagsToWrite(mFileFlags, 64, kHeldPolyfaceFlags), 64));
    f->writeInt16(71, numVertices());
    f->writeInt16(72, numFaces());
    if (const Adesk::Int16 surface = dxfimpl::flagsToWrite(mFileCurveType, 0, ~0); surface != 0)
        f->writeInt16(75, surface);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolyFaceMesh::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbPolyFaceMesh")) return f->filerStatus();
    // The counts follow from the vertices and faces appended.
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 10:
        case 39:
        case 40:
        case 41:
            return true;
        case 70:
            mFileFlags = dxfimpl::fileFlags(rb.resval.rint, 64);
            return true;
        case 75:
            mFileCurveType = dxfimpl::fileFlags(rb.resval.rint, 0);
            return true;
        case 66:
        case 71:
        case 72:
        case 73:
        case 74:
        case 210:
            return true;
        default:
            return false;
        }
    });
    return f->filerStatus();
}

void acdbRegisterPolyFaceClasses() {
    AcDbPolyFaceMeshVertex::rxInit();
    AcDbFaceRecord::rxInit();
    AcDbPolyFaceMesh::rxInit();
}
