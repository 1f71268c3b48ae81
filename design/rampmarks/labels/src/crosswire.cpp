// Cross-wire coordinate labels: the dialog, the marks and their three ways
// of placing, the region numbers and the band along a road.
#include "rampmarks/labels/crosswire.h"

#include "labelframe.h"

#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "commonkit/debugtrace.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/layerslide.h"
#include "drafting/oxdata.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>

namespace rampmarks {
namespace {

using WireIds = CDimCrossWireDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kDropList;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;

// Marks are found again by these application names in their extended data, so changing a prefix
// would cut off the marks in existing drawings. The underscore keeps the road names apart from the
// numbered regions.
constexpr const wchar_t* kRegionPrefix = L"CrossWireDim";
constexpr const wchar_t* kRoadPrefix = L"CrossWireDim_";
// Must equal the length of kRegionPrefix, since RegionOf cuts the name at this position.
constexpr int kRegionPrefixLength = 12;
constexpr double kTextWidthFactor = 0.7;
// Grid lines keep this far inside the rectangle's edges; station ranges
// meet within it.
constexpr double kEdgeGap = 0.001;
// The band's centre line is sampled at least this often (metres).
constexpr double kBandStep = 5.0;
// The order is part of the stored settings: the row number is saved, and MakeMark reads rows below
// 2 as left and even rows as top.
constexpr const wchar_t* kCorners[] = {L"左上", L"左下", L"右上", L"右下"};

// The prefix boxes are of the drop-down kind that also accepts typed text, while the position
// boxes offer a fixed list, because their row number is what gets used.
platform::ResourceTable WireTemplate() {
    platform::DialogTemplate d{.id = WireIds::IDD,
                               .caption = L"标注十字坐标",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 250, 190},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls = {
        {0xFFFF, L"Static", L"十字丝长度:", kChild, {8, 10, 50, 8}},
        {WireIds::IDC_LENGTH, L"Edit", L"", kEdit, {60, 8, 50, 12}},
        {0xFFFF, L"Static", L"水平间距:", kChild, {8, 26, 50, 8}},
        {WireIds::IDC_HSPACE, L"Edit", L"", kEdit, {60, 24, 50, 12}},
        {0xFFFF, L"Static", L"垂直间距:", kChild, {8, 42, 50, 8}},
        {WireIds::IDC_VSPACE, L"Edit", L"", kEdit, {60, 40, 50, 12}},
        {0xFFFF, L"Button", L"前缀(东)", kGroup, {6, 58, 116, 42}},
        {0xFFFF, L"Static", L"文字:", kChild, {12, 70, 24, 8}},
        {WireIds::IDC_EAST_TEXT, L"ComboBox", L"", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, {40, 68, 76, 60}},
        {0xFFFF, L"Static", L"位置:", kChild, {12, 86, 24, 8}},
        {WireIds::IDC_EAST_POS, L"ComboBox", L"", kDropList, {40, 84, 76, 60}},
        {0xFFFF, L"Button", L"前缀(北)", kGroup, {126, 58, 116, 42}},
        {0xFFFF, L"Static", L"文字:", kChild, {132, 70, 24, 8}},
        {WireIds::IDC_NORTH_TEXT, L"ComboBox", L"", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, {160, 68, 76, 60}},
        {0xFFFF, L"Static", L"位置:", kChild, {132, 86, 24, 8}},
        {WireIds::IDC_NORTH_POS, L"ComboBox", L"", kDropList, {160, 84, 76, 60}},
        {WireIds::IDC_ALONG, L"Button", L"沿路线标注", kCheck, {8, 106, 60, 10}},
        {0xFFFF, L"Static", L"与中心线距离:", kChild, {8, 122, 56, 8}},
        {WireIds::IDC_DISTANCE, L"Edit", L"", kEdit, {66, 120, 50, 12}},
        {0xFFFF, L"Static", L"桩号范围:", kChild, {8, 138, 56, 8}},
        {WireIds::IDC_MIN_STAKE, L"Edit", L"", kEdit, {66, 136, 50, 12}},
        {0xFFFF, L"Static", L"～", kChild, {118, 138, 8, 8}},
        {WireIds::IDC_MAX_STAKE, L"Edit", L"", kEdit, {128, 136, 50, 12}},
        {WireIds::IDC_SKETCH, L"Static", L"", kChild | SS_BITMAP, {130, 8, 110, 46}},
        {WireIds::IDC_PICK, L"Button", L"鼠标点取标注", kButton, {8, 168, 66, 14}},
        {IDOK, L"Button", L"标注", kButton | BS_DEFPUSHBUTTON, {130, 168, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {190, 168, 50, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kWireResources(WireTemplate());

// The region number of an application name; 0 when it names none.
int RegionOf(const CString& app) {
    // A name no longer than the prefix has no number to read. The prefix is compared without
    // regard to case.
    if (app.GetLength() <= kRegionPrefixLength || app.Left(kRegionPrefixLength).CompareNoCase(kRegionPrefix) != 0)
        return 0;
    // "CrossWireDim7" gives 7; "CrossWireDim_A" leaves "_A", which is not a number and gives 0, so
    // road marks are not taken for regions.
    const CString rest = app.Mid(kRegionPrefixLength);
    int region = 0;
    if (!KV::ReadWholeInt(rest, region) || region <= 0) return 0;
    return region;
}

// The lines and texts of the mark layer carrying the application (exactly).
AcDbObjectIdArray MarksOf(const CString& app) {
    AcDbObjectIdArray ids;
    YUXDimPub::SearchDimEntity(app.GetString(), kCrossWireLayer, ids);
    return ids;
}

// Attaches the application name and a copy of the values to each entity. The values may hold 1010
// points and string groups only, because anything that is not a 1010 is copied through its string
// pointer.
void Tag(const AcDbObjectIdArray& ids, const CString& app, const resbuf* values) {
    if (app.IsEmpty()) return;
    // AutoCAD refuses extended data under an unregistered application name, so this comes before
    // the first setXData.
    acdbRegApp(app.GetString());
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        // An entity that cannot be opened is passed over and stays untagged; the rest are still
        // done.
        if (acdbOpenObject(entity, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        modulekit::RbChain data(acutBuildList(AcDb::kDxfRegAppName, app.GetString(), 0));
        // The chain starts with the application name, and each copied value is hung on behind it
        // in the caller's order, which readers by index depend on.
        resbuf* tail = data.get();
        for (const resbuf* v = values; v != nullptr; v = v->rbnext) {
            resbuf* copy = acutNewRb(v->restype);
            if (v->restype == 1010) {
                ads_point_set(v->resval.rpoint, copy->resval.rpoint);
            } else if (v->resval.rstring != nullptr) {
                // The string is duplicated because both chains own their strings, and each is
                // released on its own.
                copy->resval.rstring = acutNewString(v->resval.rstring);
            }
            tail->rbnext = copy;
            tail = copy;
        }
        entity->setXData(data.get());
        entity->close();
    }
}

// Whether the point lies inside the closed polygon (even-odd crossings).
bool Inside(const AcGePoint3dArray& polygon, const AcGePoint3d& p) {
    bool inside = false;
    const int n = polygon.length();
    // j trails i by one vertex and starts at the last, so the closing edge is tested too. A
    // repeated first point does no harm, as its zero-length edge crosses nothing.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const AcGePoint3d& a = polygon[i];
        const AcGePoint3d& b = polygon[j];
        // An edge counts when exactly one end lies above p and the crossing is to its right.
        // Horizontal edges fail the first test, so the division cannot meet zero. In a square from
        // 0 to 10 the point (5, 5) counts only the edge at x = 10: one crossing, inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

} // namespace

// --- the marks --------------------------------------------------------------------

CDimCrossWire::CDimCrossWire() {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) {
        DebugPrintf(L"\n 取出图比例失败!");
        scale = 1000;
    }
    // The factor is 1 at 1:1000. At 1:500 it is 0.5, so a text height of 2.5 becomes 1.25 drawing
    // units; the arm length and the spacings are scaled the same way.
    m_dScale = scale / 1000.0;
    double height = 2.5;
    if (!DL::GetTextHeight(height)) {
        DebugPrintf(L"\n 取字高失败!");
        height = 2.5;
    }
    m_dHeight = height * m_dScale;
    int precision = 3;
    m_nPrec = DL::GetDimPrec(precision) ? precision : 3;
    if (!KV::CreateLayer(kCrossWireLayer, L"CONTINUOUS", 7, false)) DebugPrintf(L"\n 创建图层失败! %s", kCrossWireLayer);
}

// Appends two lines and two texts for one mark. They are new objects outside the database until
// AddMarks hands them to AddToModelSpace.
void CDimCrossWire::MakeMark(const AcGePoint3d& p, std::vector<AcDbEntity*>& entities) const {
    // The length covers the whole arm from end to end, so with length 10 and factor 1 each end
    // lies 5 from the centre; d is the inset of the texts.
    const double length = m_set.m_dCWLength * m_dScale, d = 2 * m_dScale;
    const AcGePoint3d a = p - AcGeVector3d(length / 2, 0, 0), b = p + AcGeVector3d(length / 2, 0, 0);
    const AcGePoint3d c = p + AcGeVector3d(0, length / 2, 0), dd = p - AcGeVector3d(0, length / 2, 0);
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{c, dd}}) {
        auto* line = new AcDbLine(from, to);
        line->setLayer(kCrossWireLayer);
        entities.push_back(line);
    }
    // The label shows transformed coordinates, not the drawing's own. The result holds the north
    // value at index 0 and the east value at index 1, the reverse of x and y.
    const double in[3] = {p.x, p.y, p.z};
    double survey[3] = {0, 0, 0};
    DL::TransCoord(in, survey, 0);
    const auto text = [&](const CString& value, const AcGePoint3d& at, AcDb::TextHorzMode h, AcDb::TextVertMode v) {
        auto* t = new AcDbText(at, value.GetString(), AcDbObjectId::kNull, m_dHeight, 0);
        t->setWidthFactor(kTextWidthFactor);
        t->setHorizontalMode(h);
        t->setVerticalMode(v);
        // Text that is not left-and-baseline aligned is placed by its alignment point, so passing
        // the position to the constructor is not enough.
        t->setAlignmentPoint(at);
        t->setLayer(kCrossWireLayer);
        entities.push_back(t);
    };
    // Both arrays follow the order of kCorners. East texts sit at the ends of the horizontal arm,
    // north texts at the ends of the vertical one, each moved in by d along the arm and away from
    // it.
    const AcGePoint3d east[] = {a + AcGeVector3d(d, d, 0), a + AcGeVector3d(d, -d, 0), b + AcGeVector3d(-d, d, 0),
                                b + AcGeVector3d(-d, -d, 0)};
    const AcGePoint3d north[] = {c + AcGeVector3d(-d, -d, 0), dd + AcGeVector3d(-d, d, 0), c + AcGeVector3d(d, -d, 0),
                                 dd + AcGeVector3d(d, d, 0)};
    // A combo box without a selection reports -1, and a remembered value may be out of range;
    // clamping keeps both indexes inside the arrays.
    const int e = std::clamp(m_set.m_nEastPos, 0, 3), n = std::clamp(m_set.m_nNorthPos, 0, 3);
    // The justification makes the text grow towards the mark's centre and away from the arm:
    // position 0 starts near the left end and stands above the line.
    text(m_set.m_strEastTxt + KV::FloatToStr(survey[1], m_nPrec), east[e], e < 2 ? AcDb::kTextLeft : AcDb::kTextRight,
         e % 2 == 0 ? AcDb::kTextBottom : AcDb::kTextTop);
    // North texts grow away from the vertical arm instead, so positions 0 and 1 are right aligned
    // and end to its left.
    text(m_set.m_strNorthTxt + KV::FloatToStr(survey[0], m_nPrec), north[n], n < 2 ? AcDb::kTextRight : AcDb::kTextLeft,
         n % 2 == 0 ? AcDb::kTextTop : AcDb::kTextBottom);
}

// Collects the entities of all points first, so they enter model space in one call and the
// returned ids can be tagged together.
void CDimCrossWire::AddMarks(const std::vector<AcGePoint3d>& points, const CString& app, const resbuf* values) const {
    AcArray<AcDbEntity*> entities;
    for (const AcGePoint3d& p : points) {
        std::vector<AcDbEntity*> mark;
        MakeMark(p, mark);
        for (AcDbEntity* e : mark)
            entities.append(e);
    }
    AcDbObjectIdArray ids;
    DL::AddToModelSpace(entities, ids);
    Tag(ids, app, values);
}

void CDimCrossWire::PickMode() {
    for (;;) {
        Tarvel::CAcUiPrPoint ask(L"\n 请点取标注点", nullptr);
        // Lets Enter come back as a status other than kNormal, which ends the loop just as a
        // cancel does.
        ask.setAllowNone(true);
        if (ask.go() != Tarvel::CAcUiPrBase::kNormal) return;
        // These marks get no application name, so RectangleMode cannot pick them up as a region
        // and later relabelling does not erase them.
        AddMarks({ask.value()}, CString(), nullptr);
    }
}

// Rows run down from the top and columns right from the left edge, starting one spacing in. A 100
// by 100 area with spacing 50 gives the single point 50 from each edge, since the next lies on the
// border.
std::vector<AcGePoint3d> CDimCrossWire::GridPoints(double left, double top, double right, double bottom) const {
    std::vector<AcGePoint3d> points;
    // Both spacings must be positive, because with a zero spacing its loop would not reach the
    // break.
    const double hs = m_set.m_dHSpace * m_dScale, vs = m_set.m_dVSpace * m_dScale;
    for (int k = 1;; ++k) {
        // Multiplying by k, instead of adding the spacing to the last row, keeps rounding errors
        // from building up over many rows.
        const double y = top - k * vs;
        if (y < bottom + kEdgeGap) break;
        for (int j = 1;; ++j) {
            const double x = left + j * hs;
            if (x > right - kEdgeGap) break;
            points.emplace_back(x, y, 0);
        }
    }
    return points;
}

// Returns one more than the largest number in use, so gaps are not filled: regions 1, 2 and 5 give
// 6. With no regions yet the answer is 1.
int CDimCrossWire::NextRegion() {
    int largest = 0;
    AcDbObjectIdArray ids;
    // The wildcard also matches the road names; RegionOf turns those into 0, so they do not affect
    // the maximum.
    modulekit::RbChain filter(acutBuildList(8, kCrossWireLayer, -3, 1001, L"CrossWireDim*", 0));
    Tarvel::CAcSelSet set;
    if (set.filterOnlySelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    for (int i = 0; i < ids.length(); ++i) {
        CStringArray names;
        OxData(ids[i]).GetAllAppName(names);
        for (INT_PTR n = 0; n < names.GetSize(); ++n)
            largest = std::max(largest, RegionOf(names[n]));
    }
    return largest + 1;
}

// Any two opposite corners will do. A region of 0 or less asks for a new number, while a positive
// one is reused so that a redrawn area keeps its identity.
void CDimCrossWire::LabelRectangle(const AcGePoint3d& a, const AcGePoint3d& b, int region) {
    const double left = std::min(a.x, b.x), top = std::max(a.y, b.y);
    const double right = left + std::fabs(a.x - b.x), bottom = top - std::fabs(a.y - b.y);
    if (region <= 0) region = NextRegion();
    CString app;
    app.Format(L"%s%d", kRegionPrefix, region);
    const ads_point tl = {left, top, 0}, br = {right, bottom, 0};
    // The order matters: RectangleMode reads the top-left corner back as point 0 and the
    // bottom-right as point 1. Points of group 1010 stay as written when the entity is moved.
    modulekit::RbChain values(acutBuildList(1010, tl, 1010, br, 0));
    AddMarks(GridPoints(left, top, right, bottom), app, values.get());
}

// Either labels a new rectangle from two corners or, with the keyword P, redraws an existing
// region with the current settings.
void CDimCrossWire::RectangleMode() {
    Tarvel::CAcUiPrPoint first(L"\n 请点取标注区域第一点[拾取已有区域(P)]", L"P");
    first.setAllowNone(true);
    const auto status = first.go();
    if (status == Tarvel::CAcUiPrBase::kNormal) {
        const ads_point from = {first.value().x, first.value().y, 0};
        ads_point to;
        if (acedGetCorner(from, L"\n 请点取标注区域第二点:", to) != RTNORM) return;
        LabelRectangle(first.value(), AcGePoint3d(to[0], to[1], 0));
        return;
    }
    if (status != Tarvel::CAcUiPrBase::kKeyWord) return;
    // A mark consists of lines and texts, so a pick on either part leads to its region.
    modulekit::RbChain filter(acutBuildList(0, L"LINE,TEXT", 0));
    for (;;) {
        Tarvel::CAcUiPrEntity pick(L"\n 请选择十字坐标", nullptr, filter.get());
        pick.setAllowNone(true);
        if (pick.go() != Tarvel::CAcUiPrBase::kNormal) return;
        CStringArray names;
        OxData(pick.objectId()).GetAllAppName(names);
        CString app;
        // An entity may carry data from several applications; the first name that holds a region
        // number is taken.
        for (INT_PTR n = 0; n < names.GetSize() && app.IsEmpty(); ++n)
            if (RegionOf(names[n]) > 0) app = names[n];
        if (app.IsEmpty()) {
            acutPrintf(L"\n该十字坐标不属于矩形区域,请重试!");
            continue;
        }
        double tl[3] = {0, 0, 0}, br[3] = {0, 0, 0};
        OxData data(pick.objectId());
        // The corners must be read before the erase below, since the picked entity is normally one
        // of the marks being removed.
        data.GetxData(app.GetString(), 1010, tl, 0);
        data.GetxData(app.GetString(), 1010, br, 1);
        Tarvel::eraseEntities(MarksOf(app));
        LabelRectangle(AcGePoint3d(tl[0], tl[1], 0), AcGePoint3d(br[0], br[1], 0), RegionOf(app));
        return;
    }
}

// Builds a closed outline around the road at the two given distances. On failure the polygon is
// left empty, as nothing is added before the last check.
bool CDimCrossWire::GetEpibolyOut(const AcDbObjectIdArray& pieces, double left, double right,
                                  AcGePoint3dArray& polygon) const {
    polygon.setLogicalLength(0);
    CRoadStake road;
    double first = 0, last = 0;
    if (!road.Set(pieces, false) || !road.GetStakeRange(first, last)) return false;
    // The band covers the overlap of the road's own stations and the range from the settings; an
    // overlap shorter than kEdgeGap yields no band.
    const double from = std::max(first, m_set.m_dMinStake), to = std::min(last, m_set.m_dMaxStake);
    if (to - from < kEdgeGap) return false;
    AcGePoint3dArray one, other;
    // A range of 12 metres gives ceil(2.4) = 3 steps of 4 metres and thus 4 samples, both ends
    // included. At least one step is made for very short ranges.
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kBandStep)));
    for (int i = 0; i <= steps; ++i) {
        const double station = from + (to - from) * i / steps;
        AcGePoint3d p;
        AcDbObjectId piece;
        double a = 0;
        // A station without a point or angle is skipped for both sides, so the two lists stay
        // paired here.
        if (!road.Zh_GetPt(station, p, piece) || !road.GetRoadAng(station, a)) continue;
        const AcGeVector3d n = ge::directionAt(a + ge::kPi / 2);
        one.append(p + n * left);
        other.append(p - n * right);
    }
    if (one.length() < 2) return false;
    // Offsetting a tight curve can make a side fold over itself, so each side is processed
    // separately before the two are joined.
    CRoadStake::ProcSelfIntersect(one);
    CRoadStake::ProcSelfIntersect(other);
    for (int i = 0; i < one.length(); ++i)
        polygon.append(one[i]);
    // The second side is added in reverse, so the outline goes up one side and back down the other
    // instead of crossing over. The first point is then repeated to close it.
    for (int i = other.length() - 1; i >= 0; --i)
        polygon.append(other[i]);
    polygon.append(one[0]);
    return true;
}

// Relabels one road. False means that the old marks are still in place, because each failing check
// comes before the erase.
bool CDimCrossWire::LabelRoad(const AcDbObjectIdArray& pieces, const CString& stakeCode) {
    CRoadStake road;
    double first = 0, last = 0;
    if (!road.Set(pieces, false) || !road.GetStakeRange(first, last)) return false;
    // A road whose stations lie outside the chosen range is left alone without a message.
    if (first > m_set.m_dMaxStake - kEdgeGap || last < m_set.m_dMinStake + kEdgeGap) return false;
    AcGePoint3dArray polygon;
    const double half = m_set.m_dDistToCenter * m_dScale;
    // The band first: the road's old marks go only once the new ones can be placed.
    if (!GetEpibolyOut(pieces, half, half, polygon)) {
        acutPrintf(L"\n计算道路外包失败，请重试。");
        return false;
    }
    // Each stake code has its own application name, so labelling replaces the marks of this road
    // and leaves those of others.
    const CString app = kRoadPrefix + stakeCode;
    Tarvel::eraseEntities(MarksOf(app));
    // The polygon has points once GetEpibolyOut succeeds, so the first one can seed the bounding
    // box.
    double left = polygon[0].x, right = left, top = polygon[0].y, bottom = top;
    for (int i = 1; i < polygon.length(); ++i) {
        left = std::min(left, polygon[i].x);
        right = std::max(right, polygon[i].x);
        top = std::max(top, polygon[i].y);
        bottom = std::min(bottom, polygon[i].y);
    }
    // The grid starts from the corner of the band's bounding box and is then thinned to the points
    // inside the outline, so another station range may shift the marks.
    std::vector<AcGePoint3d> inside;
    for (const AcGePoint3d& p : GridPoints(left, top, right, bottom))
        if (Inside(polygon, p)) inside.push_back(p);
    // No corners are stored here, unlike for a rectangle. All groups are strings, as Tag needs,
    // and the 1002 braces have to balance for AutoCAD to accept the data.
    modulekit::RbChain values(acutBuildList(1002, L"{", 1000, L"@", 1002, L"}", 0));
    AddMarks(inside, app, values.get());
    return true;
}

void CDimCrossWire::RoadMode() {
    modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"AXIS", -3, 1001, L"DOZI*", 0));
    AcDbObjectId picked;
    for (;;) {
        CString keywords;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n 回车退出 / 点取定义过桩号的道路中心线:", keywords, filter.get(), picked, at);
        // A result of 2 ends the loop with an entity picked, 0 means nothing suitable was hit and
        // asks again, and other results leave the command.
        if (rc == 2) break;
        if (rc != 0) return;
        acutPrintf(L"\n没有选中指定实体,请重新选择.");
    }
    CString stakeCode;
    if (!DL::GetRoadStakeCode(picked, stakeCode) || stakeCode.IsEmpty()) return;
    // The name is matched as a wildcard pattern, so special characters in the code must be
    // escaped; an unescaped "A#1" would also collect the road "A51".
    const CString app = L"DOZI_" + DL::EscapeWildcards(stakeCode.GetString());
    // The picked entity may be just one piece of the centre line, so every axis entity with the
    // same code is gathered before the road is set up.
    modulekit::RbChain road(acutBuildList(8, L"AXIS", -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray pieces;
    if (set.filterOnlySelect(road.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(pieces);
    if (pieces.isEmpty()) {
        acutPrintf(L"\n搜索与选中的道路中心线相连的中心线失败。");
        return;
    }
    LabelRoad(pieces, stakeCode);
}

int CrossWireFn() {
    acedRetNil();
    DraftingVarsKept kept;
    KV::UndoM();
    CAcModuleResourceOverride resources(kWireResources.Module());
    CDimCrossWireDlg dialog;
    // The result is not needed, since the drawing is done by the dialog's own handlers while it is
    // open.
    dialog.DoModal();
    return RTNORM;
}

// --- CDimCrossWireDlg ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDimCrossWireDlg, CAcUiDialog)
ON_BN_CLICKED(CDimCrossWireDlg::IDC_PICK, &CDimCrossWireDlg::OnPick)
ON_BN_CLICKED(CDimCrossWireDlg::IDC_ALONG, &CDimCrossWireDlg::OnAlong)
END_MESSAGE_MAP()

CDimCrossWireDlg::CDimCrossWireDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kWireResources.Module()) {}

CDimCrossWireDlg::~CDimCrossWireDlg() = default;

namespace {

// One row ties an edit field to its setting, its storage key and its lowest accepted value.
// Loading, reading and storing all run over this table, so a new number needs a row here and a
// matching entry in m_edits.
struct RealField {
    int id;
    double CrossWireSettings::*value;
    const wchar_t* key;
    double low;
};
// Lengths, spacings and the distance start at 0.001, which keeps them above zero; stations may be
// negative, so their limit is -1e30.
const RealField kReals[] = {
    {WireIds::IDC_LENGTH, &CrossWireSettings::m_dCWLength, L"m_dCWLength", 0.001},
    {WireIds::IDC_HSPACE, &CrossWireSettings::m_dHSpace, L"m_dHSpace", 0.001},
    {WireIds::IDC_VSPACE, &CrossWireSettings::m_dVSpace, L"m_dVSpace", 0.001},
    {WireIds::IDC_DISTANCE, &CrossWireSettings::m_dDistToCenter, L"m_dDistToCenter", 0.001},
    {WireIds::IDC_MIN_STAKE, &CrossWireSettings::m_dMinStake, L"m_dMinStake", -1e30},
    {WireIds::IDC_MAX_STAKE, &CrossWireSettings::m_dMaxStake, L"m_dMaxStake", -1e30},
};

void FillTexts(CWnd& dialog, int id, std::initializer_list<const wchar_t*> entries, const CString& chosen) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    if (combo == nullptr) return;
    for (const wchar_t* e : entries)
        combo->AddString(e);
    int row = combo->FindStringExact(-1, chosen);
    // A prefix the user typed in an earlier session is not among the fixed entries, so it is added
    // to let it be selected again.
    if (row < 0) row = combo->AddString(chosen);
    combo->SetCurSel(row);
}

} // namespace

BOOL CDimCrossWireDlg::OnInitDialog() {
    SetDialogName(L"rampmarks:CDimCrossWireDlg");
    CAcUiDialog::OnInitDialog();
    CString text;
    DWORD value = 0;
    // Settings without a stored value keep the defaults of m_set.
    for (const RealField& f : kReals)
        if (GetDialogData(f.key, text)) m_set.*f.value = platform::ParseDouble(text.GetString());
    if (GetDialogData(L"m_strEastTxt", text)) m_set.m_strEastTxt = text;
    if (GetDialogData(L"m_strNorthTxt", text)) m_set.m_strNorthTxt = text;
    if (GetDialogData(L"m_nEastPos", value)) m_set.m_nEastPos = static_cast<int>(value);
    if (GetDialogData(L"m_nNorthPos", value)) m_set.m_nNorthPos = static_cast<int>(value);
    if (GetDialogData(L"m_bAlongRoute", value)) m_set.m_bAlongRoute = value == 1 ? TRUE : FALSE;
    for (size_t i = 0; i < std::size(kReals); ++i) {
        // The position in kReals also selects the edit object. It must be attached to its window
        // before the input rule can be set.
        m_edits[i].SubclassDlgItem(kReals[i].id, this);
        m_edits[i].SetInputFloat(m_set.*kReals[i].value, kReals[i].low, 1e30, 0, 1, L"");
        CString shown;
        shown.Format(L"%g", m_set.*kReals[i].value);
        SetDlgItemText(kReals[i].id, shown);
    }
    FillTexts(*this, IDC_EAST_TEXT, {L"东", L"西", L"E", L"W"}, m_set.m_strEastTxt);
    FillTexts(*this, IDC_NORTH_TEXT, {L"南", L"北", L"S", L"N"}, m_set.m_strNorthTxt);
    for (int id : {IDC_EAST_POS, IDC_NORTH_POS}) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
        // The rows must stay in the order of kCorners, because the row number itself is the
        // setting.
        for (const wchar_t* corner : kCorners)
            combo->AddString(corner);
        combo->SetCurSel(std::clamp(id == IDC_EAST_POS ? m_set.m_nEastPos : m_set.m_nNorthPos, 0, 3));
    }
    CheckDlgButton(IDC_ALONG, m_set.m_bAlongRoute ? BST_CHECKED : BST_UNCHECKED);
    // Brings the road fields into line with the restored check box, as no click has happened yet.
    OnAlong();
    return TRUE;
}

void CDimCrossWireDlg::OnAlong() {
    const bool along = IsDlgButtonChecked(IDC_ALONG) == BST_CHECKED;
    for (int id : {IDC_DISTANCE, IDC_MIN_STAKE, IDC_MAX_STAKE})
        EnableItem(*this, id, along);
}

// Copies the controls into m_set. Disabled road fields are read too, so their values survive while
// the box is off.
void CDimCrossWireDlg::ReadFields() {
    CString text;
    for (const RealField& f : kReals) {
        GetDlgItemText(f.id, text);
        const wchar_t* end = nullptr;
        const double v = platform::ParseDouble(text.GetString(), &end);
        // Text without a leading number leaves end at the start, and such text, like a value below
        // the limit, keeps the previous setting: a spacing of 0 does not replace 50.
        if (end != text.GetString() && v >= f.low) m_set.*f.value = v;
    }
    GetDlgItemText(IDC_EAST_TEXT, m_set.m_strEastTxt);
    GetDlgItemText(IDC_NORTH_TEXT, m_set.m_strNorthTxt);
    m_set.m_nEastPos = static_cast<CComboBox*>(GetDlgItem(IDC_EAST_POS))->GetCurSel();
    m_set.m_nNorthPos = static_cast<CComboBox*>(GetDlgItem(IDC_NORTH_POS))->GetCurSel();
    m_set.m_bAlongRoute = IsDlgButtonChecked(IDC_ALONG) == BST_CHECKED ? TRUE : FALSE;
}

void CDimCrossWireDlg::StoreFields() {
    CString text;
    for (const RealField& f : kReals) {
        text.Format(L"%f", m_set.*f.value);
        SetDialogData(f.key, text);
    }
    SetDialogData(L"m_strEastTxt", m_set.m_strEastTxt);
    SetDialogData(L"m_strNorthTxt", m_set.m_strNorthTxt);
    SetDialogData(L"m_nEastPos", static_cast<DWORD>(m_set.m_nEastPos));
    SetDialogData(L"m_nNorthPos", static_cast<DWORD>(m_set.m_nNorthPos));
    SetDialogData(L"m_bAlongRoute", static_cast<DWORD>(m_set.m_bAlongRoute ? 1 : 0));
}

// Places single marks while the dialog waits. The fields are read and stored first, so the marks
// use what is on screen and the values are remembered even if no point is picked.
void CDimCrossWireDlg::OnPick() {
    ReadFields();
    StoreFields();
    // Hands control to the drawing editor for the prompts; it must be paired with
    // CompleteEditorCommand, which brings the dialog back.
    BeginEditorCommand();
    CDimCrossWire marks;
    marks.Set(m_set);
    marks.PickMode();
    CompleteEditorCommand();
}

void CDimCrossWireDlg::OnOK() {
    ReadFields();
    StoreFields();
    // The range matters only along a road, so a rectangle can be labelled whatever the disabled
    // station fields hold. The check comes after storing, so the entered values are kept.
    if (m_set.m_bAlongRoute && m_set.m_dMaxStake - m_set.m_dMinStake < kEdgeGap) {
        MessageBox(L"起始桩号应小于终止桩号!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    BeginEditorCommand();
    // Constructed anew for each run, so scale, text height and precision are read from the current
    // drawing settings.
    CDimCrossWire marks;
    marks.Set(m_set);
    if (m_set.m_bAlongRoute)
        marks.RoadMode();
    else
        marks.RectangleMode();
    // The base OnOK is not called, so the dialog comes back after the labelling and further areas
    // or roads can follow.
    CompleteEditorCommand();
}

} // namespace rampmarks
