// The interactive drawing of a road's profile sheets: the corner prompts,
// the sheets stacked upwards with their borders and anchors, one sheet's
// segments, and each sheet's records.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/layerinfo.h"

#include "base/guid.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/scale3d.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cstdlib>

namespace gradeworks {

namespace {

// Paper millimetres: between sheets, between a segment and the next (the
// anchor to the band data is kBandInsetMm).
constexpr double kSheetGapMm = 50;
// Used on both sides of a ruler: once after the previous segment's lines and once before its own.
constexpr double kSegmentGapMm = 10;
// A segment shorter than this ends the sheet's segments.
constexpr double kShortestSegment = 0.1;
constexpr int kVSectionBorderKind = 2;

// Gives a new text on each call. A run takes one for all its sheets, and each border takes another
// to tie its corner marks to its data.
CString NewGroupText() {
    GUID guid{};
    CoCreateGuid(&guid);
    return DL::GUIDToStr(guid);
}

// Ends the run's transaction and restores the status bar, however the
// sheet loop is left.
class SheetRunScope {
public:
    // sheets is the upper end of the progress meter, which DrawProfile moves by the sheet index.
    SheetRunScope(int sheets) {
        acedSetStatusBarProgressMeter(L"正在绘制纵断面, ESC退出", 0, sheets);
        actrTransactionManager->startTransaction();
    }
    ~SheetRunScope() {
        // Ending the transaction commits it, so sheets drawn before a break or an error stay in
        // the drawing.
        actrTransactionManager->endTransaction();
        acedRestoreStatusBar();
    }
    SheetRunScope(const SheetRunScope&) = delete;
    SheetRunScope& operator=(const SheetRunScope&) = delete;
};

// Puts the job's ruler span back when a sheet's drawing is left.
class SheetSpanScope {
public:
    // Copies the value at construction, so the place where the scope is declared decides which
    // span is put back.
    explicit SheetSpanScope(double& span) : m_span(span), m_job(span) {}
    ~SheetSpanScope() { m_span = m_job; }
    SheetSpanScope(const SheetSpanScope&) = delete;
    SheetSpanScope& operator=(const SheetSpanScope&) = delete;

private:
    double& m_span;
    double m_job;
};

ProfileLineDrawers& CurrentProfileLineDrawers() {
    // Built on the first call, so a SetProfileLineDrawers call made during static initialisation
    // already finds it.
    static ProfileLineDrawers drawers;
    return drawers;
}

} // namespace

// Replaces the whole set and hands back the former one, so that a caller can restore it later.
ProfileLineDrawers SetProfileLineDrawers(const ProfileLineDrawers& drawers) {
    const ProfileLineDrawers before = CurrentProfileLineDrawers();
    CurrentProfileLineDrawers() = drawers;
    return before;
}

const ProfileLineDrawers& GetProfileLineDrawers() {
    return CurrentProfileLineDrawers();
}

// Two stakes are needed because the structures are drawn for the range from the first to the last
// of them.
bool CZdmDraw::DrawStructures(const AcGePoint3d& origin, const std::vector<double>& stakes, double rulerBase,
                              AcDbObjectId designLine) {
    if (stakes.size() < 2 || m_pFormation == nullptr) return false;
    AcDbObjectIdArray ids;
    const bool drawn = m_pFormation->Draw(*this, origin, rulerBase, stakes.front(), stakes.back(), designLine, ids);
    // Tagged whatever Draw returned, so objects made before a failure carry the tag too.
    TagEntities(ids, kTagStructures);
    return drawn;
}

// Paper millimetres; the callers multiply by the drawing scale.
double CZdmDraw::BandTableHeight() const {
    double height = 0;
    for (const BLInfo& band : m_arrBands)
        height += band.dHeight;
    return height;
}

// Moves right by the offset and the header width, and up by the offset and all bands. With offsets
// of 10, a header of 30, bands of 60 and a scale of 0.5, the origin lies 20 right of the corner
// and 35 above it.
AcGePoint3d CZdmDraw::CornerToOrigin(const AcGePoint3d& c) const {
    const double k = m_dScale;
    return AcGePoint3d(c.x + (m_Set.m_nXOffset + m_Table.m_dHeaderWidth) * k,
                       c.y + (m_Set.m_nYOffset + BandTableHeight()) * k, c.z);
}

// Exact inverse of CornerToOrigin; a change to one has to be made in the other.
AcGePoint3d CZdmDraw::OriginToCorner(const AcGePoint3d& a) const {
    const double k = m_dScale;
    return AcGePoint3d(a.x - (m_Set.m_nXOffset + m_Table.m_dHeaderWidth) * k,
                       a.y - (m_Set.m_nYOffset + BandTableHeight()) * k, a.z);
}

// Points for the sheet's first segment. The profile origin takes its x from the band origin and
// its y from the ruler base, so lines and band data share their stake positions. DrawSheet moves
// the points on for later segments.
SheetBasePoints CZdmDraw::GetSheetBasePoints(const AcGePoint3d& corner) const {
    const double k = m_dScale;
    SheetBasePoints points;
    points.anchor = CornerToOrigin(corner);
    points.bandOrigin = points.anchor + AcGeVector3d(kBandInsetMm * k, 0, 0);
    points.rulerBase = points.anchor + AcGeVector3d(0, m_Set.m_dRulerGap * k, 0);
    points.profileOrigin = AcGePoint3d(points.bandOrigin.x, points.rulerBase.y, 0);
    return points;
}

bool CZdmDraw::PickFirstCorner() {
    ads_point picked{};
    acedInitGet(0, nullptr);
    // Enter and Esc both give something other than RTNORM and end the command before anything is
    // drawn.
    if (acedGetPoint(nullptr, L" 回车退出 / 点取首幅图图框左下角", picked) != RTNORM) return false;
    m_ptFirstCorner.set(picked[0], picked[1], picked[2]);
    m_arrBlankOffsets.clear();
    // The second question is asked just when the table has a blank band.
    const bool blanks = std::any_of(m_arrBands.begin(), m_arrBands.end(), [](const BLInfo& band) {
        return band.nKind == static_cast<int>(BandKind::Blank);
    });
    if (!blanks) return true;
    wchar_t answer[2049] = {};
    // The zero lets a space end the entry, so several values have to be typed with commas and no
    // spaces.
    if (acedGetString(0, L"输入空栏与中桩设计高的高差(有多个时用逗号隔开)<0.0>", answer) != RTNORM) return false;
    CString text(answer);
    text.Trim();
    // An empty answer is accepted and leaves the list of offsets empty.
    if (text.IsEmpty()) return true;
    CStringArray items;
    KV::SeparateString(text, L',', items, false);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        double offset = 0;
        // One item that is no number rejects the whole answer: "1.5,x,2" leaves no offsets and
        // cancels the drawing.
        if (!ui::TypedNumber(nullptr, items[i].Trim(), offset)) {
            m_arrBlankOffsets.clear();
            return false;
        }
        m_arrBlankOffsets.push_back(offset);
    }
    return true;
}

