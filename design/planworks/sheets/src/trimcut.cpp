// The trim method of the sheet cutting engine (sheetcut.h): each sheet is
// trimmed out of the drawing by the host's commands, written to a drawing
// file, and undone; the files are then inserted in their frames.
#include "planworks/sheets/sheetcut.h"
#include "planworks/boards/planhost.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"

#include "commonkit/fileutil.h"
#include "win/files.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbhatch.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/point2d.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace planworks {
namespace {

// Cuts the drawing into one file per stake segment by changing the drawing itself and then taking
// the change back. CutSheetsByTrim sets an undo mark for a segment, lets CutOneSheetByTrim trim,
// select and write the sheet, and rolls back to the mark before the next one. InsertSheetFiles
// then places the written files in frames and deletes them. The lists of files, angles and segment
// numbers sit outside the drawing, so undo doesn't touch them, and they grow together, one entry
// per sheet, so that one index serves all three.
constexpr const wchar_t* kTrimSheetLayer = L"PP-PM-TK";
constexpr const wchar_t* kTrimDebugLayer = L"cutDebug";
constexpr const wchar_t* kTrimFilePrefix = L"lykvvrcut";
constexpr const wchar_t* kTrimExplodeTypes = L"INSERT,HATCH,MLINE,REGION,DIMENSION";
constexpr double kTrimEdgeWidening = 0.1;
constexpr double kTrimArrowInsetX = 55;
constexpr double kTrimArrowInsetY = 25;
constexpr double kTrimStackGap = 1.2;
// Nested block references, hatches, regions and multilines are exploded
// this deep at most.
constexpr int kTrimExplodeDepth = 8;

// A command line built one answer at a time and run as the host's command.
class TrimCommandLine {
public:
    explicit TrimCommandLine(const wchar_t* command) { Text(command); }
    TrimCommandLine& Text(const wchar_t* text) {
        resbuf* rb = acutNewRb(RTSTR);
        // The text is copied to the host's heap, because releasing a result buffer frees its
        // string as well; a literal put here directly would be freed too.
        rb->resval.rstring = acutNewString(text);
        m_list.Add(rb);
        return *this;
    }
    TrimCommandLine& Enter() { return Text(L""); }
    TrimCommandLine& Point(const AcGePoint3d& p) {
        resbuf* rb = acutNewRb(RT3DPOINT);
        rb->resval.rpoint[0] = p.x;
        rb->resval.rpoint[1] = p.y;
        rb->resval.rpoint[2] = p.z;
        m_list.Add(rb);
        return *this;
    }
    TrimCommandLine& Real(double value) {
        resbuf* rb = acutNewRb(RTREAL);
        rb->resval.rreal = value;
        m_list.Add(rb);
        return *this;
    }
    TrimCommandLine& Entity(const ads_name name) {
        resbuf* rb = acutNewRb(RTENAME);
        ads_name_set(name, rb->resval.rlname);
        m_list.Add(rb);
        return *this;
    }
    TrimCommandLine& Picks(const ads_name set) {
        resbuf* rb = acutNewRb(RTPICKS);
        ads_name_set(set, rb->resval.rlname);
        m_list.Add(rb);
        return *this;
    }
    int Run() const { return acedCmd(m_list.Head()); }

private:
    modulekit::RbList m_list;
};

AcDbObjectId TrimAppendPolyline(const AcGePoint3dArray& points, bool closed, const wchar_t* layer = nullptr,
                                int colour = -1, double thickness = 0) {
    auto* line = new AcDbPolyline();
    const AcGePoint3dArray open = SheetOpenPolygon(points);
    for (int i = 0; i < open.length(); ++i)
        line->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(open[i].x, open[i].y));
    line->setClosed(closed);
    if (layer != nullptr) line->setLayer(layer);
    if (colour >= 0) line->setColorIndex(static_cast<Adesk::UInt16>(colour));
    if (thickness != 0) line->setThickness(thickness);
    AcDbObjectId id;
    if (DL::postToDatabase(line, true, id) != Acad::eOk) {
        // A polyline that the database didn't take still belongs to this function, so it is
        // deleted here and the caller gets a null id.
        delete line;
        return AcDbObjectId::kNull;
    }
    return id;
}

AcDbExtents TrimExtentsOf(const AcGePoint3dArray& points) {
    AcDbExtents extents;
    for (int i = 0; i < points.length(); ++i)
        extents.addPoint(points[i]);
    return extents;
}

