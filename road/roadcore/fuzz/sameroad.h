// Whether two record arrays are the same road, as a save and a second read
// must leave it: the alignment fuzz targets and the alignment file tests
// compare what a reader read with what reads back from its save.
//
// The road is its elements laid one after the other, each from its record's
// start point in its record's start direction, with their stakes: how the
// elements are grouped into records and of which curve kind a record is do
// not count (a block-method arc saved at its IP reads back as a basic curve),
// nor do straights split at a point on them (a straight that turns back
// over itself is two pieces). Points agree within
// road::kSamePoint, lengths within road::kSameLength, stakes within
// road::kSameStake; pieces of no length are left out.
#pragma once

#include "roadcore/curves/curvedata.h"
#include "roadstore/roadtol.h"

#include "mfc/cstring.h"

#include <cmath>
#include <string>
#include <vector>

namespace sameroad {

using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

struct Piece {
    int type = 0; // 0 line, 1 arc, 2 spiral
    AcGePoint3d start, middle, end;
    double length = 0, stake = 0;
};

inline double Across(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGeVector3d ab = b - a;
    const double length = ab.length();
    if (length == 0) return p.distanceTo(a);
    const AcGeVector3d ap = p - a;
    return std::fabs(ab.x * ap.y - ab.y * ap.x) / length;
}

// The pieces of the road in travel order, lines on one straight joined.
inline std::vector<Piece> Pieces(const Curves& curves) {
    std::vector<Piece> pieces;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        const HhQx::CQxData& record = curves[i];
        AcGePoint3d point = record.m_spt;
        double direction = record.dAng0, stake = record.dStartStk;
        for (INT_PTR j = 0; j < record.m_qxdyArr.GetSize(); ++j) {
            HhQx::CQxdy e = record.m_qxdyArr[j];
            Piece piece;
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
            Piece* last = pieces.empty() ? nullptr : &pieces.back();
            if (piece.type == 0 && last && last->type == 0 && last->end.distanceTo(piece.start) < road::kSamePoint &&
                Across(piece.start, last->start, piece.end) < road::kSamePoint &&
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

inline std::string Text(const AcGePoint3d& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// True when the two are the same road; otherwise false and, when given,
// what differs first.
inline bool Same(const Curves& a, const Curves& b, std::string* difference = nullptr) {
    const std::vector<Piece> x = Pieces(a), y = Pieces(b);
    auto differ = [difference](const std::string& what) {
        if (difference) *difference = what;
        return false;
    };
    if (x.size() != y.size())
        return differ(std::to_string(x.size()) + " pieces against " + std::to_string(y.size()));
    for (std::size_t i = 0; i < x.size(); ++i) {
        const Piece &p = x[i], &q = y[i];
        const std::string at = "piece " + std::to_string(i) + ": ";
        if (p.type != q.type) return differ(at + "kind " + std::to_string(p.type) + " against " + std::to_string(q.type));
        if (!(p.start.distanceTo(q.start) < road::kSamePoint)) return differ(at + "start " + Text(p.start) + " against " + Text(q.start));
        if (!(p.middle.distanceTo(q.middle) < road::kSamePoint)) return differ(at + "middle " + Text(p.middle) + " against " + Text(q.middle));
        if (!(p.end.distanceTo(q.end) < road::kSamePoint)) return differ(at + "end " + Text(p.end) + " against " + Text(q.end));
        if (!(std::fabs(p.length - q.length) < road::kSameLength))
            return differ(at + "length " + std::to_string(p.length) + " against " + std::to_string(q.length));
        if (!(std::fabs(p.stake - q.stake) < road::kSameStake))
            return differ(at + "stake " + std::to_string(p.stake) + " against " + std::to_string(q.stake));
    }
    return true;
}

} // namespace sameroad
