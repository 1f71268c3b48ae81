/*
 * Writes and reads a line-based text file of stepped cross sections, and offers lookup, removal
 * and sorting on the records in memory. One line holds one stake followed by its units, with
 * commas between units and three numbers to a point. Writer and reader both prepare a broken chain
 * from the same path and reference chain, so stake text and stake number convert under the same
 * setup. Reading checks the whole file before it touches the caller's array. The searches return
 * the first match within a tolerance and do not need sorted input.
 */
#include "roadstore/wtjfile.h"

#include "roadstore/brokenchain.h"

#include "archivefile.h"

#include "base/crt.h"
#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"

#include <cmath>
#include <utility>
#include <vector>

namespace HDM {
namespace {

// The comparison is strict, so a difference of exactly kStepEqualTol counts as unequal. Closeness
// within a tolerance does not chain: a may match b and b match c while a and c differ.
bool Near(double a, double b) {
    return std::fabs(a - b) < kStepEqualTol;
}

// Compares each position with all later ones and swaps in place, so the cost grows with the square
// of the count. Equal keys may change their order: with keys 2a, 2b, 1 the first pass swaps 2a
// with 1 and leaves 1, 2b, 2a. An empty or one-item array is left as it is.
template <class T, class Less> void ExchangeSort(CArray<T, const T&>& items, Less less) {
    const INT_PTR n = items.GetSize();
    for (INT_PTR i = 0; i + 1 < n; ++i)
        for (INT_PTR k = i + 1; k < n; ++k)
            if (less(items[k], items[i])) std::swap(items[k], items[i]);
}

} // namespace

bool Distance_Elev::operator==(const Distance_Elev& o) const {
    return Near(m_dDist, o.m_dDist) && Near(m_dElev, o.m_dElev) && Near(m_dElev2, o.m_dElev2);
}

// Points are compared position by position, so the same points in another order make unequal
// units.
bool StepUnit::operator==(const StepUnit& o) const {
    if (m_points.GetSize() != o.m_points.GetSize()) return false;
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i)
        if (m_points[i] != o.m_points[i]) return false;
    return true;
}

bool StakeStep::operator==(const StakeStep& o) const {
    if (!KV::IsDoubleEQ(m_dStake, o.m_dStake, kStepEqualTol) || m_units.GetSize() != o.m_units.GetSize())
        return false;
    for (INT_PTR i = 0; i < m_units.GetSize(); ++i)
        if (m_units[i] != o.m_units[i]) return false;
    return true;
}

bool WriteWtjFile(const wchar_t* path, const StakeStepArray& records, CBrokenChain* chain) {
    CBrokenChain work;
    work.InitByReference(path, chain);
    CStringArray lines;
    // A record with two points in its first unit and one in its second becomes: stake d e e2 d e
    // e2, d e e2.
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const StakeStep& rec = records[i];
        CString line = work.GetBCStake(rec.m_dStake, false);
        for (INT_PTR u = 0; u < rec.m_units.GetSize(); ++u) {
            const DistElevArray& pts = rec.m_units[u].m_points;
            for (INT_PTR p = 0; p < pts.GetSize(); ++p) {
                CString part;
                // The leading blank separates the first point from the stake and later points from
                // one another. %f keeps six decimals, so finer digits do not survive a round trip.
                part.Format(L" %f %f %f", pts[p].m_dDist, pts[p].m_dElev, pts[p].m_dElev2);
                line += part;
            }
            // The comma goes only between units, because it is what the reader splits on.
            if (u + 1 < rec.m_units.GetSize()) line += L",";
        }
        lines.Add(line);
    }
    return corelib::WriteTextLines(path, lines, true);
}

