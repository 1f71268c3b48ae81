// Lengths of kerb edge lines: straight and curved sums, the part between two
// stakes of the road, arcs of one radius and the distinct radii.
#include "routeplan/workamount/workamount.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadstake.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ge/gearrays.h"
#include "ge/plane.h"
#include "ge/planegeom.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <vector>

namespace {

struct CurveReader {
    AcDbCurve* curve = nullptr;
    Acad::ErrorStatus status = Acad::eOk;
    explicit CurveReader(AcDbObjectId id) {
        status = acdbOpenObject(curve, id, AcDb::kForRead);
        if (status != Acad::eOk) curve = nullptr;
    }
    ~CurveReader() {
        if (curve != nullptr) curve->close();
    }
};

double WholeLength(const AcDbCurve* curve) {
    double end = 0, length = 0;
    if (curve->getEndParam(end) != Acad::eOk || curve->getDistAtParam(end, length) != Acad::eOk) return 0;
    return length;
}

// Both stakes of a curve's ends, lower first.
bool EndStakes(const CRoadStake& stakes, const AcDbCurve* curve, double prec, double& s1, double& s2) {
    AcGePoint3d start, end;
    if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk) return false;
    if (!stakes.Pt_GetZh(start, s1) || !stakes.Pt_GetZh(end, s2)) return false;
    if (s1 > s2 + prec) std::swap(s1, s2);
    return true;
}

} // namespace

void CCalcPMWorkAmount::SetCenterLine(AcDbObjectId id) {
    m_idCenterLine = id;
    m_stakes.reset();
    m_stakesTried = false;
}

CRoadStake* CCalcPMWorkAmount::StakeModel() {
    if (!m_stakesTried) {
        m_stakesTried = true;
        auto stakes = std::make_unique<CRoadStake>(m_idCenterLine, false);
        if (stakes->InitStatus()) m_stakes = std::move(stakes);
    }
    return m_stakes.get();
}

double CCalcPMWorkAmount::Round(double value) const {
    CString text;
    text.Format(m_strValueFmt, value);
    double rounded = 0;
    KV::ReadPlainNumber(text, rounded);
    return rounded;
}

bool CCalcPMWorkAmount::CountsAsLine(double radius) const {
    return m_bRegardArcAsLine && radius > m_dRad + road::kSameRadius;
}

int CCalcPMWorkAmount::FindRadius(const CArray<double, double>& radii, double radius) {
    for (int i = 0; i < radii.GetSize(); ++i)
        if (std::abs(radii[i] - radius) < road::kSameRadius) return i;
    return -1;
}

void CCalcPMWorkAmount::CalcEdgeLength(const AcDbObjectIdArray& ids, double& straight, double& curved,
                                       const StakeSeg* range) {
    const bool ranged = m_nCalcType == 3 && range != nullptr;
    CRoadStake* stakes = ranged ? StakeModel() : nullptr;
    if (ranged && stakes == nullptr) {
        DebugPrintf(L"道路中心线错误!");
        return;
    }
    for (int i = 0; i < ids.length(); ++i) {
        CurveReader reader(ids[i]);
        if (reader.curve == nullptr) continue;
        double length = 0;
        if (ranged)
            GetLengthInStakeRange(stakes, reader.curve, range->start, range->end, length);
        else
            length = WholeLength(reader.curve);
        if (AcDbLine::cast(reader.curve) != nullptr) {
            straight += length;
        } else if (const AcDbArc* arc = AcDbArc::cast(reader.curve)) {
            (CountsAsLine(arc->radius()) ? straight : curved) += length;
        } else {
            curved += length;
        }
    }
    straight = Round(straight);
    curved = Round(curved);
}

void CCalcPMWorkAmount::CalcArcLengthByRadius(const AcDbObjectIdArray& ids, double& sum,
                                              const StakeSeg* range, double radius) {
    if (ids.isEmpty()) return;
    const bool ranged = m_nCalcType == 3 && range != nullptr;
    CRoadStake* stakes = ranged ? StakeModel() : nullptr;
    if (ranged && stakes == nullptr) {
        DebugPrintf(L"道路中心线错误!");
        return;
    }
    for (int i = 0; i < ids.length(); ++i) {
        CurveReader reader(ids[i]);
        if (reader.curve == nullptr) {
            DebugPrintf(L"\n 打开实体失败! err:%d", static_cast<int>(reader.status));
            continue;
        }
        const AcDbArc* arc = AcDbArc::cast(reader.curve);
        if (arc == nullptr || CountsAsLine(arc->radius())) continue;
        if (radius > road::kSameRadius && !KV::IsDoubleEQ(arc->radius(), radius, road::kSameRadius)) continue;
        double length = 0;
        if (ranged)
            GetLengthInStakeRange(stakes, reader.curve, range->start, range->end, length);
        else
            length = WholeLength(reader.curve);
        sum += length;
    }
    sum = Round(sum);
}

