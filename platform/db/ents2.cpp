/*
 * Implements old-style 2-D and 3-D polylines with their vertices, ellipses, four-point entities,
 * and xlines and rays: geometry queries, edits, and transfer through DWG and DXF filers. A
 * polyline keeps its vertices as pending objects it owns until it has a database, and from then on
 * as ids of database objects. Its curve queries run on an equivalent lightweight polyline, or on a
 * chain of straight segments when a 3-D polyline is not flat. Flags read from DXF are stored
 * beside the type decoded from them, so that they can be written back. Setters that refuse a value
 * do so before assertWriteEnabled, which leaves the entity unchanged. DWG fields carry no tags, so
 * each dwgInFields has to read them in the order its dwgOutFields wrote them.
 */
#include "curvegeom.h"
#include "db/dbents2.h"
#include "db/dbfiler.h"
#include "db/lockedlayer.h"
#include "dbimpl.h"
#include "dxfitems.h"
#include "ge/elliparc3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace dbgeom;

namespace {
using dxfimpl::pointOf;
using dxfimpl::readItems;
using ge::kOnCurveTol;

// The vertex flags a 2-D vertex's kind gives: 1 made by curve fitting, 8
// spline fit, 16 spline frame. A 2-D vertex holds these, and bit 2 (a
// curve-fit tangent given) with its tangent; 32, 64 and 128 name other
// kinds of vertex.
int vertex2dFlags(AcDb::Vertex2dType type) {
    // At most one bit results, because the kinds exclude each other; a plain vertex gives 0. Bit 2
    // cannot come from here, since it depends on a tangent and not on the kind.
    return type == AcDb::k2dCurveFitVertex    ? 1
           : type == AcDb::k2dSplineFitVertex ? 8
           : type == AcDb::k2dSplineCtlVertex ? 16
                                              : 0;
}
// Adds up to 249. Bit 2 is left out because it comes and goes with the tangent while the kind
// stays the same.
constexpr int kHeld2dVertexFlags = 1 | 8 | 16 | 32 | 64 | 128;
// A 3-D polyline's vertex: 32, and 16 frame or 8 fit (64 and 128 name
// other kinds).
constexpr int kHeld3dVertexFlags = 8 | 16 | 32 | 64 | 128;
// A 2-D polyline: 1 closed, 2 curve-fit, 4 spline-fit, 128 linetype
// through the vertices; 8, 16 and 64 name other kinds of polyline.
constexpr int kHeld2dPolylineFlags = 1 | 2 | 4 | 8 | 16 | 64 | 128;
// The curve type (75) of a spline-fit polyline: 5 quadratic, 6 cubic; other
// values a file gives (8 Bezier ...) are kept as read while the polyline's
// type is the one it was read as.
int curveType2d(AcDb::Poly2dType type) {
    // Simple and curve-fit polylines both give 0. The DXF output tells them apart by flag 2, not
    // by this number.
    return type == AcDb::k2dQuadSplinePoly ? 5 : type == AcDb::k2dCubicSplinePoly ? 6 : 0;
}
int curveType3d(AcDb::Poly3dType type) {
    // The same two codes as in 2-D, but from a separate enum; a simple polyline gives 0.
    return type == AcDb::k3dQuadSplinePoly ? 5 : type == AcDb::k3dCubicSplinePoly ? 6 : 0;
}
int polyline2dFlags(bool closed, AcDb::Poly2dType type, bool plinegen) {
    // Quadratic and cubic share bit 4 and are told apart by the curve type (75). A closed cubic
    // polyline with plinegen gives 1 + 4 + 128 = 133.
    return (closed ? 1 : 0) | (type == AcDb::k2dFitCurvePoly ? 2 : 0) |
           (type == AcDb::k2dQuadSplinePoly || type == AcDb::k2dCubicSplinePoly ? 4 : 0) | (plinegen ? 128 : 0);
}
// A 3-D polyline: 8, 1 closed, 4 spline-fit (16 and 64 name other kinds).
constexpr int kHeld3dPolylineFlags = 1 | 4 | 8 | 16 | 64;
} // namespace

// ---------------------------------------------------------------------------
// Vertices

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbVertex, AcDbEntity)
ACRX_DXF_DEFINE_MEMBERS(AcDb2dVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, VERTEX,
                        "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERTEX, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbSequenceEnd, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, SEQEND,
                        "Host Classes")

AcDb2dVertex::AcDb2dVertex() = default;
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& p, double b, double s, double e)
    : mPos(p), mBulge(b), mStartWidth(s), mEndWidth(e) {}
// AcDb2dPolyline::transformBy moves its vertices through this method, so moving the whole polyline
// drops their tangents as well.
Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& p) {
    assertWriteEnabled();
    mPos = p;
    // The file's tangent no longer holds.
    if (mFileFlags >= 0) mFileFlags &= ~2;
    // The angle is of use just while bit 2 is set, as dxfOutFields writes group 50 under that bit
    // alone.
    mTangent = 0;
    return Acad::eOk;
}
// Refuses NaN and infinities. A bulge is the tangent of a quarter of the arc's included angle: 0
// is a straight segment, 1 a half circle, and the sign gives the turning direction.
Acad::ErrorStatus AcDb2dVertex::setBulge(double b) {
    if (!std::isfinite(b)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mBulge = b;
    return Acad::eOk;
}
// Zero is a valid width; a negative one is refused before the vertex is touched.
Acad::ErrorStatus AcDb2dVertex::setStartWidth(double w) {
    if (w < 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    mStartWidth = w;
    return Acad::eOk;
}
Acad::ErrorStatus AcDb2dVertex::setEndWidth(double w) {
    if (w < 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    mEndWidth = w;
    return Acad::eOk;
}
// Moves the stored point and leaves bulge and widths alone. AcDb2dPolyline::transformBy does not
// come through here: its vertices hold coordinates in the polyline's plane, so it works out
// position, bulge and widths itself.
Acad::ErrorStatus AcDb2dVertex::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    mPos = m * mPos;
    // A negative value is left as it is, because clearing bit 2 would alter it: -1 would become
    // -3.
    if (mFileFlags >= 0) mFileFlags &= ~2;
    mTangent = 0;
    return Acad::eOk;
}
// The file flags and the tangent go along with the geometry, so a vertex that passes through DWG
// can still write them to DXF later.
Acad::ErrorStatus AcDb2dVertex::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mPos);
    f->writeDouble(mBulge);
    f->writeDouble(mStartWidth);
    f->writeDouble(mEndWidth);
    // The enum's number itself is stored, so renumbering Vertex2dType would change the meaning of
    // data already written.
    f->writeInt16(static_cast<Adesk::Int16>(mType));
    f->writeInt32(mFileFlags);
    f->writeDouble(mTangent);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb2dVertex::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mPos);
    f->readDouble(&mBulge);
    f->readDouble(&mStartWidth);
    f->readDouble(&mEndWidth);
    // Read through an Int16 because the filer cannot fill the enum directly; the start value of 0
    // keeps the cast defined if nothing is read.
    Adesk::Int16 t = 0;
    f->readInt16(&t);
    mType = static_cast<AcDb::Vertex2dType>(t);
    f->readInt32(&mFileFlags);
    f->readDouble(&mTangent);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb2dVertex::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbVertex");
    f->writeItem(100, L"AcDb2dVertex");
    f->writeItem(10, mPos);
    // Zero widths and a zero bulge are left out. The reader leaves a member as it stands when its
    // group is missing, so the value comes back just when the member was 0 beforehand.
    if (mStartWidth != 0) f->writeItem(40, mStartWidth);
    if (mEndWidth != 0) f->writeItem(41, mEndWidth);
    if (mBulge != 0) f->writeItem(42, mBulge);
    // Vertex flags: 1 made by curve fitting, 8 spline fit, 16 spline frame;
    // those of the file while the kind is the one they gave, with the
    // tangent (2, 50) while the vertex has not moved.
    const Adesk::Int16 flags = dxfimpl::flagsToWrite(mFileFlags, vertex2dFlags(mType), kHeld2dVertexFlags);
    f->writeInt16(70, flags);
    // Group 50 goes with bit 2 in the flags really written; dxfInFields drops an angle that comes
    // without the bit.
    if (flags & 2) f->writeItem(50, mTangent);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb2dVertex::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    // The result is not used: the AcDb2dVertex marker alone decides whether vertex data is read.
    f->atSubclassData(L"AcDbVertex");
    if (!f->atSubclassData(L"AcDb2dVertex")) return f->filerStatus();
    // Flags and tangent are gathered first and judged after the loop, because group 50 may come
    // before the group 70 that says whether it counts.
    int flags = 0;
    bool hasFlags = false;
    double tangent = 0;
    // The function answers true for a group it takes and false for one it does not know.
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 10:
            mPos = pointOf(rb);
            return true;
        case 40:
            mStartWidth = rb.resval.rreal;
            return true;
        case 41:
            mEndWidth = rb.resval.rreal;
            return true;
        case 42:
            mBulge = rb.resval.rreal;
            return true;
        case 70:
            flags = rb.resval.rint;
            hasFlags = true;
            // Tested from the highest bit down, so frame wins over fit and fit over curve-fit:
            // flags 17 give a spline control vertex and 9 a spline fit vertex.
            mType = (rb.resval.rint & 16)  ? AcDb::k2dSplineCtlVertex
                    : (rb.resval.rint & 8) ? AcDb::k2dSplineFitVertex
                    : (rb.resval.rint & 1) ? AcDb::k2dCurveFitVertex
                                           : AcDb::k2dVertex;
            return true;
        case 50:
            tangent = rb.resval.rreal;
            return true;
        // These groups are accepted and their values dropped; no member holds them.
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
    // Without a group 70 the stored file flags and tangent stay as they were.
    if (hasFlags) {
        // Passes the raw flags together with those the decoded kind would give by itself. Flags
        // 17, for example, decode to a control vertex, whose own flags are 16.
        mFileFlags = dxfimpl::fileFlags(flags, vertex2dFlags(mType));
        mTangent = (flags & 2) ? tangent : 0;
    }
    return f->filerStatus();
}

