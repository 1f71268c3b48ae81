// What a road's stake model keeps for its conversions once they are asked
// for: the pieces' stake records (for halving the piece list and for the
// stakes of a piece), where each id stands among the pieces, each piece's
// curve (a copy, for its geometry without opening the drawing's), and the
// index of the curves' plan segments for the piece nearest a point. Made
// from the model's pieces and ids as Set left them, read from the drawing
// once.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvepub/nearestcurve.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/roadrecords.h"

#include "db/dbid.h"
#include "mfc/collections.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class AcDbCurve;

namespace stakemodel {

// What a piece's entity is, as the conversions tell them apart: a line, an
// arc, another curve (a polyline), or no curve at all.
enum class PieceKind { kLine, kArc, kOther, kNone };

// A piece's geometry as it was read: its kind, a copy of its curve outside
// the drawing (lines, arcs and lightweight polylines; null for other kinds,
// which the conversions open when asked) and a polyline's segments
// (DL::GetPlineChildArr).
struct PieceShape {
    PieceKind kind = PieceKind::kNone;
    std::unique_ptr<AcDbCurve> curve;
    CArray<_CPLineChild, _CPLineChild&> segments;
    PieceShape();
    PieceShape(PieceShape&&) noexcept;
    PieceShape& operator=(PieceShape&&) noexcept;
    ~PieceShape();
};

class StakeLookup {
public:
    StakeLookup(const CArray<SptIdEpt, SptIdEpt&>& pieces, const AcDbObjectIdArray& curves, bool junction);

    // Whether the made index still stands for these pieces, curves and
    // kind (as many of each, the same first and last).
    bool Fits(const CArray<SptIdEpt, SptIdEpt&>& pieces, const AcDbObjectIdArray& curves, bool junction) const;

    // The piece's record as it was read; false when it had none.
    bool Record(INT_PTR piece, double& start, double& end) const {
        const Stakes& s = m_records[static_cast<std::size_t>(piece)];
        start = s.start;
        end = s.end;
        return s.read;
    }
    const PieceShape& Shape(INT_PTR piece) const { return m_shapes[static_cast<std::size_t>(piece)]; }
    // The first place of the id among the pieces, -1 for no piece; the next
    // place of the same id after a place, -1 after its last.
    int FirstPlace(AcDbObjectId id) const;
    int NextPlace(int place) const { return m_next[static_cast<std::size_t>(place)]; }
    // The first place among the pieces of the id at that index of the
    // curves (the model's ids of the last build), -1 for no piece.
    int CurvePlace(int curve) const { return m_curvePlace[static_cast<std::size_t>(curve)]; }
    // The nearest curve of the model's curves (its ids of the last build),
    // made at the first call.
    const CurvePub::NearestCurveIndex& Nearest() const;

private:
    struct Stakes {
        double start = 0, end = 0;
        bool read = false;
    };
    std::vector<Stakes> m_records;
    std::vector<PieceShape> m_shapes;
    std::unordered_map<std::intptr_t, int> m_first;
    std::vector<int> m_next;
    std::vector<int> m_curvePlace;
    AcDbObjectIdArray m_curves;
    AcDbObjectId m_firstPiece, m_lastPiece, m_firstCurve, m_lastCurve;
    INT_PTR m_pieceCount = 0;
    bool m_junction = false;
    mutable std::unique_ptr<CurvePub::NearestCurveIndex> m_nearest;
};

} // namespace stakemodel

#pragma GCC visibility pop
