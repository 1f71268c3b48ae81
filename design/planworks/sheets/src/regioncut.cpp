// The region method of the sheet cutting engine (sheetcut.h): copies of the
// entities clipped to regions, one anonymous block a sheet in its frame.
#include "planworks/sheets/sheetcut.h"
#include "planworks/boards/planhost.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadlookup.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/guid.h"
#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbhatch.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/point2d.h"

#include <memory>
#include <vector>

namespace planworks {
namespace {

constexpr const wchar_t* kRegionSheetLayer = L"PP-PM-TK";
// Offsets from the frame's drawing area, handed to InsertSheetNorthArrow together with the scale.
constexpr double kRegionArrowInsetX = 55;
constexpr double kRegionArrowInsetY = 25;
constexpr double kRegionSheetDrop = 12;
// Sheets are stacked at 1.2 times the frame height, which leaves a fifth of a height free between
// them.
constexpr double kRegionStackGap = 1.2;
// Block references inside block definitions are opened this deep at most.
constexpr int kRegionNestingDepth = 8;

// A closed lightweight polyline through the points, in no drawing.
std::unique_ptr<AcDbPolyline> RegionBoundary(const AcGePoint3dArray& points) {
    // The z values are dropped, so the boundary lies flat, and setClosed supplies the last side.
    auto line = std::make_unique<AcDbPolyline>();
    const AcGePoint3dArray open = SheetOpenPolygon(points);
    for (int i = 0; i < open.length(); ++i)
        line->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(open[i].x, open[i].y));
    line->setClosed(true);
    return line;
}

// The entities of the filter inside or crossing the polygon.
AcDbObjectIdArray RegionSelect(const AcGePoint3dArray& points, const resbuf* filter) {
    // A result other than kSelected gives an empty array, which ClipToBoundary accepts. This is a
    // rough choice: entities that merely cross the polygon are included, and the exact clipping
    // follows later.
    const AcGePoint3dArray open = SheetOpenPolygon(points);
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    if (set.crossingPolygonSelect(open, filter) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    return ids;
}

// The outline as a curve and as a region, both borrowed, plus the list that collects results.
// Entities put in the list belong to it until InsertAsAnonymousBlock takes them over.
struct RegionClip {
    const AcDbCurve* boundary;
    AcDbRegion* region;
    std::vector<AcDbEntity*>& out;
};

// Whether the entity is not wholly outside the boundary.
bool RegionKeeps(const RegionClip& clip, const AcDbEntity* entity) {
    // The codes are 1 for outside and -1 for wholly inside; other values mean crossing. Starting
    // at 1 makes an entity count as outside when the test sets nothing.
    int where = 1;
    CurvePub::IsInsideCurve(clip.boundary, clip.region, entity, where);
    return where != 1;
}

// A loose entity (placed in drawing coordinates, the caller's): a curve's
// parts inside the boundary, or the entity itself unless outside; a block
// reference inside whole, else its exploded contents in turn.
void RegionClipLoose(const RegionClip& clip, AcDbEntity* entity, int depth) {
    // Takes ownership of the entity: every path either moves it to the list or deletes it, so
    // callers must not touch it afterwards.
    if (auto* ref = AcDbBlockReference::cast(entity)) {
        int where = 1;
        CurvePub::IsInsideCurve(clip.boundary, clip.region, ref, where);
        if (where == -1) {
            clip.out.push_back(entity);
            return;
        }
        // From depth 8 on explode is not called, so references at depths 0 to 7 are opened and a
        // deeper one is dropped with a trace message.
        AcDbVoidPtrArray parts;
        // The parts come placed by the reference's transform.
        const bool exploded = depth < kRegionNestingDepth && ref->explode(parts) == Acad::eOk;
        delete entity;
        // A failed explode can still have left some parts behind, and they have to be freed here.
        if (!exploded) {
            for (void* p : parts)
                delete static_cast<AcDbObject*>(p);
            DebugPrintf(L"\nUnexpect continue, convert failed...:%d", depth);
            return;
        }
        // The parts are new objects owned here. Entities pass to the recursive call, which keeps
        // or deletes them, and the rest are deleted at once.
        for (void* p : parts)
            if (auto* part = AcDbEntity::cast(static_cast<AcDbObject*>(p)))
                RegionClipLoose(clip, part, depth + 1);
            else
                delete static_cast<AcDbObject*>(p);
        return;
    }
    // The trimmed pieces are separate objects, so the source curve is deleted once they are
    // collected.
    if (const auto* curve = AcDbCurve::cast(entity)) {
        AcArray<void*> pieces;
        CurvePub::TrimOutsideCurve(clip.boundary, clip.region, curve, pieces);
        for (void* p : pieces)
            if (p != nullptr) clip.out.push_back(static_cast<AcDbEntity*>(p));
        delete entity;
        return;
    }
    if (RegionKeeps(clip, entity))
        clip.out.push_back(entity);
    else
        delete entity;
}

// The clone is not in the drawing, so whoever receives it must append or delete it.
AcDbEntity* RegionCopyOf(const AcDbEntity* entity) {
    return AcDbEntity::cast(entity->clone());
}

} // namespace

// Appends to the list without clearing it, so CutSheetsByRegion can call it twice for one sheet.
// The drawing's entities are opened for reading and stay unchanged; what goes into the list are
// copies and trimmed pieces.
void CCutDWG::ClipToBoundary(const AcDbObjectIdArray& ids, const AcDbCurve* boundary, std::vector<AcDbEntity*>& ents,
                             int page, int pageCount) const {
    AcDbVoidPtrArray curves, regions;
    curves.append(const_cast<AcDbCurve*>(boundary));
    const Acad::ErrorStatus es = AcDbRegion::createFromCurves(curves, regions);
    if (es != Acad::eOk) {
        DebugPrintf(L"\n计算外包region失败:%d", static_cast<int>(es));
        return;
    }
    if (regions.isEmpty()) {
        DebugPrintf(L"\n计算外包region失败!");
        return;
    }
    // The regions are new objects owned by the caller. The first is used and freed on leaving, the
    // others are deleted right away.
    std::unique_ptr<AcDbRegion> region(AcDbRegion::cast(static_cast<AcDbObject*>(regions[0])));
    for (int i = 1; i < regions.length(); ++i)
        delete static_cast<AcDbObject*>(regions[i]);
    const RegionClip clip{boundary, region.get(), ents};

    // Block references first: whole inside, else their contents placed and
    // clipped.
    for (const AcDbObjectId& id : ids) {
        // Opening through a typed pointer fails for other classes, so this pass picks out the
        // block references.
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbEntity* copy = RegionCopyOf(ref);
        ref->close();
        if (copy == nullptr) {
            DebugPrintf(L"\nUnexpect continue, convert failed...:%d", 0);
            continue;
        }
        RegionClipLoose(clip, copy, 0);
    }

    CString status;
    status.Format(L"正在裁图, 第%d页, 共%d页", page, pageCount);
    acedSetStatusBarProgressMeter(status, 0, ids.length());
    // The transaction is ended below on all ways out of the loop, including a user break and an
    // exception, since the catch block lets the code run on.
    AcDbTransactionManager* transactions = acdbTransactionManager;
    if (transactions != nullptr) transactions->startTransaction();
    try {
        for (int i = 0; i < ids.length(); ++i) {
            // Breaking off ends this loop only: the pieces gathered so far stay in the list and
            // the clean-up still runs.
            if (acedUsrBrk()) break;
            acedSetStatusBarProgressMeterPos(i);
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            // These were handled by the first pass; taking them again would put them on the sheet
            // twice.
            if (AcDbBlockReference::cast(e) != nullptr) {
                e->close();
                continue;
            }
            if (const auto* curve = AcDbCurve::cast(e)) {
                AcArray<void*> pieces;
                CurvePub::TrimOutsideCurve(boundary, region.get(), curve, pieces);
                for (void* p : pieces)
                    if (p != nullptr) ents.push_back(static_cast<AcDbEntity*>(p));
                e->close();
                continue;
            }
            bool keep = false;
            // A hatch is judged by the diagonal of its extents and then copied whole or left out,
            // not trimmed. For extents from (0,0) to (10,4) the probe is the line between those
            // corners. Without extents it is left out.
            if (AcDbHatch::cast(e) != nullptr) {
                AcDbExtents ext;
                if (e->getGeomExtents(ext) == Acad::eOk) {
                    const AcDbLine probe(ext.minPoint(), ext.maxPoint());
                    keep = RegionKeeps(clip, &probe);
                }
            } else {
                keep = RegionKeeps(clip, e);
            }
            // The copy is made while the entity is still open.
            AcDbEntity* copy = keep ? RegionCopyOf(e) : nullptr;
            e->close();
            if (copy != nullptr) ents.push_back(copy);
        }
    } catch (...) {
        acutPrintf(L"\n未知错误！");
    }
    if (transactions != nullptr && transactions->numActiveTransactions() > 0) transactions->endTransaction();
    acedRestoreStatusBar();
}

// Takes over the entities and leaves the list empty on all paths: they end up in the new block or
// are deleted. A null id means no block was made.
AcDbObjectId CCutDWG::InsertAsAnonymousBlock(std::vector<AcDbEntity*>& ents, const AcGePoint3d& centre,
                                             const AcGePoint3d& at, double rotation) const {
    AcDbDatabase* db = KV::GetCurDWGPtr();
    AcDbBlockTable* table = nullptr;
    if (db == nullptr || db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) {
        for (AcDbEntity* e : ents)
            delete e;
        ents.clear();
        return AcDbObjectId::kNull;
    }
    auto* record = new AcDbBlockTableRecord();
    // The name *U asks the drawing for a unique anonymous name when the record is added.
    record->setName(L"*U");
    record->setOrigin(AcGePoint3d::kOrigin);
    AcDbObjectId blockId;
    // A record the table refused is still owned here and must be deleted, not closed.
    if (table->add(blockId, record) != Acad::eOk) {
        delete record;
        table->close();
        for (AcDbEntity* e : ents)
            delete e;
        ents.clear();
        return AcDbObjectId::kNull;
    }
    table->close();
    // Moves the sheet's centre to the block origin, so the insertion turns the sheet about its
    // centre. With the centre at (100,50), a point at (110,50) becomes (10,0).
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGePoint3d::kOrigin - centre);
    for (AcDbEntity* e : ents) {
        if (e == nullptr) {
            DebugPrintf(L"\n 指针 = NULL");
            continue;
        }
        e->transformBy(move);
        // After a successful append the database owns the entity and it is just closed; a refused
        // one is still ours to delete.
        if (record->appendAcDbEntity(e) == Acad::eOk)
            e->close();
        else
            delete e;
    }
    ents.clear();
    record->close();
    AcDbObjectId refId;
    DL::InsertBlock(blockId, at, rotation, AcGeScale3d(1), refId, db);
    return refId;
}

