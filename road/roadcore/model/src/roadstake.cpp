// The road stake model: building it from the drawing, chaining the pieces
// and checking their records.
#include "roadcore/model/roadstake.h"

#include "roadcore/model/stakedef.h"
#include "roadcore/model/stakemodel.h"

#include "stakelookup.h"

#include "roadcore/frame/layers.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/rbutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

using namespace stakemodel;

// Builds a road's stake line from drawing entities: pieces are selected by the stake application
// in their xdata and by layer, joined end to end, put in station order and checked against their
// stored records. The Set overloads lead to the one taking ids, which fills the id list, the
// ordered pieces and the status that the queries read. Sorting has to come before checking,
// because the check compares each piece with the one before it. A lookup over the pieces is built
// on demand and renewed once it no longer fits them.
const wchar_t* const CRoadStake::m_cpDOZI = L"DOZI_";
const wchar_t* const CRoadStake::m_cpJCKZH = L"JCKZH_";
const wchar_t* const CRoadStake::m_cpAxisLayer = L"Axis";
const wchar_t* const CRoadStake::m_cpRRoadLayer = L"RRoad";

namespace stakemodel {

// A backquote makes the next character literal in a wildcard match, so an application name holding
// such characters matches itself alone. For example "A-1" becomes "A`-1". The backquote is in the
// list too, so one already in the name is taken literally.
CString EscapeWildcards(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (wcschr(L"#@.*?~[]-,`", c) != nullptr) out += L'`';
        out += c;
    }
    return out;
}

bool EntityName(AcDbObjectId id, ads_name& name) {
    return acdbGetAdsName(name, id) == Acad::eOk;
}

// The filter joins type, layer and application name; with null types the type test is left out.
// The name is escaped here, so callers pass it plain, not as a pattern.
AcDbObjectIdArray SelectByApp(const CString& app, const wchar_t* layer, const wchar_t* types,
                              bool currentSpace) {
    modulekit::RbList filter;
    if (types != nullptr) filter.Add(acutBuildList(0, types, 0));
    filter.Add(acutBuildList(8, layer, -3, 1001, EscapeWildcards(app).GetString(), 0));
    // The current space is told by the owner (the host's entity data
    // carries no layout group to filter on).
    AcDbDatabase* db = acdbCurDwg();
    const AcDbObjectId space = db != nullptr ? db->currentSpaceId() : AcDbObjectId();
    AcDbObjectIdArray ids;
    ads_name set;
    // A search that finds nothing also ends here, with an empty array and no selection set to
    // free.
    if (acedSSGet(L"X", nullptr, nullptr, filter.Head(), set) != RTNORM) return ids;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        if (currentSpace) {
            AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
            if (ent.openStatus() != Acad::eOk || ent->ownerId() != space) continue;
        }
        ids.append(id);
    }
    // Selection sets are a limited resource of the host and are not released by leaving the scope,
    // so the loop above uses continue and never returns early.
    acedSSFree(set);
    return ids;
}

// Does one drawing search for a whole pattern and files the pieces by application, so that many
// roads can be set up without a search for each. The pattern goes into the filter unescaped
// because its wildcards are meant to work.
PiecesByApp::PiecesByApp(const wchar_t* pattern, const wchar_t* layer, const wchar_t* types,
                         bool currentSpace) {
    modulekit::RbList filter;
    if (types != nullptr) filter.Add(acutBuildList(0, types, 0));
    filter.Add(acutBuildList(8, layer, -3, 1001, pattern, 0));
    AcDbDatabase* db = acdbCurDwg();
    const AcDbObjectId space = db != nullptr ? db->currentSpaceId() : AcDbObjectId();
    Tarvel::CAcSelSet set;
    if (set.filterOnlySelect(filter.Head()) != Tarvel::CAcSelSet::kSelected) return;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk || (currentSpace && entity->ownerId() != space)) continue;
        const modulekit::RbChain data(entity->xData());
        // Each application of the entity once, as a selection by it takes it once.
        std::vector<const AcDbObjectIdArray*> taken;
        // The xdata of all applications comes as one chain in which a 1001 item opens each
        // application's part, so the walk looks at those items and skips the data between them.
        for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext) {
            if (rb->restype != 1001 || rb->resval.rstring == nullptr) continue;
            // Names are filed in upper case and Of() raises its argument the same way, so the
            // lookup ignores case. The pattern is matched against the raised name, so its letters
            // have to be upper case as well.
            CString upper(rb->resval.rstring);
            upper.MakeUpper();
            if (acutWcMatch(upper.GetString(), pattern) != RTNORM) continue;
            AcDbObjectIdArray& under = m_byApp[upper.GetString()];
            if (std::find(taken.begin(), taken.end(), &under) != taken.end()) continue;
            taken.push_back(&under);
            under.append(id);
        }
    }
}