bool ReadWtjFile(const wchar_t* path, StakeStepArray& records, CBrokenChain* chain) {
    CBrokenChain work;
    work.InitByReference(path, chain);
    CStringArray lines;
    // Runs parallel to lines and gives the file's own line number for messages, which the index
    // alone cannot do once lines have been left out.
    std::vector<int> numbers;
    if (KV::ReadNumberedTextLines(path, lines, numbers, {L";"}) != KV::FO_OK) {
        DebugPrintf(L"\nUnexpect read wtj file failed...");
        return false;
    }
    // A unit's points by the row rule (commonkit/rowfile.h): distance,
    // elevation and second elevation, each a plain number, three to a point.
    static const KV::RowLayout points = [] {
        KV::RowLayout l;
        l.words = {{L"距离", {}}, {L"高程", {}}, {L"第二高程", {}}};
        l.least = 3;
        l.repeat = true;
        l.what = L"\"台阶点\"";
        return l;
    }();
    // A word that is no number is no step of the section (it was read as
    // 0), and a stake that is none the chains know no stake of the road: the
    // file is refused, every such line named by its line in the file.
    StakeStepArray read;
    CString faults;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim(L" \t");
        // Trailing commas go after the blanks, so a line ending in a comma followed by a space
        // does not yield an empty last unit.
        line.TrimRight(L',');
        if (line.IsEmpty()) continue;
        CStringArray pieces;
        corelib::SplitText(line, L',', pieces);
        StakeStep rec;
        CString fault;
        for (INT_PTR p = 0; p < pieces.GetSize(); ++p) {
            std::vector<CString> words = KV::RowWords(pieces[p]);
            if (p == 0 && !words.empty()) {
                if (!work.ReadRowStake(words[0], rec.m_dStake, false))
                    fault += KV::RowWordFault(L"桩号", words[0]);
                // The stake word is dropped even when it could not be read, so the points of the
                // same line are still checked and their faults join the same message.
                words.erase(words.begin());
            }
            if (words.empty()) continue; // a record or unit without points
            CString text;
            for (const CString& word : words)
                text += word + L" ";
            KV::RowRead row;
            if (!KV::ReadRow(text, points, row)) {
                fault += row.fault;
                continue;
            }
            StepUnit unit;
            // Six values give points at k = 0 and k = 3. Adding 2 to k, rather than subtracting
            // from the unsigned size, keeps the test right for a row of fewer than three values.
            for (std::size_t k = 0; k + 2 < row.values.size(); k += 3)
                unit.m_points.Add(Distance_Elev(row.values[k], row.values[k + 1], row.values[k + 2]));
            rec.m_units.Add(unit);
        }
        if (!fault.IsEmpty()) {
            faults += (faults.IsEmpty() ? L"挖台阶" : L"\n挖台阶") +
                      KV::RowFaultText(path, numbers[static_cast<std::size_t>(i)], fault);
            continue;
        }
        // A line whose first unit has no point gives no record.
        if (rec.m_units.GetSize() > 0 && KV::RowWords(pieces[0]).size() > 1) read.Add(rec);
    }
    if (!faults.IsEmpty()) {
        roadstore::OkBox(faults + L"，该文件未读入。");
        return false;
    }
    // Appends to what the caller already holds; records from an earlier read stay, and stakes
    // present in both appear twice.
    records.Append(read);
    return true;
}

// On success found points into the array itself, so adding or removing records can leave it
// dangling. On failure found keeps its old value.
bool Find_Wtj(double stake, StakeStepArray& records, StakeStep*& found) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        if (KV::IsDoubleEQ(records[i].m_dStake, stake, kStepEqualTol)) {
            found = &records[i];
            return true;
        }
    return false;
}

bool FindDistElev(double dist, StepUnit& unit, Distance_Elev*& found) {
    for (INT_PTR i = 0; i < unit.m_points.GetSize(); ++i)
        if (KV::IsDoubleEQ(unit.m_points[i].m_dDist, dist, kStepEqualTol)) {
            found = &unit.m_points[i];
            return true;
        }
    return false;
}

// Removes one record per call; if several lie within the tolerance of the stake, the later ones
// remain.
bool RemoveStakeStep(double stake, StakeStepArray& records) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        if (KV::IsDoubleEQ(records[i].m_dStake, stake, kStepEqualTol)) {
            records.RemoveAt(i);
            return true;
        }
    return false;
}

void Sort_Wtj(StakeStepArray& records) {
    ExchangeSort(records, [](const StakeStep& a, const StakeStep& b) { return a.m_dStake < b.m_dStake; });
}

// Sorts points by distance inside each unit; the order of the units is left alone.
void Sort_DisElev(StakeStep& record) {
    for (INT_PTR u = 0; u < record.m_units.GetSize(); ++u)
        ExchangeSort(record.m_units[u].m_points,
                     [](const Distance_Elev& a, const Distance_Elev& b) { return a.m_dDist < b.m_dDist; });
}

} // namespace HDM