AcDb3dPolylineVertex::AcDb3dPolylineVertex() = default;
AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& p) : mPos(p) {}
Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& p) {
    assertWriteEnabled();
    mPos = p;
    return Acad::eOk;
}
// The position is in world coordinates, unlike that of a 2-D vertex, so the matrix applies to it
// directly. AcDbPolylineBase::transformBy calls this for each vertex of a 3-D polyline.
Acad::ErrorStatus AcDb3dPolylineVertex::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    mPos = m * mPos;
    return Acad::eOk;
}
Acad::ErrorStatus AcDb3dPolylineVertex::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mPos);
    // Stored as the flag bits of the type and not as the enum's number, which is how the 2-D
    // vertex does it; vertex3dTypeOf turns the bits back when reading.
    f->writeInt16(static_cast<Adesk::Int16>(dxfimpl::vertex3dFlags(mType)));
    f->writeInt32(mFileFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb3dPolylineVertex::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mPos);
    Adesk::Int16 flags = 0;
    f->readInt16(&flags);
    mType = dxfimpl::vertex3dTypeOf(flags);
    f->readInt32(&mFileFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb3dPolylineVertex::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbVertex");
    f->writeItem(100, L"AcDb3dPolylineVertex");
    f->writeItem(10, mPos);
    // Bit 32 marks a vertex of a 3-D polyline and is added here because the type alone does not
    // stand for it.
    f->writeInt16(70, dxfimpl::flagsToWrite(mFileFlags, 32 | dxfimpl::vertex3dFlags(mType), kHeld3dVertexFlags));
    return f->filerStatus();
}
Acad::ErrorStatus AcDb3dPolylineVertex::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    f->atSubclassData(L"AcDbVertex");
    if (!f->atSubclassData(L"AcDb3dPolylineVertex")) return f->filerStatus();
    int flags = 0;
    bool hasFlags = false;
    readItems(f, [&](const resbuf& rb) {
        if (rb.restype == 10) mPos = pointOf(rb);
        // If group 70 comes twice, the last one sets both the flags and the type, so the two stay
        // in step.
        if (rb.restype == 70) {
            flags = rb.resval.rint;
            hasFlags = true;
            mType = dxfimpl::vertex3dTypeOf(flags);
        }
        return rb.restype == 10 || rb.restype == 70;
    });
    // Done after the loop, when the type is final. The second argument has to be built as in
    // dxfOutFields, since both describe the flags the vertex would have by its type alone.
    if (hasFlags) mFileFlags = dxfimpl::fileFlags(flags, 32 | dxfimpl::vertex3dFlags(mType));
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Old-style polylines

struct AcDbPolylineBase::Data {
    // In vertex order. Erased vertices keep their place here, so they are back in position when
    // they are unerased; readers have to skip them.
    AcDbObjectIdArray ids;            // vertices in the database
    // Owned by the polyline and kept in vertex order. They leave this list either when
    // SettleAccess::run hands them to the database or when they are deleted.
    std::vector<AcDbVertex*> pending; // vertices of a polyline not yet in one
    // The closing segment follows from this flag; the first vertex is not stored a second time.
    bool closed = false;
    // A 2-D polyline's linetype runs on through its vertices (flag 128), as
    // a file gives it.
    bool plinegen = false;
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbPolylineBase, AcDbCurve)
ACRX_DXF_DEFINE_MEMBERS(AcDb2dPolyline, AcDbPolylineBase, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        POLYLINE, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolyline, AcDbPolylineBase, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        POLYLINE, "Host Classes")

AcDbPolylineBase::AcDbPolylineBase() : mBase(new Data) {}
// Deletes the pending vertices only. Those listed in ids belong to the database and are left
// alone.
AcDbPolylineBase::~AcDbPolylineBase() {
    for (AcDbVertex* v : mBase->pending)
        delete v;
    delete mBase;
}

// Moves pending vertices into the polyline's database and turns them into ids. It takes the two
// lists by reference, so const methods such as vertexIds can settle them too.
struct SettleAccess {
    static void run(const AcDbPolylineBase* pl, AcDbObjectIdArray& ids, std::vector<AcDbVertex*>& pending) {
        AcDbDatabase* db = pl->database();
        // Nothing to do without a database or without pending vertices, so callers may run this as
        // often as they like.
        if (db == nullptr || pending.empty()) return;
        for (AcDbVertex* v : pending) {
            AcDbObjectId id;
            // A vertex that already has a layer keeps its own properties; one without takes those
            // of the polyline.
            if (v->layerId().isNull()) v->setPropertiesFrom(pl);
            // A vertex the database refuses is deleted and left out of ids, since the list is
            // cleared below and nothing else would own it.
            if (db->addAcDbObject(id, v) != Acad::eOk) {
                delete v;
                continue;
            }
            // The owner is set while the vertex is still open from addAcDbObject. After close the
            // pointer is given up and the id alone is kept.
            v->setOwnerId(pl->objectId());
            v->close();
            ids.append(id);
        }
        // Cleared without deleting: by now each vertex either belongs to the database or has been
        // deleted above.
        pending.clear();
    }
};

// Settles the vertices that were appended before the polyline had a database. Later calls from
// other methods then find nothing pending.
void AcDbPolylineBase::subAddedToDatabase() {
    SettleAccess::run(this, mBase->ids, mBase->pending);
}

