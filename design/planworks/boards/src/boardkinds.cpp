// Board kinds and section types (boardkinds.h).
#include "planworks/boards/boardkinds.h"

#include "commonkit/debugtrace.h"

#include <iterator>

namespace {

// Maps board kinds and section types to their names and decides which kind of board may follow
// another from the centre line outwards. The name tables are indexed by the enum values, so their
// order must match the enums. The choice for a position depends on the board just inside it and,
// after a green belt, on the one inside that as well.
constexpr const wchar_t* kBoardKindNames[] = {L"快车道", L"慢车道", L"绿化带", L"人行道"};
constexpr const wchar_t* kSesTypeNames[] = {L"简绘道路", L"单块板路", L"两块板路",
                                            L"三块板路", L"四块板路", L"自定义"};
constexpr double kNewBoardWidth = 3.0;

// The kind of board `index` of the side; false outside the side.
bool KindAt(const CBkDataArray& side, int index, CBkData::BkType& kind) {
    // A false result is how callers learn that no board lies inside: for position 0 they ask for
    // index -1.
    if (index < 0 || index >= side.GetSize()) return false;
    kind = side[index].m_nType;
    return true;
}

// A green belt at `index - 1` with a sidewalk just inside it.
bool BeltOutsideSidewalk(const CBkDataArray& side, int index) {
    CBkData::BkType inside = CBkData::kFast;
    CBkData::BkType before = CBkData::kFast;
    // For sidewalk, belt and index 2 this is true: side[1] is the belt and side[0] the sidewalk.
    // With a belt as the first board and index 1, the second lookup fails and the result is false.
    return KindAt(side, index - 1, inside) && inside == CBkData::kGreen && KindAt(side, index - 2, before) &&
           before == CBkData::kWalk;
}

} // namespace

CString BkTypeName(int kind) {
    if (kind >= 0 && kind < static_cast<int>(std::size(kBoardKindNames))) return kBoardKindNames[kind];
    DebugPrintf(L"\nUnexpect type:%d", kind);
    return CString();
}

CBkData::BkType BkTypeFromName(const CString& text) {
    CString name = text;
    name.Trim();
    // Green is missing from the list because it is the fallback. A misspelt name would become a
    // belt too, so ReadBoardLine checks the name with IsBoardName first.
    for (const CBkData::BkType kind : {CBkData::kFast, CBkData::kSlow, CBkData::kWalk})
        if (name.CompareNoCase(kBoardKindNames[kind]) == 0) return kind;
    return CBkData::kGreen;
}

CString SesTypeName(int type) {
    if (type >= 0 && type < static_cast<int>(std::size(kSesTypeNames))) return kSesTypeNames[type];
    return CString();
}

std::vector<CBkData::BkType> OfferedBkTypes(const CBkDataArray& side, int index) {
    CBkData::BkType inside = CBkData::kFast;
    if (!KindAt(side, index - 1, inside)) return {CBkData::kFast, CBkData::kSlow, CBkData::kGreen};
    if (IsLane(inside)) return {CBkData::kWalk, CBkData::kGreen};
    if (inside == CBkData::kWalk) return {CBkData::kGreen};
    // Lane and sidewalk have returned by now, so the board inside is a belt. Beyond a sidewalk and
    // its belt only another sidewalk is offered, not a lane.
    if (BeltOutsideSidewalk(side, index)) return {CBkData::kWalk};
    return {CBkData::kFast, CBkData::kSlow, CBkData::kWalk};
}

CBkData NewBoardAt(const CBkDataArray& side, int index) {
    CBkData board;
    board.m_dWidth = kNewBoardWidth;
    CBkData::BkType inside = CBkData::kFast;
    // Each branch picks a kind that OfferedBkTypes also lists for the position, and the two must
    // stay in step. Appending to an empty side gives fast lane, belt, fast lane, belt; a sidewalk
    // appears by itself only after an existing sidewalk and its belt.
    if (!KindAt(side, index - 1, inside))
        board.m_nType = CBkData::kFast;
    else if (inside == CBkData::kGreen)
        board.m_nType = BeltOutsideSidewalk(side, index) ? CBkData::kWalk : CBkData::kFast;
    else
        board.m_nType = CBkData::kGreen;
    return board;
}
