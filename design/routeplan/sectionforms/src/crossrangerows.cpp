#include "routeplan/sectionforms/crossrangerows.h"

#include "roadcore/frame/drawsettings.h"

#include "roadstore/brokenchain.h"

#include "commonkit/strtools.h"

#include "base/crt.h"

#include <algorithm>
#include <numeric>

namespace {

bool Blank(const CString& text) {
    CString t = text;
    t.Trim();
    return t.IsEmpty();
}

} // namespace

bool CheckCrossRangeRows(const std::vector<CrossRangeRow>& rows, int mode, const CBrokenChain& chains,
                         CString& message) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CrossRangeRow& r = rows[i];
        const int n = static_cast<int>(i) + 1;
        const wchar_t* fault = nullptr;
        if (Blank(r.front))
            fault = L"第%d行没有输入前点距离，请重新输入。";
        else if (Blank(r.back))
            fault = L"第%d行没有输入后点距离，请重新输入。";
        else if (mode == 2 && Blank(r.left))
            fault = L"第%d行没有输入左侧距离，请重新输入。";
        else if (mode == 2 && Blank(r.right))
            fault = L"第%d行没有输入右侧距离，请重新输入。";
        else if (mode == 2 && Blank(r.interval))
            fault = L"第%d行没有输入采样间距，请重新输入。";
        else if (KV::IsDoubleEQ(_wtof(r.front), 0.0) && KV::IsDoubleEQ(_wtof(r.back), 0.0))
            fault = L"第%d行前、后点距离都为0，请重新输入。";
        else if (Blank(r.centre))
            fault = L"第%d行没有输入桩号，请重新输入。";
        if (fault == nullptr) continue;
        message.Format(fault, n);
        return false;
    }
    std::vector<double> centres(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        centres[i] = chains.GetRealStake(rows[i].centre, false);
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return centres[a] < centres[b]; });
    const double prec = DL::GetDoublePrec(-1);
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
        const std::size_t a = order[k], b = order[k + 1];
        const double aEnd = centres[a] + _wtof(rows[a].back);
        const double bStart = centres[b] - _wtof(rows[b].front);
        if (bStart - aEnd >= prec) continue;
        message.Format(L"第%d行和第%d行桩号范围有重叠，请重新输入。", static_cast<int>(std::min(a, b)) + 1,
                       static_cast<int>(std::max(a, b)) + 1);
        return false;
    }
    return true;
}
