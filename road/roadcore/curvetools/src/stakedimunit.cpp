// One stake label: its texts, flags and the eight styles.
#include "roadcore/curvetools/stakedimunit.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadstake.h"

#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "roadstore/brokenchain.h"

#include "db/dbents.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHalfPi = ge::kPi / 2;
constexpr int kDimUnitDefaultScale = 1000;
constexpr unsigned short kKeepColour = static_cast<unsigned short>(-1);
// The fixed small gap between a text and its underline or neighbour, at
// scale 1.
constexpr double kSmallGap = 0.5;

double Width(const CString& text, double height) {
    double width = 0;
    if (text.IsEmpty() || !DL::GetTextWidth(text, height, width)) return 0;
    return width;
}

// A style's justification seen from the other side of the centre line.
int Mirrored(int justify) {
    switch (justify) {
    case DL::kTopLeft:
        return DL::kTopRight;
    case DL::kTopRight:
        return DL::kTopLeft;
    case DL::kTopCenter:
        return DL::kBottomCenter;
    case DL::kBottomCenter:
        return DL::kTopCenter;
    case DL::kMidLeft:
        return DL::kMidRight;
    case DL::kMidRight:
        return DL::kMidLeft;
    case DL::kBottomLeft:
        return DL::kBottomRight;
    case DL::kBottomRight:
        return DL::kBottomLeft;
    default:
        return justify;
    }
}

int OnSide(int side, int justify) {
    return side > 0 ? justify : Mirrored(justify);
}

// The justification that keeps a text's box in place when the text turns by
// a half turn about its alignment point: the opposite corner or edge.
int HalfTurned(int justify) {
    if (justify < DL::kTopLeft || justify > DL::kBottomRight) return justify;
    return DL::kBottomRight - justify;
}

// The box of a text at its alignment point, from the justification, the
// height, the width and the rotation.
StakeLabelBox TextBox(const AcGePoint3d& at, int justify, double height, double width, double rotation) {
    int horizontal = 0, vertical = 0;
    DL::JustifyModes(justify, horizontal, vertical);
    const double share = horizontal == 0 ? 0.0 : horizontal == 1 ? 0.5 : 1.0;
    const double rise = vertical == AcDb::kTextTop ? 1.0 : vertical == AcDb::kTextVertMid ? 0.5 : 0.0;
    const double x0 = -share * width, x1 = (1 - share) * width, y0 = -rise * height, y1 = (1 - rise) * height;
    const AcGeVector3d u(std::cos(rotation), std::sin(rotation), 0), v(-u.y, u.x, 0);
    StakeLabelBox box;
    box.corners = {at + u * x0 + v * y0, at + u * x1 + v * y0, at + u * x1 + v * y1, at + u * x0 + v * y1};
    return box;
}

// The strip a flag of that width covers between the points.
StakeLabelBox StripBox(const AcGePoint3d& from, const AcGePoint3d& to, double width) {
    const AcGeVector3d along = ge::planVector(from, to);
    const AcGeVector3d unit = along.isZeroLength(AcGeContext::gTol) ? AcGeVector3d::kXAxis : along.normal();
    const AcGeVector3d across(-unit.y * width / 2, unit.x * width / 2, 0);
    StakeLabelBox box;
    box.corners = {from - across, to - across, to + across, from + across};
    return box;
}

// The box grown by `by` on every side (about its centre, along its edges).
StakeLabelBox Grown(const StakeLabelBox& box, double by) {
    const AcGePoint3d* c = box.corners.data();
    AcGeVector3d u = ge::planVector(c[0], c[1]), v = ge::planVector(c[0], c[3]);
    u = u.isZeroLength(AcGeContext::gTol) ? AcGeVector3d::kXAxis : u.normal();
    v = v.isZeroLength(AcGeContext::gTol) ? AcGeVector3d(-u.y, u.x, 0) : v.normal();
    StakeLabelBox out;
    out.corners = {c[0] - u * by - v * by, c[1] + u * by - v * by, c[2] + u * by + v * by,
                   c[3] - u * by + v * by};
    return out;
}

bool Inside(const StakeLabelBox& box, const AcGePoint3d& p) {
    int sides[2] = {0, 0};
    for (int i = 0; i < 4; ++i) {
        const int side = ge::sideOfLine(ge::to2d(box.corners[i]), ge::to2d(box.corners[(i + 1) % 4]), ge::to2d(p));
        if (side != 0) ++sides[side > 0 ? 0 : 1];
    }
    return sides[0] == 0 || sides[1] == 0;
}

} // namespace