Acad::ErrorStatus AcDbPolylineBase::appendVertex(AcDbVertex* v) {
    AcDbObjectId id;
    return appendVertex(id, v);
}
// Adds a vertex at the end. On an error the caller still owns it. On success a polyline without a
// database takes ownership and id stays null; in a database the vertex gets an id and is left
// open, so the caller has to close it.
Acad::ErrorStatus AcDbPolylineBase::appendVertex(AcDbObjectId& id, AcDbVertex* v) {
    id.setNull();
    if (v == nullptr) return Acad::eNullObjectPointer;
    if (v->database() != nullptr) return Acad::eAlreadyInDb;
    // A 2-D polyline takes 2-D vertices; otherwise a 3-D polyline vertex is asked for. Mixed kinds
    // would break methods that treat the vertices as one sort.
    bool wantKind = AcDb2dPolyline::cast(this) ? AcDb2dVertex::cast(v) != nullptr
                                               : AcDb3dPolylineVertex::cast(v) != nullptr;
    if (!wantKind) return Acad::eWrongObjectType;
    assertWriteEnabled();
    // Earlier pending vertices have to be in ids before the new one is appended, or the order of
    // the vertices would change.
    SettleAccess::run(this, mBase->ids, mBase->pending);
    if (AcDbDatabase* db = database()) {
        // Here the vertex takes the polyline's properties even if it has a layer, unlike the
        // vertices settled from the pending list.
        v->setPropertiesFrom(this);
        Acad::ErrorStatus es = db->addAcDbObject(id, v);
        if (es != Acad::eOk) return es;
        v->setOwnerId(objectId());
        mBase->ids.append(id);
    } else {
        mBase->pending.push_back(v);
    }
    return Acad::eOk;
}
// Appends the vertex first, which brings the checks and the ownership rules of appendVertex, then
// moves it from the end to its place before index. With A, B, C and index B, the list is A, B, C,
// v for a moment and ends as A, v, B, C.
Acad::ErrorStatus AcDbPolylineBase::insertVertexAt(const AcDbVertex* index, AcDbVertex* v) {
    if (v == nullptr) return Acad::eNullObjectPointer;
    AcDbObjectId id;
    Acad::ErrorStatus es = appendVertex(id, v);
    if (es != Acad::eOk) return es;
    if (database() == nullptr) {
        // Before index (null: first).
        auto& p = mBase->pending;
        // Taken off before the position is looked up, because pop_back could invalidate the
        // iterator. An index that is not in the list gives end(), so the vertex goes last.
        p.pop_back();
        auto at = index ? std::find(p.begin(), p.end(), index) : p.begin();
        p.insert(at, v);
        return Acad::eOk;
    }
    // The same move on the list of ids: take the new id off the end, then insert it in its place.
    mBase->ids.removeLast();
    int at = 0;
    // find writes the position into at. A null index leaves 0, the front; an index that is not
    // found gives the length without the new id, which is the end.
    if (index && !mBase->ids.find(index->objectId(), at)) at = mBase->ids.length();
    mBase->ids.insertAt(at, id);
    return Acad::eOk;
}
// Opens a vertex of this polyline only: an id not in its list is refused with eKeyNotFound, even
// if it names some other vertex. v is null on that refusal.
Acad::ErrorStatus AcDbPolylineBase::openVertex(AcDbVertex*& v, AcDbObjectId id, AcDb::OpenMode mode,
                                               bool openErased) const {
    v = nullptr;
    if (!mBase->ids.contains(id)) return Acad::eKeyNotFound;
    return acdbOpenObject(v, id, mode, openErased);
}
// Settles first, then lists the ids that are not erased. Vertices still pending, in a polyline
// without a database, have no ids and are not listed.
AcDbObjectIdArray AcDbPolylineBase::vertexIds() const {
    SettleAccess::run(this, mBase->ids, mBase->pending);
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : mBase->ids)
        if (!id.isErased()) out.append(id);
    return out;
}
// Walks the ids gathered at this call, so erased vertices are left out.
AcDbObjectIterator* AcDbPolylineBase::vertexIterator() const {
    return AcDbObjectIterator::over(vertexIds());
}
// Sets the flag and adds no vertex.
Acad::ErrorStatus AcDbPolylineBase::makeClosed() {
    assertWriteEnabled();
    mBase->closed = true;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolylineBase::makeOpen() {
    assertWriteEnabled();
    mBase->closed = false;
    return Acad::eOk;
}
bool AcDbPolylineBase::isClosed() const {
    return mBase->closed;
}
// Counts the vertices vertexData gathers: pending ones are included and erased ones are not.
// Spline frame vertices count too, although the 2-D toPolyline leaves them out.
int AcDbPolylineBase::numVertices() const {
    std::vector<AcGePoint3d> pts;
    std::vector<double> b;
    vertexData(pts, b);
    return static_cast<int>(pts.size());
}

// Gathers world positions and bulges in vertex order; the two lists have equal length. It does not
// settle pending vertices but reads them after the ids, which gives the same order as settling
// would.
void AcDbPolylineBase::vertexData(std::vector<AcGePoint3d>& pts, std::vector<double>& bulges) const {
    pts.clear();
    bulges.clear();
    auto add = [&](const AcDbVertex* v) {
        if (const AcDb2dVertex* v2 = AcDb2dVertex::cast(v)) {
            const AcDb2dPolyline* self = AcDb2dPolyline::cast(this);
            // A 2-D vertex holds plane coordinates, so its polyline has to turn them into a world
            // point using its normal and elevation.
            pts.push_back(self ? self->vertexPosition(*v2) : v2->position());
            bulges.push_back(v2->bulge());
        } else if (const AcDb3dPolylineVertex* v3 = AcDb3dPolylineVertex::cast(v)) {
            pts.push_back(v3->position());
            // A 3-D polyline has no arcs; the 0 keeps both lists the same length.
            bulges.push_back(0);
        }
    };
    for (const AcDbObjectId& id : mBase->ids)
        if (!id.isErased()) add(AcDbVertex::cast(dbimpl::peek(id)));
    for (const AcDbVertex* v : mBase->pending)
        add(v);
}

// The curve protocol runs on the equivalent lightweight polyline; a 3d
// polyline out of plane runs on its chain of straight segments (parameter =
// vertex index + the fraction of the segment, as on a lightweight
// polyline). Without vertices the queries fail (eDegenerateGeometry).
namespace {
// Straight segments through world points, with the running length at each point. pts and dist have
// equal length, and build has to run before the queries.
struct Chain3d {
    std::vector<AcGePoint3d> pts; // the closing vertex repeated when closed
    std::vector<double> dist;     // distance at each vertex
    // Gives -1 for no points and 0 for a single one, so callers test for less than 1.
    int segments() const { return static_cast<int>(pts.size()) - 1; }
    double length() const { return dist.empty() ? 0 : dist.back(); }
    // For (0,0,0), (3,0,0), (3,0,4) the distances are 0, 3, 7. When closed, the first point is
    // added again and its distance is 7 + 5 = 12.
    void build(std::vector<AcGePoint3d> p, bool closed) {
        pts = std::move(p);
        // A single point is not repeated, as that would make a segment of no length.
        if (closed && pts.size() > 1) pts.push_back(pts.front());
        dist.assign(pts.size(), 0.0);
        for (size_t i = 1; i < pts.size(); ++i)
            dist[i] = dist[i - 1] + pts[i].distanceTo(pts[i - 1]);
    }
    // The segment of a parameter and the fraction along it.
    bool locate(double t, int& seg, double& f) const {
        // Parameters may lie outside 0 to n by the tolerance; anything further off fails and
        // leaves seg and f untouched.
        int n = segments();
        if (n < 1 || t < -kOnCurveTol || t > n + kOnCurveTol) return false;
        t = std::clamp(t, 0.0, static_cast<double>(n));
        // The last parameter belongs to the end of the last segment, since no segment starts
        // there. With three segments, 3 gives segment 2 and fraction 1, while 1.25 gives segment 1
        // and fraction 0.25.
        seg = std::min(static_cast<int>(std::floor(t)), n - 1);
        f = t - seg;
        return true;
    }
    // Needs the point after seg to exist, which locate ensures.
    AcGePoint3d at(int seg, double f) const { return pts[seg] + (pts[seg + 1] - pts[seg]) * f; }
    // The nearest point (param and point); extend prolongs the end segments
    // of an open chain.
    void closest(const AcGePoint3d& g, bool extend, bool closed, double& param, AcGePoint3d& on) const {
        // A negative value means no candidate yet. Without segments the loop does not run, and
        // param and on keep what the caller put there.
        double best = -1;
        int n = segments();
        for (int i = 0; i < n; ++i) {
            AcGeVector3d d = pts[i + 1] - pts[i];
            double len2 = d.dotProduct(d);
            // The foot of the perpendicular as a fraction of the segment; a segment of no length
            // uses its first point and so avoids a division by zero.
            double f = len2 > 0 ? (g - pts[i]).dotProduct(d) / len2 : 0;
            // With extend, the first segment of an open chain runs on backwards and the last one
            // forwards; a lone segment does both. The resulting parameter can then be below 0 or
            // above n.
            double lo = (extend && !closed && i == 0) ? -1e300 : 0.0;
            double hi = (extend && !closed && i == n - 1) ? 1e300 : 1.0;
            f = std::clamp(f, lo, hi);
            AcGePoint3d p = pts[i] + d * f;
            double dd = p.distanceTo(g);
            // A later segment has to be nearer by a clear margin, so ties go to the earlier one.
            // On a closed chain the start point therefore gives parameter 0 and not n.
            if (best < 0 || dd < best - ge::kZeroLength) {
                best = dd;
                param = i + f;
                on = p;
            }
        }
    }
};
} // namespace

// A 3d polyline out of plane: its chain of segments (false otherwise).
static bool chainOf(const AcDbPolylineBase* self, AcDbPolyline& pl, Acad::ErrorStatus& es, Chain3d& chain,
                    bool closed, const std::vector<AcGePoint3d>& pts) {
    // Also fills pl, which the caller goes on to use when this function returns false with es at
    // eOk.
    es = self->toPolyline(pl);
    // eNotApplicable is how the 3-D toPolyline reports differing heights. Any other result,
    // including the error for a polyline without vertices, stays in es for the caller.
    if (es != Acad::eNotApplicable || !AcDb3dPolyline::cast(self)) return false;
    chain.build(pts, closed);
    es = Acad::eOk;
    return true;
}

// Forms the whole body of a query, as it declares locals and returns. The block for the chain has
// to return in each of its paths: falling out of it would go on to query pl, which is then only
// partly filled. It is taken as variadic arguments because commas inside it would otherwise split
// it. Points are gathered afresh on each call, so no cached copy can go stale.
#define VIA_POLYLINE(CALL, ...)                                                                              \
    AcDbPolyline pl;                                                                                         \
    Acad::ErrorStatus es_;                                                                                   \
    Chain3d chain;                                                                                           \
    std::vector<AcGePoint3d> pts_;                                                                           \
    std::vector<double> bulges_;                                                                             \
    vertexData(pts_, bulges_);                                                                               \
    if (chainOf(this, pl, es_, chain, mBase->closed, pts_)) {                                                \
        __VA_ARGS__                                                                                          \
    }                                                                                                        \
    if (es_ != Acad::eOk) return es_;                                                                        \
    return pl.CALL;

Acad::ErrorStatus AcDbPolylineBase::getStartParam(double& p) const {
    VIA_POLYLINE(getStartParam(p),
                 {
                     p = 0;
                     return Acad::eOk;
                 })} Acad::ErrorStatus AcDbPolylineBase::getEndParam(double& p) const {
    // The number of segments, counting the closing one: four vertices give 3 when open and 4 when
    // closed.
    VIA_POLYLINE(getEndParam(p),
                 {
                     p = chain.segments();
                     return Acad::eOk;
                 })} Acad::ErrorStatus AcDbPolylineBase::getPointAtParam(double t, AcGePoint3d& p) const {
    // A parameter just outside the range, within the tolerance, gives the end point itself.
    VIA_POLYLINE(getPointAtParam(t, p),
                 {
                     int seg;
                     double f;
                     if (!chain.locate(t, seg, f)) return Acad::eInvalidInput;
                     p = chain.at(seg, f);
                     return Acad::eOk;
                 })} Acad::ErrorStatus AcDbPolylineBase::getParamAtPoint(const AcGePoint3d& p,
                                                                         double& t) const {
    // Finds the nearest point and accepts it when it lies within the tolerance of p. t is set on
    // success only.
    VIA_POLYLINE(getParamAtPoint(p, t),
                 {
                     AcGePoint3d on;
                     double param = 0;
                     chain.closest(p, false, mBase->closed, param, on);
                     if (on.distanceTo(p) > kOnCurveTol) return Acad::eInvalidInput;
                     t = param;
                     return Acad::eOk;
                 })} Acad::ErrorStatus AcDbPolylineBase::getDistAtParam(double t, double& d) const {
    // Interpolates between the distances at both ends of the segment: with distances 0, 3, 7,
    // parameter 1.5 gives 3 + 4 * 0.5 = 5.
    VIA_POLYLINE(getDistAtParam(t, d),
                 {
                     int seg;
                     double f;
                     if (!chain.locate(t, seg, f)) return Acad::eInvalidInput;
                     d = chain.dist[seg] + (chain.dist[seg + 1] - chain.dist[seg]) * f;
                     return Acad::eOk;
                 })} Acad::ErrorStatus AcDbPolylineBase::getParamAtDist(double d, double& t) const {
    // The reverse of getDistAtParam. It steps on while a segment ends short of d: with distances
    // 0, 3, 7, distance 5 falls in segment 1 and gives 1 + 2 / 4 = 1.5. A segment of no length
    // gives fraction 0 in place of a division by zero.
    VIA_POLYLINE(getParamAtDist(d, t),
                 {
                     if (chain.segments() < 1 || d < -kOnCurveTol || d > chain.length() + kOnCurveTol)
                         return Acad::eInvalidInput;
                     d = std::clamp(d, 0.0, chain.length());
                     int seg = 0;
                     while (seg < chain.segments() - 1 && chain.dist[seg + 1] < d)
                         ++seg;
                     double len = chain.dist[seg + 1] - chain.dist[seg];
                     t = seg + (len > 0 ? (d - chain.dist[seg]) / len : 0.0);
                     return Acad::eOk;
                 })} Acad::ErrorStatus AcDbPolylineBase::getFirstDeriv(double t, AcGeVector3d& v) const {
    // The parameter grows by 1 per segment, so the derivative is the whole segment vector and not
    // a unit vector. At an inner vertex it is that of the segment starting there.
    VIA_POLYLINE(getFirstDeriv(t, v),
                 {
                     int seg;
                     double f;
                     if (!chain.locate(t, seg, f)) return Acad::eInvalidInput;
                     v = chain.pts[seg + 1] - chain.pts[seg];
                     return Acad::eOk;
                 })} Acad::ErrorStatus AcDbPolylineBase::getSecondDeriv(double t, AcGeVector3d& v) const {
    // Zero along a straight segment, but the parameter is still checked as in the other queries.
    VIA_POLYLINE(getSecondDeriv(t, v),
                 {
                     int seg;
                     double f;
                     if (!chain.locate(t, seg, f)) return Acad::eInvalidInput;
                     v = AcGeVector3d(0, 0, 0);
                     return Acad::eOk;
                 })} Acad::ErrorStatus AcDbPolylineBase::getClosestPointTo(const AcGePoint3d& g,
                                                                           AcGePoint3d& on,
                                                                           bool extend) const {
    // extend has no effect on a closed chain, which has no free ends.
    VIA_POLYLINE(getClosestPointTo(g, on, extend),
                 {
                     if (chain.segments() < 1) return Acad::eDegenerateGeometry;
                     double param = 0;
                     chain.closest(g, extend, mBase->closed, param, on);
                     return Acad::eOk;
                 })} // Out of plane: the area of the outline on its best-fit plane (the length
                     // of its vector area).
Acad::ErrorStatus AcDbPolylineBase::getArea(double& a) const {
    // Adds up cross products taken from the first point, and half the length of the sum is the
    // area: (0,0,0), (2,0,0), (0,2,0) sum to (0,0,4), area 2. An open chain counts as closed by
    // its chord, because that edge ends at the reference point and would add zero.
    VIA_POLYLINE(getArea(a), {
        AcGeVector3d sum(0, 0, 0);
        const AcGePoint3d& o = chain.pts.empty() ? AcGePoint3d::kOrigin : chain.pts.front();
        for (int i = 0; i < chain.segments(); ++i)
            sum += (chain.pts[i] - o).crossProduct(chain.pts[i + 1] - o);
        a = sum.length() / 2;
        return Acad::eOk;
    })
}
// Only eNotApplicable counts as not planar, so a polyline without vertices is planar, and so is
// any 2-D polyline.
bool AcDbPolylineBase::isPlanar() const {
    AcDbPolyline pl;
    return toPolyline(pl) != Acad::eNotApplicable;
}
// Pieces between parameters: 3d polylines of the chain, else the pieces of
// the equivalent lightweight polyline.
Acad::ErrorStatus AcDbPolylineBase::getSplitCurves(const AcGeDoubleArray& params,
                                                   AcDbVoidPtrArray& curveSegments) const {
    // Cuts at the ends are dropped, the rest sorted and near duplicates merged. An open chain
    // gives one piece more than it has cuts. A closed one gives as many pieces as cuts, since the
    // last piece runs on through the start; without cuts it gives a single piece.
    VIA_POLYLINE(getSplitCurves(params, curveSegments), {
        int n = chain.segments();
        if (n < 1) return Acad::eDegenerateGeometry;
        std::vector<double> cuts;
        for (double t : params)
            if (t > kOnCurveTol && t < n - kOnCurveTol) cuts.push_back(t);
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end(),
                               [](double a, double b) { return std::fabs(a - b) <= kOnCurveTol; }),
                   cuts.end());
        std::vector<std::pair<double, double>> ranges;
        if (mBase->closed && !cuts.empty()) {
            // On a closed chain of 4 segments, cuts 1.5 and 3 give the range 1.5 to 3 here, and
            // the range 3 to 5.5 from the line after the loop.
            for (size_t i = 0; i + 1 < cuts.size(); ++i)
                ranges.emplace_back(cuts[i], cuts[i + 1]);
            ranges.emplace_back(cuts.back(), cuts.front() + n); // through the start
        } else {
            double from = 0;
            for (double c : cuts) {
                ranges.emplace_back(from, c);
                from = c;
            }
            ranges.emplace_back(from, n);
        }
        auto pointAt = [&](double t) {
            // Brings a parameter past the start of a closed chain back into range: with 4
            // segments, 5.5 becomes 1.5.
            t = std::fmod(t, static_cast<double>(n));
            // A parameter off the chain (none here: the ranges lie on it)
            // would give its start.
            int seg = 0;
            double f = 0;
            chain.locate(t, seg, f);
            return chain.at(seg, f);
        };
        for (const auto& [a, b] : ranges) {
            AcGePoint3dArray piece;
            piece.append(pointAt(a));
            // Adds the whole vertices strictly between both ends. From 3 to 5.5 on 4 segments k is
            // 4 and 5, which the modulo turns into vertices 0 and 1. The tolerance keeps a vertex
            // at the end of the range from being added twice.
            for (int k = static_cast<int>(std::floor(a)) + 1; k < b - kOnCurveTol; ++k)
                piece.append(chain.pts[k % n]);
            // An end at n takes the last point directly. pointAt would wrap n to 0 and give the
            // start, which on an open chain is a different point.
            piece.append(b >= n - kOnCurveTol && b <= n + kOnCurveTol ? chain.pts[n] : pointAt(b));
            // The cast holds because this block runs only after chainOf has found a 3-D polyline.
            // The pieces are open, newly allocated, and left to the caller through curveSegments.
            auto* p3 = new AcDb3dPolyline(static_cast<const AcDb3dPolyline*>(this)->polyType(), piece, false);
            p3->setPropertiesFrom(this);
            curveSegments.append(p3);
        }
        return Acad::eOk;
    })} Acad::ErrorStatus AcDbPolylineBase::getGeomExtents(AcDbExtents& ext) const {
    std::vector<AcGePoint3d> pts;
    std::vector<double> b;
    vertexData(pts, b);
    if (pts.empty()) return Acad::eInvalidExtents;
    AcDbPolyline pl;
    // An arc can bulge beyond its vertices, so the lightweight polyline measures the extents when
    // there is one. Straight segments stay within the box of their end points, which is all the
    // fallback needs.
    if (toPolyline(pl) == Acad::eOk) return pl.getGeomExtents(ext);
    ext = AcDbExtents();
    for (const auto& p : pts)
        ext.addPoint(p);
    return Acad::eOk;
}
// Serves the 3-D polyline; the 2-D one overrides it because its vertices are stored in plane
// coordinates.
Acad::ErrorStatus AcDbPolylineBase::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    SettleAccess::run(this, mBase->ids, mBase->pending);
    // The vertices follow their polyline, whatever their layers.
    db::LockedLayerWrites follow;
    for (const AcDbObjectId& id : mBase->ids) {
        AcDbEntity* v = nullptr;
        // Erased vertices are opened and moved too, so that they lie in the right place if they
        // are unerased later. One that cannot be opened is skipped.
        if (acdbOpenObject(v, id, AcDb::kForWrite, true) == Acad::eOk) {
            v->transformBy(m);
            v->close();
        }
    }
    for (AcDbVertex* v : mBase->pending)
        v->transformBy(m);
    return Acad::eOk;
}
// Pieces come from the lightweight polyline when there is one, otherwise as separate lines. The
// new entities are left to the caller in set.
Acad::ErrorStatus AcDbPolylineBase::explode(AcDbVoidPtrArray& set) const {
    AcDbPolyline pl;
    Acad::ErrorStatus es = toPolyline(pl);
    if (es != Acad::eOk) {
        // A 3d polyline out of plane: straight lines.
        std::vector<AcGePoint3d> pts;
        std::vector<double> b;
        vertexData(pts, b);
        size_t n = pts.size();
        // Three vertices give two lines when open and three when closed, the last one back to the
        // first point through the modulo. The test n > 1 keeps a closed polyline of one vertex
        // from giving a line of no length.
        for (size_t i = 0; i + 1 < n || (mBase->closed && i < n && n > 1); ++i) {
            auto* l = new AcDbLine(pts[i], pts[(i + 1) % n]);
            l->setPropertiesFrom(this);
            set.append(l);
        }
        return Acad::eOk;
    }
    // pl is a fresh temporary, so it needs this polyline's properties before it is exploded.
    pl.setPropertiesFrom(this);
    return pl.explode(set);
}
// The vertices follow the polyline, both when it is erased and when it is unerased.
Acad::ErrorStatus AcDbPolylineBase::subErase(bool erasing) {
    db::LockedLayerWrites follow;
    for (const AcDbObjectId& id : mBase->ids) {
        AcDbObject* v = nullptr;
        // Opened even if erased, since unerasing has to reach vertices that are erased at that
        // moment.
        if (acdbOpenAcDbObject(v, id, AcDb::kForWrite, true) == Acad::eOk) {
            // Vertices already in the wanted state are left alone.
            if (v->isErased() != erasing) v->erase(erasing);
            v->close();
        }
    }
    return Acad::eOk;
}
// The vertices are cloned into the pending list, so the copy owns its own set and gets ids once it
// enters a database. A polyline already in a database stops after the base copy and keeps its
// vertices.
Acad::ErrorStatus AcDbPolylineBase::copyFrom(const AcRxObject* pSrc) {
    Acad::ErrorStatus es = AcDbCurve::copyFrom(pSrc);
    if (es != Acad::eOk || database() != nullptr) return es;
    const AcDbPolylineBase* from = AcDbPolylineBase::cast(pSrc);
    // The clones are collected before the old vertices are deleted, so the source is still whole
    // while it is read, even if it is this polyline.
    std::vector<AcDbVertex*> copies;
    auto add = [&](const AcDbVertex* v) {
        if (v == nullptr || v->isErased()) return;
        if (AcDbVertex* c = AcDbVertex::cast(v->clone())) copies.push_back(c);
    };
    for (const AcDbObjectId& id : from->mBase->ids)
        add(AcDbVertex::cast(dbimpl::peek(id)));
    for (const AcDbVertex* v : from->mBase->pending)
        add(v);
    for (AcDbVertex* v : mBase->pending)
        delete v;
    // Empties the list of ids without erasing or deleting the objects they name.
    mBase->ids.setLogicalLength(0);
    mBase->pending = std::move(copies);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolylineBase::dwgOutFields(AcDbDwgFiler* f) const {
    // Settles first so that the ids cover all the vertices. Those still pending for want of a
    // database are not written.
    SettleAccess::run(this, mBase->ids, mBase->pending);
    AcDbEntity::dwgOutFields(f);
    f->writeBool(mBase->closed);
    f->writeInt32(mBase->ids.length());
    for (const AcDbObjectId& id : mBase->ids)
        f->writeHardOwnershipId(id);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolylineBase::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readBool(&mBase->closed);
    Adesk::Int32 n = 0;
    f->readInt32(&n);
    // A count outside 0 to 50000000 is taken as a damaged record and reported through the filer's
    // status before the loop starts.
    if (n < 0 || n > 50000000) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    // A copy filer carries the ids of the source's vertices, which must not become this
    // polyline's. They are still read, so that the fields after them stay in step; copyFrom clones
    // the vertices instead.
    bool copy = f->filerType() == AcDb::kCopyFiler;
    if (!copy) mBase->ids.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcDbHardOwnershipId id;
        f->readHardOwnershipId(&id);
        if (!copy) mBase->ids.append(id);
    }
    return f->filerStatus();
}

