#include "db/dbfiler.h"
#include "db/dbpolymesh.h"
#include "db/lockedlayer.h"
#include "dbimpl.h"
#include "dxfitems.h"

#include <vector>

ACRX_DXF_DEFINE_MEMBERS(AcDbPolygonMeshVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERTEX, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbPolygonMesh, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, POLYLINE,
                        "Host Classes")

namespace {
constexpr Adesk::Int16 kMinGrid = 2, kMaxGrid = 256;
bool meshTypeOk(int type) {
    return type == AcDb::kSimpleMesh || type == AcDb::kQuadSurfaceMesh || type == AcDb::kCubicSurfaceMesh ||
           type == AcDb::kBezierSurfaceMesh;
}
// The flags a mesh holds: 16, the closings (1 in M, 32 in N); 8 and 64 name
// other kinds of polyline. Its vertices': 64, 16 frame and 8 smoothing (32
// and 128 name other kinds of vertex).
constexpr int kHeldMeshFlags = 1 | 8 | 16 | 32 | 64;
// The flags a mesh's state gives: 16, 1 closed in M, 32 closed in N.
int meshFlags(bool mClosed, bool nClosed) {
    return 16 | (mClosed ? 1 : 0) | (nClosed ? 32 : 0);
}
constexpr int kHeldMeshVertexFlags = 8 | 16 | 32 | 64 | 128;
bool gridSizeOk(Adesk::Int16 n) {
    return n >= kMinGrid && n <= kMaxGrid;
}
using dxfimpl::readItems;
} // namespace

// ---------------------------------------------------------------------------
// Vertices