void CCalcPMWorkAmount::GetLengthInStakeRange(CRoadStake* stakes, const AcDbCurve* curve, double a, double b,
                                              double& length) {
    length = 0;
    if (stakes == nullptr || !stakes->InitStatus() || curve == nullptr) return;
    const double prec = DL::GetDoublePrec(-1);
    double s1 = 0, s2 = 0;
    if (!EndStakes(*stakes, curve, prec, s1, s2)) return;
    if (b + prec < s1 || a - prec > s2) return;

    auto crossLine = [stakes](double stake) {
        AcGePoint3d point;
        AcDbObjectId piece;
        double angle = 0;
        stakes->Zh_GetPt(stake, point, piece);
        stakes->GetRoadAng(stake, angle);
        // A construction line across the road: a unit line extended both ways
        // when it is intersected.
        const AcGeVector3d across(std::cos(angle + ge::kPi / 2), std::sin(angle + ge::kPi / 2), 0);
        return std::make_unique<AcDbLine>(point, point + across);
    };
    const std::unique_ptr<AcDbLine> lineA = crossLine(a);
    const std::unique_ptr<AcDbLine> lineB = crossLine(b);
    auto within = [&](const AcDbCurve* piece) {
        double p1 = 0, p2 = 0;
        return EndStakes(*stakes, piece, prec, p1, p2) && p1 >= a - prec && p2 <= b + prec;
    };
    auto cut = [&](const AcDbLine* line, AcGePoint3dArray& points) {
        return curve->intersectWith(line, AcDb::kExtendArg, AcGePlane::kXYPlane, points) == Acad::eOk &&
               !points.isEmpty();
    };

    const bool startCuts = a - prec > s1;
    const bool endCuts = b + prec < s2;
    AcGePoint3dArray points;
    AcDbVoidPtrArray pieces;
    struct PieceOwner {
        AcDbVoidPtrArray& list;
        ~PieceOwner() {
            for (int i = 0; i < list.length(); ++i)
                delete static_cast<AcDbEntity*>(list[i]);
        }
    } owner{pieces};
    const AcDbCurve* chosen = nullptr;
    if (startCuts && !endCuts) {
        if (!cut(lineA.get(), points)) {
            DebugPrintf(L"\n 开始桩号端没有交点!");
            return;
        }
        curve->getSplitCurves(points, pieces);
        if (pieces.length() < 2) {
            DebugPrintf(L"\n 开始桩号端断开失败! %d", pieces.length());
            return;
        }
        const auto* first = static_cast<const AcDbCurve*>(pieces[0]);
        chosen = within(first) ? first : static_cast<const AcDbCurve*>(pieces[1]);
    } else if (endCuts && !startCuts) {
        if (!cut(lineB.get(), points)) {
            DebugPrintf(L"\n 结束桩号端没有交点!");
            return;
        }
        curve->getSplitCurves(points, pieces);
        if (pieces.length() < 2) {
            DebugPrintf(L"\n 结束桩号端断开失败! %d", pieces.length());
            return;
        }
        const auto* first = static_cast<const AcDbCurve*>(pieces[0]);
        chosen = within(first) ? first : static_cast<const AcDbCurve*>(pieces[1]);
    } else if (startCuts && endCuts) {
        if (!cut(lineA.get(), points)) {
            DebugPrintf(L"\n 开始桩号端没有交点!");
            return;
        }
        AcGePoint3dArray more;
        if (!cut(lineB.get(), more)) {
            DebugPrintf(L"\n 结束桩号端没有交点!");
            return;
        }
        points.append(more);
        curve->getSplitCurves(points, pieces);
        if (pieces.length() <= 2) {
            DebugPrintf(L"\n 两端桩号端断开失败! %d", pieces.length());
            return;
        }
        for (int k = 0; k < 2 && chosen == nullptr; ++k)
            if (within(static_cast<const AcDbCurve*>(pieces[k])))
                chosen = static_cast<const AcDbCurve*>(pieces[k]);
        if (chosen == nullptr) chosen = static_cast<const AcDbCurve*>(pieces[2]);
    } else {
        chosen = curve;
    }
    length = WholeLength(chosen);
}

bool CCalcPMWorkAmount::IsOutOfStakeRange(const AcDbCurve* curve) {
    if (m_nCalcType != 3 || m_vecStakeRange.empty()) return false;
    const CRoadStake* stakes = StakeModel();
    if (stakes == nullptr) {
        DebugPrintf(L"道路中心线错误!");
        return false;
    }
    const double prec = DL::GetDoublePrec(-1);
    double s1 = 0, s2 = 0;
    if (!EndStakes(*stakes, curve, prec, s1, s2)) return false;
    for (const StakeSeg& range : m_vecStakeRange)
        if (!(range.start - prec > s2 || range.end + prec < s1)) return false;
    return true;
}

void CCalcPMWorkAmount::CollectArcRadii(CArray<double, double>& radii) {
    const AcDbObjectIdArray* lists[] = {&m_arrFlatKerbIds, &m_arrRoadKerbIds, &m_arrSepKerbIds};
    for (const AcDbObjectIdArray* list : lists) {
        for (int i = 0; i < list->length(); ++i) {
            CurveReader reader((*list)[i]);
            const AcDbArc* arc = reader.curve != nullptr ? AcDbArc::cast(reader.curve) : nullptr;
            if (arc == nullptr || CountsAsLine(arc->radius())) continue;
            if (FindRadius(radii, arc->radius()) >= 0 || IsOutOfStakeRange(arc)) continue;
            radii.Add(arc->radius());
        }
    }
    std::vector<double> sorted(radii.GetData(), radii.GetData() + radii.GetSize());
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < radii.GetSize(); ++i)
        radii[i] = sorted[static_cast<std::size_t>(i)];
}
