// The sheet cutting engine's shared geometry (sheetcut.h).
#include "planworks/sheets/sheetcut.h"

#include "planworks/sheets/cuttestsettings.h"

#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/model/edgesel.h"
#include "roadcore/model/roadlookup.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/guid.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"
#include "ge/point2d.h"
#include "win/files.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace planworks {
namespace {

// Supplies the steps that cutting a road into sheets needs: it draws the sheet frame and north
// arrow, switches layers, and turns stake segments into outlines, rectangles and selection fences.
// A segment from m_StakeSegs can pass through SheetRange, which lengthens the road's two outer
// ends, then GetOutline, which yields the band and its direction, then GetSheetRect, which boxes
// that band. GetSheetRect reads m_dRoadWidth, so ComputeRoadWidth has to run before it. The road
// stake and cut style pointers may be null, and the methods that use them test for that first.
constexpr const wchar_t* kSheetRoadLayers[] = {L"XRoad",  L"AXIS",         L"Road",        L"Road-1",
                                               L"VR-ZH-DIM", L"VR-ShiPoXian", L"VR-HD-DIMZDX"};
// NextSheetNumber uses these letters as a set, not as one word. They must stay upper case, because
// block names are upper-cased before the comparison.
constexpr const wchar_t* kSheetFilePrefix = L"LYKVVRCUT";
constexpr double kSheetDefaultRoadWidth = 50;
// A widest road edge below this is no width found: the default is used.
constexpr double kSheetNoRoadWidth = 0.0001;
// The road's edges at a sheet edge are taken this far inside the segment.
constexpr double kSheetEdgeInset = 0.1;
// Share of the road width added at both ends of a sheet rectangle, along its length: a width of 50
// adds 15 at either end.
constexpr double kSheetRectWidening = 0.3;
constexpr int kSheetFenceArcParts = 32;
constexpr double kSheetOutlineStep = 10;

// Compares whole names without regard to case. An empty list contains no name.
bool NameListed(const CStringArray& names, const wchar_t* name) {
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0) return true;
    return false;
}

} // namespace

// A folder does not count as a file. A path whose attributes cannot be read counts as absent,
// whatever the cause.
bool SheetFileExists(const CString& path) {
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Builds one layer filter in which commas separate the alternatives. Names go through
// EscapeWildcards before joining, so the separators added here are not escaped: A and B become
// "A,B". An empty list gives an empty pattern.
CString SheetLayerPattern(const CStringArray& names) {
    CString joined;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (!joined.IsEmpty()) joined += L",";
        joined += DL::EscapeWildcards(names[i]);
    }
    return joined;
}

// Removes at most one closing point, so A, B, C, A becomes A, B, C. A single point is kept, since
// it would otherwise equal itself and vanish.
AcGePoint3dArray SheetOpenPolygon(const AcGePoint3dArray& points) {
    AcGePoint3dArray open(points);
    if (open.length() > 1 && open[0].isEqualTo(open[open.length() - 1])) open.removeLast();
    return open;
}

// The segment holds real stakes. They are converted through the broken chains before they reach
// the border and the frame data, so both show the same adjusted range.
AcDbObjectId DrawSheetFrame(CBorderManager& border, const AcGePoint3d& base, const StakeSeg& seg, int page,
                            int pageCount, const CString& stakeCode, const CString& roadName,
                            const CBrokenChain& chains) {
    const AcDbObjectId frame = border.DrawBorder(base);
    CString letter;
    const double from = chains.AdjustStake(seg.start, letter);
    const double to = chains.AdjustStake(seg.end, letter);
    border.SetStkRange(from, to);
    border.SetPageIndex(page);
    GUID guid{};
    CoCreateGuid(&guid);
    // One new tag goes to both the corner marks and the frame data, which ties the marks to their
    // frame. Use the same text for both.
    const CString tag = DL::GUIDToStr(guid);
    AcDbObjectIdArray marks;
    border.DrawCornerMarks(base, tag, marks);
    // Without a frame entity there is nothing to attach data to, so this is skipped and the null
    // id goes back to the caller.
    if (!frame.isNull())
        BorderPub::SetMyBorderData(frame, 0, stakeCode, page, pageCount, roadName, from, to, border.GetCenterVec(0),
                                   tag);
    return frame;
}

