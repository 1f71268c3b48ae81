// The junction model and its sides in the drawing (crossway.h).
#include "planworks/junctions/crossway.h"
#include "planworks/junctions/crossearth.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadstake.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "dbframe/dbutil.h"
#include "dbframe/geometry.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"

#include <cmath>
#include <numbers>

namespace planworks {
namespace {

// Builds the left and right earthwork boundary of a road junction and keeps them in the drawing,
// linked by handles in extended data. DefineSideByLine traces two road edges from a boundary line,
// closes the chain along the main road and holds the side in memory; SaveToDrawing then draws it
// and lists its handle on the centre-line piece. The boundary polyline lists its markers in turn,
// and a marker stores its index and the boundary's handle. Drawing a marker again gives it a new
// handle, so these links must be rewritten with it.
constexpr const wchar_t* kAppPieceHandles = L"边界句柄";
constexpr const wchar_t* kAppStake = L"桩号";
constexpr const wchar_t* kAppSide = L"位置";
constexpr const wchar_t* kAppFeatures = L"特征点";
constexpr const wchar_t* kAppMarkers = L"控制点";
constexpr const wchar_t* kAppNatural = L"自然标高";
constexpr const wchar_t* kAppDesign = L"设计标高";
constexpr const wchar_t* kAppIndex = L"索引";

CString HandleOfJunctionObject(AcDbObjectId id) {
    CString handle;
    OxData(id).GetxData(L"", 5, handle);
    return handle;
}

// Resolves a stored handle to an entity name and then to an object id. An empty handle or a
// failure of either step gives the null id, so callers need one isNull test for a link that leads
// nowhere.
AcDbObjectId IdOfJunctionHandle(const CString& handle) {
    if (handle.IsEmpty()) return AcDbObjectId::kNull;
    ads_name name;
    AcDbObjectId id;
    if (acdbHandEnt(handle, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}

// Every text value of the application's 1000 or 1005 list, in order.
std::vector<CString> ReadHandleList(AcDbObjectId id, const wchar_t* app, short code) {
    std::vector<CString> values;
    OxData data(id);
    for (int i = 0;; ++i) {
        CString value;
        // GetxData reports the index it read: a negative result means no such data, and one below
        // i means the list has ended. With three values, the reads at 0, 1 and 2 are kept and the
        // read at 3 ends the loop.
        const int read = data.GetxData(app, code, value, i);
        if (read < 0 || read < i) break;
        values.push_back(value);
    }
    return values;
}

// Replaces the whole list. The old entries go first, since writing by index alone would leave the
// tail of a longer list in place: two values over five would keep the last three.
void WriteHandleList(AcDbObjectId id, const wchar_t* app, short code, const std::vector<CString>& values) {
    OxData data(id);
    CStringArray removed;
    data.DeleteXData(app, removed);
    for (size_t i = 0; i < values.size(); ++i)
        data.SetxData(app, code, values[i], static_cast<int>(i));
}

// The centre-line piece of the road holding the stake.
AcDbObjectId JunctionPiece(const CString& stakeCode, double stake) {
    CRoadStake road(stakeCode, false);
    AcDbObjectId piece;
    if (!road.Zh_GetId(stake, piece)) return AcDbObjectId::kNull;
    return piece;
}

// Erases a marker block reference and its anonymous definition when
// nothing else references it.
void EraseMarker(AcDbObjectId marker) {
    AcDbObjectId definition;
    {
        AcDbObjectPointer<AcDbBlockReference> ref(marker, AcDb::kForRead);
        if (ref.openStatus() != Acad::eOk) return;
        definition = ref->blockTableRecord();
    }
    KV::Erase(marker);
    AcDbObjectPointer<AcDbBlockTableRecord> record(definition, AcDb::kForWrite);
    if (record.openStatus() != Acad::eOk || !record->isAnonymous()) return;
    AcDbObjectIdArray refs;
    record->getBlockReferenceIds(refs);
    for (int i = 0; i < refs.length(); ++i) {
        AcDbObjectPointer<AcDbBlockReference> other(refs[i], AcDb::kForRead);
        // The marker itself is erased by now and no longer counts, so a live reference found here
        // is another user, such as a copy of the marker, and still needs the definition.
        if (other.openStatus() == Acad::eOk && !other->isErased()) return;
    }
    record->erase();
}

// Erases a saved boundary with its markers.
void EraseBoundary(AcDbObjectId boundary) {
    for (const CString& handle : ReadHandleList(boundary, kAppMarkers, 1005)) {
        const AcDbObjectId marker = IdOfJunctionHandle(handle);
        if (!marker.isNull()) EraseMarker(marker);
    }
    KV::Erase(boundary);
}

bool SameStake(double a, double b) {
    return std::fabs(a - b) < DL::GetDoublePrec(-1);
}

} // namespace

// --- control points ---------------------------------------------------------

int CrossCtrlPoint::Draw() {
    // Drawing again replaces the marker: the old reference and its anonymous definition go first,
    // then new ones are made. Id and handle change with it, so handles stored elsewhere must be
    // updated afterwards, as ReplaceControlPointValues does. The result is 0 on success, otherwise
    // an Acad::ErrorStatus.
    if (m_blockId.isValid()) EraseMarker(m_blockId);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    const Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) {
        DebugPrintf(L"\ngetBlockTable.Error = %d", static_cast<int>(es));
        return es;
    }
    auto* record = new AcDbBlockTableRecord();
    // The name *U makes the database assign a unique anonymous name, so markers with different
    // elevations do not share a definition. The labels are fixed text inside it, which is why a
    // changed elevation needs a new draw.
    record->setName(L"*U");
    record->setOrigin(AcGePoint3d(0, 0, 0));
    AcDbObjectId definition;
    table->add(definition, record);
    table->close();
    auto triangle = [](double dy, Adesk::UInt16 colour) {
        auto* line = new AcDbPolyline();
        line->addVertexAt(0, AcGePoint2d(0, 0));
        line->addVertexAt(1, AcGePoint2d(-1, dy));
        line->addVertexAt(2, AcGePoint2d(1, dy));
        line->addVertexAt(3, AcGePoint2d(0, 0));
        line->setColorIndex(colour);
        return line;
    };
    auto label = [](double value, double dy, AcDbMText::AttachmentPoint attach) {
        auto* text = new AcDbMText();
        CString contents;
        contents.Format(L"%.3f", value);
        text->setContents(contents);
        text->setTextHeight(1);
        text->setLocation(AcGePoint3d(0, dy, 0));
        text->setAttachment(attach);
        return text;
    };
    auto* point = new AcDbPoint(AcGePoint3d(0, 0, 0));
    point->setLayer(kJunctionPointLayer);
    AcDbEntity* parts[] = {point, triangle(-1, 3), label(m_dNatural, -1.5, AcDbMText::kTopCenter), triangle(1, 126),
                           label(m_dDesign, 1.5, AcDbMText::kBottomCenter)};
    for (AcDbEntity* part : parts) {
        // The database owns the entity after the append, so it is closed and not deleted.
        record->appendAcDbEntity(part);
        part->close();
    }
    record->close();
    auto* ref = new AcDbBlockReference(m_position, definition);
    ref->setRotation(0);
    ref->setColorIndex(3);
    ref->setLayer(kJunctionPointLayer);
    const Acad::ErrorStatus added = Tarvel::addToCurrentSpaceAndClose(ref, m_blockId);
    if (added != Acad::eOk) return added;
    m_strHandle = HandleOfJunctionObject(m_blockId);
    OxData data(m_blockId);
    data.SetxData(kAppNatural, 1040, m_dNatural);
    data.SetxData(kAppDesign, 1041, m_dDesign);
    return 0;
}

bool CrossCtrlPoint::LoadFromBlock(AcDbObjectId id) {
    OxData data(id);
    data.GetxData(kAppNatural, 1040, m_dNatural);
    data.GetxData(kAppDesign, 1041, m_dDesign);
    AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
    if (ref.openStatus() != Acad::eOk) return false;
    m_position = ref->position();
    m_bShown = true;
    m_blockId = id;
    m_strHandle = HandleOfJunctionObject(id);
    return true;
}

bool CreateBoundaryPolyline(const AcGePoint3dArray& points, const wchar_t* layer, int colour, double width,
                            bool closed, AcDbObjectId& id) {
    if (points.isEmpty()) return false;
    auto* line = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(i, AcGePoint2d(points[i].x, points[i].y));
    // The outline is closed by repeating the first vertex, not by the closed flag, so four points
    // give five vertices. Code that reads a saved boundary meets this repeat, and
    // BoundaryElevations allows for it.
    if (closed) line->addVertexAt(points.length(), AcGePoint2d(points[0].x, points[0].y));
    line->setConstantWidth(width);
    line->setLayer(layer);
    if (colour >= 0) line->setColorIndex(static_cast<Adesk::UInt16>(colour));
    if (Tarvel::addToCurrentSpaceAndClose(line, id) != Acad::eOk) {
        KV::MsgOk(nullptr, L"添加到数据库失败");
        return false;
    }
    return true;
}

// --- extents ----------------------------------------------------------------

CRoadCrossExtentBase::CRoadCrossExtentBase(AcDbObjectId boundary) {
    {
        AcDbObjectPointer<AcDbPolyline> line(boundary, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk) return;
        for (unsigned i = 0; i < line->numVerts(); ++i) {
            AcGePoint3d p;
            line->getPointAt(i, p);
            m_boundaryPoints.append(p);
        }
    }
    m_boundaryId = boundary;
    OxData data(boundary);
    for (int i = 0; i < 4; ++i) {
        double p[3] = {0, 0, 0};
        if (data.GetxData(kAppFeatures, 1010, p, i) == i) m_featurePoints[i] = AcGePoint3d(p[0], p[1], p[2]);
    }
    data.GetxData(kAppSide, 1070, m_nSide);
    for (const CString& handle : ReadHandleList(boundary, kAppMarkers, 1005)) {
        const AcDbObjectId marker = IdOfJunctionHandle(handle);
        CrossCtrlPoint point;
        if (marker.isNull() || !point.LoadFromBlock(marker)) {
            DebugPrintf(L"\n交叉口控制点 %s 已不存在", static_cast<const wchar_t*>(handle));
            // A missing marker costs only its own point, so positions in m_ctrlPoints can then
            // differ from the indices stored in the drawing: with entry 2 gone, stored index 3
            // sits at position 2.
            continue;
        }
        m_ctrlPoints.push_back(point);
    }
}

void CRoadCrossExtentBase::SetBoundaryPoints(const AcGePoint3dArray& points) {
    // Keeps the last point of a run of equal neighbours, so A, A, B becomes A, B. Chains from
    // TraceEdgeChain repeat their joints and rely on this. The first and last points are not
    // compared with each other.
    m_boundaryPoints.setLogicalLength(0);
    for (int i = 0; i + 1 < points.length(); ++i)
        if (!points[i].isEqualTo(points[i + 1])) m_boundaryPoints.append(points[i]);
    if (!points.isEmpty()) m_boundaryPoints.append(points.last());
}

void CRoadCrossExtentBase::SetFeaturePoints(const AcGePoint3d (&points)[4]) {
    for (int i = 0; i < 4; ++i)
        m_featurePoints[i] = points[i];
}

bool CRoadCrossExtentBase::SetDigGrade(double n) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // the earlier grade then stays.
    if (!(n > 0)) return false;
    m_dDigGrade = n;
    return true;
}

bool CRoadCrossExtentBase::SetFillGrade(double n) {
    if (!(n > 0)) return false;
    m_dFillGrade = n;
    return true;
}

int CRoadCrossExtentBase::Save() {
    if (!CreateBoundaryPolyline(m_boundaryPoints, kJunctionBoundaryLayer, -1, 0.3, true, m_boundaryId)) return 0;
    const CString boundaryHandle = HandleOfJunctionObject(m_boundaryId);
    OxData boundary(m_boundaryId);
    for (size_t i = 0; i < m_ctrlPoints.size(); ++i) {
        CrossCtrlPoint& point = m_ctrlPoints[i];
        // The marker is drawn first because its handle may change. Position i in the boundary's
        // list and the index on the marker must agree, since ReplaceControlPointValues finds the
        // entry to replace by that index.
        point.DrawIfShown();
        boundary.SetxData(kAppMarkers, 1005, point.m_strHandle, static_cast<int>(i));
        OxData marker(point.m_blockId);
        marker.SetxData(kAppIndex, 1071, static_cast<int>(i));
        marker.SetxData(kAppPieceHandles, 1000, boundaryHandle);
    }
    for (int i = 0; i < 4; ++i) {
        const double p[3] = {m_featurePoints[i].x, m_featurePoints[i].y, m_featurePoints[i].z};
        boundary.SetxData(kAppFeatures, 1010, p, i);
    }
    return 0;
}

bool CRoadCrossExtentBase::CreateControlPoints() {
    // Needs the boundary, the features and the side to be set beforehand. A side traced along two
    // edges gives six points: the two road ends, the two crossings with the boundary line, and the
    // edge vertex next to each crossing. Only the road ends get a design elevation here.
    CCrossEarthInput& input = GetCrossEarthInput();
    const bool left = m_nSide == 0;
    m_ctrlPoints.clear();
    const int n = m_boundaryPoints.length();
    auto record = [&](int k) {
        CrossCtrlPoint point;
        point.m_position = m_boundaryPoints[k];
        point.m_dNatural = input.GetNaturalElev(point.m_position);
        return point;
    };
    for (int k = 0; k < n; ++k) {
        const AcGePoint3d& p = m_boundaryPoints[k];
        // The first matching branch decides where features coincide. Feature 2 brings the vertex
        // before it and feature 3 the one after it; in a chain that rises in stake these lie on
        // the road edges, while the stretch between the two features is the boundary line.
        if (p.isEqualTo(m_featurePoints[2])) {
            if (k > 0) m_ctrlPoints.push_back(record(k - 1));
            m_ctrlPoints.push_back(record(k));
        } else if (p.isEqualTo(m_featurePoints[3])) {
            m_ctrlPoints.push_back(record(k));
            if (k + 1 < n) m_ctrlPoints.push_back(record(k + 1));
        } else if (p.isEqualTo(m_featurePoints[0]) || p.isEqualTo(m_featurePoints[1])) {
            CrossCtrlPoint point = record(k);
            point.m_dDesign = input.GetEdgeDesignElev(p, left);
            m_ctrlPoints.push_back(point);
        }
    }
    return true;
}

AcDbObjectId CRoadCrossExtentBase::AddControlPoint(const AcGePoint3d& position, std::optional<double> natural,
                                                   std::optional<double> design) {
    CrossCtrlPoint point;
    point.m_position = position;
    point.m_dNatural = natural ? *natural : GetCrossEarthInput().GetNaturalElev(position);
    point.m_dDesign = design ? *design : 0.0;
    point.Draw();
    m_ctrlPoints.push_back(point);
    std::vector<CString> markers = ReadHandleList(m_boundaryId, kAppMarkers, 1005);
    // The new entry goes behind the list stored on the boundary, not behind m_ctrlPoints, which
    // can be shorter after loading. Six stored handles, 0 to 5, give index 6.
    const int index = static_cast<int>(markers.size());
    OxData(m_boundaryId).SetxData(kAppMarkers, 1005, point.m_strHandle, index);
    OxData marker(point.m_blockId);
    marker.SetxData(kAppIndex, 1071, index);
    marker.SetxData(kAppPieceHandles, 1000, HandleOfJunctionObject(m_boundaryId));
    return point.m_blockId;
}

std::vector<double> CRoadCrossExtentBase::BoundaryElevations(bool natural) const {
    // Gives one elevation per vertex. A vertex with a control point takes its value, and the
    // others are interpolated by distance between the control points on either side, running on
    // across the start of the boundary. Without a control point at a vertex the result is empty.
    const int n = m_boundaryPoints.length();
    std::vector<double> z(static_cast<size_t>(n), 0.0);
    // Distance along the boundary of every vertex, and the control points
    // standing at vertices (the closing repeat left out).
    std::vector<double> along(static_cast<size_t>(n), 0.0);
    for (int k = 1; k < n; ++k)
        along[k] = along[k - 1] + m_boundaryPoints[k - 1].distanceTo(m_boundaryPoints[k]);
    // The closing repeat of a saved boundary is left out of the ring of m vertices, or a control
    // point there would be recorded twice. Without a repeat, the closing stretch has to be added
    // to the perimeter.
    const bool closedRepeat = n > 1 && m_boundaryPoints[0].isEqualTo(m_boundaryPoints[n - 1]);
    const int m = closedRepeat ? n - 1 : n;
    const double perimeter = closedRepeat ? along[n - 1] : along[n - 1] + m_boundaryPoints[n - 1].distanceTo(m_boundaryPoints[0]);
    std::vector<int> atVertex;
    std::vector<double> value;
    // Walking by vertex puts the control points in boundary order, whatever their order in
    // m_ctrlPoints. The match is made in plan, so heights do not matter, and the first point found
    // at a vertex counts.
    for (int k = 0; k < m; ++k)
        for (const CrossCtrlPoint& point : m_ctrlPoints)
            if (ge::to2d(point.m_position).isEqualTo(ge::to2d(m_boundaryPoints[k]))) {
                atVertex.push_back(k);
                value.push_back(natural ? point.m_dNatural : point.m_dDesign);
                break;
            }
    if (atVertex.empty()) return {};
    const size_t c = atVertex.size();
    for (size_t i = 0; i < c; ++i) {
        const int from = atVertex[i];
        const int to = atVertex[(i + 1) % c];
        const double z0 = value[i], z1 = value[(i + 1) % c];
        const double d0 = along[from];
        double span = along[to] - d0;
        // The last stretch runs over the start of the boundary. With vertices at 0, 10, 20 and 30,
        // a perimeter of 40, and control points of 5 at vertex 1 and 9 at vertex 3, it spans 10 -
        // 30 + 40 = 20. A lone control point spans the whole perimeter and gives its value to all
        // vertices.
        if (c == 1 || to <= from) span += perimeter;
        z[from] = z0;
        for (int k = (from + 1) % m; k != to; k = (k + 1) % m) {
            double d = along[k] - d0;
            // Past the start the distance turns negative. In the same ring vertex 0 gets 0 - 30 +
            // 40 = 10, hence 9 + (5 - 9) * 10 / 20 = 7.
            if (d < 0) d += perimeter;
            z[k] = span > 0 ? z0 + (z1 - z0) * d / span : z0;
        }
    }
    if (closedRepeat) z[n - 1] = z[0];
    return z;
}

double CRoadCrossExtentBase::DesignElevOnBoundary(const AcGePoint3d& point) const {
    // Answers for vertices only: a point between two vertices, or a boundary without control
    // points at its vertices, gives 0, which cannot be told from a true elevation of 0.
    const std::vector<double> z = BoundaryElevations(false);
    for (size_t k = 0; k < z.size(); ++k)
        if (ge::to2d(m_boundaryPoints[static_cast<int>(k)]).isEqualTo(ge::to2d(point))) return z[k];
    return 0;
}

// --- junctions --------------------------------------------------------------

std::vector<AcDbObjectId> JunctionBoundaries(const CString& stakeCode, double stake) {
    // Follows the handles listed on the centre-line piece. One piece can carry several junctions,
    // so the stake stored on the boundary decides; entries without a stake and handles that lead
    // nowhere are passed over.
    std::vector<AcDbObjectId> boundaries;
    const AcDbObjectId piece = JunctionPiece(stakeCode, stake);
    if (piece.isNull()) return boundaries;
    for (const CString& handle : ReadHandleList(piece, kAppPieceHandles, 1000)) {
        const AcDbObjectId id = IdOfJunctionHandle(handle);
        if (id.isNull()) {
            DebugPrintf(L"\n交叉口边界 %s 已不存在", static_cast<const wchar_t*>(handle));
            continue;
        }
        double at = 0;
        if (OxData(id).GetxData(kAppStake, 1040, at) < 0 || !SameStake(at, stake)) continue;
        boundaries.push_back(id);
    }
    return boundaries;
}

void JunctionSideState(const CString& stakeCode, double stake, bool& left, bool& right) {
    left = right = false;
    for (AcDbObjectId id : JunctionBoundaries(stakeCode, stake)) {
        int side = -1;
        if (OxData(id).GetxData(kAppSide, 1070, side) < 0) side = -1;
        if (side == 0) left = true;
        if (side == 1) right = true;
    }
}

bool CRoadCrosswayImp::SaveToDrawing() {
    const AcDbObjectId piece = JunctionPiece(m_strStakeCode, m_dCentreStake);
    if (piece.isNull()) return false;
    for (int side = 0; side < 2; ++side) {
        CRoadCrossExtentImp* extent = Extent(side);
        if (extent == nullptr) continue;
        // The junction's earlier boundary of the side goes.
        std::vector<CString> listed = ReadHandleList(piece, kAppPieceHandles, 1000);
        // The list is read anew for each side because the pass before may have rewritten it. Only
        // a boundary that matches in both stake and side is erased; other junctions, the other
        // side and unresolved handles are carried over.
        std::vector<CString> kept;
        for (const CString& handle : listed) {
            const AcDbObjectId id = IdOfJunctionHandle(handle);
            double at = 0;
            int was = -1;
            if (!id.isNull() && OxData(id).GetxData(kAppStake, 1040, at) >= 0 && SameStake(at, m_dCentreStake) &&
                OxData(id).GetxData(kAppSide, 1070, was) >= 0 && was == side) {
                EraseBoundary(id);
                continue;
            }
            kept.push_back(handle);
        }
        extent->Save();
        if (extent->GetBoundaryId().isNull()) {
            WriteHandleList(piece, kAppPieceHandles, 1000, kept);
            continue;
        }
        OxData boundary(extent->GetBoundaryId());
        // Save stores neither stake nor side. Without them JunctionBoundaries would not find this
        // boundary, and the next save would leave it standing and draw a second one beside it.
        boundary.SetxData(kAppStake, 1040, m_dCentreStake);
        boundary.SetxData(kAppSide, 1070, side);
        kept.push_back(HandleOfJunctionObject(extent->GetBoundaryId()));
        WriteHandleList(piece, kAppPieceHandles, 1000, kept);
    }
    return true;
}

AcDbObjectId ReplaceControlPointValues(AcDbObjectId marker, double natural, double design) {
    // Draw makes a new object, so index and boundary handle are read from the old marker before it
    // and written to the new one after it. The boundary's list then gets the new handle at the
    // same index, which keeps the order. Callers must go on with the returned id.
    CrossCtrlPoint point;
    if (!point.LoadFromBlock(marker)) return AcDbObjectId::kNull;
    CString boundaryHandle;
    int index = 0;
    OxData old(marker);
    old.GetxData(kAppPieceHandles, 1000, boundaryHandle);
    old.GetxData(kAppIndex, 1071, index);
    point.m_dNatural = natural;
    point.m_dDesign = design;
    if (point.Draw() != 0) return AcDbObjectId::kNull;
    OxData fresh(point.m_blockId);
    fresh.SetxData(kAppIndex, 1071, index);
    fresh.SetxData(kAppPieceHandles, 1000, boundaryHandle);
    const AcDbObjectId boundary = IdOfJunctionHandle(boundaryHandle);
    if (!boundary.isNull()) {
        std::vector<CString> markers = ReadHandleList(boundary, kAppMarkers, 1005);
        if (index >= 0 && index < static_cast<int>(markers.size())) markers[index] = point.m_strHandle;
        WriteHandleList(boundary, kAppMarkers, 1005, markers);
    }
    return point.m_blockId;
}

// --- side construction ------------------------------------------------------

namespace {

// True means that both curves opened, not that they meet, so callers still test for an empty
// result. Neither curve is extended to reach the other.
bool IntersectCurves(AcDbObjectId a, AcDbObjectId b, AcGePoint3dArray& points) {
    AcDbObjectPointer<AcDbCurve> ca(a, AcDb::kForRead);
    if (ca.openStatus() != Acad::eOk) return false;
    AcDbObjectPointer<AcDbCurve> cb(b, AcDb::kForRead);
    if (cb.openStatus() != Acad::eOk) return false;
    ca->intersectWith(cb.object(), AcDb::kOnBothOperands, points);
    return true;
}

} // namespace

// Finds the edge that crosses the boundary line, then appends the crossing, the joint where
// another curve meets that edge, and the points that follow the joint. An edge met by no other
// curve adds nothing and gives false, so a missing kerb arc stops the side.
bool CRoadCrosswayImp::TraceEdgeChain(AcDbObjectId line, const AcDbObjectIdArray& edges, AcGePoint3dArray& points) {
    {
        AcDbObjectPointer<AcDbCurve> boundary(line, AcDb::kForRead);
        if (boundary.openStatus() != Acad::eOk) return false;
    }
    std::vector<AcDbObjectId> rest(edges.asArrayPtr(), edges.asArrayPtr() + edges.length());
    AcDbObjectId edge;
    AcGePoint3d start;
    for (auto it = rest.begin(); it != rest.end(); ++it) {
        AcGePoint3dArray hits;
        if (IntersectCurves(*it, line, hits) && !hits.isEmpty()) {
            edge = *it;
            start = hits[0];
            rest.erase(it);
            break;
        }
    }
    if (edge.isNull()) return false;
    const int before = points.length();
    bool first = true;
    for (AcDbObjectId next : rest) {
        AcGePoint3d edgeStart, edgeEnd;
        {
            AcDbObjectPointer<AcDbCurve> e(edge, AcDb::kForRead);
            if (e.openStatus() != Acad::eOk) {
                KV::MsgOk(nullptr, L"打开搜索先失败");
                return false;
            }
            e->getStartPoint(edgeStart);
            e->getEndPoint(edgeEnd);
        }
        AcDbObjectPointer<AcDbCurve> c(next, AcDb::kForRead);
        if (c.openStatus() != Acad::eOk) continue;
        AcGePoint3dArray hits;
        IntersectCurves(edge, next, hits);
        if (hits.isEmpty()) {
            DebugPrintf(L"\n unexpect intersect error");
            continue;
        }
        const AcGePoint3d q = hits[0];
        const AcGePoint3d far = edgeStart.isEqualTo(q) ? edgeEnd : edgeStart;
        // The crossing and the joint go in once, ahead of the first curve that meets the edge. The
        // joint then comes again with the curve's own points, and SetBoundaryPoints drops the
        // repeat.
        if (first) {
            points.append(start);
            points.append(q);
            first = false;
        }
        if (c->isKindOf(AcDbLine::desc())) {
            points.append(q);
            points.append(far);
        } else {
            double length = 0;
            double endParam = 0;
            c->getEndParam(endParam);
            c->getDistAtParam(endParam, length);
            AcGePoint3dArray along;
            // One point per unit of length, then the exact end, which the steps need not hit: a
            // length of 2.5 gives 0, 1, 2 and the end.
            for (double d = 0; d < length; d += 1) {
                AcGePoint3d p;
                c->getPointAtDist(d, p);
                along.append(p);
            }
            AcGePoint3d cEnd, cStart;
            c->getEndPoint(cEnd);
            c->getStartPoint(cStart);
            along.append(cEnd);
            // The samples follow the curve's own direction. They are turned round unless it starts
            // at the joint, so that the chain runs away from the crossing.
            if (!cStart.isEqualTo(q)) along.reverse();
            points.append(along);
        }
    }
    return points.length() > before;
}

bool CRoadCrosswayImp::CloseAlongRoad(AcGePoint3dArray& points, bool left) {
    // Appends the stretch along the main road from the last point back towards the first, without
    // repeating the first. The chain must end at the higher stake; if its end is not more than 1
    // beyond its start, nothing is added.
    if (points.isEmpty()) return false;
    CRoadStake road(m_strStakeCode, false);
    double e = 0;
    AcDbObjectId piece;
    if (!road.Pt_GetZh(points.last(), e, piece)) return false;
    {
        AcDbObjectPointer<AcDbCurve> curve(piece, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
    }
    double s = 0;
    road.Pt_GetZh(points.first(), s);
    AcGePoint3d atStart;
    AcDbObjectId startPiece;
    road.Zh_GetPt(s, atStart, startPiece);
    // The first point's distance from the centre line is used for the whole stretch. With 7.5 at
    // stake 480 and a chain ending at 520, points 7.5 off the centre are added at 519, 518 and so
    // on down to 481.
    const double w = ge::planDistance(points.first(), atStart);
    const double turn = left ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    for (double t = e - 1; t > s; t -= 1) {
        double angle = 0;
        AcGePoint3d centre;
        AcDbObjectId at;
        if (!road.GetRoadAng(t, angle) || !road.Zh_GetPt(t, centre, at)) continue;
        points.append(ge::polar(centre, angle + turn, w));
    }
    return true;
}

bool CRoadCrosswayImp::DefineSideByLine(AcDbObjectId line, const AcDbObjectIdArray& first,
                                        const AcDbObjectIdArray& second) {
    // The finished side is stored in the last step, so a refusal leaves the earlier m_left or
    // m_right in place. m_strWarning is filled only when the line does not span the centre stake;
    // other refusals leave it empty.
    CRoadStake road(m_strStakeCode, false);
    const double c = m_dCentreStake;
    const double p = DL::GetDoublePrec(-1);
    m_strWarning.Empty();
    AcDbObjectId piece;
    if (!road.Zh_GetId(c, piece)) return false;
    AcGePoint3d low, high;
    if (!road.ZhOrder_PtOrder(piece, low, high)) return false;
    AcGePoint3d lineStart, lineEnd;
    double s1 = 0, s2 = 0;
    {
        AcDbObjectPointer<AcDbCurve> boundary(line, AcDb::kForRead);
        if (boundary.openStatus() != Acad::eOk) return false;
        boundary->getStartPoint(lineStart);
        boundary->getEndPoint(lineEnd);
    }
    road.Pt_GetZh(lineStart, s1);
    road.Pt_GetZh(lineEnd, s2);
    // The line may run either way, so its stakes are ordered before the range test. For a centre
    // stake of 500, ends at 485 and 515 pass; ends at 505 and 515 pass only if the tolerance p
    // covers the gap of 5.
    if (s1 > s2) std::swap(s1, s2);
    if (s1 - p > c || s2 + p < c) {
        m_strWarning = L"无法构成本桩号区域内的交叉口！";
        return false;
    }
    AcDbLine axis(low, high);
    const bool left = Tarvel::isPointOnLeft(&axis, lineStart, AcGeContext::gTol);
    AcGePoint3dArray a, b;
    if (!TraceEdgeChain(line, first, a) || !TraceEdgeChain(line, second, b)) return false;
    double sa = 0, sb = 0;
    road.Pt_GetZh(a.first(), sa);
    road.Pt_GetZh(b.first(), sb);
    AcGePoint3d features[4];
    features[2] = sb < sa ? b.first() : a.first();
    features[3] = sb < sa ? a.first() : b.first();
    // Makes one run from the road end of b, across the boundary line, to the road end of a. It is
    // turned to rise in stake because CloseAlongRoad walks back from the last point to lower
    // stakes. Features 0 and 1 are taken from its ends before that stretch is added.
    AcGePoint3dArray chain = b;
    chain.reverse();
    chain.append(a);
    double chainStart = 0, chainEnd = 0;
    road.Pt_GetZh(chain.first(), chainStart);
    road.Pt_GetZh(chain.last(), chainEnd);
    if (chainStart > chainEnd) chain.reverse();
    features[0] = chain.first();
    features[1] = chain.last();
    const int side = left ? 0 : 1;
    auto extent = std::make_unique<CRoadCrossExtentImp>();
    if (!CloseAlongRoad(chain, left)) return false;
    extent->SetBoundaryPoints(chain);
    extent->SetFeaturePoints(features);
    extent->SetSide(side);
    extent->CreateControlPoints();
    (side == 0 ? m_left : m_right) = std::move(extent);
    return true;
}

} // namespace planworks