// An application without pieces gives the empty list, not an error; Set then fails on it, since an
// empty id list cannot be chained. The result is a reference, so it should not be kept longer than
// this object.
const AcDbObjectIdArray& PiecesByApp::Of(const CString& app) const {
    CString upper = app;
    upper.MakeUpper();
    const auto found = m_byApp.find(upper.GetString());
    return found == m_byApp.end() ? m_none : found->second;
}

} // namespace stakemodel

namespace {

// The ends of the pieces filed by plan position, so that the piece meeting a
// chain end is found without looking at every piece.
class EndIndex {
public:
    // Each piece is filed twice, once under each end. The vector is held by reference: it must
    // outlive the index and keep its order and its points while the index is in use.
    explicit EndIndex(const std::vector<SptIdEpt>& pieces) : m_pieces(pieces) {
        for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
            m_cells[Key(Cell(pieces[i].spt.x), Cell(pieces[i].spt.y))].push_back(i);
            m_cells[Key(Cell(pieces[i].ept.x), Cell(pieces[i].ept.y))].push_back(i);
        }
    }
    // The pieces with an end within the point tolerance of the point.
    template <class F> void Near(const AcGePoint3d& p, F&& visit) const {
        const std::int64_t cx = Cell(p.x), cy = Cell(p.y);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto found = m_cells.find(Key(cx + dx, cy + dy));
                if (found == m_cells.end()) continue;
                for (int i : found->second) {
                    const SptIdEpt& piece = m_pieces[i];
                    if (piece.spt.distanceTo(p) < kStakeTol || piece.ept.distanceTo(p) < kStakeTol) visit(i);
                }
            }
    }

private:
    // Cells wider than the tolerance: a point's neighbours lie in its cell
    // or the eight around it.
    static std::int64_t Cell(double v) { return static_cast<std::int64_t>(std::floor(v / kChainTol)); }
    // Two cells may share a key. That costs some extra distance tests but gives no wrong piece,
    // because Near measures each candidate.
    static std::uint64_t Key(std::int64_t x, std::int64_t y) {
        return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
    }
    const std::vector<SptIdEpt>& m_pieces;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
};

// The types of the pieces a stake code's road is built from, and the layer of
// the kind's records.
constexpr const wchar_t* kRoadPieceTypes = L"LINE,*POLYLINE,ARC";
const wchar_t* RoadRecordLayer(bool junction) {
    return junction ? CRoadStake::m_cpRRoadLayer : CRoadStake::m_cpAxisLayer;
}

// Whether the curve's direction at its start points into the left
// half-plane (strictly: north and south are not).
bool StartsLeftward(AcDbObjectId id, bool& leftward) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    double start = 0;
    AcGeVector3d tangent;
    if (curve->getStartParam(start) != Acad::eOk || curve->getFirstDeriv(start, tangent) != Acad::eOk)
        return false;
    leftward = tangent.x < 0;
    return true;
}

// The name starts as zeros, so something defined is printed even when the entity has no name to
// give.
void PrintBroken(AcDbObjectId id) {
    ads_name name = {0, 0};
    EntityName(id, name);
    acutPrintf(L"\n实体桩号定义被破坏，请重新定义桩号! (%x)", name[0]);
}