// Returns the lower left corner of the border's draw area, which the sheet's content is placed
// from. The range written to the border holds stakes adjusted for the broken chain, not the
// continuous ones passed in.
AcGePoint3d CZdmDraw::DrawSheetBorder(CBorderManager& borders, const AcGePoint3d& at, double sheetStart,
                                      double sheetEnd, int page, int pages) {
    const AcDbObjectId border = borders.DrawBorder(at);
    CString letter;
    const double from = m_BrokenChain.AdjustStake(sheetStart, letter);
    const double to = m_BrokenChain.AdjustStake(sheetEnd, letter);
    borders.SetStkRange(from, to);
    borders.SetPageIndex(page);
    const CString identifier = NewGroupText();
    AcDbObjectIdArray marks;
    borders.DrawCornerMarks(at, identifier, marks);
    const AcGePoint3d corner = borders.GetDrawArea(at).minPoint();
    // Without a border object there is nothing to attach data to, but the corner is still
    // returned.
    if (!border.isNull())
        BorderPub::SetMyBorderData(border, kVSectionBorderKind, m_strStakeCode, page, pages, m_strRoadName, from, to,
                                   borders.GetCenterVec(kVSectionBorderKind), identifier);
    return corner;
}

// The block goes to the same point that GetSheetBasePoints calls the anchor. anchor is set on
// success alone; DrawProfile reads the sheet's handle from it and writes the sheet's records to
// it.
bool CZdmDraw::InsertAnchor(const AcGePoint3d& corner, AcDbObjectId& anchor) {
    layerInfo(kHeaderLayer).SetCurLayer();
    CString path;
    if (!FindBandTableCopy(L"kvvrzdbt.dwg", path)) {
        KV::ShowMessage(L"软件被破坏!找不到\n" + path + L"文件。请重新或者修复安装本软件。", L"!");
        return false;
    }
    AcDbObjectId id;
    const double k = m_dScale;
    if (DL::InsertBlock(path, CornerToOrigin(corner), 0, AcGeScale3d(k, k, 1), id) != Acad::eOk) return false;
    anchor = id;
    return true;
}

