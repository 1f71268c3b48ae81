// The soil replacement strips, rows and checks.
#include "sectionwork/soils/thicknessrules.h"

#include "sectionwork/calc/sectionutil.h"

#include "hostui/hostwnd.h"
#include "base/winconst.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>

namespace sectionwork {

// Converts soil replacement rows, which hold absolute start and end distances, to and from strips,
// which hold only a width and a thickness, and checks strips and stake segments. A strip lies
// where the widths before it add up to, so a strip of thickness 0 keeps the place of a gap.
// ThicknessStripsFromRows lets an overlap through as a strip of negative width, and
// CheckThicknessStrips reports it. The segment check works on its own array, which it also thins
// out, and may ask the user.
std::vector<ThicknessRow> ThicknessRowsFromStrips(const HDM::CDistHighArray& strips) {
    std::vector<ThicknessRow> rows;
    double w = 0;
    for (INT_PTR i = 0; i < strips.GetSize(); ++i) {
        const HDM::CDist_High& s = strips[i];
        if (s.m_dHigh >= kThicknessTol) rows.push_back({w, w + s.m_dDist, s.m_dHigh});
        w += s.m_dDist;
    }
    return rows;
}

// Rows 0 to 3 of 0.5 and 4 to 6 of 0.3 become (3, 0.5), (1, 0), (2, 0.3).
HDM::CDistHighArray ThicknessStripsFromRows(std::vector<ThicknessRow> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ThicknessRow& a, const ThicknessRow& b) { return a.start < b.start; });
    HDM::CDistHighArray strips;
    const ThicknessRow* previous = nullptr;
    for (const ThicknessRow& r : rows) {
        if (r.start < kThicknessTol && r.end < kThicknessTol) continue;
        if (r.thick < kThicknessTol) continue;
        if (r.start > kThicknessTol) {
            if (previous != nullptr) {
                const double gap = r.start - previous->end;
                // Negative for an overlap: rows 0 to 3 and 2 to 6 give -1.
                if (std::fabs(gap) > kThicknessTol) strips.Add(HDM::CDist_High(gap, 0));
            } else {
                strips.Add(HDM::CDist_High(r.start, 0));
            }
        }
        strips.Add(HDM::CDist_High(r.end - r.start, r.thick));
        // Skipped rows never get here, so their width falls into the next gap.
        previous = &r;
    }
    return strips;
}

HDM::CDistHighArray ThicknessStripsFromBoards(const std::vector<double>& boardWidths) {
    HDM::CDistHighArray strips;
    for (double w : boardWidths)
        strips.Add(HDM::CDist_High(w, 0.2));
    return strips;
}

bool CheckThicknessStrips(CString& error, const HDM::CDistHighArray& strips) {
    // At a gap strip, k is the number of the row before it.
    int k = 0; // thickness strips before this one
    for (INT_PTR i = 0; i < strips.GetSize(); ++i) {
        const HDM::CDist_High& s = strips[i];
        const bool gap = s.m_dHigh <= kThicknessTol;
        if (s.m_dDist < kThicknessTol) {
            if (gap) error.Format(L"第%d行和第%d行的距离有重叠，请检查", k, k + 1);
            else error.Format(L"第%d行的结束距离小于起始距离，请检查", k + 1);
            return false;
        }
        if (!gap) ++k;
    }
    return true;
}

bool CheckThicknessSegments(CString& error, int& bad, HDM::CHthnDataArray& segments, double minStake,
                            double maxStake, double step) {
    const bool ranged = !(minStake <= -kOpenStakeRange && maxStake >= kOpenStakeRange);
    int i = 0;
    while (i < segments.GetSize()) {
        const HDM::CHthnData& s = segments[i];
        // The index stays put after a removal, so bad and the message count only the segments
        // kept.
        if (std::fabs(s.m_dStartStake) <= step && std::fabs(s.m_dEndStake) <= step) {
            segments.RemoveAt(i);
            continue;
        }
        // Refuses zero length too: 100 to 100 gives 0, which is above -step.
        if (s.m_dStartStake - s.m_dEndStake > -step) {
            bad = i;
            error = L"起始桩号必须小于结束桩号。";
            return false;
        }
        if (ranged && (minStake - s.m_dStartStake > step || s.m_dEndStake - maxStake > step)) {
            bad = i;
            const CString text = L"起始桩号不能小于最小桩号，\n且结束桩号不能大于最大桩号。";
            // A yes accepts this segment only; the next one out of range asks again.
            if (MessageBox(adsw_acadMainWnd(), CString(L"发现如下数据错误，是否忽略？\n\n") + text, L"Tarvel提示",
                           MB_YESNO | MB_ICONQUESTION) != IDYES) {
                error = text;
                return false;
            }
        }
        ++i;
    }
    for (int a = 0; a < segments.GetSize(); ++a) {
        for (int b = a + 1; b < segments.GetSize(); ++b) {
            const HDM::CHthnData& s = segments[a];
            const HDM::CHthnData& t = segments[b];
            // Copies, so the intersection cannot alter the stored stakes.
            double from = s.m_dStartStake, to = s.m_dEndStake;
            if (IntersectStakeRange(from, to, t.m_dStartStake, t.m_dEndStake) == 1 ||
                std::fabs(s.m_dStartStake - t.m_dStartStake) < step ||
                std::fabs(s.m_dEndStake - t.m_dEndStake) < step) {
                bad = a;
                error.Format(L"第%d段桩号和第%d段桩号重复,请修改。", a + 1, b + 1);
                return false;
            }
        }
    }
    return true;
}

} // namespace sectionwork
