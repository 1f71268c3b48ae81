// The junction sketch: arms from the centre lines or the given directions,
// their normalisation, the arm length, the corners and closing edges, and
// the junction label.
#include "gradeworks/crosssketch/crosssketch.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"

#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the side of the window the centre lines are found in.
constexpr double kCrossWindow = 0.01;
// The shortest arm that is drawn.
constexpr double kCrossLongArm = 10.0;
// Arms this close count as one (0.1°).
constexpr double kCrossSameArm = 0.0017453292519943296;
// A continuation this close to a real arm is dropped (45°).
constexpr double kCrossNearArm = ge::kPi / 4;
// The given angles' bounds before they are wrapped.
constexpr double kCrossGivenLow = 1e-5;
constexpr double kCrossGivenHigh = ge::kTwoPi + 0.0001;
// The junction label's leader (units at a horizontal factor of 1), the
// texts' offset from its corner and their width factor.
constexpr double kCrossLeaderRise = 15.0;
constexpr double kCrossLeaderRun = 10.0;
constexpr double kCrossLabelGap = 0.2;
constexpr double kCrossLabelWidth = 0.7;
constexpr const wchar_t* kCrossLabelLayer = L"纵断_交叉口";
constexpr const wchar_t* kCrossRoadLineLayer = L"纵断_平面线形";

const AcGeTol kCrossPointTol(road::kSamePoint, road::kSamePoint);

bool CrossSamePoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    return ge::to2d(a).isEqualTo(ge::to2d(b), kCrossPointTol);
}

// The wrapped difference of two angles, in [0, π].
double CrossAngleGap(double a, double b) {
    const double d = ge::normalizeAngle(a - b);
    return std::min(d, ge::kTwoPi - d);
}

void CrossAppend(AcDbEntity* entity, const CString& layer, AcDbObjectIdArray& ids) {
    if (!layer.IsEmpty()) entity->setLayer(layer.GetString());
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(entity, id) != Acad::eOk) {
        delete entity;
        return;
    }
    ids.append(id);
}

void CrossLine(const AcGePoint3d& from, const AcGePoint3d& to, const CString& layer, AcDbObjectIdArray& ids) {
    CrossAppend(new AcDbLine(from, to), layer, ids);
}

AcGePoint3d CrossAlong(const AcGePoint3d& from, double angle, double length) {
    return ge::polar(from, angle, length);
}

} // namespace

double CCrossSketch::NormalizeAngle(double angle) {
    return ge::normalizeAngle(angle);
}

void CCrossSketch::NormalizeGivenAngles() {
    for (double& angle : m_arrGivenAngles) {
        if (!std::isfinite(angle)) continue;
        while (angle < kCrossGivenLow)
            angle += ge::kTwoPi;
        while (angle > kCrossGivenHigh)
            angle -= ge::kTwoPi;
    }
    std::sort(m_arrGivenAngles.begin(), m_arrGivenAngles.end());
}

void CCrossSketch::ArmsFromGivenAngles() {
    m_arrArms.clear();
    for (double angle : m_arrGivenAngles)
        if (std::isfinite(angle)) m_arrArms.push_back({true, false, NormalizeAngle(angle)});
    NormalizeArms(0);
}

bool CCrossSketch::FindAxisCurves(const AcGePoint3d& point, std::vector<std::unique_ptr<AcDbCurve>>& curves) {
    const AcGePoint3d low(point.x - kCrossWindow, point.y - kCrossWindow, point.z);
    const AcGePoint3d high(point.x + kCrossWindow, point.y + kCrossWindow, point.z);
    AcDbViewTableRecord view;
    CadView::CCadView::GetCurrentView(view);
    AcGePoint3dArray corners;
    corners.append(low);
    corners.append(high);
    const bool zoomed = CadView::view_ptb(corners) != 1;
    {
        modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"AXIS", 0));
        Tarvel::CAcSelSet set;
        if (set.crossingSelect(low, high, filter.get()) == Tarvel::CAcSelSet::kSelected) {
            AcDbObjectIdArray ids;
            set.asArray(ids);
            for (int i = 0; i < ids.length(); ++i) {
                AcDbCurve* curve = nullptr;
                if (acdbOpenObject(curve, ids[i], AcDb::kForRead) != Acad::eOk || curve == nullptr) continue;
                if (auto* copy = AcDbCurve::cast(curve->clone())) curves.emplace_back(copy);
                curve->close();
            }
        }
    }
    if (zoomed) CadView::CCadView::SetCurrentView(view, 1);
    return !curves.empty();
}