bool CZdmDraw::DrawSheet(const AcGePoint3d& corner, double sheetStart, double sheetEnd, bool structures,
                         AcGePoint3d& top, std::optional<double> areaTop) {
    // This copy is moved to the right as segments are drawn; its y values stay those of the first
    // segment.
    SheetBasePoints at = GetSheetBasePoints(corner);
    SegmentPoints remaining;
    if (!CollectRangeData(sheetStart, sheetEnd, remaining)) {
        DebugPrintf(L"\n failed at get data");
        return false;
    }
    DrawScaleSymbol(at.rulerBase);
    // Runs before the span scope is made, so the span found here from all the job's stakes remains
    // for the following sheets. An update skips it and keeps the span it came with.
    if (m_Set.m_nRulerStyle == 1 && !m_bUpdating && !EnsureRulerSpan(remaining.stakes, m_arrStakes)) return false;
    // The sheet's span, the job's again once the sheet is drawn.
    SheetSpanScope span(m_Set.m_dRulerSpan);
    // areaTop is empty for a sheet without a border, which then has no upper limit to fit under.
    if (areaTop.has_value() && !m_bUpdating)
        m_Set.m_dRulerSpan = SheetRulerSpan(*areaTop, at.rulerBase.y, remaining.stakes);
    // Kept apart because m_Set gets the job's span back on return, before DrawProfile writes the
    // record.
    m_dSheetRulerSpan = m_Set.m_dRulerSpan;

    const bool ground = !m_strGroundPath.IsEmpty();
    const bool design = !m_strDesignPath.IsEmpty();
    SegmentPoints segment;
    // SplitSegment refuses an empty segment, so the first point is moved over beforehand. Stakes,
    // ground and design are matched by index, so they have to lose their first entries together.
    segment.stakes.push_back(remaining.stakes.front());
    remaining.stakes.erase(remaining.stakes.begin());
    if (ground) {
        segment.ground.push_back(remaining.ground.front());
        remaining.ground.erase(remaining.ground.begin());
    }
    if (design) {
        segment.design.push_back(remaining.design.front());
        remaining.design.erase(remaining.design.begin());
    }
    const double k = m_dScale;
    // SplitSegment fills the segment and leaves the rest in remaining. For stakes 0, 20, 40 and 60
    // split at 40, the segments are 0 to 40 and 40 to 60; the next holds 60 alone, has length 0
    // and ends the loop.
    while (true) {
        // The throw passes DrawProfile's record writing, so the sheet being drawn when the user
        // breaks gets no records.
        if (acedUsrBrk()) throw SheetRunStopped{Acad::eUserBreak};
        SegmentEnd end;
        if (!SplitSegment(remaining, segment, end)) return false;
        if (end.stakeLength < kShortestSegment) break;
        DrawRuler(at.rulerBase, end.rulerBase, top);
        if (m_Set.m_bDrawGrid) DrawElevationGrid(at.profileOrigin, end.stakeLength);
        const ProfileLineDrawers& drawers = CurrentProfileLineDrawers();
        // Stays null without a design or its drawer. The design line comes first because the line
        // labels and the structures are given its id.
        AcDbObjectId designLine;
        if (design) {
            if (drawers.designLine != nullptr)
                drawers.designLine(*this, segment.stakes, at.profileOrigin, end.rulerBase, designLine);
            if (drawers.stakeRemarks != nullptr)
                drawers.stakeRemarks(*this, segment.stakes, at.profileOrigin, end.rulerBase);
            if (drawers.gradeLabels != nullptr)
                drawers.gradeLabels(*this, segment.stakes, at.profileOrigin, end.rulerBase);
            if (drawers.verticalCurveLabels != nullptr)
                drawers.verticalCurveLabels(*this, segment.stakes, at.profileOrigin, end.rulerBase);
        }
        AcDbObjectId groundLine;
        if (ground) DrawGroundLine(segment.stakes, at.profileOrigin, at.anchor, end.rulerBase, segment.ground, groundLine);
        if (m_Set.m_bLabelLines && drawers.lineLabels != nullptr) drawers.lineLabels(*this, groundLine, designLine);
        if (structures) DrawStructures(at.profileOrigin, segment.stakes, end.rulerBase, designLine);
        if (drawers.stakeNotes != nullptr)
            drawers.stakeNotes(*this, m_arrCustomStakes, at.profileOrigin, segment.stakes, end.rulerBase);
        DrawBandTable(at.bandOrigin, at.profileOrigin, end.rulerBase, segment.stakes, segment.ground, segment.design);
        const double gap = kSegmentGapMm * k;
        // Two gaps are added: for a drawn length of 200 and a gap of 10 the next ruler stands 220
        // further on, and its profile starts at 230.
        at.rulerBase.x += end.stakeLength * m_dHFactor + 2 * gap;
        at.profileOrigin = at.rulerBase + AcGeVector3d(gap, 0, 0);
        // The ruler base lies the ruler gap above the band origin, so the gap is taken off again.
        at.bandOrigin = at.profileOrigin + AcGeVector3d(0, -m_Set.m_dRulerGap * k, 0);
        segment.Clear();
        // The last point also starts the next segment, so the lines continue there without a
        // missing step.
        segment.stakes.push_back(end.lastStake);
        if (ground) segment.ground.push_back(end.lastGround);
        if (design) segment.design.push_back(end.lastDesign);
    }
    return true;
}