// Runs the sheets one after another: outline, clipping, marks, frame, north arrow, then the block.
// The style and the road must be set before, and the point the user picks is the base of the first
// frame.
void CCutDWG::CutSheetsByRegion() {
    if (m_pCutStyle == nullptr || m_pRoadStake == nullptr) return;
    ads_point picked;
    if (acedGetPoint(nullptr, L"\n请选择裁图插入基点:", picked) != RTNORM) return;
    AcGePoint3d base(picked[0], picked[1], picked[2]);
    // The second character gives the frame number, so A3 yields 3; a shorter name also yields 3.
    const int kind = m_pCutStyle->m_strPaper.GetLength() > 1 ? m_pCutStyle->m_strPaper[1] - L'0' : 3;
    MakePlanLayer(kRegionSheetLayer, false);
    // Group code 8 matches the layer name. The first filter takes the road layers; the second
    // negates its pattern and takes what is on neither a road layer nor an excluded one.
    const modulekit::RbChain roadFilter(acutBuildList(8, SheetLayerPattern(m_RoadLayers).GetString(), 0));
    const modulekit::RbChain otherFilter(acutBuildList(
        -4, L"<NOT", 8, SheetLayerPattern(RoadAndExcludedLayerNames()).GetString(), -4, L"NOT>", 0));
    const CString arrow = DL::GetZhiBeiZhenPath();
    ComputeRoadWidth();
    CBorderManager border;
    if (!border.SetBorderType(static_cast<BorderType>(kind), true, L"")) return;
    const int count = static_cast<int>(m_StakeSegs.size());
    border.SetTotalPage(count);
    border.SetRoadName(m_strRoadName);
    const double s = m_pCutStyle->m_dScale;
    // Counts the sheets drawn, apart from the segment index. If the second of three segments has
    // no outline and the start page is 5, the pages are 5 and 6, while the total still says 3.
    int p = 1;
    for (size_t i = 0; i < m_StakeSegs.size(); ++i) {
        const StakeSeg& seg = m_StakeSegs[i];
        AcGePoint3dArray outline;
        AcGePoint3d p1, p2;
        double angle = 0;
        // The widths are scaled like the rest of the sheet: 50 at 1:500 reaches 25 drawing units.
        if (!GetOutline(SheetRange(i), s * m_pCutStyle->m_dLeftWidth, s * m_pCutStyle->m_dRightWidth, outline, p1,
                        p2, angle)) {
            DebugPrintf(L"\n计算外包失败! [%f - %f]", seg.start, seg.end);
            continue;
        }
        AcGePoint3dArray rect;
        AcGePoint3d centre;
        GetSheetRect(outline, p1, p2, angle, rect, centre);
        const AcGePoint3dArray rectFence = MakeFence(rect);
        const int page = m_nStartPage + p - 1;

        std::vector<AcDbEntity*> ents;
        // Road entities are clipped to the outline along the road and all others to the fence
        // around the sheet rectangle. Both results go into one list and so into one block.
        const auto roadBoundary = RegionBoundary(outline);
        ClipToBoundary(RegionSelect(outline, roadFilter.get()), roadBoundary.get(), ents, page, count);
        const auto otherBoundary = RegionBoundary(rectFence);
        ClipToBoundary(RegionSelect(rectFence, otherFilter.get()), otherBoundary.get(), ents, page, count);
        // The marks join the list before the block is made, so they are moved and turned together
        // with the clipped drawing.
        DrawSheetMarks(i, ents);

        // The frame is drawn straight at the base point and is not part of the turned block.
        DrawSheetFrame(border, base, seg, page, count, m_pCutStyle->m_strStakeCode, m_strRoadName, m_BrokenChain);
        InsertSheetNorthArrow(arrow, border.GetDrawArea(base), AcGeVector3d(kRegionArrowInsetX, kRegionArrowInsetY, 0),
                              s, -angle);
        // Turning by the negative angle cancels the outline's direction, so the road lies level in
        // the frame. The north arrow gets the same angle and keeps pointing true to the turned
        // content.
        InsertAsAnonymousBlock(ents, centre, border.GetCenterPt(base) - AcGeVector3d(0, kRegionSheetDrop * s, 0),
                               -angle);
        // The height is cut to a whole number first: 297 at scale 0.5 moves the base up by 178.2.
        // A skipped segment does not get here, so it leaves no gap.
        base.y += static_cast<int>(border.GetHight()) * s * kRegionStackGap;
        ++p;
    }
}

} // namespace planworks
