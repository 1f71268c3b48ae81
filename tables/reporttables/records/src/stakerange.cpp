// The stake range of the report table dialogs.
#include "reporttables/records/stakerange.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"
#include "roadstore/htmlview.h"

#include "ui/wnd.h"

namespace reporttables {

CString RangeStakeText(const CBrokenChain& chain, double stake) {
    return DL::SetBCStakePrec(chain.GetBCStake(stake, false), -1, false);
}

// The limits come in by value and the results go out by reference, so a caller must not rely on
// `start` or `end` after false: a late check can fail with both already written.
bool CheckStakeRange(const CBrokenChain& chain, const CString& startText, const CString& endText, double first,
                     double last, double& start, double& end, bool& atEnd, CString& tip) {
    const double p = DL::GetDoublePrec(-1);
    atEnd = false;
    if (!chain.IsHaveStake(startText)) {
        tip = L"受断链影响，起始桩号不存在，请重新输入";
        return false;
    }
    // Set before the end's checks so that a failing return points at the end's control; the
    // start's limit check below has to switch it back.
    atEnd = true;
    if (!chain.IsHaveStake(endText)) {
        tip = L"受断链影响，结束桩号不存在，请重新输入";
        return false;
    }
    start = chain.GetRealStake(startText, true);
    // The tolerance accepts a start slightly before the first stake and keeps it as typed: were p
    // 0.001, 99.9995 would pass against 100.
    if (start - first < -p) {
        atEnd = false;
        tip.Format(L"起始桩号%s小于最小桩号%s", startText.GetString(), RangeStakeText(chain, first).GetString());
        return false;
    }
    end = chain.GetRealStake(endText, true);
    if (end - last > p) {
        tip.Format(L"结束桩号%s大于最大桩号%s", endText.GetString(), RangeStakeText(chain, last).GetString());
        return false;
    }
    // Catches equal as well as reversed ends; `atEnd` is still true, so the tip lands on the end's
    // control.
    if (end - start < p) {
        tip = L"结束桩号必须大于起始桩号";
        return false;
    }
    return true;
}

void ControlTip(CWnd& dialog, int control, const CString& text) {
    DL::ShowToolTip(dialog.GetDlgItem(control), L"Tarvel提示", text, 64, 4000);
}

bool AcceptStakeRange(CWnd& dialog, int startControl, int endControl, const CBrokenChain& chain,
                      const CString& startText, const CString& endText, double& first, double& last) {
    double start = 0;
    double end = 0;
    bool atEnd = false;
    CString tip;
    if (!CheckStakeRange(chain, startText, endText, first, last, start, end, atEnd, tip)) {
        ControlTip(dialog, atEnd ? endControl : startControl, tip);
        return false;
    }
    first = start;
    last = end;
    return true;
}

} // namespace reporttables