AcDbPolygonMeshVertex::AcDbPolygonMeshVertex() = default;
AcDbPolygonMeshVertex::AcDbPolygonMeshVertex(const AcGePoint3d& p) : mPos(p) {}
Acad::ErrorStatus AcDbPolygonMeshVertex::setPosition(const AcGePoint3d& p) {
    assertWriteEnabled();
    mPos = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolygonMeshVertex::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    mPos = m * mPos;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolygonMeshVertex::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mPos);
    f->writeInt16(static_cast<Adesk::Int16>(dxfimpl::vertex3dFlags(mType)));
    f->writeInt32(mFileFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolygonMeshVertex::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mPos);
    Adesk::Int16 flags = 0;
    f->readInt16(&flags);
    mType = dxfimpl::vertex3dTypeOf(flags);
    f->readInt32(&mFileFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolygonMeshVertex::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbVertex");
    f->writeItem(100, L"AcDbPolygonMeshVertex");
    f->writeItem(10, mPos);
    f->writeInt16(70, dxfimpl::flagsToWrite(mFileFlags, 64 | dxfimpl::vertex3dFlags(mType), kHeldMeshVertexFlags));
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolygonMeshVertex::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    f->atSubclassData(L"AcDbVertex");
    if (!f->atSubclassData(L"AcDbPolygonMeshVertex")) return f->filerStatus();
    int flags = 0;
    bool hasFlags = false;
    readItems(f, [&](const resbuf& rb) {
        if (rb.restype == 10) {
            mPos.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
            return true;
        }
        if (rb.restype == 70) {
            flags = rb.resval.rint;
            hasFlags = true;
            mType = dxfimpl::vertex3dTypeOf(flags);
        }
        return rb.restype == 70;
    });
    if (hasFlags) mFileFlags = dxfimpl::fileFlags(flags, 64 | dxfimpl::vertex3dFlags(mType));
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// The mesh

struct AcDbPolygonMesh::Data {
    AcDbObjectIdArray ids;                       // vertices in the database
    std::vector<AcDbPolygonMeshVertex*> pending; // those of a mesh not yet in one
};

AcDbPolygonMesh::AcDbPolygonMesh() : mData(new Data) {}
AcDbPolygonMesh::~AcDbPolygonMesh() {
    for (AcDbPolygonMeshVertex* v : mData->pending)
        delete v;
    delete mData;
}

Acad::ErrorStatus AcDbPolygonMesh::setPolyMeshType(AcDb::PolyMeshType type) {
    if (!meshTypeOk(type)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mType = type;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolygonMesh::setMSize(Adesk::Int16 size) {
    if (!gridSizeOk(size)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mM = size;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolygonMesh::setNSize(Adesk::Int16 size) {
    if (!gridSizeOk(size)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mN = size;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolygonMesh::setMSurfaceDensity(Adesk::Int16 density) {
    if (!gridSizeOk(density)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mMDensity = density;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolygonMesh::setNSurfaceDensity(Adesk::Int16 density) {
    if (!gridSizeOk(density)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mNDensity = density;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolygonMesh::makeMClosed() {
    assertWriteEnabled();
    mMClosed = true;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolygonMesh::makeMOpen() {
    assertWriteEnabled();
    mMClosed = false;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolygonMesh::makeNClosed() {
    assertWriteEnabled();
    mNClosed = true;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolygonMesh::makeNOpen() {
    assertWriteEnabled();
    mNClosed = false;
    return Acad::eOk;
}

// Pending vertices move into the database once the mesh is in one.
void AcDbPolygonMesh::settle() const {
    AcDbDatabase* db = database();
    if (db == nullptr || mData->pending.empty()) return;
    for (AcDbPolygonMeshVertex* v : mData->pending) {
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

void AcDbPolygonMesh::subAddedToDatabase() {
    settle();
}

Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbPolygonMeshVertex* v) {
    AcDbObjectId id;
    return appendVertex(id, v);
}
Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbObjectId& id, AcDbPolygonMeshVertex* v) {
    id.setNull();
    if (v == nullptr) return Acad::eNullObjectPointer;
    if (v->database() != nullptr) return Acad::eAlreadyInDb;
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

Acad::ErrorStatus AcDbPolygonMesh::openVertex(AcDbVertex*& v, AcDbObjectId id, AcDb::OpenMode mode,
                                              bool openErased) const {
    v = nullptr;
    if (!mData->ids.contains(id)) return Acad::eKeyNotFound;
    return acdbOpenObject(v, id, mode, openErased);
}
AcDbObjectIdArray AcDbPolygonMesh::vertexIds() const {
    settle();
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : mData->ids)
        if (!id.isErased()) out.append(id);
    return out;
}
AcDbObjectIterator* AcDbPolygonMesh::vertexIterator() const {
    return AcDbObjectIterator::over(vertexIds());
}

Acad::ErrorStatus AcDbPolygonMesh::getGeomExtents(AcDbExtents& ext) const {
    ext = AcDbExtents();
    bool any = false;
    for (const AcDbObjectId& id : mData->ids)
        if (!id.isErased())
            if (auto* v = AcDbPolygonMeshVertex::cast(dbimpl::peek(id))) {
                ext.addPoint(v->position());
                any = true;
            }
    for (const AcDbPolygonMeshVertex* v : mData->pending) {
        ext.addPoint(v->position());
        any = true;
    }
    return any ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbPolygonMesh::transformBy(const AcGeMatrix3d& m) {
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
    for (AcDbPolygonMeshVertex* v : mData->pending)
        v->transformBy(m);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::subErase(bool erasing) {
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

void dbimpl::VertexAccess::setVertexIds(AcDbPolygonMesh* mesh, const AcDbObjectIdArray& ids) {
    mesh->assertWriteEnabled();
    mesh->mData->ids = ids;
}
void dbimpl::VertexAccess::setSurfaceTypeAsRead(AcDbPolygonMesh* mesh, int type) {
    mesh->assertWriteEnabled();
    mesh->mFileSurfaceType = dxfimpl::fileFlags(type, mesh->mType);
}

Acad::ErrorStatus AcDbPolygonMesh::dwgOutFields(AcDbDwgFiler* f) const {
    settle();
    AcDbEntity::dwgOutFields(f);
    f->writeInt16(static_cast<Adesk::Int16>(mType));
    f->writeInt16(mM);
    f->writeInt16(mN);
    f->writeInt16(mMDensity);
    f->writeInt16(mNDensity);
    f->writeBool(mMClosed);
    f->writeBool(mNClosed);
    f->writeInt32(mFileFlags);
    f->writeInt32(mFileSurfaceType);
    f->writeInt32(mData->ids.length());
    for (const AcDbObjectId& id : mData->ids)
        f->writeHardOwnershipId(id);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolygonMesh::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    Adesk::Int16 type = 0, m = 0, n = 0, md = 0, nd = 0;
    bool mClosed = false, nClosed = false;
    Adesk::Int32 count = 0;
    f->readInt16(&type);
    f->readInt16(&m);
    f->readInt16(&n);
    f->readInt16(&md);
    f->readInt16(&nd);
    f->readBool(&mClosed);
    f->readBool(&nClosed);
    Adesk::Int32 kept = -1, keptSurface = -1;
    f->readInt32(&kept);
    f->readInt32(&keptSurface);
    f->readInt32(&count);
    if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    if (!meshTypeOk(type) || !gridSizeOk(m) || !gridSizeOk(n) || !gridSizeOk(md) || !gridSizeOk(nd) ||
        count < 0 || count > kMaxGrid * kMaxGrid) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    mType = static_cast<AcDb::PolyMeshType>(type);
    mM = m;
    mN = n;
    mMDensity = md;
    mNDensity = nd;
    mMClosed = mClosed;
    mNClosed = nClosed;
    mFileFlags = kept;
    mFileSurfaceType = keptSurface;
    const bool copy = f->filerType() == AcDb::kCopyFiler;
    if (!copy) mData->ids.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < count; ++i) {
        AcDbHardOwnershipId id;
        f->readHardOwnershipId(&id);
        if (!copy) mData->ids.append(id);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolygonMesh::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbPolygonMesh");
    f->writeInt16(66, 1);
    f->writeItem(10, AcGePoint3d(0, 0, 0));
    f->writeInt16(70, dxfimpl::polylineFlagsOfKind(
                          dxfimpl::flagsToWrite(mFileFlags, meshFlags(mMClosed, mNClosed), kHeldMeshFlags), 16));
    f->writeInt16(71, mM);
    f->writeInt16(72, mN);
    f->writeInt16(73, mMDensity);
    f->writeInt16(74, mNDensity);
    f->writeInt16(75, dxfimpl::flagsToWrite(mFileSurfaceType, mType, ~0));
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolygonMesh::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbPolygonMesh")) return f->filerStatus();
    Adesk::Int16 flags = 16, type = mType, m = mM, n = mN, md = mMDensity, nd = mNDensity;
    bool hasFlags = false;
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 70:
            flags = rb.resval.rint;
            hasFlags = true;
            return true;
        case 71:
            m = rb.resval.rint;
            return true;
        case 72:
            n = rb.resval.rint;
            return true;
        case 73:
            md = rb.resval.rint;
            return true;
        case 74:
            nd = rb.resval.rint;
            return true;
        case 75:
            type = rb.resval.rint;
            return true;
        case 10:
        case 66:
            return true;
        default:
            return false;
        }
    });
    if (!meshTypeOk(type) || !gridSizeOk(m) || !gridSizeOk(n) || !gridSizeOk(md) || !gridSizeOk(nd)) {
        f->setFilerStatus(Acad::eInvalidInput);
        return f->filerStatus();
    }
    mType = static_cast<AcDb::PolyMeshType>(type);
    mM = m;
    mN = n;
    mMDensity = md;
    mNDensity = nd;
    mMClosed = (flags & 1) != 0;
    mNClosed = (flags & 32) != 0;
    if (hasFlags) mFileFlags = dxfimpl::fileFlags(flags, meshFlags(mMClosed, mNClosed));
    return f->filerStatus();
}

void acdbRegisterPolygonMeshClasses() {
    AcDbPolygonMeshVertex::rxInit();
    AcDbPolygonMesh::rxInit();
}
