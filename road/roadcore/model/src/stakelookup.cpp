// What a road's stake model keeps for its conversions (stakelookup.h).
#include "stakelookup.h"

#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakeconv.h"

#include "db/dbents.h"
#include "db/dbmain.h"

namespace stakemodel {

// Defined here rather than in the header because AcDbCurve is only declared there, and destroying
// or moving the unique_ptr needs the complete type.
PieceShape::PieceShape() = default;
PieceShape::PieceShape(PieceShape&&) noexcept = default;
PieceShape& PieceShape::operator=(PieceShape&&) noexcept = default;
PieceShape::~PieceShape() = default;

namespace {

// The piece's kind, the copy of its curve and a polyline's segments.
PieceShape ReadShape(AcDbObjectId id) {
    // Starts as kNone, which is also the result when the entity cannot be opened as a curve.
    PieceShape shape;
    {
        // The inner block closes the curve before GetPlineChildArr() below is given the same id.
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return shape;
        const bool line = curve->isKindOf(AcDbLine::desc()), arc = curve->isKindOf(AcDbArc::desc());
        shape.kind = line ? PieceKind::kLine : arc ? PieceKind::kArc : PieceKind::kOther;
        if (line || arc || curve->isKindOf(AcDbPolyline::desc()))
            shape.curve.reset(AcDbCurve::cast(curve->clone()));
    }
    // A kOther shape has a curve only if it is a polyline, so other curve types skip the segments.
    if (shape.kind == PieceKind::kOther && shape.curve) DL::GetPlineChildArr(id, shape.segments);
    return shape;
}

} // namespace

// Reads each piece once and links repeated ids. For pieces A, B, A the result is m_first {A: 0, B:
// 1} and m_next {2, -1, -1}; curves B, C then give m_curvePlace {1, -1}.
StakeLookup::StakeLookup(const CArray<SptIdEpt, SptIdEpt&>& pieces, const AcDbObjectIdArray& curves, bool junction)
    : m_curves(curves), m_pieceCount(pieces.GetSize()), m_junction(junction) {
    m_records.resize(static_cast<std::size_t>(pieces.GetSize()));
    m_next.assign(static_cast<std::size_t>(pieces.GetSize()), -1);
    std::unordered_map<std::intptr_t, int> last;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        Stakes& s = m_records[static_cast<std::size_t>(i)];
        // A piece without a record still takes its slot, with read false, so that records, shapes
        // and links share one index.
        s.read = CRoadStake::GetEntZh(pieces[i].id, s.start, s.end, junction);
        m_shapes.push_back(ReadShape(pieces[i].id));
        const std::intptr_t key = pieces[i].id.asOldId();
        const auto [at, added] = last.try_emplace(key, static_cast<int>(i));
        if (added) {
            m_first.emplace(key, static_cast<int>(i));
        } else {
            m_next[static_cast<std::size_t>(at->second)] = static_cast<int>(i);
            // last moves on to this place, so a further repeat is linked behind it and NextPlace()
            // walks in ascending order.
            at->second = static_cast<int>(i);
        }
    }
    if (!pieces.IsEmpty()) {
        m_firstPiece = pieces[0].id;
        m_lastPiece = pieces[pieces.GetSize() - 1].id;
    }
    m_curvePlace.reserve(static_cast<std::size_t>(curves.length()));
    // Needs m_first complete, since FirstPlace() looks ids up in it.
    for (int c = 0; c < curves.length(); ++c)
        m_curvePlace.push_back(FirstPlace(curves[c]));
    if (!curves.isEmpty()) {
        m_firstCurve = curves[0];
        m_lastCurve = curves[curves.length() - 1];
    }
}

bool StakeLookup::Fits(const CArray<SptIdEpt, SptIdEpt&>& pieces, const AcDbObjectIdArray& curves,
                      bool junction) const {
    // Sizes are compared first; the emptiness tests below then guard the reads of the first and
    // last elements.
    if (junction != m_junction || pieces.GetSize() != m_pieceCount || curves.length() != m_curves.length())
        return false;
    if (!pieces.IsEmpty() && (pieces[0].id != m_firstPiece || pieces[pieces.GetSize() - 1].id != m_lastPiece))
        return false;
    return curves.isEmpty() || (curves[0] == m_firstCurve && curves[curves.length() - 1] == m_lastCurve);
}

int StakeLookup::FirstPlace(AcDbObjectId id) const {
    const auto found = m_first.find(id.asOldId());
    return found == m_first.end() ? -1 : found->second;
}

// Built on the first call, through a mutable member, so this const method writes then. The
// reference is valid as long as the lookup lives.
const CurvePub::NearestCurveIndex& StakeLookup::Nearest() const {
    if (!m_nearest) m_nearest = std::make_unique<CurvePub::NearestCurveIndex>(m_curves);
    return *m_nearest;
}

} // namespace stakemodel