const wchar_t* const CStakeDimUnit::m_sLayer = L"VR-ZH-DIM";

CStakeDimUnit& CStakeDimUnit::operator=(const CStakeDimUnit& other) {
    if (this != &other) ForOne(other);
    return *this;
}

void CStakeDimUnit::InitVar() {
    m_dStake = 0;
    m_dAng = 0;
    m_pt = AcGePoint3d();
    m_dDesignElev = 0;
    m_dGroundElev = 0;
    m_sPointName.Empty();
    m_sAppName.Empty();
}

void CStakeDimUnit::ForOne(const CStakeDimUnit& other) {
    m_dStake = other.m_dStake;
    m_dAng = other.m_dAng;
    m_pt = other.m_pt;
    m_sPointName = other.m_sPointName;
    m_sAppName = other.m_sAppName;
    m_dDesignElev = other.m_dDesignElev;
    m_dGroundElev = other.m_dGroundElev;
    m_idAxis = other.m_idAxis;
    if (other.m_pBrokenChain != nullptr) m_pBrokenChain = other.m_pBrokenChain;
    m_nSide = other.m_nSide;
    m_bFullStake = other.m_bFullStake;
}

bool CStakeDimUnit::Dim(const CStakeDimSet& set, double refStake, double textHeight) {
    m_dScale = 1;
    m_dTextHeight = textHeight;
    m_dRefStake = refStake;
    m_set = set;
    switch (m_set.m_nDimStyle) {
    case 0:
        return Dim0();
    case 1:
        return Dim1();
    case 2:
        return Dim2();
    case 3:
        return Dim3();
    case 4:
        return Dim4();
    case 5:
        return Dim5();
    case 6:
        return Dim6();
    case 7:
        return Dim7();
    default:
        return true;
    }
}

std::vector<StakeLabelBox> CStakeDimUnit::Footprint(const CStakeDimSet& set, double refStake,
                                                    double textHeight) const {
    std::vector<StakeLabelBox> boxes;
    CStakeDimUnit measured(*this);
    measured.m_pFootprint = &boxes;
    measured.Dim(set, refStake, textHeight);
    return boxes;
}