// Replaces the list as a whole. It neither sets the owner of the vertices nor looks at the pending
// ones, so that is up to the caller.
void dbimpl::VertexAccess::setVertexIds(AcDbPolylineBase* pl, const AcDbObjectIdArray& ids) {
    pl->assertWriteEnabled();
    pl->mBase->ids = ids;
}

AcDb2dPolyline::AcDb2dPolyline() = default;
// Makes pending vertices with bulge 0 and the default widths. The height comes from elevation;
// vertexPosition does not use the z of a point.
AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               bool closed, double defStartWidth, double defEndWidth)
    : mType(type), mElevation(elevation), mDefStart(defStartWidth), mDefEnd(defEndWidth) {
    mBase->closed = closed;
    for (const AcGePoint3d& p : vertices)
        mBase->pending.push_back(new AcDb2dVertex(p, 0, defStartWidth, defEndWidth));
}
// Changes the type alone: no fit or frame vertices are made or removed.
Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType t) {
    assertWriteEnabled();
    mType = t;
    return Acad::eOk;
}
// Moves the whole polyline along its normal without touching the vertices, since vertexPosition
// takes the height from here.
Acad::ErrorStatus AcDb2dPolyline::setElevation(double e) {
    assertWriteEnabled();
    mElevation = e;
    return Acad::eOk;
}
// The vertices keep their plane coordinates while the plane's axes follow the normal, so their
// world positions change. A zero vector has no direction and is refused.
Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mNormal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::setThickness(double t) {
    assertWriteEnabled();
    mThickness = t;
    return Acad::eOk;
}
// Turns plane coordinates into a world point, ignoring the z of the vertex. With normal (0,0,1)
// and elevation 5, a vertex at x 2, y 3 lies at (2,3,5).
AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& v) const {
    AcGeVector3d x, y;
    ge::arbitraryAxes(mNormal, x, y);
    AcGePoint3d p = v.position();
    return AcGePoint3d::kOrigin + x * p.x + y * p.y + mNormal * mElevation;
}
// Takes the vertices to world coordinates, moves them, and projects them back onto the new plane.
// Scaling by 2 about the origin turns vertex (2,3) with width 0.1 at elevation 5 into (4,6) with
// width 0.2 at elevation 10; the bulge stays.
Acad::ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& m) {
    PlaneMove move;
    // Comes first, so a matrix the plane cannot follow is refused before anything has changed.
    if (Acad::ErrorStatus es = planeMove(mNormal, m, move); es != Acad::eOk) return es;
    assertWriteEnabled();
    SettleAccess::run(this, mBase->ids, mBase->pending);
    std::vector<AcDb2dVertex*> vertices;
    // Holds all objects opened here so that each gets closed at the end, while vertices holds just
    // those to be changed, pending ones included.
    std::vector<AcDbObject*> opened;
    db::LockedLayerWrites follow;
    for (const AcDbObjectId& id : mBase->ids) {
        AcDbObject* v = nullptr;
        if (acdbOpenAcDbObject(v, id, AcDb::kForWrite, true) != Acad::eOk) continue;
        opened.push_back(v);
        if (AcDb2dVertex* v2 = AcDb2dVertex::cast(v); v2 && !v2->isErased()) vertices.push_back(v2);
    }
    for (AcDbVertex* v : mBase->pending)
        if (AcDb2dVertex* v2 = AcDb2dVertex::cast(v)) vertices.push_back(v2);
    // World points have to be taken before the normal and elevation change below, because
    // vertexPosition depends on both.
    std::vector<AcGePoint3d> world;
    for (const AcDb2dVertex* v : vertices)
        world.push_back(m * vertexPosition(*v));
    const double scale = move.scale;
    // Uses the old normal and elevation to find a point of the plane, so it has to come before
    // mNormal is replaced.
    mElevation = (m * (AcGePoint3d::kOrigin + mNormal * mElevation)).asVector().dotProduct(move.normal);
    mNormal = move.normal;
    AcGeVector3d x, y;
    ge::arbitraryAxes(mNormal, x, y);
    // The plane's coordinates are measured from the world origin, so the dot products with its
    // axes are the new x and y. The height is held in mElevation and z becomes 0.
    for (size_t i = 0; i < vertices.size(); ++i) {
        AcDb2dVertex* v = vertices[i];
        AcGeVector3d w = world[i].asVector();
        v->setPosition(AcGePoint3d(w.dotProduct(x), w.dotProduct(y), 0));
        // A mirror image turns the other way round: an arc with bulge 0.5 becomes one with -0.5.
        // Scaling leaves a bulge alone, because it stands for an angle.
        if (move.mirrored) v->setBulge(-v->bulge());
        v->setStartWidth(v->startWidth() * scale);
        v->setEndWidth(v->endWidth() * scale);
    }
    // Closed after the loop, since vertices points to the same objects.
    for (AcDbObject* v : opened)
        v->close();
    mDefStart *= scale;
    mDefEnd *= scale;
    mThickness *= scale;
    return Acad::eOk;
}
// Plane coordinates carry over unchanged, because the result gets the same normal and elevation.
// It fails only when no vertex was added, and so does not answer eNotApplicable as the 3-D version
// can.
Acad::ErrorStatus AcDb2dPolyline::toPolyline(AcDbPolyline& out) const {
    out.reset(false, 0);
    out.setNormal(mNormal);
    out.setElevation(mElevation);
    out.setClosed(mBase->closed);
    // Counts vertices added and not vertices visited, so that the indexes stay unbroken when frame
    // vertices are skipped.
    unsigned i = 0;
    auto add = [&](const AcDbVertex* v) {
        // Spline frame vertices shape the curve but do not lie on it, so they are left out.
        if (const AcDb2dVertex* v2 = AcDb2dVertex::cast(v);
            v2 && v2->vertexType() != AcDb::k2dSplineCtlVertex) {
            AcGePoint3d p = v2->position();
            out.addVertexAt(i++, AcGePoint2d(p.x, p.y), v2->bulge(), v2->startWidth(), v2->endWidth());
        }
    };
    for (const AcDbObjectId& id : mBase->ids)
        if (!id.isErased()) add(AcDbVertex::cast(dbimpl::peek(id)));
    for (const AcDbVertex* v : mBase->pending)
        add(v);
    return i == 0 ? Acad::eDegenerateGeometry : Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbPolylineBase::dwgOutFields(f);
    f->writeInt16(static_cast<Adesk::Int16>(mType));
    f->writeDouble(mElevation);
    f->writeDouble(mThickness);
    f->writeDouble(mDefStart);
    f->writeDouble(mDefEnd);
    f->writeVector3d(mNormal);
    // Held in the data shared with the base class, but written here because it has a meaning for
    // 2-D polylines only.
    f->writeBool(mBase->plinegen);
    f->writeInt32(mFileFlags);
    f->writeInt32(mFileCurveType);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* f) {
    AcDbPolylineBase::dwgInFields(f);
    Adesk::Int16 t = 0;
    f->readInt16(&t);
    mType = static_cast<AcDb::Poly2dType>(t);
    f->readDouble(&mElevation);
    f->readDouble(&mThickness);
    f->readDouble(&mDefStart);
    f->readDouble(&mDefEnd);
    f->readVector3d(&mNormal);
    f->readBool(&mBase->plinegen);
    f->readInt32(&mFileFlags);
    f->readInt32(&mFileCurveType);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDb2dPolyline");
    f->writeInt16(66, 1);
    // The point carries the elevation as its z; x and y are 0, and the reader takes z alone.
    f->writeItem(10, AcGePoint3d(0, 0, mElevation));
    if (mThickness != 0) f->writeItem(39, mThickness);
    // Flags: 1 closed, 2 curve-fit, 4 spline-fit, 128 linetype through the
    // vertices; the file's while the polyline is what they made it.
    f->writeInt16(70, dxfimpl::polylineFlagsOfKind(
                          dxfimpl::flagsToWrite(mFileFlags, polyline2dFlags(mBase->closed, mType, mBase->plinegen),
                                                kHeld2dPolylineFlags),
                          0));
    if (mDefStart != 0) f->writeItem(40, mDefStart);
    if (mDefEnd != 0) f->writeItem(41, mDefEnd);
    // All bits are compared, because 75 is a number and not a set of flags.
    const Adesk::Int16 curve = dxfimpl::flagsToWrite(mFileCurveType, curveType2d(mType), ~0);
    // A simple polyline writes the curve type only if the file gave it one other than 0.
    if (mType != AcDb::k2dSimplePoly || curve != 0) f->writeInt16(75, curve);
    // The normal is left out when it points along Z.
    if (!mNormal.isCodirectionalTo(AcGeVector3d::kZAxis)) f->writeItem(210, mNormal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb2dPolyline::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDb2dPolyline")) return f->filerStatus();
    // Gathered first, because the type depends on both groups and they may come in either order.
    int flags = 0, curve = 0;
    bool hasFlags = false, hasCurve = false;
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 66:
            return true;
        case 10:
            mElevation = rb.resval.rpoint[2];
            return true;
        case 39:
            mThickness = rb.resval.rreal;
            return true;
        case 70:
            flags = rb.resval.rint;
            hasFlags = true;
            return true;
        case 40:
            mDefStart = rb.resval.rreal;
            return true;
        case 41:
            mDefEnd = rb.resval.rreal;
            return true;
        case 75:
            curve = rb.resval.rint;
            hasCurve = true;
            return true;
        case 210:
            mNormal = pointOf(rb).asVector();
            return true;
        // Accepted, but their values are not kept.
        case 71:
        case 72:
        case 73:
        case 74:
            return true;
        default:
            return false;
        }
    });
    // The polyline is what its last flags and curve type say (a group that
    // comes twice is the last of them, as it is kept and written).
    if (hasFlags) {
        // Curve-fit wins over spline-fit if both bits are set. Spline-fit alone gives cubic for
        // now, and the curve type below may change that.
        mBase->closed = (flags & 1) != 0;
        mBase->plinegen = (flags & 128) != 0;
        mType = (flags & 2) ? AcDb::k2dFitCurvePoly : (flags & 4) ? AcDb::k2dCubicSplinePoly : AcDb::k2dSimplePoly;
    }
    // Comes after the flags so that it has the last word: flags 4 with curve type 5 end as
    // quadratic. A 5 or 6 sets the type even when bit 4 is missing.
    if (curve == 5) mType = AcDb::k2dQuadSplinePoly;
    if (curve == 6) mType = AcDb::k2dCubicSplinePoly;
    // Has to wait until the type is settled, since the polyline's own flags are worked out from
    // it.
    if (hasFlags) mFileFlags = dxfimpl::fileFlags(flags, polyline2dFlags(mBase->closed, mType, mBase->plinegen));
    // Curve type 8 with flag 4, for example, makes the polyline cubic, whose own number is 6; both
    // numbers are passed on.
    if (hasCurve) mFileCurveType = dxfimpl::fileFlags(curve, curveType2d(mType));
    return f->filerStatus();
}