void PrintBroken(AcDbObjectId previous, AcDbObjectId id) {
    ads_name a = {0, 0}, b = {0, 0};
    EntityName(previous, a);
    EntityName(id, b);
    acutPrintf(L"\n实体桩号定义被破坏，请重新定义桩号! (%x,%x)", a[0], b[0]);
}

} // namespace

// The constructors drop the result of Set, so a caller learns of a failure from the status, not
// from the construction.
CRoadStake::CRoadStake(const CString& stakeCode, bool junction) {
    Set(stakeCode, junction);
}

CRoadStake::CRoadStake(AcDbObjectId piece, bool junction) {
    Set(piece, junction);
}

CRoadStake::CRoadStake(const ads_name piece, bool junction) {
    Set(piece, junction);
}

CRoadStake::CRoadStake(const AcDbObjectIdArray& ids, bool junction) {
    Set(ids, junction);
}

CRoadStake::CRoadStake(const CRoadStake& other) {
    ForOne(other);
}

CRoadStake& CRoadStake::operator=(const CRoadStake& other) {
    if (this != &other) ForOne(other);
    return *this;
}

// The lookup is shared between the copies, not rebuilt. That works because it is const: an object
// whose pieces change replaces its own pointer and leaves the other's alone.
void CRoadStake::ForOne(const CRoadStake& other) {
    m_bJunction = other.m_bJunction;
    m_bInitStatus = other.m_bInitStatus;
    m_arrAxisId = other.m_arrAxisId;
    m_arrPiece.Copy(other.m_arrPiece);
    m_arrStakePtAng.Copy(other.m_arrStakePtAng);
    m_dStakePtAngStep = other.m_dStakePtAngStep;
    m_index = other.m_index;
}

// Resets the two flags alone; Set(ids) clears or refills the arrays, the step and the lookup
// itself.
void CRoadStake::InitVar() {
    m_bJunction = false;
    m_bInitStatus = false;
}

// The id list keeps all ids as given, while the piece array omits those whose ends coincide, so
// the two can differ in length and order. The status becomes true only when both the chaining and
// the record check succeed.
bool CRoadStake::Set(const AcDbObjectIdArray& ids, bool junction) {
    InitVar();
    m_bJunction = junction;
    m_arrAxisId = ids;
    m_arrStakePtAng.RemoveAll();
    m_dStakePtAngStep = 0;
    m_index.reset();
    m_bInitStatus = SortSptEntEptArr(ids, m_arrPiece, true, junction, true);
    if (m_bInitStatus) m_bInitStatus = StakeInfoIsOk();
    return m_bInitStatus;
}

bool CRoadStake::Set(const CString& stakeCode, bool junction) {
    return SetFromApp(DL::StakeDefPrefix(junction) + stakeCode, kRoadPieceTypes, junction);
}

// Uses the same layer, types and current-space limit as Set by stake code, so a road set from this
// result gets its pieces by the same conditions as one selected singly.
stakemodel::PiecesByApp CRoadStake::StakedPieces(bool junction) {
    return stakemodel::PiecesByApp(DL::StakeDefPattern(junction).GetString(), RoadRecordLayer(junction),
                                   kRoadPieceTypes, true);
}

bool CRoadStake::Set(const CString& stakeCode, bool junction, const stakemodel::PiecesByApp& staked) {
    return Set(staked.Of(DL::StakeDefPrefix(junction) + stakeCode), junction);
}

// The application string goes in as the pattern to look for and is used afterwards as the name
// found on the piece. No type filter is given here, unlike in Set by stake code. A piece without
// such an application returns false before the object is touched.
bool CRoadStake::Set(const ads_name piece, bool junction) {
    CString app = DL::StakeDefPattern(junction);
    if (!KV::GetEntAppName(piece, app)) return false;
    return SetFromApp(app, nullptr, junction);
}