bool CStakeDimUnit::BoxesMeet(const StakeLabelBox& a, const StakeLabelBox& b, double gap) {
    const StakeLabelBox p = Grown(a, gap / 2), q = Grown(b, gap / 2);
    for (int i = 0; i < 4; ++i) {
        if (Inside(p, q.corners[i]) || Inside(q, p.corners[i])) return true;
        for (int j = 0; j < 4; ++j) {
            AcGePoint2d at;
            if (ge::intersectSegments(ge::to2d(p.corners[i]), ge::to2d(p.corners[(i + 1) % 4]),
                                      ge::to2d(q.corners[j]), ge::to2d(q.corners[(j + 1) % 4]),
                                      AcGeContext::gTol, at))
                return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Texts.

CString CStakeDimUnit::GetStakeDimStr() const {
    const CString code = m_sAppName.GetLength() > 9 ? m_sAppName.Mid(9) : CString();
    double stake = m_dStake;
    if (m_pBrokenChain != nullptr) {
        CString letters;
        stake = m_pBrokenChain->AdjustStake(m_dStake, letters);
    }
    const wchar_t* name = m_sPointName.IsEmpty() ? nullptr : static_cast<const wchar_t*>(m_sPointName);
    if (!m_bFullStake) return m_set.StakeToDimStr(stake, &m_dRefStake, code, name);
    CStakeDimSet full(m_set);
    full.m_BaseSet.SetAlwaysWithK(true);
    return full.StakeToDimStr(stake, &m_dRefStake, code, name);
}

bool CStakeDimUnit::bIsBgbz() const {
    return m_set.m_BaseSet.m_bGroundElev != 0 || m_set.m_BaseSet.m_bDesignElev != 0;
}

CString CStakeDimUnit::GetBgbzStr() const {
    const int n = m_set.m_BaseSet.m_nElevDigits;
    CString format, design, ground;
    if (m_set.m_BaseSet.m_bDesignElev != 0) {
        format.Format(L"%%.%df", n);
        design.Format(format, m_dDesignElev);
    }
    if (m_set.m_BaseSet.m_bGroundElev != 0) {
        format.Format(L"(%%.%df)", n);
        ground.Format(format, m_dGroundElev);
    }
    return design + ground;
}

// ---------------------------------------------------------------------------
// Directions.

bool CStakeDimUnit::AngIs23XiangXian(double angle) {
    const double a = ge::normalizeAngle(angle);
    return a > kHalfPi && a <= 3 * kHalfPi;
}

void CStakeDimUnit::AngIsPi(double& angle) {
    double a = ge::normalizeAngle(angle);
    if (a > ge::kPi) a -= ge::kPi;
    if (a > kHalfPi) a += ge::kPi;
    angle = a;
}

// ---------------------------------------------------------------------------
// Entities.

void CStakeDimUnit::SetXData(AcDbObjectId id) const {
    if (id.isNull() || m_sAppName.IsEmpty()) return;
    OxData data(id);
    data.SetxData(m_sAppName, 1070, m_set.m_nDimStyle);
    data.SetxData(m_sAppName, 1040, m_dStake);
    data.SetxData(m_sAppName, 1000, static_cast<const wchar_t*>(m_sPointName));
}

void CStakeDimUnit::AddFlag(const AcGePoint3d& from, const AcGePoint3d& to, double width) const {
    if (m_pFootprint != nullptr) {
        m_pFootprint->push_back(StripBox(from, to, width));
        return;
    }
    SetXData(AddWidthLine(from, to, width, m_sLayer));
}

void CStakeDimUnit::DrawLineFlag(const AcGePoint3d& at) const {
    const double half = m_set.m_dMarkLen * m_dScale / 2;
    AddFlag(ge::polar(at, m_dAng + kHalfPi, half), ge::polar(at, m_dAng - kHalfPi, half),
            m_set.m_dMarkWidth * m_dScale);
}

void CStakeDimUnit::DrawCrossFlag(const AcGePoint3d& at) const {
    DrawLineFlag(at);
    const double half = m_set.m_dMarkLen * m_dScale / 2;
    AddFlag(ge::polar(at, m_dAng, half), ge::polar(at, m_dAng + ge::kPi, half), m_set.m_dMarkWidth * m_dScale);
}

void CStakeDimUnit::DrawCircle(const AcGePoint3d& at) const {
    const double radius = m_set.m_dRadius * m_dScale;
    if (!(radius > 0)) return;
    if (m_pFootprint != nullptr) {
        m_pFootprint->push_back(StripBox(ge::polar(at, ge::kPi, radius), ge::polar(at, 0, radius), 2 * radius));
        return;
    }
    auto* circle = new AcDbCircle(at, AcGeVector3d::kZAxis, radius);
    circle->setLayer(m_sLayer);
    AcDbObjectId id;
    if (KV::Append(circle, id) != Acad::eOk) {
        delete circle;
        return;
    }
    circle->close();
    SetXData(id);
}

AcDbObjectId CStakeDimUnit::Text(const CString& text, const AcGePoint3d& at, double height, int justify,
                                 double rotation) const {
    if (AngIs23XiangXian(rotation)) {
        rotation += ge::kPi;
        justify = HalfTurned(justify);
    }
    rotation = ge::normalizeAngle(rotation);
    if (m_pFootprint != nullptr) {
        if (!text.IsEmpty()) m_pFootprint->push_back(TextBox(at, justify, height, Width(text, height), rotation));
        return AcDbObjectId::kNull;
    }
    const AcDbObjectId id = DL::Text(text, at, height, static_cast<DL::Justify>(justify), rotation, m_sLayer);
    SetXData(id);
    return id;
}

AcDbObjectId CStakeDimUnit::Line(const AcGePoint3d& from, const AcGePoint3d& to, bool tag) const {
    if (m_pFootprint != nullptr) {
        m_pFootprint->push_back(StripBox(from, to, 0));
        return AcDbObjectId::kNull;
    }
    AcDbObjectId id;
    if (!KV::CreateLine(from, to, id) || id.isNull()) return AcDbObjectId::kNull;
    DL::SetToLayer(id, m_sLayer, kKeepColour);
    if (tag) SetXData(id);
    return id;
}

// ---------------------------------------------------------------------------
// Styles.

bool CStakeDimUnit::Dim0() {
    const AcGePoint3d& p = m_pt;
    const double theta = m_dAng;
    switch (m_set.m_nMarkType) {
    case 0:
        DrawLineFlag(p);
        break;
    case 1:
        DrawCrossFlag(p);
        break;
    default:
        DrawCircle(p);
        break;
    }
    const double a = m_set.m_dMarkToText * m_dScale;
    const double h = m_dTextHeight;
    const bool large = m_set.m_bLargeSide == 1;
    const double rotation = large ? theta - kHalfPi : theta + kHalfPi;
    const double toStake = large ? theta : theta + ge::kPi;
    Text(GetStakeDimStr(), ge::polar(p, toStake, a), h, DL::kBottomCenter, rotation);
    if (bIsBgbz()) Text(GetBgbzStr(), ge::polar(p, toStake + ge::kPi, a), h, DL::kTopCenter, rotation);
    return true;
}

bool CStakeDimUnit::Dim1() {
    return DimBeside(SideOf(1), false);
}

bool CStakeDimUnit::Dim2() {
    return DimBeside(SideOf(-1), false);
}

bool CStakeDimUnit::Dim3() {
    return DimBeside(SideOf(1), true);
}

bool CStakeDimUnit::Dim4() {
    return DimBeside(SideOf(-1), true);
}

bool CStakeDimUnit::DimBeside(int side, bool offRoad) {
    const double theta = m_dAng;
    const double out = theta + side * kHalfPi; // away from the centre line
    const double g = kSmallGap * m_dScale;
    const double h = m_dTextHeight;
    const double len = m_set.m_dMarkLen * m_dScale;

    AcGePoint3d q;
    if (offRoad) {
        double left = 0, right = 0;
        CRoadStake::GetRoadWid(m_idAxis, m_pt, left, right);
        const AcGePoint3d edge = ge::polar(m_pt, out, (side > 0 ? left : right) * m_dScale);
        q = ge::polar(edge, out, m_set.m_dMarkToEdge * m_dScale);
    } else {
        q = ge::polar(m_pt, out, m_set.m_dMarkToStakeLine * m_dScale);
    }
    AcGePoint3d a;
    if (m_set.m_nMarkType == 0) {
        DrawLineFlag(ge::polar(q, out, len / 2));
        a = ge::polar(q, out, len);
    } else {
        // A circle beside the centre line has no flag on the left and a
        // cross on the right; its texts stand as for the cross.
        if (m_set.m_nMarkType == 1 || side < 0 || offRoad) DrawCrossFlag(q);
        a = ge::polar(q, out, len / 2);
    }
    const double gap = m_set.m_dMarkToText * m_dScale;
    const AcGePoint3d t = ge::polar(a, out, gap);
    const double e = gap + h;
    const CString stakeText = GetStakeDimStr();
    const bool elevation = bIsBgbz();
    const CString elevText = elevation ? GetBgbzStr() : CString();
    const bool underline = !offRoad && m_set.m_bUnderline;
    const double w = underline ? Width(stakeText, h) : 0;

    AcGePoint3d lineFrom, lineTo;
    if (m_set.m_bParallel != 0) {
        const bool turned = AngIs23XiangXian(theta);
        double readable = theta;
        AngIsPi(readable);
        m_dAng = readable;
        // The texts hang outwards from their anchor: from their top when the
        // text's up points at the road, else from their bottom.
        const bool top = (side > 0) == turned;
        const int justify = top ? DL::kTopCenter : DL::kBottomCenter;
        Text(stakeText, t, h, justify, readable);
        if (elevation) Text(elevText, ge::polar(a, out, offRoad ? e : e + g), h, justify, readable);
        const AcGePoint3d base = top ? ge::polar(t, out, h + g) : ge::polar(t, readable - kHalfPi, g);
        lineFrom = ge::polar(base, readable - ge::kPi, w / 2);
        lineTo = ge::polar(lineFrom, readable, w);
    } else {
        const bool large = m_set.m_bLargeSide == 1;
        const bool bottom = !offRoad && m_set.m_bAlignBottom != 0;
        const double rotation = large ? theta - kHalfPi : theta + kHalfPi;
        const double up = large ? theta : theta + ge::kPi; // the texts' up
        const int justify = OnSide(side, bottom ? (large ? DL::kBottomRight : DL::kBottomLeft)
                                                : (large ? DL::kMidRight : DL::kMidLeft));
        Text(stakeText, bottom ? ge::polar(t, up, g) : t, h, justify, rotation);
        if (elevation) Text(elevText, ge::polar(a, up + ge::kPi, e), h, justify, rotation);
        lineFrom = bottom ? t : ge::polar(t, up + ge::kPi, h / 2 + g);
        lineTo = ge::polar(lineFrom, out, w);
    }
    if (underline) Line(lineFrom, lineTo, true);
    return true;
}

bool CStakeDimUnit::Dim5() {
    return DimLeadOut(SideOf(1));
}

bool CStakeDimUnit::Dim6() {
    return DimLeadOut(SideOf(-1));
}

bool CStakeDimUnit::DimLeadOut(int side) {
    const double theta = m_dAng;
    const double out = theta + side * kHalfPi;
    const double h = m_dTextHeight;
    double extension = m_set.m_dLeaderLen * m_dScale;
    if (m_set.m_bAddRoadWidth != 0) {
        double left = 0, right = 0;
        CRoadStake::GetRoadWid(m_idAxis, m_pt, left, right);
        extension += (side > 0 ? left : right) * m_dScale;
    }
    const AcGePoint3d n = ge::polar(m_pt, out, m_set.m_dLeaderOffset * m_dScale);
    const AcGePoint3d f = ge::polar(n, out, extension);
    // The lead line carries the style only: it names no stake.
    const AcDbObjectId lead = Line(n, f, false);
    if (!lead.isNull() && !m_sAppName.IsEmpty()) OxData(lead).SetxData(m_sAppName, 1070, m_set.m_nDimStyle);

    switch (m_set.m_nMarkType) {
    case 0:
        DrawLineFlag(m_pt);
        break;
    case 1:
        DrawCrossFlag(m_pt);
        break;
    case 2:
        DrawCircle(m_pt);
        break;
    default:
        break;
    }

    const double gap = m_set.m_dMarkToText * m_dScale;
    const CString stakeText = GetStakeDimStr();
    const bool elevation = bIsBgbz();
    if (m_set.m_bParallel != 0) {
        const bool turned = AngIs23XiangXian(theta);
        double readable = theta;
        AngIsPi(readable);
        m_dAng = readable;
        const int justify = OnSide(side, turned ? DL::kTopCenter : DL::kBottomCenter);
        Text(stakeText, ge::polar(f, out, gap), h, justify, readable);
        if (elevation) Text(GetBgbzStr(), ge::polar(f, out, gap + h), h, justify, readable);
    } else {
        const bool large = m_set.m_bLargeSide == 1;
        const double rotation = large ? theta - kHalfPi : theta + kHalfPi;
        const double up = large ? theta : theta + ge::kPi;
        Text(stakeText, ge::polar(f, up, gap), h, OnSide(side, large ? DL::kBottomLeft : DL::kBottomRight),
             rotation);
        if (elevation)
            Text(GetBgbzStr(), ge::polar(f, up + ge::kPi, gap), h,
                 OnSide(side, large ? DL::kTopLeft : DL::kTopRight), rotation);
    }
    return true;
}

bool CStakeDimUnit::Dim7() {
    const double theta = m_dAng;
    const double g = kSmallGap * m_dScale;
    int scale = kDimUnitDefaultScale;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kDimUnitDefaultScale;
    const double h = scale * m_set.m_dLeaderTextHeight / 1000.0;

    const int large = m_set.m_bLargeSide;
    if (large != 0 && large != 1) {
        DrawCircle(m_pt);
        return true;
    }
    const int n = m_set.m_BaseSet.m_nElevDigits;
    CString format, ground, design;
    format.Format(L"%%.%df", n);
    ground.Format(format, m_dGroundElev);
    format.Format(L"(%%.%df)", n);
    design.Format(format, m_dDesignElev);
    const CString stakeText = GetStakeDimStr();
    const double d = std::max(Width(ground, h), Width(design, h));

    const bool right = m_set.m_nLeaderDir != 0;
    const double r = large == 1 ? theta - kHalfPi : theta + kHalfPi;
    const double t = right ? theta - kHalfPi : theta + kHalfPi;
    const AcGePoint3d e = ge::polar(m_pt, t, m_set.m_dLeaderLen * m_dScale);
    Line(m_pt, e, true);
    const AcGePoint3d s1 = ge::polar(e, t, g);
    // The text runs outwards from S1: from its left end when it reads along
    // the lead line.
    const bool along = (large == 1) == right;
    Text(stakeText, s1, h, along ? DL::kMidLeft : DL::kMidRight, r);
    const AcGePoint3d b1 = ge::polar(s1, t, Width(stakeText, h) + g);
    const AcGePoint3d b2 = ge::polar(b1, t, 2 * g + d);
    Line(b1, b2, true);
    const AcGePoint3d m = ge::polar(b1, t, d / 2 + g);
    const double u = large == 1 ? theta : theta + ge::kPi;
    Text(design, ge::polar(m, u, g), h, DL::kBottomCenter, r);
    Text(ground, ge::polar(m, u + ge::kPi, g), h, DL::kTopCenter, r);
    DrawCircle(m_pt);
    return true;
}
