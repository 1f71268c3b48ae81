// The settings of one sheet cut and its sheet edge marks (cutstyle.h).
#include "planworks/sheets/cutstyle.h"
#include "planworks/boards/planhost.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/point2d.h"
#include "ge/vector3d.h"

#include <cmath>
#include <numbers>

namespace planworks {
namespace {

constexpr const wchar_t* kSheetEdgeLayer = L"VORL_FGZH";
constexpr const wchar_t* kSheetWidthLayer = L"pp-dl-lkbz";
constexpr Adesk::UInt16 kSheetEdgeColour = 2;
// A stored fence gap below this is unset (the style's default of 1 is used):
// the style's own rule for what it reads.
constexpr double kSmallestFenceGap = 0.001;
// The zigzag's corners lie this share of half the break length along the road.
constexpr double kBreakZigzag = 0.3;

// The axes at a sheet edge: u points along the road and n to its left. For angle 0, u is (1, 0)
// and n is (0, 1), so left offsets are added along n and right ones subtracted.
struct SheetEdgeFrame {
    AcGePoint3d p;
    AcGeVector3d u, n;
};

SheetEdgeFrame FrameOf(const CutStakeDraw& edge) {
    const AcGeVector3d u(std::cos(edge.m_dAngle), std::sin(edge.m_dAngle), 0);
    return {edge.m_ptStake, u, AcGeVector3d(-u.y, u.x, 0)};
}

// The last offset of a side, half the road width without edges.
double OuterOffset(const CArray<RoadEnt, RoadEnt&>& side, double roadWidth) {
    // Relies on the edges being stored from the axis outwards, so that the last one is the
    // outermost.
    return side.IsEmpty() ? roadWidth / 2 : side[side.GetSize() - 1].dist;
}

AcDbLine* SheetLine(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer) {
    auto* line = new AcDbLine(a, b);
    line->setLayer(layer);
    return line;
}

AcDbText* SheetText(const AcGePoint3d& at, const CString& content, double height, double rotation,
                    const wchar_t* layer) {
    auto* text = new AcDbText();
    text->setTextString(content);
    text->setHeight(height);
    text->setRotation(rotation);
    text->setHorizontalMode(AcDb::kTextCenter);
    text->setVerticalMode(AcDb::kTextBottom);
    text->setPosition(at);
    // With centre and bottom justification AutoCAD places the text by its alignment point, so
    // setting the position alone would not be enough.
    text->setAlignmentPoint(at);
    text->setLayer(layer);
    return text;
}

// A width with three decimals, trailing zeros and point removed.
CString WidthText(double value) {
    CString text = KV::FloatToStr(value, 3);
    // Without this test, trimming zeros would turn a plain 10 into 1. With it, 3.500 becomes 3.5,
    // and 12.000 loses its zeros and then its point to become 12.
    if (text.Find(L'.') >= 0) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}

// Takes over the entities: a posted one is recorded by its id, a refused one is deleted here.
// Callers must not use the pointers afterwards.
void AppendAll(const std::vector<AcDbEntity*>& ents, AcDbObjectIdArray& ids) {
    for (AcDbEntity* e : ents) {
        AcDbObjectId id;
        if (DL::postToDatabase(e, true, id) == Acad::eOk)
            ids.append(id);
        else
            delete e;
    }
}

// Hands the pointers on without posting them, so whoever holds the receiving list has to post or
// delete them.
void TakeAll(const std::vector<AcDbEntity*>& made, std::vector<AcDbEntity*>& ents) {
    ents.insert(ents.end(), made.begin(), made.end());
}

} // namespace

CCutStyle::CCutStyle() = default;

CCutStyle::~CCutStyle() = default;

// Not const because the default is written back to the member. Zero and negative values also
// become 1.
double CCutStyle::GetFenceGap() {
    if (m_dFenceGap < kSmallestFenceGap) m_dFenceGap = 1;
    return m_dFenceGap;
}

// Builds the cut line across the road with the stake text at both ends. The caller receives new
// entities that are in no database yet.
std::vector<AcDbEntity*> CCutStyle::StakeMarkEntities(const CutStakeDraw& edge, double roadWidth) const {
    double stake = edge.m_dStake;
    if (m_pBrokenChain != nullptr) {
        CString letter;
        stake = m_pBrokenChain->AdjustStake(stake, letter);
    }
    CString content = DL::StakeToDimStr(stake, &m_dEndStake, CString(), CString());
    const CString settings =
        DL::GetIniVal(L"基本参数", L"1000 50 1 0 1 0 1 1 K 0 0 0 0 0 1 3", L"桩号标注设置");
    // One word of the stake labelling settings decides whether the stake code goes in front of the
    // text.
    if (KV::GetWordFromStr(settings, 9, L' ') == L"1") content = m_strStakeCode + content;
    MakePlanLayer(kSheetEdgeLayer, false);
    const SheetEdgeFrame f = FrameOf(edge);
    // The overhang beyond the road edge is scaled by the drawing scale; the road offsets
    // themselves are not.
    const double out = m_nCutLineOut * m_dScale;
    const AcGePoint3d a = f.p + f.n * (out + OuterOffset(edge.m_Road.m_LRoadEnt, roadWidth));
    const AcGePoint3d b = f.p - f.n * (out + OuterOffset(edge.m_Road.m_RRoadEnt, roadWidth));
    // The line runs from left to right, so the text is turned a quarter turn clockwise from the
    // road direction: -90 degrees for a road at angle 0.
    const double rotation = std::atan2(b.y - a.y, b.x - a.x);
    std::vector<AcDbEntity*> made = {SheetLine(a, b, kSheetEdgeLayer),
                                     SheetText(a, content, m_dTextHeight, rotation, kSheetEdgeLayer),
                                     SheetText(b, content, m_dTextHeight, rotation, kSheetEdgeLayer)};
    for (AcDbEntity* e : made)
        e->setColorIndex(kSheetEdgeColour);
    return made;
}

// Builds one polyline across the road with a zigzag at the axis, running from left to right.
std::vector<AcDbEntity*> CCutStyle::BreakSymbolEntities(const CutStakeDraw& edge, double roadWidth) const {
    MakePlanLayer(kSheetEdgeLayer, false);
    const SheetEdgeFrame f = FrameOf(edge);
    const double b = m_nBreakLen * m_dScale / 2;
    const double e = m_nBreakLineOut * m_dScale;
    // With a half break length of 5 and a road at angle 0, the inner corners relative to the stake
    // point are (0, 5), (-1.5, 5), (1.5, -5) and (0, -5). The slanted middle stroke crosses the
    // axis at the stake point.
    const AcGePoint3d vertices[] = {
        f.p + f.n * (e + OuterOffset(edge.m_Road.m_LRoadEnt, roadWidth)),
        f.p + f.n * b,
        f.p + f.n * b - f.u * (kBreakZigzag * b),
        f.p - f.n * b + f.u * (kBreakZigzag * b),
        f.p - f.n * b,
        f.p - f.n * (e + OuterOffset(edge.m_Road.m_RRoadEnt, roadWidth)),
    };
    auto* symbol = new AcDbPolyline();
    unsigned int index = 0;
    for (const AcGePoint3d& v : vertices)
        symbol->addVertexAt(index++, AcGePoint2d(v.x, v.y));
    symbol->setLayer(kSheetEdgeLayer);
    return {symbol};
}

// Builds two dimension lines parallel to the cut: the nearer one carries the width of each strip,
// the farther one the full width. If either side has no edges, it prints a message and returns an
// empty list. trimForm changes only the spacing in that message.
std::vector<AcDbEntity*> CCutStyle::WidthLabelEntities(const CutStakeDraw& edge, bool isStart,
                                                       bool trimForm) const {
    const CArray<RoadEnt, RoadEnt&>& left = edge.m_Road.m_LRoadEnt;
    const CArray<RoadEnt, RoadEnt&>& right = edge.m_Road.m_RRoadEnt;
    if (left.IsEmpty() || right.IsEmpty()) {
        CString plain;
        plain.Format(L"%f", edge.m_dStake);
        const CString stake = DL::SetBCStakePrec(
            m_pBrokenChain != nullptr ? m_pBrokenChain->GetBCStake(edge.m_dStake, false) : plain, -1, false);
        acutPrintf(trimForm ? L"\n (%s)桩不能求出路宽，在此处不标注路宽"
                            : L"\n(%s)桩不能求出路宽，在此处不标注路宽",
                   stake.GetString());
        return {};
    }
    MakePlanLayer(kSheetWidthLayer, false);
    const AcDbObjectId style = DL::GetTextStyleID();
    const SheetEdgeFrame f = FrameOf(edge);
    const double h = m_dTextHeight;
    // Labels lie before the cut at a sheet's start and after it at the end, so they stay outside
    // the sheet. The text rotation flips along with this, so letters stand on their line and grow
    // away from the cut.
    const double d = isStart ? -2 * h : 2 * h;
    const double rho = edge.m_dAngle + (isStart ? std::numbers::pi / 2 : -std::numbers::pi / 2);
    // Direction of the slanted ticks, 135 degrees from the road. They are one drawing unit long
    // whatever the text height.
    const double qa = edge.m_dAngle + 3 * std::numbers::pi / 4;
    const AcGeVector3d q(std::cos(qa), std::sin(qa), 0);
    const AcGeVector3d du = f.u * d;
    const AcGePoint3d p1 = f.p + du, p2 = f.p + 2 * du;
    const double wl = left[left.GetSize() - 1].dist, wr = right[right.GetSize() - 1].dist;

    std::vector<AcDbEntity*> made;
    const auto line = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        made.push_back(SheetLine(a, b, kSheetWidthLayer));
    };
    const auto text = [&](const AcGePoint3d& at, double value) {
        // The shift of 0.05 du lifts the text a tenth of its height off the line.
        AcDbText* t = SheetText(at + du * 0.05, WidthText(value), h, rho, kSheetWidthLayer);
        if (!style.isNull()) t->setTextStyle(style);
        made.push_back(t);
    };
    line(p1 + f.n * wl, p1 - f.n * wr);
    line(p2 + f.n * wl, p2 - f.n * wr);
    for (const AcGePoint3d& e : {p2 + f.n * wl, p2 - f.n * wr}) {
        line(e + q * 0.5, e - q * 0.5);
        // p2 lies two du from the cut, so this extension line runs from 0.2 du to 2.1 du. With a
        // text height of 3, du is 6 long and the line spans 1.2 to 12.6 from the cut.
        line(e - du * 1.8, e + du * 0.1);
    }
    const auto boardEdge = [&](const AcGePoint3d& e) {
        line(e + q * 0.5, e - q * 0.5);
        // Starts at the same 0.2 du from the cut as the outer extension lines, but ends at 1.2 du,
        // just past the nearer dimension line.
        line(e - du * 0.8, e + du * 0.2);
    };
    for (INT_PTR i = 0; i < left.GetSize(); ++i)
        boardEdge(p1 + f.n * left[i].dist);
    for (INT_PTR i = 0; i < right.GetSize(); ++i)
        boardEdge(p1 - f.n * right[i].dist);
    // The innermost strips of both sides are labelled as one width at the axis.
    text(p1, left[0].dist + right[0].dist);
    text(p2, wl + wr);
    // Every further strip gets the difference of its two offsets, placed at its middle. Left
    // offsets 1, 8.5 and 12 give 7.5 at 4.75 and 3.5 at 10.25.
    for (INT_PTR i = 1; i < left.GetSize(); ++i)
        text(p1 + f.n * ((left[i].dist + left[i - 1].dist) / 2), left[i].dist - left[i - 1].dist);
    for (INT_PTR i = 1; i < right.GetSize(); ++i)
        text(p1 - f.n * ((right[i].dist + right[i - 1].dist) / 2), right[i].dist - right[i - 1].dist);
    return made;
}