// The filter of entities on the layers, or (with `outside`) on none of them.
modulekit::RbChain TrimLayerFilter(const CStringArray& names, bool outside) {
    const CString pattern = SheetLayerPattern(names);
    if (outside) return modulekit::RbChain(acutBuildList(-4, L"<NOT", 8, pattern.GetString(), -4, L"NOT>", 0));
    return modulekit::RbChain(acutBuildList(8, pattern.GetString(), 0));
}

// The entities selected by crossing (mode 1) or window polygon through the
// points, on the filter's layers.
AcDbObjectIdArray TrimSelectArea(const AcGePoint3dArray& points, bool crossing, const resbuf* filter) {
    Tarvel::CAcSelSet set;
    const AcGePoint3dArray open = SheetOpenPolygon(points);
    const auto status =
        crossing ? set.crossingPolygonSelect(open, filter) : set.windowPolygonSelect(open, filter);
    AcDbObjectIdArray ids;
    if (status == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    return ids;
}

void TrimAddUnique(AcDbObjectIdArray& to, const AcDbObjectIdArray& more) {
    for (const AcDbObjectId& id : more)
        if (!to.contains(id)) to.append(id);
}

// The entities made after `last` (the drawing's last entity before a
// command), in order.
std::vector<AcDbObjectId> TrimEntitiesAfter(const ads_name last, bool hadLast) {
    std::vector<AcDbObjectId> made;
    ads_name at;
    int rc = hadLast ? acdbEntNext(last, at) : acdbEntNext(nullptr, at);
    while (rc == RTNORM) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, at) == Acad::eOk) made.push_back(id);
        ads_name next;
        rc = acdbEntNext(at, next);
        ads_name_set(next, at);
    }
    return made;
}

bool TrimExplodesAgain(AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool again = AcDbBlockReference::cast(e) != nullptr || AcDbHatch::cast(e) != nullptr ||
                       AcDbRegion::cast(e) != nullptr || CString(e->isA()->name()) == L"AcDbMline";
    e->close();
    return again;
}

// Explodes the entity with the host's command, then what it made that
// explodes again, to the depth.
void TrimExplodeNested(AcDbObjectId id, int depth) {
    ads_name name;
    if (acdbGetAdsName(name, id) != Acad::eOk) return;
    ads_name last;
    // Noted before the explosion, so that whatever follows it in the database is what the command
    // made.
    const bool hadLast = acdbEntLast(last) == RTNORM;
    TrimCommandLine(L"_.explode").Entity(name).Run();
    // The first call passes depth 0, so nested blocks are exploded at depths 0 to 8; pieces made
    // at depth 8 stay as they are.
    if (depth >= kTrimExplodeDepth) return;
    for (const AcDbObjectId& made : TrimEntitiesAfter(last, hadLast))
        if (TrimExplodesAgain(made)) TrimExplodeNested(made, depth + 1);
}

void TrimDeleteFile(const CString& path) {
    if (SheetFileExists(path)) DeleteFile(path);
}

// The number of references to the block.
int TrimReferenceCount(AcDbObjectId block) {
    AcDbBlockTableRecord* record = nullptr;
    // The -1 for a block that can't be opened is kept apart from 0, since InsertSheetFiles erases
    // a definition at a count of 0.
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return -1;
    AcDbObjectIdArray refs;
    record->getBlockReferenceIds(refs);
    record->close();
    return refs.length();
}

// The block definition of the name, null when none.
AcDbObjectId TrimBlockNamed(const CString& name) {
    AcDbDatabase* db = KV::GetCurDWGPtr();
    AcDbBlockTable* table = nullptr;
    if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
    table->close();
    return id;
}

} // namespace

// Gives the road layers without the excluded ones, comparing names without regard to case, as the
// host does for layers. Road layers A, B and C with b excluded give A and C.
CStringArray CCutDWG::CutRoadLayerNames() const {
    CStringArray names;
    for (INT_PTR i = 0; i < m_RoadLayers.GetSize(); ++i) {
        bool excluded = false;
        for (INT_PTR k = 0; k < m_ExcludedLayers.GetSize(); ++k)
            excluded = excluded || m_RoadLayers[i].CompareNoCase(m_ExcludedLayers[k]) == 0;
        if (!excluded) names.Add(m_RoadLayers[i]);
    }
    return names;
}

CStringArray CCutDWG::RoadAndExcludedLayerNames() const {
    CStringArray names;
    names.Append(m_RoadLayers);
    names.Append(m_ExcludedLayers);
    return names;
}

