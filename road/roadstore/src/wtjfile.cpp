#include "roadstore/wtjfile.h"

#include "roadstore/brokenchain.h"

#include "base/crt.h"
#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"

#include <cmath>
#include <utility>

namespace HDM {
namespace {

bool Near(double a, double b) {
    return std::fabs(a - b) < kStepEqualTol;
}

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
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const StakeStep& rec = records[i];
        CString line = work.GetBCStake(rec.m_dStake, false);
        for (INT_PTR u = 0; u < rec.m_units.GetSize(); ++u) {
            const DistElevArray& pts = rec.m_units[u].m_points;
            for (INT_PTR p = 0; p < pts.GetSize(); ++p) {
                CString part;
                part.Format(L" %f %f %f", pts[p].m_dDist, pts[p].m_dElev, pts[p].m_dElev2);
                line += part;
            }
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
    if (!corelib::ReadTextLines(path, lines, L';')) {
        DebugPrintf(L"\nUnexpect read wtj file failed...");
        return false;
    }
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim(L' ');
        line.TrimRight(L',');
        if (line.IsEmpty()) continue;
        CStringArray pieces;
        corelib::SplitText(line, L',', pieces);
        StakeStep rec;
        bool dropped = false;
        for (INT_PTR p = 0; p < pieces.GetSize() && !dropped; ++p) {
            CStringArray words;
            StepUnit unit;
            if (corelib::SplitText(pieces[p], L' ', words) > 0) {
                INT_PTR at = 0;
                if (p == 0) {
                    rec.m_dStake = work.GetRealStake(words[0], false);
                    dropped = work.IsPastRoad(words[0], false);
                    at = 1;
                }
                for (; at + 3 <= words.GetSize(); at += 3)
                    unit.m_points.Add(
                        Distance_Elev(_wtof(words[at]), _wtof(words[at + 1]), _wtof(words[at + 2])));
            }
            if (unit.m_points.GetSize() > 0)
                rec.m_units.Add(unit);
            else if (p == 0)
                dropped = true;
        }
        // A number too large for a double would be written as "inf", which
        // nothing reads back, and a stake beyond a road's as another one:
        // such a line is skipped.
        for (INT_PTR u = 0; u < rec.m_units.GetSize() && !dropped; ++u)
            for (INT_PTR k = 0; k < rec.m_units[u].m_points.GetSize() && !dropped; ++k) {
                const Distance_Elev& pt = rec.m_units[u].m_points[k];
                dropped =
                    !std::isfinite(pt.m_dDist) || !std::isfinite(pt.m_dElev) || !std::isfinite(pt.m_dElev2);
            }
        if (!dropped && rec.m_units.GetSize() > 0) records.Add(rec);
    }
    return true;
}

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

void Sort_DisElev(StakeStep& record) {
    for (INT_PTR u = 0; u < record.m_units.GetSize(); ++u)
        ExchangeSort(record.m_units[u].m_points,
                     [](const Distance_Elev& a, const Distance_Elev& b) { return a.m_dDist < b.m_dDist; });
}

} // namespace HDM
