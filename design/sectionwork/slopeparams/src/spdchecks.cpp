// The slope parameter checks before saving.
#include "sectionwork/slopeparams/spdchecks.h"

#include "sectionwork/calc/sectionutil.h"

#include "hostui/hostwnd.h"
#include "base/winconst.h"
#include "win/msgbox.h"

#include <cmath>

namespace sectionwork {
namespace {

// Heights closer than this are the same.
constexpr double kSpdHeightTol = 0.0001;

const wchar_t* SpdSidePrefix(bool left) {
    return left ? L"左侧数据:" : L"右侧数据:";
}

// Both ends must lie within step of 0, so 0 to 0 is empty, while 100 to 100 is not and goes on to
// fail the start-before-end check.
bool SpdSegmentEmpty(const HDM::CNewSpdData& s, double step) {
    return std::fabs(s.m_dStartStake) <= step && std::fabs(s.m_dEndStake) <= step;
}

// Range a goes in as copies, so the caller's values stay as they are. A result of 1 alone counts
// as overlap; ranges that merely touch, such as 0 to 100 and 100 to 200, pass.
bool SpdRangesOverlap(double a0, double a1, double b0, double b1) {
    double from = a0, to = a1;
    return IntersectStakeRange(from, to, b0, b1) == 1;
}

} // namespace

// A bubble sort by start stake that carries the smallest start to the front. Starts no more than
// step apart are not swapped and keep their order.
void SortSpdSegments(HDM::CNewSpdArray& segments, double step) {
    const int n = static_cast<int>(segments.GetSize());
    for (int i = 1; i < n; ++i) {
        for (int q = n - 1; q >= i; --q) {
            if (segments[q - 1].m_dStartStake - segments[q].m_dStartStake > step) {
                HDM::CNewSpdData earlier = segments[q - 1];
                segments[q - 1] = segments[q];
                segments[q] = earlier;
            }
        }
    }
}

// Expects segments sorted by start, because each one is compared with its next neighbour alone.
// Empty segments are removed from the caller's array on the way, and stay removed when a later
// segment is refused.
bool CheckSpdSegments(CString& error, HDM::CNewSpdArray& segments, bool left, double minStake, double maxStake,
                      double step) {
    const CString prefix = SpdSidePrefix(left);
    int i = 0;
    while (i < segments.GetSize()) {
        if (SpdSegmentEmpty(segments[i], step)) {
            segments.RemoveAt(i);
            continue;
        }
        const HDM::CNewSpdData& s = segments[i];
        if (s.m_dStartStake - s.m_dEndStake > -step) {
            error = prefix + L"起始桩号必须小于结束桩号。";
            return false;
        }
        // A road range no wider than step, such as 0 to 0, turns this check off. For a road of 100
        // to 500, a segment of 100 to 600 ends 100 too far, so the user is asked; Yes clears the
        // error and goes on.
        if (maxStake - minStake > step && (minStake - s.m_dStartStake > step || s.m_dEndStake - maxStake > step)) {
            error = prefix + L"起始桩号不能小于最小桩号且结束桩号不能大于最大桩号。";
            const CString question = CString(L"发现如下数据错误，是否忽略？\n\n") + error;
            if (MessageBox(adsw_acadMainWnd(), question, L"Tarvel提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
                return false;
            error.Empty();
        }
        // Empty followers go first, so that i + 1 is a real neighbour and the message counts the
        // segments that remain.
        while (i + 1 < segments.GetSize() && SpdSegmentEmpty(segments[i + 1], step))
            segments.RemoveAt(i + 1);
        if (i + 1 < segments.GetSize()) {
            const HDM::CNewSpdData& a = segments[i];
            const HDM::CNewSpdData& b = segments[i + 1];
            if (SpdRangesOverlap(a.m_dStartStake, a.m_dEndStake, b.m_dStartStake, b.m_dEndStake) ||
                std::fabs(a.m_dStartStake - b.m_dStartStake) <= step ||
                std::fabs(a.m_dEndStake - b.m_dEndStake) <= step) {
                error.Format(L"%s第%d段桩号和第%d段桩号重复,请修改。", prefix.GetString(), i + 1, i + 2);
                return false;
            }
        }
        ++i;
    }
    return true;
}

bool CheckSpdRanges(CString& error, const HDM::CNewSpdArray& segments, bool left) {
    const CString prefix = SpdSidePrefix(left);
    for (INT_PTR s = 0; s < segments.GetSize(); ++s) {
        const HDM::CFillDigSpdArray& bands = segments[s].m_bands;
        for (INT_PTR j = 0; j < bands.GetSize(); ++j) {
            const double low = bands[j].m_dLowHeight, high = bands[j].m_dHighHeight;
            // The high end must exceed the low by at least the tolerance: 2 to 1 gives 1, which is
            // above -0.0001, and is refused.
            if ((std::fabs(low) < kSpdHeightTol && std::fabs(high) < kSpdHeightTol) || low - high > -kSpdHeightTol) {
                error = prefix + L"填挖高范围设置错误。";
                return false;
            }
        }
        // Every pair, not only neighbours: the ranges are in the user's order.
        for (INT_PTR j = 0; j < bands.GetSize(); ++j) {
            for (INT_PTR k = j + 1; k < bands.GetSize(); ++k) {
                const HDM::CFillDigSpdData& a = bands[j];
                const HDM::CFillDigSpdData& b = bands[k];
                if (SpdRangesOverlap(a.m_dLowHeight, a.m_dHighHeight, b.m_dLowHeight, b.m_dHighHeight) ||
                    std::fabs(a.m_dLowHeight - b.m_dLowHeight) < kSpdHeightTol ||
                    std::fabs(a.m_dHighHeight - b.m_dHighHeight) < kSpdHeightTol) {
                    error.Format(L"%s第%d段填挖范围和第%d段填挖范围重复,请修改。", prefix.GetString(),
                                 static_cast<int>(j) + 1, static_cast<int>(k) + 1);
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace sectionwork