bool CRoadStake::Set(AcDbObjectId piece, bool junction) {
    ads_name name;
    if (!EntityName(piece, name)) return false;
    return Set(name, junction);
}

bool CRoadStake::SetFromApp(const CString& app, const wchar_t* types, bool junction) {
    return Set(SelectByApp(app, RoadRecordLayer(junction), types, true), junction);
}

// Walks the pieces in chain order and requires each record to start where the one before ends,
// within the tolerance. Records 0 to 100 and 100 to 250 join; a wider difference names both pieces
// on the command line. An empty chain fails, which also catches ids that were all dropped during
// sorting.
bool CRoadStake::StakeInfoIsOk() const {
    if (m_arrPiece.IsEmpty()) return false;
    double previous[3] = {0, 0, 0};
    if (!CheckEntLenEqualZhLen(m_arrPiece[0].id, previous)) return false;
    for (INT_PTR i = 1; i < m_arrPiece.GetSize(); ++i) {
        double record[3] = {0, 0, 0};
        if (!CheckEntLenEqualZhLen(m_arrPiece[i].id, record)) return false;
        if (std::fabs(previous[1] - record[0]) > kStakeTol) {
            PrintBroken(m_arrPiece[i - 1].id, m_arrPiece[i].id);
            return false;
        }
        previous[0] = record[0];
        previous[1] = record[1];
    }
    return true;
}