// Each mark has two forms: the one taking ids posts the entities to the database, the one taking a
// vector only collects them.
void CCutStyle::DrawStakeMarks(const CutStakeDraw& edge, double roadWidth, AcDbObjectIdArray& ids) const {
    AppendAll(StakeMarkEntities(edge, roadWidth), ids);
}

void CCutStyle::DrawStakeMarks(const CutStakeDraw& edge, double roadWidth,
                               std::vector<AcDbEntity*>& ents) const {
    TakeAll(StakeMarkEntities(edge, roadWidth), ents);
}

void CCutStyle::DrawBreakSymbol(const CutStakeDraw& edge, double roadWidth, AcDbObjectIdArray& ids) const {
    AppendAll(BreakSymbolEntities(edge, roadWidth), ids);
}

void CCutStyle::DrawBreakSymbol(const CutStakeDraw& edge, double roadWidth,
                                std::vector<AcDbEntity*>& ents) const {
    TakeAll(BreakSymbolEntities(edge, roadWidth), ents);
}

void CCutStyle::DrawWidthLabels(const CutStakeDraw& edge, bool isStart, AcDbObjectIdArray& ids) const {
    AppendAll(WidthLabelEntities(edge, isStart, true), ids);
}

// Same geometry as the posting form; only the printed message differs, through the false passed as
// trimForm.
void CCutStyle::DrawWidthLabels(const CutStakeDraw& edge, bool isStart,
                                std::vector<AcDbEntity*>& ents) const {
    TakeAll(WidthLabelEntities(edge, isStart, false), ents);
}

} // namespace planworks