// Returns false when loading or the prompts fail, or when an anchor cannot be opened; a user break
// or an exception in the sheet loop still ends in true.
bool CZdmDraw::DrawProfile(bool bNoBorder) {
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    const std::vector<double> breaks = CutSheets(m_dStartStake, m_dEndStake, m_Set);
    if (!LoadData(breaks) || !PickFirstCorner()) return false;
    AcGePoint3d r = m_ptFirstCorner;
    // Each sheet lies between two neighbouring breaks: 0, 500 and 1000 make two sheets.
    const int sheets = static_cast<int>(breaks.size()) - 1;
    CBorderManager borders;
    borders.SetBorderType(static_cast<BorderType>(m_Set.m_nSheetSize), true, L"");
    borders.SetTotalPage(sheets);
    borders.SetRoadName(m_strRoadName);
    // Declared outside the try block, so it is still alive while the handlers run.
    SheetRunScope scope(sheets);
    // The sheets whose records the host refused: the update will not find them.
    CStringArray unrecorded;
    try {
        m_RoadStake.Set(m_strStakeCode, false);
        const bool structures = PrepareStructures();
        ReadCentreLineCurves(m_strJdFile, m_arrCurves);
        const CString group = NewGroupText();
        for (int i = 0; i < sheets; ++i) {
            if (acedUsrBrk()) throw SheetRunStopped{Acad::eUserBreak};
            const double s0 = breaks[i];
            const double s1 = breaks[i + 1];
            acedSetStatusBarProgressMeterPos(i);
            const AcGePoint3d corner = bNoBorder ? r : DrawSheetBorder(borders, r, s0, s1, i + 1, sheets);
            std::optional<double> areaTop;
            if (!bNoBorder) areaTop = borders.GetDrawArea(r).maxPoint().y;
            AcGePoint3d top;
            AcDbObjectId anchorId;
            // If the block cannot be inserted the sheet's content is skipped, and the loop goes on
            // with the next sheet.
            if (InsertAnchor(corner, anchorId)) {
                AcDbObject* anchor = nullptr;
                if (acdbOpenObject(anchor, anchorId, AcDb::kForRead) != Acad::eOk || anchor == nullptr) return false;
                DL::GetHandle(anchor, m_strSheetHandle);
                // Closed while the sheet is drawn and opened again for the records.
                anchor->close();
                // Preset for the case that DrawSheet returns before it has chosen a span.
                m_dSheetRulerSpan = m_Set.m_dRulerSpan;
                DrawSheet(corner, s0, s1, structures, top, areaTop);
                if (acdbOpenObject(anchor, anchorId, AcDb::kForRead) != Acad::eOk || anchor == nullptr) return false;
                // The record keeps the span this sheet's rulers got.
                ZdmDrawSet sheetSet = m_Set;
                sheetSet.m_dRulerSpan = m_dSheetRulerSpan;
                const bool head = WriteSheetHead(anchor, sheetSet, m_LabelStyle, s0, s1, group);
                const bool stakes = WriteStakeInfo(anchor, m_arrStakeList, m_arrCrossStakes, m_dDataEndStake,
                                                   m_dStartStake, m_dEndStake, breaks);
                anchor->close();
                // Both records are attempted before this test, and one failure is enough to list
                // the sheet.
                if (!head || !stakes) {
                    CString name;
                    name.Format(L"%d", i + 1);
                    unrecorded.Add(name);
                }
            }
            const double drawn = top.y - r.y;
            const double border = borders.GetHight() * m_dScale;
            // The higher of border and drawing decides the step: with a scale of 1, a border of
            // 297 and a drawing of 250 move the next sheet up by 347. The border's height counts
            // even when no border is drawn.
            r.y += std::max(border, drawn) + kSheetGapMm * m_dScale;
        }
    } catch (const SheetRunStopped&) {
    } catch (...) {
        acutPrintf(L"\n未知错误！");
    }
    if (unrecorded.GetSize() > 0) {
        CString pages;
        for (INT_PTR i = 0; i < unrecorded.GetSize(); ++i)
            pages += (i > 0 ? L"," : L"") + unrecorded[i];
        acutPrintf(L"\n第%s幅纵断面图的记录未能保存，数据更新时不会重画这些图。", pages.GetString());
    }
    return true;
}

} // namespace gradeworks
