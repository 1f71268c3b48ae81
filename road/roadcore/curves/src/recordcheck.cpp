// The check of a record before a reader hands it on.
#include "roadcore/curves/recordcheck.h"

#include "roadcore/curves/curveformulas.h"
#include "roadstore/roadtol.h"

#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>

namespace HhQx {

namespace {

bool Finite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A point of a road: finite and within the coordinates a road can have. (An
// IP may lie farther: the tangents of an element turning nearly half a turn
// meet far away.)
bool OnRoad(const AcGePoint3d& p) {
    return std::fabs(p.x) <= road::kMostCoordinate && std::fabs(p.y) <= road::kMostCoordinate &&
           std::isfinite(p.z);
}

bool Refuse(CString& reason, const wchar_t* text) {
    reason = text;
    return false;
}

// The element's own values; false with the reason.
bool CheckElement(const CQxdy& e, CString& reason) {
    if (!std::isfinite(e.L) || !std::isfinite(e.A) || !std::isfinite(e.R1) || !std::isfinite(e.R2) ||
        !OnRoad(e.spt) || !OnRoad(e.ept))
        return Refuse(reason, L"曲线单元的数据不是有限数或超出道路的范围");
    switch (e.nType) {
    case 0:
        break;
    case 1: {
        if (!(e.R1 > 0) || IsInfinite(e.R1)) return Refuse(reason, L"圆曲线的半径必须为大于0的有限数");
        const double turning = e.L / e.R1;
        if (turning < kMostElementTurning) break;
        reason.Format(L"圆曲线的转角达到一周以上(%.4f)", turning);
        return false;
    }
    case 2: {
        if (!(e.A > 0)) return Refuse(reason, L"缓和曲线的参数必须大于0");
        if (!(e.R1 > 0 && e.R2 > 0) || (IsInfinite(e.R1) && IsInfinite(e.R2)))
            return Refuse(reason, L"缓和曲线的半径必须大于0，且至少一个为有限数");
        const double turning = GetSpiralTurnAng(e.A, e.R1, e.R2);
        if (turning < kMostElementTurning) break;
        reason.Format(L"缓和曲线的转角达到一周以上(%.4f)", turning);
        return false;
    }
    default:
        return Refuse(reason, L"曲线单元的类型不能识别");
    }
    if (!(std::fabs(e.L) <= road::kMostStake)) return Refuse(reason, L"曲线单元的长度超出道路的范围");
    return true;
}

double RecordLength(const CQxData& record) {
    double length = 0;
    for (INT_PTR i = 0; i < record.m_qxdyArr.GetSize(); ++i)
        length += std::fabs(record.m_qxdyArr[i].L);
    return length;
}

} // namespace

bool CheckReadRecord(const CQxData& record, CString& reason) {
    reason.Empty();
    bool finite = OnRoad(record.m_spt) && OnRoad(record.m_ept) && Finite(record.m_jd) &&
                  Finite(record.m_jd1) && Finite(record.m_jd2) && std::isfinite(record.dAng0) &&
                  std::isfinite(record.dStartStk) && std::isfinite(record.dTurnAng1) &&
                  std::isfinite(record.dTurnAng2);
    for (int i = 0; finite && i < record.m_traversePts.length(); ++i)
        finite = Finite(record.m_traversePts[i]);
    if (!finite || !(std::fabs(record.dStartStk) <= road::kMostStake))
        return Refuse(reason, L"曲线的坐标、方向、桩号或转角不是有限数或超出道路的范围");
    const INT_PTR n = record.m_qxdyArr.GetSize();
    bool curved = false;
    for (INT_PTR i = 0; i < n; ++i) {
        if (!CheckElement(record.m_qxdyArr[i], reason)) return false;
        curved = curved || record.m_qxdyArr[i].nType != 0;
    }
    if (curved && record.k != 1 && record.k != -1) return Refuse(reason, L"左右转标志必须为1或-1");
    if (!(std::fabs(record.GetEndStake()) <= road::kMostStake)) return Refuse(reason, L"曲线的终点桩号超出道路的范围");
    // A turn-back curve is given by its start and end, its elements laid
    // between them: no curve runs from one to the other by less than the
    // distance between them, and an IP file cannot hold one whose elements
    // are shorter than that (its start and end given kilometres apart).
    const bool turnBack = record.nQxType == 12 || record.nQxType == 14;
    if (turnBack && !(record.m_spt.distanceTo(record.m_ept) <= RecordLength(record) + road::kJoinedEnds))
        return Refuse(reason, L"曲线的起点与终点相距超过其单元的总长");
    // The elements laid from the start: every end point reached is finite.
    AcGePoint3d point = record.m_spt;
    double direction = record.dAng0;
    for (INT_PTR i = 0; i < n; ++i) {
        CQxdy e = record.m_qxdyArr[i];
        direction = e.CalcEndPt(point, direction, record.k);
        point = e.ept;
        if (!OnRoad(point) || !std::isfinite(direction))
            return Refuse(reason, L"曲线单元的终点不是有限数或超出道路的范围");
    }
    return true;
}

bool BendsBetween(const CQxData& before, double endDirection, const CQxData& after) {
    const double bend = ge::directionAt(endDirection).angleTo(ge::directionAt(after.dAng0));
    if (!(bend < ge::kPi / 2)) return true;
    const AcGePoint3d& junction = before.m_ept;
    const double reach = std::max({junction.distanceTo(before.m_spt), junction.distanceTo(after.m_ept),
                                   RecordLength(before), RecordLength(after)});
    return !(reach * std::sin(bend) < road::kSameStake);
}

} // namespace HhQx