bool CCutDWG::MakeTempFolder() {
    CString project;
    DL::GetCurPrjDir(project);
    const CString folder = project + L"\\kvvrtemp";
    if (!KV::IsExist(folder) && !KV::MkMDir(folder)) {
        KV::ShowMessage(L"创建kvvrtemp目录失败！", L"");
        return false;
    }
    m_strTempPrefix = folder + L"\\" + kTrimFilePrefix;
    m_SheetFiles.RemoveAll();
    m_SheetAngles.clear();
    m_SheetSegs.clear();
    return true;
}

// Draws the boundary as a temporary cutting edge, explodes what the fence crosses if its type is
// listed, trims along the fence and erases the edge again. If the edge can't be made, the user is
// told and nothing is trimmed.
void CCutDWG::TrimOutside(const AcGePoint3dArray& boundary, const AcGePoint3dArray& fence) {
    const AcDbObjectId edgeId = TrimAppendPolyline(boundary, true);
    ads_name edge;
    if (edgeId.isNull() || acdbGetAdsName(edge, edgeId) != Acad::eOk) {
        KV::ShowMessage(L"创建Trim边界错误!", L"");
        return;
    }
    {
        // The host's fence picks find what is displayed, so the view is set from the fence's
        // extents and the graphics are flushed before the first selection.
        CadView::CCadView view(TrimExtentsOf(fence), 1, 1);
        KV::FlushAcadGraphicsQueue();
        const AcGePoint3dArray open = fence;
        const bool oldHost = m_strAcadVer.IsEmpty() || m_strAcadVer.Left(4).CompareNoCase(L"16.1") == 0;
        if (!oldHost) {
            Tarvel::CAcSelSet crossing;
            if (crossing.fenceSelect(open) == Tarvel::CAcSelSet::kSelected) {
                ads_name set;
                crossing.asAdsName(set);
                // Sets the elevation of the crossed entities to 0, the plane in which the edge
                // polyline was drawn, so that they can meet the edge.
                TrimCommandLine(L"_.change").Picks(set).Enter().Text(L"P").Text(L"E").Real(0).Enter().Run();
            }
        }
        CString types(kTrimExplodeTypes);
        if (m_bExplodePolylines) types += L",*POLYLINE";
        // RTDXF0 stands for the entity type group, because a plain 0 would end the list.
        const modulekit::RbChain filter(acutBuildList(RTDXF0, types.GetString(), 0));
        Tarvel::CAcSelSet explode;
        AcDbObjectIdArray toExplode;
        if (explode.fenceSelect(open, filter.get()) == Tarvel::CAcSelSet::kSelected) explode.asArray(toExplode);
        for (const AcDbObjectId& id : toExplode)
            TrimExplodeNested(id, 0);
        TrimCommandLine trim(L"_.trim");
        // The first Enter closes the choice of cutting edges and F starts a fence. After the
        // points, one Enter ends the fence and another ends the command.
        trim.Entity(edge).Enter().Text(L"F");
        for (int i = 0; i < fence.length(); ++i)
            trim.Point(fence[i]);
        trim.Enter().Enter().Run();
    }
    // The edge goes even when the trim did nothing; left in place it could be picked up by the
    // selections that follow.
    acdbEntDel(edge);
}

bool CCutDWG::WriteSheetFile(const AcGePoint3d& base, const AcDbObjectIdArray& ids, const CString& file) {
    // A file left from before would make the existence test below pass for a failed write.
    TrimDeleteFile(file);
    const auto write = [&](const AcDbObjectIdArray& chosen) {
        Tarvel::CAcSelSet set;
        set.createEmpty();
        for (const AcDbObjectId& id : chosen)
            set.add(id);
        ads_name picks;
        set.asAdsName(picks);
        // The base point becomes the origin of the new file, so InsertSheetFiles can set the sheet
        // in its frame by this point. Both the command's status and the file on disk must confirm
        // the write.
        return TrimCommandLine(L"_.wblock").Text(file).Enter().Point(base).Picks(picks).Enter().Run() == RTNORM &&
               SheetFileExists(file);
    };
    if (write(ids)) return true;
    AcDbObjectIdArray loose;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        if (AcDbBlockReference::cast(e) == nullptr) loose.append(id);
        e->close();
    }
    write(loose);
    return SheetFileExists(file);
}

void CCutDWG::DrawDebugOutlines(const AcGePoint3dArray& outline, const AcGePoint3dArray& outlineFence,
                                const AcGePoint3dArray& rect, const AcGePoint3dArray& rectFence,
                                AcDbObjectIdArray& ids) {
    MakePlanLayer(kTrimDebugLayer, false);
    // The four outlines get colours 4 to 7 and thicknesses 2 to 5, in the order of the list.
    int colour = 4;
    for (const AcGePoint3dArray* points : {&outline, &outlineFence, &rect, &rectFence}) {
        const AcDbObjectId id = TrimAppendPolyline(*points, false, kTrimDebugLayer, colour, colour - 2);
        if (!id.isNull()) ids.append(id);
        ++colour;
    }
}

