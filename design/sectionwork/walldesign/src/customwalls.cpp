// The user-defined walls of the wall size database and their checks.
#include "sectionwork/walldesign/customwalls.h"

#include "commonkit/textviewer.h"
#include "roadstore/dtq.h"
#include "roadstore/roadtol.h"
#include "roadstore/stkcd.h"

#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"

#include <algorithm>
#include <cstddef>

namespace sectionwork::walldesign {
namespace {

// The outline's sides as point pairs, steps without extent left out.
struct CustomOutlineSide {
    // Outline coordinates in mm. A side's `to` is the next side's `from`, apart from any skipped
    // step too short to count, and the neighbour tests rely on this.
    AcGePoint2d from, to;
};

// Follows the steps from (0, 0) and returns the sides in walking order, the closing side last.
// Rows (height 0, width 1000) and (height 500, width 0) give (0, 0)-(1000, 0), (1000, 0)-(1000,
// -500) and the closing side (1000, -500)-(0, 0).
std::vector<CustomOutlineSide> CustomOutlineSides(const HDM::CDistHighArray& rows, const AcGeTol& tol) {
    std::vector<CustomOutlineSide> sides;
    AcGePoint2d at(0, 0);
    const AcGePoint2d start = at;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const AcGePoint2d next(at.x + rows[i].m_dHigh, at.y - rows[i].m_dDist);
        if (!next.isEqualTo(at, tol)) sides.push_back({at, next});
        // Moves on even when the step was too short to be a side, so that several tiny steps still
        // add up in the position of those after them.
        at = next;
    }
    // Steps that already return to the start get no closing side; the last step then ends there
    // itself.
    if (!at.isEqualTo(start, tol)) sides.push_back({at, start});
    return sides;
}

// Two sides meeting at `a.to == b.from` run back over each other when an
// end of one lies on the other beyond the shared point.
bool CustomSidesFoldBack(const CustomOutlineSide& a, const CustomOutlineSide& b, const AcGeTol& tol) {
    // The shared point would make a plain intersection test report every pair of neighbours, so
    // only the far ends are tried. After (0, 0)-(1000, 0), a step of width -400 ends at (600, 0),
    // on the first side, and counts as folding back.
    return ge::isOnSegment(a.from, b.from, b.to, tol) || ge::isOnSegment(b.to, a.from, a.to, tol);
}

// For sides that are not neighbours, where even a touch counts as meeting. The point found is not
// used.
bool CustomSidesMeet(const CustomOutlineSide& a, const CustomOutlineSide& b, const AcGeTol& tol) {
    AcGePoint2d at;
    if (ge::intersectSegments(a.from, a.to, b.from, b.to, tol, at)) return true;
    // Collinear overlaps: an end lying on the other side.
    return ge::isOnSegment(a.from, b.from, b.to, tol) || ge::isOnSegment(a.to, b.from, b.to, tol) ||
           ge::isOnSegment(b.from, a.from, a.to, tol) || ge::isOnSegment(b.to, a.from, a.to, tol);
}

// Step numbers in column names start at 1, in brackets for SQL: 高度 and 1 give [高度1]. The CREATE
// and INSERT statements both take their names from here and so agree.
CString CustomColumn(const wchar_t* kind, int k) {
    CString name;
    name.Format(L"[%s%d]", kind, k);
    return name;
}

bool CustomNameLess(const CString& a, const CString& b) {
    return a.Compare(b) < 0;
}

} // namespace