bool CCrossSketch::GetRoadAngleAt(const AcDbCurve& curve, const AcGePoint3d& point, double& angle) {
    AcGePoint3d start, end;
    double param = 0;
    AcGeVector3d tangent;
    if (curve.getStartPoint(start) == Acad::eOk && CrossSamePoint(start, point)) {
        if (curve.getStartParam(param) != Acad::eOk || curve.getFirstDeriv(param, tangent) != Acad::eOk)
            return false;
        angle = NormalizeAngle(ge::planAngle(tangent));
        return true;
    }
    if (curve.getEndPoint(end) == Acad::eOk && CrossSamePoint(end, point)) {
        if (curve.getEndParam(param) != Acad::eOk || curve.getFirstDeriv(param, tangent) != Acad::eOk)
            return false;
        angle = NormalizeAngle(ge::planAngle(tangent) + ge::kPi);
        return true;
    }
    DL::ArxTrace(L"\nUnexpect GetRoadAngle failed... cause: pt not same");
    return false;
}

bool CCrossSketch::IsLongArm(const AcDbCurve& curve) {
    double end = 0, length = 0;
    if (curve.getEndParam(end) != Acad::eOk || curve.getDistAtParam(end, length) != Acad::eOk) return false;
    return length >= kCrossLongArm;
}

bool CCrossSketch::CollectArms(const AcGePoint3d& point, double mainAngle) {
    m_arrArms.clear();
    std::vector<std::unique_ptr<AcDbCurve>> found;
    FindAxisCurves(point, found);
    std::vector<std::unique_ptr<AcDbCurve>> pieces;
    for (const auto& curve : found) {
        AcGePoint3d start, end;
        const bool atStart = curve->getStartPoint(start) == Acad::eOk && CrossSamePoint(start, point);
        const bool atEnd = curve->getEndPoint(end) == Acad::eOk && CrossSamePoint(end, point);
        if (!atStart && !atEnd) {
            AcGePoint3d nearest;
            double param = 0;
            const Acad::ErrorStatus es1 = curve->getClosestPointTo(point, AcGeVector3d::kZAxis, nearest);
            const Acad::ErrorStatus es2 =
                es1 == Acad::eOk ? curve->getParamAtPoint(nearest, param) : Acad::eInvalidInput;
            if (es1 != Acad::eOk || es2 != Acad::eOk) {
                DL::ArxTrace(L"\nUnexpect get param failed:%d,%d", static_cast<int>(es1), static_cast<int>(es2));
                continue;
            }
            AcGeDoubleArray params;
            params.append(param);
            AcDbVoidPtrArray split;
            const Acad::ErrorStatus es = curve->getSplitCurves(params, split);
            if (es != Acad::eOk) {
                DL::ArxTrace(L"\nUnexpect split curve es:%d", static_cast<int>(es));
                for (int i = 0; i < split.length(); ++i)
                    delete static_cast<AcDbObject*>(split[i]);
                continue;
            }
            for (int i = 0; i < split.length(); ++i)
                pieces.emplace_back(static_cast<AcDbCurve*>(split[i]));
        } else {
            double angle = 0;
            if (GetRoadAngleAt(*curve, point, angle))
                m_arrArms.push_back({false, true, NormalizeAngle(angle + ge::kPi)});
            if (auto* copy = AcDbCurve::cast(curve->clone())) pieces.emplace_back(copy);
        }
    }
    found.clear();
    for (const auto& piece : pieces) {
        double angle = 0;
        if (GetRoadAngleAt(*piece, point, angle)) m_arrArms.push_back({IsLongArm(*piece), false, angle});
    }
    pieces.clear();
    NormalizeArms(mainAngle);
    return true;
}

