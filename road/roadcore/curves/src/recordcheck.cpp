// The check of a record before a reader hands it on.
#include "roadcore/curves/recordcheck.h"

#include "roadcore/curves/curveformulas.h"
#include "roadstore/roadtol.h"

#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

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

// One element of a road as SameRoad compares it.
struct RoadPiece {
    int type = 0; // 0 line, 1 arc, 2 spiral
    AcGePoint3d start, middle, end;
    double length = 0, stake = 0;
};

double DistanceAcross(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGeVector3d ab = b - a;
    const double length = ab.length();
    if (length == 0) return p.distanceTo(a);
    const AcGeVector3d ap = p - a;
    return std::fabs(ab.x * ap.y - ab.y * ap.x) / length;
}

// The pieces of the road in travel order, lines on one straight joined.
std::vector<RoadPiece> RoadPieces(const CArray<CQxData, const CQxData&>& curves) {
    std::vector<RoadPiece> pieces;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        const CQxData& record = curves[i];
        AcGePoint3d point = record.m_spt;
        double direction = record.dAng0, stake = record.dStartStk;
        for (INT_PTR j = 0; j < record.m_qxdyArr.GetSize(); ++j) {
            CQxdy e = record.m_qxdyArr[j];
            RoadPiece piece;
            piece.type = e.nType;
            piece.start = point;
            piece.length = e.L;
            piece.stake = stake;
            e.CalcAnyPtOnCurve(point, direction, record.k, e.L / 2, piece.middle);
            direction = e.CalcEndPt(point, direction, record.k);
            piece.end = e.ept;
            point = e.ept;
            stake += e.L;
            if (!(std::fabs(e.L) > road::kSameLength)) continue;
            // A line that goes on along the last one, the way it went: one
            // that turns back over it is a piece of its own.
            RoadPiece* last = pieces.empty() ? nullptr : &pieces.back();
            if (piece.type == 0 && last && last->type == 0 && last->end.distanceTo(piece.start) < road::kSamePoint &&
                DistanceAcross(piece.start, last->start, piece.end) < road::kSamePoint &&
                (last->end - last->start).dotProduct(piece.end - piece.start) > 0 &&
                std::fabs(last->stake + last->length - piece.stake) < road::kSameStake) {
                last->end = piece.end;
                last->length += piece.length;
                last->middle = last->start + (last->end - last->start) / 2;
                continue;
            }
            pieces.push_back(piece);
        }
    }
    return pieces;
}

std::string PointText(const AcGePoint3d& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

} // namespace

bool SameRoad(const CArray<CQxData, const CQxData&>& a, const CArray<CQxData, const CQxData&>& b,
              std::string* difference) {
    const std::vector<RoadPiece> x = RoadPieces(a), y = RoadPieces(b);
    auto differ = [difference](const std::string& what) {
        if (difference) *difference = what;
        return false;
    };
    if (x.size() != y.size())
        return differ(std::to_string(x.size()) + " pieces against " + std::to_string(y.size()));
    for (std::size_t i = 0; i < x.size(); ++i) {
        const RoadPiece &p = x[i], &q = y[i];
        const std::string at = "piece " + std::to_string(i) + ": ";
        if (p.type != q.type) return differ(at + "kind " + std::to_string(p.type) + " against " + std::to_string(q.type));
        if (!(p.start.distanceTo(q.start) < road::kSamePoint))
            return differ(at + "start " + PointText(p.start) + " against " + PointText(q.start));
        if (!(p.middle.distanceTo(q.middle) < road::kSamePoint))
            return differ(at + "middle " + PointText(p.middle) + " against " + PointText(q.middle));
        if (!(p.end.distanceTo(q.end) < road::kSamePoint))
            return differ(at + "end " + PointText(p.end) + " against " + PointText(q.end));
        if (!(std::fabs(p.length - q.length) < road::kSameLength))
            return differ(at + "length " + std::to_string(p.length) + " against " + std::to_string(q.length));
        if (!(std::fabs(p.stake - q.stake) < road::kSameStake))
            return differ(at + "stake " + std::to_string(p.stake) + " against " + std::to_string(q.stake));
    }
    return true;
}

CArray<CQxData, const CQxData&> RunningStakes(const CArray<CQxData, const CQxData&>& curves) {
    CArray<CQxData, const CQxData&> running;
    running.Copy(curves);
    for (INT_PTR i = 1; i < running.GetSize(); ++i)
        running[i].dStartStk = running[i - 1].GetEndStake();
    return running;
}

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