// The inset is measured back from the upper right corner of the area and scaled like the block
// itself. An inset of (80, 25) at scale 0.5 puts the arrow 40 left of and 12.5 below that corner.
// If the arrow file is absent, the sheet simply goes without one.
void InsertSheetNorthArrow(const CString& arrow, const AcDbExtents& area, const AcGeVector3d& inset, double scale,
                           double rotation) {
    if (!SheetFileExists(arrow)) return;
    AcDbObjectId id;
    DL::InsertBlock(arrow, area.maxPoint() - inset * scale, rotation, AcGeScale3d(scale), id);
}

// Splits the layers into two groups: with listedOff true the named ones go off and the rest on,
// with false the reverse. An empty list with listedOff true therefore turns the layers on. Earlier
// states are not recorded here, so a caller that wants them back must note them first.
bool SetLayersOff(const CStringArray& names, bool listedOff) {
    AcDbDatabase* db = KV::GetCurDWGPtr();
    AcDbLayerTable* table = nullptr;
    if (db == nullptr || db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return false;
    AcDbLayerTableIterator* it = nullptr;
    if (table->newIterator(it) != Acad::eOk) {
        table->close();
        return false;
    }
    for (; !it->done(); it->step()) {
        AcDbLayerTableRecord* layer = nullptr;
        // A record that cannot be opened is passed over and does not change the result.
        if (it->getRecord(layer, AcDb::kForWrite) != Acad::eOk) continue;
        const wchar_t* name = nullptr;
        layer->getName(name);
        const bool listed = NameListed(names, name != nullptr ? name : L"");
        // The equality covers both modes: listed with listedOff true gives off, unlisted with
        // listedOff true gives on, and listedOff false swaps the two.
        layer->setIsOff(listed == listedOff);
        layer->close();
    }
    delete it;
    table->close();
    return true;
}

CCutDWG::CCutDWG() {
    for (const wchar_t* name : kSheetRoadLayers)
        m_RoadLayers.Add(name);
    // The settings are copied into members at construction, so a later change to them does not
    // reach an existing object.
    const CutTestSettings settings = ReadCutTestSettings();
    m_bDrawOutlines = settings.drawOutlines;
    m_bExplodePolylines = settings.explodePolylines;
    m_nSelectMode = settings.selectMode;
    m_nTrimCount = settings.trimCount;
    m_ExcludedLayers.Append(CutExcludedLayers(settings));
    m_strAcadVer = KV::GetCADStrVar(L"acadver");
}

CCutDWG::~CCutDWG() = default;

// Goes from stake to point and axis piece, then to that piece's two ends, and lets Road collect
// the road's entities around the point. The first lookup that fails ends the search with false.
bool CCutDWG::GetRoadAtStake(double stake, Road& road) const {
    if (m_pRoadStake == nullptr) return false;
    AcDbObjectId piece;
    AcGePoint3d at;
    if (!m_pRoadStake->Zh_GetPt(stake, at, piece) || piece.isNull()) return false;
    AcGePoint3d from, to;
    if (!m_pRoadStake->ZhOrder_PtOrder(piece, from, to)) return false;
    ads_name centre;
    if (acdbGetAdsName(centre, piece) != Acad::eOk) return false;
    return road.GetRoadEnt(centre, from, to, at, false, RoadPub::kDefaultWidthLimit, RoadPub::kDefaultWidthLimit);
}

// Samples the road at the two ends of the segments, not between them, and keeps the widest total.
// Left and right are added per stake: 12 + 15 at one and 20 + 5 at another give 27, not 20 + 15.
void CCutDWG::ComputeRoadWidth() {
    double widest = 0;
    for (const StakeSeg& seg : m_StakeSegs)
        for (const double stake : {seg.start, seg.end}) {
            Road road;
            if (!GetRoadAtStake(stake, road)) continue;
            // A side without entries counts as 0, so a road with edges on one side still gives a
            // width.
            double left = 0, right = 0;
            for (INT_PTR i = 0; i < road.m_LRoadEnt.GetSize(); ++i)
                left = std::max(left, road.m_LRoadEnt[i].dist);
            for (INT_PTR i = 0; i < road.m_RRoadEnt.GetSize(); ++i)
                right = std::max(right, road.m_RRoadEnt[i].dist);
            widest = std::max(widest, left + right);
        }
    m_dRoadWidth = widest < kSheetNoRoadWidth ? kSheetDefaultRoadWidth : widest;
}

// Only the outer ends of the whole road are lengthened, so inner sheets keep their ranges and a
// single segment gets both extensions. With scale 0.5 and a first length of 10, a start of 100
// becomes 95. The result is a copy and may reach past the road; m_StakeSegs stays as it was. The
// index must be valid.
StakeSeg CCutDWG::SheetRange(size_t i) const {
    StakeSeg range = m_StakeSegs[i];
    const double s = m_pCutStyle != nullptr ? m_pCutStyle->m_dScale : 1.0;
    if (i == 0 && m_pCutStyle != nullptr) range.start -= s * m_pCutStyle->m_dPreLength;
    if (i + 1 == m_StakeSegs.size() && m_pCutStyle != nullptr) range.end += s * m_pCutStyle->m_dLastLength;
    return range;
}

// Works from the plain segment, not from SheetRange. For 100 to 300 the points and angles are
// taken at 100 and 300, but the road's edges at 100.1 and 299.9.
void CCutDWG::MakeSheetEdges(size_t i, CutStakeDraw& start, CutStakeDraw& end) const {
    const StakeSeg& seg = m_StakeSegs[i];
    for (auto [edge, stake, inside] :
         {std::tuple{&start, seg.start, seg.start + kSheetEdgeInset}, std::tuple{&end, seg.end, seg.end - kSheetEdgeInset}}) {
        edge->m_dStake = stake;
        // Without a road stake object the edges receive their stake and nothing else.
        if (m_pRoadStake == nullptr) continue;
        AcDbObjectId piece;
        m_pRoadStake->Zh_GetPt(stake, edge->m_ptStake, piece);
        m_pRoadStake->GetRoadAng(stake, edge->m_dAngle);
        GetRoadAtStake(inside, edge->m_Road);
    }
}

bool CCutDWG::GetOutline(const StakeSeg& range, double left, double right, AcGePoint3dArray& outline, AcGePoint3d& p1,
                         AcGePoint3d& p2, double& angle) const {
    if (m_pRoadStake == nullptr) return false;
    // Emptied first so that points of a previous sheet cannot mix with this one.
    outline.setLogicalLength(0);
    if (!m_pRoadStake->GetEpiboly(range.start, range.end, left, right, outline, kSheetOutlineStep, p1, p2))
        return false;
    // Direction of the line from p1 to p2. Since atan2 keeps the quadrant, (0,0) to (0,10) gives a
    // quarter turn and the reverse gives minus a quarter turn.
    angle = std::atan2(p2.y - p1.y, p2.x - p1.x);
    // Fewer than three points enclose no area.
    return outline.length() > 2;
}

// Finds the box aligned with the sheet by turning the outline back about the middle of p1 and p2,
// taking its limits there, and turning the corners forth again. The outline must not be empty, or
// the starting limits would survive as corners.
void CCutDWG::GetSheetRect(const AcGePoint3dArray& outline, const AcGePoint3d& p1, const AcGePoint3d& p2, double angle,
                           AcGePoint3dArray& rect, AcGePoint3d& centre) const {
    const AcGePoint3d mid = p1 + (p2 - p1) / 2;
    const AcGeMatrix3d back = AcGeMatrix3d::rotation(-angle, AcGeVector3d::kZAxis, mid);
    const AcGeMatrix3d forth = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, mid);
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (int i = 0; i < outline.length(); ++i) {
        const AcGePoint3d q = AcGePoint3d(outline[i]).transformBy(back);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    // Widening applies along the sheet's length, not across it: limits of 0 and 100 with a road
    // width of 50 become -15 and 115.
    const double widen = kSheetRectWidening * m_dRoadWidth;
    x0 -= widen;
    x1 += widen;
    rect.setLogicalLength(0);
    // Five points, the first repeated to close the ring. They take the height of the middle point,
    // whatever heights the outline has.
    for (const AcGePoint3d& corner : {AcGePoint3d(x0, y0, mid.z), AcGePoint3d(x1, y0, mid.z), AcGePoint3d(x1, y1, mid.z),
                                      AcGePoint3d(x0, y1, mid.z), AcGePoint3d(x0, y0, mid.z)})
        rect.append(AcGePoint3d(corner).transformBy(forth));
    // Corners 0 and 2 lie opposite each other, so halfway between them is the middle. Reordering
    // the corners would break this.
    centre = rect[0] + (rect[2] - rect[0]) / 2;
}

// Turns a polygon into a closed ring of points in plan; the heights of its points are dropped. The
// polyline is a local helper that never enters the drawing.
AcGePoint3dArray CCutDWG::MakeFence(const AcGePoint3dArray& polygon) const {
    AcDbPolyline outline;
    for (int i = 0; i < polygon.length(); ++i)
        outline.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(polygon[i].x, polygon[i].y));
    outline.setClosed(true);
    const double gap = m_pCutStyle != nullptr ? m_pCutStyle->GetFenceGap() : 1.0;
    AcGePoint3dArray fence;
    CurvePub::AsPointArray(&outline, fence, kSheetFenceArcParts, gap);
    if (fence.isEmpty()) return fence;
    // Repeats must go before the first point is appended again, otherwise the closing point would
    // itself be a repeat and be removed.
    PointPub::RemoveRepeatPoint(fence, ge::pointTolAt(AcGeContext::gTol, fence[0]));
    fence.append(fence[0]);
    return fence;
}

