// What a road's stake model keeps for its conversions once they are asked
// for: the pieces' stake records (for halving the piece list and for the
// stakes of a piece), where each id stands among the pieces, and the index
// of the curves' plan segments for the piece nearest a point. Made from the
// model's pieces and ids as Set left them, read from the drawing once.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvepub/nearestcurve.h"
#include "roadcore/curvepub/sptidept.h"

#include "db/dbid.h"
#include "mfc/collections.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace stakemodel {

class StakeLookup {
public:
    StakeLookup(const CArray<SptIdEpt, SptIdEpt&>& pieces, const AcDbObjectIdArray& curves, bool junction);

    // Whether the made index still stands for these pieces, curves and
    // kind (as many of each, the same first and last).
    bool Fits(const CArray<SptIdEpt, SptIdEpt&>& pieces, const AcDbObjectIdArray& curves, bool junction) const;

    // The piece's record as it was read; false when it had none.
    bool Record(INT_PTR piece, double& start, double& end) const;
    // The first place of the id among the pieces, -1 for no piece; the next
    // place of the same id after a place, -1 after its last.
    int FirstPlace(AcDbObjectId id) const;
    int NextPlace(int place) const { return m_next[static_cast<std::size_t>(place)]; }
    // The nearest curve of the model's curves (its ids of the last build),
    // made at the first call.
    const CurvePub::NearestCurveIndex& Nearest() const;

private:
    struct Stakes {
        double start = 0, end = 0;
        bool read = false;
    };
    std::vector<Stakes> m_records;
    std::unordered_map<std::intptr_t, int> m_first;
    std::vector<int> m_next;
    AcDbObjectIdArray m_curves;
    AcDbObjectId m_firstPiece, m_lastPiece, m_firstCurve, m_lastCurve;
    INT_PTR m_pieceCount = 0;
    bool m_junction = false;
    mutable std::unique_ptr<CurvePub::NearestCurveIndex> m_nearest;
};

} // namespace stakemodel

#pragma GCC visibility pop