// Replaces whatever `rows` held; without segments it ends up empty. A segment from (2, 1) to (3,
// 1.5) becomes height 500, width 1000.
void CustomRowsFromSegments(const CArray<_CPLineChild, _CPLineChild&>& segments, HDM::CDistHighArray& rows) {
    rows.RemoveAll();
    const auto addStep = [&rows](const AcGePoint3d& from, const AcGePoint3d& to) {
        rows.Add(HDM::CDist_High((to.y - from.y) * 1000.0, (to.x - from.x) * 1000.0));
    };
    for (INT_PTR i = 0; i < segments.GetSize(); ++i) addStep(segments[i].ptStart, segments[i].ptEnd);
    if (segments.IsEmpty()) return;
    // The segments leave out the side that closes back to the first vertex.
    const AcGePoint3d& first = segments[0].ptStart;
    const AcGePoint3d& last = segments[segments.GetSize() - 1].ptEnd;
    // A gap shorter than the joining tolerance counts as closed and adds no step.
    if (last.distanceTo(first) >= road::kJoinedEnds) addStep(last, first);
}

// Compares each pair of sides once. Neighbours share a point and get the fold-back test, all other
// pairs the full meeting test.
bool CustomOutlineCrosses(const HDM::CDistHighArray& rows) {
    AcGeTol tol;
    tol.setEqualPoint(road::kSamePoint);
    const std::vector<CustomOutlineSide> sides = CustomOutlineSides(rows, tol);
    const std::size_t n = sides.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i + 1) {
                if (CustomSidesFoldBack(sides[i], sides[j], tol)) return true;
            } else if (i == 0 && j == n - 1 && n > 2) {
                // The first and last sides are neighbours through the start point. They are passed
                // last first, because the test expects the first argument to end where the second
                // begins.
                if (CustomSidesFoldBack(sides[j], sides[i], tol)) return true;
            } else if (CustomSidesMeet(sides[i], sides[j], tol)) {
                return true;
            }
        }
    }
    return false;
}

bool ReadCustomWalls(const CString& path, CustomWalls& walls) {
    walls.clear();
    CAdoForDL db;
    db.AllowShowCntErr(false);
    // Opening and table are checked here because the result of the reader below cannot tell a
    // failure from an empty table, which is a valid list of no walls.
    if (!db.OpenAccess(path) || !db.IsTableExist(Dtq::TableName::CustomSize)) return false;
    CArray<Dtq::CDtqData, const Dtq::CDtqData&> sets;
    CArray<Dtq::TfDtqDingWei, const Dtq::TfDtqDingWei&> positions;
    Dtq::ReadDtqSizeMdb(path, sets, positions); // false as well for a table without rows
    for (INT_PTR i = 0; i < sets.GetSize(); ++i) {
        if (sets[i].m_nType != Dtq::kCustom) continue;
        HDM::CDistHighArray rows;
        for (INT_PTR k = 0; k < sets[i].m_sizeArr.GetSize(); ++k)
            rows.Add(HDM::CDist_High(sets[i].m_sizeArr[k].h, sets[i].m_sizeArr[k].b1));
        AddCustomWall(walls, sets[i].m_strName, rows);
    }
    return true;
}

void AddCustomWall(CustomWalls& walls, const CString& name, const HDM::CDistHighArray& rows) {
    CustomWall wall;
    wall.name = name;
    wall.rows.Copy(rows);
    // The binary search needs `walls` already sorted by this same case-sensitive comparison. A
    // name equal to one present goes in after it.
    const auto at = std::upper_bound(walls.begin(), walls.end(), name,
                                     [](const CString& n, const CustomWall& w) { return CustomNameLess(n, w.name); });
    walls.insert(at, std::move(wall));
}

int FindCustomWall(const CustomWalls& walls, const CString& name, int except) {
    for (std::size_t i = 0; i < walls.size(); ++i)
        if (static_cast<int>(i) != except && walls[i].name.CompareNoCase(name) == 0) return static_cast<int>(i);
    return -1;
}

// Ends after at most one try more than there are walls, as each wall can block only one number.
// With three walls, one of them named 自定义挡墙4, the result is 自定义挡墙5.
CString NextCustomWallName(const CustomWalls& walls) {
    for (std::size_t k = walls.size() + 1;; ++k) {
        CString name;
        name.Format(L"自定义挡墙%d", static_cast<int>(k));
        if (FindCustomWall(walls, name) < 0) return name;
    }
}