AcDb3dPolyline::AcDb3dPolyline() = default;
// Each point becomes a pending vertex in world coordinates; there is no elevation or normal as in
// 2-D.
AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed)
    : mType(type) {
    mBase->closed = closed;
    for (const AcGePoint3d& p : vertices)
        mBase->pending.push_back(new AcDb3dPolylineVertex(p));
}
Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType t) {
    assertWriteEnabled();
    mType = t;
    return Acad::eOk;
}
// Works when all the vertices lie at one height; a polyline in a tilted plane also counts as not
// flat. On eNotApplicable out holds the vertices up to the first one off level and is not to be
// used.
Acad::ErrorStatus AcDb3dPolyline::toPolyline(AcDbPolyline& out) const {
    std::vector<AcGePoint3d> pts;
    std::vector<double> b;
    vertexData(pts, b);
    out.reset(false, 0);
    out.setClosed(mBase->closed);
    if (pts.empty()) return Acad::eDegenerateGeometry;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Each height is compared with the first and not with its neighbour, so small steps cannot
        // add up to a slope. Heights 0, 0, 2 end here at the third vertex.
        if (std::fabs(pts[i].z - pts[0].z) > kOnCurveTol) return Acad::eNotApplicable; // not flat
        out.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(pts[i].x, pts[i].y));
    }
    if (!pts.empty()) out.setElevation(pts[0].z);
    return Acad::eOk;
}
Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbPolylineBase::dwgOutFields(f);
    f->writeInt16(static_cast<Adesk::Int16>(mType));
    f->writeInt32(mFileFlags);
    f->writeInt32(mFileCurveType);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* f) {
    AcDbPolylineBase::dwgInFields(f);
    Adesk::Int16 t = 0;
    f->readInt16(&t);
    mType = static_cast<AcDb::Poly3dType>(t);
    f->readInt32(&mFileFlags);
    f->readInt32(&mFileCurveType);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDb3dPolyline");
    f->writeInt16(66, 1);
    // Carries no elevation, because each vertex has its own z.
    f->writeItem(10, AcGePoint3d(0, 0, 0));
    // Flags: 1 closed, 4 spline-fit, 8 3d (the file's while the polyline is
    // what they made it); the curve type 75: 5 quadratic, 6 cubic.
    const int own = 8 | (mBase->closed ? 1 : 0) | (mType != AcDb::k3dSimplePoly ? 4 : 0);
    f->writeInt16(70, dxfimpl::polylineFlagsOfKind(dxfimpl::flagsToWrite(mFileFlags, own, kHeld3dPolylineFlags), 8));
    // As in 2-D, the number is compared as a whole, and it is left out when it is 0 on a simple
    // polyline.
    const Adesk::Int16 curve = dxfimpl::flagsToWrite(mFileCurveType, curveType3d(mType), ~0);
    if (mType != AcDb::k3dSimplePoly || curve != 0) f->writeInt16(75, curve);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb3dPolyline::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDb3dPolyline")) return f->filerStatus();
    int flags = 0, curve = 0;
    bool hasFlags = false, hasCurve = false;
    // Items 66 and 10 are accepted without being kept, as the vertices hold the geometry.
    readItems(f, [&](const resbuf& rb) {
        if (rb.restype == 70) {
            flags = rb.resval.rint;
            hasFlags = true;
        }
        if (rb.restype == 75) {
            curve = rb.resval.rint;
            hasCurve = true;
        }
        return rb.restype == 66 || rb.restype == 10 || rb.restype == 70 || rb.restype == 75;
    });
    if (hasFlags) {
        // Spline-fit (4): quadratic by its curve type 5, cubic otherwise.
        mBase->closed = (flags & 1) != 0;
        // Here the curve type counts only if bit 4 is set. Flags 13 (8 + 4 + 1) with curve type 5
        // give a closed quadratic polyline.
        mType = !(flags & 4) ? AcDb::k3dSimplePoly : curve == 5 ? AcDb::k3dQuadSplinePoly : AcDb::k3dCubicSplinePoly;
        mFileFlags = dxfimpl::fileFlags(flags, 8 | (mBase->closed ? 1 : 0) | (mType != AcDb::k3dSimplePoly ? 4 : 0));
    }
    if (hasCurve) mFileCurveType = dxfimpl::fileFlags(curve, curveType3d(mType));
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Ellipse

ACRX_DXF_DEFINE_MEMBERS(AcDbEllipse, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, ELLIPSE,
                        "Host Classes")

AcDbEllipse::AcDbEllipse() = default;
// Goes through set, so input that set refuses leaves the members at their defaults.
AcDbEllipse::AcDbEllipse(const AcGePoint3d& c, const AcGeVector3d& n, const AcGeVector3d& major, double ratio,
                         double s, double e) {
    set(c, n, major, ratio, s, e);
}
Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& c, const AcGeVector3d& n, const AcGeVector3d& major,
                                   double ratio, double s, double e) {
    // The ratio test is written as a negation so that NaN is refused too. Ratio 1 is a circle.
    if (n.isZeroLength() || major.isZeroLength() || !(ratio > 0 && ratio <= 1) ||
        !n.isPerpendicularTo(major, kCurveTol))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    mCenter = c;
    mNormal = n.normal();
    // Kept at full length and not made a unit vector: its length is the major radius.
    mMajor = major;
    mRatio = ratio;
    mStart = s;
    mEnd = e;
    // Keeps the end above the start: 3 to 1 becomes 3 to about 7.28, and equal parameters become a
    // full ellipse.
    if (mEnd <= mStart) mEnd += kTwoPi;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& c) {
    assertWriteEnabled();
    mCenter = c;
    return Acad::eOk;
}
AcGeVector3d AcDbEllipse::minorAxis() const {
    return mNormal.crossProduct(mMajor) * mRatio;
}
Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double r) {
    if (!(r > 0 && r <= 1)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mRatio = r;
    return Acad::eOk;
}
// Moving the start past the end pushes the end on by a turn: for an arc from 0 to pi, start 4
// gives an end of about 9.42.
Acad::ErrorStatus AcDbEllipse::setStartParam(double p) {
    assertWriteEnabled();
    mStart = p;
    if (mEnd <= mStart) mEnd += kTwoPi;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::setEndParam(double p) {
    assertWriteEnabled();
    mEnd = p;
    // Adds as many turns as it takes to pass the start: with start 0, -10 becomes about 2.57.
    while (mEnd <= mStart)
        mEnd += kTwoPi;
    return Acad::eOk;
}
// Judged by the sweep, which has to be one full turn within the tolerance; the end points are not
// compared.
bool AcDbEllipse::isClosed() const {
    return std::fabs(mEnd - mStart - kTwoPi) < ge::kFullTurnTol;
}
Acad::ErrorStatus AcDbEllipse::getStartParam(double& p) const {
    p = mStart;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getEndParam(double& p) const {
    p = mEnd;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getPointAtParam(double t, AcGePoint3d& p) const {
    if (t < mStart - ge::kParamTol || t > mEnd + ge::kParamTol) return Acad::eInvalidInput;
    // The parameter is not the angle seen from the centre. With radii 4 and 2, pi/4 gives (2.83,
    // 1.41), which lies at about 26.6 degrees.
    p = mCenter + mMajor * std::cos(t) + minorAxis() * std::sin(t);
    return Acad::eOk;
}
// Takes any parameter, also one outside the arc; the length and closest point searches rely on it.
Acad::ErrorStatus AcDbEllipse::getFirstDeriv(double t, AcGeVector3d& d) const {
    d = mMajor * -std::sin(t) + minorAxis() * std::cos(t);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getSecondDeriv(double t, AcGeVector3d& d) const {
    // Equals the vector from the point back to the centre.
    d = mMajor * -std::cos(t) + minorAxis() * -std::sin(t);
    return Acad::eOk;
}
namespace {
// Arc length of the ellipse between two parameters (Simpson's rule on a
// fine grid, accurate to about twelve digits for everyday ratios).
double ellipseLength(const AcDbEllipse& e, double a, double b) {
    // 2048 steps for a full turn and fewer for a shorter sweep, but at least 64.
    int n = std::max(64, static_cast<int>(std::ceil((b - a) / kTwoPi * 2048)));
    // Simpson's rule works on pairs of intervals, so the count has to be even.
    if (n % 2) ++n;
    double h = (b - a) / n, sum = 0;
    for (int i = 0; i <= n; ++i) {
        AcGeVector3d d;
        e.getFirstDeriv(a + i * h, d);
        // The weights run 1, 4, 2, 4 ... 4, 1, and each multiplies the speed at its parameter.
        double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        sum += w * d.length();
    }
    return sum * h / 3;
}
} // namespace
Acad::ErrorStatus AcDbEllipse::getDistAtParam(double t, double& d) const {
    if (t < mStart - ge::kParamTol || t > mEnd + ge::kParamTol) return Acad::eInvalidInput;
    // An ellipse's arc length has no closed form, so it is integrated from the start on each call.
    d = ellipseLength(*this, mStart, t);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getParamAtDist(double d, double& t) const {
    double total = ellipseLength(*this, mStart, mEnd);
    if (d < -kOnCurveTol || d > total + kOnCurveTol) return Acad::eInvalidInput;
    double lo = mStart, hi = mEnd;
    // Halves the interval 60 times, which narrows a full turn to less than a double can tell
    // apart. It works because the length grows steadily with the parameter. Each step integrates
    // from the start again, which makes this a costly call.
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        if (ellipseLength(*this, mStart, mid) < d)
            lo = mid;
        else
            hi = mid;
    }
    t = (lo + hi) / 2;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getClosestPointTo(const AcGePoint3d& g, AcGePoint3d& on, bool extend) const {
    // Coarse search then Newton refinement on the parameter.
    double lo = extend ? 0 : mStart, hi = extend ? kTwoPi : mEnd;
    double best = lo, bestD = -1;
    // Tries 721 parameters, half a degree apart on a full turn. An ellipse can have several points
    // where the distance levels off, and this picks the one for the refinement to start from.
    for (int i = 0; i <= 720; ++i) {
        double t = lo + (hi - lo) * i / 720;
        AcGePoint3d p = mCenter + mMajor * std::cos(t) + minorAxis() * std::sin(t);
        double d = p.distanceTo(g);
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = t;
        }
    }
    for (int k = 0; k < 20; ++k) {
        AcGeVector3d d1, d2;
        getFirstDeriv(best, d1);
        getSecondDeriv(best, d2);
        AcGeVector3d r = (mCenter + mMajor * std::cos(best) + minorAxis() * std::sin(best)) - g;
        // f is zero where the line to g is perpendicular to the curve, and fp is its derivative,
        // so each step is the usual Newton step.
        double f = r.dotProduct(d1), fp = d1.dotProduct(d1) + r.dotProduct(d2);
        if (fp == 0) break;
        // Held to the range, so that when the nearest point lies past an end of the arc the answer
        // is that end.
        best = std::clamp(best - f / fp, lo, hi);
    }
    on = mCenter + mMajor * std::cos(best) + minorAxis() * std::sin(best);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                                 AcGePoint3d& on, bool extend) const {
    if (direction.isZeroLength()) return Acad::eInvalidInput;
    const double a = mMajor.length();
    if (!(a > 0)) return Acad::eDegenerateGeometry;
    // The arc takes unit axes and separate radii, while mMajor holds direction and radius in one.
    const AcGeEllipArc3d arc(mCenter, mMajor.normal(), mNormal.crossProduct(mMajor).normal(), a, a * mRatio,
                             extend ? 0.0 : mStart, extend ? kTwoPi : mEnd);
    on = arc.projClosestPointTo(given, direction);
    return Acad::eOk;
}
// Measures the point along the ellipse's two axes, checks that it lies in the plane and on the
// curve, then finds its parameter. t is set on success only.
Acad::ErrorStatus AcDbEllipse::getParamAtPoint(const AcGePoint3d& p, double& t) const {
    AcGeVector3d v = p - mCenter;
    double a = mMajor.length(), b = a * mRatio;
    double x = v.dotProduct(mMajor.normal()), y = v.dotProduct(mNormal.crossProduct(mMajor).normal());
    if (std::fabs(v.dotProduct(mNormal)) > kOnCurveTol ||
        std::fabs(x * x / (a * a) + y * y / (b * b) - 1) > kOnCurveTol)
        return Acad::eInvalidInput;
    // Dividing by the radii turns the ellipse into a unit circle, where the angle is the
    // parameter: (2.83, 1.41) with radii 4 and 2 gives pi/4.
    double ang = angleOf(x / a, y / b);
    // An arc may run past a full turn's end: from 5 to 7.5, an angle of 1 is raised to about 7.28
    // and lies on it.
    while (ang < mStart - ge::kParamTol)
        ang += kTwoPi;
    if (ang > mEnd + ge::kParamTol) return Acad::eInvalidInput;
    t = ang;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getArea(double& area) const {
    double a = mMajor.length(), b = a * mRatio;
    double s = mStart, e = mEnd;
    // Sector minus the triangle to the chord (the area the chord closes).
    double sector = 0.5 * a * b * (e - s);
    AcGePoint3d p0, p1;
    getPointAtParam(s, p0);
    getPointAtParam(e, p1);
    // With radii 4 and 2, a quarter from 0 to pi/2 has a sector of about 6.28 and a triangle of 4,
    // which leaves 2.28. Past half a turn the triangle turns negative and so adds to the sector.
    double tri = 0.5 * (p0 - mCenter).crossProduct(p1 - mCenter).dotProduct(mNormal);
    area = std::fabs(isClosed() ? kPi * a * b : sector - tri);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getGeomExtents(AcDbExtents& ext) const {
    ext = AcDbExtents();
    // The box is taken from 257 points evenly spaced in the parameter, both ends included.
    for (int i = 0; i <= 256; ++i) {
        AcGePoint3d p;
        getPointAtParam(mStart + (mEnd - mStart) * i / 256, p);
        ext.addPoint(p);
    }
    return Acad::eOk;
}
// Transforms both axes and rebuilds normal and ratio from them. Its checks come before the first
// change, so a refused matrix leaves the ellipse as it was.
Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& m) {
    AcGeVector3d maj = m * mMajor, min = m * minorAxis();
    // The moved axes have to stay perpendicular, or they would no longer be the axes of the new
    // ellipse.
    if (std::fabs(maj.dotProduct(min)) > ge::kRelTol * maj.length() * min.length())
        return Acad::eCannotScaleNonUniformly;
    // Taken from the moved axes and not from the moved normal, so a mirror flips it and the
    // parameters keep running from the major to the minor axis.
    AcGeVector3d n = maj.crossProduct(min);
    if (n.isZeroLength()) return Acad::eDegenerateGeometry;
    assertWriteEnabled();
    mCenter = m * mCenter;
    mNormal = n.normal();
    if (min.length() > maj.length()) {
        // The axes swap roles: parameters shift by a quarter turn.
        mMajor = min;
        // Dividing the shorter by the longer keeps the ratio at 1 or less, as set demands.
        mRatio = maj.length() / min.length();
        // With u = t - pi/2, maj cos t + min sin t equals min cos u - maj sin u. The new minor
        // axis is therefore -maj, and this normal makes minorAxis give just that.
        mNormal = mMajor.crossProduct(-maj).normal();
        // Both ends shift alike, so the sweep and the points of the arc stay the same: the old
        // pi/2, at min, is now 0.
        mStart -= kPi / 2;
        mEnd -= kPi / 2;
    } else {
        mMajor = maj;
        mRatio = min.length() / maj.length();
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mCenter);
    f->writeVector3d(mNormal);
    f->writeVector3d(mMajor);
    f->writeDouble(mRatio);
    f->writeDouble(mStart);
    f->writeDouble(mEnd);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbEllipse::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mCenter);
    f->readVector3d(&mNormal);
    f->readVector3d(&mMajor);
    f->readDouble(&mRatio);
    f->readDouble(&mStart);
    f->readDouble(&mEnd);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbEllipse::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbEllipse");
    f->writeItem(10, mCenter);
    f->writeItem(11, mMajor);
    f->writeItem(210, mNormal);
    f->writeItem(40, mRatio);
    f->writeItem(41, mStart);
    f->writeItem(42, mEnd);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbEllipse::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbEllipse")) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 10:
            mCenter = pointOf(rb);
            return true;
        case 11:
            mMajor = pointOf(rb).asVector();
            return true;
        case 210:
            mNormal = pointOf(rb).asVector();
            return true;
        case 40:
            mRatio = rb.resval.rreal;
            return true;
        case 41:
            mStart = rb.resval.rreal;
            return true;
        case 42:
            mEnd = rb.resval.rreal;
            return true;
        default:
            return false;
        }
    });
    // Done after the loop because 41 and 42 may come in either order. It is the same rule as in
    // set: an end not above the start gets a turn added.
    if (mEnd <= mStart) mEnd += kTwoPi;
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Four-point entities

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbFourPointEntity, AcDbEntity)
ACRX_DXF_DEFINE_MEMBERS(AcDbSolid, AcDbFourPointEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, SOLID,
                        "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbTrace, AcDbFourPointEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TRACE,
                        "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbFace, AcDbFourPointEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, 3DFACE,
                        "Host Classes")

AcDbSolid::AcDbSolid(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d) {
    mPts[0] = a, mPts[1] = b, mPts[2] = c, mPts[3] = d;
}
AcDbSolid::AcDbSolid(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    // A triangle is stored as four points with the last one repeated.
    mPts[0] = a, mPts[1] = b, mPts[2] = c, mPts[3] = c;
}
AcDbTrace::AcDbTrace(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d) {
    mPts[0] = a, mPts[1] = b, mPts[2] = c, mPts[3] = d;
}
AcDbFace::AcDbFace(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d,
                   bool e0, bool e1, bool e2, bool e3) {
    mPts[0] = a, mPts[1] = b, mPts[2] = c, mPts[3] = d;
    // A set bit means a hidden edge, the opposite of the arguments: hiding the second edge alone
    // gives 2, and four visible edges give 0.
    mEdgeFlags = static_cast<Adesk::Int16>((e0 ? 0 : 1) | (e1 ? 0 : 2) | (e2 ? 0 : 4) | (e3 ? 0 : 8));
}
// Edges are numbered 0 to 3, one bit each; a higher number is refused before it could reach an
// unrelated bit.
Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(Adesk::UInt16 i, bool& v) const {
    if (i > 3) return Acad::eInvalidIndex;
    v = (mEdgeFlags & (1 << i)) == 0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(Adesk::UInt16 i) {
    if (i > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    mEdgeFlags = static_cast<Adesk::Int16>(mEdgeFlags & ~(1 << i));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(Adesk::UInt16 i) {
    if (i > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    mEdgeFlags = static_cast<Adesk::Int16>(mEdgeFlags | (1 << i));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFourPointEntity::getPointAt(Adesk::UInt16 i, AcGePoint3d& p) const {
    if (i > 3) return Acad::eInvalidIndex;
    p = mPts[i];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFourPointEntity::setPointAt(Adesk::UInt16 i, const AcGePoint3d& p) {
    if (i > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    mPts[i] = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFourPointEntity::setThickness(double t) {
    assertWriteEnabled();
    mThickness = t;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFourPointEntity::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mNormal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFourPointEntity::getGeomExtents(AcDbExtents& ext) const {
    ext = AcDbExtents();
    for (const auto& p : mPts)
        ext.addPoint(p);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFourPointEntity::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    for (auto& p : mPts)
        p = m * p;
    AcGeVector3d n = m * mNormal;
    // If the matrix flattens the normal to nothing, the old one stays, since a zero vector cannot
    // be made a unit vector.
    if (!n.isZeroLength()) mNormal = n.normal();
    return Acad::eOk;
}
// One grip per corner in the order of the points, so a grip's index is also that of getPointAt.
// The two integer arrays are left alone.
Acad::ErrorStatus AcDbFourPointEntity::getGripPoints(AcGePoint3dArray& g, AcDbIntArray&,
                                                     AcDbIntArray&) const {
    for (const auto& p : mPts)
        g.append(p);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFourPointEntity::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    for (const auto& p : mPts)
        f->writePoint3d(p);
    f->writeDouble(mThickness);
    f->writeVector3d(mNormal);
    // Written for all the four-point kinds, though the edge flags have a meaning for faces only;
    // this keeps one layout for them.
    f->writeInt16(mEdgeFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbFourPointEntity::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    for (auto& p : mPts)
        f->readPoint3d(&p);
    f->readDouble(&mThickness);
    f->readVector3d(&mNormal);
    f->readInt16(&mEdgeFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbFourPointEntity::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, subclassName());
    // The four points use groups 10 to 13, and the reader gets the index back by subtracting 10.
    for (int i = 0; i < 4; ++i)
        f->writeItem(10 + i, mPts[i]);
    // A face writes its edge flags, and those only if an edge is hidden; the other kinds write
    // thickness and normal instead, each left out at its default.
    if (AcDbFace::cast(this)) {
        if (mEdgeFlags) f->writeInt16(70, mEdgeFlags);
    } else {
        if (mThickness != 0) f->writeItem(39, mThickness);
        if (!mNormal.isCodirectionalTo(AcGeVector3d::kZAxis)) f->writeItem(210, mNormal);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbFourPointEntity::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    // subclassName lets one reader serve all the kinds, as each looks for its own marker.
    if (!f->atSubclassData(subclassName())) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        if (rb.restype >= 10 && rb.restype <= 13) {
            mPts[rb.restype - 10] = pointOf(rb);
            return true;
        }
        if (rb.restype == 70)
            mEdgeFlags = rb.resval.rint;
        else if (rb.restype == 39)
            mThickness = rb.resval.rreal;
        else if (rb.restype == 210)
            mNormal = pointOf(rb).asVector();
        else
            return false;
        return true;
    });
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Xline and ray

ACRX_DXF_DEFINE_MEMBERS(AcDbXline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, XLINE,
                        "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbRay, AcDbXline, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, RAY,
                        "Host Classes")

void AcDbXline::setBasePoint(const AcGePoint3d& p) {
    assertWriteEnabled();
    mBase = p;
}
void AcDbXline::setUnitDir(const AcGeVector3d& v) {
    // A zero vector is ignored without notice, as the method returns nothing; the old direction
    // stays.
    if (v.isZeroLength()) return;
    assertWriteEnabled();
    // Kept at unit length so that a parameter is a distance from the base point. The dot products
    // below rely on this.
    mDir = v.normal();
}
Acad::ErrorStatus AcDbXline::getPointAtParam(double t, AcGePoint3d& p) const {
    // A ray has no points behind its base; an xline takes any parameter.
    if (isRay() && t < 0) return Acad::eInvalidInput;
    p = mBase + mDir * t;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbXline::getParamAtPoint(const AcGePoint3d& p, double& t) const {
    // The dot product gives the distance along the line, and the point at that distance has to
    // match p within the tolerance. From the origin along X, (5,0,0) gives 5.
    double s = (p - mBase).dotProduct(mDir);
    if ((mBase + mDir * s).distanceTo(p) > kOnCurveTol || (isRay() && s < -kOnCurveTol))
        return Acad::eInvalidInput;
    t = s;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbXline::getFirstDeriv(double, AcGeVector3d& d) const {
    d = mDir;
    return Acad::eOk;
}
// The flag for extending is not looked at: an xline has no ends, and a ray is held at its base in
// either case.
Acad::ErrorStatus AcDbXline::getClosestPointTo(const AcGePoint3d& g, AcGePoint3d& on, bool) const {
    double s = (g - mBase).dotProduct(mDir);
    if (isRay() && s < 0) s = 0;
    on = mBase + mDir * s;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbXline::transformBy(const AcGeMatrix3d& m) {
    AcGeVector3d d = m * mDir;
    if (d.isZeroLength()) return Acad::eDegenerateGeometry;
    assertWriteEnabled();
    mBase = m * mBase;
    // Made a unit vector again, so parameters change with scale: after scaling by 2, the point
    // that was at 3 is at 6.
    mDir = d.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbXline::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mBase);
    f->writeVector3d(mDir);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbXline::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mBase);
    f->readVector3d(&mDir);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbXline::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    // The marker depends on isRay, so AcDbRay needs no DXF methods of its own; the reader makes
    // the same choice.
    f->writeItem(100, isRay() ? L"AcDbRay" : L"AcDbXline");
    f->writeItem(10, mBase);
    f->writeItem(11, mDir);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbXline::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(isRay() ? L"AcDbRay" : L"AcDbXline")) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        if (rb.restype == 10)
            mBase = pointOf(rb);
        else if (rb.restype == 11)
            mDir = pointOf(rb).asVector();
        else
            return false;
        return true;
    });
    return f->filerStatus();
}
// A ray starts at its base point, which is parameter 0.
Acad::ErrorStatus AcDbRay::getStartParam(double& p) const {
    p = 0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRay::getStartPoint(AcGePoint3d& p) const {
    p = mBase;
    return Acad::eOk;
}

void acdbRegisterEntityClasses3();
void acdbRegisterShapeClass();
void acdbRegisterPolyFaceClasses();
void acdbRegisterPolygonMeshClasses();

// Parents are registered before the classes derived from them, as with AcDbVertex before its two
// kinds and AcDbXline before AcDbRay. A new class has to be placed after its parent.
void acdbRegisterMoreClasses() {
    acdbRegisterEntityClasses3();
    acdbRegisterShapeClass();
    AcDbVertex::rxInit();
    AcDb2dVertex::rxInit();
    AcDb3dPolylineVertex::rxInit();
    AcDbSequenceEnd::rxInit();
    AcDbPolylineBase::rxInit();
    AcDb2dPolyline::rxInit();
    AcDb3dPolyline::rxInit();
    AcDbEllipse::rxInit();
    AcDbFourPointEntity::rxInit();
    AcDbSolid::rxInit();
    AcDbTrace::rxInit();
    AcDbFace::rxInit();
    AcDbXline::rxInit();
    AcDbRay::rxInit();
    acdbRegisterPolyFaceClasses();
    acdbRegisterPolygonMeshClasses();
}
