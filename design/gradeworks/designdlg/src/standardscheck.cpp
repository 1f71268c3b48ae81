// The vertical section design dialog's real-time standards check: the road
// kind and design value read from the main road's centre line, the cold
// and plateau settings, and the check result strip kept below the dialog.
#include "gradeworks/designdlg/sectiondesigndlg.h"

#include "gradeworks/profilecheck/zdmcheck.h"

#include "roadcore/frame/settingsfile.h"

#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

namespace gradeworks::designdlg {

void CVerticalSectionDesignDlg::ReadRoadKind() {
    int kind = -1;
    double value = -1;
    if (!ReadCentreLineRoad(m_strStakeCode, kind, value)) return;
    m_nRoadKind = kind;
    m_nDesignValue = static_cast<int>(value);
}

void CVerticalSectionDesignDlg::ReadAreaSettings() {
    DL::GetColdArea(m_nColdArea);
    DL::GetGYArea(m_nPlateau, m_dAltitude);
}

void CVerticalSectionDesignDlg::RunStandardsCheck() {
    CZDMGuiFanJianCha checker;
    const CString result = checker.CheckProfile(&m_sjgFile, m_nRoadKind, m_nDesignValue, m_nCheckThird,
                                                m_nPlateau != 0, m_nColdArea != 0, m_dAltitude, &m_brokenChain);
    CStringArray errors;
    checker.GetErrorStrArr(errors);
    for (INT_PTR i = 0; i < errors.GetSize(); ++i) AfxMessageBox(errors[i], MB_OK | MB_ICONERROR);
    if (m_pCheckDlg == nullptr && !result.IsEmpty()) {
        CAcModuleResourceOverride resources;
        // Owned by the host's frame, as the dialog is; placed in screen
        // coordinates.
        auto strip = std::make_unique<CZDMCheckDlg>(acedGetAcadFrame());
        if (!strip->Create(CZDMCheckDlg::IDD, acedGetAcadFrame())) return;
        strip->ShowWindow(SW_SHOWNOACTIVATE);
        m_pCheckDlg = std::move(strip);
        PlaceCheckWindow();
    }
    if (m_pCheckDlg == nullptr) return;
    m_pCheckDlg->m_strText = result;
    m_pCheckDlg->UpdateData(FALSE);
}

void CVerticalSectionDesignDlg::PlaceCheckWindow() {
    if (m_pCheckDlg == nullptr || m_pCheckDlg->GetSafeHwnd() == nullptr) return;
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    m_pCheckDlg->SendMessage(CZDMCheckDlg::kPlaceMessage, 0, reinterpret_cast<LPARAM>(&client));
}

void CVerticalSectionDesignDlg::DestroyCheckWindow() {
    if (m_pCheckDlg == nullptr) return;
    if (m_pCheckDlg->GetSafeHwnd() != nullptr) m_pCheckDlg->DestroyWindow();
    m_pCheckDlg.reset();
}

void CVerticalSectionDesignDlg::OnStandardsCheck() {
    UpdateData(TRUE);
    if (!m_bStandardsCheck)
        DestroyCheckWindow();
    else if (m_sjgFile.gradePoints.GetSize() > 0)
        RunStandardsCheck();
}

} // namespace gradeworks::designdlg
