#include "routeplan/workamount/workamountlisp.h"

#include "routeplan/workamount/countworkdlg.h"
#include "routeplan/workamount/kerbstonedlg.h"
#include "routeplan/workamount/workamount.h"

#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

namespace {

// Whether the widths are typed: RTNORM with the widths set, RTNONE for
// automatic extraction, RTCAN or RTERROR to stop.
int AskWidths(CCalcPMWorkAmount& calc, const wchar_t* question, bool withDefault) {
    acedInitGet(0, L"S");
    wchar_t word[32] = {};
    const int rc = acedGetKword(question, word, 32);
    if (rc == RTCAN) return RTCAN;
    if (rc != RTNORM) {
        DebugPrintf(L"\n自动提取");
        return RTNONE;
    }
    DebugPrintf(L"\n手工输入");
    const wchar_t* leftText =
        withDefault ? L"\n请输入道路左侧最大宽度(0.00 - 最大浮点数)" : L"\n请输入道路左侧最大宽度";
    const wchar_t* rightText =
        withDefault ? L"\n请输入道路右侧最大宽度(0.00 - 最大浮点数)" : L"\n请输入道路右侧最大宽度";
    double widths[2] = {0, 0};
    const wchar_t* texts[2] = {leftText, rightText};
    for (int side = 0; side < 2; ++side) {
        if (withDefault) {
            Tarvel::CAcUiPrDoubleDef prompt(texts[side], nullptr, 1, 10.0);
            if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return RTERROR;
            widths[side] = prompt.value();
        } else {
            Tarvel::CAcUiPrDouble prompt(texts[side], nullptr, 3);
            if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return RTERROR;
            widths[side] = prompt.value();
        }
    }
    calc.SetRoadWidth(widths[0], widths[1]);
    return RTNORM;
}

} // namespace

int CalcWorkAmountFn() {
    CCalcPMWorkAmount calc;
    CAcModuleResourceOverride resources;
    CCountPlaneWorkAmountDlg dialog;
    if (dialog.DoModal() != IDOK) {
        acedRetVoid();
        return RTCAN;
    }
    calc.SetSortByArcRad(dialog.m_bSortByArcRad);
    calc.SetRegardArcAsLine(dialog.m_bRegardArcAsLine);
    calc.SetArcRadius(dialog.m_dRad);
    calc.SetStakeRanges(dialog.m_vecStakeRange);
    calc.SetHasStakeCode(dialog.m_bHasStakeCode);
    KV::UndoM();
    if (dialog.m_nCountType >= 0 && dialog.m_nCountType <= 2) calc.SetCalcType(dialog.m_nCountType + 1);
    if (dialog.m_nCountType == 2) {
        calc.SetCenterLine(dialog.m_idCenterLine);
        calc.SetBrokenChain(&dialog.m_brokenChain);
        const int rc = AskWidths(calc, L"\n自动提取道路左右最大路宽或[手工输入(S)]", true);
        if (rc == RTCAN || rc == RTERROR) {
            acedRetVoid();
            return rc;
        }
    }
    if (!calc.Draw()) {
        calc.ClearHighlight();
        acedRetVoid();
        return RTERROR;
    }
    ads_point at;
    const int rc = acedGetPoint(nullptr, L"\n请指定表格插入点", at);
    calc.ClearHighlight();
    acedRetVoid();
    if (rc != RTNORM) return RTERROR;
    calc.DrawTable(AcGePoint3d(at[0], at[1], at[2]));
    return RTNORM;
}

int CalcWorkAmountForDzFn() {
    CCalcPMWorkAmount calc;
    KV::UndoM();
    acedRetVoid();
    acedInitGet(0, L"A S D");
    wchar_t word[32] = {};
    int rc = acedGetKword(L"\n 请指定计算方式[所有道路(A)/手工选择边线(S)/单条道路(D)]", word, 32);
    if (rc == RTCAN) return RTCAN;
    const CString kind = rc == RTNORM ? CString(word) : CString(L"A");
    if (kind.CompareNoCase(L"S") == 0) {
        calc.SetCalcType(2);
    } else if (kind.CompareNoCase(L"D") == 0) {
        calc.SetCalcType(3);
        modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE,ARC,LINE", 8, L"AXIS", 0));
        AcDbObjectId centre;
        for (;;) {
            CString keywords;
            AcGePoint3d point;
            const int picked = DL::mentsel(L"\n请选择道路中心线", keywords, filter.get(), centre, point);
            if (picked == 4) return RTCAN;
            if (picked == 2) break;
        }
        calc.SetCenterLine(centre);
        rc = AskWidths(calc, L"\n 回车自动提取左右最大路宽/手工指定(S)", false);
        if (rc == RTCAN || rc == RTERROR) return rc;
    } else {
        calc.SetCalcType(1);
    }
    const bool counted = calc.Draw();
    calc.ClearHighlight();
    if (!counted) return RTERROR;

    KV::Set0();
    {
        CAcModuleResourceOverride resources;
        KV::UndoM();
        CKerbStoneSetDlg dialog;
        for (int i = 0; i < calc.m_arrItemName.GetSize(); ++i) {
            dialog.m_arrItemName.Add(calc.m_arrItemName[i]);
            dialog.m_arrItemLen.Add(calc.m_arrTotalLen[i]);
        }
        dialog.DoModal();
    }
    KV::Set1();
    return RTNORM;
}