// Returns 1 for a written file, -1 for a failed write and 0 when the segment has no outline. A
// failed sheet is still recorded in the lists, while a 0 leaves no entry; CutSheetsByTrim's counts
// depend on this. The trimming isn't undone here but by the caller.
int CCutDWG::CutOneSheetByTrim(size_t i, const CString& file) {
    const double s = m_pCutStyle->m_dScale;
    const double ext = s * m_pCutStyle->m_dExtWidth;
    // With scale 1, extension width 5 and road width 30 this gives 5 + 15 = 20; with extension 0
    // it gives 15 + 0.1 = 15.1.
    const double half = ext + m_dRoadWidth / 2 + (std::fabs(ext) < road::kSameLength ? kTrimEdgeWidening : 0);
    AcGePoint3dArray outline;
    AcGePoint3d p1, p2;
    double angle = 0;
    if (!GetOutline(SheetRange(i), half, half, outline, p1, p2, angle)) return 0;
    const AcGePoint3dArray outlineFence = MakeFence(outline);
    AcDbObjectIdArray sheet;

    // The road layers, trimmed to the outline.
    const CStringArray roadLayers = CutRoadLayerNames();
    SetLayersOff(roadLayers, false);
    for (int pass = 0; pass < m_nTrimCount; ++pass)
        TrimOutside(outline, outlineFence);
    const modulekit::RbChain roadFilter = TrimLayerFilter(roadLayers, false);
    // Mode 1 takes what touches the outline; any other mode takes what lies wholly inside the
    // fence, so an entity that still runs past the fence is left out.
    const AcDbObjectIdArray road = m_nSelectMode == 1 ? TrimSelectArea(outline, true, roadFilter.get())
                                                      : TrimSelectArea(outlineFence, false, roadFilter.get());
    // Road data is stripped so that the copy on the sheet no longer answers to filters on DOZI_
    // data. The caller's undo gives it back to the drawing's own entities.
    for (const AcDbObjectId& id : road) {
        OxData data(id);
        CStringArray names;
        data.DeleteXData(L"DOZI_*", names);
    }
    TrimAddUnique(sheet, road);

    // The other layers, trimmed to the sheet rectangle.
    AcGePoint3dArray rect;
    AcGePoint3d centre;
    GetSheetRect(outline, p1, p2, angle, rect, centre);
    const AcGePoint3dArray rectFence = MakeFence(rect);
    const CStringArray skipped = RoadAndExcludedLayerNames();
    // The road has to be selected before this point, because its layers now go off and the host
    // selects from what is displayed.
    SetLayersOff(skipped, true);
    for (int pass = 0; pass < m_nTrimCount; ++pass)
        TrimOutside(rect, rectFence);
    const modulekit::RbChain otherFilter = TrimLayerFilter(skipped, true);
    TrimAddUnique(sheet, m_nSelectMode == 1 ? TrimSelectArea(rect, true, otherFilter.get())
                                            : TrimSelectArea(rectFence, false, otherFilter.get()));

    // The marks come after both trims, which could otherwise cut them, and join the sheet so that
    // they are written with it.
    DrawSheetMarks(i, sheet);
    if (m_bDrawOutlines) DrawDebugOutlines(outline, outlineFence, rect, rectFence, sheet);
    const bool written = WriteSheetFile(centre, sheet, file);
    m_SheetFiles.Add(file);
    m_SheetAngles.push_back(angle);
    m_SheetSegs.push_back(i);
    return written ? 1 : -1;
}