// Stops at the first fault in list order. `fault.index` is an index into `walls`, not a list
// position: with order {2, 0, 1} and walls 2 and 1 named alike, it is 2. Each entry of `order`
// must be a valid index.
CustomWallFault CheckCustomWalls(const CustomWalls& walls, const std::vector<int>& order) {
    CustomWallFault fault;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const CustomWall& wall = walls[static_cast<std::size_t>(order[i])];
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            if (walls[static_cast<std::size_t>(order[j])].name.CompareNoCase(wall.name) == 0) {
                fault.index = order[i];
                fault.message = L"挡墙名称重复:" + wall.name;
                fault.tip = true;
                return fault;
            }
        }
        const INT_PTR n = wall.rows.GetSize();
        if (n == 0)
            fault.message = L"名称为" + wall.name + L"的挡墙参数为空.";
        else if (n == 1)
            fault.message = L"名称为" + wall.name + L"的挡墙参数过少,至少需要两行参数.";
        else if (CustomOutlineCrosses(wall.rows))
            fault.message = L"名称为" + wall.name + L"的挡墙参数不正确,存在交叉";
        // An empty message means the wall passed; the index stays -1 until a fault is found.
        if (!fault.message.IsEmpty()) {
            fault.index = order[i];
            return fault;
        }
    }
    return fault;
}

bool WriteCustomWalls(CAdoForDL& db, const CustomWalls& walls) {
    int most = 0;
    for (const CustomWall& wall : walls) most = std::max(most, static_cast<int>(wall.rows.GetSize()));
    CString create;
    create.Format(L"CREATE TABLE [%s] ([名称] CHAR(255) PRIMARY KEY", Dtq::TableName::CustomSize);
    for (int k = 1; k <= most; ++k) create += L", " + CustomColumn(L"高度", k) + L" DOUBLE, " + CustomColumn(L"宽度", k) + L" DOUBLE";
    create += L")";
    CString drop;
    drop.Format(L"DROP TABLE [%s]", Dtq::TableName::CustomSize);

    if (!db.BeginTrans()) return false;
    // Evaluated left to right: the drop runs only if the table exists, and the create only once no
    // old table is in the way. Both lie inside the transaction, so that a later failure can bring
    // the old table back.
    bool ok = (!db.IsTableExist(Dtq::TableName::CustomSize) || db.ExecuteSQL(drop)) && db.ExecuteSQL(create);
    for (std::size_t w = 0; ok && w < walls.size(); ++w) {
        const CustomWall& wall = walls[w];
        // Columns, marks and values must grow in the same order, since the parameters are bound by
        // position. A wall of two steps has five of each; columns beyond its own steps are not
        // named and stay without a value.
        CString columns = L"[名称]", marks = L"?";
        CStringArray values;
        values.Add(wall.name);
        for (INT_PTR k = 0; k < wall.rows.GetSize(); ++k) {
            columns += L", " + CustomColumn(L"高度", static_cast<int>(k) + 1) + L", " +
                       CustomColumn(L"宽度", static_cast<int>(k) + 1);
            marks += L", ?, ?";
            CString value;
            // Values are bound as text with three decimals, so 1234.5678 is stored as 1234.568.
            value.Format(L"%.3f", wall.rows[k].m_dDist);
            values.Add(value);
            value.Format(L"%.3f", wall.rows[k].m_dHigh);
            values.Add(value);
        }
        CString insert;
        insert.Format(L"INSERT INTO [%s] (%s) VALUES (%s)", Dtq::TableName::CustomSize, columns.GetString(),
                      marks.GetString());
        ok = db.ExecuteSQL(insert, values) != 0;
    }
    if (ok && db.CommitTrans()) return true;
    // Reached by a failed statement and by a failed commit alike.
    db.RollbackTrans();
    return false;
}

} // namespace sectionwork::walldesign

int OpenInNotepad(const CString& path) {
    return KV::OpenInTextViewer(path.GetString()) ? 0 : -1;
}