// The drawn length must equal the stationed length: a record from 100 to 250 needs a curve 150
// long. Editing a curve without renewing its record is therefore noticed here. A missing record or
// a curve that cannot be opened fails without a message.
bool CRoadStake::CheckEntLenEqualZhLen(AcDbObjectId piece, double (&record)[3]) const {
    if (!GetEntZh(piece, record, m_bJunction)) return false;
    double length = 0;
    {
        AcDbObjectPointer<AcDbCurve> curve(piece, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        double end = 0;
        if (curve->getEndParam(end) != Acad::eOk || curve->getDistAtParam(end, length) != Acad::eOk)
            return false;
    }
    if (KV::IsDoubleEQ(length, record[1] - record[0], kStakeTol)) return true;
    PrintBroken(piece);
    return false;
}

bool CRoadStake::GetEntZh(AcDbObjectId piece, double (&record)[3], bool junction) {
    return DL::ReadStakeDef(piece, record, junction);
}

// The outputs are written only after a successful read, so on failure the caller's values stay.
bool CRoadStake::GetEntZh(AcDbObjectId piece, double& start, double& end, bool junction) {
    double record[3];
    if (!DL::ReadStakeDef(piece, record, junction)) return false;
    start = record[0];
    end = record[1];
    return true;
}

bool CRoadStake::isDefineStake(AcDbObjectId entity, bool junction) {
    return DL::IsHaveApp(entity, DL::StakeDefPattern(junction));
}

bool CRoadStake::isDefineStake(const ads_name entity, bool junction) {
    return DL::IsHaveApp(entity, DL::StakeDefPattern(junction));
}

// Takes the start of the first record and the end of the last, which is the whole range only
// because the pieces are in station order. The records are read from the drawing at each call, not
// kept from Set.
bool CRoadStake::GetStakeRange(double& start, double& end) const {
    if (m_arrPiece.IsEmpty()) return false;
    double first[3], last[3];
    if (!GetEntZh(m_arrPiece[0].id, first, m_bJunction) ||
        !GetEntZh(m_arrPiece[m_arrPiece.GetSize() - 1].id, last, m_bJunction))
        return false;
    start = first[0];
    end = last[1];
    return true;
}

bool CRoadStake::CalculateExtents(AcDbExtents& extents) const {
    if (!m_bInitStatus || m_arrAxisId.isEmpty()) return false;
    Tarvel::getEntityExtents(m_arrAxisId, extents);
    return true;
}

// The curves are clones outside the database, added to whatever the array holds, and the caller
// has to delete them. Pieces that no longer open are skipped.
bool CRoadStake::GetAxisPtr(AcArray<AcDbCurve*>& curves) const {
    if (!m_bInitStatus) return false;
    for (int i = 0; i < m_arrAxisId.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(m_arrAxisId[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        if (auto* copy = AcDbCurve::cast(curve->clone())) curves.append(copy);
    }
    return !curves.isEmpty();
}

bool CRoadStake::IsPtOnAxis(const AcGePoint3d& point, double tolerance) const {
    if (!m_bInitStatus) return false;
    // A negative tolerance stands for the host's own point tolerance.
    const double tol = tolerance < 0 ? AcGeContext::gTol.equalPoint() : tolerance;
    for (int i = 0; i < m_arrAxisId.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(m_arrAxisId[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        AcGePoint3d near;
        if (curve->getClosestPointTo(point, AcGeVector3d::kZAxis, near, false) != Acad::eOk) continue;
        // The found point takes the height of the given one, so the distance is measured in plan
        // and a height difference does not count.
        const AcGePoint3d flat(near.x, near.y, point.z);
        if (flat.distanceTo(point) <= tol) return true;
    }
    return false;
}

// Chains pieces by their ends, whatever order and direction they come in, and then sorts by
// station if asked. On false the array may still hold the part that was chained, so the result has
// to be tested before the pieces are used.
bool CRoadStake::SortSptEntEptArr(const AcDbObjectIdArray& ids, CArray<SptIdEpt, SptIdEpt&>& pieces,
                                  bool sortByStake, bool junction, bool startRightward) {
    pieces.RemoveAll();
    if (ids.isEmpty()) return false;
    std::vector<SptIdEpt> pending;
    for (int i = 0; i < ids.length(); ++i) {
        SptIdEpt piece;
        piece.id = ids[i];
        // A piece whose ends coincide, such as a closed polyline or a very short line, has no
        // direction to chain by and is left out without failing the rest.
        if (!piece.GetPt() || piece.spt.distanceTo(piece.ept) <= kStakeTol) continue;
        pending.push_back(piece);
    }
    std::deque<SptIdEpt> chain;
    std::size_t left = 0;
    if (!pending.empty()) {
        SptIdEpt first = pending[0];
        bool leftward = false;
        if (!StartsLeftward(first.id, leftward)) return false;
        // Sets which way the whole chain runs, since the other pieces are turned to suit the
        // first. A start due north or south counts as not leftward: it is kept when a rightward
        // start is wanted and turned otherwise.
        if (startRightward ? leftward : !leftward) first.ReversePt();
        chain.push_back(first);
        AcGePoint3d head = first.spt, tail = first.ept;

        // The passes over the pending pieces, front to back, each attaching
        // what meets the chain's head or tail when its turn comes; only the
        // pieces that meet an end are visited, found through the index.
        const EndIndex index(pending);
        // Attached pieces are flagged and not erased, because the index refers to them by
        // position.
        std::vector<bool> attached(pending.size(), false);
        attached[0] = true;
        left = pending.size() - 1;
        while (left > 0) {
            bool any = false;
            // Limits a pass to later positions. If piece 3 meets the first piece and piece 2 meets
            // piece 3, this pass attaches 3, and 2 waits for the next one.
            int scan = 0; // the pass has passed every position up to here
            for (;;) {
                int next = -1;
                auto consider = [&](int i) {
                    // Picks the lowest position that qualifies, so the result does not depend on
                    // the order in which the cells are visited.
                    if (!attached[i] && i > scan && (next < 0 || i < next)) next = i;
                };
                index.Near(head, consider);
                index.Near(tail, consider);
                if (next < 0) break;
                SptIdEpt piece = pending[next];
                // The head is tested before the tail, so a piece that closes a ring goes to the
                // front. A piece that meets with its wrong end is turned before it is added, which
                // keeps each end of the chain on the start of the next.
                if (piece.spt.distanceTo(head) < kStakeTol) {
                    piece.ReversePt();
                    chain.push_front(piece);
                    head = piece.spt;
                } else if (piece.ept.distanceTo(head) < kStakeTol) {
                    chain.push_front(piece);
                    head = piece.spt;
                } else if (piece.spt.distanceTo(tail) < kStakeTol) {
                    chain.push_back(piece);
                    tail = piece.ept;
                } else {
                    piece.ReversePt();
                    chain.push_back(piece);
                    tail = piece.ept;
                }
                attached[next] = true;
                --left;
                any = true;
                scan = next;
            }
            // A pass that attaches nothing means the remaining pieces touch neither end; without
            // this break the loop would not finish.
            if (!any) break;
        }
    }
    // The array type takes its elements by non-const reference, so the loop variable cannot be
    // const.
    for (SptIdEpt& piece : chain)
        pieces.Add(piece);
    if (left > 0) return false;
    if (sortByStake && !pieces.IsEmpty() && !ZhPtSort(pieces, junction)) {
        DebugPrintf(L"\n ZhPtSort = false");
        return false;
    }
    return true;
}

// Several pieces get their direction from each other, but a lone piece has no neighbour to show
// it. Its stored direction decides instead: 1 keeps the ends as they come, any other value swaps
// them.
bool CRoadStake::ZhPtSort(CArray<SptIdEpt, SptIdEpt&>& pieces, bool junction) {
    if (pieces.IsEmpty()) return false;
    if (pieces.GetSize() > 1) return For_ZhPtSort(pieces, junction);
    int direction = 0;
    if (!DL::ReadStakeDirection(pieces[0].id, direction, junction)) return false;
    if (direction != 1) pieces[0].ReversePt();
    return true;
}

// The start station of each record goes into dist before the sort. The first two pieces then
// settle their ends between them, and each later one is fitted to the piece before it, so the loop
// has to run forwards.
bool CRoadStake::For_ZhPtSort(CArray<SptIdEpt, SptIdEpt&>& pieces, bool junction) {
    if (pieces.GetSize() <= 1) return true;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        double record[3];
        if (!GetEntZh(pieces[i].id, record, junction)) return false;
        pieces[i].dist = record[0];
    }
    SptIdEpt::Sort__(pieces);
    if (!SptIdEpt::SortPt(pieces[0], pieces[1])) return false;
    for (INT_PTR i = 2; i < pieces.GetSize(); ++i)
        if (!pieces[i].SortPt(pieces[i - 1])) return false;
    return true;
}

// Reversing the order alone would leave the ends not meeting, so each piece is turned as well:
// A-B, B-C becomes C-B, B-A. With an odd count the middle piece stays in place but is still
// turned.
bool CRoadStake::ReverseSptEntEptArr(CArray<SptIdEpt, SptIdEpt&>& pieces) {
    const INT_PTR n = pieces.GetSize();
    for (INT_PTR i = 0; i < n / 2; ++i) {
        SptIdEpt swap = pieces[i];
        pieces[i] = pieces[n - 1 - i];
        pieces[n - 1 - i] = swap;
    }
    for (INT_PTR i = 0; i < n; ++i)
        pieces[i].ReversePt();
    return true;
}

// Has a meaning only for pieces already chained, because it compares just the first start with the
// last end.
bool CRoadStake::IsRing(const CArray<SptIdEpt, SptIdEpt&>& pieces) {
    if (pieces.IsEmpty()) return false;
    return pieces[0].spt.distanceTo(pieces[pieces.GetSize() - 1].ept) < kStakeTol;
}

int CRoadStake::PieceIndex(AcDbObjectId piece) const {
    return Index().FirstPlace(piece);
}

// Built at first use and replaced when the pieces, ids or kind no longer match. The reference may
// end with the next call that rebuilds, so it should not be stored.
const stakemodel::StakeLookup& CRoadStake::Index() const {
    if (!m_index || !m_index->Fits(m_arrPiece, m_arrAxisId, m_bJunction))
        m_index = std::make_shared<const stakemodel::StakeLookup>(m_arrPiece, m_arrAxisId, m_bJunction);
    return *m_index;
}