void CCutDWG::CutSheetsByTrim() {
    AcDbDatabase* db = KV::GetCurDWGPtr();
    if (db == nullptr || m_pCutStyle == nullptr || m_pRoadStake == nullptr) return;
    // The cut relies on going back to each segment's mark.
    if (!db->undoRecording() || (KV::GetCADIntVar(L"UNDOCTL") & 1) == 0) {
        KV::ShowMessage(L"UNDO未打开, 不能裁图!", L"");
        return;
    }
    if (!MakeTempFolder()) return;
    const int first = NextSheetNumber();
    ComputeRoadWidth();
    int failed = 0;
    for (size_t i = 0; i < m_StakeSegs.size(); ++i) {
        // The mark count must rise. Without a new mark, going back would undo work from before
        // this segment, so the loop stops; sheets already written are still inserted.
        const int marks = KV::GetCADIntVar(L"UNDOMARKS");
        KV::UndoM();
        if (KV::GetCADIntVar(L"UNDOMARKS") <= marks) {
            KV::ShowMessage(L"UNDO标记设置失败, 不能裁图!", L"");
            break;
        }
        CString file;
        // Numbers follow the segment index: with first at 4 and no outline for the second of three
        // segments, the files are numbered 4 and 6.
        file.Format(L"%s%d.dwg", m_strTempPrefix.GetString(), first + static_cast<int>(i));
        if (CutOneSheetByTrim(i, file) < 0) ++failed;
        KV::UndoB();
    }
    if (failed > 0)
        acutPrintf(L"\n裁图文件: %d幅写出, %d幅失败", static_cast<int>(m_SheetFiles.GetSize()) - failed, failed);
    InsertSheetFiles();
    KV::FlushAcadGraphicsQueue();
}

void CCutDWG::InsertSheetFiles() {
    ads_point picked;
    // Cancelling the point skips the insertion but not the cleanup at the end, so the temporary
    // files go in either case.
    const bool placed = acedGetPoint(nullptr, L"\n 请选择裁图插入基点:", picked) == RTNORM;
    if (placed) {
        AcGePoint3d base(picked[0], picked[1], picked[2]);
        // The paper's second character is its number, so A3 gives 3; a text shorter than two
        // characters also gives 3.
        const int kind = m_pCutStyle->m_strPaper.GetLength() > 1 ? m_pCutStyle->m_strPaper[1] - L'0' : 3;
        const CString arrow = DL::GetZhiBeiZhenPath();
        MakePlanLayer(kTrimSheetLayer, false);
        CBorderManager border;
        if (border.SetBorderType(static_cast<BorderType>(kind), true, L"")) {
            border.SetTotalPage(static_cast<int>(m_SheetFiles.GetSize()));
            border.SetRoadName(m_strRoadName);
            const double s = m_pCutStyle->m_dScale;
            int missing = 0;
            for (INT_PTR i = 0; i < m_SheetFiles.GetSize(); ++i) {
                const double angle = m_SheetAngles[static_cast<size_t>(i)];
                const AcDbObjectId frame = border.DrawBorder(base);
                InsertSheetNorthArrow(arrow, border.GetDrawArea(base), AcGeVector3d(kTrimArrowInsetX, kTrimArrowInsetY, 0),
                                      s, -angle);
                AcDbObjectId id;
                // A missing file is counted without trying to insert it. Its frame and arrow are
                // already drawn, so the page numbers keep their places.
                if (!SheetFileExists(m_SheetFiles[i]) ||
                    DL::InsertBlock(m_SheetFiles[i], border.GetCenterPt(base), -angle, AcGeScale3d(1), id) !=
                        Acad::eOk)
                    ++missing;
                // The sheet index isn't the segment index once a segment was skipped: if segment 1
                // had no outline, sheet 1 shows segment 2.
                const StakeSeg& seg = m_StakeSegs[m_SheetSegs[static_cast<size_t>(i)]];
                CString letter;
                border.SetStkRange(m_BrokenChain.AdjustStake(seg.start, letter),
                                   m_BrokenChain.AdjustStake(seg.end, letter));
                border.SetPageIndex(static_cast<int>(i) + 1);
                AcDbObjectIdArray marks;
                border.DrawCornerMarks(base, frame, marks);
                // A frame height of 300 at scale 0.5 moves the next frame up by 300 * 0.5 * 1.2 =
                // 180.
                base.y += border.GetHight() * s * kTrimStackGap;
            }
            if (missing > 0)
                acutPrintf(L"\n插入裁图: %d幅插入, %d幅缺少图形文件",
                           static_cast<int>(m_SheetFiles.GetSize()) - missing, missing);
        }
    }
    // Only what this cut made goes: the blocks of its sheet files that no
    // reference uses, and exactly the files it wrote.
    for (INT_PTR i = 0; i < m_SheetFiles.GetSize(); ++i) {
        const AcDbObjectId block = TrimBlockNamed(KV::GetFileTitle(m_SheetFiles[i]));
        // A block still in use is kept, since the inserted sheet draws from it; its file can go,
        // because the definition lives in the drawing.
        if (!block.isNull() && TrimReferenceCount(block) == 0) {
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, block, AcDb::kForWrite) == Acad::eOk) {
                record->erase();
                record->close();
            }
        }
        TrimDeleteFile(m_SheetFiles[i]);
    }
}

} // namespace planworks