void CCrossSketch::NormalizeArms(double mainAngle) {
    double reference = 0;
    double nearest = 2 * ge::kTwoPi;
    for (const CrossElement& arm : m_arrArms) {
        if (!arm.bLong) continue;
        const double gap = CrossAngleGap(arm.angle, mainAngle);
        if (gap < nearest) {
            nearest = gap;
            reference = arm.angle;
        }
    }
    for (CrossElement& arm : m_arrArms)
        arm.angle = NormalizeAngle(arm.angle - reference);
    std::stable_sort(m_arrArms.begin(), m_arrArms.end(),
                     [](const CrossElement& a, const CrossElement& b) { return a.angle < b.angle; });
    for (std::size_t i = 0; i + 1 < m_arrArms.size();) {
        if (m_arrArms[i + 1].angle - m_arrArms[i].angle <= kCrossSameArm) {
            m_arrArms[i].bLong = m_arrArms[i].bLong || m_arrArms[i + 1].bLong;
            m_arrArms.erase(m_arrArms.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            ++i;
        }
    }
    std::vector<CrossElement> kept;
    for (std::size_t i = 0; i < m_arrArms.size(); ++i)
        if (!m_arrArms[i].bContinuation || !HasRealArmNear(i)) kept.push_back(m_arrArms[i]);
    m_arrArms = std::move(kept);
    if (!m_arrArms.empty()) {
        CrossElement closing = m_arrArms.front();
        closing.angle = ge::kTwoPi;
        m_arrArms.push_back(closing);
    }
}

bool CCrossSketch::HasRealArmNear(std::size_t index) const {
    const double angle = m_arrArms[index].angle;
    for (std::size_t i = 0; i < m_arrArms.size(); ++i) {
        if (i == index || m_arrArms[i].bContinuation) continue;
        if (CrossAngleGap(m_arrArms[i].angle, angle) < kCrossNearArm) return true;
    }
    return false;
}

double CCrossSketch::GetArmLength() const {
    const double* smallest = nullptr;
    for (const CrossElement& arm : m_arrArms) {
        if (KV::IsDoubleEQ(arm.angle, 0) || KV::IsDoubleEQ(arm.angle, ge::kPi) ||
            KV::IsDoubleEQ(arm.angle, ge::kTwoPi))
            continue;
        if (smallest == nullptr || arm.angle < *smallest) smallest = &arm.angle;
    }
    if (smallest == nullptr) return m_dArmLength;
    const double sine = std::fabs(std::sin(*smallest));
    return sine > ge::kZeroLength ? m_dArmLength / sine : m_dArmLength;
}

void CCrossSketch::GetCornerPoints(const AcGePoint3d& point, double a, double b, double length, AcGePoint3d& A2,
                                   AcGePoint3d& A1, AcGePoint3d& B1, AcGePoint3d& B2) {
    const AcGePoint3d Ea = CrossAlong(point, a, 2 * length / 3);
    const AcGePoint3d Eb = CrossAlong(point, b, 2 * length / 3);
    const AcGeVector3d v = Ea - Eb;
    B1 = Eb + v / 6;
    A1 = Eb + v * 5 / 6;
    A2 = CrossAlong(A1, a, length / 3);
    B2 = CrossAlong(B1, b, length / 3);
}

void CCrossSketch::DrawArmPair(const AcGePoint3d& point, std::size_t index, double length,
                               AcDbObjectIdArray& ids) const {
    const CrossElement& first = m_arrArms[index];
    const CrossElement& second = m_arrArms[index + 1];
    AcGePoint3d A2, A1, B1, B2;
    GetCornerPoints(point, second.angle, first.angle, length, A2, A1, B1, B2);
    if (first.bLong && second.bLong) DrawFilletCorner(point, A2, A1, B1, B2, ids);
    if (second.bLong) CrossLine(point, CrossAlong(point, second.angle, length), m_strLayer, ids);
}

void CCrossSketch::DrawFilletCorner(const AcGePoint3d& point, const AcGePoint3d& A2, const AcGePoint3d& A1,
                                    const AcGePoint3d& B1, const AcGePoint3d& B2, AcDbObjectIdArray& ids) const {
    const AcGeVector2d alongA = ge::to2d(A2 - A1), alongB = ge::to2d(B2 - B1);
    const AcGeVector2d normalA(-alongA.y, alongA.x), normalB(-alongB.y, alongB.x);
    double t = 0, u = 0;
    if (!ge::intersectLines(ge::to2d(A1), normalA, ge::to2d(B1), normalB, AcGeContext::gTol, t, u)) return;
    const AcGePoint3d centre = ge::to3d(ge::to2d(A1) + normalA * t, A1.z);
    const double radius = ge::planDistance(centre, A1);
    const AcGeVector3d toPoint = ge::planVector(centre, point);
    if (toPoint.length() <= ge::kZeroLength) return;
    const AcGePoint3d T = centre + toPoint.normal() * radius;
    const AcGeVector2d run = ge::to2d(T - A1), next = ge::to2d(B1 - T);
    const AcGeVector2d left(-run.y, run.x);
    const double angleA = ge::planAngle(centre, A1), angleB = ge::planAngle(centre, B1);
    const bool counterClockwise = left.dotProduct(next) > 0;
    CrossAppend(counterClockwise ? new AcDbArc(centre, radius, angleA, angleB)
                                 : new AcDbArc(centre, radius, angleB, angleA),
                m_strLayer, ids);
    CrossLine(A1, A2, m_strLayer, ids);
    CrossLine(B1, B2, m_strLayer, ids);
}

bool CCrossSketch::IsPointOnCurve(const AcDbCurve& curve, const AcGePoint3d& point, double tolerance) {
    AcGePoint3d nearest;
    if (curve.getClosestPointTo(point, nearest) != Acad::eOk) return false;
    return nearest.isEqualTo(point, AcGeTol(tolerance, tolerance));
}

void CCrossSketch::DrawClosingEdge(const AcGePoint3d& A2, const AcGePoint3d& A1, const AcGePoint3d& B1,
                                   const AcGePoint3d& B2, AcDbObjectIdArray& ids) const {
    const AcDbLine edge(A2, B2);
    if (IsPointOnCurve(edge, A1, road::kSamePoint) && IsPointOnCurve(edge, B1, road::kSamePoint)) {
        CrossLine(A2, B2, m_strLayer, ids);
        return;
    }
    double t = 0, u = 0;
    if (!ge::intersectLines(ge::to2d(A2), ge::to2d(A1 - A2), ge::to2d(B2), ge::to2d(B1 - B2), AcGeContext::gTol, t,
                            u)) {
        DL::ArxTrace(L"\n draw failed");
        return;
    }
    const AcGePoint3d X = ge::to3d(ge::to2d(A2) + ge::to2d(A1 - A2) * t, A2.z);
    CrossLine(A2, X, m_strLayer, ids);
    CrossLine(B2, X, m_strLayer, ids);
}

void CCrossSketch::DrawSketch(const AcGePoint3d& point, AcDbObjectIdArray& ids) const {
    const double length = GetArmLength();
    for (std::size_t i = 0; i + 1 < m_arrArms.size(); ++i)
        DrawArmPair(point, i, length, ids);
    bool haveA = false, haveB = false;
    AcGePoint3d A2, A1, B1, B2;
    for (std::size_t i = 0; i + 1 < m_arrArms.size(); ++i) {
        const CrossElement& first = m_arrArms[i];
        const CrossElement& second = m_arrArms[i + 1];
        AcGePoint3d a2, a1, b1, b2;
        if (first.bLong && !second.bLong) {
            GetCornerPoints(point, second.angle, first.angle, length, a2, a1, b1, b2);
            B1 = b1;
            B2 = b2;
            haveB = true;
        } else if (!first.bLong && second.bLong) {
            GetCornerPoints(point, second.angle, first.angle, length, a2, a1, b1, b2);
            A2 = a2;
            A1 = a1;
            haveA = true;
        }
        if (haveA && haveB) {
            DrawClosingEdge(A2, A1, B1, B2, ids);
            haveA = haveB = false;
        }
    }
}

bool CCrossSketch::DrawAtStake(const AcGePoint3d& origin, double startStake, AcDbObjectIdArray& ids) {
    if (m_arrArms.empty()) return false;
    const AcGePoint3d at(origin.x + (m_dStake - startStake) * m_dHorizontalFactor, origin.y, origin.z);
    DrawSketch(at, ids);
    return true;
}

bool CCrossSketch::DrawJunctionLabel(const ZDM::CZdmSjgFile& grade, const CStakeDimBaseSet& stakeTexts,
                                     const AcGePoint3d& origin, double baseElevation, int number,
                                     double startStake, double stake, double horizontalFactor,
                                     double verticalFactor, AcDbObjectIdArray& ids) {
    double elevation = 0;
    if (!grade.ZdmCalSjElev(stake, elevation, true)) return false;
    const double s = horizontalFactor;
    const AcGePoint3d Q = origin + AcGeVector3d((stake - startStake) * s, (elevation - baseElevation) * verticalFactor, 0);
    const AcGePoint3d Q2 = Q + AcGeVector3d(0, kCrossLeaderRise * s, 0);
    const AcGePoint3d Q3 = Q2 + AcGeVector3d(kCrossLeaderRun * s, 0, 0);
    const CString layer(kCrossLabelLayer);
    CrossLine(Q, Q2, layer, ids);
    CrossLine(Q2, Q3, layer, ids);

    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    double textHeight = 2.5;
    if (!DL::GetTextHeight(textHeight)) textHeight = 2.5;
    const double h = scale / 1000.0 * textHeight;

    CString numberText;
    numberText.Format(L"交叉口编号:%d", number);
    const double gap = kCrossLabelGap * s;
    if (AcDbText* text =
            DL::CreateText(numberText.GetString(), Q2 + AcGeVector3d(gap, gap, 0), h, DL::kBottomLeft, 0, kCrossLabelLayer)) {
        text->setWidthFactor(kCrossLabelWidth);
        CrossAppend(text, layer, ids);
    }

    CString mainCode;
    CBrokenChain chain;
    if (DL::GetMainStake(mainCode) && !mainCode.IsEmpty()) chain.SetStakeCode(mainCode);
    CString letter;
    const double written = chain.AdjustStake(stake, letter);
    const CString stakeText = stakeTexts.StakeToDimStr(written, nullptr, mainCode.GetString(), nullptr);
    if (AcDbText* text = DL::CreateText(stakeText.GetString(), Q2 + AcGeVector3d(-gap, -gap, 0), h,
                                        DL::kBottomRight, ge::kPi / 2, kCrossLabelLayer)) {
        text->setWidthFactor(kCrossLabelWidth);
        CrossAppend(text, layer, ids);
    }
    return true;
}

AcDbPolyline* CCrossSketch::MakeRoadLine(const AcGePoint3d& from, double length) {
    auto* road = new AcDbPolyline();
    road->addVertexAt(0, AcGePoint2d(from.x, from.y));
    road->addVertexAt(1, AcGePoint2d(from.x + length, from.y));
    road->setConstantWidth(0);
    road->setLayer(kCrossRoadLineLayer);
    return road;
}