// Finds the largest number among the drawing's block names and returns the one after it.
// LYKVVRCUT12 leads to 13. A drawing without numbered blocks, or one whose block table cannot be
// opened, gives 1.
int CCutDWG::NextSheetNumber() const {
    AcDbDatabase* db = KV::GetCurDWGPtr();
    AcDbBlockTable* table = nullptr;
    if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 1;
    int largest = 0;
    AcDbBlockTableIterator* it = nullptr;
    if (table->newIterator(it) == Acad::eOk) {
        const CString prefix(kSheetFilePrefix);
        for (; !it->done(); it->step()) {
            AcDbBlockTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
            const wchar_t* name = nullptr;
            record->getName(name);
            // The name is copied before the record closes, because the pointer belongs to the
            // record.
            CString upper(name != nullptr ? name : L"");
            record->close();
            upper.MakeUpper();
            int k = 0;
            // Skips leading characters that occur anywhere in the prefix, in any order, so CUT7
            // counts as 7 and a block named 5 counts as 5. Such names can raise the next number.
            while (k < upper.GetLength() && prefix.Find(upper[k]) >= 0)
                ++k;
            const CString rest = upper.Mid(k);
            double number = 0;
            if (KV::ReadPlainNumber(rest, number)) largest = std::max(largest, static_cast<int>(number));
        }
        delete it;
    }
    table->close();
    return largest + 1;
}

} // namespace planworks
